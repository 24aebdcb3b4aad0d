#include "busca_cep.h"

#include "controlador_registro.h"
#include "log_folha.h"
#include "mensagens.h"

namespace zorv {

namespace {

QString digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

void define(QVariantMap& valores, const QString& coluna, const QString& texto, int tamanho) {
    if (coluna.isEmpty()) return;
    valores.insert(coluna, texto.trimmed().left(tamanho).trimmed());
}

}  // namespace

std::vector<EnderecoCep> ServicoCepFixo::Busca(const QString& cep) {
    consultas << cep;
    if (falha) throw ErroServicoCep(QStringLiteral("Serviço de CEP indisponível."));
    const auto it = enderecos.find(cep);
    return it == enderecos.end() ? std::vector<EnderecoCep>{} : it->second;
}

CamposEndereco CamposEndereco::Responsavel() {
    CamposEndereco c;
    c.logradouro = QStringLiteral("ENDERECO");
    c.bairro = QStringLiteral("BAIRRO");
    c.uf = QStringLiteral("UF");
    c.cep = QStringLiteral("CEP");
    c.municipio = QStringLiteral("COD_MUNICIPIO");
    return c;
}

CamposEndereco CamposEndereco::Contador() {
    CamposEndereco c = Responsavel();
    c.complemento = QStringLiteral("COMPLEMENTO");
    c.tamanhoComplemento = 10;
    return c;
}

CamposEndereco CamposEndereco::RespArquivos() {
    CamposEndereco c;
    c.logradouro = QStringLiteral("LOGRADOURO");
    c.complemento = QStringLiteral("COMPLEMENTO");
    c.tamanhoComplemento = 21;
    c.bairro = QStringLiteral("BAIRRO");
    c.uf = QStringLiteral("UF");
    c.cep = QStringLiteral("CEP");
    c.municipio = QStringLiteral("CMUCOD");
    return c;
}

CamposEndereco CamposEndereco::Sindicato() {
    CamposEndereco c;
    c.logradouro = QStringLiteral("SINEND");
    c.bairro = QStringLiteral("SINBAI");
    c.cidade = QStringLiteral("SINCID");
    c.uf = QStringLiteral("SINEST");
    c.cep = QStringLiteral("SINCEP");
    return c;
}

QString FormataCep(const QString& cep) {
    const QString d = digitos(cep);
    return d.size() == 8 ? d.left(5) + QLatin1Char('-') + d.mid(5) : cep.trimmed();
}

std::optional<PreenchimentoEndereco> BuscaEnderecoPorCep(ServicoCep& servico, QSqlDatabase db, const QString& cep,
                                                         const CamposEndereco& campos) {
    std::vector<EnderecoCep> achados;
    try {
        achados = servico.Busca(digitos(cep));
    } catch (const ErroServicoCep& e) {
        // A service that fails changes nothing; the clerk learns why.
        const QString motivo = QString::fromStdString(e.what());
        qCWarning(lcFolha).noquote() << "Consulta do CEP" << digitos(cep) << "falhou:" << motivo;
        MostraErro(QStringLiteral("Não foi possível consultar o CEP: ") + motivo);
        return std::nullopt;
    }
    if (achados.empty()) {
        MostraInformacao(QStringLiteral("Endereço não encontrado."));
        return std::nullopt;
    }
    const EnderecoCep& e = achados.front();
    PreenchimentoEndereco p;
    const QString tipo = e.tipoLogradouro.trimmed();
    define(p.valores, campos.logradouro, tipo.isEmpty() ? e.logradouro : tipo + QLatin1Char(' ') + e.logradouro.trimmed(), 50);
    define(p.valores, campos.complemento, e.complemento, campos.tamanhoComplemento);
    define(p.valores, campos.bairro, e.bairro, 20);
    define(p.valores, campos.cidade, e.municipio, 40);
    define(p.valores, campos.uf, e.uf.toUpper(), 2);
    define(p.valores, campos.cep, FormataCep(e.cep.isEmpty() ? cep : e.cep), 9);
    if (!campos.municipio.isEmpty()) {
        p.municipio = MunicipioPorNome(db, e.uf, e.municipio);
        if (p.municipio) p.valores.insert(campos.municipio, p.municipio->codigo);
    }
    return p;
}

std::optional<PreenchimentoEndereco> PreencheEnderecoPorCep(ServicoCep& servico, ControladorRegistro& registro,
                                                            const CamposEndereco& campos) {
    auto p = BuscaEnderecoPorCep(servico, registro.conexao(), registro.texto(campos.cep), campos);
    if (!p) return std::nullopt;
    if (!registro.editando() && !registro.Edita()) return std::nullopt;
    for (auto it = p->valores.cbegin(); it != p->valores.cend(); ++it) registro.DefineValor(it.key(), it.value());
    return p;
}

}  // namespace zorv

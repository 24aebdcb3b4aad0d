#include "cad_sindicatos.h"

#include "busca_cep.h"
#include "mensagens.h"

namespace zorv {

// ---- Unions ------------------------------------------------------------------------

const DeclaracaoTela& DeclaracaoSindicatos() {
    static const DeclaracaoTela d = [] {
        const QString moeda = QStringLiteral("#,0.00");
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadSindicatos");
        d.titulo = QStringLiteral("Cadastro de sindicatos");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_SINDICATOS");
        d.sql = QStringLiteral("select * from FO_SINDICATOS where SINCOD = :SINCOD");
        d.parametros = {{QStringLiteral("SINCOD"), -1}};
        d.parametroChave = QStringLiteral("SINCOD");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("SINCOD");
        d.gerador = QStringLiteral("GEN_SINCOD");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Contribuições"), QStringLiteral("Endereço")};
        d.campos = {
            {QStringLiteral("SINNOM"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 40},
            {QStringLiteral("SINDIS"), QStringLiteral("Mês de dissídio"), EditorCampo::Inteiro, false, QString(), 0, 2},
            {QStringLiteral("SINSMC"), QStringLiteral("Mínimo da categoria"), EditorCampo::Decimal, true, moeda, 0, 14},
            {QStringLiteral("SINCES"), QStringLiteral("Código da entidade"), EditorCampo::Texto, false, QString(), 0, 30},
            CampoDocumento(QStringLiteral("SINCGC"), QStringLiteral("CNPJ"), {moCGC}),
            {QStringLiteral("SINPRS"), QStringLiteral("% Reversão"), EditorCampo::Decimal, false, moeda,
             1, 8},
            {QStringLiteral("SINVRS"), QStringLiteral("Valor reversão"), EditorCampo::Decimal, false,
             moeda, 1, 14},
            {QStringLiteral("SINMRS"), QStringLiteral("Desconto mínimo reversão"), EditorCampo::Decimal, false, moeda, 1, 14},
            {QStringLiteral("SINTRS"), QStringLiteral("Desconto máximo reversão"), EditorCampo::Decimal, false, moeda, 1, 14},
            {QStringLiteral("SINCFD"), QStringLiteral("% Confederativa"), EditorCampo::Decimal, false,
             moeda, 1, 8},
            {QStringLiteral("SINVCC"), QStringLiteral("Valor confederativa"), EditorCampo::Decimal, false,
             moeda, 1, 14},
            {QStringLiteral("SINMCC"), QStringLiteral("Desconto mínimo confederativa"), EditorCampo::Decimal, false,
             moeda, 1, 14},
            {QStringLiteral("SINTCC"), QStringLiteral("Desconto máximo confederativa"), EditorCampo::Decimal, false,
             moeda, 1, 14},
            {QStringLiteral("SINCEP"), QStringLiteral("CEP"), EditorCampo::Texto, false, QString(), 2, 9},
            {QStringLiteral("SINEND"), QStringLiteral("Endereço"), EditorCampo::Texto, false, QString(), 2, 50},
            {QStringLiteral("SINBAI"), QStringLiteral("Bairro"), EditorCampo::Texto, false, QString(), 2, 20},
            {QStringLiteral("SINCID"), QStringLiteral("Cidade"), EditorCampo::Texto, false, QString(), 2, 40},
            {QStringLiteral("SINEST"), QStringLiteral("UF"), EditorCampo::Texto, false, QString(), 2, 2},
            {QStringLiteral("SINFON"), QStringLiteral("Telefone"), EditorCampo::Texto, false, FormatoTelefone(), 2, 15},
        };
        // The month is checked before saving, with its own message.
        d.preenchidasAoGravar = {QStringLiteral("SINDIS")};
        d.busca.sql = QStringLiteral("select sincod, sinnom as Sindicato from fo_sindicatos");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Sindicato")};
        d.busca.campo = QStringLiteral("Sindicato");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadSindicatos>(c); };
        return d;
    }();
    return d;
}

CadSindicatos::CadSindicatos(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoSindicatos()) {}

bool CadSindicatos::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QVariant mes = d.valor(QStringLiteral("SINDIS"));
    if (mes.isNull() || mes.toInt() < 1 || mes.toInt() > 12) {
        MostraInformacao(QStringLiteral("Mês dissídio inválido! (1 a 12)"));
        d.PedeFoco(QStringLiteral("SINDIS"));
        return false;
    }
    const QString cnpj = d.valor(QStringLiteral("SINCGC")).toString();
    bool temDigito = false;
    for (const QChar c : cnpj) temDigito = temDigito || c.isDigit();
    if (!temDigito && !d.valor(QStringLiteral("SINCGC")).isNull()) d.DefineValor(QStringLiteral("SINCGC"), QVariant());
    return true;
}

bool CadSindicatos::BuscaCep(ServicoCep& servico) {
    return PreencheEnderecoPorCep(servico, *dados(), CamposEndereco::Sindicato()).has_value();
}

// ---- Municipalities --------------------------------------------------------------------

const DeclaracaoTela& DeclaracaoMunicipios() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadMunicipios");
        d.titulo = QStringLiteral("Cadastro de municípios");
        d.tabela = QStringLiteral("MUNICIPIOS");
        d.sql = QStringLiteral(
            "select CMUCOD, COD_FAZENDA, COD_IBGE, NOME, UF, CODAUX from MUNICIPIOS where cmucod = :pcmucod");
        d.parametros = {{QStringLiteral("pcmucod"), -1}};
        d.parametroChave = QStringLiteral("pcmucod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("CMUCOD");
        d.gerador = QStringLiteral("GEN_CMUCOD");
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 40},
            {QStringLiteral("UF"), QStringLiteral("UF"), EditorCampo::Texto, true, QString(), 0, 2},
            {QStringLiteral("COD_IBGE"), QStringLiteral("Código IBGE"), EditorCampo::Texto, true, QString(), 0, 7},
            {QStringLiteral("COD_FAZENDA"), QStringLiteral("Código Fazenda"), EditorCampo::Texto, true, QString(), 0, 6},
            {QStringLiteral("CODAUX"), QStringLiteral("Código auxiliar"), EditorCampo::Texto, false, QString(), 0, 10},
        };
        d.busca.sql = QStringLiteral("select cmucod, nome, uf, codaux from municipios");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Nome"), QStringLiteral("UF"),
                           QStringLiteral("Cod.Auxiliar")};
        d.busca.campo = QStringLiteral("Nome");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadMunicipios>(c); };
        return d;
    }();
    return d;
}

CadMunicipios::CadMunicipios(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoMunicipios()) {}

// ---- Municipality look-up ---------------------------------------------------------------

ConsultaMunicipio::ConsultaMunicipio(QSqlDatabase db) : db_(db) {}

bool ConsultaMunicipio::Abre(const QString& uf) {
    linhas_.clear();
    atual = -1;
    auto lista = MunicipiosDaUf(db_, uf);
    if (!lista) return false;
    linhas_ = std::move(*lista);
    if (!linhas_.empty()) atual = 0;
    return true;
}

int ConsultaMunicipio::Posiciona(const QString& texto) {
    const int i = PosicaoPorInicio(linhas_, texto);
    if (i >= 0) atual = i;
    return i;
}

bool ConsultaMunicipio::Escolhe() {
    if (atual < 0 || atual >= int(linhas_.size())) return false;
    pcmucod = linhas_[size_t(atual)].codigo;
    pcmunome = linhas_[size_t(atual)].nome;
    return true;
}

}  // namespace zorv

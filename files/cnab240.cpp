#include "cnab240.h"

#include "cnab240_layouts.h"
#include "mensagens.h"
#include "rotinas.h"
#include "texto_ansi.h"

#include <stdexcept>

namespace zorv {

namespace {

// The reason a record cannot be built (becomes the second line of the
// record's message).
struct Recusa : std::runtime_error {
    explicit Recusa(const QString& motivo) : std::runtime_error(motivo.toStdString()), texto(motivo) {}
    QString texto;
};

// Upper case of the letters a-z only.
QString Maiusculas(const QString& texto) {
    QString s = texto;
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

// The digits of a number field without leading zeros; a number that does
// not fit its field is refused instead of cut.
QString Numero(const QString& texto, int largura, const char* rotulo) {
    QString d = SoNumeros(texto);
    int i = 0;
    while (i < d.size() - 1 && d[i] == QLatin1Char('0')) ++i;
    d = d.mid(i);
    if (d.size() > largura)
        throw Recusa(QStringLiteral("%1 com mais de %2 dígitos: %3.")
                         .arg(QString::fromUtf8(rotulo)).arg(largura).arg(d));
    return d;
}

QString Centavos(int64_t centavos, int largura, const char* rotulo) {
    if (centavos < 0) throw Recusa(QStringLiteral("%1 negativo.").arg(QString::fromUtf8(rotulo)));
    return Numero(QString::number(centavos), largura, rotulo);
}

// Builds one record; any failure becomes ErroRegistro with the record's
// message.
template <class F>
QString Monta(const char* tipo, const char* mensagem, F&& valores) {
    const QString texto = QString::fromUtf8(mensagem);
    try {
        return valores();
    } catch (const Recusa& r) {
        throw ErroRegistro(QString::fromLatin1(tipo), texto + QStringLiteral("\r\n") + r.texto);
    } catch (const std::exception& e) {
        throw ErroRegistro(QString::fromLatin1(tipo), texto + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
}

}  // namespace

namespace cnab240 {

Conta SeparaConta(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    if (!t.contains(QLatin1Char('-'))) t += t.right(1);
    return {SoNumeros(t.left(t.size() - 2)), t.right(1)};
}

}  // namespace cnab240

void TCnab240::DefineEmpresa(ValoresRegistro& v) const {
    v.define(QStringLiteral("BANCO"), Numero(fBanco_Codigo, 3, "Código do banco"))
        .define(QStringLiteral("TIPO_INSCRICAO"), Numero(QString::number(fEmpresa_Tipo), 1, "Tipo de inscrição"))
        .define(QStringLiteral("INSCRICAO"), Numero(fEmpresa_CnpjCpf, 14, "CNPJ/CPF da empresa"))
        .define(QStringLiteral("CONVENIO"), fEmpresa_Convenio)
        .define(QStringLiteral("AGENCIA"), Numero(fEmpresa_Agencia, 5, "Agência da empresa"))
        .define(QStringLiteral("AGENCIA_DV"), fEmpresa_AgenciaDV)
        .define(QStringLiteral("CONTA"), Numero(fEmpresa_Conta, 12, "Conta da empresa"))
        .define(QStringLiteral("CONTA_DV"), fEmpresa_ContaDV)
        .define(QStringLiteral("AGENCIA_CONTA_DV"), fEmpresa_AgeCtaDV)
        .define(QStringLiteral("NOME_EMPRESA"), Maiusculas(fEmpresa_Nome));
}

void TCnab240::Header_Gerar() {
    fSeq_A_Registro = 0;
    fCredito_ValorTotal = 0;
    linhas_.clear();
    linhas_ << Monta("0", "Header do arquivo não gerado!", [&] {
        const QDateTime agora = relogio();
        ValoresRegistro v;
        DefineEmpresa(v);
        v.define(QStringLiteral("NOME_BANCO"), Maiusculas(fBanco_Nome))
            .define(QStringLiteral("DATA_GERACAO"), agora.date().toString(QStringLiteral("ddMMyyyy")))
            .define(QStringLiteral("HORA_GERACAO"), agora.time().toString(QStringLiteral("HHmmss")))
            .define(QStringLiteral("SEQUENCIA"), Numero(QString::number(fHeader_Sequencia), 6, "Sequência do arquivo"));
        return MontaRegistro(cnab240::LayoutHeaderArquivo(), v);
    });
}

void TCnab240::Lote_Gerar() {
    linhas_ << Monta("1", "Lote do arquivo não gerado!", [&] {
        ValoresRegistro v;
        DefineEmpresa(v);
        v.define(QStringLiteral("LOGRADOURO"), Maiusculas(fEmpresa_Logradouro))
            .define(QStringLiteral("NUMERO"), SoNumeros(fEmpresa_Log_Numero))
            .define(QStringLiteral("COMPLEMENTO"), fEmpresa_Log_Comple)
            .define(QStringLiteral("CIDADE"), Maiusculas(fEmpresa_Cidade))
            .define(QStringLiteral("CEP"), SoNumeros(fEmpresa_Cep))
            .define(QStringLiteral("UF"), Maiusculas(fEmpresa_Estado));
        return MontaRegistro(cnab240::LayoutHeaderLote(), v);
    });
}

void TCnab240::Segmento_A_Gerar() {
    const int sequencia = fSeq_A_Registro + 1;
    linhas_ << Monta("3", "Segmento A do arquivo não gerado!", [&] {
        const QString valor = Centavos(fCredito_Valor.centavos(Arredondamento::MeioAcima), 15, "Valor do crédito");
        ValoresRegistro v;
        v.define(QStringLiteral("BANCO"), Numero(fBanco_Codigo, 3, "Código do banco"))
            .define(QStringLiteral("SEQUENCIA"), Numero(QString::number(sequencia), 5, "Número do registro"))
            .define(QStringLiteral("BANCO_FAVORECIDO"), Numero(fFavor_Banco, 3, "Banco do favorecido"))
            .define(QStringLiteral("AGENCIA"), Numero(fFavor_Agencia, 5, "Agência do favorecido"))
            .define(QStringLiteral("AGENCIA_DV"), fFavor_AgenciaDV)
            .define(QStringLiteral("CONTA"), Numero(fFavor_Conta, 12, "Conta do favorecido"))
            .define(QStringLiteral("CONTA_DV"), fFavor_ContaDV)
            .define(QStringLiteral("AGENCIA_CONTA_DV"), fFavor_AgeCtaDV)
            .define(QStringLiteral("NOME"), Maiusculas(fFavor_Nome))
            .define(QStringLiteral("SEU_NUMERO"), fCredito_SeuNro)
            .define(QStringLiteral("DATA_PAGAMENTO"), fCredito_Data)
            .define(QStringLiteral("VALOR"), valor)
            .define(QStringLiteral("NOSSO_NUMERO"), fCredito_NossoNro)
            .define(QStringLiteral("DATA_EFETIVA"), fCredito_Data)
            .define(QStringLiteral("VALOR_EFETIVO"), valor);
        return MontaRegistro(cnab240::LayoutSegmentoA(), v);
    });
    fSeq_A_Registro = sequencia;
}

void TCnab240::Lote_Trailer() {
    linhas_ << Monta("5", "Trailer do lote não gerado!", [&] {
        ValoresRegistro v;
        v.define(QStringLiteral("BANCO"), Numero(fBanco_Codigo, 3, "Código do banco"))
            .define(QStringLiteral("QUANTIDADE"), Numero(QString::number(fSeq_A_Registro + 2), 6, "Registros do lote"))
            .define(QStringLiteral("TOTAL"), Centavos(fCredito_ValorTotal, 18, "Total dos créditos"));
        return MontaRegistro(cnab240::LayoutTrailerLote(), v);
    });
}

void TCnab240::Header_Trailer() {
    linhas_ << Monta("9", "Trailer do arquivo não gerado!", [&] {
        ValoresRegistro v;
        v.define(QStringLiteral("BANCO"), Numero(fBanco_Codigo, 3, "Código do banco"))
            .define(QStringLiteral("QUANTIDADE"), Numero(QString::number(fSeq_A_Registro + 4), 6, "Registros do arquivo"));
        return MontaRegistro(cnab240::LayoutTrailerArquivo(), v);
    });
}

bool TCnab240::Exportar(const QString& nomeArquivo) {
    struct Libera {
        QStringList& l;
        ~Libera() { l.clear(); }
    } libera{linhas_};
    Lote_Trailer();
    Header_Trailer();
    EscritorAnsi escritor;
    bool ok = escritor.abrir(nomeArquivo);
    if (ok) {
        for (const QString& l : linhas_) escritor.linha(l);
        ok = escritor.concluir();
    }
    if (!ok) {
        escritor.cancelar();
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Erro"), QStringLiteral("Não foi possível exportar arquivo."));
        return false;
    }
    MostraInformacao(QStringLiteral("Arquivo gerado em:\r\n") + nomeArquivo);
    return true;
}

}  // namespace zorv

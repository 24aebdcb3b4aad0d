// The credit remittance's records built from plain values: the whole file
// of three credits line by line, the account split, numbers beyond 32 bits,
// and the failures (a number too long for its field, a failed save).
// Expected lines are written by hand from the record tables.
#include "cnab240.h"
#include "mensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorv {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

Moeda M(const char* t) { return *Moeda::deTexto(t, 2); }

// The fixture's company at Banco do Brasil, with a fixed clock.
TCnab240 Empresa() {
    TCnab240 c;
    c.fBanco_Codigo = QStringLiteral("001");
    c.fBanco_Nome = QStringLiteral("Banco do Brasil");
    c.fEmpresa_Tipo = 2;
    c.fEmpresa_CnpjCpf = QStringLiteral("11222333000181");
    c.fEmpresa_Convenio = QStringLiteral("123456");
    c.fEmpresa_Agencia = QStringLiteral("1234");
    c.fEmpresa_Conta = QStringLiteral("98765");
    c.fEmpresa_ContaDV = QStringLiteral("4");
    c.fEmpresa_Nome = QStringLiteral("Empresa Exemplo Ltda");
    c.relogio = [] { return QDateTime(QDate(2024, 4, 3), QTime(14, 30, 5)); };
    return c;
}

void Endereco(TCnab240& c) {
    c.fEmpresa_Logradouro = QStringLiteral("Av Paulista");
    c.fEmpresa_Log_Numero = QStringLiteral("12-A");
    c.fEmpresa_Log_Comple = QStringLiteral("Sala 5");
    c.fEmpresa_Cidade = QStringLiteral("Sao Paulo");
    c.fEmpresa_Cep = QStringLiteral("01.310-100");
    c.fEmpresa_Estado = QStringLiteral("sp");
}

void Credito(TCnab240& c, const char* nome, const char* conta, const char* cpf, const char* valor) {
    const auto partes = cnab240::SeparaConta(QString::fromLatin1(conta));
    c.fFavor_Banco = QStringLiteral("001");
    c.fFavor_Agencia = QStringLiteral("4321");
    c.fFavor_Conta = partes.numero;
    c.fFavor_ContaDV = partes.dv;
    c.fFavor_Nome = QString::fromLatin1(nome);
    c.fCredito_SeuNro = QString::fromLatin1(cpf);
    c.fCredito_Data = QStringLiteral("05042024");
    c.fCredito_Valor = M(valor);
    c.fCredito_NossoNro = c.fEmpresa_Convenio;
    c.fCredito_ValorTotal += c.fCredito_Valor.centavos(Arredondamento::MeioAcima);
    c.Segmento_A_Gerar();
}

QString SegmentoEsperado(const char* seq, const char* nome, const char* conta, const char* dv, const char* cpf,
                         const char* valor) {
    const QString n = QString::fromLatin1(nome);
    const QString s = QString::fromLatin1(cpf);
    return QStringLiteral("00100013") + QString::fromLatin1(seq) + QStringLiteral("A000000") + QStringLiteral("001") +
           QStringLiteral("04321") + b(1) + QString::fromLatin1(conta) + QString::fromLatin1(dv) + b(1) + n +
           b(30 - n.size()) + s + b(20 - s.size()) + QStringLiteral("05042024BRL") + z(15) +
           QString::fromLatin1(valor) + QStringLiteral("123456") + b(14) + QStringLiteral("05042024") +
           QString::fromLatin1(valor) + b(40) + QStringLiteral("06") + b(10) + QStringLiteral("0") + b(10);
}

TEST(Cnab240Registros, ArquivoDeTresCreditosLinhaALinha) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("CNAB_240_01042024_1.TXT"));
    GravadorDeMensagens g;
    TCnab240 c = Empresa();
    c.Header_Gerar();
    Endereco(c);
    c.Lote_Gerar();
    Credito(c, "ANA", "123456", "111.444.777-35", "100.00");
    Credito(c, "Bruno", "12345-6", "22233344405", "2500.50");
    Credito(c, "CARLA", "1234-56", "33344455506", "0.01");
    ASSERT_TRUE(c.Exportar(caminho));
    EXPECT_TRUE(c.linhas().isEmpty());

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> linhas = bytes.split('\n');
    linhas.removeLast();
    ASSERT_EQ(linhas.size(), 7);
    std::vector<QString> l;
    for (const QByteArray& x : linhas) {
        ASSERT_TRUE(x.endsWith('\r'));
        l.push_back(QString::fromLatin1(x.left(x.size() - 1)));
        EXPECT_EQ(l.back().size(), 240);
    }
    const QString empresa = QStringLiteral("211222333000181") + QStringLiteral("123456") + b(14) +
                            QStringLiteral("01234") + b(1) + QStringLiteral("000000098765") + QStringLiteral("4") +
                            b(1) + QStringLiteral("EMPRESA EXEMPLO LTDA") + b(10);
    EXPECT_EQ(l[0], QStringLiteral("00100000") + b(9) + empresa + QStringLiteral("BANCO DO BRASIL") + b(15) + b(10) +
                        QStringLiteral("1") + QStringLiteral("03042024") + QStringLiteral("143005") +
                        QStringLiteral("000001") + QStringLiteral("089") + z(5) + b(69));
    EXPECT_EQ(l[1], QStringLiteral("00100011C3001045") + b(1) + empresa + b(40) + QStringLiteral("AV PAULISTA") + b(19) +
                        QStringLiteral("00012") + QStringLiteral("Sala 5") + b(9) + QStringLiteral("SAO PAULO") +
                        b(11) + QStringLiteral("01310100") + QStringLiteral("SP") + QStringLiteral("01") + b(16));
    EXPECT_EQ(l[2], SegmentoEsperado("00001", "ANA", "000000012345", "6", "111.444.777-35", "000000000010000"));
    EXPECT_EQ(l[3], SegmentoEsperado("00002", "BRUNO", "000000012345", "6", "22233344405", "000000000250050"));
    EXPECT_EQ(l[4], SegmentoEsperado("00003", "CARLA", "000000001234", "6", "33344455506", "000000000000001"));
    EXPECT_EQ(l[5], QStringLiteral("00100015") + b(9) + QStringLiteral("000005") + QStringLiteral("000000000000260051") +
                        z(24) + b(175));
    EXPECT_EQ(l[6], QStringLiteral("00199999") + b(9) + QStringLiteral("000001") + QStringLiteral("000007") + z(6) +
                        b(205));

    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Arquivo gerado em:\r\n") + caminho);
}

TEST(Cnab240Registros, SeparaContaEmNumeroEDigito) {
    struct Caso {
        const char* texto;
        const char* numero;
        const char* dv;
    };
    for (const Caso& k : std::vector<Caso>{{"123456", "12345", "6"},
                                           {"12345-6", "12345", "6"},
                                           {"1234-56", "1234", "6"},
                                           {" 98765-4 ", "98765", "4"},
                                           {"7", "", "7"},
                                           {"", "", ""},
                                           {"0", "", "0"}}) {
        SCOPED_TRACE(k.texto);
        const auto c = cnab240::SeparaConta(QString::fromLatin1(k.texto));
        EXPECT_EQ(c.numero, QString::fromLatin1(k.numero));
        EXPECT_EQ(c.dv, QString::fromLatin1(k.dv));
    }
}

TEST(Cnab240Registros, ValoresEContasAlemDeTrintaEDoisBitsEscritosComoSao) {
    TCnab240 c = Empresa();
    c.Header_Gerar();
    c.fFavor_Banco = QStringLiteral("341");
    c.fFavor_Agencia = QStringLiteral("0099");
    c.fFavor_Conta = QStringLiteral("21474836480");
    c.fFavor_ContaDV = QStringLiteral("X");
    c.fFavor_Nome = QStringLiteral("Maria da Conceição Aparecida dos Santos");
    c.fCredito_Valor = M("1234.56");
    c.Segmento_A_Gerar();
    const QString s = c.linhas().last();
    EXPECT_EQ(campo(s, 21, 23), QStringLiteral("341"));
    EXPECT_EQ(campo(s, 24, 28), QStringLiteral("00099"));
    EXPECT_EQ(campo(s, 30, 42), QStringLiteral("021474836480X"));
    // Upper case only for a-z; longer than 30: its first 30.
    EXPECT_EQ(campo(s, 44, 73), QStringLiteral("MARIA DA CONCEIçãO APARECIDA D"));
    EXPECT_EQ(campo(s, 120, 134), QStringLiteral("000000000123456"));
    EXPECT_EQ(campo(s, 163, 177), QStringLiteral("000000000123456"));

    c.fCredito_ValorTotal = 2147483648;  // 21,474,836.48
    c.Lote_Trailer();
    EXPECT_EQ(campo(c.linhas().last(), 24, 41), QStringLiteral("000000002147483648"));
}

TEST(Cnab240Registros, NumeroMaiorQueOCampoRecusaORegistroSemAcrescentarLinha) {
    struct Caso {
        const char* nome;
        std::function<void(TCnab240&)> estraga;
        std::function<void(TCnab240&)> gera;
        const char* mensagem;
    };
    const std::vector<Caso> casos{
        {"agência da empresa", [](TCnab240& c) { c.fEmpresa_Agencia = QStringLiteral("123456"); },
         [](TCnab240& c) { c.Header_Gerar(); }, "Header do arquivo não gerado!\r\nAgência da empresa com mais de 5 dígitos: 123456."},
        {"conta da empresa no lote", [](TCnab240& c) { c.fEmpresa_Conta = QStringLiteral("1234567890123"); },
         [](TCnab240& c) { c.Lote_Gerar(); }, "Lote do arquivo não gerado!\r\nConta da empresa com mais de 12 dígitos"},
        {"agência do favorecido", [](TCnab240& c) { c.fFavor_Agencia = QStringLiteral("123456"); },
         [](TCnab240& c) { c.Segmento_A_Gerar(); }, "Segmento A do arquivo não gerado!\r\nAgência do favorecido"},
        {"banco", [](TCnab240& c) { c.fBanco_Codigo = QStringLiteral("1001"); },
         [](TCnab240& c) { c.Lote_Trailer(); }, "Trailer do lote não gerado!\r\nCódigo do banco"},
        {"banco no trailer do arquivo", [](TCnab240& c) { c.fBanco_Codigo = QStringLiteral("1001"); },
         [](TCnab240& c) { c.Header_Trailer(); }, "Trailer do arquivo não gerado!\r\nCódigo do banco"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCnab240 c = Empresa();
        // Leading zeros are not digits of the number.
        c.fEmpresa_Agencia = QStringLiteral("0001234");
        c.Header_Gerar();
        EXPECT_EQ(campo(c.linhas()[0], 53, 57), QStringLiteral("01234"));
        k.estraga(c);
        try {
            k.gera(c);
            ADD_FAILURE() << "sem erro";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(k.mensagem))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(c.linhas().size(), k.nome == std::string("agência da empresa") ? 0 : 1);
        EXPECT_EQ(c.fSeq_A_Registro, 0);
    }
}

TEST(Cnab240Registros, GravacaoQueFalhaAvisaENaoAnunciaArquivo) {
    QTemporaryDir dir;
    GravadorDeMensagens g;
    TCnab240 c = Empresa();
    c.Header_Gerar();
    c.Lote_Gerar();
    EXPECT_FALSE(c.Exportar(dir.filePath(QStringLiteral("nao/existe/CNAB.TXT"))));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Não foi possível exportar arquivo."));
    EXPECT_TRUE(c.linhas().isEmpty());
}

}  // namespace
}  // namespace zorv

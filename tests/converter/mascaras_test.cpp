#include "conversor.h"
#include "mascaras.h"

#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

using namespace zorv;
using namespace zorv::mudalor;

TEST(Mascaras, InscricaoPelosDigitos) {
    struct Caso {
        const char *cpf, *cnpj, *cei;
        int tipo;
        const char* texto;
    };
    const Caso casos[] = {
        {"12345678909", "11222333000181", "", 3, "123.456.789-09"},
        {"", "11222333000181", "123456789012", 1, "11.222.333/0001-81"},
        {"   .   .   -  ", "11.222.333/0001-81", "", 1, "11.222.333/0001-81"},
        {"", "", "123456789012", 2, "12.345.67890/12"},
        {"", "  .   .   /    -  ", "  .   .     /  ", 0, ""},
        {"1234", "", "", 3, "123.4  .   -  "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Inscricao i = InscricaoDe(QString::fromUtf8(c.cpf), QString::fromUtf8(c.cnpj), QString::fromUtf8(c.cei));
        EXPECT_EQ(i.tipo, c.tipo);
        EXPECT_EQ(i.texto, QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(AplicaMascara(QStringLiteral("12345678"), kMascaraCep), QStringLiteral("12345-678"));
}

TEST(Mascaras, NumerosEscritosComoTexto) {
    EXPECT_EQ(NumeroDe(QStringLiteral("20,00")), Moeda::deCentavos(2000));
    EXPECT_EQ(NumeroDe(QStringLiteral("5.8")), Moeda::deCentavos(580));
    EXPECT_EQ(NumeroDe(QStringLiteral(" 1,505 ")), Moeda::deCentavos(151));
    for (const char* t : {"", "abc", "1.234,56", "20%"}) EXPECT_FALSE(NumeroDe(QString::fromUtf8(t))) << t;
    EXPECT_EQ(InteiroDe(QStringLiteral("515")), 515);
    EXPECT_FALSE(InteiroDe(QStringLiteral("X5")));
    EXPECT_EQ(TipoLogradouro(QStringLiteral("AV BRASIL")), QStringLiteral("AV"));
    EXPECT_EQ(TipoLogradouro(QStringLiteral("RUA X")), QStringLiteral("R"));
    EXPECT_EQ(ZerosEsquerda(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(ZerosEsquerda(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

TEST(Mascaras, NomeDaCopiaAntesDeSubstituir) {
    const QDateTime quando(QDate(2024, 2, 9), QTime(7, 5, 3));
    EXPECT_EQ(NomeBackupAnterior(QStringLiteral("/dados/corvanta.fdb"), quando),
              QStringLiteral("/dados/corvanta-20240209-070503-antes-Mudalor.fbk"));
    EXPECT_EQ(NomeBackupAnterior(QStringLiteral("/dados.v2/banco"), quando),
              QStringLiteral("/dados.v2/banco-20240209-070503-antes-Mudalor.fbk"));
}

TEST(Mascaras, LinhaDeComando) {
    QString erro;
    const OpcoesMudalor o = OpcoesDaLinhaDeComando(
        {QStringLiteral("--qx=/x/QX.fbk"), QStringLiteral("--conexao=/y/fb_con.ini"), QStringLiteral("--modelo=/z/m.fbk")},
        &erro);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(o.bancoQx, QStringLiteral("/x/QX.fbk"));
    EXPECT_EQ(o.arquivoConexao, QStringLiteral("/y/fb_con.ini"));
    EXPECT_EQ(o.modelo, QStringLiteral("/z/m.fbk"));
    OpcoesDaLinhaDeComando({QStringLiteral("--xyz")}, &erro);
    EXPECT_TRUE(erro.contains(QStringLiteral("--xyz")));
}

// A name or address of the staging database with a line break, TAB or NUL
// inside is stored with blanks in their places.
TEST(Mascaras, TextoDaOrigemSemCaracteresDeControle) {
    QSqlRecord r;
    QSqlField nome(QStringLiteral("NOMETRAB"), QMetaType(QMetaType::QString));
    nome.setValue(QString::fromUtf8("  ANA\r\nSOUZA\tLIMA\0X ", 20));
    r.append(nome);
    EXPECT_EQ(texto(r, "NOMETRAB"), QStringLiteral("ANA  SOUZA LIMA X"));
}

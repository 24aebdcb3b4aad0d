// The RAIS records built from plain values: expected fields hand-made from
// the record tables (positions as printed, 1-based).
#include "rais.h"

#include <gtest/gtest.h>

namespace zorv::rais {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

TEST(RaisRegistros, AnoBaseEhOAnoAnteriorAoDoMesDeTrabalho) {
    EXPECT_EQ(AnoBase(QDate(2018, 3, 1)), 2017);
    EXPECT_EQ(NomeArquivo(AnoBase(QDate(2018, 3, 1))), QStringLiteral("RAIS2017.DEC"));
    Opcoes o;
    o.anoBase = 2017;
    EXPECT_EQ(campo(Registro1(2, {}, o), 298, 301), QStringLiteral("2017"));
}

TEST(RaisRegistros, Registro0ResponsavelTelefoneERetificacao) {
    Responsavel r;
    r.cpf = QStringLiteral("123.456.789-09");
    r.nome = QStringLiteral("João Conceição");
    r.telefone = QStringLiteral("(41) 3333-4444");
    r.numero = QStringLiteral("12");
    r.nascimento = QDate(1980, 5, 7);
    Opcoes o;
    o.dataGeracao = QDate(2018, 3, 9);
    const QString l = Registro0(1, QStringLiteral("11.222.333/0001-81"), r, o);
    ASSERT_EQ(l.size(), 551);
    EXPECT_EQ(l.left(24), QStringLiteral("000001112223330001810001"));
    EXPECT_EQ(campo(l, 25, 38), QStringLiteral("00012345678909"));
    EXPECT_EQ(campo(l, 39, 39), QStringLiteral("4"));
    EXPECT_EQ(campo(l, 40, 79), QStringLiteral("Joao Conceicao") + b(26));
    EXPECT_EQ(campo(l, 120, 125), QStringLiteral("000012"));
    EXPECT_EQ(campo(l, 213, 214), QStringLiteral("41"));
    EXPECT_EQ(campo(l, 215, 223), QStringLiteral("033334444"));
    EXPECT_EQ(campo(l, 224, 240), QStringLiteral("20000000009032018"));
    EXPECT_EQ(campo(l, 358, 361), QStringLiteral("0551"));
    EXPECT_EQ(campo(l, 362, 372), QStringLiteral("12345678909"));
    EXPECT_EQ(campo(l, 385, 392), QStringLiteral("07051980"));
    EXPECT_EQ(campo(l, 393, 551), b(159));

    o.retificacao = true;
    o.dataRetificacao = QDate(2018, 2, 1);
    o.reciboAnterior = QStringLiteral("ABC123");
    const QString ret = Registro0(1, {}, Responsavel{}, o);
    EXPECT_EQ(campo(ret, 7, 20), QString(14, QLatin1Char('0')));
    EXPECT_EQ(campo(ret, 224, 232), QStringLiteral("101022018"));
    EXPECT_EQ(campo(ret, 373, 384), QStringLiteral("000000000123"));
    // No birth date: zeros, never an invented date.
    EXPECT_EQ(campo(ret, 385, 392), QStringLiteral("00000000"));
}

TEST(RaisRegistros, Registro1TabelaDeCasos) {
    struct Caso {
        const char* nome;
        int tipoInscricao;
        const char* vinculado;
        int simples;
        bool negativa;
        const char* p282;
        const char* p286;
        const char* p303;
        const char* p283;
        const char* p453;
    };
    const Caso casos[] = {
        {"CNPJ", 1, "", 4, false, "1", "000000000000", "1", "0", "02"},
        {"CEI sem vinculado", 2, "", 1, false, "3", "000000000000", "2", "0", "02"},
        {"CEI vinculado", 2, "12.345.678/0001-99", 1, false, "1", "123456780001", "2", "0", "02"},
        {"tipo 3", 3, "12345678000199", 0, true, "1", "000000000000", "2", "1", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Estabelecimento e;
        e.cnpj = QStringLiteral("11.222.333/0001-81");
        e.razaoSocial = QStringLiteral("Padaria São José");
        e.telefone = QStringLiteral("4133334444");
        e.tipoInscricao = c.tipoInscricao;
        e.simples = c.simples;
        e.proprietarios = 3;
        e.mesBase = 5;
        e.porte = 2;
        e.pat = 1;
        Opcoes o;
        o.anoBase = 2017;
        o.cnpjVinculado = QString::fromUtf8(c.vinculado);
        o.negativa = c.negativa;
        const QString l = Registro1(2, e, o);
        ASSERT_EQ(l.size(), 551);
        EXPECT_EQ(l.left(23), QStringLiteral("00000211222333000181001"));
        EXPECT_EQ(campo(l, 24, 75), QStringLiteral("Padaria Sao Jose") + b(36));
        EXPECT_EQ(campo(l, 209, 219), QStringLiteral("41033334444"));
        EXPECT_EQ(campo(l, 276, 281), QStringLiteral("000305"));
        EXPECT_EQ(campo(l, 282, 282), QString::fromLatin1(c.p282));
        EXPECT_EQ(campo(l, 283, 283), QString::fromLatin1(c.p283));
        EXPECT_EQ(campo(l, 286, 297), QString::fromLatin1(c.p286));
        EXPECT_EQ(campo(l, 302, 304), QStringLiteral("2") + QString::fromLatin1(c.p303) + QStringLiteral("1"));
        EXPECT_EQ(campo(l, 335, 343), QStringLiteral("200000000"));
        EXPECT_EQ(campo(l, 436, 452), QStringLiteral("12000000000000002"));
        EXPECT_EQ(campo(l, 453, 454), QString::fromLatin1(c.p453));
        EXPECT_EQ(campo(l, 455, 551), b(97));
    }
}

TEST(RaisRegistros, Registro1EncerramentoEContribuicaoCentralizada) {
    Opcoes o;
    o.encerramento = true;
    o.dataEncerramento = QDate(2017, 11, 30);
    o.contribuicaoCentralizada = true;
    o.cnpjCentralizador = QStringLiteral("99.888.777/0001-66");
    const QString l = Registro1(2, {}, o);
    EXPECT_EQ(campo(l, 335, 343), QStringLiteral("130112017"));
    EXPECT_EQ(campo(l, 437, 451), QStringLiteral("199888777000166"));
}

TEST(RaisRegistros, Registro9Totais) {
    const QString l = Registro9(7, QStringLiteral("11.222.333/0002-62"), 2, 3);
    EXPECT_EQ(l, QStringLiteral("000007") + QStringLiteral("11222333000262") + QStringLiteral("009") + QStringLiteral("000002000003") + b(516));
    EXPECT_EQ(Registro9(2, {}, 0, 0), QStringLiteral("000002") + QString(14, QLatin1Char('0')) + QStringLiteral("009000000000000") + b(516));
}

Trabalhador trabalhador() {
    Trabalhador t;
    t.pis = QStringLiteral("12345678901");
    t.nome = QStringLiteral("José Araújo");
    t.nascimento = QDate(1990, 2, 3);
    t.nacionalidade = QStringLiteral("10");
    t.instrucao = QStringLiteral("7");
    t.cpf = QStringLiteral("529.982.247-25");
    t.ctps = QStringLiteral("12345");
    t.serie = QStringLiteral("001");
    t.admissao = QDate(2015, 6, 1);
    t.tipoAdmissao = 1;
    t.salario = 150000;
    t.tipoSalario = QStringLiteral("1");
    t.horasSemanais = 44;
    t.cbo = QStringLiteral("411005");
    t.vinculo = QStringLiteral("10");
    t.cor = QStringLiteral("2");
    t.tipoDeficiencia = QStringLiteral("0");
    t.sexo = QStringLiteral("m");
    return t;
}

TEST(RaisRegistros, Registro2IdentificacaoEValores) {
    Trabalhador t = trabalhador();
    t.meses[0] = 50;       // 0.50
    t.meses[11] = 123456;  // 1,234.56
    t.adiantamento13 = 75000;
    t.mesAdiantamento13 = 11;
    t.horasExtras[2] = 12;
    const QString l = Registro2(3, QStringLiteral("11.222.333/0001-81"), t);
    ASSERT_EQ(l.size(), 551);
    EXPECT_EQ(l.left(34), QStringLiteral("00000311222333000181002") + QStringLiteral("12345678901"));
    EXPECT_EQ(campo(l, 35, 86), QStringLiteral("Jose Araujo") + b(41));
    EXPECT_EQ(campo(l, 87, 162),
              QStringLiteral("0302199010000007529982247250001234500001010620150100015000014441100510  ") + b(4));
    EXPECT_EQ(campo(l, 163, 171), QStringLiteral("000000050"));
    EXPECT_EQ(campo(l, 172, 261), QString(90, QLatin1Char('0')));
    EXPECT_EQ(campo(l, 262, 270), QStringLiteral("000123456"));
    EXPECT_EQ(campo(l, 271, 292), QStringLiteral("0000750001100000000000"));
    EXPECT_EQ(campo(l, 293, 306), QStringLiteral("2202") + QString(9, QLatin1Char('0')) + QStringLiteral("1"));
    EXPECT_EQ(campo(l, 307, 339), b(30) + QStringLiteral("000"));
    EXPECT_EQ(campo(l, 503, 511), QStringLiteral("000000012"));
    EXPECT_EQ(campo(l, 539, 551), QStringLiteral("22222") + b(8));
}

TEST(RaisRegistros, Registro2DesligamentoSexoESindicato) {
    Trabalhador t = trabalhador();
    t.codigoDesligamento = QStringLiteral("11");
    t.desligamento = QDate(2017, 3, 15);
    t.sexo = QString();
    t.tipoDeficiencia = QStringLiteral("1");
    t.alvara = 1;
    t.sindicato = 3;
    t.cnpjAssociativa = QStringLiteral("44.555.666/0001-77");
    t.associativa = 1200;
    const QString l = Registro2(3, {}, t);
    EXPECT_EQ(campo(l, 157, 162), QStringLiteral("111503"));
    EXPECT_EQ(campo(l, 294, 296), QStringLiteral("111"));
    EXPECT_EQ(campo(l, 306, 306), b(1));
    EXPECT_EQ(campo(l, 386, 407), QStringLiteral("4455566600017700001200"));
    EXPECT_EQ(campo(l, 430, 443), QString(14, QLatin1Char('0')));
    EXPECT_EQ(campo(l, 539, 539), QStringLiteral("1"));
    t.sindicato = -1;
    t.cnpjAssociativa.clear();
    t.sexo = QStringLiteral("F");
    const QString sem = Registro2(3, {}, t);
    EXPECT_EQ(campo(sem, 306, 306), QStringLiteral("2"));
    EXPECT_EQ(campo(sem, 386, 399), QString(14, QLatin1Char('0')));
    EXPECT_EQ(campo(sem, 539, 539), QStringLiteral("2"));
}

TEST(RaisRegistros, Registro2AfastamentosNasTresVagas) {
    Trabalhador t = trabalhador();
    t.afastamentos[0] = {6, QDate(2017, 2, 1), QDate(2017, 2, 20)};
    t.afastamentos[1] = {7, QDate(2017, 5, 2), QDate(2017, 5, 9)};
    // A third work-accident leave keeps its cause; its end after the year
    // is written as blanks.
    t.afastamentos[2] = {3, QDate(2017, 12, 20), QDate()};
    t.diasAfastamento = 37;
    const QString l = Registro2(3, {}, t);
    EXPECT_EQ(campo(l, 307, 316), QStringLiteral("3001022002"));
    EXPECT_EQ(campo(l, 317, 326), QStringLiteral("  02050905"));
    EXPECT_EQ(campo(l, 327, 336), QStringLiteral("102012") + b(4));
    EXPECT_EQ(campo(l, 337, 339), QStringLiteral("037"));
    EXPECT_EQ(CausaAfastamento(2), QStringLiteral("70"));
    EXPECT_EQ(CausaAfastamento(4), QStringLiteral("60"));
    EXPECT_EQ(CausaAfastamento(5), QStringLiteral("50"));
    EXPECT_EQ(CausaAfastamento(99), QStringLiteral("  "));
}

}  // namespace
}  // namespace zorv::rais

// The CAGED records from plain values: whole lines written by hand from the
// file's tables, the fields that depend on the data, and the numbering of
// the lines.
#include "caged.h"
#include "caged_layouts.h"

#include <gtest/gtest.h>

namespace zorv {
namespace {

using namespace zorv::caged;

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString pad(const char* t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' ')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

Contador contador() {
    Contador c;
    c.cpf = QStringLiteral("123.456.789-09");
    c.nome = QStringLiteral("João da Silva");
    c.endereco = QStringLiteral("Rua das Flores");
    c.numero = QStringLiteral("120");
    c.complemento = QStringLiteral("Sala 3");
    c.bairro = QStringLiteral("Centro");
    c.cep = QStringLiteral("80000-000");
    c.estado = QStringLiteral("PR");
    c.fone = QStringLiteral("(41) 3333-4444");
    c.email = QStringLiteral(" joao@contab.com.br ");
    c.docEscritorio = QStringLiteral("12.345.678/0001-90");
    c.nomeEscritorio = QStringLiteral("Escritório Contábil Ltda");
    return c;
}

Opcoes marco2018() {
    Opcoes o;
    o.ano = 2018;
    o.mes = 3;
    return o;
}

Movimento admissao() {
    Movimento m;
    m.cnpj = QStringLiteral("12.345.678/0001-90");
    m.pis = QStringLiteral("123.45678.90-1");
    m.nome = QStringLiteral("Ana Souza");
    m.grauInstrucao = QStringLiteral("07");
    m.cartTrab = QStringLiteral("1234567");
    m.cartSerie = QStringLiteral("001");
    m.cor = QStringLiteral("1");
    m.estado = QStringLiteral("PR");
    m.cpf = QStringLiteral("987.654.321-00");
    m.cep = QStringLiteral("80000-000");
    m.cbo = QStringLiteral("411010");
    m.nascimento = QDate(1990, 7, 15);
    m.admissao = QDate(2018, 3, 5);
    m.sexo = 2;
    m.deficiente = 2;
    m.salario = Moeda::deCentavos(141200);
    m.horasSemanais = Moeda::deInteiro(44);
    m.tipoMotivo = QStringLiteral("20");
    return m;
}

TEST(CagedRegistros, NomeDoArquivo) {
    EXPECT_EQ(NomeArquivo(2018, 3), QStringLiteral("CGED2018.M03"));
    EXPECT_EQ(NomeArquivo(2024, 12), QStringLiteral("CGED2024.M12"));
}

TEST(CagedRegistros, RegistrosAEZInteiros) {
    const QString a = RegistroA(1, contador(), marco2018(), 1, 2);
    const QString esperadoA = QStringLiteral("AL2009  0032018100001112345678000190") + pad("ESCRITORIO CONTABIL LTDA", 35) +
                              pad("RUA DAS FLORES 120 SALA 3 CENTRO", 40) + QStringLiteral("80000000PR0041") +
                              QStringLiteral("33334444") + QStringLiteral("00000") + QStringLiteral("00001") +
                              QStringLiteral("00002") + b(92);
    EXPECT_EQ(a, esperadoA);
    EXPECT_EQ(a.size(), 240);

    const QString z = RegistroZ(contador());
    const QString esperadoZ = QStringLiteral("Z") + pad("JOAO DA SILVA", 40) + pad("JOAO@CONTAB.COM.BR", 50) +
                              QStringLiteral("0000000") + QStringLiteral("12345678909") + b(122) +
                              QStringLiteral("010100001");
    EXPECT_EQ(z, esperadoZ);

    // No accountant: blank or zero fields, the record still whole.
    const QString vazio = RegistroZ(Contador{});
    EXPECT_EQ(vazio, QStringLiteral("Z") + b(90) + QStringLiteral("0000000") + QStringLiteral("00000000000") + b(122) +
                         QStringLiteral("010100001"));
    // The options of the screen reach record A's field 16.
    Opcoes o = marco2018();
    o.alteracao = 3;
    EXPECT_EQ(campo(RegistroA(1, Contador{}, o, 0, 0), 16, 16), QStringLiteral("3"));
}

TEST(CagedRegistros, RegistroBInteiro) {
    Estabelecimento e;
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    e.nome = QStringLiteral("Padaria São João");
    e.endereco = QStringLiteral("Av. Brasil");
    e.numero = QStringLiteral("50");
    e.bairro = QStringLiteral("Água Verde");
    e.cep = QStringLiteral("80240-000");
    e.estado = QStringLiteral("PR");
    e.fone = QStringLiteral("(41) 3030-2020");
    e.email = QStringLiteral(" Padaria@São.com ");
    e.cnf = QStringLiteral("1091");
    e.porte = QStringLiteral("2 ");
    e.primeiroDia = 12;
    Opcoes o = marco2018();
    o.primeiraDeclaracao = true;
    o.alteracao = 2;
    const QString esperado = QStringLiteral("B111222333000181") + QStringLiteral("00002") + QStringLiteral("12") +
                             QStringLiteral("80240000") + b(5) + pad("PADARIA SAO JOAO", 40) + pad("AV. BRASIL 50", 40) +
                             pad("AGUA VERDE", 20) + QStringLiteral("PR") + QStringLiteral("00012") + QStringLiteral("2") +
                             QStringLiteral("1091000") + QStringLiteral("004130302020") + pad("Padaria@Sao.com", 50) + b(27);
    EXPECT_EQ(RegistroB(2, e, o), esperado);
    // Defaults: not the first declaration, nothing to update.
    const QString padrao = RegistroB(2, e, marco2018());
    EXPECT_EQ(campo(padrao, 22, 23), QStringLiteral("21"));
}

TEST(CagedRegistros, RegistroCInteiro) {
    const QString esperado = QStringLiteral("C112345678000190") + QStringLiteral("00003") + QStringLiteral("12345678901") +
                             QStringLiteral("2") + QStringLiteral("15071990") + QStringLiteral("07") + b(4) +
                             QStringLiteral("00141200") + QStringLiteral("44") + QStringLiteral("05032018") +
                             QStringLiteral("20") + b(2) + pad("ANA SOUZA", 40) + QStringLiteral("01234567") +
                             QStringLiteral("0001") + b(7) + QStringLiteral("12411010") + QStringLiteral("2PR") + b(1) +
                             QStringLiteral("98765432100") + QStringLiteral("80000000") + b(17) + b(8) + b(14) + b(2) +
                             b(10) + b(30);
    EXPECT_EQ(RegistroC(3, admissao()), esperado);
}

TEST(CagedRegistros, CamposDoRegistroCConformeOsDados) {
    struct Caso {
        const char* nome;
        std::function<void(Movimento&)> muda;
        int ini, fim;
        const char* esperado;
    };
    const std::vector<Caso> casos{
        {"CEI de 12 dígitos", [](Movimento& m) { m.cnpj = QStringLiteral("12.345.67890/12"); }, 1, 16,
         "C200123456789012"},
        {"escolaridade 11", [](Movimento& m) { m.grauInstrucao = QStringLiteral("11"); }, 42, 43, "11"},
        {"escolaridade 5", [](Movimento& m) { m.grauInstrucao = QStringLiteral("5 "); }, 42, 43, "05"},
        {"desligamento no dia 5", [](Movimento& m) {
             m.diaDesligamento = 5;
             m.tipoMotivo = QStringLiteral("31");
         }, 66, 69, "315 "},
        {"desligamento no dia 28", [](Movimento& m) { m.diaDesligamento = 28; }, 68, 69, "28"},
        {"motivo sem tipo", [](Movimento& m) {
             m.tipoMotivo = QStringLiteral("  ");
             m.diaDesligamento = 10;
         }, 66, 69, "  10"},
        {"salário com centavos", [](Movimento& m) { m.salario = Moeda::deCentavos(250075); }, 48, 55, "00250075"},
        {"PIS sem máscara", [](Movimento& m) { m.pis = QStringLiteral("1234567890"); }, 22, 32, "01234567890"},
        {"deficiente", [](Movimento& m) {
             m.deficiente = 1;
             m.deficienciaTipo = QStringLiteral("2");
         }, 130, 140, "14110102PR2"},
        {"exame toxicológico", [](Movimento& m) {
             m.exameNumero = QStringLiteral("AB123");
             m.exameData = QDate(2018, 2, 20);
             m.exameCnpj = QStringLiteral("99.888.777/0001-66");
             m.exameUf = QStringLiteral("SP");
             m.exameCrm = QStringLiteral("12345");
         }, 160, 210, "AB123            2002201899888777000166SP12345     "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Movimento m = admissao();
        c.muda(m);
        const QString l = RegistroC(1, m);
        EXPECT_EQ(l.size(), 240);
        EXPECT_EQ(campo(l, c.ini, c.fim), QString::fromUtf8(c.esperado));
    }
}

TEST(CagedRegistros, NumeracaoDeixaORegistroZIntacto) {
    // Z's positions 17-21 belong to the accountant's name.
    Contador c;
    c.nome = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList linhas{RegistroA(0, c, marco2018(), 1, 2), RegistroB(0, Estabelecimento{}, marco2018()),
                       RegistroC(0, admissao()), RegistroC(0, admissao()), RegistroZ(c)};
    NumeraLinhas(linhas);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(campo(linhas[i], 17, 21), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(campo(linhas[4], 17, 21), QStringLiteral("PQRST"));
    EXPECT_EQ(linhas[4], RegistroZ(c));
}

}  // namespace
}  // namespace zorv

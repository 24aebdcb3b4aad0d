// The SEFIP record builders on fixed values. Expected texts are read off the
// layout tables as (first position, last position, text).
#include "sefip.h"

#include <gtest/gtest.h>

namespace zorv::sefip {
namespace {

struct Trecho {
    int ini, fim;
    QString texto;
};

void confere(const QString& linha, const std::vector<Trecho>& esperados) {
    ASSERT_EQ(linha.size(), 360);
    EXPECT_EQ(linha.right(1), QStringLiteral("*"));
    for (const Trecho& t : esperados)
        EXPECT_EQ(linha.mid(t.ini - 1, t.fim - t.ini + 1), t.texto) << "posições " << t.ini << "-" << t.fim;
}

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }

Opcoes marco2018(int codigo = 115) {
    Opcoes o;
    o.ano = 2018;
    o.mes = 3;
    o.codigoRecolhimento = codigo;
    o.cnpjFornecedor = QStringLiteral("11.222.333/0001-81");
    return o;
}

TEST(RegistrosSefip, Registro90) {
    EXPECT_EQ(Registro90(), QStringLiteral("90") + QString(51, QLatin1Char('9')) + b(306) + QStringLiteral("*"));
}

TEST(RegistrosSefip, Registro00) {
    Responsavel r;
    r.cpf = QStringLiteral("123.456.789-09");
    r.nome = QStringLiteral("Márcia Responsável");
    r.fone = QStringLiteral("(11) 3333-4444");
    r.endereco = QStringLiteral("Rua das Flores");
    r.numero = QStringLiteral("15");
    r.complemento = QStringLiteral("ap 2");
    r.email = QStringLiteral("Marcia@Exemplo.com");
    confere(Registro00(r, marco2018()),
            {{1, 2, "00"}, {3, 53, b(51)}, {54, 54, "1"}, {55, 55, "3"}, {56, 69, "00012345678909"},
             {70, 99, QStringLiteral("MARCIA RESPONSAVEL") + b(12)},
             {120, 169, QStringLiteral("RUA DAS FLORES 15 AP 2") + b(28)},
             {220, 231, "001133334444"}, {232, 291, QStringLiteral("Marcia@Exemplo.com") + b(42)},
             {292, 297, "201803"}, {298, 300, "115"}, {301, 301, "1"}, {302, 302, " "}, {303, 310, b(8)},
             {311, 311, "1"}, {312, 319, b(8)}, {320, 326, b(7)}, {327, 327, "1"}, {328, 341, "11222333000181"},
             {342, 359, b(18)}});

    Opcoes decimo = marco2018();
    decimo.folha = DeclaracaoInss13;
    decimo.fgtsEmAtraso = true;
    decimo.dataFgts = QDate(2018, 4, 20);
    decimo.gpsEmAtraso = true;
    decimo.dataGps = QDate(2018, 4, 21);
    confere(Registro00(r, decimo), {{292, 297, "201813"}, {301, 301, " "}, {303, 310, b(8)}, {311, 311, "2"},
                                    {312, 319, "21042018"}});

    Opcoes atraso = marco2018();
    atraso.fgtsEmAtraso = true;
    atraso.dataFgts = QDate(2018, 4, 20);
    atraso.declaraFgtsPrevidencia = true;
    confere(Registro00(r, atraso), {{301, 301, "2"}, {302, 302, "1"}, {303, 310, "20042018"}});

    confere(Registro00(r, marco2018(211)), {{298, 300, "211"}, {301, 301, " "}, {302, 302, "1"}, {303, 310, b(8)}});

    // 12 or 13 digits: "2"; 14: "1".
    r.cpf = QStringLiteral("123456789012");
    confere(Registro00(r, marco2018()), {{55, 55, "2"}, {56, 69, "00123456789012"}});
    r.cpf = QStringLiteral("11.222.333/0001-81");
    confere(Registro00(r, marco2018()), {{55, 55, "1"}});
}

Estabelecimento estabelecimento() {
    Estabelecimento e;
    e.tipoInscricao = QStringLiteral("1");
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    e.nome = QStringLiteral("Empresa de Nome Bem Comprido Para o Campo XYZW");  // 46
    e.fone = QStringLiteral("(11) 3333-4444");
    e.cnae = QStringLiteral("4711302");
    e.percRat = Moeda::deInteiro(2);
    e.codFpas = QStringLiteral("507");
    e.codTerceiros = QStringLiteral("0115");
    e.codGps = QStringLiteral("2100");
    e.salarioFamilia = Moeda::deCentavos(6204);
    return e;
}

TEST(RegistrosSefip, Registro10) {
    Estabelecimento e = estabelecimento();
    confere(Registro10(e, marco2018(), false),
            {{1, 2, "10"}, {3, 3, "1"}, {4, 17, "11222333000181"}, {18, 53, z(36)},
             {54, 93, QStringLiteral("EMPRESA DE NOME BEM COMPRIDO PARA O CAMP")}, {194, 205, "001133334444"},
             {206, 206, "N"}, {207, 213, "4711302"}, {214, 214, "P"}, {215, 216, "20"}, {217, 217, "0"},
             {218, 218, "1"}, {219, 221, "507"}, {222, 225, "0115"}, {226, 229, "2100"}, {230, 234, b(5)},
             {235, 249, "000000000006204"}, {250, 264, z(15)}, {265, 279, z(15)}, {280, 280, "0"},
             {281, 294, z(14)}, {295, 310, b(16)}, {311, 355, z(45)}, {356, 359, b(4)}});

    e.percRat = Moeda::deCentavos(150);
    e.tipoFgts = QStringLiteral("1");
    Opcoes o = marco2018();
    o.alteraCnae = 3;
    confere(Registro10(e, o, true), {{206, 206, "S"}, {214, 214, "S"}, {215, 216, "15"}, {217, 217, "1"}});

    // SIMPLES: indicator 2, no RAT, no other entities.
    Estabelecimento simples = estabelecimento();
    simples.tipoTributo = 4;
    confere(Registro10(simples, marco2018(), false), {{215, 216, "00"}, {218, 218, "2"}, {222, 225, b(4)}});

    Estabelecimento fpas = estabelecimento();
    fpas.codFpas = QStringLiteral("744");
    confere(Registro10(fpas, marco2018(), false), {{219, 221, "604"}, {222, 225, "0003"}});

    Estabelecimento filantropia = estabelecimento();
    filantropia.codFpas = QStringLiteral("639");
    filantropia.percFilantropia = Moeda::deCentavos(1250);
    confere(Registro10(filantropia, marco2018(), false), {{230, 234, "00125"}});

    e.tipoFgts = QStringLiteral("1");
    confere(Registro10(e, marco2018(155), false), {{217, 217, "0"}, {226, 229, b(4)}});
    Opcoes decimo = marco2018();
    decimo.folha = DeclaracaoInss13;
    decimo.alteraCnae = 1;
    confere(Registro10(e, decimo, false), {{214, 214, "N"}});
}

TEST(RegistrosSefip, Registro12ValoresDaTelaECompensacao) {
    Complemento c;
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    Opcoes o = marco2018();
    o.evento = Moeda::deCentavos(50);
    o.origemEvento = 2;
    o.ruralPF = Moeda::deCentavos(123450);
    o.cooperativas = Moeda::deInteiro(10);
    o.outrasEntidadesAnterior = Moeda::deInteiro(1);
    o.compensacao = Moeda::deInteiro(100);
    o.compensacaoInicio = QStringLiteral("01/2018");
    o.compensacaoFim = QStringLiteral("02/2018");
    confere(Registro12(c, o), {{1, 2, "12"}, {3, 3, "1"}, {4, 17, "11222333000181"}, {18, 68, z(51)},
                               {69, 83, "000000000000050"}, {84, 84, "P"}, {85, 99, "000000000123450"},
                               {100, 114, z(15)}, {115, 146, b(32)}, {147, 161, "000000000010000"},
                               {162, 167, "201801"}, {168, 173, "201802"}, {174, 188, z(15)},
                               {189, 203, "000000000000100"}, {294, 308, "000000000001000"}, {309, 353, z(45)},
                               {354, 359, b(6)}});

    // Second parcel only: the amounts that depend on the payroll stay zeros,
    // the earlier competences do not.
    o.folha = SomenteSegundaParcela;
    confere(Registro12(c, o), {{69, 84, z(15) + QStringLiteral(" ")}, {85, 99, z(15)}, {147, 161, z(15)},
                               {162, 167, "201801"}, {189, 203, "000000000000100"}});

    // Computed: 17 % of the sum, the working month as the period.
    Complemento regime5 = c;
    regime5.regimeCompensacaoCalculada = true;
    regime5.somaBaseCompensacao = Moeda::deInteiro(10000);
    confere(Registro12(regime5, marco2018()), {{147, 161, "000000000170000"}, {162, 167, "201803"}, {168, 173, "201803"}});
    // Without regime 5 and nothing typed: zeros and blanks.
    confere(Registro12(c, marco2018()), {{147, 161, z(15)}, {162, 173, b(12)}});
}

TEST(RegistrosSefip, Registro20) {
    Tomador t;
    t.cnpj = QStringLiteral("11.222.333/0001-81");
    t.tipo = QStringLiteral("1");
    t.inscricao = QStringLiteral("44.555.666/0001-99");
    t.nome = QStringLiteral("Tomadora São José");
    t.codGps = QStringLiteral("2631");
    t.salarioFamilia = Moeda::deCentavos(6204);
    t.retencao = Moeda::deCentavos(55000);
    confere(Registro20(t, marco2018(150)),
            {{1, 2, "20"}, {3, 3, "1"}, {4, 17, "11222333000181"}, {18, 18, "1"}, {19, 32, "44555666000199"},
             {33, 53, z(21)}, {54, 93, QStringLiteral("TOMADORA SAO JOSE") + b(23)}, {194, 197, b(4)},
             {198, 212, "000000000006204"}, {213, 227, z(15)}, {228, 228, "0"}, {229, 242, z(14)},
             {243, 257, "000000000055000"}, {258, 317, z(60)}, {318, 359, b(42)}});
    Opcoes o = marco2018(155);
    o.folha = DeclaracaoInss13;
    confere(Registro20(t, o), {{194, 197, "2631"}, {243, 257, z(15)}});
}

Inscricoes inscricoes() {
    Inscricoes i;
    i.tipo = QStringLiteral("1");
    i.inscricao = QStringLiteral("11222333000181");
    return i;
}

Trabalhador ativo() {
    Trabalhador t;
    t.pis = QStringLiteral("123.45678.90-1");
    t.admissao = QDate(2015, 2, 3);
    t.categoria = QStringLiteral("01");
    t.nome = QStringLiteral("José da Silva");
    t.matricula = QStringLiteral("A-123");
    t.ctps = QStringLiteral("1234567");
    t.serie = QStringLiteral("001");
    t.nascimento = QDate(1990, 5, 6);
    t.cbo = QStringLiteral("411005");
    t.condicao = 101;
    t.bases.b909 = Moeda::deInteiro(3000);
    return t;
}

TEST(RegistrosSefip, Registro30TrabalhadorAtivo) {
    const auto linha = Registro30(ativo(), marco2018(), inscricoes());
    ASSERT_TRUE(linha);
    confere(*linha, {{1, 2, "30"}, {3, 3, "1"}, {4, 17, "11222333000181"}, {18, 32, b(15)}, {33, 43, "12345678901"},
                     {44, 51, "03022015"}, {52, 53, "01"}, {54, 123, QStringLiteral("JOSE DA SILVA") + b(57)},
                     {124, 134, "        123"}, {135, 141, "1234567"}, {142, 146, "00001"}, {147, 154, "03022015"},
                     {155, 162, "06051990"}, {163, 167, "04110"}, {168, 182, "000000000300000"},
                     {183, 197, z(15)}, {198, 201, b(4)}, {202, 216, z(15)}, {217, 231, z(15)}, {232, 261, z(30)},
                     {262, 359, b(98)}});
    EXPECT_FALSE(DeclaraMovimentos(ativo()));
}

TEST(RegistrosSefip, Registro30RegrasDasBases) {
    // Occurrence 05 carries the INSS withheld; "01" does not.
    Trabalhador t = ativo();
    t.ocorrencia = QStringLiteral("05");
    t.bases.b501 = Moeda::deInteiro(360);
    confere(*Registro30(t, marco2018(), inscricoes()), {{200, 201, "05"}, {202, 216, "000000000036000"}});
    t.ocorrencia = QStringLiteral("01");
    confere(*Registro30(t, marco2018(), inscricoes()), {{200, 201, "01"}, {202, 216, z(15)}});

    // Leave by work accident (3): pay is the FGTS base, contribution base the INSS one.
    Trabalhador acidente = ativo();
    acidente.condicao = 3;
    acidente.bases.b910 = Moeda::deInteiro(2500);
    acidente.bases.b919 = Moeda::deInteiro(250);
    confere(*Registro30(acidente, marco2018(), inscricoes()),
            {{168, 182, "000000000250000"}, {183, 197, "000000000025000"}, {217, 231, "000000000300000"}});
    EXPECT_TRUE(DeclaraMovimentos(acidente));

    // Terminated within the month (108 -> "08"): 13th from 19 + 43.
    Trabalhador demitido = ativo();
    demitido.condicao = 108;
    demitido.bases.b910 = Moeda::deInteiro(2000);
    demitido.bases.b019 = Moeda::deInteiro(500);
    demitido.bases.b043 = Moeda::deInteiro(100);
    confere(*Registro30(demitido, marco2018(), inscricoes()),
            {{168, 182, "000000000300000"}, {183, 197, "000000000060000"}, {232, 246, "000000000060000"}});

    // Category 12 active: no pay without the 13th.
    Trabalhador cat12 = ativo();
    cat12.categoria = QStringLiteral("12");
    confere(*Registro30(cat12, marco2018(), inscricoes()), {{168, 182, z(15)}, {147, 154, b(8)}});

    // 13th-salary declaration: the base of the competence.
    Trabalhador decimo = ativo();
    decimo.bases = {};
    decimo.bases.b916 = Moeda::deCentavos(150050);
    Opcoes o = marco2018();
    o.folha = DeclaracaoInss13;
    confere(*Registro30(decimo, o, inscricoes()), {{168, 182, z(15)}, {232, 246, "000000000150050"}});
}

TEST(RegistrosSefip, Registro30TabelaDeCategorias) {
    for (const char* cat : {"13", "15", "17", "18"}) {
        SCOPED_TRACE(cat);
        Trabalhador t = ativo();
        t.categoria = QString::fromLatin1(cat);
        confere(*Registro30(t, marco2018(), inscricoes()),
                {{44, 51, b(8)}, {52, 53, QString::fromLatin1(cat)}, {124, 134, b(11)}, {135, 146, b(12)},
                 {147, 162, b(16)}});
    }
    Trabalhador diretor = ativo();
    diretor.categoria = QStringLiteral("11");
    confere(*Registro30(diretor, marco2018(), inscricoes()),
            {{44, 51, "03022015"}, {124, 134, "        123"}, {135, 146, b(12)}, {147, 162, b(16)}});
    Trabalhador cat06 = ativo();
    cat06.categoria = QStringLiteral("06");
    confere(*Registro30(cat06, marco2018(), inscricoes()), {{124, 134, b(11)}, {147, 154, "03022015"}});
    Trabalhador semCtps = ativo();
    semCtps.ctps.clear();
    semCtps.serie.clear();
    confere(*Registro30(semCtps, marco2018(), inscricoes()), {{135, 146, b(12)}});
}

TEST(RegistrosSefip, Registro30QuemNaoEDeclarado) {
    Trabalhador zerado = ativo();
    zerado.bases = {};
    zerado.condicao = 5;
    EXPECT_FALSE(Registro30(zerado, marco2018(), inscricoes()));

    // Sickness leave (6) begun more than 15 days before the month, open, no 13th bases.
    Trabalhador doente = ativo();
    doente.condicao = 6;
    doente.condicaoInicio = QDate(2018, 2, 10);
    EXPECT_FALSE(Registro30(doente, marco2018(), inscricoes()));
    doente.condicaoInicio = QDate(2018, 2, 20);  // 20/02 + 15 = 07/03: not before the month
    EXPECT_TRUE(Registro30(doente, marco2018(), inscricoes()));
    doente.condicaoInicio = QDate(2018, 2, 10);
    doente.condicaoFim = QDate(2018, 3, 20);
    EXPECT_TRUE(Registro30(doente, marco2018(), inscricoes()));
}

Movimento movimento() {
    Movimento m;
    m.pis = QStringLiteral("12345678901");
    m.admissao = QDate(2015, 2, 3);
    m.categoria = QStringLiteral("01");
    m.nome = QStringLiteral("José da Silva");
    return m;
}

TEST(RegistrosSefip, Registros32) {
    Movimento licenca = movimento();
    licenca.condicao = 3;
    licenca.afastamento = QDate(2018, 3, 10);
    auto linhas = Registros32(licenca, marco2018(), inscricoes());
    ASSERT_EQ(linhas.size(), 1u);
    confere(linhas[0], {{1, 2, "32"}, {3, 17, "111222333000181"}, {18, 32, b(15)}, {33, 43, "12345678901"},
                        {44, 51, "03022015"}, {52, 53, "01"}, {54, 123, QStringLiteral("JOSE DA SILVA") + b(57)},
                        {124, 125, "O1"}, {126, 133, "09032018"}, {134, 134, " "}, {135, 359, b(225)}});
    licenca.retorno = QDate(2018, 3, 20);
    linhas = Registros32(licenca, marco2018(), inscricoes());
    ASSERT_EQ(linhas.size(), 2u);
    confere(linhas[1], {{124, 125, "Z2"}, {126, 133, "19032018"}, {134, 134, " "}});

    struct Caso {
        const char* categoria;
        const char* motivo;
        const char* codigo;
        const char* fgts;
    };
    for (const Caso& c : {Caso{"01", "2", "I1", "S"}, Caso{"06", "2", "I4", "S"}, Caso{"01", "8", "L ", " "},
                          Caso{"01", "1", "H ", " "}, Caso{"01", "33", "I5", "S"}}) {
        SCOPED_TRACE(std::string(c.categoria) + "/" + c.motivo);
        Movimento d = movimento();
        d.categoria = QString::fromLatin1(c.categoria);
        d.condicao = 108;
        d.motivo = QString::fromLatin1(c.motivo);
        d.demissao = QDate(2018, 3, 15);
        linhas = Registros32(d, marco2018(), inscricoes());
        ASSERT_EQ(linhas.size(), 1u);
        confere(linhas[0], {{124, 125, QString::fromLatin1(c.codigo)}, {126, 133, "15032018"},
                            {134, 134, QString::fromLatin1(c.fgts)}});
    }

    Opcoes primeira = marco2018();
    primeira.folha = SomentePrimeiraParcela;
    EXPECT_TRUE(Registros32(licenca, primeira, inscricoes()).empty());
}

TEST(RegistrosSefip, CondicaoEmDoisCaracteres) {
    const std::vector<std::pair<int, const char*>> casos{{101, "01"}, {108, "08"}, {110, "11"}, {2, "02"},
                                                         {7, "07"},   {21, "21"},  {109, "09"}, {0, "00"}};
    for (const auto& [condicao, esperado] : casos) EXPECT_EQ(CondicaoDoisDigitos(condicao), QString::fromLatin1(esperado));
}

}  // namespace
}  // namespace zorv::sefip

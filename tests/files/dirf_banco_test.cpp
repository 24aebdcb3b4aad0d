// The DIRF file from the database: the lines of a fixture written by hand,
// the declaration rules over calculated rows inserted directly (thresholds,
// one CPF under two records, the payment regimes, alimony beneficiaries),
// the whole company declared by its head office with each amount in its
// month of payment (fields read by position from the written file), the
// failures, and the income statements of one run in one preview.
#include "fixture_recibos.h"

#include "dirf.h"
#include "dirf_tela.h"
#include "frm_gera_dirf.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <QFile>
#include <QRegularExpression>

namespace zorv::teste {
namespace {

using namespace zorv::dirf;

QString b(int n) { return QString(n, QLatin1Char(' ')); }
// n empty value fields.
QString vazios(int n) { return QString(n, QLatin1Char('|')); }
QString repete(const char* campo, int n) {
    QString r;
    for (int i = 0; i < n; ++i) r += QString::fromLatin1(campo) + QLatin1Char('|');
    return r;
}

class DirfBanco : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        const int municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, FONE, EMAIL, DIRF) "
             "VALUES (901, 'Responsável Teste', '123.456.789-09', ?, '(41) 3333-4444', 'resp@empresa.com', 1)",
             {municipio});
        exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO) "
             "VALUES (901, ?, 'SOCIO', '111.444.777-35', ?)",
             {empresa, municipio});
        exec("UPDATE EMPRESAS SET ID_RESPONSAVEL = 901 WHERE ID_EMPRESA = ?", {empresa});
    }

    int pessoa(const char* nome, const char* cpf, const char* categoria = "101") {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        a.admissao = QDate(2016, 1, 4);
        a.categoria = QString::fromLatin1(categoria);
        const int id = admite(a);
        alteraFuncionario(id, QStringLiteral("FUNCPF"), QString::fromLatin1(cpf));
        return id;
    }

    // A calculated row of the payroll (movement 1) of a month of 2017.
    void mes(int funcionario, int codigo, int mes, const char* valor, int ano = 2017, int movimento = 1) {
        calculado(funcionario, codigo, valor, movimento, "0", 0, ano, mes);
    }

    // A dismissal without cause on `dia` of December 2017 (the termination
    // row alone), paid four days later.
    void demite(int funcionario, QDate dia) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
             "VALUES (GEN_ID(GEN_ID_FO_RESCISAO, 1), ?, 2, ?, ?, ?, ?, 0, 0, 0, '2017-12-01', 0)",
             {funcionario, dia, dia, dia.addDays(4), dia});
    }

    Pedido pedido(int regime = 1, bool todos = false) {
        Pedido p;
        p.opcoes.anoReferencia = QStringLiteral("2018");
        p.opcoes.anoCalendario = QStringLiteral("2017");
        p.opcoes.regime = regime;
        p.opcoes.todos = todos;
        p.responsavel = 901;
        p.filial = filial;
        p.caminho = pasta() + QStringLiteral("/DIRF2018.TXT");
        return p;
    }

    QStringList gera(const Pedido& p) {
        const Resultado r = GeraArquivo(db(), p);
        EXPECT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
        QFile f(p.caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }

    // The fixture employee: 3,000.00 a month of rubric 1 (class '01') with
    // 360.00 of INSS and 28.56 of IRRF.
    int empregadoDoAno() {
        const int f = pessoa("FUNCIONARIO TESTE", "987.654.321-00");
        for (int m = 1; m <= 12; ++m) {
            mes(f, 1, m, "3000.00");
            mes(f, 501, m, "360.00");
            mes(f, 502, m, "28.56");
        }
        return f;
    }

    static QStringList com(const QStringList& l, const char* prefixo) {
        QStringList r;
        for (const QString& x : l)
            if (x.startsWith(QString::fromLatin1(prefixo))) r << x;
        return r;
    }
};

TEST_F(DirfBanco, LinhasDoArquivo) {
    empregadoDoAno();
    const QStringList l = gera(pedido());
    const QStringList esperado{
        QStringLiteral("Dirf|2018|2017|N||Q84FV63|"),
        QStringLiteral("RESPO|12345678909|") + QStringLiteral("Responsável Teste").leftJustified(60) +
            QStringLiteral("|41|33334444|||") + QStringLiteral("resp@empresa.com").leftJustified(50) + QStringLiteral("|"),
        QStringLiteral("DECPJ|11222333000181|EMPRESA DO TESTE|0|11144477735|N|N|N|N|N|N|N|N||"),
        QStringLiteral("IDREC|0561|"),
        QStringLiteral("BPFDEC|98765432100|FUNCIONARIO TESTE||N|N|"),
        // Amounts without non-significant zeros; no 13th salary: an empty field.
        QStringLiteral("RTRT|") + repete("300000", 12) + vazios(1),
        QStringLiteral("RTPO|") + repete("36000", 12) + vazios(1),
        QStringLiteral("RTIRF|") + repete("2856", 12) + vazios(1),
        QStringLiteral("FIMDirf|"),
    };
    EXPECT_EQ(l, esperado);
}

// A "|" in a name adds no field: it becomes a blank inside its field.
TEST_F(DirfBanco, BarraNoNomeNaoCriaCampo) {
    const int f = pessoa("ANA|PAULA", "987.654.321-00");
    for (int m = 1; m <= 12; ++m) mes(f, 1, m, "3000.00");
    const QStringList l = com(gera(pedido()), "BPFDEC");
    EXPECT_EQ(l, QStringList{QStringLiteral("BPFDEC|98765432100|ANA PAULA||N|N|")});
}

TEST_F(DirfBanco, RegrasDeDeclaracao) {
    const int abaixo = pessoa("A ABAIXO", "111.111.111-11");
    mes(abaixo, 1, 3, "28559.69");
    const int limite = pessoa("B NO LIMITE", "222.222.222-22");
    mes(limite, 1, 3, "28559.70");
    const int comImposto = pessoa("C COM IMPOSTO", "333.333.333-33");
    mes(comImposto, 1, 3, "1000.00");
    mes(comImposto, 502, 3, "0.01");
    const int autonomoAbaixo = pessoa("D AUTONOMO", "444.444.444-44", "701");
    mes(autonomoAbaixo, 1, 3, "5999.99");
    const int autonomo = pessoa("E AUTONOMO", "555.555.555-55", "701");
    mes(autonomo, 1, 3, "6000.00");
    // One CPF under two records: 20,000.00 and 9,000.00, no tax.
    const int primeiro = pessoa("F PRIMEIRO REGISTRO", "666.666.666-66");
    mes(primeiro, 1, 1, "20000.00");
    const int readmitido = pessoa("F READMITIDO", "666.666.666-66");
    mes(readmitido, 1, 2, "9000.00");

    const QStringList l = gera(pedido());
    EXPECT_EQ(com(l, "IDREC"), (QStringList{"IDREC|0561|", "IDREC|0588|"}));
    EXPECT_EQ(com(l, "BPFDEC"), (QStringList{"BPFDEC|22222222222|B NO LIMITE||N|N|", "BPFDEC|33333333333|C COM IMPOSTO||N|N|",
                                             "BPFDEC|66666666666|F PRIMEIRO REGISTRO||N|N|",
                                             "BPFDEC|55555555555|E AUTONOMO||N|N|"}));
    const int i = l.indexOf(QStringLiteral("BPFDEC|66666666666|F PRIMEIRO REGISTRO||N|N|"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(l[i + 1], QStringLiteral("RTRT|2000000|900000|") + vazios(11));
    // Declared for its tax alone; RTPO, all zeros, has no line.
    const int c = l.indexOf(QStringLiteral("BPFDEC|33333333333|C COM IMPOSTO||N|N|"));
    EXPECT_EQ(l[c + 2], QStringLiteral("RTIRF|") + vazios(2) + QStringLiteral("1|") + vazios(10));

    // Everyone with the option ticked.
    const QStringList todos = gera(pedido(1, true));
    EXPECT_EQ(com(todos, "BPFDEC").size(), 6);
}

TEST_F(DirfBanco, RegimeNoMesSeguinteEPensionistas) {
    const int f = pessoa("GUSTAVO", "777.777.777-77");
    mes(f, 1, 12, "100.00", 2016);  // paid in January 2017
    mes(f, 1, 1, "200.00");
    mes(f, 1, 12, "400.00");        // paid in January 2018
    exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPCPF, FDPPENSAO) "
         "VALUES (?, 1, 'FILHA PENSIONISTA', 'F', '2010-05-06', 3, 0, '888.888.888-88', 1)",
         {f});
    exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPCPF, FDPPENSAO) "
         "VALUES (?, 2, 'OUTRA PENSIONISTA', 'F', '1980-01-02', 5, 0, '999.999.999-99', 1)",
         {f});
    exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPCPF, FDPPENSAO) "
         "VALUES (?, 3, 'SEM PENSAO', 'M', '2012-01-02', 3, 0, '000.000.000-00', 0)",
         {f});
    const QStringList l = gera(pedido(0, true));
    // Paid in the following month: December 2016's in January, January's in
    // February; December 2017's is paid in 2018.
    EXPECT_EQ(com(l, "RTRT"), QStringList{QStringLiteral("RTRT|10000|20000|") + vazios(11)});
    EXPECT_EQ(com(l, "INFPA"), (QStringList{"INFPA|88888888888|20100506|FILHA PENSIONISTA|04|",
                                            "INFPA|99999999999|19800102|OUTRA PENSIONISTA||"}));
    // Within the month: January and December of 2017.
    const QStringList dentro = gera(pedido(1, true));
    EXPECT_EQ(com(dentro, "RTRT"), QStringList{QStringLiteral("RTRT|20000|") + vazios(10) + QStringLiteral("40000||")});
}

TEST_F(DirfBanco, EmpresaInteiraPelaMatrizComCadaValorNoMesDoPagamento) {
    // A second establishment of the same CNPJ root, the working one.
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    // ANA at the head office all year: the December 2016 payroll 2,900.00,
    // 3,000.00 a month in 2017, December 2017's 3,100.00; tax withheld in
    // December 2016 (20.00) and June 2017 (45.67).
    const int ana = pessoa("ANA", "222.222.222-22");
    mes(ana, 1, 12, "2900.00", 2016);
    for (int m = 1; m <= 11; ++m) mes(ana, 1, m, "3000.00");
    mes(ana, 1, 12, "3100.00");
    mes(ana, 502, 12, "20.00", 2016);
    mes(ana, 502, 6, "45.67");
    // A dependant deducted in November (189.59), and the 13th salary's
    // second instalment of 3,000.00 in December, which takes that deduction.
    mes(ana, 921, 11, "189.59");
    mes(ana, 11, 12, "3000.00", 2017, 132);
    // BRUNO at the branch, admitted 06/03/2017, 2,000.00 from March to July,
    // dismissed 15/08/2017: the August termination 1,500.00, tax 100.00.
    Admissao a;
    a.nome = QStringLiteral("BRUNO");
    a.admissao = QDate(2017, 3, 6);
    a.filial = 902;
    const int bruno = admite(a);
    alteraFuncionario(bruno, QStringLiteral("FUNCPF"), QStringLiteral("333.333.333-33"));
    for (int m = 3; m <= 7; ++m) mes(bruno, 1, m, "2000.00");
    mes(bruno, 1, 8, "1500.00");
    mes(bruno, 502, 8, "100.00");
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, DT_MOVIMENTO, "
         "ARTIGO_479_481) VALUES (?, 901, 2, '2017-08-15', '2017-08-15', '2017-08-25', '2017-09-14', 0, 30, 0, 0, "
         "'2017-08-01', 0)",
         {bruno});

    // Written as the screen does from the branch, "No mês seguinte".
    TelaDirf t(db(), QDate(2018, 3, 1), 902);
    t.pasta = pasta();
    t.inicia();
    t.responsavel = 901;
    t.opcoes.regime = 0;
    ASSERT_EQ(t.gera(nullptr), QStringLiteral("Arquivo gerado em ") + t.caminho());
    QStringList l;
    {
        QFile f(t.caminho());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        ASSERT_EQ(l.takeLast(), QString());
    }

    // The lines' fields by record (the beneficiary's value lines under its
    // CPF); position 1 is the first field after the record's code.
    QMap<QString, QStringList> campos;
    QString cpf;
    for (const QString& linha : l) {
        QStringList c = linha.split(QLatin1Char('|'));
        ASSERT_EQ(c.takeLast(), QString()) << linha.toStdString();  // every line ends with "|"
        const QString codigo = c.front();
        if (codigo == QStringLiteral("BPFDEC")) cpf = c.value(1);
        const QString chave =
            kLinhasValores.contains(codigo) || codigo == QStringLiteral("BPFDEC") ? cpf + QLatin1Char(' ') + codigo : codigo;
        EXPECT_FALSE(campos.contains(chave)) << chave.toStdString();
        campos[chave] = c;
    }
    struct Caso {
        const char* registro;
        int posicao;
        const char* esperado;
    } casos[] = {
        {"DECPJ", 1, "11222333000181"},  // the head office, not the branch
        {"DECPJ", 2, "EMPRESA DO TESTE"},
        {"IDREC", 1, "0561"},
        {"22222222222 BPFDEC", 2, "ANA"},
        {"22222222222 RTRT", 1, "290000"},   // December 2016's, paid in January
        {"22222222222 RTRT", 2, "300000"},   // January's, paid in February
        {"22222222222 RTRT", 12, "300000"},  // November's; December's is paid in 2018
        {"22222222222 RTRT", 13, "300000"},  // the 13th salary
        {"22222222222 RTDP", 11, ""},
        {"22222222222 RTDP", 12, "18959"},   // November's, paid in December
        {"22222222222 RTDP", 13, "18959"},   // the 13th salary's: November's
        {"22222222222 RTIRF", 1, "2000"},
        {"22222222222 RTIRF", 2, ""},
        {"22222222222 RTIRF", 6, ""},
        {"22222222222 RTIRF", 7, "4567"},    // withheld on June's, paid in July
        {"33333333333 BPFDEC", 2, "BRUNO"},  // the branch's employee in the same declaration
        {"33333333333 RTRT", 3, ""},         // before the admission
        {"33333333333 RTRT", 4, "200000"},   // March's, paid in April
        {"33333333333 RTRT", 8, "200000"},   // July's
        {"33333333333 RTRT", 9, "150000"},   // the August termination
        {"33333333333 RTRT", 10, ""},        // after the dismissal
        {"33333333333 RTIRF", 8, ""},
        {"33333333333 RTIRF", 9, "10000"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.registro) + " " + std::to_string(k.posicao));
        const QString chave = QString::fromLatin1(k.registro);
        ASSERT_TRUE(campos.contains(chave));
        ASSERT_LT(k.posicao, campos[chave].size());
        EXPECT_EQ(campos[chave][k.posicao], QString::fromLatin1(k.esperado));
    }
    // 13 value fields in each value line; the two beneficiaries only.
    for (const char* chave :
         {"22222222222 RTRT", "22222222222 RTDP", "22222222222 RTIRF", "33333333333 RTRT", "33333333333 RTIRF"})
        EXPECT_EQ(campos[QString::fromLatin1(chave)].size(), 14) << chave;
    EXPECT_EQ(com(l, "BPFDEC").size(), 2);
    EXPECT_EQ(com(l, "IDREC").size(), 1);

    // From the head office: the same file.
    EXPECT_EQ(gera(pedido(0)), l);
}

TEST_F(DirfBanco, RescisaoDeclaraODecimoUmaVezEAsIndenizacoesComoIsentas) {
    // Dismissed in December after both instalments: the second paid the
    // 13th, 2,900.00 (11); the termination pays the year's whole 13th again
    // (19, 2,900.00) with 241.67 on the notice (43) and takes the
    // instalments back (511, 2,900.00). Declared: 2,900.00 + 241.67 =
    // 3,141.67, not 2,900.00 + 2,900.00 + 241.67. The vacation the
    // termination pays, 1,200.00 proportional (28) + 400.00 its third (39),
    // is an exempt indemnity: RIIRP of December 1,600.00, never RTRT.
    const int a = pessoa("A SEGUNDA PARCELA PAGA", "111.111.111-11");
    for (int m = 1; m <= 11; ++m) mes(a, 1, m, "2900.00");
    mes(a, 11, 12, "2900.00", 2017, 132);
    mes(a, 1, 12, "1000.00");
    mes(a, 19, 12, "2900.00");
    mes(a, 43, 12, "241.67");
    mes(a, 511, 12, "2900.00");
    mes(a, 28, 12, "1200.00");
    mes(a, 39, 12, "400.00");
    // Dismissed in November after the first instalment only (1,450.00,
    // rubric 10 of movement 131, never declared apart): 19 = 2,658.33 is
    // the 13th declared, whatever 511 takes back.
    const int b = pessoa("B PRIMEIRA PARCELA PAGA", "222.222.222-22");
    for (int m = 1; m <= 10; ++m) mes(b, 1, m, "2900.00");
    mes(b, 10, 11, "1450.00", 2017, 131);
    mes(b, 19, 11, "2658.33");
    mes(b, 511, 11, "1450.00");
    // Dismissed in December after both instalments, where the second paid
    // the 13th as 2,350.00 and the termination computed the year's whole
    // 13th as 2,337.50 (19): the 13th declared is the termination's,
    // 2,337.50, once (not the instalment's 2,350.00). The indemnified
    // notice, 2,400.00 (26), and the indemnity of Lei 7.238/1984 art. 9 for
    // a dismissal in the month before the date-base, one salary of
    // 2,600.00 (72), are exempt termination indemnities (Lei 7.713/1988
    // art. 6 V): RIIRP of December 2,400.00 + 2,600.00 = 5,000.00, never
    // RTRT.
    const int c = pessoa("C AVISO INDENIZADO", "333.333.333-33");
    for (int m = 1; m <= 11; ++m) mes(c, 1, m, "2600.00");
    mes(c, 11, 12, "2350.00", 2017, 132);
    mes(c, 1, 12, "800.00");
    mes(c, 19, 12, "2337.50");
    mes(c, 511, 12, "2350.00");
    mes(c, 26, 12, "2400.00");
    mes(c, 72, 12, "2600.00");

    const QStringList l = gera(pedido());
    const auto linha = [&](const char* cpf, const char* registro) -> QStringList {
        const int i = l.indexOf(QRegularExpression(QStringLiteral("^BPFDEC\\|") + QString::fromLatin1(cpf) + "\\|.*"));
        EXPECT_GE(i, 0) << cpf;
        for (int j = i + 1; i >= 0 && j < l.size() && !l[j].startsWith(QStringLiteral("BPFDEC")); ++j)
            if (l[j].startsWith(QString::fromLatin1(registro) + QLatin1Char('|'))) return l[j].split(QLatin1Char('|'));
        return {};
    };
    const QStringList rtrtA = linha("11111111111", "RTRT");
    ASSERT_EQ(rtrtA.size(), 15);
    EXPECT_EQ(rtrtA[12], QStringLiteral("100000"));  // December: the salary balance only
    EXPECT_EQ(rtrtA[13], QStringLiteral("314167"));
    const QStringList riirpA = linha("11111111111", "RIIRP");
    ASSERT_EQ(riirpA.size(), 15);
    EXPECT_EQ(riirpA[12], QStringLiteral("160000"));
    const QStringList rtrtB = linha("22222222222", "RTRT");
    ASSERT_EQ(rtrtB.size(), 15);
    EXPECT_EQ(rtrtB[13], QStringLiteral("265833"));
    const QStringList rtrtC = linha("33333333333", "RTRT");
    ASSERT_EQ(rtrtC.size(), 15);
    EXPECT_EQ(rtrtC[12], QStringLiteral("80000"));
    EXPECT_EQ(rtrtC[13], QStringLiteral("233750"));
    const QStringList riirpC = linha("33333333333", "RIIRP");
    ASSERT_EQ(riirpC.size(), 15);
    EXPECT_EQ(riirpC[12], QStringLiteral("500000"));
}

// Lei 7.713/1988 art. 6 V: the indemnities paid by a dismissal or the end
// of a contract, up to the limit the law guarantees, are exempt.
TEST_F(DirfBanco, RescisaoDeclaraOArtigo479EADobraComoIsentosEODecimoLiquidoDoDevolvido) {
    // A fixed-term contract ended early by the employer on 20/10/2017 with
    // 40 days left, 3,000.00 a month: the CLT art. 479 indemnity is half the
    // pay of the days left, 3,000.00 / 30 x 40 / 2 = 2,000.00 (71); with the
    // proportional vacation 500.00 (28) and its third 166.67 (39) the
    // exempt termination income of October is 2,666.67, not 666.67.
    const int a = pessoa("A ARTIGO 479", "111.111.111-11");
    for (int m = 1; m <= 9; ++m) mes(a, 1, m, "3000.00");
    mes(a, 1, 10, "2000.00");
    mes(a, 71, 10, "2000.00");
    mes(a, 28, 10, "500.00");
    mes(a, 39, 10, "166.67");
    // A vacation enjoyed late in March (its concession period over, CLT
    // art. 137): the receipt (movement 5) pays 1,000.00 of vacation (9),
    // 1,000.00 doubled (75) and 333.33 its third (76), copied into March's
    // payroll rows. The doubling paid during the contract is vacation pay,
    // taxable in March: RTRT 3,000.00 + 1,000.00 + 1,000.00 + 333.33 =
    // 5,333.33, and no exempt line. Dismissed in December with an overdue
    // period paid by the termination, 1,000.00 (27), doubled, 1,000.00 (75)
    // + 333.33 (76): that doubling is a termination indemnity too, RIIRP of
    // December 2,333.33.
    const int b = pessoa("B DOBRA DE FERIAS", "222.222.222-22");
    for (int m = 1; m <= 11; ++m) mes(b, 1, m, "3000.00");
    mes(b, 9, 3, "1000.00", 2017, 5);
    mes(b, 75, 3, "1000.00", 2017, 5);
    mes(b, 76, 3, "333.33", 2017, 5);
    mes(b, 9, 3, "1000.00");
    mes(b, 75, 3, "1000.00");
    mes(b, 76, 3, "333.33");
    mes(b, 1, 12, "1000.00");
    mes(b, 27, 12, "1000.00");
    mes(b, 75, 12, "1000.00");
    mes(b, 76, 12, "333.33");
    demite(b, QDate(2017, 12, 10));
    // A vacation with its doubling from 16/11/2017, 30 days, half in each
    // month: the receipt (movement 5, November) pays 1,000.00 of vacation,
    // 1,000.00 doubled and 333.33 its third, taxable in November (RTRT
    // 3,000.00 + 2,333.33 = 5,333.33); December, the month of a dismissal
    // on 20/12/2017, carries the rest of the doubling (500.00 and 166.67,
    // the advance's last 15 days, 967): the receipt's copy, no payment and
    // no termination indemnity: no exempt line in December.
    const int d = pessoa("D DOBRA NO MES DA RESCISAO", "444.444.444-44");
    for (int m = 1; m <= 11; ++m) mes(d, 1, m, "3000.00");
    mes(d, 9, 11, "1000.00", 2017, 5);
    mes(d, 75, 11, "1000.00", 2017, 5);
    mes(d, 76, 11, "333.33", 2017, 5);
    mes(d, 967, 12, "1100.00", 2017, 5);
    mes(d, 1, 12, "1300.00");
    mes(d, 9, 12, "500.00");
    mes(d, 75, 12, "500.00");
    mes(d, 76, 12, "166.67");
    demite(d, QDate(2017, 12, 20));
    // Both instalments of the 13th paid, 4,000.00: the first 2,000.00
    // (905 of movement 131), the second with 378.82 of INSS and 161.74 of
    // IRRF withheld, net 4,000.00 - 2,000.00 - 378.82 - 161.74 = 1,459.44.
    // The termination on 27/12/2017 revises the 13th to 2,000.00, which
    // owes 158.82 of INSS (220.00 given back, 29) and 50.00 of IRRF (111.74
    // given back: 511 deducts 4,000.00 - 111.74 = 3,888.26 as paid, and no
    // 522). Declared: INSS 378.82 - 220.00 = 158.82, IRRF 161.74 - 111.74
    // = 50.00.
    const int c = pessoa("C DECIMO REVISTO", "333.333.333-33");
    for (int m = 1; m <= 11; ++m) mes(c, 1, m, "4000.00");
    mes(c, 10, 11, "2000.00", 2017, 131);
    mes(c, 905, 11, "2000.00", 2017, 131);
    mes(c, 11, 12, "4000.00", 2017, 132);
    mes(c, 504, 12, "378.82", 2017, 132);
    mes(c, 522, 12, "161.74", 2017, 132);
    mes(c, 905, 12, "1459.44", 2017, 132);
    mes(c, 1, 12, "3600.00");
    mes(c, 19, 12, "2000.00");
    mes(c, 29, 12, "220.00");
    mes(c, 511, 12, "3888.26");

    const QStringList l = gera(pedido());
    const auto linha = [&](const char* cpf, const char* registro) -> QStringList {
        const int i = l.indexOf(QRegularExpression(QStringLiteral("^BPFDEC\\|") + QString::fromLatin1(cpf) + "\\|.*"));
        EXPECT_GE(i, 0) << cpf;
        for (int j = i + 1; i >= 0 && j < l.size() && !l[j].startsWith(QStringLiteral("BPFDEC")); ++j)
            if (l[j].startsWith(QString::fromLatin1(registro) + QLatin1Char('|'))) return l[j].split(QLatin1Char('|'));
        return {};
    };
    const QStringList riirpA = linha("11111111111", "RIIRP");
    ASSERT_EQ(riirpA.size(), 15);
    EXPECT_EQ(riirpA[10], QStringLiteral("266667"));
    const QStringList rtrtA = linha("11111111111", "RTRT");
    ASSERT_EQ(rtrtA.size(), 15);
    EXPECT_EQ(rtrtA[10], QStringLiteral("200000"));

    const QStringList rtrtB = linha("22222222222", "RTRT");
    ASSERT_EQ(rtrtB.size(), 15);
    EXPECT_EQ(rtrtB[3], QStringLiteral("533333"));
    EXPECT_EQ(rtrtB[12], QStringLiteral("100000"));
    const QStringList riirpB = linha("22222222222", "RIIRP");
    ASSERT_EQ(riirpB.size(), 15);
    EXPECT_EQ(riirpB[3], QString());
    EXPECT_EQ(riirpB[12], QStringLiteral("233333"));

    const QStringList rtrtD = linha("44444444444", "RTRT");
    ASSERT_EQ(rtrtD.size(), 15);
    EXPECT_EQ(rtrtD[11], QStringLiteral("533333"));
    EXPECT_EQ(rtrtD[12], QStringLiteral("130000"));
    EXPECT_TRUE(linha("44444444444", "RIIRP").isEmpty());

    const QStringList rtpoC = linha("33333333333", "RTPO");
    ASSERT_EQ(rtpoC.size(), 15);
    EXPECT_EQ(rtpoC[13], QStringLiteral("15882"));
    const QStringList rtirfC = linha("33333333333", "RTIRF");
    ASSERT_EQ(rtirfC.size(), 15);
    EXPECT_EQ(rtirfC[13], QStringLiteral("5000"));
}

TEST_F(DirfBanco, IdrecDoCandidatoDeixadoDeForaECancelamentoSemArquivo) {
    // The only candidate of the year, self-employed and under the limit:
    // its pass still writes IDREC; the pass of 561, without candidates, none.
    const int autonomo = pessoa("AUTONOMO", "444.444.444-44", "701");
    mes(autonomo, 1, 3, "5999.99");
    const QStringList l = gera(pedido());
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[3], QStringLiteral("IDREC|0588|"));
    EXPECT_EQ(l[4], QStringLiteral("FIMDirf|"));

    Pedido p = pedido();
    p.caminho = pasta() + QStringLiteral("/CANCELADO.TXT");
    std::atomic<bool> cancelar{true};
    EXPECT_EQ(GeraArquivo(db(), p, {}, &cancelar).situacao, Resultado::Situacao::Cancelado);
    EXPECT_FALSE(QFile::exists(p.caminho));
}

TEST_F(DirfBanco, RegistrosSemCpfNaoSeJuntam) {
    // Two people whose CPF was never typed stay two beneficiaries, each with
    // its own income.
    mes(pessoa("SEM CPF A", ""), 1, 3, "30000.00");
    mes(pessoa("SEM CPF B", ""), 1, 4, "31000.00");
    const QStringList l = gera(pedido());
    EXPECT_EQ(com(l, "BPFDEC"), (QStringList{QStringLiteral("BPFDEC|") + b(11) + QStringLiteral("|SEM CPF A||N|N|"),
                                             QStringLiteral("BPFDEC|") + b(11) + QStringLiteral("|SEM CPF B||N|N|")}));
    EXPECT_EQ(com(l, "RTRT"),
              (QStringList{QStringLiteral("RTRT|") + vazios(2) + QStringLiteral("3000000|") + vazios(10),
                           QStringLiteral("RTRT|") + vazios(3) + QStringLiteral("3100000|") + vazios(9)}));
}

TEST_F(DirfBanco, ValorNegativoParaAGeracaoSemArquivo) {
    const int f = empregadoDoAno();
    alteraRubrica(21, QStringLiteral("PROCDC"), QStringLiteral("01"));
    alteraRubrica(21, QStringLiteral("TIPO"), QStringLiteral("D"));
    mes(f, 21, 4, "3100.00");
    const Pedido p = pedido();
    const Resultado r = GeraArquivo(db(), p);
    EXPECT_EQ(r.situacao, Resultado::Situacao::Erro);
    EXPECT_FALSE(QFile::exists(p.caminho));
    MostraResultado(r);
    ASSERT_EQ(msgs_->textos().size(), 1u);
    const QString m = msgs_->textos()[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível gravar o arquivo.\r"))) << m.toStdString();
    for (const char* trecho : {"RTRT", "mês 04", "FUNCIONARIO TESTE", "987.654.321-00", "-100,00"})
        EXPECT_TRUE(m.contains(QString::fromUtf8(trecho))) << trecho << " em " << m.toStdString();
}

TEST_F(DirfBanco, TelaResponsavelEInformes) {
    empregadoDoAno();
    TelaDirf t(db(), QDate(2018, 3, 1), filial);
    t.pasta = pasta();
    t.inicia();
    EXPECT_EQ(t.opcoes.anoReferencia, QStringLiteral("2018"));
    EXPECT_EQ(t.opcoes.anoCalendario, QStringLiteral("2017"));
    EXPECT_EQ(t.gera(folha_.get()), QString());
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{QStringLiteral("Selecione o responsável pelo arquivo")});

    // A second employee so that two statements pile up; a short name only
    // warns.
    const int outro = pessoa("OUTRO", "121.212.121-21");
    mes(outro, 1, 5, "30000.00");
    exec("UPDATE FO_RESP_ARQUIVOS SET NOME = 'Ana' WHERE ID_FO_RESP_ARQUIVOS = 901");
    msgs_->registros.clear();
    t.responsavel = 901;
    t.opcoes.regime = 1;
    t.opcoes.informe = true;
    const QString status = t.gera(folha_.get());
    const QString caminho = pasta() + QStringLiteral("/DIRF2018.TXT");
    EXPECT_EQ(status, QStringLiteral("Arquivo gerado em ") + caminho);
    EXPECT_EQ(msgs_->textos(), (std::vector<QString>{
                                   QStringLiteral("O cadastro do responsável pelo arquivo não está preenchido. O validador "
                                                  "DIRF irá acusar erro de validação."),
                                   status,
                                   QStringLiteral("Após a importação os cadastros e valores deverão ser conferidos no "
                                                  "sistema da Receita Federal !")}));
    EXPECT_TRUE(QFile::exists(caminho));
    ASSERT_EQ(t.ultimoResultado.informes.size(), 2u);
    const auto& v = t.ultimoResultado.informes[1].variaveis;  // by CPF: 987... after 121...
    EXPECT_EQ(v.value(QStringLiteral("campo_31")), QStringLiteral("36.000,00"));
    EXPECT_EQ(v.value(QStringLiteral("campo_32")), QStringLiteral("4.320,00"));
    EXPECT_EQ(v.value(QStringLiteral("campo_35")), QStringLiteral("342,72"));
    EXPECT_EQ(v.value(QStringLiteral("campo_51")), QStringLiteral("0,00"));
    EXPECT_EQ(v.value(QStringLiteral("campo_81")), QStringLiteral("Ana"));
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, QStringLiteral("fo_informe_rendimentos.fr3"));
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("OUTRO")));
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("36.000,00")));
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("342,72")));
}

// The DIRF ended with the facts of 2024: from 01/01/2025 the withholdings
// go by the eSocial and the EFD-Reinf alone (IN RFB 2.043/2021 art. 3 § 1,
// as IN RFB 2.181/2024 wrote it). A later calendar year is warned of before
// anything is written; "Não" writes nothing, "Sim" goes on. 2024 is asked
// nothing.
TEST_F(DirfBanco, AnoCalendarioDepoisDaUltimaDirfAvisaAntes) {
    const int f = pessoa("FUNCIONARIO TESTE", "987.654.321-00");
    for (int ano : {2024, 2025})
        for (int m = 1; m <= 12; ++m) {
            mes(f, 1, m, "3000.00", ano);
            mes(f, 501, m, "360.00", ano);
        }
    struct Caso {
        const char* calendario;
        bool pergunta;
        bool resposta;
        bool gerado;
    } casos[] = {{"2025", true, false, false}, {"2025", true, true, true}, {"2024", false, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.calendario) + (c.resposta ? " sim" : " não"));
        TelaDirf t(db(), QDate(2026, 3, 1), filial);
        t.pasta = pasta();
        t.inicia();
        t.responsavel = 901;
        t.opcoes.anoCalendario = QString::fromLatin1(c.calendario);
        t.opcoes.regime = 1;
        QFile::remove(t.caminho());
        msgs_->registros.clear();
        msgs_->respostas = {c.resposta};
        t.gera(nullptr);
        ASSERT_FALSE(msgs_->registros.empty());
        const auto& primeira = msgs_->registros.front();
        EXPECT_EQ(primeira.titulo == QStringLiteral("DIRF") && primeira.icone == IconeMensagem::Atencao, c.pergunta);
        if (c.pergunta) {
            EXPECT_EQ(primeira.texto,
                      QStringLiteral("A DIRF foi substituída pelo eSocial e pela EFD-Reinf para os fatos geradores a "
                                     "partir de 01/01/2025 (Instrução Normativa RFB nº 2.043/2021, art. 3º, § 1º, na "
                                     "redação da Instrução Normativa RFB nº 2.181/2024): a última DIRF recebida pela "
                                     "Receita Federal é a do ano-calendário 2024. O arquivo do ano-calendário 2025 "
                                     "não será aceito.\r\nGerar o arquivo mesmo assim?"));
        }
        EXPECT_EQ(QFile::exists(t.caminho()), c.gerado);
        if (!c.gerado) { EXPECT_EQ(msgs_->registros.size(), 1u); }
    }
}

// The 13th salary's lines of the statement: 5.01 is the 13th less its INSS,
// dependants and alimony (the IRRF is not subtracted) and 5.02 its IRRF.
TEST(InformeDeRendimentos, DecimoTerceiroLiquidoSemOImpostoRetido) {
    QMap<QString, Valores> a;
    a[QStringLiteral("RTRT")][13] = 260000;  // 13th salary 2,600.00
    a[QStringLiteral("RTPO")][13] = 23400;   // INSS 9 %: 234.00
    a[QStringLiteral("RTDP")][13] = 18959;   // one dependant: 189.59
    a[QStringLiteral("RTPA")][13] = 8341;    // alimony: 83.41
    a[QStringLiteral("RTIRF")][13] = 1418;   // IRRF of the 13th: 14.18
    a[QStringLiteral("RTRT")][5] = 300000;   // a month's pay stays on 3.01 only
    const Informe inf = MontaInforme({}, {}, {}, a);
    // 2,600.00 - 234.00 - 189.59 - 83.41 = 2,093.00
    EXPECT_EQ(inf.variaveis.value(QStringLiteral("campo_51")), QStringLiteral("2.093,00"));
    EXPECT_EQ(inf.variaveis.value(QStringLiteral("campo_52")), QStringLiteral("14,18"));
    EXPECT_EQ(inf.variaveis.value(QStringLiteral("campo_31")), QStringLiteral("3.000,00"));
}

TEST_F(DirfBanco, TelaComOsAnosDoMesDeTrabalho) {
    TFrmGeraDirf f;
    f.sessao.conexao = db().connectionName();
    f.sessao.filial = filial;
    f.sessao.movimento = QDate(2024, 5, 1);
    f.Prepara();
    f.logica()->pasta = pasta();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerar arquivo Dirf"));
    EXPECT_EQ(f.anoreferencia->text(), QStringLiteral("2024"));
    EXPECT_EQ(f.anocalendario->text(), QStringLiteral("2023"));
    EXPECT_FALSE(f.anocalendario->isReadOnly());
    EXPECT_EQ(f.RgRegime->checkedId(), 0);
    EXPECT_FALSE(f.RbTodos->isChecked());
    EXPECT_FALSE(f.chkInforme->isChecked());
    ASSERT_EQ(f.DBLCBContador->count(), 1);
    EXPECT_EQ(f.DBLCBContador->currentIndex(), -1);
    // Typed years reach the run.
    f.anocalendario->setText(QStringLiteral("2022"));
    f.RgRegime->button(1)->setChecked(true);
    f.DBLCBContador->setCurrentIndex(0);
    f.imprimirClick();
    EXPECT_EQ(f.logica()->opcoes.anoCalendario, QStringLiteral("2022"));
    EXPECT_EQ(f.logica()->opcoes.regime, 1);
    EXPECT_EQ(f.logica()->ultimoResultado.situacao, Resultado::Situacao::Gerado);
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("/DIRF2024.TXT")));
}

}  // namespace
}  // namespace zorv::teste

// The employee-level import (workers, unions, histories, movements,
// schedules, banks, agencies and service takers) against each test's copy
// of the template, from the staging rows of qx_funcionarios.h.
#include "importacao_funcionarios.h"
#include "qx_funcionarios.h"
#include "qx_teste.h"

#include "banco.h"
#include "mensagens.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

#include <functional>

using namespace zorv;
using namespace zorv::mudalor;
using namespace zorv::teste;

namespace {

const QString kAlfa = QStringLiteral("Alfa Comércio de Materiais de Construção Ltda");
const QString kBruno = QStringLiteral("Bruno Produtor Rural");

class FuncionariosTest : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        qx_ = pasta() + QStringLiteral("/QX_IMPORTACAO.FDB");
    }
    void TearDown() override {
        fecharBanco(QStringLiteral("qx_func"));
        BancoTeste::TearDown();
    }

    void criaQx(const QString& extra = {}) {
        criaBancoQx(qx_, QStringLiteral("AB"), sqlFuncionariosQx() + extra);
    }
    QSqlDatabase origem() {
        if (!QSqlDatabase::contains(QStringLiteral("qx_func"))) abrirBanco(qx_, QStringLiteral("qx_func"));
        return QSqlDatabase::database(QStringLiteral("qx_func"), false);
    }
    bool importa(std::function<bool()> cancelado = {}) {
        rotulo_.clear();
        erros_.clear();
        AvisosImportacao a;
        a.rotulo = [this](const QString& t) { rotulo_ = t; };
        a.erro = [this](const QString& t) { erros_ << t; };
        a.cancelado = std::move(cancelado);
        ImportacaoCompleta imp(origem(), db(), a);
        try {
            return imp.executar();
        } catch (const FalhaImportacao&) {
            return false;
        }
    }
    void importaOk() { ASSERT_TRUE(importa()) << rotulo_.toStdString() << "\n" << erros_.join('\n').toStdString(); }

    int conta(const QString& sql, const QVariantList& v = {}) { return escalar(sql, v).toInt(); }
    int empresa(const QString& nome) {
        return escalar(QStringLiteral("select ID_EMPRESA from EMPRESAS where NOME = ?"), {nome}).toInt();
    }
    int funcionario(const QString& nome) {
        return escalar(QStringLiteral("select ID_FUNCIONARIO from FO_FUNCIONARIOS where FUNNOM = ?"), {nome}).toInt();
    }
    // One column of an employee, as text ("<nulo>" for null).
    std::string coluna(const QString& nome, const QString& col) {
        const QVariant v = escalar(QStringLiteral("select %1 from FO_FUNCIONARIOS where FUNNOM = ?").arg(col), {nome});
        return v.isNull() ? std::string("<nulo>") : v.toString().trimmed().toStdString();
    }

    QString qx_;
    QString rotulo_;
    QStringList erros_;
};

TEST_F(FuncionariosTest, ColunasDoFuncionario) {
    criaQx();
    importaOk();
    const QString ana = QStringLiteral("Ana Maria Souza"), bruno = QStringLiteral("Bruno Silva"),
                  carla = QStringLiteral("Carla Dias");
    struct Caso {
        QString nome;
        const char* coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        {ana, "FUNCOR", "2"},          {bruno, "FUNCOR", "1"},        {carla, "FUNCOR", "<nulo>"},
        {ana, "FUNCIV", "01"},         {bruno, "FUNCIV", "04"},       {carla, "FUNCIV", "<nulo>"},
        {ana, "FUNESC", "07"},         {bruno, "FUNESC", "10"},       {carla, "FUNESC", ""},
        {ana, "FUNCAT", "101"},        {bruno, "FUNCAT", "103"},      {carla, "FUNCAT", "101"},
        {ana, "FUNPAG", "5"},          {bruno, "FUNPAG", "1"},        {carla, "FUNPAG", "5"},
        {ana, "FUNNAC", "10"},         {bruno, "FUNNAC", "0"},
        {ana, "FUNDEF", "0"},          {bruno, "FUNDEF", "1"},
        {ana, "RG_OEM2", "SSPPR"},     {ana, "FUNOEM", "PR"},
        {bruno, "RG_OEM2", "SSP"},     {bruno, "FUNOEM", "<nulo>"},
        {ana, "FUNNASC_CMUCOD", "4006"}, {ana, "FUNCNC", "Curitiba"}, {ana, "FUNENC", "PR"},
        {ana, "FUNCMUCOD", "4006"},    {ana, "FUNCID", "Curitiba"},   {ana, "FUNEST", "PR"},
        {bruno, "FUNCMUCOD", "<nulo>"},
        {ana, "FUNCEP", "80010-000"},  {ana, "FUNCPF", "529.982.247-25"},
        {ana, "FUNEND_TIPO", "R"},     {bruno, "FUNEND_TIPO", "AVE"},
        {ana, "FUNMAT", "0002"},       {ana, "FUNADM", "2020-03-01"}, {ana, "FUNEXP1", "45"},
        {ana, "FUNSEX", "F"},          {ana, "FUNCCO", "12345-6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + " " + c.coluna);
        EXPECT_EQ(coluna(c.nome, QLatin1String(c.coluna)), std::string(c.esperado));
    }

    // Ana's latest contract is in A: she is imported once, there, with that
    // contract's salaries only (not those of contract 1000, nor of contract
    // 100, whose id equals her worker id).
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_FUNCIONARIOS where FUNNOM = ?"), {ana}), 1);
    EXPECT_EQ(coluna(ana, QStringLiteral("ID_EMPRESA")), std::to_string(empresa(kAlfa)));
    EXPECT_EQ(coluna(bruno, QStringLiteral("ID_EMPRESA")), std::to_string(empresa(kBruno)));
    EXPECT_EQ(coluna(carla, QStringLiteral("ID_EMPRESA")), std::to_string(empresa(kAlfa)));
    QSqlQuery s = executar(db(), QStringLiteral("select DATA, SALARIO from FO_F_SALARIO where ID_FUNCIONARIO = ? order by DATA"),
                           {funcionario(ana)});
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toDate(), QDate(2020, 3, 1));
    EXPECT_EQ(lerMoedaOuZero(s, QStringLiteral("SALARIO")), Moeda::deCentavos(250000));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(lerMoedaOuZero(s, QStringLiteral("SALARIO")), Moeda::deCentavos(275055));
    EXPECT_FALSE(s.next());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_F_SALARIO where ID_FUNCIONARIO = ?"), {funcionario(bruno)}), 1);

    // The worker's cross-reference row is filled once A is committed.
    QSqlQuery x = executar(origem(), QStringLiteral("select VALOR_CAMPO_CORVANTA from RH_INTERMEDIARIA where TABELA_QX = "
                                                    "'RH_TRAB' and VALOR_CAMPO_QX = 100"));
    ASSERT_TRUE(x.next());
    EXPECT_EQ(x.value(0).toInt(), funcionario(ana));
}

TEST_F(FuncionariosTest, SindicatosUmaVezPorExecucao) {
    criaQx();
    importaOk();
    auto sincod = [&](const char* nome) {
        return escalar(QStringLiteral("select SINCOD from FO_SINDICATOS where SINNOM = ?"), {QString::fromUtf8(nome)}).toInt();
    };
    const int dois = sincod("Sindicato Dois"), comerciarios = sincod("Sindicato dos Comerciários");
    ASSERT_GT(dois, 0);
    ASSERT_GT(comerciarios, 0);
    // Ana is in both: the second one read is hers; Bruno (another company)
    // meets the first one again, which is not written again.
    EXPECT_EQ(coluna(QStringLiteral("Ana Maria Souza"), QStringLiteral("FUNSIN")), std::to_string(dois));
    EXPECT_EQ(coluna(QStringLiteral("Bruno Silva"), QStringLiteral("FUNSIN")), std::to_string(comerciarios));
    EXPECT_EQ(coluna(QStringLiteral("Carla Dias"), QStringLiteral("FUNSIN")), "0");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_SINDICATOS where SINNOM in ('Sindicato Dois', "
                                   "'Sindicato dos Comerciários')")),
              2);
    QSqlQuery q = executar(db(), QStringLiteral("select SINCEP, SINCGC, SINDIS, SINNUM from FO_SINDICATOS where SINCOD = ?"),
                           {dois});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("12345-678"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(q.value(2).toInt(), 3) << "MESCONT 'x'";
    EXPECT_EQ(q.value(3).toInt(), 100);
    q = executar(db(), QStringLiteral("select SINDIS, SINNUM, SINCEP from FO_SINDICATOS where SINCOD = ?"), {comerciarios});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_TRUE(q.value(1).isNull()) << "NUMERO 's/n'";
    EXPECT_EQ(q.value(2).toString().trimmed(), QString());
}

TEST_F(FuncionariosTest, Historicos) {
    criaQx();
    importaOk();
    const int ana = funcionario(QStringLiteral("Ana Maria Souza")), bruno = funcionario(QStringLiteral("Bruno Silva")),
              carla = funcionario(QStringLiteral("Carla Dias"));
    const int alfa = empresa(kAlfa), produtor = empresa(kBruno);

    // Department 7001: written once, for A (met first), with A's lotation;
    // Ana's lotation without department is passed over.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_DEPARTAMENTOS where DEPCOD = 7001")), 1);
    QSqlQuery d = executar(db(), QStringLiteral("select ID_DEPARTAMENTOS, ID_EMPRESA, DEPPRI, DEPNOM, ID_LOTACAO_TRIBUTARIA "
                                                "from FO_DEPARTAMENTOS where DEPCOD = 7001"));
    ASSERT_TRUE(d.next());
    const int dpto = d.value(0).toInt();
    EXPECT_EQ(d.value(1).toInt(), alfa);
    EXPECT_EQ(d.value(2).toInt(), 115);
    EXPECT_EQ(d.value(3).toString(), QStringLiteral("Vendas"));
    EXPECT_EQ(d.value(4).toInt(),
              conta(QStringLiteral("select ID_LOTACAO_TRIBUTARIA from FO_LOTACAO_TRIBUTARIA where ID_EMPRESA = ?"), {alfa}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_F_DEPARTAMENTO where ID_FUNCIONARIO = ?"), {ana}), 1);
    EXPECT_EQ(conta(QStringLiteral("select ID_DEPARTAMENTO from FO_F_DEPARTAMENTO where ID_FUNCIONARIO = ?"), {bruno}), dpto);

    // Job 5 once, shared by both histories.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_FUNCOES where CARNOM = 'Vendedor'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(distinct CARCOD) from FO_F_FUNCAO where ID_FUNCIONARIO in (?, ?)"),
                    {ana, bruno}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select FDPPAR from FO_FUNCIONARIOS_DEP where ID_FUNCIONARIO = ?"), {ana}), 3);

    // Leaves: the empty start and the repeated start are passed over.
    QSqlQuery a = executar(db(), QStringLiteral("select AFAINI, AFAFIM from FO_FUNCIONARIOS_AFAST where ID_FUNCIONARIO = ?"),
                           {ana});
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toDate(), QDate(2020, 5, 1));
    EXPECT_EQ(a.value(1).toDate(), QDate(2020, 5, 10));
    EXPECT_FALSE(a.next());

    QSqlQuery r = executar(db(), QStringLiteral("select TIPO_AVISO, SALDO_FGTS, DT_PROJECAO, DT_AFASTAMENTO, MOTIVO "
                                                "from FO_FUNCIONARIOS_RESC where ID_FUNCIONARIO = ?"),
                           {ana});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 0) << "AVPRV -1";
    EXPECT_EQ(lerMoedaOuZero(r, QStringLiteral("SALDO_FGTS")), Moeda::deCentavos(123456));
    EXPECT_EQ(r.value(2).toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(r.value(3).toDate(), QDate(2022, 6, 30));
    EXPECT_EQ(r.value(4).toInt(), 2);

    // Vacations: 1 to 30 June is 30 days, 10 to 19 January 10; the row
    // without acquisition start is named and the next row still comes in.
    QSqlQuery f = executar(db(), QStringLiteral("select p.INICIO_PER_AQUIS, g.DIAS, p.SITUACAO from FO_FUNCIONARIOS_FERIAS p "
                                                "join FO_FUNCIONARIOS_FERIAS_GOZO g on g.ID_FUNC_FERIAS = p.ID_FUNC_FERIAS "
                                                "where p.ID_FUNCIONARIO = ? order by p.INICIO_PER_AQUIS"),
                           {ana});
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(0).toDate(), QDate(2020, 3, 1));
    EXPECT_EQ(f.value(1).toInt(), 30);
    EXPECT_EQ(f.value(2).toInt(), 3);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(0).toDate(), QDate(2021, 3, 1));
    EXPECT_EQ(f.value(1).toInt(), 10);
    EXPECT_FALSE(f.next());
    const QString memo = erros_.join('\n');
    EXPECT_TRUE(memo.contains(QStringLiteral("Férias do funcionário 1001 - Ana Maria Souza (linha 2 do QX)")))
        << memo.toStdString();

    // Movements: code 0 passed over, 8888 (no company has it) named; each
    // row points at its own company's rubric.
    auto rubrica = [&](int procod, int emp) {
        return conta(QStringLiteral("select ID_FO_EVENTOS from FO_EVENTOS where PROCOD = ? and ID_EMPRESA = ?"),
                     {procod, emp});
    };
    QSqlQuery m = executar(db(), QStringLiteral("select PROCOD, ID_FO_EVENTOS, ID_EMPRESA, VALOR from FO_EVENTOS_CALCULADOS "
                                                "where ID_FUNCIONARIO = ? order by PROCOD"),
                           {ana});
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toInt(), 1);
    EXPECT_EQ(m.value(1).toInt(), rubrica(1, alfa));
    EXPECT_EQ(m.value(2).toInt(), alfa);
    EXPECT_EQ(lerMoedaOuZero(m, QStringLiteral("VALOR")), Moeda::deCentavos(275055));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toInt(), 9001);
    EXPECT_EQ(m.value(1).toInt(), rubrica(9001, alfa));
    EXPECT_FALSE(m.next());
    EXPECT_TRUE(memo.contains(QStringLiteral("a rubrica 8888 não existe na empresa"))) << memo.toStdString();
    EXPECT_NE(rubrica(1, produtor), rubrica(1, alfa));
    EXPECT_EQ(conta(QStringLiteral("select ID_FO_EVENTOS from FO_EVENTOS_CALCULADOS where ID_FUNCIONARIO = ?"), {bruno}),
              rubrica(1, produtor));

    // Carla has no history rows and caused no failure.
    for (const char* t : {"FO_F_SALARIO", "FO_F_DEPARTAMENTO", "FO_F_FUNCAO", "FO_FUNCIONARIOS_DEP", "FO_FUNCIONARIOS_RESC",
                          "FO_FUNCIONARIOS_FERIAS", "FO_EVENTOS_CALCULADOS", "FO_F_HORARIO_GRADE"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where ID_FUNCIONARIO = ?").arg(QLatin1String(t)), {carla}), 0)
            << t;
}

TEST(HorarioQx, LeituraEDuracao) {
    const struct {
        const char* texto;
        std::optional<int> minutos;
    } leituras[] = {{"0800", 480}, {"08:00", 480}, {"800", 480}, {"2400", 0}, {"", 0},
                    {"22:30", 1350}, {"24:01", std::nullopt}, {"8h", std::nullopt}, {"12345", std::nullopt}};
    for (const auto& l : leituras) EXPECT_EQ(MinutosDoHorario(QString::fromLatin1(l.texto)), l.minutos) << l.texto;
    EXPECT_EQ(DuracaoDoHorario(8 * 60, 17 * 60, 60), 480);
    EXPECT_EQ(DuracaoDoHorario(8 * 60, 17 * 60, 0), 540);
    EXPECT_EQ(DuracaoDoHorario(22 * 60, 6 * 60, 60), 420);
}

TEST_F(FuncionariosTest, Horarios) {
    criaQx();
    // Schedule 40000, weekday row 50005 and grade keys drawn above 32,767
    // all pass through the scratch table's codes.
    exec(QStringLiteral("alter sequence GEN_ID_FO_CAD restart with 70000"));
    importaOk();
    const int ana = funcionario(QStringLiteral("Ana Maria Souza")), bruno = funcionario(QStringLiteral("Bruno Silva"));
    auto grade = [&](const char* nome) {
        return conta(QStringLiteral("select ID_FO_HORARIO_GRADE from FO_HORARIO_GRADE where DESCRICAO = ?"),
                     {QString::fromLatin1(nome)});
    };
    const int comercial = grade("Comercial"), noturno = grade("Noturno");
    ASSERT_GT(comercial, 32767);
    ASSERT_GT(noturno, 32767);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_HORARIO_GRADE where DESCRICAO = 'Comercial'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select ID_EMPRESA from FO_HORARIO_GRADE where ID_FO_HORARIO_GRADE = ?"), {comercial}),
              empresa(kAlfa));

    // Grade history: Ana's two schedules, Bruno's one, dated by assignment.
    QSqlQuery h = executar(db(), QStringLiteral("select ID_FUNCIONARIO, DATA, ID_HORARIO_GRADE from FO_F_HORARIO_GRADE "
                                                "where ID_FUNCIONARIO in (?, ?) order by DATA"),
                           {ana, bruno});
    const struct {
        int func;
        QDate data;
        int grade;
    } historico[] = {{bruno, QDate(2019, 2, 1), comercial}, {ana, QDate(2020, 3, 1), comercial},
                     {ana, QDate(2021, 1, 1), noturno}};
    for (const auto& e : historico) {
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toInt(), e.func);
        EXPECT_EQ(h.value(1).toDate(), e.data);
        EXPECT_EQ(h.value(2).toInt(), e.grade);
    }
    EXPECT_FALSE(h.next());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_VELDANA_FUNC where COD_FUN is not null")), 0)
        << "links are used up";

    // Weekdays: day 0 is DIA 1; 08:00-17:00 twice ("0800" and "08:00")
    // share one slot; durations by hand.
    QSqlQuery w = executar(db(), QStringLiteral("select d.DIA, h.ENTRADA, h.SAIDA, h.DURACAO, h.ID_FO_HORARIO from "
                                                "FO_HORARIO_DIAS d join FO_HORARIO h on h.ID_FO_HORARIO = d.ID_FO_HORARIO "
                                                "where d.ID_FO_HORARIO_GRADE = ? order by d.DIA"),
                           {comercial});
    const struct {
        int dia;
        QTime entrada, saida;
        int duracao;
    } dias[] = {{1, QTime(8, 0), QTime(17, 0), 480},
                {2, QTime(8, 0), QTime(17, 0), 480},
                {3, QTime(7, 0), QTime(16, 0), 540},
                {4, QTime(9, 0), QTime(0, 0), 900}};
    QList<int> faixas;
    for (const auto& e : dias) {
        ASSERT_TRUE(w.next());
        EXPECT_EQ(w.value(0).toInt(), e.dia);
        EXPECT_EQ(w.value(1).toTime(), e.entrada);
        EXPECT_EQ(w.value(2).toTime(), e.saida);
        EXPECT_EQ(w.value(3).toInt(), e.duracao) << e.dia;
        faixas << w.value(4).toInt();
    }
    EXPECT_FALSE(w.next());
    EXPECT_EQ(faixas[0], faixas[1]);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_HORARIO where ENTRADA = '08:00' and SAIDA = '17:00'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select h.DURACAO from FO_HORARIO_DIAS d join FO_HORARIO h on h.ID_FO_HORARIO = "
                                   "d.ID_FO_HORARIO where d.ID_FO_HORARIO_GRADE = ?"),
                    {noturno}),
              420);
}

TEST_F(FuncionariosTest, BancosAgenciasETomadores) {
    criaQx();
    importaOk();
    auto agencia = [&](const char* numero) {
        return conta(QStringLiteral("select AGECOD from FO_AGENCIAS where AGENUM = ?"), {QString::fromLatin1(numero)});
    };
    const int centro = agencia("1234"), batel = agencia("0567");
    ASSERT_GT(centro, 0);
    ASSERT_GT(batel, 0);
    EXPECT_EQ(coluna(QStringLiteral("Ana Maria Souza"), QStringLiteral("FUNAGE")), std::to_string(batel));
    EXPECT_EQ(coluna(QStringLiteral("Bruno Silva"), QStringLiteral("FUNAGE")), std::to_string(centro));
    EXPECT_EQ(coluna(QStringLiteral("Carla Dias"), QStringLiteral("FUNAGE")), "<nulo>");
    // Each agency points at the payroll key of its bank.
    EXPECT_EQ(conta(QStringLiteral("select a.BANCOD from FO_AGENCIAS a where a.AGECOD = ?"), {centro}),
              conta(QStringLiteral("select BANCOD from FO_BANCOS where BANNUM = '901'")));
    // Batel (no municipality) comes right after Centro (São Paulo).
    QSqlQuery q = executar(db(), QStringLiteral("select AGECID, AGEEST from FO_AGENCIAS where AGECOD in (?, ?) order by AGECOD"),
                           {centro, batel});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("SP"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QString());
    EXPECT_EQ(q.value(1).toString().trimmed(), QString());

    // Service takers, under the company of the last employee written (B).
    QSqlQuery t = executar(db(), QStringLiteral("select DEPCOD, DEPTIP, coalesce(DEPMAT, ''), DEPPRI, ID_EMPRESA, DEPCID, "
                                                "DEPEST from FO_DEPARTAMENTOS where DEPCOD in (501, 502) order by DEPCOD"));
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value(1).toInt(), 1);
    EXPECT_EQ(t.value(2).toString(), QString());
    EXPECT_EQ(t.value(3).toInt(), 150);
    EXPECT_EQ(t.value(4).toInt(), empresa(kBruno));
    EXPECT_EQ(t.value(5).toString(), QStringLiteral("Curitiba"));
    EXPECT_EQ(t.value(6).toString().trimmed(), QStringLiteral("PR"));
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value(1).toInt(), 3);
    EXPECT_EQ(t.value(2).toString(), QStringLiteral("12345678909"));
    EXPECT_TRUE(t.value(5).isNull());
    EXPECT_FALSE(t.next());
}

// A run cancelled (or killed) after establishment A leaves A's employees
// without their agency; the next run skips A but still links them from the
// staging data, and keeps an agency the user has set meanwhile.
TEST_F(FuncionariosTest, AgenciaDeFuncionarioDeExecucaoAnterior) {
    criaQx(QStringLiteral("UPDATE RH_TRAB SET AGENCIABANC = 1 WHERE ID = 102;\n"));
    int perguntas = 0;
    EXPECT_FALSE(importa([&perguntas] { return ++perguntas > 1; }));
    ASSERT_GT(empresa(kAlfa), 0);
    ASSERT_EQ(empresa(kBruno), 0);
    EXPECT_EQ(coluna(QStringLiteral("Ana Maria Souza"), QStringLiteral("FUNAGE")), "<nulo>");
    exec(QStringLiteral("update FO_FUNCIONARIOS set FUNAGE = 77 where FUNNOM = 'Carla Dias'"));

    importaOk();
    auto agencia = [&](const char* numero) {
        return conta(QStringLiteral("select AGECOD from FO_AGENCIAS where AGENUM = ?"), {QString::fromLatin1(numero)});
    };
    const int centro = agencia("1234"), batel = agencia("0567");
    ASSERT_GT(centro, 0);
    EXPECT_EQ(coluna(QStringLiteral("Ana Maria Souza"), QStringLiteral("FUNAGE")), std::to_string(batel));
    EXPECT_EQ(coluna(QStringLiteral("Bruno Silva"), QStringLiteral("FUNAGE")), std::to_string(centro));
    EXPECT_EQ(coluna(QStringLiteral("Carla Dias"), QStringLiteral("FUNAGE")), "77");
}

TEST_F(FuncionariosTest, SegundaExecucaoNaoDuplica) {
    criaQx();
    importaOk();
    const QStringList tabelas = {
        "EMPRESAS", "FO_FUNCIONARIOS", "FO_BANCOS", "FO_AGENCIAS", "FO_HORARIO_GRADE", "FO_HORARIO", "FO_HORARIO_DIAS",
        "FO_DEPARTAMENTOS", "FO_F_HORARIO_GRADE", "FO_F_SALARIO", "FO_F_DEPARTAMENTO", "FO_FUNCOES", "FO_SINDICATOS",
        "FO_EVENTOS_CALCULADOS", "FO_FUNCIONARIOS_FERIAS", "FO_FUNCIONARIOS_AFAST", "FO_VELDANA_FUNC"};
    std::vector<int> antes;
    for (const QString& t : tabelas) antes.push_back(conta(QStringLiteral("select count(*) from ") + t));
    importaOk();
    for (size_t i = 0; i < antes.size(); ++i)
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + tabelas[int(i)]), antes[i]) << tabelas[int(i)].toStdString();
}

TEST_F(FuncionariosTest, FalhaNoAfastamentoDesfazOEstabelecimento) {
    criaQx();
    // The payroll database refuses Carla's leave (the second worker of A).
    exec(QStringLiteral("create exception E_TESTE_AFAST 'afastamento recusado'"));
    exec(QStringLiteral("create trigger T_TESTE_AFAST for FO_FUNCIONARIOS_AFAST before insert as begin "
                        "if (new.AFAINI = date '2022-02-02') then exception E_TESTE_AFAST; end"));
    EXPECT_FALSE(importa());
    EXPECT_TRUE(rotulo_.endsWith(QStringLiteral(" - Erro ao importar Afastamento do funcionário: 1002 - Carla Dias")))
        << rotulo_.toStdString();
    EXPECT_TRUE(rotulo_.startsWith(QStringLiteral("Importando funcionário 2 de 2"))) << rotulo_.toStdString();
    EXPECT_TRUE(erros_.join('\n').contains(QStringLiteral("afastamento recusado"))) << erros_.join('\n').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS where NOME = ?"), {kAlfa}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_FUNCIONARIOS where FUNNOM in ('Ana Maria Souza', 'Carla Dias')")),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_SINDICATOS where SINNOM = 'Sindicato Dois'")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_VELDANA_FUNC")), 0);
    QSqlQuery x = executar(origem(), QStringLiteral("select VALOR_CAMPO_CORVANTA from RH_INTERMEDIARIA where TABELA_QX = "
                                                    "'RH_TRAB' and VALOR_CAMPO_QX = 100"));
    ASSERT_TRUE(x.next());
    EXPECT_TRUE(x.value(0).isNull()) << "no cross-reference to a rolled-back employee";
}

TEST_F(FuncionariosTest, HorarioIlegivelParaComMensagem) {
    criaQx(QStringLiteral("UPDATE RH_HOR_SMNA SET HORA_SAIDA = '25:00' WHERE ID = 3;\n"));
    GravadorDeMensagens msgs;
    EXPECT_FALSE(importa());
    EXPECT_TRUE(rotulo_.endsWith(QStringLiteral(" - Erro ao importar Horarios!"))) << rotulo_.toStdString();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(msgs->registros[0].texto,
              QStringLiteral("erro em horários do funcionario = 1001 - Ana Maria Souza - Empresa: ") + kAlfa);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS where NOME = ?"), {kAlfa}), 0);
}

}  // namespace

// The company-level import against each test's copy of the template.
#include "importacao_qx.h"
#include "qx_teste.h"

#include "banco.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <clocale>

using namespace zorv;
using namespace zorv::mudalor;
using namespace zorv::teste;

namespace {

// Each test stages its own source database with criaBancoQx at qx_ and runs the import from there
// into db(). rotulo_ and erros_ hold what the last importa() reported, so a check on them belongs
// right after the run it concerns.
class ImportacaoTest : public BancoTeste {
protected:
    // The base class goes first because the staging path is built from its pasta(). Just the path
    // is set here; the file appears when a test calls criaBancoQx, which must come before the
    // first use of origem().
    void SetUp() override {
        BancoTeste::SetUp();
        qx_ = pasta() + QStringLiteral("/QX_IMPORTACAO.FDB");
    }
    // The staging connection is closed before the base class cleans up, so this connection no
    // longer holds the file open by then.
    void TearDown() override {
        fecharBanco(QStringLiteral("qx_teste"));
        BancoTeste::TearDown();
    }

    QSqlDatabase origem() {
        // Opened on first use and kept under one name, so the import and the later checks through
        // qx() share the connection. The false below tells Qt not to reopen it by itself if it was
        // closed.
        if (!QSqlDatabase::contains(QStringLiteral("qx_teste"))) abrirBanco(qx_, QStringLiteral("qx_teste"));
        return QSqlDatabase::database(QStringLiteral("qx_teste"), false);
    }

    // One run of the import; false when it stopped on a failure.
    bool importa() {
        // Cleared so that a second run in the same test is judged on its own messages and not on
        // those of the first.
        rotulo_.clear();
        erros_.clear();
        AvisosImportacao a;
        // The two callbacks differ: each label replaces the one before, so only the last text
        // survives, while errors pile up in order.
        a.rotulo = [this](const QString& t) { rotulo_ = t; };
        a.erro = [this](const QString& t) { erros_ << t; };
        ImportacaoQx imp(origem(), db(), a);
        try {
            // False comes from two places: executar() returning it, as a cancelled run does, and
            // FalhaImportacao. Other exception types pass through and fail the test.
            return imp.executar();
        } catch (const FalhaImportacao&) {
            return false;
        }
    }

    // A null result turns into 0, so max() over an empty table gives 0 and the first code expected
    // after it would be 1.
    int conta(const QString& sql, const QVariantList& v = {}) { return escalar(sql, v).toInt(); }
    // Reads the staging side; conta() and escalar() read the payroll side. With no matching row
    // the result is an invalid QVariant, for which isNull() is true just as for a null column.
    QVariant qx(const QString& sql, const QVariantList& v = {}) {
        QSqlQuery q = executar(origem(), sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    // Gives 0 when no company has the name, which is why the tests take 0 for "not imported" and
    // anything above it for "imported".
    int idEmpresaDe(const QString& nome) {
        return escalar(QStringLiteral("select ID_EMPRESA from EMPRESAS where NOME = ?"), {nome}).toInt();
    }

    QString qx_;
    QString rotulo_;
    QStringList erros_;
};

TEST_F(ImportacaoTest, CadaEstabelecimentoViraEmpresaComFilialPelaInscricao) {
    criaBancoQx(qx_);
    // The highest codes are read before the run and the expected ones counted from there, so the
    // test does not depend on what the template holds. With a highest COD_EMP of 1, A, B and C
    // must get 2, 3 and 4.
    const int codEmpAntes = conta(QStringLiteral("select max(COD_EMP) from EMPRESAS"));
    const int codFilialAntes = conta(QStringLiteral("select max(COD_FILIAL) from FILIAIS"));
    const int empresasAntes = conta(QStringLiteral("select count(*) from EMPRESAS"));
    ASSERT_TRUE(importa()) << rotulo_.toStdString() << erros_.join('\n').toStdString();

    struct Caso {
        const char* nome;
        int codEmp, codFilial, tipo;
        const char* inscricao;
    };
    // The codes rise by one in the order A, B, C, so the table also fixes the order of import. The
    // type goes with the length of the inscription: 14 digits give 1, 11 digits give 3 and 12
    // digits give 2.
    const Caso casos[] = {
        {"Alfa Comércio de Materiais de Construção Ltda", codEmpAntes + 1, codFilialAntes + 1, 1, "11.222.333/0001-81"},
        {"Bruno Produtor Rural", codEmpAntes + 2, codFilialAntes + 2, 3, "123.456.789-09"},
        {"Construtora Obra Certa", codEmpAntes + 3, codFilialAntes + 3, 2, "12.345.67890/12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The join yields one row per branch, so the second next() below fails the test if a
        // company received more than one.
        QSqlQuery q = executar(db(),
                               QStringLiteral("select e.COD_EMP, f.COD_FILIAL, f.TIPO_INSCRICAO, f.CNPJ_CPF from EMPRESAS e "
                                              "join FILIAIS f on f.ID_EMPRESA = e.ID_EMPRESA where e.NOME = ?"),
                               {QString::fromUtf8(c.nome)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.codEmp);
        EXPECT_EQ(q.value(1).toInt(), c.codFilial);
        EXPECT_EQ(q.value(2).toInt(), c.tipo);
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(c.inscricao));
        EXPECT_FALSE(q.next()) << "uma filial só";
    }
    // D (its branch exists), E and F (no inscription) are left out; E and F
    // are named.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS")), empresasAntes + 3);
    // D's inscription already belongs to a template branch; a count of 2 would mean that it was
    // imported again.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FILIAIS where CNPJ_CPF = '27.384.615/0001-15'")), 1);
    const QString memo = erros_.join('\n');
    EXPECT_TRUE(memo.contains(QStringLiteral("Estabelecimento Sem Nada"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Estabelecimento Mascarado"))) << memo.toStdString();
    // D is skipped without a message, unlike E and F: a branch that is already there is the normal
    // result of a repeated run, not something to report.
    EXPECT_FALSE(memo.contains(QStringLiteral("Exemplo já importado")));
    // The total counts the six staged establishments, but the three that are skipped do not move
    // the number on, so the label stays at the third import.
    EXPECT_EQ(rotulo_, QStringLiteral("Importando empresa 3 de 6"));

    // A second run finds every branch and adds nothing.
    const int filiais = conta(QStringLiteral("select count(*) from FILIAIS"));
    // Rubrics are counted too, because a repeated copy from the model would add rows without
    // changing the number of companies or branches.
    const int eventos = conta(QStringLiteral("select count(*) from FO_EVENTOS"));
    ASSERT_TRUE(importa());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS")), empresasAntes + 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FILIAIS")), filiais);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_EVENTOS")), eventos);
}

TEST_F(ImportacaoTest, RegrasDasColunas) {
    // The letters choose which establishments are staged. Without them the first test gets all
    // six; here there are just A, B and C.
    criaBancoQx(qx_, QStringLiteral("ABC"));
    // A decimal point locale must not change how "20,00" reads.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Both Qt's default locale and the C runtime's are switched, since text can be turned into a
    // number through either one.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(importa()) << erros_.join('\n').toStdString();
    QLocale::setDefault(QLocale::system());

    const int a = idEmpresaDe(QStringLiteral("Alfa Comércio de Materiais de Construção Ltda"));
    const int b = idEmpresaDe(QStringLiteral("Bruno Produtor Rural"));
    const int c = idEmpresaDe(QStringLiteral("Construtora Obra Certa"));
    // An id of 0 would make the lookups for A below find no row, so the test stops here rather
    // than fail on each column.
    ASSERT_GT(a, 0);

    // SQL parameters can stand for values but not for column names, so the column goes in as text
    // and only the id is bound.
    auto filial = [this](int emp, const char* coluna) {
        return escalar(QStringLiteral("select %1 from FILIAIS where ID_EMPRESA = ?").arg(QLatin1String(coluna)), {emp});
    };
    // A missing row gives an empty optional, which never equals a Moeda, so the comparisons below
    // fail instead of reading it as zero.
    auto moeda = [this](const QString& sql, int emp) {
        QSqlQuery q = executar(db(), sql, {emp});
        return q.next() ? lerMoeda(q, 0) : std::nullopt;
    };
    struct Regra {
        int emp;
        const char* coluna;
        QVariant esperado;  // invalid: null
    };
    // Absent data does not end up the same way in each column: B's FPAS code and number become 0,
    // while its municipality and UF stay null. The text limits show in the 20 characters of
    // BAIRRO, which stops in the middle of a word.
    const Regra regras[] = {
        {a, "trim(COD_FPAS)", QStringLiteral("515")},
        {b, "trim(COD_FPAS)", QStringLiteral("0")},
        {a, "ENDERECO_TIPO", QStringLiteral("AV")},
        {b, "ENDERECO_TIPO", QStringLiteral("R")},
        {a, "CEP", QStringLiteral("12345-678")},
        {a, "COD_MUNICIPIO", 3830},
        {a, "UF", QStringLiteral("SP")},
        {b, "COD_MUNICIPIO", QVariant()},
        {b, "UF", QVariant()},
        {c, "COD_MUNICIPIO", QVariant()},
        {a, "NUMERO", 100},
        {b, "NUMERO", 0},
        {a, "COMPLEMENTO", QStringLiteral("Sala 12345")},
        {a, "BAIRRO", QStringLiteral("Jardim Paulistano Su")},
        {a, "FONE1", QStringLiteral("(11)3333-4444")},
        {a, "COD_CNAE", QStringLiteral("4744099")},
        {a, "DATA_REG_JUNTA", QDate(2010, 3, 15)},
        {a, "NIRE", QString()},
        {a, "ATIVA", 1},
    };
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.coluna);
        const QVariant v = filial(r.emp, r.coluna);
        // Only an invalid QVariant asks for null. NIRE's QString() is a valid one holding empty
        // text, so it takes the text comparison. Trimming drops the padding of fixed-width
        // columns, and comparing as text lets numbers and dates share the table: the QDate becomes
        // 2010-03-15.
        if (!r.esperado.isValid()) EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else EXPECT_EQ(v.toString().trimmed(), r.esperado.toString());
    }
    // Compared in cents, so no rounding enters: 20,00 is 2000. If the comma were taken for a
    // thousands separator, the same text would mean 2000 and give 200000 cents.
    EXPECT_EQ(moeda(QStringLiteral("select PERC_FPAS from FILIAIS where ID_EMPRESA = ?"), a), Moeda::deCentavos(2000));
    EXPECT_EQ(moeda(QStringLiteral("select PERC_TERCEIROS from FILIAIS where ID_EMPRESA = ?"), a), Moeda::deCentavos(580));
    EXPECT_EQ(moeda(QStringLiteral("select PERC_FAP from FILIAIS where ID_EMPRESA = ?"), a), Moeda::deCentavos(150));
    // Moeda() is a value and not an empty optional, so B's percentage has to be stored; a null
    // column would fail here.
    EXPECT_EQ(moeda(QStringLiteral("select PERC_FPAS from FILIAIS where ID_EMPRESA = ?"), b), Moeda());

    // The company's own columns.
    QSqlQuery e = executar(db(),
                           QStringLiteral("select COD_NAT_JURIDICA, ESOCIAL_CLASS_TRIB, ESOCIAL_IND_OPT_REG_ELETRON, "
                                          "CATEGORIA, ESOCIAL_IND_ETT, ESOCIAL_AMBIENTE, EMP_ATIVA_FOLHA, "
                                          "VENC_MES_SEGUINTE from EMPRESAS where ID_EMPRESA = ?"),
                           {a});
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toString().trimmed(), QStringLiteral("2062"));
    EXPECT_EQ(e.value(1).toString(), QStringLiteral("06"));
    EXPECT_EQ(e.value(2).toInt(), 1);
    EXPECT_EQ(e.value(3).toInt(), 5);
    EXPECT_EQ(e.value(4).toString(), QStringLiteral("N"));
    EXPECT_EQ(e.value(5).toInt(), 0);
    EXPECT_EQ(e.value(6).toInt(), 1);
    EXPECT_EQ(e.value(7).toInt(), 1);

    // The lotation: the 30-character description cut from the long name.
    QSqlQuery l = executar(db(),
                           QStringLiteral("select DESCRICAO, NR_INSCR, COD_FPAS, PERC_FPAS, TIPO_LOTACAO, TP_INSCR "
                                          "from FO_LOTACAO_TRIBUTARIA where ID_EMPRESA = ?"),
                           {a});
    ASSERT_TRUE(l.next());
    // The space at the end is the 30th character, so this text is compared without trimming. The
    // limit counts characters: "é" takes two bytes in UTF-8, and a cut at 30 bytes would lose that
    // space.
    EXPECT_EQ(l.value(0).toString(), QStringLiteral("Alfa Comércio de Materiais de "));
    // Here the inscription is bare digits, while FILIAIS keeps the punctuation: 11.222.333/0001-81
    // becomes 11222333000181.
    EXPECT_EQ(l.value(1).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("515"));
    EXPECT_EQ(lerMoeda(l, 3), Moeda::deCentavos(2000));
    EXPECT_EQ(l.value(4).toInt(), 1);
    EXPECT_EQ(l.value(5).toInt(), 1);

    // Accountant: a new one for A, linked; none in the source for B and C.
    QSqlQuery ct = executar(db(),
                            QStringLiteral("select c.CPF, c.COD_MUNICIPIO, c.UF, c.CEP, c.NUMERO, c.UF_CRC, c.TECNICO "
                                           "from EMPRESAS e join CONTABILISTAS c on c.ID_CONTABILISTA = e.ID_CONTABILISTA "
                                           "where e.ID_EMPRESA = ?"),
                            {a});
    // The inner join finds a row only when EMPRESAS points to an accountant that exists, so this
    // one check covers both the new record and its link.
    ASSERT_TRUE(ct.next());
    EXPECT_EQ(ct.value(0).toString(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(ct.value(1).toInt(), 3830);
    EXPECT_EQ(ct.value(2).toString().trimmed(), QStringLiteral("SP"));
    EXPECT_EQ(ct.value(3).toString(), QStringLiteral("01310-100"));
    // The accountant's number stays null when it cannot be read, whereas the branch and the
    // responsible person of B get 0 in theirs.
    EXPECT_TRUE(ct.value(4).isNull()) << "s/n não é número";
    EXPECT_EQ(ct.value(5).toString(), QStringLiteral("SP-123456"));
    EXPECT_EQ(ct.value(6).toInt(), 0);
    for (int emp : {b, c})
        EXPECT_TRUE(escalar(QStringLiteral("select ID_CONTABILISTA from EMPRESAS where ID_EMPRESA = ?"), {emp}).isNull());

    // Responsible person: A's CPF exists (the sample company's), so no link
    // and the row unchanged; B's is new; C has none.
    EXPECT_TRUE(escalar(QStringLiteral("select ID_RESPONSAVEL from EMPRESAS where ID_EMPRESA = ?"), {a}).isNull());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from RESPONSAVEIS_SOCIOS where CPF = '526.018.159-06'")), 1);
    EXPECT_EQ(escalar(QStringLiteral("select NOME from RESPONSAVEIS_SOCIOS where CPF = '526.018.159-06'")).toString(),
              QStringLiteral("Marcos Vinícius Albuquerque"));
    // The link runs both ways: the join follows ID_RESPONSAVEL from the company to the person, and
    // ID_EMPRESA below must lead back to the same company.
    QSqlQuery r = executar(db(),
                           QStringLiteral("select r.CPF, r.ID_EMPRESA, r.SOCIO, r.ASSINA_CONT, r.CEP, r.NUMERO, "
                                          "r.COD_MUNICIPIO, r.EMAIL from EMPRESAS e join RESPONSAVEIS_SOCIOS r on "
                                          "r.ID_RESPONSAVEL = e.ID_RESPONSAVEL where e.ID_EMPRESA = ?"),
                           {b});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("987.654.321-00"));
    EXPECT_EQ(r.value(1).toInt(), b);
    EXPECT_EQ(r.value(2).toInt(), 1);
    EXPECT_EQ(r.value(3).toInt(), 1);
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("87654-321"));
    EXPECT_EQ(r.value(5).toInt(), 0);
    // In this table B's missing municipality is 0, while in FILIAIS it is null; the two must not
    // be unified without changing both checks.
    EXPECT_EQ(r.value(6).toInt(), 0);
    EXPECT_EQ(r.value(7).toString(), QStringLiteral("bruno@exemplo.com.br"));
    EXPECT_TRUE(escalar(QStringLiteral("select ID_RESPONSAVEL from EMPRESAS where ID_EMPRESA = ?"), {c}).isNull());
}

TEST_F(ImportacaoTest, RubricasModeloECopiaPorEmpresaEIntermediaria) {
    criaBancoQx(qx_);
    // Counted before the run because the import adds to the model itself; later expectations are
    // this number plus the one new row.
    const int modelosAntes = conta(QStringLiteral("select count(*) from FO_EVENTOS_CAD_MODELO"));
    const QString nome1 = escalar(QStringLiteral("select PRONOM from FO_EVENTOS_CAD_MODELO where ID_FO_EVENTOS = 1")).toString();
    ASSERT_TRUE(importa()) << erros_.join('\n').toStdString();

    // Id 1 already there: untouched, not doubled; id 5000 new, company 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_EVENTOS_CAD_MODELO")), modelosAntes + 1);
    EXPECT_EQ(escalar(QStringLiteral("select PRONOM from FO_EVENTOS_CAD_MODELO where ID_FO_EVENTOS = 1")).toString(), nome1);
    QSqlQuery m = executar(db(), QStringLiteral("select ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROINS, PRODEC, CODRESCISAO "
                                                "from FO_EVENTOS_CAD_MODELO where ID_FO_EVENTOS = 5000"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toInt(), 0);
    EXPECT_EQ(m.value(1).toInt(), 9001);
    EXPECT_EQ(m.value(2).toString(), QStringLiteral("RUBRICA QX NOVA"));
    EXPECT_EQ(lerMoeda(m, 3), Moeda::deCentavos(1250));
    EXPECT_EQ(m.value(4).toInt(), 1);
    EXPECT_EQ(m.value(5).toString().trimmed(), QStringLiteral("S"));
    // the staging field is a number: 66.10 is the field "66.1"
    EXPECT_EQ(m.value(6).toString(), QStringLiteral("66.1"));

    // Every new company: exactly one rubric per model row, the new one too.
    for (const char* nome : {"Alfa Comércio de Materiais de Construção Ltda", "Bruno Produtor Rural",
                             "Construtora Obra Certa"}) {
        SCOPED_TRACE(nome);
        const int id = idEmpresaDe(QString::fromUtf8(nome));
        // The count includes the row that this same run added, even for A, which goes in first.
        // The model must therefore be completed before any company gets its copy: with 200 rows
        // before the run, each company needs 201.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_EVENTOS where ID_EMPRESA = ?"), {id}), modelosAntes + 1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_EVENTOS where ID_EMPRESA = ? and PROCOD = 9001 "
                                       "and PRONOM = 'RUBRICA QX NOVA'"),
                        {id}),
                  1);
        // The staging cross-reference names the company.
        const int idQx = nome[0] - 'A' + 1;
        // This reads the staging database: the import writes there as well, recording which
        // ID_EMPRESA each establishment received.
        QSqlQuery x = executar(origem(),
                               QStringLiteral("select TABELA_CORVANTA, CAMPO_CORVANTA, VALOR_CAMPO_CORVANTA from "
                                              "RH_INTERMEDIARIA where TABELA_QX = 'G_ESTABELECIMENTO' and "
                                              "VALOR_CAMPO_QX = ?"),
                               {idQx});
        ASSERT_TRUE(x.next());
        EXPECT_EQ(x.value(0).toString(), QStringLiteral("EMPRESAS"));
        EXPECT_EQ(x.value(1).toString(), QStringLiteral("ID_EMPRESA"));
        EXPECT_EQ(x.value(2).toInt(), id);
    }
    // Skipped establishments keep an empty target side; nothing is added.
    EXPECT_EQ(qx(QStringLiteral("select count(*) from RH_INTERMEDIARIA")).toInt(), 6);
    EXPECT_EQ(qx(QStringLiteral("select count(*) from RH_INTERMEDIARIA where TABELA_CORVANTA is null")).toInt(), 3);
}

TEST_F(ImportacaoTest, FalhaDoResponsavelDesfazOEstabelecimentoInteiro) {
    // B comes second, so A is already complete when the failure happens and the test can tell
    // undoing one establishment from undoing the whole run.
    criaBancoQx(qx_, QStringLiteral("AB"));
    exec(QStringLiteral("create exception E_TESTE_RESPONSAVEL 'Responsavel recusado pelo teste'"));
    // The trigger refuses B's person by CPF and lets others through, so the failure is raised by
    // the database itself in the middle of B's import. It must exist before the run starts.
    exec(QStringLiteral("create trigger TESTE_RECUSA_RESP for RESPONSAVEIS_SOCIOS before insert as begin "
                        "if (new.CPF = '987.654.321-00') then exception E_TESTE_RESPONSAVEL; end"));
    // Puts the counts of seven tables into one string such as "EMPRESAS=2 FILIAIS=2 ...", so a
    // single comparison covers them and a failure shows which table differs.
    auto contaTudo = [this] {
        QStringList r;
        for (const char* t : {"EMPRESAS", "FILIAIS", "FO_LOTACAO_TRIBUTARIA", "CONTABILISTAS", "RESPONSAVEIS_SOCIOS",
                              "FO_EVENTOS", "FO_EVENTOS_CAD_MODELO"})
            r << QStringLiteral("%1=%2").arg(QLatin1String(t)).arg(conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))));
        return r.join(' ');
    };

    EXPECT_FALSE(importa());
    // The failing step adds its text first and the establishment around it adds the next, both
    // after the progress text, which stays readable.
    EXPECT_EQ(rotulo_, QStringLiteral("Importando empresa 2 de 2 - Erro ao importar Responsavel! - Erro ao importar Empresa!"));
    // Two levels mark the label, yet the database error itself is reported once.
    ASSERT_EQ(erros_.size(), 1);
    EXPECT_TRUE(erros_[0].contains(QStringLiteral("Responsavel recusado pelo teste"))) << erros_[0].toStdString();
    // Nothing of B anywhere; A stays.
    const int b = idEmpresaDe(QStringLiteral("Bruno Produtor Rural"));
    EXPECT_EQ(b, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FILIAIS where CNPJ_CPF = '123.456.789-09'")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_LOTACAO_TRIBUTARIA where DESCRICAO = 'Bruno Produtor Rural'")), 0);
    // B's id is gone after the rollback, so its leftovers cannot be searched by id. These two
    // queries look for any company without a branch and any rubric without a company instead.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS e where not exists "
                                   "(select 1 from FILIAIS f where f.ID_EMPRESA = e.ID_EMPRESA)")),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FO_EVENTOS ev where not exists "
                                   "(select 1 from EMPRESAS e where e.ID_EMPRESA = ev.ID_EMPRESA)")),
              0);
    EXPECT_GT(idEmpresaDe(QStringLiteral("Alfa Comércio de Materiais de Construção Ltda")), 0);
    // The staging side must agree with the rollback: a target left here would name a company that
    // does not exist.
    EXPECT_TRUE(qx(QStringLiteral("select TABELA_CORVANTA from RH_INTERMEDIARIA where VALOR_CAMPO_QX = 2")).isNull());

    // Without the trigger, the next run brings B in and nothing else.
    exec(QStringLiteral("drop trigger TESTE_RECUSA_RESP"));
    // Taken after the failed run, so A and the model rows are already in the counts and the
    // difference to the next run is B alone.
    const QString antes = contaTudo();
    ASSERT_TRUE(importa()) << erros_.join('\n').toStdString();
    const int modelos = conta(QStringLiteral("select count(*) from FO_EVENTOS_CAD_MODELO"));
    QString esperado = antes;
    // Adds n to one table's count inside the string: "EMPRESAS=2" with n = 1 becomes "EMPRESAS=3".
    // The "=" in the pattern keeps FO_EVENTOS from matching FO_EVENTOS_CAD_MODELO.
    auto soma = [&esperado](const char* t, int n) {
        const QRegularExpression re(QStringLiteral("%1=(\\d+)").arg(QLatin1String(t)));
        const auto m = re.match(esperado);
        esperado.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toInt() + n));
    };
    soma("EMPRESAS", 1);
    soma("FILIAIS", 1);
    soma("FO_LOTACAO_TRIBUTARIA", 1);
    soma("RESPONSAVEIS_SOCIOS", 1);
    // B gets one rubric per model row. CONTABILISTAS and FO_EVENTOS_CAD_MODELO have no line here,
    // so their counts must stay as the failed run left them.
    soma("FO_EVENTOS", modelos);
    EXPECT_EQ(contaTudo(), esperado);
    EXPECT_GT(idEmpresaDe(QStringLiteral("Bruno Produtor Rural")), 0);
    EXPECT_FALSE(qx(QStringLiteral("select TABELA_CORVANTA from RH_INTERMEDIARIA where VALOR_CAMPO_QX = 2")).isNull());
}

TEST_F(ImportacaoTest, CancelarParaEntreEstabelecimentosComOQueJaEntrou) {
    criaBancoQx(qx_, QStringLiteral("ABC"));
    const int empresasAntes = conta(QStringLiteral("select count(*) from EMPRESAS"));
    int perguntas = 0;
    AvisosImportacao a;
    a.rotulo = [this](const QString& t) { rotulo_ = t; };
    // The first question gets false and the second true, so A goes in and the run stops before B.
    // Asking more than once per establishment would change the result.
    a.cancelado = [&perguntas] { return ++perguntas > 1; };
    // Built here and not through importa(), because the test needs the cancel callback and the
    // object's own count afterwards.
    ImportacaoQx imp(origem(), db(), a);
    // Cancelling is a plain false and not a FalhaImportacao, which would escape here and fail the
    // test.
    EXPECT_FALSE(imp.executar());
    EXPECT_EQ(imp.empresasImportadas(), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EMPRESAS")), empresasAntes + 1);
    EXPECT_EQ(rotulo_, QStringLiteral("Importação cancelada: 1 de 3 empresas verificadas."));
}

}  // namespace

// The data module's helpers and the frame's procedures, each test on its own
// copy of the template with its own fixture rows.
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>

using namespace zorv;

namespace {

// Collects what the program writes to its log while it lives.
class LogCapturado {
public:
    LogCapturado() { anterior_ = qInstallMessageHandler(&LogCapturado::registra); }
    ~LogCapturado() { qInstallMessageHandler(anterior_); }
    static QStringList& linhas() {
        static QStringList l;
        return l;
    }

private:
    static void registra(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
        linhas() << QString::fromLatin1(ctx.category) + ": " + msg;
    }
    QtMessageHandler anterior_ = nullptr;
};

class DmTeste : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        ini_ = pasta() + "/fb_con.ini";
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[ZEDERARE_CORVANTA]\nDriverName=Firebird\nDatabase=" + caminhoBanco() + "\nUser_Name=SYSDBA\n").toUtf8());
        f.close();
        dm_ = std::make_unique<TDmConexaoSql>(ini_, "dm_teste");
        ASSERT_FALSE(dm_->ErroConexao) << (*msgs_).textos().size();
        // Holidays and indices are the test's own.
        exec("delete from FERIADO");
        exec("delete from FO_INDICES");
    }
    void TearDown() override {
        dm_.reset();
        BancoTeste::TearDown();
    }
    void feriado(const char* diames) { exec("insert into FERIADO (DIAMES, DESCRICAO) values (?, 'teste')", {diames}); }

    GravadorDeMensagens msgs_;
    QString ini_;
    std::unique_ptr<TDmConexaoSql> dm_;
};

TEST_F(DmTeste, GeraCodigo) {
    const int a = dm_->GeraCodigo("GEN_ID_TEMP");
    EXPECT_EQ(dm_->GeraCodigo("gen_id_temp"), a + 1);
    EXPECT_THROW(dm_->GeraCodigo("GEN_ID_TEMP,1) from rdb$database; --"), ErroBanco);
    EXPECT_THROW(dm_->GeraCodigo("GEN_NAO_EXISTE"), ErroBanco);
}

TEST_F(DmTeste, HelperQueryRodaQualquerComandoENuncaFalhaParaFora) {
    exec("create table T_AUX (ID integer, S varchar(20), V numeric(15,2))");
    // Not a SELECT, but carries the word inside a text: executed, not opened.
    EXPECT_EQ(dm_->xSqlAuxiliar("insert into T_AUX values (?, 'SELECT', ?)", {1, "10.50"}), "");
    EXPECT_EQ(dm_->xSqlAuxiliar("insert into T_AUX values (?, ?, ?)", {2, "dois", "2.25"}), "");
    EXPECT_EQ(escalar("select count(*) from T_AUX").toInt(), 2);

    EXPECT_EQ(dm_->xSqlAuxiliar("select S, V from T_AUX where ID = ?", {2}, true), "dois");
    // Stays on its row for further columns.
    EXPECT_EQ(dm_->sql_aux().value(1).toString(), "2.25");
    // Without the flag: nothing returned, but the rows are there to walk.
    EXPECT_EQ(dm_->xSqlAuxiliar("select ID from T_AUX order by ID", {}, false), "");
    int n = 0;
    while (dm_->sql_aux().next()) ++n;
    EXPECT_EQ(n, 2);
    // A procedure's returned row is read too.
    EXPECT_EQ(dm_->xSqlAuxiliar("execute procedure FU_DATA(?)", {QDate(2024, 2, 10)}, true), "2024-02-01");

    EXPECT_EQ(dm_->xSqlAuxiliar("  cLoSe ", {}, true), "");
    EXPECT_FALSE(dm_->sql_aux().isActive());
    // Failures: empty result, no message box, but each one in the log with
    // its statement.
    LogCapturado::linhas().clear();
    {
        LogCapturado log;
        EXPECT_EQ(dm_->xSqlAuxiliar("select X from TABELA_QUE_NAO_EXISTE", {}, true), "");
        EXPECT_EQ(dm_->xSqlAuxiliar("insert into T_AUX values (?, ?, ?)", {3, "texto longo demais para vinte", "1"}), "");
    }
    EXPECT_TRUE(msgs_->registros.empty());
    const QStringList& log = LogCapturado::linhas();
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("zorv.folha: ") && log[0].contains("TABELA_QUE_NAO_EXISTE")) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains("insert into T_AUX")) << log[1].toStdString();
    EXPECT_EQ(escalar("select count(*) from T_AUX").toInt(), 2);

    // The query for the caller: opened with its values; an error is shown.
    auto q = dm_->xSqlQuery("select S from T_AUX where ID = ?", {2}, true);
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "dois");
    EXPECT_FALSE(dm_->xSqlQuery("select X from TABELA_QUE_NAO_EXISTE", {}, true));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
}

// The one row of a procedure or of a change with returning is read once
// (the driver would hand it again forever); the loops here are bounded so
// that a reader that never ends fails.
TEST_F(DmTeste, HelperQueryDaALinhaDeProcedimentoEDeReturningUmaVez) {
    exec("create table T_RET (ID integer, N integer)");
    exec("insert into T_RET values (1, 5)");
    exec("insert into T_RET values (2, 0)");
    auto linhas = [](QSqlQuery& q) {
        int n = 0;
        while (n < 50 && q.next()) ++n;
        return n;
    };
    // 1234.56 rounded up to the next 10.00: 1240.00 - 1234.56.
    EXPECT_EQ(dm_->xSqlAuxiliar("  execute procedure FO_SP_ARREDONDAMENTO(?, 0, 10)", {"1234.56"}, true), "5.44");
    EXPECT_EQ(linhas(dm_->sql_aux()), 0);  // already on its only row

    EXPECT_EQ(dm_->xSqlAuxiliar("update T_RET set N = N + 1 where ID = ? returning ID, N", {1}), "");
    ASSERT_TRUE(dm_->sql_aux().next());
    EXPECT_EQ(dm_->sql_aux().value(1).toInt(), 6);
    EXPECT_EQ(linhas(dm_->sql_aux()), 0);
    EXPECT_EQ(escalar("select N from T_RET where ID = 1").toInt(), 6);
    EXPECT_EQ(escalar("select N from T_RET where ID = 2").toInt(), 0);
    // The next command finds the helper free again.
    EXPECT_EQ(dm_->xSqlAuxiliar("select sum(N) from T_RET", {}, true), "6");

    // The caller's query over a change that carries a select.
    auto q = dm_->xSqlQuery("update T_RET set N = N + (select count(*) from rdb$database) where ID = ? returning N",
                            {1}, true);
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 7);
    EXPECT_EQ(linhas(*q), 0);
    q.reset();
    EXPECT_EQ(escalar("select N from T_RET where ID = 1").toInt(), 7);
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(DmTeste, EmpresaEMovimentoDoUsuario) {
    EXPECT_EQ(dm_->LeEmpresa(901, kCodigoSistema), 0);

    // No row, a company with no payroll: the current month, whose index row
    // is created, however old the newest month of the indices is.
    exec("delete from FO_INDICES");
    exec("insert into FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
         "values (2018, 1, 954, 27, 4, 50, 8, 10)");
    exec("delete from FO_EVENTOS_CALCULADOS where ID_EMPRESA = 5");
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(dm_->LeMovimento(901, 5, kCodigoSistema), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(escalar("select count(*) from FO_INDICES where ANOMOV = ? and MESMOV = ?", {hoje.year(), hoje.month()}).toInt(), 1);
    // A company with payroll: its newest calculated month.
    exec("insert into FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
         "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) "
         "select first 1 900001, f.ID_FUNCIONARIO, 1, 2025, 3, 1, (select first 1 ID_FO_EVENTOS from FO_EVENTOS), "
         "f.ID_EMPRESA, f.ID_FILIAL, 0, 0, 100 from FO_FUNCIONARIOS f order by f.ID_FUNCIONARIO");
    const int comFolha = escalar("select ID_EMPRESA from FO_EVENTOS_CALCULADOS where ID_EVENTOS_CALCULADOS = 900001").toInt();
    ASSERT_GT(comFolha, 0);
    EXPECT_EQ(dm_->LeMovimento(901, comFolha, kCodigoSistema), QDate(2025, 3, 1));
    dm_->GravaEmpresa(901, kCodigoSistema, 5);
    dm_->GravaMovimento(901, 5, kCodigoSistema, QDate(2024, 11, 17));
    dm_->GravaEmpresa(901, 3, 8);  // another application's row stays apart
    EXPECT_EQ(dm_->LeEmpresa(901, kCodigoSistema), 5);
    EXPECT_EQ(dm_->LeMovimento(901, 5, kCodigoSistema), QDate(2024, 11, 1));
    EXPECT_EQ(escalar("select INDHMT || '/' || INDDSR from FO_INDICES where ANOMOV = 2024 and MESMOV = 11").toString(),
              "26.00/4.00");
    EXPECT_EQ(escalar("select count(*) from SI_EMP_MOV where ID_USUARIO = 901").toInt(), 2);
}

TEST_F(DmTeste, Backups) {
    exec("delete from SI_BACKUP");
    EXPECT_EQ(dm_->InformaUltimoBkp(), "Nenhum backup efetuado.");
    EXPECT_FALSE(dm_->VerificaBackup());

    exec("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) values (1, current_date - 1, '08:05:09', 'ANA', '/bkp/a.fbk')");
    EXPECT_FALSE(dm_->VerificaBackup());
    const QString ontem = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    EXPECT_EQ(dm_->InformaUltimoBkp(), "Último backup realizado " + ontem + " às 08:05:09 por ANA em /bkp/a.fbk.");

    exec("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) values (2, current_date, '17:30:00', 'BIA', '/bkp/b.fbk')");
    EXPECT_TRUE(dm_->VerificaBackup());
    EXPECT_TRUE(dm_->InformaUltimoBkp().contains("por BIA em /bkp/b.fbk."));
}

TEST_F(DmTeste, ConexoesContamSoUsuariosDeFora) {
    // The test's own attachment and the module's; the engine's own are left out.
    EXPECT_EQ(dm_->xConexoesBanco(), 2);
    dm_->AbreConexaoAuxiliar("aux_thread");
    EXPECT_EQ(dm_->xConexoesBanco(), 2);
    abrirBanco(caminhoBanco(), "outro_usuario");
    EXPECT_EQ(dm_->xConexoesBanco(), 3);
    fecharBanco("outro_usuario");
    dm_->FechaConexaoAuxiliar("aux_thread");
    EXPECT_EQ(dm_->xConexoesBanco(), 2);
}

TEST_F(DmTeste, EmpresaSelecionada) {
    EXPECT_TRUE(dm_->EmpSelecionada(0));
    EXPECT_TRUE(msgs_->registros.empty());
    EXPECT_FALSE(dm_->EmpSelecionada(-1));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0],
              (MensageiroGravador::Registro{IconeMensagem::Atencao, "Atenção", "Nenhuma empresa selecionada."}));
}

TEST_F(DmTeste, DiaUtilPulaFimDeSemanaEFeriado) {
    feriado("15/11");  // Friday, 2024
    feriado("18/11");  // Monday
    struct Caso {
        const char* tipo;
        QDate de, para;
    } casos[] = {
        {"A", QDate(2024, 11, 9), QDate(2024, 11, 8)},     // Saturday back to Friday
        {"P", QDate(2024, 11, 9), QDate(2024, 11, 11)},    // forward to Monday
        {"A", QDate(2024, 11, 16), QDate(2024, 11, 14)},   // Friday is a holiday
        {"a", QDate(2024, 11, 17), QDate(2024, 11, 14)},   // Sunday, type in lower case
        {"", QDate(2024, 11, 16), QDate(2024, 11, 19)},    // Monday is a holiday
        {"D", QDate(2024, 11, 15), QDate(2024, 11, 19)},   // holiday, weekend, holiday
        {"A", QDate(2024, 11, 18), QDate(2024, 11, 14)},
        {"A", QDate(2024, 11, 13), QDate(2024, 11, 13)},   // a working day stays
    };
    for (const auto& c : casos)
        EXPECT_EQ(dm_->xDiaUtil(c.tipo, c.de), c.para) << c.tipo << " " << c.de.toString().toStdString();
}

TEST_F(DmTeste, ConfiguracoesPorUsuario) {
    const QString secao = TDmConexaoSql::CaminhoIniForm("FrmPrincipal", 3);
    EXPECT_EQ(secao, "FO\\FrmPrincipal\\U3");
    EXPECT_EQ(dm_->LeIniForm(secao, "RibbonStyle", "padrao"), "padrao");
    dm_->GravaIniForm(secao, "RibbonStyle", "RibbonLunaStyle");
    dm_->GravaIniForm(secao, "RibbonStyle", "RibbonSilverStyle");
    dm_->GravaIniFormBool(secao, "Maximizada", true);
    dm_->GravaIniForm(TDmConexaoSql::CaminhoIniForm("FrmPrincipal", 4), "RibbonStyle", "outro");
    EXPECT_EQ(dm_->LeIniForm(secao, "RibbonStyle"), "RibbonSilverStyle");
    EXPECT_EQ(escalar("select count(*) from SI_INI_FORM where SECTION = ?", {secao}).toInt(), 2);
    EXPECT_TRUE(dm_->LeIniFormBool(secao, "Maximizada", false));
    exec("update SI_INI_FORM set \"VALUE\" = 'n' where CONTROL = 'Maximizada'");
    EXPECT_FALSE(dm_->LeIniFormBool(secao, "Maximizada", true));
    EXPECT_TRUE(dm_->LeIniFormBool(secao, "Inexistente", true));
    EXPECT_THROW(dm_->GravaIniForm(secao, "Longo", QString(21, 'x')), ErroBanco);
    dm_->ApagaIniForm(secao, "RibbonStyle");
    EXPECT_EQ(dm_->LeIniForm(secao, "RibbonStyle", "-"), "-");
}

TEST_F(DmTeste, UsuarioConectado) {
    exec("delete from UCTABUSERSLOGGED");
    exec("insert into UCTABUSERSLOGGED (UCIDLOGON, UCIDUSER, UCAPPLICATIONID) values ('a', 5, 'Folha de Pagamento')");
    exec("insert into UCTABUSERSLOGGED (UCIDLOGON, UCIDUSER, UCAPPLICATIONID) values ('b', 5, 'Contabil')");
    EXPECT_EQ(dm_->VerificaUserConexao(kAplicacaoFolha, 5), 1);
    EXPECT_EQ(dm_->VerificaUserConexao(kAplicacaoFolha, 6), 0);
    EXPECT_EQ(escalar("select out_logados from SI_VERIFICA_USER_CONEXAO('Contabil', 5)").toInt(), 1);
}

// ---- Procedures ----------------------------------------------------------

TEST_F(DmTeste, FuData) {
    const std::tuple<QDate, QDate, QDate> casos[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 1, 31)},
    };
    for (const auto& [data, primeiro, ultimo] : casos) {
        QSqlQuery q = executar(db(), "select PRIMEIRO_DIA, ULTIMO_DIA from FU_DATA(?)", {data});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), primeiro);
        EXPECT_EQ(q.value(1).toDate(), ultimo);
    }
}

TEST_F(DmTeste, FuDiaSemanaNoMes) {
    auto conta = [&](QDate a, QDate b) {
        QSqlQuery q = executar(db(),
                               "select OUT_DOMINGO, OUT_SEGUNDA, OUT_TERCA, OUT_QUARTA, OUT_QUINTA, OUT_SEXTA, OUT_SABADO "
                               "from FU_DIA_SEMANA_NO_MES(?, ?)",
                               {a, b});
        std::vector<int> r;
        if (q.next())
            for (int i = 0; i < 7; ++i) r.push_back(q.value(i).toInt());
        return r;
    };
    const QDate ini(2024, 11, 1), fim(2024, 11, 30);  // starts on a Friday
    EXPECT_EQ(conta(ini, fim), (std::vector<int>{4, 4, 4, 4, 4, 5, 5}));
    feriado("13/11");  // Wednesday: one Wednesday fewer, one Sunday more
    EXPECT_EQ(conta(ini, fim), (std::vector<int>{5, 4, 4, 3, 4, 5, 5}));
    feriado("17/11");  // already a Sunday: counted once
    EXPECT_EQ(conta(ini, fim), (std::vector<int>{5, 4, 4, 3, 4, 5, 5}));
    EXPECT_EQ(conta(QDate(2024, 11, 13), QDate(2024, 11, 13)), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(conta(fim, ini), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    // A span across the turn of the year takes each holiday in both years:
    // Tuesday 24/12/2024 to Thursday 02/01/2025, Christmas and New Year's Day
    // both on a Wednesday.
    const QDate natal(2024, 12, 24), ano(2025, 1, 2);
    EXPECT_EQ(conta(natal, ano), (std::vector<int>{1, 1, 2, 2, 2, 1, 1}));
    feriado("25/12");
    feriado("01/01");
    EXPECT_EQ(conta(natal, ano), (std::vector<int>{3, 1, 2, 0, 2, 1, 1}));
    // 29/02 is a day only of leap years: Thursday in 2024, none in 2023
    feriado("29/02");
    EXPECT_EQ(conta(QDate(2024, 2, 26), QDate(2024, 3, 3)), (std::vector<int>{2, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(conta(QDate(2023, 2, 27), QDate(2023, 3, 5)), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(DmTeste, CriaIndicesDoMes) {
    feriado("13/11");  // Wednesday in 2024
    feriado("25/12");  // Wednesday in 2024
    dm_->CriaIndices(2024, 11);
    // 30 days, 4 Sundays and one weekday holiday; no earlier row: indices 0.
    EXPECT_EQ(escalar("select INDSAL || '/' || INDHMT || '/' || INDDSR || '/' || INDMFR || '/' || INDIFG || '/' || INDMIP "
                      "from FO_INDICES where ANOMOV = 2024 and MESMOV = 11").toString(),
              "0.00/25.00/5.00/0.00/0.00/0.00");

    exec("update FO_INDICES set INDSAL = 1412.00, INDMFR = 1.10, INDIFG = 2.20, INDMIP = 3.30");
    exec("insert into FO_INDICES values (2023, 5, 99, 1, 1, 9, 9, 9)");  // older, inserted later
    dm_->CriaIndices(2024, 12);
    // December 2024: 31 days, 5 Sundays and Christmas on a Wednesday.
    EXPECT_EQ(escalar("select INDSAL || '/' || INDHMT || '/' || INDDSR || '/' || INDMFR || '/' || INDIFG || '/' || INDMIP "
                      "from FO_INDICES where ANOMOV = 2024 and MESMOV = 12").toString(),
              "1412.00/25.00/6.00/1.10/2.20/3.30");

    // An existing month is left alone.
    exec("update FO_INDICES set INDHMT = 1 where ANOMOV = 2024 and MESMOV = 11");
    dm_->CriaIndices(2024, 11);
    EXPECT_EQ(escalar("select cast(INDHMT as varchar(20)) from FO_INDICES where ANOMOV = 2024 and MESMOV = 11").toString(), "1.00");
    EXPECT_THROW(dm_->CriaIndices(2024, 13), ErroBanco);
    EXPECT_EQ(escalar("select count(*) from FO_INDICES").toInt(), 3);
}

}  // namespace

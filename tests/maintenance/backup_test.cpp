// Backup and restore through the services, in embedded mode on each test's
// copy of the template while this process holds attachments on it (as
// folha does), and once through a private Firebird server; the window's
// confirmation field and default file name.
#include "agenda_falsa.h"
#include "backup_banco.h"
#include "backup_firebird.h"
#include "config_conexao.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "estatisticas_indices.h"
#include "frm_backup.h"
#include "mensagens.h"
#include "processo_servidor.h"
#include "rotinas.h"
#include "servicos.h"
#include "servidor_firebird.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace zorv;
namespace tb = zorv::textos_backup;

namespace {

// This text goes into the ini file and the engine's parameters, and IdaEVoltaComRegistroDoBackup
// searches each log line for it. It has to stay distinctive enough not to turn up in a path or a
// message by chance.
const QString kSenha = QStringLiteral("SenhaSecreta123");

// Runs the work and then its completion in the caller's thread, one after the other. Given to
// TFrmBackup, it makes click() return with the backup or restore already finished, so the checks
// can follow directly without waiting.
void executaAgora(std::function<void()> t, std::function<void()> d) {
    t();
    d();
}

// Writes the connection file under a fixed name, so a second call for the same folder replaces the
// first file. A test that needs a second connection must therefore pass another folder.
QString gravaIni(const QString& pasta, const QString& banco, const QString& senha) {
    const QString ini = pasta + "/fb_con_backup.ini";
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(("[ZEDERARE_CORVANTA]\nDriverName=Firebird\nDatabase=" + banco + "\nUser_Name=SYSDBA\nPassword=" + senha +
             "\n")
                .toUtf8());
    return ini;
}

// What the main window would do around a backup or a restore.
struct Ganchos {
    // Counted by the hooks set in the constructor. Read together they tell how far a restore went:
    // whether the passes were paused, whether they were taken up again, and whether the program
    // was told to end.
    int paradas = 0, retomadas = 0, encerramentos = 0, backups = 0;
    teste::AgendaFalsa agenda;
    // The hooks capture `this`, and two of them go into the global GanchosDaManutencao(), so the
    // object must stay where it was built and outlive the backup and restore calls. The pause hook
    // counts and then answers true, meaning that the passes did stop; a test may replace it to
    // make something happen at that moment.
    Ganchos() {
        agenda.aoPausar = [this](int) { return ++paradas, true; };
        agenda.aoRetomar = [this] { ++retomadas; };
        GanchosManutencao& g = GanchosDaManutencao();
        g.encerraPrograma = [this](int) { ++encerramentos; };
        g.backupEfetuado = [this] { ++backups; };
    }
    // Puts empty hooks back. The global would otherwise keep lambdas pointing to a destroyed
    // object, and the next test's backup would call them.
    ~Ganchos() { GanchosDaManutencao() = GanchosManutencao{}; }
};

// Fixture with two attachments to the same test database: db(), which belongs to the base class
// and plays another user, and the one in dm_, which plays the program. A restore over the database
// is refused while the first is open, so tests that expect it to go on close db() beforehand. The
// row MARCA_TESTE tells which state of the data is in place: 'antes' is what a backup captures,
// 'depois' is what is written after it.
class BackupTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        // "update or insert ... matching" works whether or not the template already has the row.
        // It runs on db(), before the program's connection is opened.
        exec("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('MARCA_TESTE', 'antes') matching (PARAMETRO)");
        dm_ = std::make_unique<TDmConexaoSql>(gravaIni(pasta(), caminhoBanco(), kSenha), "dm_backup");
        ASSERT_FALSE(dm_->ErroConexao);
    }
    // The program's connection goes first. Restore tests leave db() closed, so it is opened again
    // to give the base class's TearDown the open connection that SetUp started with.
    void TearDown() override {
        dm_.reset();
        if (!db().isOpen()) db().open();
        BancoTeste::TearDown();
    }
    // Read on the program's connection.
    QString marca() {
        // Going through dm_ also shows that the program's connection works after a restore has
        // replaced the file. A missing row gives a null string, which equals neither 'antes' nor
        // 'depois'.
        QSqlQuery q = executar(dm_->conexao(), "select VALOR from SI_PARAMETROS where PARAMETRO = 'MARCA_TESTE'");
        return q.next() ? q.value(0).toString() : QString();
    }
    void mudaMarca(const QString& v) {
        executar(dm_->conexao(), "update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'MARCA_TESTE'", {v});
    }
    int backups() {
        QSqlQuery q = executar(dm_->conexao(), "select count(*) from SI_BACKUP");
        // An empty table gives 0, as count(*) still returns its row; -1 means that no row could be
        // read and cannot be mistaken for an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A backup of a database of one table, SI_BACKUP, made by the engine.
    QString backupDeUmaTabela() {
        // The result is a sound backup as far as the engine is concerned, but it lacks the
        // payroll's tables. A restore of it gets through the engine and is then turned down by the
        // check of the contents.
        const QString fdb = pasta() + "/uma_tabela.fdb";
        ParametrosBanco p{fdb.toStdString(), "SYSDBA", kSenha.toStdString()};
        ExecutorScript::criarBanco(p);
        ExecutorScript(p).executarTexto(
            "CREATE TABLE SI_BACKUP (ID_BACKUP INTEGER NOT NULL PRIMARY KEY, DATA DATE, HORA TIME, "
            "USUARIO VARCHAR(30), LOCAL VARCHAR(200));\n",
            "uma_tabela.sql");
        const QString fbk = pasta() + "/uma_tabela.fbk";
        BackupFirebird(p).backup(fbk.toStdString());
        // The backup is all the caller needs; the database it came from is removed so that it does
        // not stay in the test's folder.
        QFile::remove(fdb);
        return fbk;
    }
    // A backup by `b` (at kQuando), then the marker changed and the
    // fixture's own attachment closed: where a restore starts.
    QString backupEMudanca(TBackupBanco& b) {
        // The clock stays set in `b` after the return. The restore that follows names its safety
        // backup by the same moment, which is how seguranca() can work out the path.
        b.agora = [] { return kQuando; };
        const QString fbk = pasta() + "/copia.fbk";
        b.Backup(fbk);
        mudaMarca("depois");
        db().close();
        return fbk;
    }
    // The safety backup of a restore started at kQuando.
    QString seguranca() const { return ArquivoSegurancaRestauracao(caminhoBanco(), kQuando); }
    // Day, month, hour, minute and second all differ (6, 5, 7, 8, 9), so a file name with two
    // fields swapped would not match. Each is a single digit, which also shows the padding with
    // zeros.
    static inline const QDateTime kQuando{QDate(2024, 5, 6), QTime(7, 8, 9)};
    // QFile::permissions reports the current user's rights beside the owner's, so a comparison for
    // equality needs both pairs of flags.
    static constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadUser | QFileDevice::WriteUser;

    // Collects the messages shown to the user, with title and text. Tests clear registros just
    // before the step whose messages they count, so that earlier ones do not enter the count.
    GravadorDeMensagens msgs_;
    std::unique_ptr<TDmConexaoSql> dm_;
};

TEST_F(BackupTest, IdaEVoltaComRegistroDoBackup) {
    Ganchos g;
    // False here and true after the backup: the change shows that the answer comes from the row
    // this backup records.
    ASSERT_FALSE(dm_->VerificaBackup());
    TBackupBanco b(*dm_);
    b.agora = [] { return kQuando; };
    // The apostrophe would break an SQL text put together by joining strings, and the accented
    // letter would show a wrong character set. The name is read back from SI_BACKUP further down,
    // and again after the restore.
    b.login = QStringLiteral("D'Ávila");
    const QString fbk = pasta() + "/copia.fbk";
    ASSERT_TRUE(b.Prepara());
    b.Backup(fbk);
    EXPECT_EQ(b.status(), tb::kConcluido + fbk);
    EXPECT_EQ(b.cor(), TBackupBanco::Cor::Verde);
    EXPECT_EQ(g.backups, 1) << "a barra de status da janela principal mostra o novo backup";
    EXPECT_GT(QFileInfo(fbk).size(), 0);
    // Readable by its owner only.
    EXPECT_EQ(QFile::permissions(fbk), kSoDono);
    {
        QSqlQuery q = executar(dm_->conexao(), "select USUARIO, LOCAL, DATA from SI_BACKUP");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "D'Ávila");
        EXPECT_EQ(q.value(1).toString(), fbk);
        // Compared with today and not with kQuando: the date in the row does not follow b.agora,
        // which was set to a fixed moment above.
        EXPECT_EQ(q.value(2).toDate(), QDate::currentDate());
        EXPECT_FALSE(q.next());
    }
    EXPECT_TRUE(dm_->VerificaBackup());
    // The log: destination, the command without user or password, and the
    // engine's own lines.
    ASSERT_GE(b.log().size(), 3);
    EXPECT_EQ(b.log()[0], "Destino: " + fbk);
    EXPECT_TRUE(b.log()[1].startsWith("Comando: ")) << b.log()[1].toStdString();
    EXPECT_TRUE(b.log()[1].contains(fbk));
    for (const QString& l : b.log()) {
        EXPECT_FALSE(l.contains(kSenha)) << l.toStdString();
        EXPECT_FALSE(l.contains("-pass")) << l.toStdString();
    }
    // Without the engine's lines the window shows three, as JanelaConfirmacaoEBackupSemLog checks,
    // so a count above five can only be reached with them.
    EXPECT_GT(b.log().size(), 5) << "as linhas do motor entram com o log marcado";
    // The engine's lines in the clerk's words, none in English.
    const auto semIngles = [](const QStringList& log) {
        for (const QString& l : log)
            for (const char* ingles : {"gbak", "writing", "restoring", "records", "committing", "finishing", "creating",
                                       "opened", "transaction", "closing", "adjusting", "flags"})
                EXPECT_FALSE(l.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << l.toStdString();
    };
    semIngles(b.log());
    EXPECT_TRUE(b.log().contains("Gravando a tabela FO_EVENTOS")) << b.log().join('\n').toStdString();

    // The restore brings the marker back and ends the program; the file
    // keeps its owner-only mode.
    mudaMarca("depois");
    db().close();  // only the program's own attachment stays
    ASSERT_TRUE(QFile::setPermissions(caminhoBanco(), kSoDono));
    b.Restaura(fbk);
    // The pattern of a restore that succeeds: passes paused once, program told to end once, and
    // nothing resumed because the program is ending. The failed restores below show the opposite,
    // with no ending and one resumption.
    EXPECT_EQ(g.paradas, 1);
    EXPECT_EQ(g.encerramentos, 1);
    EXPECT_EQ(g.retomadas, 0);
    ASSERT_FALSE(msgs_->registros.empty());
    EXPECT_EQ(msgs_->registros.back().titulo, "Atenção");
    EXPECT_EQ(msgs_->registros.back().texto, tb::kRestaurado);
    ASSERT_TRUE(dm_->conexao().isOpen());
    EXPECT_EQ(marca(), "antes");
    EXPECT_EQ(QFile::permissions(caminhoBanco()), kSoDono);
    // The restore builds the new database under this name beside the current one; once it has
    // succeeded nothing may be left there.
    EXPECT_FALSE(QFile::exists(ArquivoRestaurando(caminhoBanco())));
    // The restored database holds what the chosen file holds: that file is
    // its backup, and the main window's status bar names it.
    {
        QSqlQuery q = executar(dm_->conexao(), "select USUARIO, LOCAL from SI_BACKUP");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "D'Ávila");
        EXPECT_EQ(q.value(1).toString(), fbk);
        EXPECT_FALSE(q.next());
    }
    EXPECT_NE(dm_->InformaUltimoBkp(), "Nenhum backup efetuado.");
    // The safety backup stays, under the name of its moment.
    EXPECT_TRUE(seguranca().endsWith("/corvanta_antes_da_restauracao_06_05_2024-07_08_09.fbk")) << seguranca().toStdString();
    EXPECT_GT(QFileInfo(seguranca()).size(), 0);
    EXPECT_TRUE(b.log().contains("Backup: " + fbk));
    semIngles(b.log());
    EXPECT_TRUE(b.log().contains("Restaurando a tabela FO_EVENTOS")) << b.log().join('\n').toStdString();
}

TEST(LogBackup, LinhasDoMotorEmPortugues) {
    // One sample for each form of line. The prefix goes, with or without blanks after it, and the
    // values are carried over: "gbak:    1234 records written" becomes "1234 registros gravados".
    // Two samples share the words "closing" and "finishing" but need different translations, so a
    // looser pattern could take the wrong one. The last has no known form and keeps its text, less
    // the prefix.
    const QStringList ingles{"gbak:readied database /x/folha.fdb for backup",
                             "gbak:writing table FO_EVENTOS",
                             "gbak:    1234 records written",
                             "gbak:closing file, committing, and finishing. 4096 bytes written",
                             "gbak: restoring generator GEN_ID_FO_CAD value: 77",
                             "gbak:finishing, closing, and going home",
                             "gbak:adjusting system generators",
                             "gbak:adjusting the ONLINE and FORCED WRITES flags",
                             "gbak:uma linha sem forma conhecida"};
    EXPECT_EQ(TraduzLogBackup(ingles),
              (QStringList{"Banco /x/folha.fdb preparado para o backup", "Gravando a tabela FO_EVENTOS",
                           "1234 registros gravados", "Fechando o arquivo e concluindo: 4096 bytes gravados",
                           "Restaurando o gerador GEN_ID_FO_CAD, valor 77", "Concluindo e fechando",
                           "Ajustando os geradores do sistema",
                           "Ajustando as marcas de banco disponível e de gravação imediata",
                           "uma linha sem forma conhecida"}));
}

TEST_F(BackupTest, BackupQueFalhaNaoERegistrado) {
    Ganchos g;
    // Run with and without the engine's log, since the failure has to be noticed even when its
    // lines are not being kept.
    for (bool log : {true, false}) {
        SCOPED_TRACE(log);
        TBackupBanco b(*dm_);
        b.login = "zorv";
        b.gerarLog = log;
        // The folder does not exist, so the backup file cannot be created. The row in SI_BACKUP
        // may be written only after a backup succeeds, hence the count of 0 in both rounds.
        b.Backup(pasta() + "/nao/existe/copia.fbk");
        EXPECT_EQ(b.status(), tb::kNaoGerado);
        EXPECT_EQ(b.cor(), TBackupBanco::Cor::Vermelho);
        EXPECT_EQ(backups(), 0);
        EXPECT_FALSE(dm_->VerificaBackup());
        // A failure must free the object as well, or the user could not try again.
        EXPECT_FALSE(b.ocupado());
        EXPECT_EQ(g.backups, 0);
    }
}

TEST_F(BackupTest, RestauracaoDeArquivoTruncadoDevolveOBancoAnterior) {
    Ganchos g;
    TBackupBanco b(*dm_);
    const QString fbk = pasta() + "/copia.fbk";
    b.Backup(fbk);
    ASSERT_EQ(b.cor(), TBackupBanco::Cor::Verde);
    {
        QFile f(fbk);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Half of the file keeps its beginning, so the restore can start and then run out of data,
        // which is a harder case than a file refused at once.
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    // Makes the live database differ from the backup. After the failed restore 'depois' must still
    // be read; 'antes' would mean that data from the file had got in.
    mudaMarca("depois");
    db().close();
    msgs_->registros.clear();
    b.Restaura(fbk);
    // The status and the message say different things here: the status tells that the restore
    // failed, while the message, checked below, tells that the database was not altered.
    EXPECT_EQ(b.status(), tb::kErroRestaurar) << b.log().join("\n").toStdString();
    EXPECT_EQ(b.cor(), TBackupBanco::Cor::Vermelho);
    EXPECT_EQ(g.encerramentos, 0);
    EXPECT_EQ(g.retomadas, 1);
    for (const auto& m : msgs_->registros) EXPECT_NE(m.texto, tb::kRestaurado);
    ASSERT_TRUE(dm_->conexao().isOpen());
    EXPECT_EQ(marca(), "depois");
    EXPECT_EQ(backups(), 1);
    // The database was never touched: neither the cut new file nor the
    // safety backup (a copy of it) stays.
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{tb::kNaoAlterado});
    EXPECT_FALSE(QFile::exists(ArquivoRestaurando(caminhoBanco())));
    EXPECT_TRUE(QDir(pasta()).entryList({"*_antes_da_restauracao*"}).isEmpty());
}

TEST_F(BackupTest, RestauracaoComOutraConexaoERecusada) {
    Ganchos g;
    TBackupBanco b(*dm_);
    const QString fbk = pasta() + "/copia.fbk";
    b.Backup(fbk);
    ASSERT_EQ(b.cor(), TBackupBanco::Cor::Verde);
    mudaMarca("depois");
    msgs_->registros.clear();
    // The fixture's own attachment plays the other user.
    ASSERT_TRUE(db().isOpen());
    b.Restaura(fbk);
    EXPECT_EQ(b.status(), tb::kOutrosConectados);
    EXPECT_EQ(b.cor(), TBackupBanco::Cor::Vermelho);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    // The refusal comes before anything is set in motion: the passes were not paused, the
    // connection stayed open and no safety backup was made.
    EXPECT_EQ(g.paradas, 0);
    EXPECT_EQ(g.encerramentos, 0);
    EXPECT_TRUE(dm_->conexao().isOpen());
    EXPECT_EQ(marca(), "depois");
    EXPECT_TRUE(QDir(pasta()).entryList({"*_antes_da_restauracao*"}).isEmpty());
}

// A restore asked while the statistics' recompute of a payroll still runs
// on its own attachment: that attachment is the program's, not another
// user's; the restore waits for it to end and goes on.
TEST_F(BackupTest, RestauracaoEsperaAsEstatisticasDaFolha) {
    Ganchos g;
    TBackupBanco b(*dm_);
    const QString fbk = backupEMudanca(b);
    ASSERT_EQ(b.cor(), TBackupBanco::Cor::Verde);
    // The recompute held on an index the program's connection is changing,
    // until the restore's wait lets events run.
    QSqlDatabase conexao = dm_->conexao();
    ASSERT_TRUE(conexao.transaction());
    QString indice;
    {
        // Takes one active index that is not the system's. In both flags a null counts as zero:
        // coalesce handles the first and "is distinct from" the second. The trim removes the
        // blanks that pad the system column, since the name is put between quotes below.
        QSqlQuery q = executar(conexao, "select first 1 trim(RDB$INDEX_NAME) from RDB$INDICES where "
                                        "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$INDEX_INACTIVE is distinct from 1");
        ASSERT_TRUE(q.next());
        indice = q.value(0).toString();
    }
    // The transaction is left open on purpose. While this change is neither committed nor undone,
    // another attachment cannot finish the same work on the index, and that is what holds the
    // recompute back.
    executar(conexao, "SET STATISTICS INDEX \"" + indice + "\"");
    RecalculaEstatisticasEmSegundoPlano(dm_->nomeConexao());
    {
        // Ready when the recompute's block runs, on an attachment of its own.
        QSqlDatabase olha = QSqlDatabase::cloneDatabase(dm_->nomeConexao(), "olha_estatisticas");
        ASSERT_TRUE(olha.open());
        EXPECT_TRUE(teste::esperaAte(
            [&] {
                olha.transaction();
                QSqlQuery q = executar(olha, "select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                             "MON$SQL_TEXT containing 'SET STATISTICS INDEX'");
                const bool pronto = q.next() && q.value(0).toInt() > 0;
                q.finish();
                olha.commit();
                return pronto;
            },
            30000));
        // Closed before the restore starts, as it would otherwise be one more attachment on the
        // database.
        olha.close();
    }
    // Done outside the block because Qt wants no QSqlDatabase object or query still using a
    // connection when it is removed; `olha` and its queries are gone by now.
    QSqlDatabase::removeDatabase("olha_estatisticas");
    // A zero timer fires only when events are processed. Queued here, the rollback runs inside the
    // restore's own wait: the index is freed, the recompute ends and the restore can go on. A
    // restore that waited without letting events run would leave the recompute held.
    QTimer::singleShot(0, [&] { conexao.rollback(); });
    b.Restaura(fbk);
    QCoreApplication::processEvents();  // the recompute is let go in any case
    EXPECT_EQ(b.status(), tb::kRestaurado) << b.log().join("\n").toStdString();
    EXPECT_EQ(g.encerramentos, 1);
    EXPECT_EQ(marca(), "antes");
}

TEST_F(BackupTest, OutroUsuarioQueEntraDuranteARestauracaoNaoAlteraOBanco) {
    Ganchos g;
    TBackupBanco b(*dm_);
    const QString fbk = backupEMudanca(b);
    ASSERT_EQ(b.cor(), TBackupBanco::Cor::Verde);
    // Another desktop attaches after the check, while the passes stop.
    g.agenda.aoPausar = [this](int) { return db().open(); };
    msgs_->registros.clear();
    b.Restaura(fbk);
    // The outcome differs from kOutrosConectados, the status when the other user is there from the
    // start. Here the work had begun, so the passes are resumed and the safety backup is removed.
    EXPECT_EQ(b.status(), tb::kNaoAlterado) << b.log().join("\n").toStdString();
    EXPECT_EQ(b.cor(), TBackupBanco::Cor::Vermelho);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, tb::kNaoAlterado);
    EXPECT_EQ(g.encerramentos, 0);
    EXPECT_EQ(g.retomadas, 1);
    ASSERT_TRUE(dm_->conexao().isOpen());
    EXPECT_EQ(marca(), "depois");
    EXPECT_FALSE(QFile::exists(seguranca())) << "o banco é o mesmo: a cópia não serve";
    EXPECT_FALSE(b.ocupado());
}

TEST_F(BackupTest, SoUmBancoDaFolhaSubstituiOBanco) {
    // What a database needs to count as the payroll's.
    EXPECT_EQ(FaltasBancoFolha(dm_->conexao()), "");
    executar(dm_->conexao(), "delete from SI_PARAMETROS where PARAMETRO = 'Versao_Banco'");
    EXPECT_EQ(FaltasBancoFolha(dm_->conexao()), "falta a versão do banco (Versao_Banco) em SI_PARAMETROS");
    executar(dm_->conexao(), "insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('Versao_Banco', '106')");

    Ganchos g;
    const QString fbk = backupDeUmaTabela();
    TBackupBanco b(*dm_);
    b.agora = [] { return kQuando; };
    mudaMarca("depois");
    db().close();
    msgs_->registros.clear();
    b.Restaura(fbk);
    // SI_BACKUP is not in the list because the one-table file has it. The version is not reported
    // either: its table, SI_PARAMETROS, is itself missing.
    const QString faltas = "faltam as tabelas SI_PARAMETROS, UCTABUSERS, EMPRESAS, FO_FUNCIONARIOS, FO_EVENTOS";
    EXPECT_EQ(b.status(), tb::kErroRestaurar) << b.log().join("\n").toStdString();
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    // Both markers are filled by a single arg() call, so a percent sign in the path would not be
    // taken for the second marker.
    EXPECT_EQ(msgs_->registros[0].texto, tb::kNaoEFolha.arg(fbk, faltas));
    EXPECT_EQ(g.encerramentos, 0);
    EXPECT_EQ(g.retomadas, 1);
    ASSERT_TRUE(dm_->conexao().isOpen());
    EXPECT_EQ(marca(), "depois");
    EXPECT_EQ(backups(), 0);

    // Nor into a new file: the file goes.
    const QString novo = pasta() + "/novo.fdb";
    msgs_->registros.clear();
    b.RestauraEmNovoArquivo(fbk, novo);
    EXPECT_EQ(b.status(), tb::kErroRestaurarNovo);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].texto, tb::kNovoNaoEFolha.arg(fbk, faltas));
    EXPECT_FALSE(QFile::exists(novo));
}

TEST_F(BackupTest, SemServicoQueRespondaAvisaDoUtilitario) {
    // The host/port:path form makes the client go through the network to a port where no server
    // listens, although the database file itself exists.
    const QString banco = QStringLiteral("127.0.0.1/%1:%2").arg(teste::portaLivre()).arg(caminhoBanco());
    // The ini goes one folder up, so the one that dm_ was opened with is not overwritten. The
    // object is built even though no connection can be made; messages from that are cleared next,
    // leaving the one from Prepara to be counted.
    TDmConexaoSql semServidor(gravaIni(pasta() + "/..", banco, kSenha), "dm_sem_servidor");
    msgs_->registros.clear();
    TBackupBanco b(semServidor);
    EXPECT_FALSE(b.Prepara());
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, tb::kUtilitario);
}

// Not on the fixture, since it needs a server of its own in place of the embedded engine. Where
// Firebird's server is not installed the test is skipped with the reason and does not fail.
TEST(BackupServidor, IdaEVoltaPeloServidor) {
    teste::garanteAplicacaoWidgets();
    if (!teste::ServidorFirebird::instalado()) GTEST_SKIP() << teste::ServidorFirebird::motivoAusente().toStdString();
    teste::ServidorFirebird servidor;
    ASSERT_TRUE(servidor.iniciar()) << servidor.erro().toStdString();
    QTemporaryDir dir;
    // A small UTF8 database with the tables the backup uses (the private
    // server carries no WIN1252 module).
    const QString caminho = dir.path() + "/servidor.fdb";
    {
        ParametrosBanco pb{servidor.endereco(caminho).toStdString(), "SYSDBA", servidor.senha().toStdString()};
        ExecutorScript::criarBanco(pb, 8192, "UTF8");
        // Besides SI_BACKUP, the tables and the Versao_Banco row are what FaltasBancoFolha looks
        // for. With one of them left out, the restore below would be turned down as not being the
        // payroll's.
        ExecutorScript(pb).executarTexto(
            "CREATE SEQUENCE GEN_ID_SI_BACKUP;\n"
            "CREATE TABLE SI_BACKUP (ID_BACKUP INTEGER NOT NULL PRIMARY KEY, DATA DATE NOT NULL, HORA TIME NOT NULL, "
            "USUARIO VARCHAR(30) NOT NULL, LOCAL VARCHAR(200) NOT NULL);\n"
            "CREATE TABLE SI_PARAMETROS (PARAMETRO VARCHAR(20) NOT NULL PRIMARY KEY, VALOR VARCHAR(50));\n"
            "CREATE TABLE UCTABUSERS (UCIDUSER INTEGER);\n"
            "CREATE TABLE EMPRESAS (ID_EMPRESA INTEGER);\n"
            "CREATE TABLE FO_FUNCIONARIOS (ID_FUNCIONARIO INTEGER);\n"
            "CREATE TABLE FO_EVENTOS (ID_EVENTO INTEGER);\n"
            "INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Banco', '106');\n",
            "servidor.sql");
    }
    GravadorDeMensagens msgs;
    Ganchos g;
    {
        TDmConexaoSql dm(gravaIni(dir.path(), servidor.endereco(caminho), servidor.senha()), "dm_servidor");
        ASSERT_FALSE(dm.ErroConexao);
        executar(dm.conexao(), "update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('MARCA_TESTE', 'antes') "
                               "matching (PARAMETRO)");
        TBackupBanco b(dm);
        b.login = "suporte";
        ASSERT_TRUE(b.Prepara());
        const QString fbk = dir.path() + "/servidor.fbk";
        b.Backup(fbk);
        ASSERT_EQ(b.cor(), TBackupBanco::Cor::Verde) << b.log().join("\n").toStdString();
        EXPECT_GT(QFileInfo(fbk).size(), 0);
        EXPECT_TRUE(dm.VerificaBackup());
        executar(dm.conexao(), "update SI_PARAMETROS set VALOR = 'depois' where PARAMETRO = 'MARCA_TESTE'");
        b.Restaura(fbk);
        EXPECT_EQ(g.encerramentos, 1) << b.log().join("\n").toStdString();
        QSqlQuery q = executar(dm.conexao(), "select VALOR from SI_PARAMETROS where PARAMETRO = 'MARCA_TESTE'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "antes");
    }
}

TEST_F(BackupTest, RestauracaoEmNovoArquivoNaoTocaOBancoEmUso) {
    Ganchos g;
    // Gives the working database an owner-only mode so that the new file's mode can be compared
    // with it after the restore.
    ASSERT_TRUE(QFile::setPermissions(caminhoBanco(), kSoDono));
    TFrmBackup f(*dm_, nullptr, executaAgora);
    f.v_LoginUsuario = "zorv";
    f.show();
    const QString fbk = pasta() + "/copia.fbk";
    // The window asks these functions for its paths, so the test supplies them and no file dialog
    // opens. The suggested name is passed in, which lets it be checked too.
    f.escolheArquivoBackup = [&](const QString&) { return fbk; };
    f.BtnBackup->click();
    ASSERT_EQ(f.logica().cor(), TBackupBanco::Cor::Verde);
    mudaMarca("depois");

    // The other desktop stays attached: nothing is overwritten.
    f.RdgRestaurarNovo->click();
    EXPECT_EQ(f.BtnBackup->text(), "Restaurar Backup");
    f.agora = [] { return QDateTime(QDate(2021, 3, 5), QTime(14, 7)); };
    const QString novo = pasta() + "/novo.fdb";
    QString sugerido;
    f.escolheArquivoRestauracao = [&] { return fbk; };
    f.escolheNovoBanco = [&](const QString& s) {
        sugerido = s;
        return novo;
    };
    msgs_->registros.clear();
    f.BtnBackup->click();
    // Restoring into a new file overwrites nothing, so the window goes ahead without the warning
    // panel and its code; the passes are not paused and the program does not end.
    EXPECT_FALSE(f.PnlAviso->isVisible());
    EXPECT_EQ(sugerido, pasta() + "/corvanta_restaurado_05_03_2021-14_07.fdb");
    EXPECT_EQ(f.lbl_status->text(), tb::kRestauradoNovo.arg(novo)) << f.mmo_bk->toPlainText().toStdString();
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].texto, tb::kRestauradoNovo.arg(novo));
    EXPECT_EQ(g.paradas, 0);
    EXPECT_EQ(g.encerramentos, 0);
    EXPECT_EQ(QFile::permissions(novo), kSoDono);
    EXPECT_EQ(marca(), "depois");
    {
        // Same user, password and settings as the program's connection, with just the file
        // changed, under a connection name of its own. The new file must hold 'antes' while the
        // database in use still holds 'depois'.
        ParametrosConexao c = dm_->parametros();
        c.banco = novo;
        QSqlQuery q = executar(AbreConexao(c, "novo_banco"),
                               "select VALOR from SI_PARAMETROS where PARAMETRO = 'MARCA_TESTE'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "antes");
    }
    fecharBanco("novo_banco");

    // Neither an existing file nor the working database is a new file.
    for (const QString& destino : {novo, caminhoBanco()}) {
        SCOPED_TRACE(destino.toStdString());
        msgs_->registros.clear();
        f.escolheNovoBanco = [&](const QString&) { return destino; };
        f.BtnBackup->click();
        const QString esperado = (destino == novo ? tb::kNovoExiste : tb::kNovoEmUso).arg(destino);
        EXPECT_EQ(f.lbl_status->text(), esperado);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].texto, esperado);
    }
    EXPECT_EQ(marca(), "depois");
}

TEST(BackupJanela, NomePadrao) {
    // Day 5, month 3 and 14:07 give "05_03" and "14_07": day before month, two digits each, and no
    // colon, which Windows does not allow in file names.
    EXPECT_EQ(TBackupBanco::NomePadrao(QDateTime(QDate(2021, 3, 5), QTime(14, 7))), "Backup_Corvanta_05_03_2021-14_07.fbk");
    EXPECT_EQ(TBackupBanco::NomePadrao(QDateTime(QDate(2021, 12, 31), QTime(9, 5))), "Backup_Corvanta_31_12_2021-09_05.fbk");
}

TEST_F(BackupTest, JanelaConfirmacaoEBackupSemLog) {
    TFrmBackup f(*dm_, nullptr, executaAgora);
    f.v_LoginUsuario = "zorv";
    f.show();
    EXPECT_EQ(f.lbl_status->text(), "Nenhum backup efetuado.");

    // Restore: the warning panel and its code field.
    f.RdgRestaurar->click();
    EXPECT_EQ(f.BtnBackup->text(), "Restaurar Backup");
    // For a restore over the database this click just opens the warning panel; the work waits for
    // BtnConfirmar.
    f.BtnBackup->click();
    ASSERT_TRUE(f.PnlAviso->isVisible());
    struct Caso {
        // What is typed, what the field then shows, and whether the confirm button is enabled.
        const char *digitado, *lido;
        bool habilita;
    };
    // Small letters are turned into capitals and accepted. A word one letter short is refused, and
    // so is one with a blank at the end, because the text is not trimmed.
    for (const Caso& c : {Caso{"continuar", "CONTINUAR", true}, Caso{"CONTINUA", "CONTINUA", false},
                          Caso{"continuar ", "CONTINUAR ", false}}) {
        SCOPED_TRACE(c.digitado);
        f.edt_comando->clear();
        // Sent as key presses, so the field handles them as it does the user's typing.
        QTest::keyClicks(f.edt_comando, c.digitado);
        EXPECT_EQ(f.edt_comando->text(), c.lido);
        EXPECT_EQ(f.BtnConfirmar->isEnabled(), c.habilita);
    }
    f.BtnSairC->click();
    EXPECT_FALSE(f.PnlAviso->isVisible());

    // Backup without the log: the default name is offered, the engine's
    // lines stay out of the memo, the grid shows the new row.
    f.RdgGerar->click();
    EXPECT_EQ(f.BtnBackup->text(), "Gerar Backup");
    f.ChkLog->setChecked(false);
    f.agora = [] { return QDateTime(QDate(2021, 3, 5), QTime(14, 7)); };
    QString sugerido;
    const QString fbk = pasta() + "/janela.fbk";
    f.escolheArquivoBackup = [&](const QString& s) {
        sugerido = s;
        return fbk;
    };
    f.BtnBackup->click();
    // Offered in the user's documents folder, not the working one.
    EXPECT_EQ(sugerido, zorv::PastaDocumentos() + "/Backup_Corvanta_05_03_2021-14_07.fbk");
    EXPECT_EQ(f.lbl_status->text(), tb::kConcluido + fbk);
    EXPECT_TRUE(f.lbl_status->styleSheet().contains("#008000"));
    // With the log switched off, exactly three lines remain, none of them the engine's.
    EXPECT_EQ(f.mmo_bk->toPlainText().split('\n').size(), 3) << f.mmo_bk->toPlainText().toStdString();
    // The table holds one row and the grid shows it without the window being opened again, so the
    // list was reloaded after the backup.
    EXPECT_EQ(f.GrdBackups->model()->rowCount(), 1);
    EXPECT_EQ(backups(), 1);
}

}  // namespace

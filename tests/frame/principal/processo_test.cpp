// folha's start-up and main window as a whole process (principal_captura):
// the exit status and the messages a clerk sees when the login is refused
// five times, and when the user's logged row disappears.
#include "banco.h"
#include "fixture_principal.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zorv;

namespace {

struct Execucao {
    int status = -1;
    QStringList linhas;  // what the helper printed
    QStringList mensagens() const {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith("mensagem: ")) r << l.mid(10);
        return r;
    }
};

Execucao roda(const QString& pasta, const QString& modo) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", pasta);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(ZORV_CAPTURA), {teste::caminhoTemplate(), pasta, modo});
    Execucao e;
    if (!p.waitForStarted(10000)) return e;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return e;
    }
    if (p.exitStatus() == QProcess::NormalExit) e.status = p.exitCode();
    e.linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return e;
}

// Counts on the copy the helper used, after it ended.
class Processo : public ::testing::Test {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        ASSERT_TRUE(dir.isValid());
    }
    int conta(const QString& sql) {
        const QString nome = QStringLiteral("processo_%1").arg(++n);
        abrirBanco(dir.path() + "/principal.fdb", nome);
        int r = -1;
        {
            QSqlQuery q = executar(QSqlDatabase::database(nome, false), sql);
            if (q.next()) r = q.value(0).toInt();
        }
        fecharBanco(nome);
        return r;
    }
    QTemporaryDir dir;
    int n = 0;
};

const QString kLoginInicial = "ATENÇÃO Login Inicial:\\nUsuário : zorv\\nSenha : zq\\nDefina as permissões para este usuário.";

TEST_F(Processo, CincoSenhasErradasTerminamComStatusDiferenteDeZero) {
    const Execucao e = roda(dir.path(), "recusa");
    EXPECT_EQ(e.status, kSaidaLoginRecusado) << e.linhas.join('\n').toStdString();
    QStringList esperadas{kLoginInicial};
    for (int i = 0; i < 5; ++i) esperadas << "Usuário ou Senha inválidos!";
    esperadas << "5 Tentativas de login inválido. Por motivos de segurança o \\nsistema será fechado.";
    EXPECT_EQ(e.mensagens(), esperadas);
    EXPECT_EQ(conta("select count(*) from uctabuserslogged"), 0);
    EXPECT_EQ(conta("select count(*) from uclog"), 0);
}

TEST_F(Processo, LinhaDoLogadoApagadaFechaOProgramaDepoisDoBackup) {
    const Execucao e = roda(dir.path(), "desconecta");
    EXPECT_EQ(e.status, 0) << e.linhas.join('\n').toStdString();
    // The backup runs without the check; the next action ends the program.
    const QStringList esperadas{"linha apagada", "tela: TFrmBackup zorv", "backup: rodou",
                                "mensagem: Usuários desconectado, sistema será fechado.", "inss: não rodou"};
    QStringList depois;
    const int i = static_cast<int>(e.linhas.indexOf("linha apagada"));
    if (i >= 0) depois = e.linhas.mid(i);
    EXPECT_EQ(depois, esperadas) << e.linhas.join('\n').toStdString();
    // A clean end: no logged row, the login and the logoff in the log.
    EXPECT_EQ(conta("select count(*) from uctabuserslogged"), 0);
    EXPECT_EQ(conta("select count(*) from uclog"), 2);
}

}  // namespace

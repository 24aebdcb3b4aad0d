// A failed connection at start-up, run as a process of its own
// (frame_conexao_folha): the clerk reads the message plus the cause they can
// fix, the program ends with status 1, the engine's own text stays in the
// log, and the database file is left exactly as it was.
#include "backup_firebird.h"
#include "banco.h"
#include "motivo_conexao.h"
#include "processo_servidor.h"
#include "servidor_firebird.h"
#include "teste_base.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorv;

namespace {

const QString kErroConexao = "Erro de conexão com o banco de dados, verifique as configurações.";

struct Execucao {
    int status = -1;
    QStringList mensagens;  // "<icon>|<title>|<text>"
    QString saida;
};

QByteArray conteudo(const QString& caminho) {
    QFileInfo fi(caminho);
    if (!fi.exists()) return "(ausente)";
    if (fi.isDir()) return "(pasta) " + QDir(caminho).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',').toUtf8();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return "(ilegível)";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

class ConexaoProcesso : public ::testing::Test {
protected:
    void SetUp() override {
        teste::garanteAplicacao();
        ASSERT_TRUE(dir_.isValid());
        // Another user runs the read-only case: the folder must let it in.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        QDir(dir_.path()).mkdir("comum");
        ::chmod(QFile::encodeName(dir_.path() + "/comum").constData(), 01777);
    }

    QString caminho(const QString& nome) const { return dir_.path() + "/" + nome; }

    // Runs the start-up against `banco`, as `usuario` when given.
    Execucao roda(const QString& banco, const char* usuario = nullptr) {
        const QString ini = caminho("comum/fb_con.ini");
        {
            QFile f(ini);
            if (!f.open(QIODevice::WriteOnly)) return {};
            f.write(("[ZEDERARE_CORVANTA]\r\nDriverName=Firebird\r\nDatabase=" + banco +
                     "\r\nUser_Name=sysdba\r\nPassword=nao_confere\r\n")
                        .toUtf8());
        }
        ::chmod(QFile::encodeName(ini).constData(), 0644);
        QFile::remove(log_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORV_FB_CON", ini);
        env.insert("XDG_RUNTIME_DIR", caminho("comum"));
        env.insert("HOME", caminho("comum"));
        QString programa = QStringLiteral(ZORV_CONEXAO_FOLHA);
        QStringList args{log_};
        if (usuario) {
            // The embedded engine of another user needs a lock folder it can write.
            QDir(dir_.path()).mkdir("travas");
            ::chmod(QFile::encodeName(caminho("travas")).constData(), 01777);
            env.insert("FIREBIRD_LOCK", caminho("travas"));
            args = QStringList{"-u", usuario, "--", programa} + args;
            programa = QStandardPaths::findExecutable("runuser");
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(programa, args);
        Execucao e;
        if (!p.waitForStarted(10000)) return e;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return e;
        }
        if (p.exitStatus() == QProcess::NormalExit) e.status = p.exitCode();
        e.saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        for (const QString& l : e.saida.split('\n', Qt::SkipEmptyParts))
            if (l.startsWith("mensagem: ")) e.mensagens << l.mid(10);
        return e;
    }

    QString log() const {
        QFile f(log_);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The one message expected: the warning, then the cause on its own line.
    static QStringList esperado(MotivoConexao m) {
        return {"1|Atenção|" + kErroConexao + "\\n" + TextoMotivoConexao(m)};
    }

    QTemporaryDir dir_;
    QString log_ = caminho("comum/folha.log");
};

TEST_F(ConexaoProcesso, FalhaMostraOMotivoETerminaSemTocarNoArquivo) {
    const QString modelo = teste::copiaTemplate(dir_.path(), "modelo.fdb");
    ASSERT_FALSE(modelo.isEmpty());
    struct Caso {
        const char* nome;
        QString banco;
        MotivoConexao motivo;
        const char* textoDoMotor;  // kept in the log
    } casos[] = {
        {"arquivo ausente", caminho("ausente.fdb"), MotivoConexao::ArquivoAusente, "No such file or directory"},
        {"arquivo de texto", caminho("texto.fdb"), MotivoConexao::NaoEBanco, "texto.fdb"},
        {"pasta", caminho("pasta.fdb"), MotivoConexao::EPasta, "Is a directory"},
        {"servidor fora do ar", QStringLiteral("127.0.0.1/%1:%2").arg(teste::portaLivre()).arg(caminho("modelo.fdb")),
         MotivoConexao::ServidorInacessivel, "Unable to complete network request"},
    };
    {
        QFile f(caminho("texto.fdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 200; ++i) f.write("Folha de pagamento: isto não é um banco de dados.\n");
    }
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta.fdb"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray antes = conteudo(c.banco);
        const Execucao e = roda(c.banco);
        EXPECT_EQ(e.status, 1) << e.saida.toStdString();
        EXPECT_EQ(e.mensagens, esperado(c.motivo));
        EXPECT_TRUE(log().contains(c.textoDoMotor)) << log().toStdString();
        EXPECT_EQ(conteudo(c.banco), antes);
    }
}

TEST_F(ConexaoProcesso, ArquivoAbertoPorOutroPrograma) {
    const QString banco = teste::copiaTemplate(dir_.path(), "em_uso.fdb");
    ASSERT_FALSE(banco.isEmpty());
    // The embedded engine allows one process. Attaching writes to the file,
    // so it is compared while this process holds it, idle.
    abrirBanco(banco, "outro_programa");
    const QByteArray antes = conteudo(banco);
    const Execucao e = roda(banco);
    EXPECT_EQ(conteudo(banco), antes);
    fecharBanco("outro_programa");
    EXPECT_EQ(e.status, 1) << e.saida.toStdString();
    EXPECT_EQ(e.mensagens, esperado(MotivoConexao::EmUso));
    EXPECT_TRUE(log().contains("Database already opened")) << log().toStdString();
}

TEST_F(ConexaoProcesso, ArquivoSemPermissaoDeGravacao) {
    const QString banco = teste::copiaTemplate(dir_.path(), "somente_leitura.fdb");
    ASSERT_FALSE(banco.isEmpty());
    const char* usuario = nullptr;
    if (::getuid() == 0) {
        // root writes anything: the program runs as a user that may read
        // the file but not write it.
        if (!::getpwnam("nobody") || QStandardPaths::findExecutable("runuser").isEmpty())
            GTEST_SKIP() << "sem o usuário nobody ou sem runuser para rodar sem permissão de gravação";
        usuario = "nobody";
        ::chmod(QFile::encodeName(banco).constData(), 0644);
    } else {
        ::chmod(QFile::encodeName(banco).constData(), 0444);
    }
    const QByteArray antes = conteudo(banco);
    const Execucao e = roda(banco, usuario);
    EXPECT_EQ(e.status, 1) << e.saida.toStdString();
    EXPECT_EQ(e.mensagens, esperado(MotivoConexao::SemPermissao));
    EXPECT_EQ(conteudo(banco), antes);
}

// The suite's programs on SIGTERM (a desktop logging out) or SIGINT: each
// ends by itself within seconds with status 0, and the database it had open
// takes another embedded attachment and a backup at once (the engine's own
// handlers used to shut it down under the program, which then hung).
// Plenvik looks for a running folha in a folder of the test's own, not in
// /proc: another folha on the machine (another test, a clerk's) would make
// it refuse to start.
TEST_F(ConexaoProcesso, SinalEncerraOProgramaELiberaOBanco) {
    struct Caso {
        const char* nome;
        QString programa;
        int sinal;
        bool anexa;  // attaches at start (Mudalor only when told to import)
    } casos[] = {
        {"folha SIGTERM", QStringLiteral(ZORV_FOLHA), SIGTERM, true},
        {"Plenvik SIGTERM", QStringLiteral(ZORV_PLENVIK), SIGTERM, true},
        {"Plenvik SIGINT", QStringLiteral(ZORV_PLENVIK), SIGINT, true},
        {"Mudalor SIGTERM", QStringLiteral(ZORV_MUDALOR), SIGTERM, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString banco = teste::copiaTemplate(dir_.path(), QStringLiteral("sinal%1.fdb").arg(++n));
        ASSERT_FALSE(banco.isEmpty());
        const QString ini = caminho(QStringLiteral("comum/sinal%1.ini").arg(n));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(("[ZEDERARE_CORVANTA]\r\nDriverName=Firebird\r\nDatabase=" + banco +
                     "\r\nUser_Name=SYSDBA\r\nPassword=masterkey\r\n")
                        .toUtf8());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORV_FB_CON", ini);
        env.insert("XDG_RUNTIME_DIR", caminho("comum"));
        env.insert("HOME", caminho("comum"));
        const QString pronto = caminho(QStringLiteral("comum/pronto%1").arg(n));
        env.insert("ZORV_PRONTO", pronto);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // folha reads ZORV_FB_CON; the other two take the file as an option.
        const bool folha = c.programa == QStringLiteral(ZORV_FOLHA);
        QStringList argumentos;
        if (!folha) argumentos << "--conexao=" + ini;
        if (c.programa == QStringLiteral(ZORV_PLENVIK)) {
            QDir(dir_.path()).mkdir("proc");
            argumentos << "--proc=" + caminho("proc");
        }
        p.start(c.programa, argumentos);
        ASSERT_TRUE(p.waitForStarted(10000));
        // Attached: the process holds the file open.
        const QString real = QFileInfo(banco).canonicalFilePath();
        const QString fds = QStringLiteral("/proc/%1/fd").arg(p.processId());
        auto anexado = [&] {
            for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == real) return true;
            return false;
        };
        // Ready: its main loop runs (it says so in the file of ZORV_PRONTO),
        // attached when it attaches at start.
        auto estaPronto = [&] { return QFileInfo::exists(pronto) && (!c.anexa || anexado()); };
        QElapsedTimer espera;
        espera.start();
        while (!estaPronto() && espera.elapsed() < 60000 && p.state() == QProcess::Running) QThread::msleep(50);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
        ASSERT_TRUE(QFileInfo::exists(pronto)) << "o laço principal não começou";
        ASSERT_TRUE(!c.anexa || anexado()) << "não anexou o banco";

        ::kill(static_cast<pid_t>(p.processId()), c.sinal);
        QElapsedTimer fim;
        fim.start();
        const bool terminou = p.waitForFinished(15000);
        if (!terminou) {
            p.kill();
            p.waitForFinished(5000);
        }
        ASSERT_TRUE(terminou) << "não terminou em 15 s";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAll().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

        // Nobody holds the database any more: attach and back it up.
        const QString conexao = QStringLiteral("apos_sinal%1").arg(n);
        EXPECT_NO_THROW({
            QSqlDatabase db = abrirBanco(banco, conexao);
            QSqlQuery q = executar(db, "select count(*) from mon$attachments where mon$attachment_id <> current_connection "
                                       "and mon$system_flag = 0");
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        });
        fecharBanco(conexao);
        const QString copia = caminho(QStringLiteral("sinal%1.fbk").arg(n));
        EXPECT_NO_THROW(BackupFirebird(ParametrosBanco{banco.toStdString()}).backup(copia.toStdString()));
        EXPECT_GT(QFileInfo(copia).size(), 0);
    }
}

// Through a server of its own on loopback: a refused password ends the
// start-up like the other failures, without the file being touched; the
// right password connects, which shows the server path itself works.
class ConexaoServidor : public ConexaoProcesso {
protected:
    void SetUp() override {
        ConexaoProcesso::SetUp();
        if (!teste::ServidorFirebird::instalado()) GTEST_SKIP() << teste::ServidorFirebird::motivoAusente().toStdString();
        ASSERT_TRUE(servidor_.iniciar()) << servidor_.erro().toStdString();
        banco_ = teste::copiaTemplate(dir_.path(), "servidor.fdb");
        ASSERT_FALSE(banco_.isEmpty());
    }

    teste::ServidorFirebird servidor_{QStringLiteral("senha_do_servidor")};
    QString banco_;
};

TEST_F(ConexaoServidor, SenhaRecusadaPeloServidor) {
    const QByteArray antes = conteudo(banco_);
    const Execucao e = roda(servidor_.endereco(banco_));
    EXPECT_EQ(e.status, 1) << e.saida.toStdString();
    EXPECT_EQ(e.mensagens, esperado(MotivoConexao::UsuarioSenha));
    EXPECT_TRUE(log().contains("Your user name and password are not defined")) << log().toStdString();
    EXPECT_EQ(conteudo(banco_), antes);
}

TEST_F(ConexaoServidor, SenhaCertaConectaPeloServidor) {
    {
        QSqlDatabase db = abrirBanco(servidor_.endereco(banco_), "pelo_servidor", "SYSDBA", servidor_.senha());
        // Attached by the server process, not by this one's embedded engine.
        QSqlQuery q = executar(db, "select mon$remote_protocol, mon$remote_address from mon$attachments "
                                   "where mon$attachment_id = current_connection");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), "TCPv4");
        EXPECT_EQ(q.value(1).toString().section('/', 0, 0), "127.0.0.1");
    }
    fecharBanco("pelo_servidor");
}

}  // namespace

// The start of folha, run as a process of its own (frame_conexao_folha),
// against an embedded engine whose shared lock was left held by a process
// that no longer exists while another program keeps the engine open: the
// start says so and ends instead of waiting forever, and once that other
// program is gone a start alone works.
#include "config_conexao.h"
#include "teste_base.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

using namespace zorv;

namespace {

class MotorTravado : public ::testing::Test {
protected:
    void SetUp() override {
        teste::garanteAplicacao();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("travas"));
        banco_ = teste::copiaTemplate(dir_.path(), "folha.fdb");
        outro_ = teste::copiaTemplate(dir_.path(), "outro.fdb");
        ASSERT_FALSE(banco_.isEmpty());
        ASSERT_FALSE(outro_.isEmpty());
        ini_ = teste::gravaIniConexao(dir_.path(), banco_);
        ASSERT_FALSE(ini_.isEmpty());
    }
    void TearDown() override {
        if (outroPrograma_.state() != QProcess::NotRunning) {
            outroPrograma_.kill();
            outroPrograma_.waitForFinished(10000);
        }
    }

    QString caminho(const QString& nome) const { return dir_.path() + "/" + nome; }

    QProcessEnvironment ambiente() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD_LOCK", caminho("travas"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORV_FB_CON", ini_);
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        env.insert("HOME", dir_.path());
        return env;
    }

    // Another program of the computer with the engine open on its own
    // database, idle: the engine's shared regions stay as they are.
    void abreOutroPrograma() {
        const QString isql = QStandardPaths::findExecutable("isql-fb");
        if (isql.isEmpty()) GTEST_SKIP() << "isql-fb não instalado";
        ASSERT_TRUE(zorv::teste::abreIsqlOcioso(outroPrograma_, isql, outro_, ambiente()));
    }

    // The id of a process that has ended.
    static qint64 processoMorto() {
        QProcess p;
        p.start("true", QStringList());
        if (!p.waitForStarted(10000)) return 0;
        const qint64 pid = p.processId();
        p.waitForFinished(10000);
        return pid;
    }

    // The engine's trace region of this test's lock folder left locked by
    // `dono`, as a process killed inside it leaves it.
    ::testing::AssertionResult travaRegiaoDoMotor(qint64 dono) {
        return zorv::teste::travaRegiaoDoMotor(caminho("travas"), dono);
    }

    struct Inicio {
        int status = -1;  // -1: it had not ended in time (and was killed)
        qint64 ms = 0;
        QStringList mensagens;
        QString saida;
    };
    // folha's start with a limit for the engine's answer (none: the
    // program's own).
    Inicio inicia(int limiteMs = 0) {
        QProcessEnvironment env = ambiente();
        if (limiteMs > 0) env.insert("ZORV_LIMITE_MOTOR_MS", QString::number(limiteMs));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer relogio;
        relogio.start();
        p.start(QStringLiteral(ZORV_CONEXAO_FOLHA), {caminho("folha.log")});
        Inicio r;
        if (!p.waitForStarted(10000)) return r;
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished(10000);
        } else if (p.exitStatus() == QProcess::NormalExit) {
            r.status = p.exitCode();
        }
        r.ms = relogio.elapsed();
        r.saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        for (const QString& l : r.saida.split('\n', Qt::SkipEmptyParts))
            if (l.startsWith("mensagem: ")) r.mensagens << l.mid(10);
        return r;
    }

    QTemporaryDir dir_;
    QString banco_, outro_, ini_;
    QProcess outroPrograma_;
};

TEST_F(MotorTravado, InicioDizQueOMotorEstaBloqueadoETermina) {
    abreOutroPrograma();
    if (IsSkipped() || HasFatalFailure()) return;
    const qint64 morto = processoMorto();
    ASSERT_GT(morto, 0);
    ASSERT_TRUE(travaRegiaoDoMotor(morto));

    const int limite = 3000;
    const Inicio travado = inicia(limite);
    EXPECT_EQ(travado.status, 1) << travado.saida.toStdString();
    EXPECT_GE(travado.ms, limite);
    QString texto = kMensagemMotorTravado;
    texto.replace("\n", "\\n");
    EXPECT_EQ(travado.mensagens, QStringList{"2|Erro|" + texto}) << travado.saida.toStdString();
    EXPECT_EQ(kMensagemMotorTravado,
              "O motor de banco de dados deste computador está bloqueado por um programa que foi encerrado à força.\n"
              "Feche todos os programas do sistema Folha Corvanta abertos neste computador e abra o programa de novo.");

    // The other program gone (it cannot end by itself either: the engine's
    // own end waits on the same lock), a start alone finds the region
    // free, and opens.
    outroPrograma_.kill();
    ASSERT_TRUE(outroPrograma_.waitForFinished(10000));
    const Inicio sozinho = inicia();
    EXPECT_EQ(sozinho.status, 0) << sozinho.saida.toStdString();
    EXPECT_TRUE(sozinho.mensagens.isEmpty()) << sozinho.saida.toStdString();
}

}  // namespace

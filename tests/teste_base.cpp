#include "teste_base.h"
#include "teste_widgets.h"

#include "estatisticas_indices.h"

#include <QThread>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace zorv::teste {

namespace {
QString ambiente(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    return QString::fromLocal8Bit(v && *v ? v : padrao);
}
}  // namespace

QString caminhoTemplate() { return ambiente("ZORV_TEMPLATE", ZORV_TEMPLATE_PADRAO); }
QString pastaFonte() { return ambiente("ZORV_FONTE", ZORV_FONTE_PADRAO); }

bool esperaAte(const std::function<bool()>& condicao, int limiteMs) {
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < limiteMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condicao();
}

::testing::AssertionResult abreIsqlOcioso(QProcess& processo, const QString& isql, const QString& banco,
                                          const QProcessEnvironment& ambiente) {
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(isql, {QStringLiteral("-q"), banco});
    if (!processo.waitForStarted(10000)) return ::testing::AssertionFailure() << "isql-fb não iniciou";
    processo.write("select 'anexado' from rdb$database;\n");
    static const QRegularExpression resposta(QStringLiteral("^anexado\\s*$"), QRegularExpression::MultilineOption);
    QString saida;
    QElapsedTimer relogio;
    relogio.start();
    while (!resposta.match(saida).hasMatch() && relogio.elapsed() < 60000 && processo.state() == QProcess::Running) {
        processo.waitForReadyRead(500);
        saida += QString::fromUtf8(processo.readAll());
    }
    if (!resposta.match(saida).hasMatch()) return ::testing::AssertionFailure() << saida.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult travaRegiaoDoMotor(const QString& travas, qint64 dono) {
    QFile f(travas + QStringLiteral("/fb12_trace"));
    if (!f.open(QIODevice::ReadWrite)) return ::testing::AssertionFailure() << "sem a região de trace do motor";
    const int32_t trava = 1, dono32 = static_cast<int32_t>(dono);
    const uint32_t contagem = 0;
    char bytes[12];
    std::memcpy(bytes, &trava, 4);
    std::memcpy(bytes + 4, &contagem, 4);
    std::memcpy(bytes + 8, &dono32, 4);
    if (!f.seek(16) || f.write(bytes, sizeof bytes) != qint64(sizeof bytes))
        return ::testing::AssertionFailure() << "região de trace não gravada";
    return ::testing::AssertionSuccess();
}

// A program's cases share one process: the first case to need an
// application makes it for all of them, so it is the widgets' kind (a plain
// QCoreApplication would leave a later screen or report case without fonts
// or a display).
void garanteAplicacao() { garanteAplicacaoWidgets(); }

QString copiaTemplate(const QString& pasta, const QString& nome) {
    const QString destino = pasta + QLatin1Char('/') + nome;
    QFile::remove(destino);
    if (!QFile::copy(caminhoTemplate(), destino)) return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

QString gravaIniConexao(const QString& pasta, const QString& banco, const QString& senha) {
    QFile f(pasta + QStringLiteral("/fb_con.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    QString texto = QStringLiteral("[ZEDERARE_CORVANTA]\nDatabase=") + banco + QStringLiteral("\nUser_Name=SYSDBA\n");
    if (!senha.isEmpty()) texto += QStringLiteral("Password=") + senha + QLatin1Char('\n');
    if (f.write(texto.toUtf8()) < 0) return {};
    return f.fileName();
}

void BancoTeste::SetUp() {
    garanteAplicacao();
    static std::atomic<int> contador{0};
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    ASSERT_FALSE(caminhoTemplate().isEmpty()) << "ZORV_TEMPLATE não definido";
    caminho_ = copiaTemplate(dir_->path());
    ASSERT_FALSE(caminho_.isEmpty()) << "não foi possível copiar " << caminhoTemplate().toStdString();
    nomeConexao_ = QStringLiteral("teste_%1").arg(++contador);
    abrirBanco(caminho_, nomeConexao_);
}

void BancoTeste::TearDown() {
    // A payroll run may have left the statistics' recompute working on the
    // database: it ends before the database goes.
    AguardaRecalculoEstatisticas();
    if (!nomeConexao_.isEmpty()) fecharBanco(nomeConexao_);
    dir_.reset();
}

QVariant BancoTeste::escalar(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = executar(db(), sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

void BancoTeste::exec(const QString& sql, const QVariantList& valores) { executar(db(), sql, valores); }

}  // namespace zorv::teste

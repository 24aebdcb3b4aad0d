#include "log_folha.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace zorv {

Q_LOGGING_CATEGORY(lcFolha, "zorv.folha")
Q_LOGGING_CATEGORY(lcESocial, "zorv.esocial")

namespace {
QtMessageHandler gAnterior = nullptr;
QString gArquivo;
std::mutex gTrava;

void registra(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    {
        std::lock_guard<std::mutex> g(gTrava);
        QFile f(gArquivo);
        if (tipo != QtDebugMsg &&
            f.open(QIODevice::Append | QIODevice::Text, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            static const char* nomes[] = {"debug", "aviso", "critico", "fatal", "info"};
            const QString linha = QStringLiteral("%1 [%2] %3\n")
                                      .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                           QString::fromLatin1(nomes[int(tipo) < 5 ? int(tipo) : 0]), msg);
            f.write(linha.toUtf8());
        }
    }
    if (gAnterior) gAnterior(tipo, ctx, msg);
}
}  // namespace

QString ArquivoLogPadrao() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (pasta.isEmpty()) pasta = QDir::tempPath();
    return pasta + QStringLiteral("/folha.log");
}

QString InstalaLogArquivo(const QString& arquivo) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // The log may hold names and values of the payroll: only its owner reads
    // it. Created with that mode (never readable by others, not even for a
    // moment), and narrowed when an older file was wider.
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::Text, soDono)) return QString();
    f.setPermissions(soDono);
    f.close();
    std::lock_guard<std::mutex> g(gTrava);
    gArquivo = arquivo;
    QtMessageHandler h = qInstallMessageHandler(registra);
    if (h != registra) gAnterior = h;
    return arquivo;
}

}  // namespace zorv

#include "servidor_ftp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace zorv::teste {

namespace {

// Debian's interpreter, which holds python3-pyftpdlib.
const QString kPython = QStringLiteral("/usr/bin/python3");

}  // namespace

ServidorFtp::ServidorFtp() = default;

ServidorFtp::~ServidorFtp() { parar(); }

bool ServidorFtp::instalado() {
    static const bool ok = [] {
        if (!QFileInfo(kPython).isExecutable()) return false;
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return ok;
}

QString ServidorFtp::motivoAusente() {
    return QStringLiteral("sem o servidor FTP de teste (pacote python3-pyftpdlib; scripts/install-deps.sh o instala)");
}

bool ServidorFtp::iniciar() {
    if (!raiz_.isValid()) {
        erro_ = QStringLiteral("sem pasta temporária");
        return false;
    }
    QDir().mkpath(caminho(QStringLiteral("downloads/zederare")));
    const QString saida = raiz_.path() + QStringLiteral("/servidor.log");
    // The port is free when picked but another program may take it before
    // the server binds it; the server is ready only when the test's user
    // logs in. A failed start is tried once more on other ports.
    const auto tentativa = [&](QString& relato) {
        porta_ = portaLivre();
        const int passiva = portaLivre();
        ProcessoServidor::Opcoes o;
        o.saida = saida;
        o.sinalAoFimDoPai = SIGTERM;
        QString semResposta;
        const auto responde = [&] {
            semResposta = dialogoTcp(porta_, {{QByteArray(), "220"},
                                              {"USER " + usuario().toUtf8() + "\r\n", "331"},
                                              {"PASS " + senha().toUtf8() + "\r\n", "230"},
                                              {"QUIT\r\n", "221"}});
            return semResposta.isEmpty();
        };
        if (processo_.iniciar(kPython,
                              {QStringLiteral(ZORV_SERVIDOR_FTP_SCRIPT), caminho(QString()), QString::number(porta_),
                               QString::number(passiva), QString::number(passiva + 30), usuario(), senha(),
                               raiz_.path() + QStringLiteral("/controle")},
                              o) &&
            processo_.aguardaPorta(porta_, 20000, responde) == ProcessoServidor::Espera::Ouvindo)
            return true;
        parar();
        QFile log(saida);
        log.open(QIODevice::ReadOnly);
        relato = QStringLiteral("o servidor FTP não subiu na porta %1").arg(porta_) +
                 (semResposta.isEmpty() ? QString() : QStringLiteral(" (") + semResposta + QLatin1Char(')')) +
                 QStringLiteral(": ") + QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    };
    return iniciaComRepeticao(QStringLiteral("servidor FTP"), tentativa, erro_);
}

void ServidorFtp::parar() { processo_.parar(); }

QString ServidorFtp::caminho(const QString& relativo) const { return raiz_.path() + QStringLiteral("/raiz/") + relativo; }

void ServidorFtp::grava(const QString& relativo, const QByteArray& conteudo) {
    QFile f(caminho(relativo));
    QDir().mkpath(QFileInfo(f).absolutePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
}

void ServidorFtp::remove(const QString& relativo) { QFile::remove(caminho(relativo)); }

void ServidorFtp::controle(const QByteArray& texto) {
    QFile f(raiz_.path() + QStringLiteral("/controle"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texto);
}

void ServidorFtp::lento(int bytesPorSegundo) { controle("lento " + QByteArray::number(bytesPorSegundo) + "\n"); }
void ServidorFtp::corta(qint64 bytes) { controle("corta " + QByteArray::number(bytes) + "\n"); }
void ServidorFtp::normal() { controle(QByteArray()); }

}  // namespace zorv::teste

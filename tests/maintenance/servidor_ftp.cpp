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
    porta_ = portaLivre();
    const int passiva = portaLivre();
    ProcessoServidor::Opcoes o;
    o.saida = raiz_.path() + QStringLiteral("/servidor.log");
    o.sinalAoFimDoPai = SIGTERM;
    if (!processo_.iniciar(kPython,
                           {QStringLiteral(ZORV_SERVIDOR_FTP_SCRIPT), caminho(QString()), QString::number(porta_),
                            QString::number(passiva), QString::number(passiva + 30), usuario(), senha(),
                            raiz_.path() + QStringLiteral("/controle")},
                           o) ||
        processo_.aguardaPorta(porta_, 20000) != ProcessoServidor::Espera::Ouvindo) {
        QFile log(o.saida);
        log.open(QIODevice::ReadOnly);
        erro_ = QStringLiteral("o servidor FTP não subiu: ") + QString::fromLocal8Bit(log.readAll().right(2000));
        parar();
        return false;
    }
    return true;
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

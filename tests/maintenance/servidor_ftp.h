// A private FTP server for one test program, standing in for the maker's
// download server (tests/maintenance/servidor_ftp.py on Debian's
// python3-pyftpdlib): its own folder with "downloads/zederare" and
// "downloads", one virtual user, listening on a free port of 127.0.0.1.
// A test may slow the next downloads down or have them cut off.
#pragma once

#include "processo_servidor.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zorv::teste {

class ServidorFtp {
public:
    ServidorFtp();
    ~ServidorFtp();
    ServidorFtp(const ServidorFtp&) = delete;
    ServidorFtp& operator=(const ServidorFtp&) = delete;

    static bool instalado();
    static QString motivoAusente();

    bool iniciar();
    void parar();
    const QString& erro() const { return erro_; }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }
    QString usuario() const { return QStringLiteral("downloads"); }
    QString senha() const { return QStringLiteral("q7!Lm2xz"); }

    // A file of the server's folder ("downloads/zederare/folha").
    QString caminho(const QString& relativo) const;
    void grava(const QString& relativo, const QByteArray& conteudo);
    void remove(const QString& relativo);
    // The next downloads: at that many bytes per second, or cut after that
    // many bytes; normal() undoes both.
    void lento(int bytesPorSegundo);
    void corta(qint64 bytes);
    void normal();

private:
    void controle(const QByteArray& texto);

    QTemporaryDir raiz_;
    QString erro_;
    int porta_ = 0;
    ProcessoServidor processo_;
};

}  // namespace zorv::teste

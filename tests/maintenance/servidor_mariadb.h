// A private MariaDB server for one test program, standing in for the maker's
// version server: its own data folder, listening on a free port of
// 127.0.0.1 only, with the schema "versoes" (tables si_versoes_exe and
// si_scripts) and the account "atualiza" / senha(); TLS offered with a
// certificate for 127.0.0.1 of a CA of its own (arquivoCA()). Stopped, with its
// folder removed, when the object goes away. No system service is used.
#pragma once

#include "processo_servidor.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace zorv::teste {

class ServidorMariaDb {
public:
    ServidorMariaDb();
    ~ServidorMariaDb();
    ServidorMariaDb(const ServidorMariaDb&) = delete;
    ServidorMariaDb& operator=(const ServidorMariaDb&) = delete;

    static bool instalado();
    static QString motivoAusente();

    // Creates the data folder, starts the server and creates the schema and
    // the account. False, with erro(), on failure.
    bool iniciar();
    void parar();

    bool ativo() const { return processo_.ativo(); }
    int porta() const { return porta_; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }
    QString usuario() const { return QStringLiteral("atualiza"); }
    QString senha() const { return QStringLiteral("Vr7#kq2p"); }
    QString base() const { return QStringLiteral("versoes"); }
    const QString& erro() const { return erro_; }
    // The CA of the server's certificate, and one that did not sign it;
    // empty when openssl was missing (no TLS then).
    const QString& arquivoCA() const { return arquivoCA_; }
    const QString& arquivoOutraCA() const { return arquivoOutraCA_; }

    // Runs statements as the server's administrator on the schema "versoes"
    // (values bound by position). False, with erro(), on failure.
    bool executa(const QString& sql, const QVariantList& valores = {});
    // Empties both tables.
    bool limpa();

private:
    QTemporaryDir raiz_;
    QString erro_;
    int porta_ = 0;
    QString arquivoCA_, arquivoOutraCA_;
    ProcessoServidor processo_;
};

}  // namespace zorv::teste

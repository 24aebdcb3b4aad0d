// A private MariaDB server for one test program, standing in for the maker's
// version server: its own data folder, listening on a free port of
// 127.0.0.1 only, with the schema "versoes" (tables si_versoes_exe and
// si_scripts) and the account "atualiza" / senha(). Stopped, with its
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

    // Runs statements as the server's administrator on the schema "versoes"
    // (values bound by position). False, with erro(), on failure.
    bool executa(const QString& sql, const QVariantList& valores = {});
    // Empties both tables.
    bool limpa();

private:
    QTemporaryDir raiz_;
    QString erro_;
    int porta_ = 0;
    ProcessoServidor processo_;
};

}  // namespace zorv::teste

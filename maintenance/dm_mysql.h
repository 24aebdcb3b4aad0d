// TdmMySql: the connection to the maker's version server (a MySQL/MariaDB
// database holding the releases and the numbered schema scripts), opened
// for one check or update and closed after it, and its helper statement
// xMySqlAuxiliar. Used from the user-interface thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

struct st_mysql;

namespace zorv {

struct ParametrosMySql {
    QString host;       // "name" or "name:port" (3306 when no port is given)
    QString usuario;
    QString senha;
    QString base;
    int tempoLimiteSeg = 5;  // connect, read and write time-out
    // The CA (PEM file) of the server's certificate. With it the connection
    // must be TLS and the certificate must be signed by it and name the
    // host; without it the connection is as the server offers.
    QString arquivoCA;
};

class TdmMySql {
public:
    explicit TdmMySql(ParametrosMySql p = {});
    ~TdmMySql();
    TdmMySql(const TdmMySql&) = delete;
    TdmMySql& operator=(const TdmMySql&) = delete;

    // SISVERSAO: the settings of the next connect.
    void DefineParametros(const ParametrosMySql& p) { parametros_ = p; }
    const ParametrosMySql& parametros() const { return parametros_; }

    // Connects over utf8mb4; false (the reason in the log and in erro())
    // when the server cannot be reached or refuses the account.
    bool Conecta();
    void Desconecta();
    bool conectado() const { return con_ != nullptr; }
    const QString& erro() const { return erro_; }
    // The TLS cipher of the open connection (empty when not encrypted).
    QString cifraTls() const;

    // The helper statement. Closes what sql_aux held and empties the result.
    // "CLOSE" exactly (no trimming, that case) only closes. Otherwise the
    // command runs as a prepared statement with `valores` bound by position;
    // a command containing "SELECT" (that case) is opened and its rows kept
    // in sql_aux (with `retornaCampo`, the first column of the first row is
    // the result); any other command is executed. A failure goes to the log
    // and gives an empty result and a closed sql_aux.
    QString xMySqlAuxiliar(const QString& comando, const QVariantList& valores = {}, bool retornaCampo = false);

    // sql_aux after an opened command: its rows, every column as text
    // (null columns as an empty optional).
    bool aberto() const { return aberto_; }
    using Linha = std::vector<std::optional<QString>>;
    const std::vector<Linha>& linhas() const { return linhas_; }
    // Column `i` of the first row as text (empty when absent or null).
    QString campo(int i) const;

private:
    void fecha();
    bool executa(const QString& comando, const QVariantList& valores, bool abre);

    ParametrosMySql parametros_;
    st_mysql* con_ = nullptr;
    QString erro_;
    bool aberto_ = false;
    std::vector<Linha> linhas_;
};

}  // namespace zorv

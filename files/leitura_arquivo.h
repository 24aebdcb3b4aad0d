// The runs of the statutory files (SEFIP, RAIS, CAGED, DIRF) read every
// record in one transaction: the file shows the database as it stood at
// one moment, while other desktops keep saving (a snapshot transaction,
// the engine's default). The runs write nothing, so the transaction is only
// ended.
#pragma once

#include <QSqlDatabase>

#include <functional>

namespace zorv {

class TransacaoLeitura {
public:
    // A connection already inside a transaction reads in that one.
    explicit TransacaoLeitura(QSqlDatabase db) : db_(db), aberta_(db.transaction()) {}
    ~TransacaoLeitura() {
        if (aberta_) db_.commit();
    }
    TransacaoLeitura(const TransacaoLeitura&) = delete;
    TransacaoLeitura& operator=(const TransacaoLeitura&) = delete;

private:
    QSqlDatabase db_;
    bool aberta_;
};

// Called by the runs between two of their reads, with the name of the
// record about to be read ("32", "2", "B"); tests commit a change from
// another attachment there.
inline std::function<void(const char* registro)> GanchoEntreLeituras;

inline void EntreLeituras(const char* registro) {
    if (GanchoEntreLeituras) GanchoEntreLeituras(registro);
}

}  // namespace zorv

// What became of a registry row's events, the batch new events go into and
// the company's event counter of the day: the questions the send pass asks
// the bookkeeping before it generates an event. Never raises.
#pragma once

#include "classe_lote.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zorv::esocial {

// The status of a registry row: "XX" lookup failed, "FF" no live event,
// "OK", "EN", "ER", or GI/GA/MI/MA with the deciding row's batch, row id and
// due date.
struct StatusRegistro {
    QString codigo = QStringLiteral("XX");
    int lote = 0;
    int retorno = 0;
    QDate data;

    bool temDetalhe() const;
    // "GI -Lote: 0000000120 -Retn: 0000003451 -Data: 05/11/2026" for the
    // detailed codes, the bare code otherwise.
    QString texto() const;
    // Reads back the code (first two characters), batch, row and date.
    static StatusRegistro ler(const QString& texto);
};

class LotesEnvio {
public:
    explicit LotesEnvio(QSqlDatabase db, Relogio hoje = relogioDoSistema());

    // Sets the day's counter from today's batches; false when the company
    // has a rejected event (or on failure): the pass skips it.
    bool pValidaLotes(int empresa);
    int sequencia() const { return sequencia_; }

    // The status of the registry row's events; an ER row in a batch that was
    // never transmitted deletes that batch (its rows and consumed changes go
    // with it).
    StatusRegistro pStatusRegistro(const QString& classe, const QString& campo, int valor, int empresa);

    // A stage asks for every one of its rows: the event rows of the class
    // and key column of the company are read at once, and pStatusRegistro
    // answers from them until fimEtapas. A batch deleted by the look-up
    // has them read again (its rows may belong to other registry rows).
    // Each registry row is looked up once a stage, before its event is
    // built: what the stage itself records for it is not asked again.
    void inicioEtapa(const QString& classe, const QString& campo, int empresa);
    void fimEtapas();

    // `lote` when it is neither 0 nor -1, else a new batch (-1 on failure).
    int pNovoLote(int empresa, int lote);
    // For re-sending an MI/MA row: the same batch when it holds no other live
    // row, else a new one; -1 on failure.
    int pLoteAberto(int empresa, int lote);

private:
    // An event row as the look-up reads it.
    struct LinhaStatus {
        QString status;
        QString protocolo;
        int lote = 0;
        QDate agenda;
        int retorno = 0;
    };
    // The rows of one stage, by key value, newest batch first.
    struct LinhasEtapa {
        bool lidas = false;
        QHash<int, QList<LinhaStatus>> porChave;
    };
    static QString chaveEtapa(const QString& classe, const QString& campo, int empresa);
    QList<LinhaStatus> linhasDoRegistro(const QString& classe, const QString& campo, int valor, int empresa);

    QSqlDatabase db_;
    Relogio hoje_;
    int sequencia_ = 0;
    QHash<QString, LinhasEtapa> etapas_;
};

}  // namespace zorv::esocial

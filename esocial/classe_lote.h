// Bookkeeping of the eSocial batches and events: the batch rows
// (FO_ES_RET_LOTE), the event rows (FO_ES_RET_LOTE_RETORNO), the consumption
// of the change log by an accepted event and the due date of a scheduled
// event. Works on the attachment it is given; never raises: failures come
// back as -1, 0 or false, and the bookkeeping tables show the outcome.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace zorv::esocial {

// What begins XML_ENVIO_RETORNO of an event that ended in an error before
// or at its send (a data error, a refused event, a failed batch).
inline const QString kPrefixoErroEnvio = QStringLiteral("401 - Erro ao enviar\r\n");

// "Today" of the engine; tests inject a fixed day.
using Relogio = std::function<QDate()>;
Relogio relogioDoSistema();

// A send result for a batch.
struct DadosLote {
    int codResposta = 0;       // stored only when above 0
    QString descResposta;      // stored only when not blank
    QString protocoloEnvio;    // stored only when not blank
    int sequencia = 0;         // stored only when above 0
};

// The values of one event row.
struct DadosRetorno {
    QString evento;            // eSocial event identifier
    QString tabela;            // source table of the registry row
    QString campo;             // its key column
    int idCampo = 0;           // its key value
    int idItem = 0;            // user-facing code of the row
    QString status;
    int codigo = 0;
    QString descricao;
    int codOcorrencia = 0;
    QString descOcorrencia;
    int sequencia = 0;
    QString recibo;
    QDate agendaDt;            // invalid: today
    int agendaTp = 0;
    // Newest change-log header when the generator read the registry row.
    // On insertion an empty value reads the current newest header; on an
    // update it is stored when given, and re-read when the row is re-sent (EN).
    std::optional<qint64> idLogLimite;
};

// The contract histories an S-2206 carries: table, key column (each has
// ID_FUNCIONARIO and the DATA it takes effect).
struct HistoricoContrato {
    const char* tabela;
    const char* chave;
};
inline constexpr HistoricoContrato kHistoricosContrato[] = {
    {"FO_F_FUNCAO", "ID_FO_F_FUNCAO"},
    {"FO_F_SALARIO", "ID_F_SALARIO"},
    {"FO_F_HORARIO_GRADE", "ID_FO_F_HORARIO_GRADE"},
};

// The day the change-log entry `idLog` takes effect when it is a change of a
// contract history row (that row's DATA); an invalid date for any other
// change, or a row gone. Throws ErroBanco.
QDate DataDaMudancaContrato(QSqlDatabase db, qint64 idLog);

class TClassLote {
public:
    explicit TClassLote(QSqlDatabase db, Relogio hoje = relogioDoSistema());

    // Opens a batch of the company; its id, -1 on failure.
    int pInserirLote(int empresa, int filial);
    // Stores a send result on the batch; true also for a batch id <= 0.
    bool pAlterarLote(int lote, const DadosLote& dados);
    // Records one event row in the batch; its id, -1 on failure.
    int pInserirRE(int lote, int idLog, const QString& classe, const DadosRetorno& dados);
    // Stores a result on the event row and, in the same transaction, consumes
    // the changes an accepted event carried. The row id, 0 on failure.
    int pAlterarRE(int idRetorno, const DadosRetorno& dados);
    // Stores texts. With a return text `id` names one event row; without, it
    // names a batch and only the rows of `linhasPostadas` (those posted in
    // that send) are updated. `id`, 0 on failure.
    int pSalvarXmlRE(int id, const QString& xmlEnvio, const QString& xmlEnvioRetorno,
                     const QString& xmlRetorno, const QString& status,
                     const QList<int>& linhasPostadas = {});
    // The event row of a transmitted event, by batch protocol and event
    // identifier (its last five digits are the sequence); 0 when none.
    int pPesquisaRE(const QString& protocolo, const QString& idEvento);

    // Consumption of the change log by an accepted event row, each in its
    // own transaction; failures are swallowed.
    void pSalvaStatusTabelaLog(int idRetorno);
    void pSalvaTabelaLogS220x(const QString& classe, int idRetorno, int funcionario);

    // Day an event of type `classe` whose fact happened on `dia` is sent:
    // the fact's day plus the table's days (negative: before the fact), never
    // after `limite` (the law's last day, when the event knows it), back over
    // weekends and holidays, never before today.
    QDate pDataAgenda(const QString& classe, const QDate& dia, const QDate& limite = QDate());

    // The newest change-log header id (0 for an empty log). Throws ErroBanco.
    qint64 limiteLog();

private:
    void consumir(int idRetorno);
    void consumirS220x(const QString& classe, int idRetorno, int funcionario, std::optional<qint64> limite);
    void consumirChave(const QString& tabela, int chave, int idRetorno, std::optional<qint64> limite);

    QSqlDatabase db_;
    Relogio hoje_;
};

}  // namespace zorv::esocial

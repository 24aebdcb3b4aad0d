// The send pass's work on one company: the bookkeeping check, then the
// chain of stages that turn the company's registry rows into events. Each
// stage lists the rows that need an event, asks the bookkeeping what became
// of each one (status_envio.h), decides between inclusion and alteration
// from the change log (log_esocial.h), lets the event's generator fill the
// pass's component and has the batches signed and posted (envio_lote.h).
//
// Batches:
// - new inclusions and alterations (FF, IN, AL) share the stage's open
//   batch, sent at 50 events and at the stage's end;
// - a row re-sent from its event row (scheduled GI/GA on or after its due
//   day, manual MI/MA) is sent at once in a batch of its own, after the
//   open batch was sent: the old batch may already hold a protocol, which a
//   second send would overwrite, stranding its first rows in EN. The row
//   itself becomes the sent one (STATUS EN, SEQUENCIA, batch and change-log
//   mark in one statement);
// - a row recorded but never confirmed (MI) keeps its event identifier, and
//   its SEQUENCIA stays the identifier's last five digits, so the government
//   recognises a re-sent event and the query finds its row; it also keeps
//   the change-log limit of its first post (the government may hold that
//   version), so a change saved since stays pending and goes later as an
//   alteration of its own;
// - the worker changes (S-2205, S-2206) each travel alone.
//
// Every stage catches its own failures (logged to "esocial") and gives
// false: the company is simply looked at again by the next pass.
#pragma once

#include "classe_lote.h"
#include "conversao_esocial.h"
#include "status_envio.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorv::esocial {

class ContextoPassagem;
class TGeradorEvento;
struct EmpresaPassagem;

// Events in one batch at most.
inline constexpr int kEventosPorLote = 50;

// The employees' categories that go in an admission (S-2200).
inline const QList<int> kCategoriasAdmissao{101, 102, 103, 104, 105, 106, 111, 301, 302, 303, 306, 307, 309};

// The send pass's work on one company (run by the pass on its own thread).
class EtapasEnvioESocial {
public:
    // `passagem` gives the attachment, the configured component, the waits
    // and the clock; `empresa` is the company as the pass read it, with its
    // phase and reference date set.
    EtapasEnvioESocial(ContextoPassagem& passagem, const EmpresaPassagem& empresa);
    ~EtapasEnvioESocial();

    // The whole work of the company: the bookkeeping check, then the
    // exclusion (switch ZE) or the chain of stages (switch AB).
    void Executa();

    // The company's bookkeeping: false when it holds a rejected event (the
    // company is left out); sets the day's event counter.
    bool pValidaLotes(int empresa);

    // The stages: true when the stage has nothing left to do for the
    // company (no event generated in this pass and none waiting).
    bool pGerarS1000(int empresa, bool exclusao);
    bool pGerarS1005(int empresa);
    bool pGerarS1005Obras(int empresa);
    bool pGerarS1010(int empresa);
    bool pGerarS1020(int empresa);
    bool pGerarS1030(int empresa);
    bool pGerarS1050(int empresa);
    bool pGerarS2190(int empresa);
    bool pGerarS2200(int empresa);
    bool pGerarS220x(int empresa);
    bool pGerarS2205(int empresa, int funcionario);
    bool pGerarS2206(int empresa, int funcionario);

    // The pending-data check: "OK", "ER", or nothing when it could not
    // complete (then no row is written and the company waits for the next
    // pass).
    // `motivo` receives why the company is held back.
    std::optional<QString> pPendenciasDados(int empresa, QString* motivo = nullptr);
    // Records the check's result as the company's S0000 row in a new batch,
    // with `motivo` on a row that holds the company back.
    void pGerarS0000(int empresaLote, int empresa, bool semPendencias, const QString& motivo = {});

    int psequencia = 0;
    int pTipoProcesso = 1;
    QDate pMovESocial;
    QDate vDateAtivo;
    TpTpAmb pAmbiente = TpTpAmb::taProducaoRestrita;

private:
    // What tells one stage from another.
    struct Etapa {
        QString classe;         // "S1010"
        QString campo;          // key column of the event rows
        QString tabelaLog;      // change-log table (empty: no change lookup)
        int grupo = 1;          // 1 initial and table events, 2 non-periodic
        bool semLinhasFalso = false;     // a company without rows is not done (S-1005)
        bool enviaCadaEvento = false;    // every event goes at once (S-1000)
        bool soInclusaoAgendada = false; // only GI and MI re-send their row (S-2190)
        bool exclusao = false;           // the S-1000 exclusion
        std::function<std::unique_ptr<TGeradorEvento>()> gerador;
    };
    // The stage's open batch and its events not yet sent.
    struct LoteAberto {
        int lote = 0;
        int eventos = 0;
    };

    // A send decided while rows are recorded: posted once their
    // transaction is committed, then (`pausa`) the stage's pause.
    struct EnvioPendente {
        int lote = 0;
        int grupo = 1;
        bool pausa = false;
    };

    bool etapa(const Etapa& e, int empresa, const QList<int>& linhas);
    // One row of the stage; false when it must be taken again after the
    // sends queued so far (a re-sent row met beside an open batch).
    bool linha(const Etapa& e, int empresa, int chave, LoteAberto& aberto, bool& resultado);
    // Queues the send of the open batch when it holds events.
    void enviaAberto(const Etapa& e, int empresa, LoteAberto& aberto);
    void enfileira(int lote, int grupo, bool pausa);
    // Posts the queued sends, in order.
    void enviaPendentes(int empresa);
    bool envia(int empresa, int lote, int grupo);
    // The generator's common fields.
    void prepara(TGeradorEvento& g, const Etapa& e, int empresa, int lote, int chave, int idLog) const;
    // The event row re-sent turns EN in `lote` with `sequencia`, carrying
    // the changes up to `limite`; without one (re-sent under its recorded
    // identifier) it keeps the limit of its first post.
    void reenviaLinha(int retorno, int lote, int sequencia, std::optional<qint64> limite);
    // The sequence an MI row keeps: the last five digits of its recorded
    // identifier; 0 when it has none.
    int sequenciaRegistrada(int retorno);
    bool S220x(const QString& classe, int empresa, int funcionario);
    qint64 alteracaoS220x(const QString& classe, int funcionario);
    bool vencido(const StatusRegistro& s) const;

    // The company's employees active at the end of the reference month.
    const QSet<int>& ativos();
    QList<int> funcionariosS2200(int empresa);
    QList<int> funcionariosS2190(int empresa);
    void fimCargaInicial(int empresa);
    bool parar() const;

    ContextoPassagem& passagem_;
    const EmpresaPassagem& empresa_;
    QSqlDatabase db_;
    Relogio hoje_;
    LotesEnvio lotes_;
    std::optional<QSet<int>> ativos_;
    std::vector<EnvioPendente> pendentes_;
};

}  // namespace zorv::esocial

// What the stages of a pass (the send stages, the batch send and query, the
// component's configuration) take from the pass that runs them, without
// knowing the pass itself (passagem_esocial.h): its attachment, its context,
// its stop flag and waits, its component and clock, and the write rules of
// a pass (the functions below are defined with the pass,
// passagem_esocial.cpp).
#pragma once

#include "configuracao_envio.h"
#include "servicos.h"
#include "sessao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>

namespace zorv::esocial {

class PassagemESocial;
class TeSocialComp;

// The pauses of a pass: after a batch and at the end of a stage, and after
// a post that failed.
inline constexpr int kPausaEntreLotesMs = 2000;
inline constexpr int kPausaAposFalhaMs = 20000;
// How long a stop lets a post under way wait for its answer.
inline constexpr int kGracaPostagemMs = 5000;

// A wait of a pass: false when `parar` turned true before `ms` went by.
using EsperaPassagem = std::function<bool(int ms, const std::atomic_bool& parar)>;
// The real one, which notices the stop within a few milliseconds.
bool EsperaInterrompivel(int ms, const std::atomic_bool& parar);

// A company as a pass sees it.
struct EmpresaPassagem {
    int id = 0;
    int ambiente = 1;           // ESOCIAL_AMBIENTE (0 official)
    bool cargaInicial = false;  // ESOCIAL_CARGA_INICIAL
    QDate dataInicial;          // ESOCIAL_DATA_INICIAL
    int fase = 0;               // from the configuration (0 when it failed)
    QDate dataAtivo;            // the send pass's reference date (DataAtivo)
    QString status;             // the switch (FO_ES_ENVIO.STATUS): AB or ZE
    QString evento;             // FO_ES_ENVIO.EVENTO ("S9999": remove the employer)
    TpTpAmb tpAmb = TpTpAmb::taProducaoRestrita;  // the environment the component was given
};

// The reference date of the send pass's lists of active employees: the
// company's initial date, or for an official company the working month the
// pass started on; never before 01/07/2018.
QDate DataAtivo(const EmpresaPassagem& empresa, const QDate& movimento);

// Runs a write of a pass (one statement, or a short transaction of its
// own) that throws ErroBanco. An update conflict is tried once more; a
// second one, or any other error, gives false after one "esocial" log line
// naming the company and the stage (the company is left to the next pass).
bool GravaComNovaTentativa(int empresa, const QString& etapa, const std::function<void()>& escrita);
// The same with `trabalho` inside one transaction on `db`.
bool EmTransacaoCurta(QSqlDatabase db, int empresa, const QString& etapa, const std::function<void()>& trabalho);

// What the passes take besides their attachment, flag and context.
struct AmbientePassagens {
    ContextoConfiguracao configuracao;
    EsperaPassagem espera = EsperaInterrompivel;
    // Run inside each company whose configuration succeeded, before its work.
    std::function<void(PassagemESocial&, const EmpresaPassagem&)> naEmpresa;
    // The send pass generates and sends the company's events (envio_etapas.h);
    // tests of the passes' frame alone turn it off.
    bool enviaEventos = true;
};

// The running pass as its stages see it.
class ContextoPassagem {
public:
    virtual ~ContextoPassagem() = default;

    virtual TipoPassagemESocial tipo() const = 0;
    // The pass's own attachment.
    virtual QSqlDatabase banco() const = 0;
    // The working context the pass started on (its connection is the pass's).
    virtual const Sessao& sessao() const = 0;
    virtual bool pararPedido() const = 0;
    // A wait the stop interrupts; false when the pass is to stop.
    virtual bool Espera(int ms) = 0;
    // The component of the company being worked on.
    virtual TeSocialComp& componente() = 0;
    // The pass's day and what it was given.
    virtual QDate hoje() const = 0;
    virtual const AmbientePassagens& ambiente() const = 0;
    // Signs, posts and stores the events collected in the component for the
    // batch `lote` of the company (envio_lote.h), on the pass's waits.
    virtual bool pEnviarLote(int empresa, int lote, int grupo, int sequencia = 0) = 0;
};

}  // namespace zorv::esocial

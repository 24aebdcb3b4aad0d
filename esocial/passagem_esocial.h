// The send pass and the query pass of the eSocial engine. Each runs on a
// thread of its own and works only on what it is given: the attachment
// opened on its thread (never the window's connection, nor a widget), a
// component of its own configured anew for every company, the working
// context copied when it started, and the stop flag of its executor.
//
// A pass walks the switched-on companies in id order, configures the
// component for each one from its certificate row and logs the outcome; the
// query pass then queries the company's waiting batches (consulta_lote.h).
// It stops between two companies, and in its waits, as soon as it is asked.
// Its writes run in short transactions of their own: none spans a post, a
// wait or a stop point, since QtSql starts every transaction in wait mode
// without a time limit.
#pragma once

#include "configuracao_envio.h"
#include "sessao.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zorv::esocial {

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

enum class TipoPassagemESocial { Envio, Consulta };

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

class PassagemESocial;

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

class PassagemESocial {
public:
    PassagemESocial(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                    const Sessao& sessao, const AmbientePassagens& ambiente);
    ~PassagemESocial();
    PassagemESocial(const PassagemESocial&) = delete;
    PassagemESocial& operator=(const PassagemESocial&) = delete;

    // The whole pass; returns when it has walked every company or was asked
    // to stop. A company that fails is logged and the next one follows.
    void Executa();

    // The companies of the pass, in id order: for sending, the switches AB
    // and ZE of companies active in the payroll and in eSocial; for querying,
    // every switch AB or ZE.
    QList<EmpresaPassagem> Empresas() const;

    TipoPassagemESocial tipo() const { return tipo_; }
    QSqlDatabase banco() const;
    const Sessao& sessao() const { return sessao_; }
    bool pararPedido() const { return parar_; }
    // A wait the stop interrupts; false when the pass is to stop.
    bool Espera(int ms);
    // The component of the company being worked on.
    TeSocialComp& componente() { return *componente_; }
    // Companies configured so far in this pass.
    int configuradas() const { return configuradas_; }
    // The pass's day and what it was given.
    QDate hoje() const;
    const AmbientePassagens& ambiente() const { return ambiente_; }

    // Signs, posts and stores the events collected in the component for the
    // batch `lote` of the company (envio_lote.h), on the pass's waits.
    bool pEnviarLote(int empresa, int lote, int grupo, int sequencia = 0);

private:
    void trabalhaEmpresa(EmpresaPassagem& empresa);
    QString etapa() const;

    TipoPassagemESocial tipo_;
    QString conexao_;
    const std::atomic_bool& parar_;
    Sessao sessao_;
    AmbientePassagens ambiente_;
    std::unique_ptr<TeSocialComp> componente_;
    int configuradas_ = 0;
};

}  // namespace zorv::esocial

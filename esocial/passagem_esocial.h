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

#include "contexto_passagem.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <memory>

namespace zorv::esocial {

class PassagemESocial : public ContextoPassagem {
public:
    PassagemESocial(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                    const Sessao& sessao, const AmbientePassagens& ambiente);
    ~PassagemESocial() override;
    PassagemESocial(const PassagemESocial&) = delete;
    PassagemESocial& operator=(const PassagemESocial&) = delete;

    // The whole pass; returns when it has walked every company or was asked
    // to stop. A company that fails is logged and the next one follows.
    void Executa();

    // The companies of the pass, in id order: for sending, the switches AB
    // and ZE of companies active in the payroll and in eSocial; for querying,
    // every switch AB or ZE.
    QList<EmpresaPassagem> Empresas() const;

    TipoPassagemESocial tipo() const override { return tipo_; }
    QSqlDatabase banco() const override;
    const Sessao& sessao() const override { return sessao_; }
    bool pararPedido() const override { return parar_; }
    bool Espera(int ms) override;
    TeSocialComp& componente() override { return *componente_; }
    // Companies configured so far in this pass.
    int configuradas() const { return configuradas_; }
    QDate hoje() const override;
    const AmbientePassagens& ambiente() const override { return ambiente_; }

    bool pEnviarLote(int empresa, int lote, int grupo, int sequencia = 0) override;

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

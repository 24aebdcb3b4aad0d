// The company's eSocial switches: the defaults of a new company, the rules
// of the " E-Social " box, and the two guarded changes (the environment,
// official or test, and the flag that the employer event S-1000 was sent by
// another program). A change is checked against the returns the service
// has accepted for the company (FO_ES_RET_LOTE / FO_ES_RET_LOTE_RETORNO
// with the process of FO_ES_ENVIO); after the company is saved the apply
// steps move the engine's state so that it starts over in the right place.
// The guards run before the save; the apply steps run inside the saving
// transaction and throw ErroBanco on failure, which rolls everything back.
#pragma once

#include "controlador_registro.h"

#include <QDate>
#include <QSqlDatabase>

namespace zorv {

class EmpresaESocial {
public:
    // `dados`: the company record (a row of EMPRESAS).
    explicit EmpresaESocial(ControladorRegistro* dados) : dados_(dados) {}

    // Values of a new company (test environment, generation on...); the
    // previous values become those defaults.
    void Padroes();
    // The environment and the flag as the record stands now become the
    // values the guards compare with (when the record enters edit).
    void GuardaAnteriores();
    int ambienteAnterior() const { return ambienteAnterior_; }
    int outroSoftwareAnterior() const { return outroSoftwareAnterior_; }

    // ---- screen rules ----------------------------------------------------
    bool ListaAmbienteHabilitada() const;  // "Gerar E-Social" ticked
    bool OutroSoftwareHabilitado() const;  // official environment
    bool IsencaoVisivel() const;           // tax class 80
    // Entering the PCD process edit: editable only for indicator 1; else
    // its value is cleared (in edit) and false is returned.
    bool ProcessoPcdEditavel();

    // ---- guards (before the save) ------------------------------------------
    // True: go on. A refusal shows its text ("Aviso"), puts the old
    // environment and flag back and returns false; a database error shows
    // "Erro" and returns false.
    bool ValidaAmbienteESocial();
    bool ValidaOutroSoftware();
    // The save will change the environment (the apply step moves or deletes
    // the engine's state).
    bool MudaAmbiente() const;

    // ---- apply steps (inside the saving transaction; throw ErroBanco) ------
    void AplicaAmbienteESocial(QSqlDatabase db, int idEmpresa);
    void AplicaOutroSoftware(QSqlDatabase db, int idEmpresa);

private:
    bool ativo() const;
    int inteiro(const QString& coluna, int seNulo) const;
    void restaura();
    int contaAceitos(QSqlDatabase db, int idEmpresa, const QString& extra) const;

    ControladorRegistro* dados_;
    int ambienteAnterior_ = 1;
    int outroSoftwareAnterior_ = 0;
};

}  // namespace zorv

// The e-mail registries: each login user's sender account (SI_CONTAS_EMAIL,
// one row per user kept by the triggers on UCTABUSERS, so it is only
// changed here) and the address book of recipients per company
// (SI_AGENDA_EMAIL). TFrmCadEmailUsuario and TFrmCadEmailAgenda (ui/) are
// the screens.
#pragma once

#include "declaracao_tela.h"
#include "rotinas.h"  // EnderecoEmailValido

#include <vector>

namespace zorv {

const DeclaracaoTela& DeclaracaoEmailUsuario();
const DeclaracaoTela& DeclaracaoEmailAgenda();

class CadEmailUsuario : public RegrasCadastro {
public:
    explicit CadEmailUsuario(ControladorRegistro* dados);
    // The user whose account is shown (-1: none).
    int pUsuario = -1;
    // Opens the statement on pUsuario's row; a user without a row gets an
    // empty screen.
    bool Abre() override;
    // The sender's address must be an address ("E-mail").
    bool AntesDeGravar() override;
};

class CadEmailAgenda : public RegrasCadastro {
public:
    explicit CadEmailAgenda(ControladorRegistro* dados);

    struct Empresa {
        int id;
        QString nome;
    };
    // The companies active in any application, by name (the list of the
    // field "Empresa").
    std::vector<Empresa> Empresas() const;

    // A new contact belongs to the screen's company.
    void NovoRegistro() override;
};

}  // namespace zorv

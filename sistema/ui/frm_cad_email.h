// TFrmCadEmailUsuario ("Configuração conta de e-mail do usuário"): the
// logged user's sender account, changed only (no Incluir, Excluir or
// search). TFrmCadEmailAgenda ("Agenda de e-mail destinatários"): the
// address book. The caller sets pCon (and pUsuario), calls Executar and
// frees the screen.
#pragma once

#include "cad_email.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrmCadEmailUsuario : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadEmailUsuario(QWidget* pai = nullptr);
    CadEmailUsuario regras;
    int pUsuario = -1;

public slots:
    void FormShow() override;
};

class TFrmCadEmailAgenda : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadEmailAgenda(QWidget* pai = nullptr);
    CadEmailAgenda regras;

public slots:
    void FormShow() override;
    void BtEditarClick() override;
};

}  // namespace zorv

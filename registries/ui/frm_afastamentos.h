// TFrmAfastamentos: the leaves of one employee ("Afastamento" and "Lista");
// the first tab is usable only while a row is included or changed. In the
// inactivation mode of a self-employed person the caption reads "Autônomo -
// Inativar" and the reason is not asked (every row is stored with 99). The
// caller sets pCon, pIdFuncionario and pInativar, calls Executar and frees
// it.
#pragma once

#include "afastamentos.h"
#include "frm_cadastro.h"

class QTableView;

namespace zorv {

struct ContextoTela;

class TFrmAfastamentos : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmAfastamentos(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pIdFuncionario = -1;
    bool pInativar = false;

    CadAfastamentos regras;
    QTableView* dbgLista = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;

protected:
    void MontaPaginas() override;

private:
    void habilitaPagina();
};

}  // namespace zorv

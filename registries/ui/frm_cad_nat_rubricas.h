// TFrmCadNatRubricas: "Natureza da rubrica", the eSocial natures of rubrics
// to read (nothing is included, changed or deleted here): the list of every
// nature by code with the current one's description beneath it, and the
// whole row on "Dados". "Localizar" searches by name. The caller sets pCon
// and pCodigo (the nature shown first; -1 the first of the list), calls
// Executar and frees it.
#pragma once

#include "cad_nat_rubricas.h"
#include "frm_cadastro.h"

class QPlainTextEdit;
class QTableView;

namespace zorv {

struct ContextoTela;

class TFrmCadNatRubricas : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadNatRubricas(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pCodigo = -1;
    CadNatRubricas regras;
    QTableView* dbgLista = nullptr;
    QPlainTextEdit* memDescricao = nullptr;  // the current nature's description, under the list

public slots:
    void FormShow() override;

protected:
    void MontaPaginas() override;

private:
    void mostraDescricao();
};

}  // namespace zorv

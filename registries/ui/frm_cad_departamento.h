// TFrmCadDepartamento: "Cadastro de departamentos e tomador de serviços".
// The SEFIP code decides whether the panel "Dados complementares" (address,
// inscription, rates, activity) shows; the tax lotation is chosen in a
// look-up whose registry button opens the lotation registry. The caller
// sets pCon and pCodigo (the department's id, -1 for none), calls Executar
// and frees it.
#pragma once

#include "cad_departamento.h"
#include "frm_cadastro.h"

class QComboBox;
class QGroupBox;

namespace zorv {

struct ContextoTela;

class TFrmPesqPadrao;
class TDBCheckDocEdit;

class TFrmCadDepartamento : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadDepartamento(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pCodigo = -1;

    CadDepartamento regras;

    TFrmPesqPadrao* FrmPesqLotacao = nullptr;
    QGroupBox* gbComplementares = nullptr;
    TDBCheckDocEdit* edMatricula = nullptr;
    QComboBox* cbCnae = nullptr;

public slots:
    void FormShow() override;

protected:
    void MontaPaginas() override;

private:
    void mostraRegistro();
    void mostraPainel();
    void mostraCnae();
    void escolheuLotacao();
    void abreLotacao();
};

}  // namespace zorv

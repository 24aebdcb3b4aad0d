// TFrmCadLotacoesTrib: "Lotações tributárias" of a company, with the FPAS
// look-up buttons and the group "Pessoa tomadora" shown only for the types
// that have a contracting party. The caller sets pCon, pCodigo and
// pEmpresa, calls Executar and frees it.
#pragma once

#include "cad_lotacoes_trib.h"
#include "frm_cadastro.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace zorv {

struct ContextoTela;

class TFrmCadLotacoesTrib : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadLotacoesTrib(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    CadLotacoesTrib regras;
    int pCodigo = -1;
    int pEmpresa = -1;

    QComboBox* cbTipoLotacao = nullptr;
    QGroupBox* grpTomadora = nullptr;
    QPushButton* btnFpas = nullptr;
    QPushButton* btnTerceiros = nullptr;

    // Fills the lotation types from the database (at show, or by a test).
    void CarregaTipos();

public slots:
    void FormShow() override;
    void btnFpasClick();

protected:
    void MontaPaginas() override;

private:
    void mostraTomadora();
};

}  // namespace zorv

// TFrmCadCat: "CAT - Comunicação de Acidente de Trabalho", the work-accident
// communications of one employee on three pages ("Dados da CAT", "Atestado
// médico", "Testemunhas"), searched among that employee's and printed. The
// caller sets pCon and pIdFuncionario, calls Executar and frees it.
#pragma once

#include "cad_cat.h"
#include "frm_cadastro.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmCadCat : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadCat(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pIdFuncionario = -1;

    CadCat regras;
    QComboBox* cbSituacao = nullptr;  // the generating situations
    QLabel* lblMunicipio = nullptr;
    QToolButton* btnMunicipio = nullptr;
    // The municipality dialog; tests replace it (the town's code, 0 for none).
    CadCat::DialogoMunicipio dialogoMunicipio;

public slots:
    void FormShow() override;
    void BtRelatoriosClick() override;
    void btnMunicipioClick();

protected:
    void MontaPaginas() override;

private:
    void mostraDados();
};

}  // namespace zorv

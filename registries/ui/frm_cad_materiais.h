// TFrmCadMateriais: "Materiais, uniformes e epi", with the page "Relatório"
// that prints the company's list. The caller sets pCon, calls Executar and
// frees it.
#pragma once

#include "cad_materiais.h"
#include "frm_cadastro.h"

class QPushButton;
class QRadioButton;

namespace zorv {

class TFrmCadMateriais : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadMateriais(QWidget* pai = nullptr);

    CadMateriais regras;

    QWidget* tabRelatorio = nullptr;
    QList<QRadioButton*> rgTipo;  // Ambos, Material / uniforme, EPI
    QPushButton* btn_imprimir = nullptr;

    CadMateriais::Lista listaEscolhida() const;

public slots:
    void BtIncluirClick() override;
    void BtEditarClick() override;
    void BtExcluirClick() override;
    void BtRelatoriosClick() override;
    void btn_imprimirClick();

protected:
    void MontaPaginas() override;
};

}  // namespace zorv

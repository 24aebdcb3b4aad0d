// TFrmCadEstabelecimento: the establishments of one company
// (cad_estabelecimento.h). The caller sets pCon, pEmpresa, pFilial and
// pNovoItem, calls Executar and frees it; the screen closes by itself after
// the only establishment was deleted.
#pragma once

#include "cad_estabelecimento.h"
#include "frm_cadastro.h"

class QLabel;
class QPushButton;

namespace zorv {

class TFrmCadEstabelecimento : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadEstabelecimento(QWidget* pai = nullptr);

    CadEstabelecimento regras;
    int pEmpresa = -1;
    int pFilial = 0;
    bool pNovoItem = false;

    QLabel* lblEmpresa = nullptr;
    QPushButton* btn_cnpj = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;
    void BtExcluirClick() override;
    void DSDadosStateChange() override;

protected:
    void MontaPaginas() override;

private:
    void ajustaTipoInscricao();
};

}  // namespace zorv

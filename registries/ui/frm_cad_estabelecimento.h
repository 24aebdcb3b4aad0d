// TFrmCadEstabelecimento: the establishments of one company
// (cad_estabelecimento.h). The caller sets pCon, pEmpresa, pFilial and
// pNovoItem, calls Executar and frees it; the screen closes by itself after
// the only establishment was deleted. The municipality dialog, the FPAS
// look-up and the banks and agencies registry are opened by class name
// through the screen registry; servicoCep answers the "CEP" button.
#pragma once

#include "cad_estabelecimento.h"
#include "frm_cadastro.h"

#include <memory>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmPesqPadrao;

class TFrmCadEstabelecimento : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadEstabelecimento(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    // Extras: "pNovoItem", "filialDeTrabalho", and "pCampo", the column to
    // show (its tab and its editor) on opening.
    void Recebe(const ContextoTela& c);
    // What the company registry gets back: 1 when the working
    // establishment was deleted, else 0.
    int Resultado() const { return regras.filialDeTrabalhoExcluida ? 1 : 0; }

    CadEstabelecimento regras;
    int pEmpresa = -1;
    int pFilial = 0;
    bool pNovoItem = false;
    QString campoInicial_;
    std::shared_ptr<ServicoCep> servicoCep;

    QLabel* lblEmpresa = nullptr;
    QLabel* lblId = nullptr;
    QPushButton* btn_cnpj = nullptr;
    QPushButton* btn_correios = nullptr;
    QLabel* lblMunicipio = nullptr;
    QToolButton* btnMunicipio = nullptr;
    QComboBox* cbTipoEndereco = nullptr;
    QComboBox* cbCnae = nullptr;
    QPushButton* btnFpas = nullptr;
    QPushButton* btnTerceiros = nullptr;
    TFrmPesqPadrao* FrmPesqAgencia = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;
    void BtExcluirClick() override;
    void DSDadosStateChange() override;
    void btnMunicipioClick();
    void btn_correiosClick();
    void btnFpasClick();

protected:
    void MontaPaginas() override;

private:
    void ajustaTipoInscricao();
    void mostraRegistro();
    // The municipality dialog of a state: the chosen code, 0 when cancelled.
    int dialogoMunicipio(const QString& uf);
};

}  // namespace zorv

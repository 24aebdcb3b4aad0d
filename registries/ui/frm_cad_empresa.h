// TFrmCadEmpresa: the company registry's form (cad_empresa.h) — the
// declared pages plus the establishments of the company with "Novo
// estabelecimento", the eSocial box's rules and certificate button, the
// yearly chart-of-accounts rows and the logo. The caller sets pCon and
// pEmpresa, calls Executar (the new company's id after an insert, -1 after
// the working company was deleted, else 0) and frees it.
#pragma once

#include "cad_empresa.h"
#include "frm_cadastro.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zorv {

class TFrmCadEmpresa : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadEmpresa(QWidget* pai = nullptr);

    CadEmpresa regras;
    int pEmpresa = -1;

    QLabel* lblId = nullptr;
    QTableWidget* DBGridSel = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* SBCadastro = nullptr;  // certificates
    QTableWidget* gridAnual = nullptr;
    QPushButton* btnCadastroPlano = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnLogo = nullptr;

    // The screen's result once it was closed.
    int Resultado() const { return regras.Resultado(); }

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtGravarClick() override;
    void BtExcluirClick() override;
    void BtSairClick() override;
    void DSDadosStateChange() override;

protected:
    void MontaPaginas() override;

private:
    void mostraEstabelecimentos();
    void mostraAnual();
    void mostraLogo();
    void aplicaRegrasTela();
    void abreEstabelecimento(int filial, bool novo);
};

}  // namespace zorv

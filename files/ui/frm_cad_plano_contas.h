// TFrmCadPlanoContas: "Plano de contas - contas", the accounts of one chart
// ("Dados" and "Lista"), and TFrmCadGrupoPlanoContas: "Plano de contas -
// nome", the charts with their copy and the button to their accounts. The
// caller sets pCon, pEmpresa (and for the accounts pid_Cta_Empresa), calls
// Executar and frees it.
#pragma once

#include "frm_cadastro.h"
#include "plano_contas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmCadPlanoContas : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadPlanoContas(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pEmpresa = -1;
    int pid_Cta_Empresa = -1;
    CadPlanoContas regras;

    QTableWidget* dbgLista = nullptr;
    QLabel* lblBusca = nullptr;
    QLineEdit* edtBusca = nullptr;
    QPushButton* btnTiraFiltro = nullptr;
    QToolButton* btnReferencial = nullptr;
    QLabel* lblReferencial = nullptr;

    // The list's order-and-search column (index of the list's columns) and
    // its direction; clicking the same title again reverses it.
    void OrdenaPor(int coluna);
    void MostraLista();

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;

protected:
    void MontaPaginas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraReferencial();
    void escolheReferencial();
    int colunaBusca_ = 0;
    bool ascendente_ = true;
};

class TFrmCadGrupoPlanoContas : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadGrupoPlanoContas(QWidget* pai = nullptr);

    int pEmpresa = -1;
    CadGrupoPlanoContas regras;
    QLabel* lblCodigo = nullptr;
    QPushButton* btnCopiar = nullptr;
    QPushButton* btnContas = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtExcluirClick() override;
    void btnCopiarClick();
    void btnContasClick();

protected:
    void MontaPaginas() override;

private:
    void mostraCodigo();
};

}  // namespace zorv

// TFrmCadEmpresa: the company registry's form (cad_empresa.h) — the
// declared pages plus the establishments of the company with "Novo
// estabelecimento", the eSocial box's rules and certificate button, the
// yearly chart-of-accounts rows and the logo. The caller sets pCon and
// pEmpresa, calls Executar (the new company's id after an insert, -1 after
// the working company was deleted, else 0) and frees it.
#pragma once

#include "cad_empresa.h"
#include "frm_cadastro.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zorv {

struct ContextoTela;

class TFrmPesqPadrao;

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
    QPushButton* btnAux_incluir = nullptr;
    QPushButton* btnAux_Alterar = nullptr;
    QPushButton* btnAux_Gravar = nullptr;
    QPushButton* btnAux_Cancelar = nullptr;
    QLineEdit* edtAno = nullptr;
    QComboBox* cbPlano = nullptr;
    // Lists of other tables.
    QComboBox* cbNatureza = nullptr;
    QLabel* lblMatriz = nullptr;
    QComboBox* cbMatriz = nullptr;
    QComboBox* cbCertificado = nullptr;
    QComboBox* cbGrupoHistorico = nullptr;
    QComboBox* cbSimples = nullptr;
    QGroupBox* gbPisCofins = nullptr;
    QGroupBox* gbSimples = nullptr;
    // Look-up frames: accountant, responsible person, eSocial responsible.
    TFrmPesqPadrao* FrmPesqContabilista = nullptr;
    TFrmPesqPadrao* FrmPesqResponsavel = nullptr;
    TFrmPesqPadrao* FrmPesqRespESocial = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnLogo = nullptr;

    // The screen's result once it was closed.
    int Resultado() const { return regras.Resultado(); }

public slots:
    void FormShow() override;
    // Extra "pCampo": the column to show (its tab and its editor) on opening.
    void Recebe(const ContextoTela& c);
    void BtIncluirClick() override;
    void BtGravarClick() override;
    void BtExcluirClick() override;
    void BtSairClick() override;
    void DSDadosStateChange() override;

protected:
    void MontaPaginas() override;

private:
    void montaComplementares();
    void montaFolha();
    void montaContabilidade();
    void montaFiscal();
    void carregaListas();
    void mostraPesquisas();
    QString campoInicial_;
    int filtroResponsavel_ = -1;  // the company whose responsible persons the look-up lists
    void mostraAnoAtual();
    void aplicaEstadoAnual();
    // The frame of a column, and the column of a frame.
    void ligaPesquisa(TFrmPesqPadrao* f, const QString& coluna);
    void mostraEstabelecimentos();
    void mostraAnual();
    void mostraLogo();
    void aplicaRegrasTela();
    void abreEstabelecimento(int filial, bool novo);
};

}  // namespace zorv

// TFrmCadFuncionario: the employee registry's form (cad_funcionario.h). Tabs
// 1 to 3 edit the record; tabs 4 to 9 host the detail sets and buttons of
// their own screens. The navigator and Alt with the arrows move in the
// establishment's list of the working month; the four read-only boxes of
// the first tab open the history dialogs. The caller sets pCon, pEmpresa,
// pFilial, pCodigo, pAno, pMes (and vpagDados), calls Executar and frees it.
#pragma once

#include "cad_funcionario.h"
#include "frm_cadastro.h"

#include <memory>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zorv {

struct ContextoTela;

class AbasFuncionario;
class ServicoCep;
class TFrmPesqPadrao;
class TFrameTelefone;

class TFrmCadFuncionario : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadFuncionario(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);
    // The parameters that open the registry of the code in `coluna`.
    ParametrosTela parametrosDoCodigo(const QString& coluna) const;

    CadFuncionario regras;
    int& pEmpresa = regras.pEmpresa;
    int& pFilial = regras.pFilial;
    int& pCodigo = regras.pCodigo;
    int& pAno = regras.pAno;
    int& pMes = regras.pMes;
    int& vpagDados = regras.vpagDados;
    // Opened on a field (extra "pCampo", a column of the employee) or a tab
    // (extra "pPagina"): the pending-data check points at what to fix.
    QString campoInicial;
    int paginaInicial = -1;
    // The postal-code service of the "CEP" button (none: the button does
    // nothing).
    std::shared_ptr<ServicoCep> servicoCep;

    QComboBox* vfuncat = nullptr;
    QToolButton* btnCategoria = nullptr;
    QLineEdit* edt_sal = nullptr;
    QLineEdit* edt_fun = nullptr;
    QLineEdit* edt_dep = nullptr;
    QLineEdit* edt_turno = nullptr;
    QWidget* pnlPrazo = nullptr;
    TFrmPesqPadrao* FrmPesqSindicato = nullptr;
    TFrmPesqPadrao* FrmPesqBancoAgencia = nullptr;
    TFrmPesqPadrao* FrmPesqTabSalario = nullptr;  // hidden: salary by table is not offered
    QGroupBox* gbConta = nullptr;
    QComboBox* cbEndTipo = nullptr;
    TFrameTelefone* FrameTelefone = nullptr;
    QPushButton* btn_correios = nullptr;
    QPushButton* btnCidade = nullptr;
    QPushButton* btnCidadeNasc = nullptr;
    QPushButton* Btnemail1 = nullptr;
    QPushButton* btnAfastamentos = nullptr;
    QToolButton* DBNavegador[4] = {};  // first, prior, next, last
    QList<QLabel*> cabecalhos;          // the read-only header of tabs 2 to 9
    AbasFuncionario* abas = nullptr;    // the widgets of tabs 4 to 9

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;
    void BtGravarClick() override;
    void BtCancelarClick() override;
    void BtExcluirClick() override;
    void BtLocalizarClick() override;
    void DSDadosStateChange() override;
    void LocalizaAtivos();
    void LocalizaTodos();

protected:
    void MontaPaginas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The tab of campoInicial (its editor focused), else paginaInicial.
    void mostraCampoInicial();
    QFormLayout* grupo(QGridLayout* grade, QWidget* pagina, const QString& titulo, int linha, int coluna,
                       int linhas = 1, int colunas = 1);
    QWidget* poe(QFormLayout* f, QWidget* pagina, const char* coluna);
    QLineEdit* caixaMes(const QString& nome);
    void poeAvanca(QWidget* pagina, QGridLayout* grade, int linha);
    void localiza(bool ativos);
    void mostraRegistro();
    void mostraEstado();
    void mostraMes();
    void carregaQuadros();
    void leQuadros();
    void municipio(bool nascimento);
    void navega(CadFuncionario::Movimento m);
    void abreSindicatos();
    void abreAgencias();
};

}  // namespace zorv

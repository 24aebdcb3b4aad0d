// The four history dialogs of the employee registry in one class, chosen by
// TipoHistorico: "Salarios" (TFrmSalarios), "Funções" (TFrmFuncoes),
// "Departamentos" (TFrmDepartamentos) and "Grade de horário"
// (TFrmHorarioGrade). The first tab holds the notice and the row's date and
// value (the amount, the function or department look-up, the company's
// grades); the second lists the rows, newest first. The caller sets pCon,
// pIdFuncionario, pEmpresa, pAno, pMes and pIncluindo, calls Executar and
// frees it.
#pragma once

#include "frm_cadastro.h"
#include "historico_funcionario.h"

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmPesqPadrao;

class TFrmHistoricoFuncionario : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmHistoricoFuncionario(TipoHistorico tipo, QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pIdFuncionario = -1;
    int pEmpresa = -1;
    int pAno = 0;
    int pMes = 0;
    bool pIncluindo = false;
    QDate pAdmissao;  // the admission typed on the employee registry

    HistoricoFuncionario regras;

    QLabel* lblAviso = nullptr;
    TFrmPesqPadrao* FrmPesq = nullptr;   // function or department
    QComboBox* cbGrade = nullptr;        // schedule grade
    QToolButton* btnCadGrade = nullptr;  // "F4 - Abre o cadastro"
    QTableView* dbgLista = nullptr;

public slots:
    void FormShow() override;
    void BtGravarClick() override;

protected:
    void MontaPaginas() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraValor();
    void escolheu();
    void abreCadastro();
    void carregaGrades();
    void focaCampo(const QString& campo);
};

}  // namespace zorv

// TFrmControleValeTransp: "Lançamento de vale transporte", the thin form
// over ControleValeTransp. The caller sets sessao and pIdFuncionario
// (the employee to stand on, -1 for the first) and calls Executar. The list
// of the session's company and month starts on that employee's
// establishment (the session's without one) and follows the one chosen in
// the establishment box.
#pragma once

#include "controle_vale_transp.h"
#include "sessao.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zorv {

struct ContextoTela;

class SeletorEstabelecimento;

class TFrmControleValeTransp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmControleValeTransp(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);
    ~TFrmControleValeTransp() override;

    Sessao sessao;
    int pIdFuncionario = -1;

    void Prepara();
    int Executar();

    std::unique_ptr<ControleValeTransp> regras;

    SeletorEstabelecimento* seletor = nullptr;
    QLineEdit* edtLocalizar = nullptr;
    QTableWidget* grdFuncionarios = nullptr;
    QPushButton* btnSeleciona = nullptr;
    QSpinBox* edtDias = nullptr;
    QPushButton* btnLancar = nullptr;
    QComboBox* cbLinha = nullptr;
    QSpinBox* edtPorDia = nullptr;
    QSpinBox* edtPorMes = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QTableWidget* grdLancamentos = nullptr;
    QPushButton* btnFechar = nullptr;

    // The employee of the current row, -1 when none.
    int funcionarioAtual() const;

public slots:
    void btnGravarClick();
    void btnExcluirClick();
    void btnLancarClick();
    void btnSelecionaClick();

private:
    // The chosen establishment's employees, on pIdFuncionario or the first.
    void abreEstabelecimento();
    void mostraFuncionarios();
    void mostraLancamentos();
    std::vector<ControleValeTransp::Lancamento> lancamentos_;
};

}  // namespace zorv

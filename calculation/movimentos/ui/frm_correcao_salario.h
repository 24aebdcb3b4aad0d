// TFrmCorrecaoSalario: "Correção de salários", the thin form over
// CorrecaoSalario. The caller sets sessao (connection, company,
// establishment and working month) and calls Executar; the list of the session's company starts on the session's
// establishment and follows the one chosen in the establishment box.
#pragma once

#include "correcao_salario.h"
#include "sessao.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zorv {

class SeletorEstabelecimento;

class TFrmCorrecaoSalario : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCorrecaoSalario(QWidget* pai = nullptr);
    ~TFrmCorrecaoSalario() override;

    Sessao sessao;

    // Builds the logic on the caller's values, fills the filters and lists
    // every employee selected (what Executar does before showing).
    void Prepara();
    int Executar();

    std::unique_ptr<CorrecaoSalario> regras;

    SeletorEstabelecimento* seletor = nullptr;
    QComboBox* cbDepartamento = nullptr;
    QComboBox* cbFuncao = nullptr;
    QRadioButton* rbHorista = nullptr;
    QRadioButton* rbMensalista = nullptr;
    QRadioButton* rbAmbos = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QLineEdit* edtLocalizar = nullptr;
    QTableWidget* grdSalario = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QLineEdit* edtPercentual = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtArredondamento = nullptr;
    QPushButton* btnCalcular = nullptr;
    QLineEdit* edtMotivo = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnFechar = nullptr;

public slots:
    void btnFiltrarClick();
    void btnSelecionarClick();
    void btnCalcularClick();
    void btnGravarClick();
    void btnRelatorioClick();

private:
    // Another establishment chosen: its employees, as on opening.
    void abreEstabelecimento();
    // The filtered list with every employee selected.
    void listaTodos();
    void mostraLinhas();
};

}  // namespace zorv

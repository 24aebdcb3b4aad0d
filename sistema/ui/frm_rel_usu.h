// TFrmRelUsu ("Relatórios do usuário"): the base registry form over the
// user's templates (RelUsu, rel_usuario.h), with the page "Montagem" that
// holds the designer: the columns of the employee list (tick, order, width,
// alignment), the grouping field, the title and the orientation, and a
// second tab with the template's text, checked against the schema before it
// is saved. The caller sets pCon and host, runs Executar and frees it.
#pragma once

#include "desenho_relatorio.h"
#include "frm_cadastro.h"
#include "rel_usuario.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zorv {

class TRelatorios;

class TFrmRelUsu : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmRelUsu(QWidget* pai = nullptr);

    RelUsu regras;
    TRelatorios* host = nullptr;

    // Designer.
    QTabWidget* tabsMontagem = nullptr;
    QWidget* tabColunas = nullptr;
    QLabel* lblAviso = nullptr;
    QLineEdit* edTitulo = nullptr;
    QRadioButton* rbRetrato = nullptr;
    QRadioButton* rbPaisagem = nullptr;
    QComboBox* cbGrupo = nullptr;
    QTableWidget* grdColunas = nullptr;  // one row per field: ticked, field, width, alignment
    QPushButton* btSobe = nullptr;
    QPushButton* btDesce = nullptr;
    QPushButton* btGravarMontagem = nullptr;
    QPushButton* btVisualizar = nullptr;
    // Template text.
    QPlainTextEdit* mmoModelo = nullptr;
    QPushButton* btGravarTexto = nullptr;

    // The designer's choices as they stand on screen, and the reverse.
    DesenhoRelatorio DesenhoDaTela() const;
    void MostraDesenho(const DesenhoRelatorio& d);
    // Shows the page "Montagem" with the record's template.
    void AbreMontagem();
    // Moves a field's row up (-1) or down (+1).
    void MoveLinha(int linha, int sentido);

public slots:
    void BtIncluirClick() override;
    void BtGravarClick() override;
    void BtRelatoriosClick() override;
    void BtLocalizarClick() override;
    void btGravarMontagemClick();
    void btVisualizarClick();
    void btGravarTextoClick();

protected:
    void MontaPaginas() override;

private:
    // Saves the designer's choices as the record's template.
    bool gravaMontagem();
};

}  // namespace zorv

// TFrm_cadaux: the detail grid a registry screen embeds for a detail table
// (tax brackets, salary tables, bank agencies): a grid over the owner's
// detail set with its own small toolbar and pop-up menu.
#pragma once

#include "cadaux.h"

#include <QFrame>

class QAction;
class QLabel;
class QPushButton;
class QTableView;

namespace zorv {

class ModeloRegistros;

class TFrm_cadaux : public QFrame {
    Q_OBJECT
public:
    explicit TFrm_cadaux(QWidget* pai = nullptr);

    // DsDadosAux: the owner's detail set; `colunas` chooses the fields shown.
    void DefineDados(ControladorRegistro* dados, const QStringList& colunas = QStringList());
    AcoesCadAux acoes;

    QTableView* DbGrid_aux;
    QWidget* PArquivos;
    QPushButton* BtIncluir;
    QPushButton* BtAlterar;
    QPushButton* BtExcluir;
    QPushButton* BtnGravarAux;
    QPushButton* BtnCancelarAux;
    QLabel* lblDica;
    QAction* act_incluir;
    QAction* act_alterar;
    QAction* act_excluir;
    QAction* act_gravar;
    QAction* act_cancelar;

public slots:
    void DsDadosAuxStateChange();

private:
    void mostraAtual();
    ModeloRegistros* modelo_ = nullptr;
};

}  // namespace zorv

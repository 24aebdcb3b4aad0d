// TFrmCadFeriado: the holidays screen "Feriado", a plain form with the list
// and direct insert and delete over CadFeriado (cad_feriado.h). The caller
// sets pConexao, calls Executar and frees it.
#pragma once

#include "cad_feriado.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace zorv {

class TFrmCadFeriado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadFeriado(QWidget* pai = nullptr);

    QSqlDatabase pConexao;
    CadFeriado logica;

    // Fills the states (the first chosen), sets the date to today, reads the
    // list and shows the screen modally.
    int Executar();
    // Everything Executar does before showing the screen.
    void Prepara();

    // The municipality look-up over the towns of a state (its
    // abbreviation): true with a code above 0 and its name when one was
    // chosen. "Consulta municípios" by default; tests put their own.
    std::function<bool(const QString& uf, int& codigo, QString& nome)> escolheMunicipio;

    QTabWidget* pagDados;
    QLineEdit* edData;
    QList<QRadioButton*> rgTipo;  // Nacional, Estadual, Municipal
    QComboBox* cbEstado;
    QLineEdit* edCidade;
    QToolButton* btMunicipio;
    QLineEdit* edCodMunicipio;  // hidden
    QLineEdit* edDescricao;
    QPushButton* btInserir;
    QPushButton* btExcluir;
    QPushButton* btSair;
    QTableWidget* grdFeriados;

    int tipo() const;

public slots:
    void TipoClick();
    void btMunicipioClick();
    void btInserirClick();
    void btExcluirClick();

private:
    void mostraLista();
    bool procuraMunicipio(const QString& uf, int& codigo, QString& nome);
};

}  // namespace zorv

// TFrmPendencias ("Pendências da folha"): the reference date, "Verificar"
// and the list of Pendencias (pendencias.h). The caller sets the session,
// runs Executar and frees the screen.
#pragma once

#include "pendencias.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace zorv {

class TFrmPendencias : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPendencias(QWidget* pai = nullptr);

    Sessao sessao;
    Pendencias logica;

    // Sets the reference date to today and shows the screen modally.
    int Executar();
    void Prepara();

    QDateEdit* EdtDataRef;
    QPushButton* btVerificar;
    QPushButton* btSair;
    QTableWidget* grdLista;

public slots:
    void btVerificarClick();

private:
    void mostraLista();
};

}  // namespace zorv

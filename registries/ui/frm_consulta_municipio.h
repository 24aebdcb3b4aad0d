// TFrmConsultaMunicipio: "Consulta municípios", the towns of a state.
// Typing positions on the first name that starts with the text (case
// ignored, accents not); Enter or a double click chooses the row (pcmucod,
// pcmunome). The caller sets pConexao and pUf, calls Executar (true when a
// town was chosen) and frees it.
#pragma once

#include "cad_sindicatos.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace zorv {

class TFrmConsultaMunicipio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaMunicipio(QWidget* pai = nullptr);

    QSqlDatabase pConexao;
    QString pUf;
    int pcmucod = 0;
    QString pcmunome;

    ConsultaMunicipio logica;

    QLineEdit* edtBusca;
    QTableWidget* grdMunicipios;

    // Lists the state's towns and shows the dialog; false without a state
    // ("Informe o estado") or when cancelled.
    bool Executar();
    // The list of the state, without showing the dialog.
    bool Carrega();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escolhe();
};

}  // namespace zorv

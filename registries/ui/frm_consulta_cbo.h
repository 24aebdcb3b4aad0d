// TFrmConsultaCbo: "Consulta CBO". Typing in the search box filters the
// occupations by name; arrows move one row and page keys ten; a click on a
// column's title orders by it, a second click the other way; Enter or a
// double click chooses the row (pcbocod). The caller may set psql and
// pConexao, calls Executar (true when a code was chosen) and frees it.
#pragma once

#include "cad_funcoes.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace zorv {

class TFrmConsultaCbo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaCbo(QWidget* pai = nullptr);

    QSqlDatabase pConexao;
    QString psql = QStringLiteral("select CBOCOD, CBONOM from CODIGO_CBO order by CBONOM");
    QString pcbocod;

    ConsultaCbo logica;

    QLineEdit* edtBusca;
    QTableWidget* grdCbo;

    bool Executar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void escolhe();
};

}  // namespace zorv

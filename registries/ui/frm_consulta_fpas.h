// TFrmConsultaFpas: "Consulta códigos FPAS e terceiros". The upper grid
// lists the FPAS codes (edits saved at once), the lower one the current
// FPAS's other-entity rows; a double click chooses (escolha), ESC cancels.
#pragma once

#include "cad_lotacoes_trib.h"

#include <QDialog>

class QTableView;

namespace zorv {

class TFrmConsultaFpas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaFpas(QWidget* pai = nullptr);

    // Opens the codes on the connection, positioned on `codigo` (the FPAS
    // typed on the calling screen), and shows the dialog; true with a
    // choice in `escolha`.
    bool Executar(const QSqlDatabase& db, const QString& codigo = {});
    // Opens and positions without showing (Executar's first half).
    bool Prepara(const QSqlDatabase& db, const QString& codigo = {});

    ConsultaFpas consulta;
    std::optional<EscolhaFpas> escolha;

    QTableView* grdFpas;
    QTableView* grdTerceiros;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

public slots:
    void grdFpasDblClick();
    void grdTerceirosDblClick();
};

}  // namespace zorv

// TFrmEditaModelo: the text of the template a report was opened from, as
// the preview's "Editar" shows it (EditaModelo, edita_modelo.h).
#pragma once

#include "edita_modelo.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zorv {

class TRelatorios;

class TFrmEditaModelo : public QDialog {
    Q_OBJECT
public:
    TFrmEditaModelo(QSqlDatabase db, const QString& nome, QWidget* pai = nullptr);

    EditaModelo logica;
    QPlainTextEdit* mmoModelo;
    QPushButton* btGravar;
    QPushButton* btSair;

    // Reads the template ("Relatório não encontrado." when it is gone) and
    // shows the window modally.
    int Executar();
    bool Prepara();

public slots:
    void btGravarClick();
};

// The preview's "Editar": the host's loaded template in the editor.
void EditaModeloDoPreview(TRelatorios& host, QWidget* pai);

}  // namespace zorv

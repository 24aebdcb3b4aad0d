// The converter's one window: banner, the list of what is imported, the
// "Importar" button, the progress caption and bar, cancel, and the error
// memo. The run is ConversorMudalor's; the window only shows it.
#pragma once

#include "conversor.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace zorv::mudalor {

class FrmMudalor : public QWidget {
    Q_OBJECT
public:
    explicit FrmMudalor(OpcoesMudalor opcoes, QWidget* parent = nullptr);

    QPushButton* btnImportar() const { return btnImportar_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QLabel* lblPgr() const { return lblPgr_; }
    QPlainTextEdit* MmoErr() const { return mmoErr_; }
    QProgressBar* barra() const { return barra_; }

public slots:
    // btnImportarClick: the whole run, on this thread, repainting as it goes.
    bool importar();

private:
    OpcoesMudalor opcoes_;
    QPushButton* btnImportar_;
    QPushButton* btnCancelar_;
    QLabel* lblPgr_;
    QPlainTextEdit* mmoErr_;
    QProgressBar* barra_;
    bool cancelar_ = false;
    bool rodando_ = false;
};

}  // namespace zorv::mudalor

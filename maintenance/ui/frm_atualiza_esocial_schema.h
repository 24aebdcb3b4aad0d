// "Atualizador de schema do E-Social": "Atualizar", the log list of the
// steps and the schema files installed, the bar and the status bar of three
// panels (remaining time, speed, the connection's state), over
// AtualizadorSchemas; with pMostraForm unset Executar runs the update
// without showing the window.
#pragma once

#include "atualiza_schemas.h"
#include "transferencia_ftp.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace zorv {

class TFrmAtualizaESocialSchema : public QDialog {
    Q_OBJECT
public:
    TFrmAtualizaESocialSchema(TDmConexaoSql& dm, const QByteArray& chaveCifra, QWidget* parent = nullptr);

    bool pMostraForm = true;

    // Reads the download server's settings; with pMostraForm shows the
    // window modally and returns its result, otherwise runs the update at
    // once and returns 0.
    int Executar();

    AtualizadorSchemas& logica() { return logica_; }

    QPushButton* BtnBaixar = nullptr;
    QListWidget* ListArquivos = nullptr;
    QProgressBar* pb = nullptr;
    QStatusBar* Sb = nullptr;
    QLabel* Painel[3] = {nullptr, nullptr, nullptr};

    // The button's press.
    AtualizadorSchemas::Resultado Atualizar();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    TransferenciaFtp ftp_;
    AtualizadorSchemas logica_;
    QByteArray chave_;
};

}  // namespace zorv

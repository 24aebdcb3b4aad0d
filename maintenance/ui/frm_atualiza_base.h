// "Atualiza base de dados": the log of the schema scripts, the status line
// in red or green and "&Sair", over AtualizadorBase. Showing the window
// starts the run.
#pragma once

#include "atualiza_base.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zorv {

class TFrmAtualizaBase : public QDialog {
    Q_OBJECT
public:
    TFrmAtualizaBase(TDmConexaoSql& dm, TdmMySql& mysql, QWidget* parent = nullptr);

    int vVersao_Banco = 0;
    int vMySql_Versao = 0;
    // The maker's public key (DER) of the scripts' signatures.
    QByteArray vChavePublica;

    // Shows the window modally (the run starts at once) and returns its
    // result.
    int Executar();
    // The run itself (what showing the window starts).
    bool Roda();

    QPlainTextEdit* mmo_log = nullptr;
    QLabel* lbl_status = nullptr;
    QPushButton* BtSair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    AtualizadorBase logica_;
    bool iniciado_ = false;
};

}  // namespace zorv

// The connection configurator ("folha /config"): shows the Database line of
// the connection file, tests the file's settings and writes a new Database
// line from the three edits.
#pragma once

#include "config_conexao.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zorv {

class TFrmConfigConexao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigConexao(const QString& arquivo = CaminhoFbCon(), QWidget* parent = nullptr);

    // Shows the configurator modally when an argument is exactly "/config";
    // true when it was shown (the program then ends).
    bool configura(const QStringList& argumentos);
    // Modal show.
    int executar();

    ConfigConexao& logica() { return logica_; }

    QPlainTextEdit* mmo_aux = nullptr;
    QLineEdit* edt_server = nullptr;
    QLineEdit* edt_porta = nullptr;
    QLineEdit* edt_banco = nullptr;
    QPushButton* btn_testar = nullptr;
    QPushButton* btn_salvar = nullptr;
    QPushButton* BtSair = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregar();
    void mostraMemo();
    void testar();
    void salvar();

    ConfigConexao logica_;
};

}  // namespace zorv

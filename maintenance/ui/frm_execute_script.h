// The support SQL console: the table and column lists on the right, the
// banner, the statement memo, "&OK" / "&Limpar" with the masked access-code
// field, the history of the statements run and the result grid, over
// TConsoleSql.
#pragma once

#include "console_sql.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zorv {

class TFrmExecuteScript : public QDialog {
    Q_OBJECT
public:
    TFrmExecuteScript(QSqlDatabase db, QByteArray segredo, QWidget* parent = nullptr);
    ~TFrmExecuteScript() override;

    TConsoleSql& logica() { return *logica_; }

    QListWidget* lbTables = nullptr;
    QListWidget* lbFields = nullptr;
    QPlainTextEdit* MemScript = nullptr;
    QPushButton* BtnExecutar = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLineEdit* EdtValida = nullptr;
    QListWidget* lbLog = nullptr;
    QTableView* GrdDados = nullptr;

    void BtnExecutarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TConsoleSql> logica_;
    bool mostrado_ = false;
};

}  // namespace zorv

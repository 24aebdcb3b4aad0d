// The e-mail export's dialog: recipients, subject and text, started from the
// defaults of the preview (the sender account of the logged user, the
// company's agenda), and the account when the user has none stored.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace zorv {

class TRelatorios;

class TFrmEnviaEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnviaEmail(TRelatorios& host, QWidget* parent = nullptr);

    QLineEdit* edtPara = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPlainTextEdit* mmoTexto = nullptr;
    QLineEdit* edtServidor = nullptr;
    QSpinBox* spnPorta = nullptr;
    QLineEdit* edtLogin = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtRemetente = nullptr;
    QLineEdit* edtNome = nullptr;
    QCheckBox* chkConfirmacao = nullptr;

private:
    void envia();
    TRelatorios& host_;
};

}  // namespace zorv

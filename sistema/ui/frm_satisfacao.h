// TFrmSatisfacao: the question or suggestion form of the main window's
// header sections (Satisfacao, satisfacao.h). The caller sets vTipo and
// vRevenda, runs executar and frees it. TFrmWeb ("Corvanta Web"): the
// maker's support page, opened in the user's browser.
#pragma once

#include "satisfacao.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zorv {

struct ContextoTela;

class TFrmSatisfacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSatisfacao(QWidget* pai = nullptr);
    // The call's form ("vTipo") and reseller ("vRevenda", the installed
    // one when absent), and the questions of "Config.ini" beside the
    // program.
    void Recebe(const ContextoTela& c);
    int Executar() { return executar(); }

    int vTipo = 0;
    QString vRevenda;
    Satisfacao logica;

    // Caption and invitation of vTipo, then shown modally.
    int executar();
    void Prepara();

    QLabel* lbl_texto;
    QLineEdit* edt_nome;
    QLineEdit* edt_empresa;
    QLineEdit* edt_email;
    QLineEdit* edt_telefone;
    QPlainTextEdit* mmo_texto;
    QPushButton* btn_enviar;
    QPushButton* btn_sair;

public slots:
    void btn_enviarClick();
};

class TFrmWeb {
public:
    QString endereco;
    // Opens an address in the user's browser (QDesktopServices by default).
    std::function<bool(const QUrl&)> abre;
    TFrmWeb();
    bool Executar();
};

}  // namespace zorv

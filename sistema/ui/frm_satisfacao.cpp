/*
 * Sends a question or suggestion typed into a modal form and, in the separate TFrmWeb, opens an
 * address in the browser. For the form, Recebe takes the type, the reseller and the configuration,
 * Prepara derives the caption and invitation from them, and the send button passes the fields to
 * Satisfacao, whose result decides whether the dialog closes.
 */
#include "frm_satisfacao.h"
#include "rotinas.h"
#include "revenda.h"
#include "registro_telas.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

TFrmSatisfacao::TFrmSatisfacao(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmSatisfacao"));
    lbl_texto = new QLabel(this);
    lbl_texto->setObjectName(QStringLiteral("lbl_texto"));
    lbl_texto->setWordWrap(true);
    QFont f = lbl_texto->font();
    f.setBold(true);
    lbl_texto->setFont(f);

    // The limit also applies to pasted text: 70 characters pasted into an empty edt_nome keep the
    // first 60.
    const auto edit = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    edt_nome = edit("edt_nome", 60);
    edt_empresa = edit("edt_empresa", 60);
    edt_email = edit("edt_email", 100);
    edt_telefone = edit("edt_telefone", 30);
    mmo_texto = new QPlainTextEdit(this);
    mmo_texto->setObjectName(QStringLiteral("mmo_texto"));

    auto* campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight);
    campos->addRow(QStringLiteral("Seu nome"), edt_nome);
    campos->addRow(QStringLiteral("Sua empresa"), edt_empresa);
    campos->addRow(QStringLiteral("Seu email"), edt_email);
    campos->addRow(QStringLiteral("Seu telefone"), edt_telefone);

    btn_enviar = new QPushButton(QStringLiteral("Enviar"), this);
    btn_enviar->setObjectName(QStringLiteral("btn_enviar"));
    btn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    btn_sair->setObjectName(QStringLiteral("btn_sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btn_enviar);
    botoes->addWidget(btn_sair);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lbl_texto);
    l->addLayout(campos);
    l->addWidget(mmo_texto, 1);
    l->addLayout(botoes);

    connect(btn_enviar, &QPushButton::clicked, this, &TFrmSatisfacao::btn_enviarClick);
    connect(btn_sair, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 480);
}

// Sets single fields of logica instead of replacing it, so the configuration loaded by Recebe is
// kept.
void TFrmSatisfacao::Prepara() {
    logica.vTipo = vTipo;
    logica.vRevenda = vRevenda;
    setWindowTitle(logica.Titulo());
    lbl_texto->setText(logica.Convite());
}

int TFrmSatisfacao::executar() {
    Prepara();
    return exec();
}

void TFrmSatisfacao::btn_enviarClick() {
    btn_enviar->setEnabled(false);
    // Both fields are public, so a change made after Prepara still reaches the message, although
    // the caption stays as it was.
    logica.vTipo = vTipo;
    logica.vRevenda = vRevenda;
    Satisfacao::Dados d{edt_nome->text(), edt_empresa->text(), edt_email->text(), edt_telefone->text(),
                        mmo_texto->toPlainText()};
    // The button stays disabled while the message goes.
    btn_enviar->repaint();
    const Satisfacao::Resultado r = logica.Envia(d);
    btn_enviar->setEnabled(true);
    // Results other than these two leave the dialog open with the fields as typed, ready for
    // another attempt.
    if (r == Satisfacao::Resultado::SemTexto) mmo_texto->setFocus(Qt::OtherFocusReason);
    else if (r == Satisfacao::Resultado::Enviada) accept();
}

TFrmWeb::TFrmWeb() : abre([](const QUrl& u) { return QDesktopServices::openUrl(u); }) {}

// Calling an empty std::function would throw, so a cleared abre gives false, the same answer as a
// browser that did not open.
bool TFrmWeb::Executar() { return abre && abre(QUrl(endereco)); }

void TFrmSatisfacao::Recebe(const ContextoTela& c) {
    vTipo = c.extras.value(QStringLiteral("vTipo"), 0).toInt();
    // RevendaAtual() is an argument, so it is evaluated even when the call brings its own
    // "vRevenda".
    vRevenda = c.extras.value(QStringLiteral("vRevenda"), RevendaAtual().vRevenda).toString();
    logica.configuracao = LeConfiguracaoSatisfacao(PastaPrograma());
}

}  // namespace zorv

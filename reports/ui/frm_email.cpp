#include "frm_email.h"

#include "mensagens.h"
#include "relatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zorv {

TFrmEnviaEmail::TFrmEnviaEmail(TRelatorios& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Enviar por e-mail"));
    resize(520, 480);
    const rel::ContaEmail& c = host_.ContaEmail;

    edtPara = new QLineEdit(host_.EnderecosEmail, this);
    edtAssunto = new QLineEdit(host_.AssuntoEmail, this);
    mmoTexto = new QPlainTextEdit(host_.TextoEmail, this);
    chkConfirmacao = new QCheckBox(QStringLiteral("Pedir confirmação de leitura"), this);

    auto* mensagem = new QFormLayout;
    mensagem->addRow(QStringLiteral("Para:"), edtPara);
    mensagem->addRow(QStringLiteral("Assunto:"), edtAssunto);
    mensagem->addRow(QStringLiteral("Mensagem:"), mmoTexto);
    mensagem->addRow(QString(), chkConfirmacao);

    auto* grpConta = new QGroupBox(QStringLiteral("Conta de envio"), this);
    edtServidor = new QLineEdit(c.servidor, this);
    spnPorta = new QSpinBox(this);
    spnPorta->setRange(1, 65535);
    spnPorta->setValue(c.porta > 0 ? c.porta : 25);
    edtLogin = new QLineEdit(c.login, this);
    edtSenha = new QLineEdit(c.senha, this);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtRemetente = new QLineEdit(c.remetente, this);
    edtNome = new QLineEdit(c.nomeRemetente, this);
    auto* conta = new QFormLayout(grpConta);
    conta->addRow(QStringLiteral("Servidor SMTP:"), edtServidor);
    conta->addRow(QStringLiteral("Porta:"), spnPorta);
    conta->addRow(QStringLiteral("Usuário:"), edtLogin);
    conta->addRow(QStringLiteral("Senha:"), edtSenha);
    conta->addRow(QStringLiteral("E-mail do remetente:"), edtRemetente);
    conta->addRow(QStringLiteral("Nome do remetente:"), edtNome);

    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Enviar"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmEnviaEmail::envia);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mensagem, 1);
    layout->addWidget(grpConta);
    layout->addWidget(botoes);
}

void TFrmEnviaEmail::envia() {
    rel::ContaEmail c = host_.ContaEmail;
    c.servidor = edtServidor->text().trimmed();
    c.porta = spnPorta->value();
    c.login = edtLogin->text();
    c.senha = edtSenha->text();
    c.remetente = edtRemetente->text().trimmed();
    c.nomeRemetente = edtNome->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = host_.EnviaEmail(c, edtPara->text(), edtAssunto->text(), mmoTexto->toPlainText(),
                                     chkConfirmacao->isChecked());
    QApplication::restoreOverrideCursor();
    if (ok) accept();
}

}  // namespace zorv

#include "frm_cad_email.h"

#include "erros_banco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace zorv {

TFrmCadEmailUsuario::TFrmCadEmailUsuario(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    // The row exists by the login's trigger: it is only changed here.
    BtIncluir->setVisible(false);
    BtExcluir->setVisible(false);
    BtLocalizar->setVisible(false);
    // The SMTP password is typed unseen.
    if (auto* senha = qobject_cast<QLineEdit*>(editor(QStringLiteral("PASSWORD")))) senha->setEchoMode(QLineEdit::Password);
    resize(560, 330);
}

void TFrmCadEmailUsuario::FormShow() {
    regras.pUsuario = pUsuario;
    cdsDados->DefineParametro(QStringLiteral("in_usuario"), pUsuario);
    TFrmCadastro::FormShow();
}

TFrmCadEmailAgenda::TFrmCadEmailAgenda(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    if (auto* cb = qobject_cast<QComboBox*>(editor(QStringLiteral("ID_EMPRESA")))) cb->setMinimumWidth(320);
    resize(620, 330);
}

void TFrmCadEmailAgenda::FormShow() {
    if (auto* cb = qobject_cast<QComboBox*>(editor(QStringLiteral("ID_EMPRESA")))) {
        cb->clear();
        try {
            for (const CadEmailAgenda::Empresa& e : regras.Empresas()) cb->addItem(e.nome, e.id);
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
        }
        cb->setCurrentIndex(-1);
    }
    TFrmCadastro::FormShow();
}

void TFrmCadEmailAgenda::BtEditarClick() {
    TFrmCadastro::BtEditarClick();
    if (cdsDados->editando())
        if (QWidget* w = editor(QStringLiteral("NOME"))) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace zorv

#include "db_check_doc_edit.h"

#include "controlador_registro.h"
#include "ligacao_campos.h"
#include "mensagens.h"

#include <QFocusEvent>
#include <QTimer>

namespace zorv {

TCustomCheckDocEdit::TCustomCheckDocEdit(QWidget* pai) : QLineEdit(pai) {
    aplicaMascara();
    DigitaNaPrimeiraVaga(this);
}

void TCustomCheckDocEdit::SetMode(TCheckDocMode m) {
    mode_ = m;
    aplicaMascara();
}

void TCustomCheckDocEdit::SetOptions(TCheckDocOptions o) {
    options_ = o;
    aplicaMascara();
}

void TCustomCheckDocEdit::SetDefaultBlank(QChar c) {
    blank_ = c;
    aplicaMascara();
}

void TCustomCheckDocEdit::aplicaMascara() {
    const QString m = EditMask();
    if (m.isEmpty()) {
        setInputMask(QString());
        return;
    }
    // "999\.999\.999\-99;1;_": the literals escaped, then the save flag and
    // the blank character; the edit's mask keeps the literals and digits.
    const QStringList partes = m.split(QLatin1Char(';'));
    QString qt;
    for (int i = 0; i < partes[0].size(); ++i) {
        const QChar c = partes[0][i];
        if (c == QLatin1Char('\\') && i + 1 < partes[0].size()) qt += QLatin1Char('\\') + partes[0][++i];
        else if (c == QLatin1Char('9')) qt += QLatin1Char('0');
        else qt += c;
    }
    setInputMask(qt + QLatin1Char(';') + blank_);
}

void TCustomCheckDocEdit::Verifica() {
    const VerificacaoDocumento v = VerificaDocumento(text(), mode_, options_, mensagens_);
    if (v.passa) {
        if (v.texto != text()) setText(v.texto);
        emit OnRightCheck();
        return;
    }
    emit OnInvalidCheck();
    if (options_.testFlag(opAllowInvalidExit)) return;
    selectAll();
    setFocus(Qt::OtherFocusReason);
    if (!v.mensagem.isEmpty()) throw EInvalidCPFCGC(v.mensagem);
}

bool TCustomCheckDocEdit::ConfereValor(QString* salvar) {
    try {
        Verifica();
    } catch (const EInvalidCPFCGC& e) {
        // A short title that the box's width never cuts, and what to do.
        MostraAtencao(e.mensagem() + QStringLiteral(": confira o número e os dígitos verificadores."));
        return false;
    }
    const VerificacaoDocumento v = VerificaDocumento(text(), mode_, options_, mensagens_);
    if (!v.passa && !options_.testFlag(opAllowInvalidExit)) return false;
    if (salvar) {
        const QString digitos = DocumentoLimpo(text());
        if (digitos.isEmpty()) salvar->clear();
        else if (mode_ == moAutoDetect || options_.testFlag(opMaskSave)) *salvar = text();
        else *salvar = digitos;
    }
    return true;
}

void TCustomCheckDocEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A bound edit is checked by its binding when the value is written;
    // a plain one checks here and keeps the focus when the number fails.
    if (property("zorvLigado").toBool() || !isModified()) return;
    QString ignorado;
    if (!ConfereValor(&ignorado)) QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); selectAll(); });
    else setModified(false);
}

}  // namespace zorv

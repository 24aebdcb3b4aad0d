// The document-check edit: a masked edit for CPF, CNPJ, CEI and PIS numbers
// that checks the check digits when its value is committed (leaving the
// control or saving the record). TDBCheckDocEdit is its data-aware form: an
// owner binds it to a field through its registry form's Liga (or a
// LigacaoCampos), which writes the value only when the check passes.
#pragma once

#include "check_doc.h"

#include <QLineEdit>

namespace zorv {

class TCustomCheckDocEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomCheckDocEdit(QWidget* pai = nullptr);

    TCheckDocMode Mode() const { return mode_; }
    void SetMode(TCheckDocMode m);
    TCheckDocOptions Options() const { return options_; }
    void SetOptions(TCheckDocOptions o);
    QChar DefaultBlank() const { return blank_; }
    void SetDefaultBlank(QChar c);

    QString InvalidCPFMessage() const { return mensagens_.cpf; }
    QString InvalidCGCMessage() const { return mensagens_.cgc; }
    QString InvalidCEIMessage() const { return mensagens_.cei; }
    QString InvalidPISMessage() const { return mensagens_.pis; }
    void SetInvalidCPFMessage(const QString& m) { mensagens_.cpf = m; }
    void SetInvalidCGCMessage(const QString& m) { mensagens_.cgc = m; }
    void SetInvalidCEIMessage(const QString& m) { mensagens_.cei = m; }
    void SetInvalidPISMessage(const QString& m) { mensagens_.pis = m; }

    // The mask in the notation of the options ("999\.999\.999\-99;1;_").
    QString EditMask() const { return MascaraDocumento(mode_, options_, blank_); }

    // The check of the current text: throws EInvalidCPFCGC with the kind's
    // message when it fails and opAllowInvalidExit is not set (the text is
    // then selected and the edit takes the focus). A valid number detected
    // automatically is rewritten in its kind's format.
    void Verifica();
    // As Verifica, showing the error instead of throwing; `salvar` receives
    // the value to write (with the mask's literals under opMaskSave, else
    // the digits only; empty when blank). False when the value must not be
    // written.
    bool ConfereValor(QString* salvar);

signals:
    void OnRightCheck();
    void OnInvalidCheck();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void aplicaMascara();

    TCheckDocMode mode_ = moCPF;
    TCheckDocOptions options_ = kTodasOpcoesDoc;
    QChar blank_ = QLatin1Char('_');
    MensagensDocumento mensagens_;
};

class TDBCheckDocEdit : public TCustomCheckDocEdit {
    Q_OBJECT
public:
    using TCustomCheckDocEdit::TCustomCheckDocEdit;
};

}  // namespace zorv

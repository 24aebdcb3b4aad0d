#include "editor_data.h"

#include "mensagens.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace zorv {

QString RotuloDoCampo(const QWidget* campo) {
    if (!campo) return {};
    const auto limpo = [](QString t) {
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        return t;
    };
    // The form layout that holds it (itself or the row widget it sits in).
    for (const QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* f = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
            if (auto* l = qobject_cast<QLabel*>(f->labelForField(const_cast<QWidget*>(w))))
                return limpo(l->text());
        if (w != campo) break;
    }
    if (const QWidget* janela = campo->window())
        for (const QLabel* l : janela->findChildren<QLabel*>())
            if (l->buddy() == campo) return limpo(l->text());
    return campo->accessibleName();
}

std::optional<QString> SequenciaData::digito(QChar c) {
    digitos_ += c;
    if (digitos_.size() < 8) return std::nullopt;
    const QString texto = digitos_.left(2) + QLatin1Char('/') + digitos_.mid(2, 2) + QLatin1Char('/') + digitos_.mid(4, 4);
    digitos_.clear();
    return texto;
}

QString TextoDataInexistente(const QString& rotulo, const QString& texto) {
    return rotulo.isEmpty() ? QStringLiteral("A data %1 não existe: informe uma data válida.").arg(texto)
                            : QStringLiteral("A data %1 informada em \"%2\" não existe: informe uma data válida.")
                                  .arg(texto, rotulo);
}

void RecusaDataInexistente(const QWidget* campo, const QString& texto) {
    MostraAtencao(TextoDataInexistente(RotuloDoCampo(campo), texto));
}

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The masked box's typing (DigitacaoDeData): it watches the box's keys,
// clicks and focus.
class FiltroDigitacaoData : public QObject {
public:
    explicit FiltroDigitacaoData(QLineEdit* campo) : QObject(campo), campo_(campo) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != campo_) return QObject::eventFilter(o, e);
        switch (e->type()) {
        case QEvent::KeyPress: return tecla(static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            sequencia_.reinicia();
            digitou_ = false;
            break;
        case QEvent::FocusOut: saiu(static_cast<QFocusEvent*>(e)->reason()); break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool tecla(QKeyEvent* k) {
        const QString t = k->text();
        const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (campo_->isReadOnly() || comando || t.size() != 1 || !t[0].isPrint()) {
            sequencia_.reinicia();
            return false;
        }
        if (!t[0].isDigit()) return false;  // a separator: the mask's business
        digitou_ = true;
        const std::optional<QString> inteira = sequencia_.digito(t[0]);
        if (!inteira) return false;
        // A whole date typed in a row, wherever the cursor stood.
        campo_->setText(*inteira);
        if (!QDate::fromString(*inteira, kFormatoData).isValid()) {
            // Refused now, not again on leaving: selected, for the clerk to
            // type over (a calculation refuses it too).
            digitou_ = false;
            campo_->selectAll();
            // told now: a binding that refuses the same text as the box is
            // left says nothing more (one box, not two)
            campo_->setProperty("zorvDataJaRecusada", campo_->text());
            RecusaDataInexistente(campo_, *inteira);
            return true;
        }
        campo_->setCursorPosition(int(campo_->text().size()));
        return true;
    }

    void saiu(Qt::FocusReason motivo) {
        sequencia_.reinicia();
        const bool digitou = digitou_;
        digitou_ = false;
        // Only when the clerk leaves it: not for a message box or another
        // window taking the focus.
        if (!digitou || (motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason &&
                         motivo != Qt::MouseFocusReason && motivo != Qt::ShortcutFocusReason))
            return;
        // A whole date in a box bound to a record's field is refused by its
        // binding as the box is left: one box, not two.
        if (campo_->property("zorvRecusaNaLigacao").toBool() && campo_->hasAcceptableInput()) return;
        const QString texto = campo_->text();
        const bool digitos = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
        if (!digitos || QDate::fromString(texto, kFormatoData).isValid()) return;
        // After the focus has settled where the clerk put it.
        QPointer<QLineEdit> campo(campo_);
        QTimer::singleShot(0, campo_, [campo, texto] {
            if (campo && campo->isVisible()) RecusaDataInexistente(campo, texto);
        });
    }

    QLineEdit* campo_;
    SequenciaData sequencia_;
    bool digitou_ = false;
};

}  // namespace

void DigitacaoDeData(QLineEdit* campo) {
    if (!campo) return;
    campo->installEventFilter(new FiltroDigitacaoData(campo));
}

void PreparaCaixaData(QLineEdit* campo) {
    if (!campo) return;
    campo->setInputMask(QStringLiteral("00/00/0000;_"));
    DigitacaoDeData(campo);
}

EditorData::EditorData(QWidget* pai) : QDateEdit(pai) {}

EditorData::EditorData(const QDate& data, QWidget* pai) : QDateEdit(data, pai) {}

void EditorData::recusa(const QString& texto) { RecusaDataInexistente(this, texto); }

void EditorData::keyPressEvent(QKeyEvent* e) {
    const QString digitado = e->text();
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (isReadOnly() || comando) {
        sequencia_.reinicia();
        QDateEdit::keyPressEvent(e);
        return;
    }
    QLineEdit* edicao = lineEdit();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        // The mask keeps its length: erasing only moves back.
        sequencia_.reinicia();
        if (e->key() == Qt::Key_Backspace) edicao->cursorBackward(false);
        e->accept();
        return;
    }
    if (digitado.size() != 1 || !digitado[0].isPrint()) {
        sequencia_.reinicia();
        QDateEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!digitado[0].isDigit()) return;  // only digits go into a date
    const bool diaMesAno = displayFormat() == QLatin1String("dd/MM/yyyy");
    if (const std::optional<QString> inteira = sequencia_.digito(digitado[0]); inteira && diaMesAno) {
        // A whole date typed in a row, wherever the cursor stood.
        const QString& texto = *inteira;
        const QDate data = QDate::fromString(texto, displayFormat());
        if (!data.isValid() || data < minimumDate() || data > maximumDate()) {
            digitado_.clear();
            mostrado_.clear();
            recusa(texto);
            edicao->selectAll();
            return;
        }
        setDate(data);
        digitado_ = mostrado_ = edicao->text();
        edicao->setCursorPosition(int(edicao->text().size()));
        return;
    }
    // The digits typed so far, over the text shown when the date has not
    // changed since (a day typed before its month: "29/02/2027" on the way
    // to 29/02/2024 is no date yet).
    if (edicao->text() != mostrado_) digitado_ = edicao->text();
    QString texto = digitado_;
    int pos = edicao->hasSelectedText() ? edicao->selectionStart() : edicao->cursorPosition();
    while (pos < texto.size() && !texto[pos].isDigit()) ++pos;
    if (pos >= texto.size()) return;
    int proxima = pos + 1;
    while (proxima < texto.size() && !texto[proxima].isDigit()) ++proxima;
    texto[pos] = digitado[0];
    digitado_ = texto;
    const QDate data = QDate::fromString(texto, displayFormat());
    if (data.isValid() && data >= minimumDate() && data <= maximumDate()) setDate(data);
    mostrado_ = edicao->text();
    edicao->setCursorPosition(proxima);
}

void EditorData::focusInEvent(QFocusEvent* e) {
    sequencia_.reinicia();
    QDateEdit::focusInEvent(e);
}

void EditorData::mousePressEvent(QMouseEvent* e) {
    sequencia_.reinicia();
    QDateEdit::mousePressEvent(e);
}

void EditorData::focusOutEvent(QFocusEvent* e) {
    // Digits that make no date are not taken silently.
    const QString tentado = digitado_;
    const bool naoTomado = !tentado.isEmpty() && lineEdit()->text() == mostrado_ && tentado != mostrado_ &&
                           !QDate::fromString(tentado, displayFormat()).isValid();
    mostrado_.clear();
    digitado_.clear();
    sequencia_.reinicia();
    QDateEdit::focusOutEvent(e);
    if (naoTomado && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) recusa(tentado);
}

}  // namespace zorv

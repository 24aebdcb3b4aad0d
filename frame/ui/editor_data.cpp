#include "editor_data.h"

#include "mensagens.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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

EditorData::EditorData(QWidget* pai) : QDateEdit(pai) {}

EditorData::EditorData(const QDate& data, QWidget* pai) : QDateEdit(data, pai) {}

void EditorData::recusa(const QString& texto) {
    const QString rotulo = RotuloDoCampo(this);
    MostraAtencao(rotulo.isEmpty()
                      ? QStringLiteral("A data %1 não existe: informe uma data válida.").arg(texto)
                      : QStringLiteral("A data %1 informada em \"%2\" não existe: informe uma data válida.")
                            .arg(texto, rotulo));
}

void EditorData::keyPressEvent(QKeyEvent* e) {
    const QString digitado = e->text();
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (isReadOnly() || comando) {
        sequencia_.clear();
        QDateEdit::keyPressEvent(e);
        return;
    }
    QLineEdit* edicao = lineEdit();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        // The mask keeps its length: erasing only moves back.
        sequencia_.clear();
        if (e->key() == Qt::Key_Backspace) edicao->cursorBackward(false);
        e->accept();
        return;
    }
    if (digitado.size() != 1 || !digitado[0].isPrint()) {
        sequencia_.clear();
        QDateEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!digitado[0].isDigit()) return;  // only digits go into a date
    const bool diaMesAno = displayFormat() == QLatin1String("dd/MM/yyyy");
    sequencia_ += digitado[0];
    if (diaMesAno && sequencia_.size() == 8) {
        // A whole date typed in a row, wherever the cursor stood.
        const QString texto = sequencia_.left(2) + QLatin1Char('/') + sequencia_.mid(2, 2) + QLatin1Char('/') +
                              sequencia_.mid(4);
        sequencia_.clear();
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
    sequencia_.clear();
    QDateEdit::focusInEvent(e);
}

void EditorData::mousePressEvent(QMouseEvent* e) {
    sequencia_.clear();
    QDateEdit::mousePressEvent(e);
}

void EditorData::focusOutEvent(QFocusEvent* e) {
    // Digits that make no date are not taken silently.
    const QString tentado = digitado_;
    const bool naoTomado = !tentado.isEmpty() && lineEdit()->text() == mostrado_ && tentado != mostrado_ &&
                           !QDate::fromString(tentado, displayFormat()).isValid();
    mostrado_.clear();
    digitado_.clear();
    sequencia_.clear();
    QDateEdit::focusOutEvent(e);
    if (naoTomado && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) recusa(tentado);
}

}  // namespace zorv

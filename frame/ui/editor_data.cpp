#include "editor_data.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zorv {

EditorData::EditorData(QWidget* pai) : QDateEdit(pai) {}

EditorData::EditorData(const QDate& data, QWidget* pai) : QDateEdit(data, pai) {}

void EditorData::keyPressEvent(QKeyEvent* e) {
    const QString digitado = e->text();
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (isReadOnly() || comando) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    QLineEdit* edicao = lineEdit();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        // The mask keeps its length: erasing only moves back.
        if (e->key() == Qt::Key_Backspace) edicao->cursorBackward(false);
        e->accept();
        return;
    }
    if (digitado.size() != 1 || !digitado[0].isPrint()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!digitado[0].isDigit()) return;  // only digits go into a date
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

void EditorData::focusOutEvent(QFocusEvent* e) {
    mostrado_.clear();
    QDateEdit::focusOutEvent(e);
}

}  // namespace zorv

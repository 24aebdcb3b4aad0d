#include "frame_telefone.h"

#include "telefone.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zorv {

TFrameTelefone::TFrameTelefone(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("FrameTelefone"));
    lb_Fone = new QLabel(QStringLiteral("Telefone"), this);
    lb_Fone->setObjectName(QStringLiteral("lb_Fone"));
    ed_Fone = new QLineEdit(this);
    ed_Fone->setObjectName(QStringLiteral("ed_Fone"));
    ed_Fone->setMaxLength(15);
    // Wide enough for a masked mobile number, whole.
    ed_Fone->setMinimumWidth(ed_Fone->fontMetrics().horizontalAdvance(QStringLiteral("(00) 00000-00000")) + 16);
    lb_Fone->setBuddy(ed_Fone);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(lb_Fone);
    l->addWidget(ed_Fone);
    ed_Fone->installEventFilter(this);
}

bool TFrameTelefone::eventFilter(QObject* o, QEvent* e) {
    if (o != ed_Fone || e->type() != QEvent::KeyPress) return QFrame::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys that type no character (arrows, Tab, Delete...) behave as usual.
    if (k->text().isEmpty() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QChar c = k->key() == Qt::Key_Backspace ? QChar(0x08) : k->text().at(0);
    if (!TeclaFoneAceita(c)) return true;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        QString t = ed_Fone->text();
        int cursor = ed_Fone->cursorPosition();
        if (ed_Fone->hasSelectedText()) {
            cursor = ed_Fone->selectionStart();
            t.remove(cursor, ed_Fone->selectedText().size());
        }
        PreparaDigitoFone(t, cursor);
        if (t != ed_Fone->text()) ed_Fone->setText(t);
        ed_Fone->setCursorPosition(cursor);
    }
    return false;
}

}  // namespace zorv

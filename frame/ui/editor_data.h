// The date editor of the screens: a date edit whose digits are typed over the
// text as in a masked edit ("99/99/9999"). A digit replaces the one at the
// cursor (or the first one of the selection), the separators are skipped and
// the cursor moves on, wherever a click left it; other characters are not
// taken and erasing only moves back. While the digits typed are not yet a
// date (a day typed before its month) the last date taken stays shown and
// the next digits complete the typed text.
#pragma once

#include <QDateEdit>

namespace zorv {

class EditorData : public QDateEdit {
    Q_OBJECT
public:
    explicit EditorData(QWidget* pai = nullptr);
    explicit EditorData(const QDate& data, QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString digitado_;  // the digits typed, a date or not yet
    QString mostrado_;  // the text shown after the last digit
};

}  // namespace zorv

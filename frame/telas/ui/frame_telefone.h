// The phone frame: the label "Telefone" over an edit that formats the area
// code and a landline or mobile number while the user types (telefone.h).
// The owner binds ed_Fone to its phone column.
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace zorv {

class TFrameTelefone : public QFrame {
    Q_OBJECT
public:
    explicit TFrameTelefone(QWidget* pai = nullptr);

    QLabel* lb_Fone;
    QLineEdit* ed_Fone;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace zorv

// The date editor of the screens: a date edit whose digits are typed over the
// text as in a masked edit ("99/99/9999"). A digit replaces the one at the
// cursor (or the first one of the selection), the separators are skipped and
// the cursor moves on, wherever a click left it; other characters are not
// taken and erasing only moves back. While the digits typed are not yet a
// date (a day typed before its month) the last date taken stays shown and
// the next digits complete the typed text. Eight digits typed in a row (no
// click, arrow or erasing between them) are a whole date, day first,
// wherever the cursor stood; one that does not exist is refused with a
// message naming the field, and so is a typed text that is no date when the
// editor is left.
//
// The masked date boxes (a QLineEdit with the mask "00/00/0000") get the same
// typing from DigitacaoDeData, through the same pieces: SequenciaData and
// RecusaDataInexistente.
#pragma once

#include <QDateEdit>

#include <optional>

class QLineEdit;

namespace zorv {

// The caption of a field: its label in a form layout, a label whose buddy it
// is, or its accessible name.
QString RotuloDoCampo(const QWidget* campo);

// The digits typed in a row into a date field: the eighth one makes a whole
// date, day first. A click, an arrow, erasing or the focus coming in start
// a new row (reinicia); separators typed between the digits do not.
class SequenciaData {
public:
    void reinicia() { digitos_.clear(); }
    // A digit typed: "dd/MM/yyyy" (a date or not) when it is the eighth in
    // a row, the row then starting again.
    std::optional<QString> digito(QChar c);

private:
    QString digitos_;
};

// The text that tells that the date `texto` typed in the field of caption
// `rotulo` does not exist.
QString TextoDataInexistente(const QString& rotulo, const QString& texto);
// Tells the clerk that the date `texto` does not exist, naming the field.
void RecusaDataInexistente(const QWidget* campo, const QString& texto);

// Gives a masked date box the date editor's typing: eight digits typed in a
// row replace the date wherever a click left the cursor; one that does not
// exist is refused at once naming the field, and any other typed text that
// is no date when the clerk leaves the box. The box, which may be empty,
// keeps such a text for him to mend.
void DigitacaoDeData(QLineEdit* campo);
// Makes `campo` the screens' date box: the mask "00/00/0000" and the date
// editor's typing (DigitacaoDeData). Empty, its text has no digit.
void PreparaCaixaData(QLineEdit* campo);

class EditorData : public QDateEdit {
    Q_OBJECT
public:
    explicit EditorData(QWidget* pai = nullptr);
    explicit EditorData(const QDate& data, QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void recusa(const QString& texto);

    QString digitado_;       // the digits typed, a date or not yet
    QString mostrado_;       // the text shown after the last digit
    SequenciaData sequencia_;  // the digits typed in a row
};

}  // namespace zorv

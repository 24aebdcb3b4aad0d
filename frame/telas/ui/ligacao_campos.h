// Binds editors to the fields of a record controller by name: the editor
// shows the field's display text, typing in a browsed record puts it into
// edit, and the text is written back when the editor is left or the record
// is saved. Also the focus colours of the editors: pale yellow ("FFFF99")
// on entry, white on exit.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zorv {

class ControladorRegistro;

// "FFFF99" read as red, green, blue.
QColor CorDeTextoRGB(const QString& rgb);
// The colour of an editor with the focus.
QColor CorFoco();
// Gives `editor` the focus colours (only line edits, combo boxes, memos and
// spin or date edits; other controls keep their colour).
void InstalaCoresFoco(QWidget* editor);
// EntraFoco / SaiFoco.
void EntraFoco(QWidget* editor);
void SaiFoco(QWidget* editor);
// Brings to front every tab page that holds `editor`.
void MostraEditor(QWidget* editor);
// The first position of a masked box that waits for a character (its text's
// length when every one is filled; 0 without a mask).
int PrimeiraVagaDaMascara(const QLineEdit* caixa);
// A click in a masked box past its first empty position puts the cursor
// there: the digits typed next fill the box from its start instead of
// falling off its end. Installed once per box.
void DigitaNaPrimeiraVaga(QLineEdit* caixa);

class LigacaoCampos : public QObject {
    Q_OBJECT
public:
    explicit LigacaoCampos(ControladorRegistro* dados, QObject* pai = nullptr);

    ControladorRegistro* dados() const { return dados_; }

    void Liga(QLineEdit* editor, const QString& campo);
    // The items' data hold the values (their texts when an item has none).
    void Liga(QComboBox* editor, const QString& campo);
    // Checked is 1, unchecked 0.
    void Liga(QCheckBox* editor, const QString& campo);
    void Liga(QPlainTextEdit* editor, const QString& campo);
    // Any of the above.
    void Liga(QWidget* editor, const QString& campo);

    QWidget* editor(const QString& campo) const;
    // Writes every editor's text to its field (only while the record is in
    // edit or insert). False when an editor refuses its text: it then has
    // the focus.
    bool GravaEditores();
    // The box of a text a field refuses: the field's label and what it
    // takes ("dd/mm/aaaa" for a date, "1.500,00" for an amount).
    QString TextoRecusado(const QString& campo, const QString& texto) const;
    // Shows the current record's values.
    void AtualizaEditores();

private:
    struct Ligacao {
        QPointer<QWidget> editor;
        QString campo;
        bool alterado = false;
    };
    void mostra(Ligacao& l);
    bool grava(Ligacao& l);
    void editou(QWidget* editor);
    Ligacao* ligacaoDe(QWidget* editor);
    void adiciona(QWidget* editor, const QString& campo);

    ControladorRegistro* dados_;
    QList<Ligacao> ligacoes_;
    bool mostrando_ = false;
    bool avisando_ = false;  // a refusal box is up: its focus change writes nothing
    QPointer<QWidget> recusado_;  // refused in this turn of events
    bool pesquisaRecusada_ = false;  // a look-up's text refused in this turn
    // After a refusal: the editor's tab in front, the focus and its text
    // selected there.
    void recusou(QWidget* editor);
};

}  // namespace zorv

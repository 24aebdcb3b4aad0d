// Editing a report template's text from the preview: the row of
// SI_RELATORIOS the report was opened from, saved back under its name once
// it passes the schema check. A user's own template is saved as it is; a
// shipped one only after a question, since the report package updater
// replaces shipped templates. TFrmEditaModelo (ui/) is the window.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace zorv {

class EditaModelo {
public:
    EditaModelo(QSqlDatabase db, const QString& nome);

    // Reads the template; false when no row has the name.
    bool Abre();
    const QString& nome() const { return nome_; }
    const QByteArray& texto() const { return texto_; }
    bool doUsuario() const { return usuario_; }

    // Checks and saves; false (after its message) when the logged user may
    // not change templates (PodeEditarModelos), the text breaks the schema, the question about a shipped template is answered No, or the
    // database fails.
    bool Grava(const QByteArray& xml);

private:
    QSqlDatabase db_;
    QString nome_;
    int id_ = -1;
    bool usuario_ = false;
    QByteArray texto_;
};

}  // namespace zorv

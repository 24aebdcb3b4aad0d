// Windows-1252 ("ANSI") text for the statutory and bank files: Qt 6 has no
// such codec without ICU, so the table lives here. Characters the code page
// cannot hold become "?" (one byte each, also for characters outside the
// basic plane), so that a field's width in characters equals its width in
// bytes.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace zorv {

// True when the character has a Windows-1252 byte.
bool CabeEmWin1252(char32_t c);
// The text with every character outside Windows-1252 replaced by "?".
QString TextoWin1252(const QString& texto);
// Encodes (replacing as TextoWin1252 does).
QByteArray ParaWin1252(const QString& texto);
// Decodes Windows-1252 bytes (the five unassigned bytes map to U+0081...).
QString DeWin1252(const QByteArray& bytes);

// FormataCampo over the text made encodable first.
QString FormataCampoAnsi(const QString& texto, bool alinhaEsquerda, int largura, QChar preenchimento,
                         const QString& sufixo = QString());

// Writes a text file in Windows-1252 with CRLF line ends. The file appears
// only when `concluir` succeeds (written to a temporary file, then renamed).
class EscritorAnsi {
public:
    EscritorAnsi();
    ~EscritorAnsi();
    EscritorAnsi(const EscritorAnsi&) = delete;
    EscritorAnsi& operator=(const EscritorAnsi&) = delete;

    bool abrir(const QString& caminho);
    // The text followed by CR LF. Line breaks inside the text are removed.
    void linha(const QString& texto);
    // The text without a line end.
    void texto(const QString& texto);
    // Writes the file; false (and `erro`) on failure.
    bool concluir();
    void cancelar();
    QString erro() const { return erro_; }
    qint64 linhas() const { return linhas_; }

private:
    std::unique_ptr<QSaveFile> arquivo_;
    QString erro_;
    qint64 linhas_ = 0;
};

}  // namespace zorv

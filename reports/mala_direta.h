// The document merge: the clerk's own word-processor files (.docx, .odt)
// filled with the company's, the accountant's and an employee's data. The
// files are zip archives of XML; within each paragraph the text of its runs
// is joined before placeholders are looked for, so a placeholder that the
// word processor split across runs (a spelling mark, a change of format) is
// still found. A placeholder is "#" + a field name, replaced whole by that
// field's value; where names share a beginning the longest that matches
// wins (#CONTABILISTA_NOME_ESCRITORIO is not #CONTABILISTA_NOME followed by
// "_ESCRITORIO").
#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace zorv::rel {

struct CampoMala {
    QString nome;  // without the "#"
    QString valor;
};

class ErroMalaDireta : public std::runtime_error {
public:
    explicit ErroMalaDireta(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// A placeholder found in a text: where it starts, its length (with the
// "#") and the field it names.
struct Marcador {
    int inicio = 0, tamanho = 0;
    int campo = 0;  // index in the fields
};
// The placeholders of `texto`, left to right, without overlaps.
std::vector<Marcador> LocalizaMarcadores(const QString& texto, const std::vector<CampoMala>& campos);

// Whether the merge reads this file (by its extension: .docx and .odt).
bool FormatoSuportado(const QString& arquivo);

// The copy's name: beside the chosen file, its name + " " + the company's
// name without "/" and "\", with the chosen file's own extension.
QString NomeCopia(const QString& arquivo, const QString& nomeEmpresa);

// Writes to `destino` a copy of `origem` with every placeholder replaced;
// a file without placeholders is copied byte for byte. Gives how many
// placeholders were replaced. Throws ErroMalaDireta (and then leaves no
// `destino` behind) when the file cannot be read or written.
int MesclaDocumento(const QString& origem, const QString& destino, const std::vector<CampoMala>& campos);

}  // namespace zorv::rel

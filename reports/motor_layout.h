// Lays a template out into pages: fetches its datasets, walks its bands
// (title, page header and footer, data bands with their headers, groups,
// children, nested details, fillers and footers, cross tables, summary),
// breaks pages, numbers them and appends them to a prepared document.
#pragma once

#include "avaliador.h"
#include "conjunto.h"
#include "documento.h"
#include "modelo_relatorio.h"

#include <functional>
#include <stdexcept>

namespace zorv::rel {

// A failure while building a report (a query, an expression), with the
// template line it concerns.
class ErroRelatorio : public std::runtime_error {
public:
    explicit ErroRelatorio(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// SQL with ":nome" parameters turned into "?" (strings, quoted names and
// comments left alone), and the names in order of appearance.
struct SqlPosicional {
    QString sql;
    QStringList nomes;
};
SqlPosicional ConverteParametros(const QString& sql);

// A run stopped by the clerk (the progress answered false).
class RelatorioCancelado : public std::runtime_error {
public:
    RelatorioCancelado() : std::runtime_error("Relatório cancelado.") {}
};

// Where the pages of a streamed run go as each one is finished: `pagina`
// draws (or keeps) page `i` of the document, whose items the engine drops
// right after, so that memory does not grow with the pages; `recomeca`
// discards what was handed so far, when the run is laid out again from its
// first page (a text used the page count). A run without one keeps every
// page in the document.
struct SaidaPaginas {
    std::function<void(const DocumentoPreparado& d, int i)> pagina;
    std::function<void()> recomeca;
};

// The progress of a run: `feitos` of the `total` rows of the first data
// band; false stops the run (RelatorioCancelado).
using ProgressoRelatorio = std::function<bool(int feitos, int total)>;

struct FontesDados {
    // Runs a query with its values bound by position.
    std::function<ConjuntoPtr(const QString& nome, const QString& sql, const QVariantList& valores)> consulta;
    // A dataset of the host by name; null when the host has none.
    std::function<ConjuntoPtr(const QString& nome)> host;
    // Optional: runs a query whose rows are read as they are asked for. A
    // streamed run without progress reads through it the top-level query
    // of a single data band that nothing else walks (no cross table, no
    // second band), so that its rows are not all held at once.
    std::function<std::unique_ptr<CursorConjunto>(const QString& nome, const QString& sql, const QVariantList& valores)>
        cursor;
};

class MotorLayout {
public:
    MotorLayout(const ModeloRelatorio& modelo, Avaliador& avaliador, FontesDados fontes);
    ~MotorLayout();

    // Appends the report's pages to `doc`; throws ErroRelatorio (and
    // RelatorioCancelado when the progress stops it).
    void executa(DocumentoPreparado& doc);
    void defineSaida(SaidaPaginas saida);
    void defineProgresso(ProgressoRelatorio progresso);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zorv::rel

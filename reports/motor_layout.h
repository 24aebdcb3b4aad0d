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

struct FontesDados {
    // Runs a query with its values bound by position.
    std::function<ConjuntoPtr(const QString& nome, const QString& sql, const QVariantList& valores)> consulta;
    // A dataset of the host by name; null when the host has none.
    std::function<ConjuntoPtr(const QString& nome)> host;
};

class MotorLayout {
public:
    MotorLayout(const ModeloRelatorio& modelo, Avaliador& avaliador, FontesDados fontes);
    ~MotorLayout();

    // Appends the report's pages to `doc`; throws ErroRelatorio.
    void executa(DocumentoPreparado& doc);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zorv::rel

// Expressions of the templates. A plain name (a variable, a total, Pagina,
// Linha...) or Conjunto.CAMPO is read directly; anything else is JavaScript
// run by QJSEngine, compiled once per text. Texts embed expressions between
// brackets, each with an optional display format after its first '#'.
#pragma once

#include "conjunto.h"

#include <QDateTime>
#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zorv::rel {

class ErroExpressao : public std::runtime_error {
public:
    explicit ErroExpressao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// Stands for the total page count in laid-out text until the count is known.
inline constexpr char16_t kMarcaTotalPaginas = u'\uE000';

class Avaliador {
public:
    Avaliador();
    ~Avaliador();
    Avaliador(const Avaliador&) = delete;
    Avaliador& operator=(const Avaliador&) = delete;

    // ---- environment -----------------------------------------------------
    // Report variables (names without regard to case).
    void limpaVariaveis();
    void defineVariavel(const QString& nome, const QVariant& valor);
    bool temVariavel(const QString& nome) const;
    QVariant variavel(const QString& nome) const;

    // Totals of the data bands (read like variables).
    void defineTotal(const QString& nome, const QVariant& valor);
    void limpaTotais();

    // Datasets: a slot per name; the engine points it at a row.
    int slot(const QString& nome);
    int slotExistente(const QString& nome) const;  // -1 when unknown
    void posiciona(int slot, const Conjunto* conjunto, int linha);
    const Conjunto* conjunto(int slot) const { return slots_[slot].conjunto; }
    int linhaAtual(int slot) const { return slots_[slot].linha; }
    void limpaConjuntos();
    // Asked for a dataset name no slot holds yet; true when it now does.
    std::function<bool(const QString&)> aoFaltarConjunto;

    // Pagina, TotalPaginas, Linha, Copia, Data, Hora.
    int pagina = 0;
    int totalPaginas = 0;
    int linha = 0;
    int copia = 1;
    QDateTime agora;
    // Set when a JavaScript expression read TotalPaginas (its value was then
    // the one of `totalPaginas`, 0 on a first pass).
    bool usouTotalPaginas = false;

    // ---- evaluation -------------------------------------------------------
    QVariant avalia(const QString& expressao);
    bool avaliaCondicao(const QString& expressao);

    struct Segmento {
        bool literal = true;
        QString texto;    // literal text, or the expression
        QString formato;  // display format of an expression
        int expressao = -1;
        bool totalPaginas = false;
    };
    struct TextoCompilado {
        std::vector<Segmento> segmentos;
        bool unicaExpressao = false;  // the whole text is one expression
    };
    TextoCompilado compilaTexto(const QString& texto);
    // Expands a text; `formatoPadrao` applies to expressions without their
    // own. `valor` receives the value when the text is a single expression.
    // TotalPaginas alone in brackets becomes kMarcaTotalPaginas.
    QString expande(const TextoCompilado& t, const QString& formatoPadrao, bool ocultaZeros, QVariant* valor,
                    bool* temTotalPaginas);

private:
    struct Compilada;
    int compila(const QString& expressao);
    QVariant executa(int id);
    QVariant nativo(const Compilada& c);
    QJSValue paraJs(const QVariant& v);
    QVariant deJs(const QJSValue& v) const;
    void sincroniza(const Compilada& c);

    struct Slot {
        QString nome;
        const Conjunto* conjunto = nullptr;
        int linha = -1;
        quint64 versao = 1;
        quint64 versaoJs = 0;
    };

    std::unique_ptr<QJSEngine> js_;
    QHash<QString, int> cache_;  // expression text -> compiled
    std::vector<std::unique_ptr<Compilada>> compiladas_;
    QHash<QString, QVariant> variaveis_;  // lower-case name -> value
    QHash<QString, QString> nomesVariaveis_;  // lower-case -> name as given
    quint64 versaoVariaveis_ = 1, versaoVariaveisJs_ = 0;
    QHash<QString, QVariant> totais_;
    std::vector<Slot> slots_;
    QHash<QString, int> nomesSlots_;  // lower-case
};

}  // namespace zorv::rel

// What the calculation logic asks of its window: show that a run is going
// on, carry a batch run out, ask the clerk what only a window can ask, open
// other screens, and redraw. The defaults do the plain thing (a run on the
// calling thread, questions through the message layer, nothing to redraw),
// which is what the tests use. Kept free of the money type's headers so
// that Qt's moc can read the window classes that derive from it.
#pragma once

#include <QSqlDatabase>

#include <optional>

namespace zorv {

struct PedidoLote;
struct ResultadoLote;

class VisaoCalculo {
public:
    virtual ~VisaoCalculo() = default;
    // A run or an undo starts and ends: grid hidden, "Aguarde processado..."
    virtual void inicioExecucao() {}
    virtual void fimExecucao() {}
    // Carries out a batch run (default: on the screen's connection, here).
    virtual ResultadoLote executaLote(QSqlDatabase db, const PedidoLote& pedido);
    // "Obrigatório informar dia do pagamento no cadastro da empresa.": true
    // for "Abrir cadastro".
    virtual bool perguntaDiaPagamento();
    virtual void abreCadastroEmpresa() {}
    // The establishment dialog; nothing when no dialog is available (the
    // saved choice is counted instead).
    virtual std::optional<int> dialogoFiliais() { return std::nullopt; }
    // The result rows, the list or the current employee changed.
    virtual void calculadosMudaram() {}
    virtual void listaMudou() {}
    // The tab's inner page goes back to "Cálculos ".
    virtual void voltaParaCalculos() {}
};

}  // namespace zorv

// What the calculation screen does, without its widgets: the employee list
// and its ticks, the seven tabs and their movements, the result rows, the
// period lock, the payment dates, the batch runs of the monthly payroll,
// the advance and the 13th salary, the undo, and the entries pages with
// their walks over the ticked employees. TFrmCalculo shows this state and
// forwards the clerk's actions; tests drive it directly.
//
// Every message goes through the message layer. The few things only a
// window can do (show progress, run on a worker thread, open other screens)
// go through VisaoCalculo, whose defaults do the plain thing.
#pragma once

#include "controle_ferias.h"
#include "controle_rescisao.h"
#include "dm_frm_calculo.h"
#include "lancamentos_calculo.h"
#include "lote_calculo.h"
#include "sessao.h"
#include "visao_calculo.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zorv {

class ControleCalculo {
public:
    // Tabs of the screen.
    enum Aba { AbaMensal = 0, AbaAdiantamento, AbaDecimo1, AbaDecimo2, AbaFerias, AbaRescisao, AbaProgramado, QtdeAbas };

    // On the screen's session: its connection, user, establishment (the
    // list's first), company and month (pEmpresa, pAno, pMes).
    explicit ControleCalculo(const Sessao& sessao);
    // The vacation tab and the undo hook refer back to this object.
    ControleCalculo(const ControleCalculo&) = delete;
    ControleCalculo& operator=(const ControleCalculo&) = delete;

    void setVisao(VisaoCalculo* v) { visao_ = v ? v : &padrao_; }

    // Opening: model rubrics, the list (every employee ticked), the results.
    // False when the list could not be opened (the screen closes).
    bool FormShow();

    // ---- List ----
    TDmFrmCalculo dm;
    int atual = -1;  // current row of the list
    const FuncionarioCalculo* FuncionarioAtual() const;
    // The current employee for a document of his, and in `host` the report
    // host it prints with (the program's when none is given); null when
    // there is no current employee or, said to the clerk, no report host.
    const FuncionarioCalculo* FuncionarioParaImprimir(TRelatorios*& host) const;
    void MudaFuncionario(int indice);
    void Anterior() { if (atual > 0) MudaFuncionario(atual - 1); }
    void Proximo() { if (atual + 1 < static_cast<int>(dm.cdsFuncionarios.size())) MudaFuncionario(atual + 1); }
    void AlternaSelecao(int indice);
    // "Selecionar todos" / "Desmarcar todos": returns the button's new caption.
    QString SelecionarTodos();
    QString TextoBotaoSelecao() const { return todosMarcados_ ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"); }
    // First row whose name starts with the text (any case), -1 when none.
    int Pesquisa(const QString& texto) const;
    // After the employee registry closed: reopen the list keeping the ticks
    // and the current employee.
    void ReabreLista();
    // The establishment whose employees the list shows (the session's at
    // first).
    int pFilial = -1;
    // Another establishment chosen on the screen: its list, on its first
    // employee, ticked as on opening. False, after the message, when the
    // list could not be read (the list and establishment stay).
    bool MudaFilial(int filial);
    bool vVariosSelecionados = false;

    // ---- Tabs ----
    int aba = AbaMensal;
    int pMovimento = 1;
    // The inner page "Lançamentos" of the tab is showing.
    bool paginaLancamentos = false;
    void MudaAba(int novaAba);
    void MudaPaginaInterna(bool lancamentos);
    void AtualizaCalculados();
    std::vector<LinhaCalculada> calculados;
    // What leaves the entries of the active tab behind.
    enum class Saida { Funcionario, Aba, Tela };
    // The question before another employee (or establishment) replaces the
    // current one, another tab the active one, or the screen closes, while
    // the active tab (vacation or termination) holds entries not yet
    // calculated; empty when nothing would be lost.
    QString PerguntaEntradasPendentes(Saida saida = Saida::Funcionario) const;

    // ---- Checks ----
    bool CalculoBloqueado();
    // Settles the payment date of the monthly (1) or advance (2) field.
    bool VerificaDataPagamento(bool calculando, int movimento);
    QDate dataPagtoMensal;  // "Data pagamento" of tab 1 (invalid: empty)
    QDate dataPagtoAdian;   // of tab 2

    // ---- Runs ----
    bool CalcularMensal(int funcionario = -1);
    bool CalcularAdiantamento(int funcionario = -1);
    // 1st (131) or 2nd (132) instalment of the 13th salary.
    bool CalcularDecimo(int movimento);
    // The calculate button of the active tab (F10).
    bool CalcularAbaAtiva();
    bool Descalcular(int movimento, bool pergunta);
    bool salarioMaternidade = false;  // "Calcular afastadas por licença maternidade"
    int mesaconsiderar = 11;          // "Nº de meses a considerar ..."
    QDate dataIRRF13;                 // "Data pagamento para IRRF"
    // Runs before the movement-5 rows of an employee are deleted (the
    // vacation undo removes its period rows there).
    std::function<void(QSqlDatabase, int)> antesDescalcularFerias;
    // The tab "5 - Férias": its fields, walk and undo bookkeeping.
    ControleFerias ferias{*this};
    // The tab "6 - Rescisão": its fields, the calculation and the undo.
    ControleRescisao rescisaoAba{*this};

    // ---- Establishments ----
    bool empresasSelecionadas = false;  // " Empresas selecionadas"
    int vEmpresaSel = 0;
    // The button beside the check box: the first use only counts the saved
    // choice, later uses show the dialog.
    void SelecionaFiliais();
    // The check box can be ticked only with establishments chosen.
    bool MarcaEmpresasSelecionadas(bool marcar);

    // ---- Entries ----
    TLancamentosCalculo& Pagina(int abaLancamentos) { return paginas_[abaLancamentos]; }
    // Starts the entries page of a tab for the current employee.
    void IniciaPaginaLancamentos(int abaLancamentos);
    // "Gravar" of a page (programmed page: lock and month checks first).
    bool Gravar(int abaLancamentos);
    // btnGravarGeral / btnExcluirGeral. `codigoCursor`: the code of the
    // entry under the grid's cursor (0 when the grid is empty).
    bool GravarTodos(int abaLancamentos);
    bool ExcluirTodos(int abaLancamentos, int codigoCursor);
    // Whether btnGravarGeral / btnExcluirGeral are enabled.
    bool PermiteTodos() const { return dm.Seltotal() >= 2; }

    // Performs one action for the ticked employees (funcionario = -1, the
    // current one ticked first) or for one employee.
    bool ProcessaSelecionados(const QString& acao, int funcionario, int numero);

    // The session the screen works on: its company and working month; the
    // other screens it opens open on it.
    Sessao sessao;

private:
    std::vector<FuncionarioLote> funcionariosDaExecucao(int funcionario);
    void escolheFuncionarios(PedidoLote& p, int funcionario);
    bool executaRun(const PedidoLote& pedido);
    bool confirmaEmpresas();
    TLancamentosCalculo* paginaDaAcao(const QString& acao);

    VisaoCalculo padrao_;
    VisaoCalculo* visao_ = &padrao_;
    std::vector<TLancamentosCalculo> paginas_;
    bool todosMarcados_ = false;
    bool primeiraSelecaoFilial_ = true;
};

// The movement of a tab's entries page (the termination page records
// monthly entries; the programmed page too).
int MovimentoLancamentos(int aba);
// "Mensal", "Adiantamento", "Decimo1", "Decimo2", "EventoProg"; empty for
// the tabs without all-ticked actions.
QString TipoLancamentos(int aba);

}  // namespace zorv

// The tab "5 - Férias" of the calculation screen without its widgets: the
// acquisition period of the current employee, the date helpers, the walk
// over the ticked employees that settles entitlement, doubled vacation and
// the period bookkeeping before the vacation procedure runs, and the undo's
// own bookkeeping. ControleCalculo owns one; TFrmCalculo shows `campos`.
//
// Each employee of the walk is one transaction: his bookkeeping and the
// procedure either all stay or none does, so an error or a "Cancelar" leaves
// him as he was; employees finished before stay calculated.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zorv {

class ControleCalculo;
class TRelatorios;

// The items of the tab's "Imprimir" menu.
enum class ImpressaoFerias { Ambos, AvisoFerias, ReciboFerias, AvisoAbono, ReciboAbono };

// The fields of the tab (an invalid date is an empty field).
struct CamposFerias {
    QDate perIni, perFim;  // acquisition period in use (read-only)
    QDate inicio;          // "Início das férias"
    int dias = 30;         // "Dias de férias"
    QDate fim;             // "Final das férias"
    int abono = 0;         // "Dias de abono"
    QDate pagamento;       // "Data do pagamento"
    bool decimo = false;   // "Antecipar 50% do 13º Salário"
    // The first date field ("vcfrini", "vcfrfin", "vcfrpag") whose typed
    // text is no date ("31/02/2018"); empty when every one is a date or
    // blank. The screen keeps such a text and the calculation refuses it.
    QString dataInvalida;
};

// The caption of a date field of the tab ("Início das férias" for "vcfrini").
QString TituloCampoFerias(const QString& campo);

// The period of an employee as the tab takes it: the oldest period still in
// use, with its enjoyment of the working month when there is one.
struct PeriodoFerias {
    QDate inicioPeriodo;
    std::optional<int> situacao;
    QDate inicioGozo, terminoGozo, dtPagto;
    int dias = 0;
    int abono = 0;
    bool decimo = false;
};

// The first days of the first and last month whose monthly payroll the
// vacation procedure deletes for a vacation from `inicio` to `fim` with
// `abono` days sold (invalid dates without both dates).
std::pair<QDate, QDate> MesesRecalculadosPelasFerias(const QDate& inicio, const QDate& fim, int abono);

class ControleFerias {
public:
    explicit ControleFerias(ControleCalculo& calculo) : c_(calculo) {}

    CamposFerias campos;

    // Loads the period of the current employee into the fields; nothing
    // changes when he is the one loaded and the period is filled.
    void CarregaFerias();
    // The fields differ from what CarregaFerias last loaded: entries the
    // clerk would lose by leaving the employee without calculating.
    bool EntradasPendentes() const;
    // The period the tab takes for an employee in the working month, or in
    // `mes` (its first day) when given: the walk of a vacation that starts
    // after the working month looks in the month of its start, so that
    // its recalculation finds the enjoyment it replaces. None when he has
    // no period in use. Throws ErroBanco.
    std::optional<PeriodoFerias> PeriodoDe(QSqlDatabase db, int funcionario, QDate mes = {}) const;

    // ---- Field helpers ----
    // Opening the start's calendar while it is empty: the working month's
    // first day.
    void AbreCalendarioInicio();
    // Leaving the start: 30 days when 0; the payment date proposed.
    void SaiInicio();
    // Leaving the days: the end from the start and the days.
    void SaiDias();
    // Leaving the end with both dates: the days from the dates.
    void SaiFinal();
    // Two days before the start, moved back over weekends and holidays.
    QDate DataPagamentoProposta(const QDate& inicio) const;

    // "[F10] - Calcular férias" ('N') and "Calcular férias coletivas" ('C').
    // False when nothing was calculated (a check failed, the clerk
    // declined or cancelled, an error).
    bool CalcularFerias(QChar tipo);

    // The question before a vacation deletes the monthly payroll already
    // calculated of the employees (list rows `indices`): each one with the
    // months; empty when there is none. Throws ErroBanco.
    QString PerguntaFolhaApagada(const std::vector<int>& indices, const CamposFerias& v) const;

    // "Descalcular férias": the undo of movement 5 for the ticked employees.
    bool DescalcularFerias();

    // The undo's bookkeeping for one employee, inside the undo's
    // transaction (before his movement-5 rows are deleted). Throws ErroBanco.
    void AntesDescalcular(QSqlDatabase db, int funcionario);

    // "Imprimir": the vacation document (notice and receipt) and, when
    // days were sold, the allowance document, in one preview, on `host`
    // (the program's report host when null).
    void Imprimir(ImpressaoFerias item, TRelatorios* host = nullptr);

    // Called before each employee of a walk over several ones with the
    // count done, the total and his name; false cancels the walk there.
    std::function<bool(int feitos, int total, const QString& nome)> progresso;
    // The field the screen should focus after a refused check
    // ("vcfrini", "vcfrdias"); empty when none.
    QString campoFoco;

private:
    enum class Resultado { Calculado, Quitado, Cancelado, SemPeriodo };
    void carregaPeriodo(int funcionario);
    Resultado calculaFuncionario(int funcionario, const QString& nome, QChar tipo, const CamposFerias& v);
    int carregado_ = 0;
    CamposFerias carregados_;  // the fields as CarregaFerias left them
    ControleCalculo& c_;
};

}  // namespace zorv

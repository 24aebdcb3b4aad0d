// Rules of the calculation screen that need no database: the period lock,
// the payment date worked out from the company's pay days, the employee's
// condition suffix, and the conversions of the entries page (hours typed as
// "8:30" or as hours and minutes, the span of a programmed entry).
#pragma once

#include "moeda.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zorv::calculo {

// Movement codes of the calculation screen.
inline constexpr int kMovMensal = 1;
inline constexpr int kMovAdiantamento = 2;
inline constexpr int kMovFerias = 5;
inline constexpr int kMovRescisao = 6;
inline constexpr int kMovDecimo1 = 131;
inline constexpr int kMovDecimo2 = 132;

// Condition codes of the employee lists.
inline constexpr int kCondAtivo = 101;
inline constexpr int kCondEmDesligamento = 108;
inline constexpr int kCondDesligado = 109;

// ---- Period lock ----------------------------------------------------------

// Months before this one cannot be calculated, undone or programmed.
QDate DataBloqueio();
// True when the working month lies before the lock date.
bool MesBloqueado(const QDate& movimento);
// "Cálculo bloqueado!\r\nPara mês inferior à 02/1999."
QString TextoCalculoBloqueado();

// ---- Payment date ----------------------------------------------------------

// The payment date that the company's pay day gives for the working month.
// Monthly run: a day above 14 falls in the working month (cut to its last
// day), a day of 14 or less in the following month. Advance: always in the
// working month, cut to its last day. A negative day counts as 1. Returns
// nothing for a day of 0 (no pay day registered).
std::optional<QDate> DataPagamentoPorDia(int movimento, int dia, int ano, int mes);

// A date counts as typed when it is after 01/01/1900.
bool DataInformada(const QDate& data);

// ---- Employee list -----------------------------------------------------------

// " - (ATIVO)", " - (DESLIGADO)", ... by condition; empty for others.
QString SufixoCondicao(int condicao);
// "Matrícula 42 - NAME - (ATIVO)": the clerk's registration number, never
// the internal id ("NAME - (ATIVO)" without one).
QString DescricaoFuncionario(const QString& matricula, const QString& nome, int condicao);

// ---- Entries -------------------------------------------------------------------

// "Horas, decimal": "8:30" is 8 hours and 30 minutes (8.5); "8,5" or "8.5"
// is read as a typed amount of four places. Nothing for text that is neither.
std::optional<Moeda> HorasDecimais(const QString& texto);
// "Horas, minutos": 1,30 (one hour, thirty minutes) gives 1.5, at four places.
Moeda HorasMinutosParaDecimal(Moeda horasMinutos);
// Month steps from the start month to the end month (0 when equal; negative
// when the end lies before the start).
int MesesEntre(const QDate& inicio, const QDate& fim);
// "Mensal", "Adiantamento", "Férias", "1ª Décimo", "2ª Décimo"; empty otherwise.
QString DescricaoMovimento(int movimento);

// Brazilian texts of amounts: "#,##0.00" (1.234,56) and "#0.00" (1234,56).
QString FormataValor(Moeda m);
QString FormataReferencia(Moeda m);
// A calculation history as the screen shows it: the database writes its
// amounts and rates with a decimal point ("[924] x 27.50%"); each becomes a
// decimal comma ("[924] x 27,50%"). Codes in brackets and other text stay.
QString HistoricoBrasileiro(const QString& historico);

}  // namespace zorv::calculo

namespace zorv::calculo {
// The 2nd instalment's "Data pagamento para IRRF" when the screen opens:
// kept when it falls in the working month (its year and month); otherwise
// the same day in the working month, plus one month (kept as it was when
// that day does not exist in the working month).
QDate AvancaDataIRRF(const QDate& campo, int pMes, const QDate& movimento);
}  // namespace zorv::calculo

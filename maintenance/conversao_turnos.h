// The one-time conversion of the old weekday shifts (FO_TURNOS, referred to
// by the employee's FUNTUR) into the schedule model: one grade per company
// and shift (FO_HORARIO_GRADE), its time slots (FO_HORARIO) with their
// intervals (FO_HORARIO_INTV) and weekdays (FO_HORARIO_DIAS), and each
// employee's grade history from 01/01/2010 (FO_F_HORARIO_GRADE). The working
// table FO_TURNO_AUX keeps one row per time slot of a company's shift, with
// 1 in the column of each weekday that has those times.
//
// It runs only on a database that still lives on shifts: FO_TURNO_AUX
// empty, some employee on a FO_TURNOS row, no employee with a grade history
// and no mark of a finished conversion in SI_PARAMETROS. Everything happens
// in one transaction, which also writes that mark, so a failure leaves the
// database as it was and a finished conversion never runs again.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace zorv {

// The SI_PARAMETROS key of a finished conversion (its value: the date).
inline const QString kParametroConversaoTurnos = QStringLiteral("Conversao_Turnos");

// The times of one weekday of a shift as stored ("hh:mm", maybe blank).
struct HorarioDia {
    QString entrada, almoco, tarde, saida;  // ENT, ALM, TDE, SDA
};

// The slot a weekday converts to; nothing when the day is skipped.
struct FaixaDia {
    QTime entrada, saida;
    QTime intervaloInicio{0, 0}, intervaloFim{0, 0};  // 00:00-00:00: no interval
    bool operator==(const FaixaDia&) const = default;
};
std::optional<FaixaDia> ConverteDia(const HorarioDia& dia);

// "hh:mm" read with that fixed format; nothing for blank or malformed text.
std::optional<QTime> LeHora(const QString& texto);

class ConversaoTurnos {
public:
    explicit ConversaoTurnos(QSqlDatabase db) : db_(std::move(db)) {}

    // True when the conditions above hold.
    bool Pendente();
    // Runs the conversion when it is pending; true when it ran. Throws
    // ErroBanco (after the rollback) on failure.
    bool ExecutaSePendente();

private:
    void converte();

    QSqlDatabase db_;
};

}  // namespace zorv

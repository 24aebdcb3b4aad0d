#include "conversao_turnos.h"

#include "banco.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <map>
#include <utility>
#include <vector>

namespace zorv {

namespace {

struct DiaSemana {
    const char* prefixo;
    int numero;
};
// SEG 1 ... DOM 7; the prefix is also the weekday's column of FO_TURNO_AUX.
constexpr DiaSemana kDias[] = {{"SEG", 1}, {"TER", 2}, {"QUA", 3}, {"QUI", 4}, {"SEX", 5}, {"SAB", 6}, {"DOM", 7}};

const QTime kMeiaNoite(0, 0);

}  // namespace

std::optional<QTime> LeHora(const QString& texto) {
    const QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid()) return std::nullopt;
    return t;
}

std::optional<FaixaDia> ConverteDia(const HorarioDia& dia) {
    const auto alm = LeHora(dia.almoco);
    const auto tde = LeHora(dia.tarde);
    const auto sda = LeHora(dia.saida);
    // The exit: the day's exit, else the start of the interval.
    std::optional<QTime> saida = sda ? sda : alm;
    if (!saida) return std::nullopt;
    // No afternoon: the day ends at the interval.
    if (tde == kMeiaNoite && sda == kMeiaNoite) {
        saida = alm;
        if (!saida) return std::nullopt;
    }
    const auto entrada = LeHora(dia.entrada);
    if (!entrada || *entrada == *saida) return std::nullopt;
    FaixaDia f;
    f.entrada = *entrada;
    f.saida = *saida;
    if (alm && tde && *alm != *tde && *alm != *saida) {
        f.intervaloInicio = *alm;
        f.intervaloFim = *tde;
    }
    return f;
}

bool ConversaoTurnos::Pendente() {
    auto existe = [this](const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q = executar(db_, sql, valores);
        return q.next();
    };
    return !existe(QStringLiteral("select first 1 1 from FO_TURNO_AUX")) &&
           existe(QStringLiteral("select first 1 1 from FO_FUNCIONARIOS f join FO_TURNOS t on t.TURCOD = f.FUNTUR")) &&
           !existe(QStringLiteral("select first 1 1 from FO_F_HORARIO_GRADE h "
                                  "join FO_FUNCIONARIOS f on f.ID_FUNCIONARIO = h.ID_FUNCIONARIO")) &&
           !existe(QStringLiteral("select first 1 1 from SI_PARAMETROS where upper(PARAMETRO) = upper(?)"),
                   {kParametroConversaoTurnos});
}

bool ConversaoTurnos::ExecutaSePendente() {
    bool executou = false;
    emTransacao(db_, [&] {
        if (!Pendente()) return;
        converte();
        executou = true;
    });
    return executou;
}

void ConversaoTurnos::converte() {
    // 1. The new model starts empty.
    for (const char* t : {"FO_F_HORARIO_GRADE", "FO_HORARIO_GRADE", "FO_HORARIO_DIAS", "FO_HORARIO"})
        executar(db_, QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // 2. Shifts no employee uses go.
    executar(db_, QStringLiteral("delete from FO_TURNOS t where not exists "
                                 "(select 1 from FO_FUNCIONARIOS f where f.FUNTUR = t.TURCOD)"));

    // 3. One grade per company and shift in use, and the weekday slots.
    std::map<std::pair<int, int>, int> grades;
    {
        QSqlQuery q = executar(db_, QStringLiteral(
            "select distinct f.ID_EMPRESA, t.* from FO_FUNCIONARIOS f "
            "join EMPRESAS e on e.ID_EMPRESA = f.ID_EMPRESA "
            "join FO_TURNOS t on t.TURCOD = f.FUNTUR order by f.ID_EMPRESA, t.TURCOD"));
        while (q.next()) {
            const QSqlRecord r = q.record();
            const int empresa = r.value(QStringLiteral("ID_EMPRESA")).toInt();
            const int turno = r.value(QStringLiteral("TURCOD")).toInt();
            const QString descricao = r.value(QStringLiteral("TURGER")).toString().trimmed();
            const int grade = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD"));
            executar(db_,
                     QStringLiteral("insert into FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, "
                                    "RESUMO_HORARIO, DESCRICAO, TURCOD) values (?, ?, 1, ?, ?, ?)"),
                     {grade, empresa, descricao, descricao, turno});
            grades[{empresa, turno}] = grade;
            for (const DiaSemana& d : kDias) {
                const QString p = QLatin1String(d.prefixo);
                const HorarioDia dia{r.value(p + QStringLiteral("ENT")).toString(), r.value(p + QStringLiteral("ALM")).toString(),
                                     r.value(p + QStringLiteral("TDE")).toString(), r.value(p + QStringLiteral("SDA")).toString()};
                const auto f = ConverteDia(dia);
                if (!f) continue;
                // Weekdays with the same times share one row.
                executar(db_,
                         QStringLiteral("update or insert into FO_TURNO_AUX (ID_EMPRESA, TURCOD, ENTRADA, SAIDA, "
                                        "INTV_E, INTV_S, %1) values (?, ?, ?, ?, ?, ?, 1) "
                                        "matching (ID_EMPRESA, TURCOD, ENTRADA, SAIDA, INTV_E, INTV_S)")
                             .arg(p),
                         {empresa, turno, f->entrada, f->saida, f->intervaloInicio, f->intervaloFim});
            }
        }
    }

    // 4. Each row of the working table becomes a slot of its grade, with its
    // interval and its weekdays.
    {
        QSqlQuery q = executar(db_, QStringLiteral("select * from FO_TURNO_AUX order by ID_EMPRESA, TURCOD, ENTRADA, SAIDA"));
        while (q.next()) {
            const QSqlRecord r = q.record();
            const int empresa = r.value(QStringLiteral("ID_EMPRESA")).toInt();
            const int turno = r.value(QStringLiteral("TURCOD")).toInt();
            const auto g = grades.find({empresa, turno});
            if (g == grades.end()) continue;
            const QTime entrada = r.value(QStringLiteral("ENTRADA")).toTime();
            const QTime saida = r.value(QStringLiteral("SAIDA")).toTime();
            const QTime ie = r.value(QStringLiteral("INTV_E")).toTime();
            const QTime is = r.value(QStringLiteral("INTV_S")).toTime();
            const int horario = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD"));
            executar(db_,
                     QStringLiteral("insert into FO_HORARIO (ID_FO_HORARIO, ID_EMPRESA, ENTRADA, SAIDA, DURACAO, FLEXIVEL, "
                                    "INICIO_NOTURNO, FIM_NOTURNO, DURACAO_NOTURNO) values (?, ?, ?, ?, 0, 'N', ?, ?, 0)"),
                     {horario, empresa, entrada, saida, QTime(22, 0), QTime(5, 0)});
            if (is != ie) {
                // An interval across midnight still lasts its own minutes.
                int minutos = ie.secsTo(is) / 60;
                if (minutos < 0) minutos += 24 * 60;
                executar(db_,
                         QStringLiteral("insert into FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, "
                                        "INICIO, TERMINO) values (?, ?, 1, ?, ?, ?)"),
                         {GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD_DET")), horario, minutos, ie, is});
            }
            for (const DiaSemana& d : kDias) {
                if (r.value(QLatin1String(d.prefixo)).toInt() != 1) continue;
                executar(db_,
                         QStringLiteral("insert into FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, "
                                        "ID_FO_HORARIO) values (?, ?, ?, ?)"),
                         {GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD")), g->second, d.numero, horario});
            }
        }
    }

    // 5. Every employee on a shift gets the grade of its company and shift
    // from 01/01/2010.
    {
        std::vector<std::pair<int, int>> funcionarios;  // (employee, grade)
        QSqlQuery q = executar(db_, QStringLiteral("select ID_FUNCIONARIO, ID_EMPRESA, FUNTUR from FO_FUNCIONARIOS "
                                                   "where FUNTUR is not null order by ID_FUNCIONARIO"));
        while (q.next()) {
            const auto g = grades.find({q.value(1).toInt(), q.value(2).toInt()});
            if (g != grades.end()) funcionarios.emplace_back(q.value(0).toInt(), g->second);
        }
        for (const auto& [funcionario, grade] : funcionarios)
            executar(db_,
                     QStringLiteral("insert into FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, "
                                    "ID_HORARIO_GRADE, DATA) values (?, ?, ?, ?)"),
                     {GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD")), funcionario, grade, QDate(2010, 1, 1)});
    }

    // The mark of a finished conversion, also when no weekday converted.
    executar(db_, QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) matching (PARAMETRO)"),
             {kParametroConversaoTurnos, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
}

}  // namespace zorv

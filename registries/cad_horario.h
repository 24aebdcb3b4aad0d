// Work schedules ("Horários", FO_HORARIO with its breaks FO_HORARIO_INTV)
// and the weekly grades that assign them to the days of the week
// ("Turnos de Horários", FO_HORARIO_GRADE with its day rows
// FO_HORARIO_DIAS). A non-flexible schedule stores its paid minutes and its
// night minutes, recomputed inside the transaction of every save of the
// schedule or of one of its breaks. TFrmCadHorario and TFrmCadHorarioGrade
// (ui/) are the screens.
#pragma once

#include "regras_registro.h"

#include <QTime>

#include <array>
#include <vector>

namespace zorv {

// ---- The paid duration of a working day ---------------------------------

struct IntervaloHorario {
    int tipo = 1;     // 1 fixed (with its start), 2 variable
    int duracao = 0;  // minutes
    QTime inicio;
};

struct DuracaoHorario {
    int pagos = 0;     // paid minutes of the day
    int noturnos = 0;  // worked minutes inside the night window
    bool operator==(const DuracaoHorario&) const = default;
};

// Each worked minute inside the night window (the reduced night hour) is
// paid as 1.1429 minutes, truncated over the whole night stretch; a fixed
// break that starts inside the window weighs the same way. The window's
// edges are exclusive and its minutes taken one less (22:30 reads 22:29);
// an exit not after the entry falls on the next day.
DuracaoHorario CalculaDuracao(QTime entrada, QTime saida, QTime inicioNoturno, QTime fimNoturno,
                              const std::vector<IntervaloHorario>& intervalos);

// Recomputes and stores DURACAO and DURACAO_NOTURNO of a non-flexible
// schedule from what the database holds (inside the caller's transaction).
void GravaDuracaoHorario(QSqlDatabase db, const QVariant& idHorario);

// ---- Schedules -----------------------------------------------------------

const DeclaracaoTela& DeclaracaoHorario();

class CadHorario : public RegrasRegistro {
public:
    explicit CadHorario(ControladorRegistro* dados);

    int pEmpresa = -1;  // the screen's company
    void Configura() override;
    void NovoRegistro() override;
    QVariantList ValoresBusca() const override;

    ControladorRegistro* intervalos() const { return intervalos_; }
    // Entry and exit are typed only for a schedule that is not flexible.
    bool horasEditaveis() const;

    // The break panel.
    bool IncluirIntervalo();
    bool AlterarIntervalo();
    // Leaving "Início": the end of a fixed break from its start and minutes.
    void SaiDoInicio();
    // The panel's Gravar: a break without minutes is refused ("Informar
    // Duração!") and dropped; else it is saved with the schedule's new
    // duration. The panel closes either way.
    bool GravarIntervalo();
    void SairIntervalo();
    // Deletes the current break at once and stores the new duration.
    bool ExcluirIntervalo();

    static inline const QString kSemDuracao = QStringLiteral("Informar Duração!");

    // The break types: 1 "Horário fixo", 2 "Horário variável".
    static const std::vector<std::pair<int, QString>>& TiposIntervalo();
    // The caption of a break type; the number itself when unknown.
    static QString TextoTipoIntervalo(const QVariant& tipo);

private:
    void releMestre();
    ControladorRegistro* intervalos_;
};

// ---- Grades --------------------------------------------------------------

const DeclaracaoTela& DeclaracaoHorarioGrade();

struct HorarioLista {
    int id = 0;
    QString resumo;  // RES_HORARIO
};

class CadHorarioGrade : public RegrasRegistro {
public:
    explicit CadHorarioGrade(ControladorRegistro* dados);

    int pEmpresa = -1;
    void Configura() override;
    void NovoRegistro() override;
    QVariantList ValoresBusca() const override;

    ControladorRegistro* dias() const { return dias_; }

    // "De 08:00 às 17:00, duração 480 min"; a flexible schedule shows the
    // look-up's text, or "Flexível, , duração 480 min" without one.
    static QString ResumoHorario(const QString& flexivel, const QTime& entrada, const QTime& saida, int duracao,
                                 const QString& textoPesquisa = QString());
    // "Segunda" ... "Domingo"; empty for the variable day (8).
    static QString DiaSemana(int dia);
    // The summary of the current day row.
    QString resumoDoDia(int linha) const;

    // The company's schedules by entry time, for the day panel.
    std::vector<HorarioLista> Horarios() const;

    // The first inclusion of a grade offers the week (no day rows yet).
    bool painelSemanal() const;
    // Week panel: one row for each ticked day (Monday first) with the
    // schedule; "Informe um horário válido!" without a schedule.
    bool GravaSemana(const std::array<bool, 7>& marcados, const QVariant& horario);
    // Day panel: a new row (novo) or the current one; "Informar Dia e
    // Horário válidos!" without a day or a schedule.
    bool GravaDia(bool novo, const QVariant& dia, const QVariant& horario);
    // Entering "Descrição": an empty one takes the summary.
    void EntraDescricao();
    // The legacy shift the current grade was converted from (TURCOD); -1
    // for a grade without one, which opens the shift registry on none.
    int TurnoDeOrigem() const;

    static inline const QString kSemHorario = QStringLiteral("Informe um horário válido!");
    static inline const QString kSemDiaHorario = QStringLiteral("Informar Dia e Horário válidos!");

private:
    void releGrade();
    void copiaHorario(const QVariant& horario);
    ControladorRegistro* dias_;
};

}  // namespace zorv

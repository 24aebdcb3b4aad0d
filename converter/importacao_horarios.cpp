// Work schedules: QX schedules become grades, their weekdays point at time
// slots shared by every company, and each worker's assignments become his
// grade history at the end of the run. FO_VELDANA_FUNC keeps, across runs,
// which QX schedule became which grade (COD1 -> COD2), which QX weekday row
// was written (COD3), and until the end of the run each worker's link to
// his grades (ID_FUNCIONARIO = QX worker, COD_FUN = employee, HORARIO1 =
// QX schedule, HORARIO2 = grade).
#include "importacao_funcionarios.h"

#include "banco.h"
#include "mascaras.h"
#include "mensagens.h"

#include <QSqlRecord>
#include <QTime>

namespace zorv::mudalor {

std::optional<int> MinutosDoHorario(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(':'));
    if (t.isEmpty()) return 0;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    t = ZerosEsquerda(t, 4);
    if (t.size() != 4) return std::nullopt;
    if (t == QLatin1String("2400")) return 0;
    const int h = t.left(2).toInt(), m = t.mid(2).toInt();
    if (h > 23 || m > 59) return std::nullopt;
    return h * 60 + m;
}

int DuracaoDoHorario(int entrada, int saida, int intervalo) {
    return (saida - entrada + 1440) % 1440 - intervalo;
}

namespace {

// An interval read as a time of day (or a time text) in minutes; 0 when empty.
std::optional<int> minutosDoIntervalo(const QVariant& v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QTime) {
        const QTime t = v.toTime();
        return t.hour() * 60 + t.minute();
    }
    return MinutosDoHorario(v.toString());
}

QTime hora(int minutos) { return QTime(minutos / 60, minutos % 60); }

}  // namespace

void ImportacaoCompleta::importarHorarios(const Funcionario& f, const QString& nomeEstab) {
    // 1. The worker's schedules: their grades and his links to them. Both
    // queries start from the worker's assignments ("+ 0" keeps the server
    // from walking every schedule and weekday of the staging database).
    const Comando g = consultarOrigem(QStringLiteral("SELECT H.ID, H.DESCTPJORNADA FROM RH_FUNC_HORTRAB FH "
                                                     "JOIN RH_HORARIOS H ON H.ID = FH.HORARIO + 0 "
                                                     "WHERE FH.IDFUNC = ? ORDER BY FH.DTINI, FH.ID"),
                                      {f.idTrab});
    auto gradeDe = [this](qint64 horario) -> std::optional<int> {
        const Comando q = executarDestino(
            QStringLiteral("select first 1 COD2 from FO_VELDANA_FUNC where COD1 = ? and COD2 is not null"), {horario});
        if (q->next()) return q->value(0).toInt();
        return std::nullopt;
    };
    while (g->next()) {
        const qint64 horario = g->value(0).toLongLong();
        const QString descricao = g->value(1).toString().trimmed();
        std::optional<int> grade = gradeDe(horario);
        if (!grade) {
            grade = ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_CAD"));
            inserir(QStringLiteral("FO_HORARIO_GRADE"), {{QStringLiteral("ID_FO_HORARIO_GRADE"), *grade},
                                                         {QStringLiteral("ID_EMPRESA"), f.idEmpresa},
                                                         {QStringLiteral("TIPO_JND"), 1},
                                                         {QStringLiteral("RESUMO_HORARIO"), descricao.left(30)},
                                                         {QStringLiteral("DESCRICAO"), descricao.left(50)},
                                                         {QStringLiteral("TURCOD"), 0}});
            inserir(QStringLiteral("FO_VELDANA_FUNC"), {{QStringLiteral("COD1"), horario}, {QStringLiteral("COD2"), *grade}});
        }
        const Comando l = executarDestino(QStringLiteral("select 1 from FO_VELDANA_FUNC where ID_FUNCIONARIO = ? and "
                                                         "HORARIO1 = ? and COD_FUN is not null"),
                                          {f.idTrab, horario});
        if (!l->next())
            inserir(QStringLiteral("FO_VELDANA_FUNC"), {{QStringLiteral("ID_FUNCIONARIO"), f.idTrab},
                                                        {QStringLiteral("COD_FUN"), f.id},
                                                        {QStringLiteral("HORARIO1"), horario},
                                                        {QStringLiteral("HORARIO2"), *grade}});
    }

    // 2. The weekdays of those schedules, each pointing at a shared slot.
    const Comando d = consultarOrigem(QStringLiteral("SELECT S.ID, S.HORARIOS, S.DIAS_SEMANA, S.HORA_ENTRADA, S.HORA_SAIDA, "
                                                     "I.DURACAOINTERVALO FROM RH_FUNC_HORTRAB FH "
                                                     "JOIN RH_HOR_SMNA S ON S.HORARIOS = FH.HORARIO + 0 "
                                                     "LEFT JOIN RH_HR_INTER I ON I.HORARIOS = S.HORARIOS "
                                                     "AND I.DIAS_SEMANA = S.DIAS_SEMANA "
                                                     "WHERE FH.IDFUNC = ? ORDER BY S.ID"),
                                      {f.idTrab});
    for (const QSqlRecord& r : LinhasDe(*d)) {
        const qint64 idDia = r.value(QStringLiteral("ID")).toLongLong();
        const Comando ja = executarDestino(QStringLiteral("select 1 from FO_VELDANA_FUNC where COD3 = ?"), {idDia});
        if (ja->next()) continue;
        const qint64 horario = r.value(QStringLiteral("HORARIOS")).toLongLong();
        const auto entrada = MinutosDoHorario(r.value(QStringLiteral("HORA_ENTRADA")).toString());
        const auto saida = MinutosDoHorario(r.value(QStringLiteral("HORA_SAIDA")).toString());
        const auto intervalo = minutosDoIntervalo(r.value(QStringLiteral("DURACAOINTERVALO")));
        if (!entrada || !saida || !intervalo) {
            registraErro(QStringLiteral("Horário %1 do QX, dia %2: entrada \"%3\", saída \"%4\" ou intervalo \"%5\" não "
                                        "é uma hora válida.")
                             .arg(QString::number(horario), r.value(QStringLiteral("DIAS_SEMANA")).toString(),
                                  r.value(QStringLiteral("HORA_ENTRADA")).toString(),
                                  r.value(QStringLiteral("HORA_SAIDA")).toString(),
                                  r.value(QStringLiteral("DURACAOINTERVALO")).toString()));
            MostraErro(QStringLiteral("erro em horários do funcionario = %1 - %2 - Empresa: %3")
                           .arg(QString::number(f.idFunc), f.nome, nomeEstab));
            throw FalhaImportacao();
        }
        int slot = 0;
        const Comando s = executarDestino(QStringLiteral("select first 1 ID_FO_HORARIO from FO_HORARIO where ENTRADA = ? "
                                                         "and SAIDA = ? order by ID_FO_HORARIO"),
                                          {hora(*entrada), hora(*saida)});
        if (s->next()) {
            slot = s->value(0).toInt();
        } else {
            slot = ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_CAD"));
            inserir(QStringLiteral("FO_HORARIO"), {{QStringLiteral("ID_FO_HORARIO"), slot},
                                                   {QStringLiteral("ENTRADA"), hora(*entrada)},
                                                   {QStringLiteral("SAIDA"), hora(*saida)},
                                                   {QStringLiteral("INICIO_NOTURNO"), QTime(22, 0)},
                                                   {QStringLiteral("FIM_NOTURNO"), QTime(5, 0)},
                                                   {QStringLiteral("DURACAO_NOTURNO"), 420},
                                                   {QStringLiteral("ID_EMPRESA"), f.idEmpresa},
                                                   {QStringLiteral("DURACAO"), DuracaoDoHorario(*entrada, *saida, *intervalo)},
                                                   {QStringLiteral("FLEXIVEL"), QStringLiteral("N")}});
            inserir(QStringLiteral("FO_VELDANA_FUNC"),
                    {{QStringLiteral("HORARIO1"), horario}, {QStringLiteral("HORARIO2"), slot}});
        }
        const std::optional<int> grade = gradeDe(horario);
        if (!grade) throw ErroBanco(QStringLiteral("O horário %1 do QX não tem grade importada.").arg(horario));
        inserir(QStringLiteral("FO_HORARIO_DIAS"),
                {{QStringLiteral("ID_FO_HORARIO_DIAS"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_CAD"))},
                 {QStringLiteral("ID_FO_HORARIO_GRADE"), *grade},
                 {QStringLiteral("DIA"), r.value(QStringLiteral("DIAS_SEMANA")).toInt() + 1},
                 {QStringLiteral("ID_FO_HORARIO"), slot}});
        inserir(QStringLiteral("FO_VELDANA_FUNC"), {{QStringLiteral("COD3"), idDia}});
    }
}

void ImportacaoCompleta::vincularHorarios() {
    std::vector<QSqlRecord> atribuicoes;
    {
        const Comando q = consultarOrigem(
            QStringLiteral("SELECT IDFUNC, HORARIO, DTINI FROM RH_FUNC_HORTRAB ORDER BY ID"), {});
        atribuicoes = LinhasDe(*q);
    }
    preparadas_.clear();
    emTransacao(destino_, [&] {
        for (const QSqlRecord& a : atribuicoes) {
            const QVariant trab = a.value(QStringLiteral("IDFUNC")), horario = a.value(QStringLiteral("HORARIO"));
            const Comando l = executarDestino(QStringLiteral("select first 1 COD_FUN, HORARIO2 from FO_VELDANA_FUNC where "
                                                             "ID_FUNCIONARIO = ? and HORARIO1 = ? and COD_FUN is not null"),
                                              {trab, horario});
            if (!l->next()) continue;  // a worker not imported in this run
            const int empregado = l->value(0).toInt();
            const QVariant grade = l->value(1);
            if (a.value(QStringLiteral("DTINI")).isNull()) {
                registraErro(QStringLiteral("Horário %1 do trabalhador %2 do QX sem data de início: não vinculado.")
                                 .arg(horario.toString(), trab.toString()));
                continue;
            }
            inserir(QStringLiteral("FO_F_HORARIO_GRADE"),
                    {{QStringLiteral("ID_FO_F_HORARIO_GRADE"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_CAD"))},
                     {QStringLiteral("ID_FUNCIONARIO"), empregado},
                     {QStringLiteral("ID_HORARIO_GRADE"), grade},
                     {QStringLiteral("DATA"), a.value(QStringLiteral("DTINI"))}});
            executarDestino(QStringLiteral("delete from FO_VELDANA_FUNC where ID_FUNCIONARIO = ? and HORARIO1 = ? "
                                           "and COD_FUN is not null"),
                            {trab, horario});
        }
    });
    preparadas_.clear();
}

}  // namespace zorv::mudalor

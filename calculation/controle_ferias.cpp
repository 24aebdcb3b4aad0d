/*
 * Loads, calculates, prints and undoes the vacation of the employees in the list. PeriodoDe
 * chooses the acquisition period for loading, calculating and undoing alike, so a change in its
 * rule affects all three. CalcularFerias checks the fields, takes a copy of them, warns about
 * monthly payroll that would be deleted, and then calls calculaFuncionario for one employee after
 * another, each in a transaction of his own. The list, session and connection belong to the
 * screen's controller, reached through c_. carregado_ remembers whose fields are loaded; setting
 * it to 0 forces them to be read again.
 */
#include "controle_ferias.h"

#include "banco.h"
#include "controle_calculo.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "regras_calculo.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

using namespace calculo;

namespace {

QString dataBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// An empty date becomes a null that still carries the date type, for binding to a query parameter.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

int inteiro(const QSqlQuery& q, int coluna) {
    // Days come back as numeric columns; whole days are meant.
    const auto m = lerMoeda(q, coluna);
    // The stored amount is divided as an integer, so a fraction is cut off: 27.5 days give 27. A
    // column without a value gives 0.
    return m ? static_cast<int>(m->bruto() / Moeda::kUnidade) : 0;
}

// Thrown inside an employee's transaction to undo it without an error.
struct CancelaFuncionario {};

}  // namespace

// ---- Period of the employee ------------------------------------------------

std::optional<PeriodoFerias> ControleFerias::PeriodoDe(QSqlDatabase db, int funcionario, QDate mes) const {
    // The left join keeps a period that has no enjoyment yet, as one row with empty dates; a
    // period with several enjoyments gives several rows.
    QSqlQuery q = executar(db,
                           QStringLiteral("select ff.inicio_per_aquis, ff.situacao, fg.inicio_gozo, fg.termino_gozo, fg.abono, "
                                          "fg.ad_decimo, fg.dias, fg.dtpagto "
                                          "from FO_FUNCIONARIOS_FERIAS ff "
                                          "left join FO_FUNCIONARIOS_FERIAS_GOZO fg on fg.id_func_ferias = ff.id_func_ferias "
                                          "where ff.id_funcionario = ? "
                                          "order by ff.inicio_per_aquis desc, fg.inicio_gozo"),
                           {funcionario});
    std::vector<PeriodoFerias> linhas;
    while (q.next()) {
        PeriodoFerias p;
        p.inicioPeriodo = q.value(0).toDate();
        // A null situation stays unset and is read as 0 below, so it does not count as the open
        // state 1.
        if (!q.value(1).isNull()) p.situacao = q.value(1).toInt();
        p.inicioGozo = q.value(2).toDate();
        p.terminoGozo = q.value(3).toDate();
        p.abono = q.value(4).toInt();
        p.decimo = q.value(5).toInt() == 1;
        p.dias = q.value(6).toInt();
        p.dtPagto = q.value(7).toDate();
        linhas.push_back(p);
    }
    // From the oldest period towards the newest: the first one still in use.
    const QDate primeiro = mes.isValid() ? QDate(mes.year(), mes.month(), 1) : QDate(c_.sessao.ano(), c_.sessao.mes(), 1);
    // For 17/05/2024, primeiro is 01/05/2024 and ultimo 31/05/2024. Without a date the session's
    // month is used.
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    // The query sorts periods from newest to oldest, so walking backwards starts with the oldest.
    // Within a period the latest enjoyment then comes first.
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
        const PeriodoFerias& p = *it;
        // An enjoyment that starts after the month is passed over: one from 03/06 does not count
        // when May is asked for.
        if (p.inicioGozo.isValid() && p.inicioGozo > ultimo) continue;
        const bool outroMes =
            p.inicioGozo.isValid() && (p.inicioGozo.year() != primeiro.year() || p.inicioGozo.month() != primeiro.month());
        // An enjoyment from an earlier month is accepted only while its period is open (situation
        // 1). One in the month itself is accepted in any situation, so a finished calculation can
        // still be shown and undone; a period without enjoyment is accepted too.
        if (outroMes && p.situacao.value_or(0) != 1) continue;
        return p;
    }
    return std::nullopt;
}

void ControleFerias::CarregaFerias() {
    const FuncionarioCalculo* f = c_.FuncionarioAtual();
    const int id = f ? f->OUT_ID_FUNCIONARIO : 0;
    // AtualizaCalculados calls this on every refresh of the tab, and the early return keeps what
    // the clerk has typed. An employee without a period has no valid perIni and is read again each
    // time.
    if (id == carregado_ && campos.perIni.isValid()) return;
    carregado_ = id;
    carregaPeriodo(id);
    // This snapshot is what EntradasPendentes compares the fields with.
    carregados_ = campos;
}

void ControleFerias::carregaPeriodo(int id) {
    campos.perIni = campos.perFim = QDate();
    // While several employees are being calculated, the typed fields apply to all of them and are
    // kept; only the period dates change.
    if (!c_.vVariosSelecionados) campos = CamposFerias{QDate(), QDate(), QDate(), 0, QDate(), 0, QDate(), false, QString()};
    if (!id) return;
    std::optional<PeriodoFerias> p;
    try {
        p = PeriodoDe(c_.dm.db(), id);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return;
    }
    if (!p) return;
    campos.perIni = p->inicioPeriodo;
    // The period ends the day before its anniversary: one that starts on 10/03/2023 ends on
    // 09/03/2024.
    campos.perFim = p->inicioPeriodo.addYears(1).addDays(-1);
    if (c_.vVariosSelecionados) return;
    if (p->inicioGozo.isValid()) campos.inicio = p->inicioGozo;
    if (p->terminoGozo.isValid()) campos.fim = p->terminoGozo;
    campos.dias = p->dias;
    campos.abono = p->abono;
    campos.pagamento = p->dtPagto;
    campos.decimo = p->decimo;
}

// The period dates are not compared, because they come from the database and are not typed by the
// clerk.
bool ControleFerias::EntradasPendentes() const {
    const CamposFerias& a = campos;
    const CamposFerias& b = carregados_;
    return a.inicio != b.inicio || a.dias != b.dias || a.fim != b.fim || a.abono != b.abono ||
           a.pagamento != b.pagamento || a.decimo != b.decimo || a.dataInvalida != b.dataInvalida;
}

// ---- Field helpers ---------------------------------------------------------------

QString TituloCampoFerias(const QString& campo) {
    // Turns a field's internal name into the label used in messages; an unknown name comes back
    // unchanged.
    if (campo == QLatin1String("vcfrini")) return QStringLiteral("Início das férias");
    if (campo == QLatin1String("vcfrfin")) return QStringLiteral("Final das férias");
    if (campo == QLatin1String("vcfrpag")) return QStringLiteral("Data do pagamento");
    return campo;
}

void ControleFerias::AbreCalendarioInicio() {
    // Only an empty start is filled, with the first day of the working month.
    if (!campos.inicio.isValid()) campos.inicio = QDate(c_.sessao.ano(), c_.sessao.mes(), 1);
}

QDate ControleFerias::DataPagamentoProposta(const QDate& inicio) const {
    // Starts from two days before the vacation, so for 10/06/2024 DiaUtil is asked about
    // 08/06/2024, and its answer is the proposal.
    return DiaUtil(c_.dm.db(), QStringLiteral("A"), inicio.addDays(-2));
}

void ControleFerias::SaiInicio() {
    if (!campos.inicio.isValid()) return;
    // Zero days is taken as not filled in and becomes 30.
    if (campos.dias == 0) campos.dias = 30;
    // The proposal is shown at once: the days and the end they give.
    campos.fim = campos.inicio.addDays(campos.dias - 1);
    try {
        // The payment date is proposed anew each time the start is left; if the lookup fails, the
        // previous date stays.
        campos.pagamento = DataPagamentoProposta(campos.inicio);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

void ControleFerias::SaiDias() {
    if (!campos.inicio.isValid()) return;
    // The first day counts, so 10 days from 03/06/2024 end on 12/06/2024. Fewer than one day gives
    // the start itself, never a day before it.
    campos.fim = campos.dias < 1 ? campos.inicio : campos.inicio.addDays(campos.dias - 1);
}

void ControleFerias::SaiFinal() {
    // The reverse of SaiDias: from 03/06 to 12/06 is a distance of 9, plus 1 for the first day, so
    // 10 days.
    if (campos.inicio.isValid() && campos.fim.isValid()) campos.dias = static_cast<int>(campos.inicio.daysTo(campos.fim)) + 1;
}

// ---- The walk --------------------------------------------------------------------

bool ControleFerias::CalcularFerias(QChar tipo) {
    // Cleared at the start so that, after a refusal, it names only the field this attempt wants
    // corrected.
    campoFoco.clear();
    if (c_.CalculoBloqueado()) return false;
    c_.paginaLancamentos = false;
    // The current row is ticked before Seltotal counts the ticks, so it takes part in the
    // calculation.
    if (c_.atual >= 0 && !c_.dm.cdsFuncionarios[c_.atual].Selecionado) c_.dm.cdsFuncionarios[c_.atual].Selecionado = true;

    // Tested before the missing start, so that a mistyped date is reported as invalid and not as
    // absent.
    if (!campos.dataInvalida.isEmpty()) {
        MostraInformacao(QStringLiteral("Data inválida em \"") + TituloCampoFerias(campos.dataInvalida) +
                         QStringLiteral("\": informe uma data existente (dd/mm/aaaa)."));
        campoFoco = campos.dataInvalida;
        return false;
    }
    if (!campos.inicio.isValid()) {
        MostraInformacao(QStringLiteral("Informe o início das férias."));
        campoFoco = QStringLiteral("vcfrini");
        return false;
    }
    const QDate primeiro(c_.sessao.ano(), c_.sessao.mes(), 1);
    if (campos.inicio < primeiro) {
        MostraInformacao(QStringLiteral("Data inferior ao mês em cálculo."));
        campoFoco = QStringLiteral("vcfrini");
        return false;
    }
    // These two rules hold only for kind 'N'. Other kinds may start in a later month, which is why
    // calculaFuncionario looks for the period in the month of the start.
    if (tipo == QLatin1Char('N')) {
        if (campos.dias + campos.abono == 0) {
            MostraInformacao(QStringLiteral("Informe quantidade de dias para férias!"));
            campoFoco = QStringLiteral("vcfrdias");
            return false;
        }
        if (campos.inicio.year() != c_.sessao.ano() || campos.inicio.month() != c_.sessao.mes()) {
            MostraInformacao(QStringLiteral("Mês ou ano diferente do movimento!"));
            campoFoco = QStringLiteral("vcfrini");
            return false;
        }
    }
    // Everyone is calculated from this copy; calculaFuncionario writes each employee's period
    // dates into campos in the meantime.
    CamposFerias v = campos;
    // A missing end follows the same rule as in SaiDias.
    if (!v.fim.isValid()) v.fim = v.dias < 1 ? v.inicio : v.inicio.addDays(v.dias - 1);

    std::vector<int> indices;
    const int total = c_.dm.Seltotal();
    if (total > 1) {
        // From here on each early return has to clear this flag again, or later loads would keep
        // the typed fields instead of reading the employee's own.
        c_.vVariosSelecionados = true;
        const QString pergunta =
            QStringLiteral("Calcular férias para funcionários selecionados.\r\nInício das férias.: ") + dataBr(v.inicio) +
            QStringLiteral("\r\n") + QStringLiteral("Dias de férias....: ") + QString::number(v.dias) + QStringLiteral("\r\n") +
            QStringLiteral("Final das férias..: ") + dataBr(v.fim) + QStringLiteral("\r\n") +
            QStringLiteral("Dias de abono.....: ") + QString::number(v.abono) + QStringLiteral("\r\n") +
            QStringLiteral("Data do pagamento.: ") + dataBr(v.pagamento) + QStringLiteral("\r\n\r\n") +
            QStringLiteral("Usar as informações acima para todos?");
        if (!Confirma(pergunta, true)) {
            c_.vVariosSelecionados = false;
            campoFoco = QStringLiteral("vcfrini");
            return false;
        }
        for (size_t i = 0; i < c_.dm.cdsFuncionarios.size(); ++i)
            if (c_.dm.cdsFuncionarios[i].Selecionado) indices.push_back(static_cast<int>(i));
    } else if (c_.atual >= 0) {
        // The current row was ticked above, so a single tick can only be that row.
        indices.push_back(c_.atual);
    }

    // The vacation procedure deletes the monthly payroll of the months the
    // vacation touches, for it to be calculated again with the vacation:
    // the clerk hears which before anything is deleted, and may stop.
    try {
        const QString pergunta = PerguntaFolhaApagada(indices, v);
        // An empty question means no monthly payroll would be deleted, and the clerk is not
        // interrupted.
        if (!pergunta.isEmpty() && !Pergunta(IconeMensagem::Atencao, QStringLiteral("Confirmação"), pergunta, false)) {
            c_.vVariosSelecionados = false;
            campoFoco = QStringLiteral("vcfrini");
            return false;
        }
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        c_.vVariosSelecionados = false;
        return false;
    }

    const int inicial = c_.atual;
    bool algum = false;
    int feitos = 0;
    for (int i : indices) {
        const FuncionarioCalculo& f = c_.dm.cdsFuncionarios[i];
        // A false from the progress callback stops the walk before this employee. Those already
        // done stay calculated, since each had his own transaction.
        if (total > 1 && progresso && !progresso(feitos, static_cast<int>(indices.size()), f.OUT_NOME)) break;
        ++feitos;
        Resultado r;
        try {
            r = calculaFuncionario(f.OUT_ID_FUNCIONARIO, f.OUT_NOME, tipo, v);
        } catch (const ErroBanco& e) {
            MostraErro(QStringLiteral("Erro: ") + e.mensagem() + QStringLiteral("\r\nFuncionário: ") + f.OUT_NOME);
            // A database error ends the walk with the employee named; earlier results stay and the
            // remaining employees are not tried.
            break;
        }
        // An employee without a period is neither a success nor a stop: no test here matches, and
        // the walk goes on with the next one.
        if (r == Resultado::Calculado) algum = true;
        if (r == Resultado::Cancelado) break;
        // Settling a period counts as a success but also ends the walk.
        if (r == Resultado::Quitado) {
            algum = true;
            break;
        }
    }
    // The closing call has an empty name, and its answer is not used.
    if (total > 1 && progresso) progresso(feitos, static_cast<int>(indices.size()), QString());

    // The flag and carregado_ are reset before AtualizaCalculados, which then reads the current
    // employee's fields in full; with the flag still set only his period dates would be replaced.
    c_.vVariosSelecionados = false;
    carregado_ = 0;
    c_.atual = inicial;
    c_.AtualizaCalculados();
    // True as soon as one employee was calculated or settled, even if the walk stopped afterwards.
    return algum;
}

std::pair<QDate, QDate> MesesRecalculadosPelasFerias(const QDate& inicio, const QDate& fim, int abono) {
    // Two invalid dates tell PerguntaFolhaApagada that there is nothing to look up.
    if (!inicio.isValid() || !fim.isValid()) return {};
    // As the vacation procedure cleans: from the start's month while the
    // month begins before the end + the days sold + 30 days.
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    // The limit itself is excluded. A vacation from 03/06/2024 to 02/07/2024 with no days sold has
    // the limit 01/08/2024, so June and July are returned; with 10 days sold the limit is
    // 11/08/2024 and August is added.
    const QDate limite = fim.addDays(abono + 30);
    QDate ultimo = primeiro;
    while (ultimo.addMonths(1) < limite) ultimo = ultimo.addMonths(1);
    return {primeiro, ultimo};
}

QString ControleFerias::PerguntaFolhaApagada(const std::vector<int>& indices, const CamposFerias& v) const {
    const auto [de, ate] = MesesRecalculadosPelasFerias(v.inicio, v.fim, v.abono);
    if (!de.isValid()) return {};
    // Month names are written in Brazilian Portuguese whatever the system's language is.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    QStringList linhas;
    for (int i : indices) {
        if (i < 0 || i >= int(c_.dm.cdsFuncionarios.size())) continue;
        const FuncionarioCalculo& f = c_.dm.cdsFuncionarios[i];
        // Year and month are compared as one number so the range may cross a new year: December
        // 2024 is 24300 and January 2025 is 24301. Months whose only rows have code 966 or 967 are
        // not reported.
        QSqlQuery q = executar(c_.dm.db(),
                               QStringLiteral("select distinct ano, mes from fo_eventos_calculados "
                                              "where id_funcionario = ? and movimento = 1 and procod not in (966, 967) "
                                              "and ano * 12 + mes between ? and ? order by ano, mes"),
                               {f.OUT_ID_FUNCIONARIO, de.year() * 12 + de.month(), ate.year() * 12 + ate.month()});
        QStringList meses;
        while (q.next()) meses << pt.toString(QDate(q.value(0).toInt(), q.value(1).toInt(), 1), QStringLiteral("MMMM 'de' yyyy"));
        // One line for each employee who has such months; the others are left out of the question.
        if (!meses.isEmpty()) linhas << QStringLiteral("  %1: %2").arg(f.OUT_NOME.trimmed(), meses.join(QStringLiteral(", ")));
    }
    if (linhas.isEmpty()) return {};
    return QStringLiteral("O cálculo das férias apaga a folha mensal já calculada, que deverá ser calculada de novo "
                          "(recibos e guias já impressos ficam desatualizados):\r\n") +
           linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nDeseja calcular as férias?");
}

ControleFerias::Resultado ControleFerias::calculaFuncionario(int funcionario, const QString& nome, QChar tipo,
                                                             const CamposFerias& v) {
    QSqlDatabase db = c_.dm.db();
    const QDate primeiroMes(c_.sessao.ano(), c_.sessao.mes(), 1);
    // For a start in a later month the later date wins, so the period is the one that applies when
    // the vacation begins.
    const std::optional<PeriodoFerias> periodo = PeriodoDe(db, funcionario, std::max(primeiroMes, v.inicio));
    if (!periodo) {
        MostraAviso(QStringLiteral("Funcionário sem período aquisitivo: ") + nome);
        // The clerk is told, and CalcularFerias goes on with the next employee.
        return Resultado::SemPeriodo;
    }
    campos.perIni = periodo->inicioPeriodo;
    campos.perFim = periodo->inicioPeriodo.addYears(1).addDays(-1);
    const QDate perIni = periodo->inicioPeriodo;
    const QDate primeiro(c_.sessao.ano(), c_.sessao.mes(), 1);

    // Months of the period.
    int meses = 0;
    // Counts months from the start of the period until the first of the working month is no longer
    // later. For a period from 10/03/2023 and March 2024, 11 months reach 10/02/2024, still before
    // 01/03/2024, so the count becomes 12.
    if (tipo == QLatin1Char('N')) {
        while (primeiro > perIni.addMonths(meses)) ++meses;
    } else {
        QSqlQuery q = executar(db, QStringLiteral("Select FUNADM from fo_funcionarios where id_funcionario = ?"), {funcionario});
        const QDate adm = q.next() ? q.value(0).toDate() : QDate();
        // Without an admission date the count stays 0, which is treated as less than a year.
        if (adm.isValid()) {
            // Up to the admission day in the month of the start; a day the
            // month lacks counts as its last day, so the month is whole.
            meses = (v.inicio.year() - adm.year()) * 12 + (v.inicio.month() - adm.month());
        }
    }
    QChar tipoFerias = tipo;
    // With 12 months or more the vacation is stored as kind 'N'. The kind asked for stays in tipo,
    // which still decides below whether the clerk is questioned about the entitlement.
    if (meses >= 12) tipoFerias = QLatin1Char('N');

    Resultado resultado = Resultado::Calculado;
    try {
        emTransacao(db, [&] {
            // PeriodoDe does not read the period's id, so it is found here by start date and
            // employee.
            QSqlQuery q = executar(db,
                                   QStringLiteral("select id_func_ferias from FO_FUNCIONARIOS_FERIAS "
                                                  "where INICIO_PER_AQUIS = ? and id_funcionario = ?"),
                                   {perIni, funcionario});
            // Reaches CalcularFerias as a database error and ends the walk.
            if (!q.next()) throw ErroBanco(QStringLiteral("Período aquisitivo não encontrado."));
            const int idPeriodo = q.value(0).toInt();

            // A recalculation replaces the enjoyment of the same period,
            // month and kind: it is taken out before the entitlement is read,
            // so that it is not counted as taken.
            QSqlQuery existe = executar(db,
                                        QStringLiteral("select count(*) from FO_FUNCIONARIOS_FERIAS_GOZO where ID_FUNC_FERIAS = ? "
                                                       "and ANO = ? and MES = ? and TIPO_FERIAS = ?"),
                                        {idPeriodo, v.inicio.year(), v.inicio.month(), QString(tipoFerias)});
            // Opening the period again and deleting the old enjoyment belong to this transaction,
            // so if the clerk cancels further down, the earlier calculation comes back.
            if (existe.next() && existe.value(0).toInt() > 0) {
                executar(db, QStringLiteral("update FO_FUNCIONARIOS_FERIAS set SITUACAO = 1 where ID_FUNC_FERIAS = ?"), {idPeriodo});
                executar(db,
                         QStringLiteral("delete from FO_FUNCIONARIOS_FERIAS_GOZO where ID_FUNC_FERIAS = ? and ANO = ? and MES = ? "
                                        "and TIPO_FERIAS = ?"),
                         {idPeriodo, v.inicio.year(), v.inicio.month(), QString(tipoFerias)});
            }

            // Entitlement and absences.
            QSqlQuery pf = executar(db,
                                    QStringLiteral("select out_refbase, out_faltas from FO_SP_PERIODOFERIAS(?, ?, ?, ?, ?, 0, 0, 220, ?, 'F', 1)"),
                                    {funcionario, c_.sessao.mes(), c_.sessao.ano(), v.inicio, v.inicio, meses >= 12 ? 27 : 28});
            // If the procedure returns no row both stay 0, and a request of kind 'N' then leads to
            // the question below.
            int direito = 0, faltas = 0;
            if (pf.next()) {
                direito = inteiro(pf, 0);
                faltas = inteiro(pf, 1);
            }

            // Days already taken and settled in the period.
            QSqlQuery g = executar(db,
                                   QStringLiteral("select coalesce(sum(dias), 0), coalesce(sum(dias_quitado), 0) "
                                                  "from FO_FUNCIONARIOS_FERIAS_GOZO where ID_FUNC_FERIAS = ?"),
                                   {idPeriodo});
            // The sums do not include the enjoyment deleted above, so a recalculation does not
            // count its own earlier days.
            int tomados = 0, quitados = 0;
            if (g.next()) {
                tomados = g.value(0).toInt();
                quitados = g.value(1).toInt();
            }
            // A full entitlement that has been used up is worth nothing more: 30 days with 30
            // taken become 0. An entitlement below 30 is not changed here.
            if (tomados >= direito && direito >= 30) direito = 0;

            bool dobro = false;
            // Asked from 24 months on. A no does not stop the calculation; it only passes 0 to the
            // procedure.
            if (meses >= 24)
                dobro = Confirma(QStringLiteral("Funcionário tem férias em dobro.\r\nPagar essas férias?"), true);

            bool quitar = false;
            // Days sold count towards the request: 20 days off and 10 sold are 30, which exceeds
            // an entitlement of 24 and raises the question.
            const int pedidos = v.dias + v.abono;
            if (tipo == QLatin1Char('N') && direito < pedidos) {
                const QString instrucao = meses >= 12 ? QStringLiteral("O que deseja fazer ?")
                                                      : QStringLiteral("Funcionário com menos de um ano de período aquisitivo.");
                const QString continuar = QStringLiteral("Continuar calculando");
                const QString cancelar = QStringLiteral("Cancelar");
                const QString quitacao = QStringLiteral("Quitar período");
                QString escolha;
                // Settling the period is offered only when there is no entitlement and the
                // absences are over 30; otherwise the choice is to continue or cancel.
                if (direito > 0 || faltas <= 30) {
                    escolha = Escolha(IconeMensagem::Pergunta, QStringLiteral("Cálculo Férias"), instrucao,
                                      QStringLiteral("Funcionário tem direito somente a ") + QString::number(direito) +
                                          QStringLiteral(" dias") + QStringLiteral("\r\n") + QStringLiteral("e foi informado ") +
                                          QString::number(v.dias) + QStringLiteral(" dias de férias !"),
                                      {continuar, cancelar}, cancelar);
                } else {
                    escolha = Escolha(IconeMensagem::Pergunta, QStringLiteral("Cálculo Férias"), instrucao,
                                      QStringLiteral("Funcionário está com ") + QString::number(faltas) +
                                          QStringLiteral(" dias de faltas, não tem direito a férias.") + QStringLiteral("\r\n"),
                                      {quitacao, continuar, cancelar}, cancelar);
                }
                // Leaves the transaction by exception, which undoes the deletion above, and is
                // turned into Cancelado below; that also stops the walk.
                if (escolha == cancelar) throw CancelaFuncionario{};
                quitar = escolha == quitacao;
            }

            // The enjoyment trigger recomputes year and month of the rows.
            executar(db, QStringLiteral("update FO_FUNCIONARIOS_FERIAS_GOZO set situacao = situacao where ID_FUNC_FERIAS = ?"),
                     {idPeriodo});

            int dias = v.dias;
            // A request that uses up the entitlement settles what is left of 30 days: with 10
            // settled before, 20 now. A smaller one settles only its own days, so 20 out of 30
            // records 20 and no absences.
            int quitadosAgora = 30 - quitados;
            if (quitar) {
                // A settled period still gets its enjoyment row, but with no vacation days.
                dias = 0;
            } else if (pedidos < direito) {
                faltas = 0;
                quitadosAgora = pedidos;
            }

            // One enjoyment per period, month of its start and kind.
            executar(db,
                     QStringLiteral("update or insert into FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, "
                                    "INICIO_GOZO, TERMINO_GOZO, ABONO, AD_DECIMO, DIAS, DTPAGTO, TIPO_FERIAS, ANO, MES, FALTAS, "
                                    "DIAS_QUITADO, SITUACAO) values (gen_id(GEN_ID_FO_FUNCIONARIOS_FERIAS_G, 1), ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, 1) matching (ID_FUNC_FERIAS, ANO, MES, TIPO_FERIAS)"),
                     {idPeriodo, v.inicio, v.fim, v.abono, v.decimo ? 1 : 0, dias, dataOuNulo(v.pagamento),
                      QString(tipoFerias), v.inicio.year(), v.inicio.month(), faltas, quitadosAgora});

            // Nothing is calculated for a period that is only being settled.
            if (!quitar) {
                // Only for a vacation still stored as 'C': the days beyond the entitlement are
                // passed separately, so 20 days with 15 earned give 5.
                const int licenca = tipoFerias == QLatin1Char('C') && v.dias > direito ? v.dias - direito : 0;
                executar(db,
                         QStringLiteral("execute procedure FO_SP_CALCULO_FERIAS(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                         {c_.sessao.ano(), c_.sessao.mes(), funcionario, v.inicio, v.fim, dataOuNulo(v.pagamento), v.abono, v.decimo ? 1 : 0,
                          dobro ? 1 : 0, licenca});
            }

            // Compares this request with the entitlement: 30 of 30 gives 3, while 20 of 30 gives
            // 1, the open state that PeriodoDe looks for in later months.
            const int situacao = dias + v.abono >= direito ? 3 : 1;
            executar(db, QStringLiteral("update FO_FUNCIONARIOS_FERIAS set SITUACAO = ? where ID_FUNC_FERIAS = ?"),
                     {situacao, idPeriodo});
            // Set inside the transaction but returned only after it has ended without an
            // exception.
            if (quitar) resultado = Resultado::Quitado;
        });
    } catch (const CancelaFuncionario&) {
        return Resultado::Cancelado;
    }
    return resultado;
}

// ---- Printing -----------------------------------------------------------------------

namespace {
// "04 de maio de 2024".
QString dataPorExtenso(const QDate& d) {
    // An empty date gives empty text, so the documents show a blank and not a broken phrase.
    if (!d.isValid()) return {};
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + NomeMes(d).toLower() + QStringLiteral(" de ") +
           QString::number(d.year());
}
}  // namespace

void ControleFerias::Imprimir(ImpressaoFerias item, TRelatorios* host) {
    // Replaces a null host with the program's own, so once an employee is returned the host can be
    // dereferenced below.
    const FuncionarioCalculo* f = c_.FuncionarioParaImprimir(host);
    if (!f) return;
    const int id = f->OUT_ID_FUNCIONARIO;
    // The dates and days printed are those on the screen; the database supplies only the kind of
    // vacation and the amounts.
    const CamposFerias v = campos;
    QSqlDatabase db = c_.dm.db();

    bool coletivas = false;
    QString extensoFerias, extensoAbono;
    try {
        // The kind is read from the saved enjoyment with this start date. If there is none, or the
        // start is empty, the document is printed as a normal one.
        QSqlQuery q = executar(db,
                               QStringLiteral("select first 1 g.tipo_ferias from FO_FUNCIONARIOS_FERIAS_GOZO g "
                                              "join FO_FUNCIONARIOS_FERIAS f on f.id_func_ferias = g.id_func_ferias "
                                              "where f.id_funcionario = ? and g.inicio_gozo = ?"),
                               {id, dataOuNulo(v.inicio)});
        coletivas = q.next() && q.value(0).toString().trimmed() == QStringLiteral("C");
        // Reads the amount of one code and writes it out in words; a missing row or empty value is
        // written as zero.
        auto extenso = [&](int abono, int codigo) {
            QSqlQuery e = executar(db,
                                   QStringLiteral("select OUT_VLRPROV from FO_SP_REL_AVISO_FERIAS(?, ?, ?, ?) where OUT_PROCOD = ?"),
                                   {id, c_.sessao.mes(), c_.sessao.ano(), abono, codigo});
            return ValorPorExtenso(e.next() ? lerMoeda(e, 0).value_or(Moeda{}) : Moeda{});
        };
        // Both texts are prepared before a document is started, so a database error leaves nothing
        // half printed.
        extensoFerias = extenso(0, 905);
        extensoAbono = extenso(1, 903);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }

    // One document: tipoAviso 0 vacation, 1 days sold; impressao "P"
    // notice, "R" receipt, "A" both.
    auto variaveis = [&](bool abono, const QString& impressao) {
        // abono and impressao are captured by value because they end with the outer call. The rest
        // refers to local variables of Imprimir, so the callback must not be used after it
        // returns.
        return [&, abono, impressao](TRelatorios& r) {
            if (abono) {
                r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Aviso/Recibo de Abono"));
                r.Variavel(QStringLiteral("Titulo2"), QStringLiteral("Normal"));
            } else {
                r.Variavel(QStringLiteral("Titulo1"), coletivas ? QStringLiteral("Aviso/Recibo de Férias - Coletivas")
                                                                : QStringLiteral("Aviso/Recibo de Férias"));
                r.Variavel(QStringLiteral("Titulo2"), coletivas ? QStringLiteral("Coletivas") : QStringLiteral("Normal"));
            }
            r.Variavel(QStringLiteral("id_Funcionario"), id);
            r.Variavel(QStringLiteral("dtdepar"), QDate(c_.sessao.ano(), c_.sessao.mes(), 1));
            r.Variavel(QStringLiteral("dtaquisini"), dataOuNulo(v.perIni));
            r.Variavel(QStringLiteral("dtaquisfim"), dataOuNulo(v.perFim));
            r.Variavel(QStringLiteral("dtferiasini"), dataOuNulo(v.inicio));
            r.Variavel(QStringLiteral("dtferiasfim"), dataOuNulo(v.fim));
            // The day after the last vacation day: an end on 02/07/2024 gives 03/07/2024.
            r.Variavel(QStringLiteral("dtferiastra"), dataOuNulo(v.fim.isValid() ? v.fim.addDays(1) : QDate()));
            r.Variavel(QStringLiteral("dtferiaspag"), dataOuNulo(v.pagamento));
            // The vacation notice is dated 30 days before the start, so 03/06/2024 gives
            // 04/05/2024. For days sold the payment date is used.
            r.Variavel(QStringLiteral("dataaviso"),
                       dataPorExtenso(abono ? v.pagamento : (v.inicio.isValid() ? v.inicio.addDays(-30) : QDate())));
            r.Variavel(QStringLiteral("datarecibo"), dataPorExtenso(v.pagamento));
            r.Variavel(QStringLiteral("dias"), v.dias);
            r.Variavel(QStringLiteral("abono"), v.abono);
            r.Variavel(QStringLiteral("valorextenso"), abono ? extensoAbono : extensoFerias);
            r.Variavel(QStringLiteral("ano"), c_.sessao.ano());
            r.Variavel(QStringLiteral("mes"), c_.sessao.mes());
            r.Variavel(QStringLiteral("tipoAviso"), abono ? 1 : 0);
            r.Variavel(QStringLiteral("impressao"), impressao);
        };
    };
    const QString ferias = QStringLiteral("fo_aviso_recibo_ferias.fr3");
    const QString abono = QStringLiteral("fo_aviso_recibo_abono.fr3");
    ExecucaoMultipla run(*host);
    bool ok = true;
    switch (item) {
    case ImpressaoFerias::Ambos:
        ok = run.Documento(ferias, variaveis(false, QStringLiteral("A")));
        // The document for days sold follows only if the first one succeeded and days were in fact
        // sold.
        if (ok && v.abono > 0) ok = run.Documento(abono, variaveis(true, QStringLiteral("A")));
        break;
    case ImpressaoFerias::AvisoFerias: ok = run.Documento(ferias, variaveis(false, QStringLiteral("P"))); break;
    case ImpressaoFerias::ReciboFerias: ok = run.Documento(ferias, variaveis(false, QStringLiteral("R"))); break;
    case ImpressaoFerias::AvisoAbono:
        if (v.abono > 0) ok = run.Documento(abono, variaveis(true, QStringLiteral("P")));
        break;
    case ImpressaoFerias::ReciboAbono:
        if (v.abono > 0) ok = run.Documento(abono, variaveis(true, QStringLiteral("R")));
        break;
    }
    // After a failed document the run is not finished.
    if (ok) run.Finaliza();
}

// ---- Undo ---------------------------------------------------------------------------

bool ControleFerias::DescalcularFerias() {
    // With the flag cleared, the reload below replaces all the fields and not only the period
    // dates.
    c_.vVariosSelecionados = false;
    const bool ok = c_.Descalcular(kMovFerias, true);
    // The refresh inside the undo finds the same employee still loaded and keeps the old fields,
    // so the reload is forced here. It also happens when the undo was refused, and typed values
    // then give way to the saved ones.
    carregado_ = 0;
    CarregaFerias();
    return ok;
}

void ControleFerias::AntesDescalcular(QSqlDatabase db, int funcionario) {
    // Without a month argument the period is chosen for the session's working month, as when the
    // tab is loaded.
    const std::optional<PeriodoFerias> p = PeriodoDe(db, funcionario);
    if (!p) return;
    QSqlQuery q = executar(db,
                           QStringLiteral("select id_func_ferias from FO_FUNCIONARIOS_FERIAS "
                                          "where INICIO_PER_AQUIS = ? and id_funcionario = ?"),
                           {p->inicioPeriodo, funcionario});
    // Nothing is removed unless the period can be identified.
    if (!q.next()) return;
    const int idPeriodo = q.value(0).toInt();
    // Sorted by start in descending order, so the one row returned is the latest enjoyment of the
    // period.
    QSqlQuery ultimo = executar(db,
                                QStringLiteral("select first 1 tipo_ferias, inicio_gozo from FO_FUNCIONARIOS_FERIAS_GOZO "
                                               "where id_func_ferias = ? order by inicio_gozo desc"),
                                {idPeriodo});
    if (ultimo.next() && ultimo.value(0).toString().trimmed() == QStringLiteral("C")) {
        // A collective vacation opened a period on its first day.
        executar(db, QStringLiteral("delete from FO_FUNCIONARIOS_FERIAS where INICIO_PER_AQUIS = ? and id_funcionario = ? "
                                    "and id_func_ferias <> ?"),
                 {ultimo.value(1).toDate(), funcionario, idPeriodo});
    }
    // Only the enjoyment chosen by PeriodoDe is deleted; others in the same period, with different
    // start dates, stay.
    if (p->inicioGozo.isValid())
        executar(db, QStringLiteral("delete from FO_FUNCIONARIOS_FERIAS_GOZO where id_func_ferias = ? and INICIO_GOZO = ?"),
                 {idPeriodo, p->inicioGozo});
    // Open again, so that a new calculation can find the period.
    executar(db, QStringLiteral("update FO_FUNCIONARIOS_FERIAS set SITUACAO = 1 where id_func_ferias = ?"), {idPeriodo});
}

}  // namespace zorv

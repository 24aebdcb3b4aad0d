/*
 * Holds the rules and the form logic for ending an employee's contract, in two layers. The free
 * functions work out notice days, payment date, projection and report codes, validate an
 * EntradaRescisao, and run the stored procedures. ControleRescisao keeps the form state in campos
 * and moves it as the clerk leaves each field. CarregaRescisao fills linhas for the session's
 * month and MostraRescisao copies one row into campos. Calcular gathers campos through Entrada,
 * passes it to Verifica, asks for confirmation, calculates, then reloads before printing, because
 * the printing reads the termination id from linhas.
 */
#include "controle_rescisao.h"

#include "banco.h"
#include "controle_calculo.h"
#include "erros_banco.h"
#include "formato_exibicao.h"
#include "grrf.h"
#include "log_folha.h"
#include "mensagens.h"
#include "regras_calculo.h"
#include "dm_conexao_sql.h"
#include "relatorios.h"
#include "rotinas.h"

#include <cmath>

namespace zorv::rescisao {

namespace {

// The average year length shared by anosCompletos and TermoDeQuitacao. Both compare plain day
// counts with it, not calendar anniversaries, so changing it moves the notice days and the choice
// of settlement term together.
constexpr double kDiasDoAno = 365.25;

// Whole years of 365.25 days from `de` to `ate`.
int anosCompletos(const QDate& de, const QDate& ate) {
    // Missing or reversed dates count as no service, so callers get no extra days instead of a
    // negative number.
    if (!de.isValid() || !ate.isValid() || ate < de) return 0;
    // 365 days / 365.25 floors to 0 and 366 days gives 1, so a first anniversary reached without a
    // 29 February in between still counts 0 years. 1461 days give exactly 4.
    return int(std::floor(double(de.daysTo(ate)) / kDiasDoAno));
}

// An invalid date becomes a null that still carries the date type, so the parameter is bound as an
// empty date.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Rounds half up to two places before turning the amount into text, so the procedure receives a
// fixed two-decimal string and no binary floating point value: 10.005 goes as 10.01.
QString moeda(Moeda m) { return QString::fromStdString(m.arredondado(2, Arredondamento::MeioAcima).texto(2)); }

}  // namespace

// Only the first character after trimming counts: 3 and 301 qualify, 13 does not. The answer
// decides which reasons are offered, both in Motivos and in SqlLocalizarMotivo.
bool CategoriaDeMotivosProprios(const QString& categoria) { return categoria.trimmed().startsWith(QLatin1Char('3')); }

// Splits the reasons into two sets that never overlap: codes 18 to 25 for the categories with
// their own reasons, the remaining codes for the others. SqlLocalizarMotivo writes the same limits
// as literals, so a change here must be made there too.
std::vector<std::pair<int, QString>> Motivos(QSqlDatabase db, const QString& categoria) {
    const QString filtro = CategoriaDeMotivosProprios(categoria) ? QStringLiteral("codigo between ? and ?")
                                                                  : QStringLiteral("(codigo < ? or codigo > ?)");
    // Both forms of the filter hold two placeholders in the same order, low limit then high, which
    // lets one pair of values serve either. Only the fixed filter text goes through arg.
    QSqlQuery q = executar(
        db, QStringLiteral("select codigo, descricao from fo_motivos_desligamento where %1 order by codigo").arg(filtro),
        {18, 25});
    std::vector<std::pair<int, QString>> r;
    while (q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

// Pads the code to two digits, so 5 gives "05 - " and the description. The description is
// substituted last, so a percent sign inside it is not taken for a placeholder.
QString TextoMotivo(int codigo, const QString& descricao) {
    return QStringLiteral("%1 - %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(descricao);
}

namespace {
// regrasDaLinha reads these columns by position, so the two must change together. The last column
// is 1 only when the notice is indemnified and is not the employee's own. There is no where
// clause, which lets RegrasDoMotivo append one.
const QString kSqlRegras = QStringLiteral("select CODIGO, AVISO_PROPORCIONAL, PAGAMENTO_NOVE_DIAS, "
                                          "PROJECAO_NO_AFASTAMENTO, INDENIZA_ARTIGO_9, RUBRICA_ARTIGO_479, "
                                          "CAST(AVISO_PERCENTUAL AS INTEGER), "
                                          "IIF(AVISO_INDENIZADO = 1 AND AVISO_DO_EMPREGADO = 0, 1, 0) "
                                          "from FO_MOTIVOS_REGRAS");
RegrasMotivo regrasDaLinha(const QSqlQuery& q) {
    RegrasMotivo m;
    m.avisoProporcional = q.value(1).toInt() == 1;
    m.pagamentoNoveDias = q.value(2).toInt() == 1;
    m.projecaoNoAfastamento = q.value(3).toInt() == 1;
    m.indenizaArtigo9 = q.value(4).toInt() == 1;
    // This column holds a rubric, not a flag: a non-zero value means that the article applies to
    // the reason, whereas the flags around it must equal 1.
    m.artigo479 = q.value(5).toInt() != 0;
    m.avisoPercentual = q.value(6).toInt();
    m.avisoIndenizado = q.value(7).toInt() == 1;
    return m;
}
}  // namespace

// Reads all the rules in one query, keyed by reason code. If a code came twice, the later row
// would replace the earlier one.
std::map<int, RegrasMotivo> LeRegrasMotivos(QSqlDatabase db) {
    QSqlQuery q = executar(db, kSqlRegras);
    std::map<int, RegrasMotivo> r;
    while (q.next()) r[q.value(0).toInt()] = regrasDaLinha(q);
    return r;
}

// Reads one reason straight from the database, for Calcula, while the form works from the map that
// LeRegrasMotivos filled. A code of zero or less skips the query, and an unknown code gives
// default rules.
RegrasMotivo RegrasDoMotivo(QSqlDatabase db, int motivo) {
    if (motivo <= 0) return {};
    QSqlQuery q = executar(db, kSqlRegras + QStringLiteral(" where CODIGO = ?"), {motivo});
    return q.next() ? regrasDaLinha(q) : RegrasMotivo{};
}

// Builds the explanatory note and the extra days together. The first note line is written whatever
// the outcome, and further lines appear only when the notice is due.
// ControleRescisao::AvisoProporcional depends on that: it takes a note of more than one line as
// the entitlement, so adding another unconditional line would grant the notice to everyone.
AvisoProporcional CalculaAvisoProporcional(const QDate& admissao, const QDate& afastamento, const RegrasMotivo& r,
                                           int diasTrabalhados, bool clausula481) {
    AvisoProporcional a;
    a.nota << QStringLiteral("Data de Admissão: ") + admissao.toString(QStringLiteral("dd/MM/yyyy"));
    // the notice the termination procedure pays (26): the employer's, and
    // on a fixed-term contract ended early only under the article-481 clause
    const bool pagaAviso = r.avisoIndenizado && (!r.artigo479 || clausula481);
    // The limit is on worked days: 59 still passes and 60 ends here. The caller then receives the
    // admission line alone and the default day counts.
    if (!pagaAviso || !r.avisoProporcional || diasTrabalhados >= 60 || !afastamento.isValid()) return a;
    a.nota << QString() << QStringLiteral("Direito ao aviso prévio indenizado: 30 dias");
    a.anos = anosCompletos(admissao, afastamento);
    // Three days for each full year, up to 60: 7 years give 21 days and a total of 51, while 20
    // years or more stay at 60 and a total of 90.
    a.diasAdicionais = qMin(3 * a.anos, 60);
    if (a.diasAdicionais > 0)
        a.nota << QStringLiteral("  - A cada 1 ano trabalhado tem direito a um adicional de 3 dias, nesse caso "
                                 "trabalhou %1 ano(s) adicional de %2 dias, totalizando %3 dias a ser indenizado.")
                      .arg(a.anos)
                      .arg(a.diasAdicionais)
                      .arg(30 + a.diasAdicionais);
    // The percentage only adds a line to the note. The number of days is left alone, so a reason
    // paid at half still shows the full count.
    if (r.avisoPercentual == 50)
        a.nota << QStringLiteral("  - Por lei, neste motivo o aviso prévio indenizado é pago pela metade.");
    else if (r.avisoPercentual < 100)
        a.nota << QStringLiteral("  - Por lei, neste motivo o aviso prévio indenizado é pago em %1% do seu valor.")
                      .arg(r.avisoPercentual);
    return a;
}

// Proposes the first weekday after the departure, or a date nine days on when the reason allows it
// and the notice was given on the departure day itself. Only weekends are avoided; holidays are
// not considered.
QDate ProponhaPagamento(const QDate& afastamento, const QDate& aviso, const RegrasMotivo& r) {
    if (!afastamento.isValid()) return {};
    QDate d = afastamento.addDays(1);
    // The next-day rule moves forward: a Friday departure gives Saturday, which becomes Monday,
    // and a Saturday departure gives Sunday, which also becomes Monday.
    if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    if (r.pagamentoNoveDias && aviso.isValid() && aviso == afastamento) {
        d = afastamento.addDays(9);
        // The nine-day rule moves back instead, so the proposal never goes past the ninth day. A
        // Thursday departure lands on Saturday and becomes Friday, the eighth day; a Friday
        // departure lands on Sunday and becomes Friday, the seventh.
        if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(-1);
        else if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(-2);
    }
    return d;
}

// Gives the date to which the contract is extended by the indemnified days. A departure on 10/04
// with 33 days projects to 13/05, unless the reason pins the projection to the departure, in which
// case the days are ignored.
QDate ProjecaoDoAviso(const QDate& afastamento, int diasIndenizados, const RegrasMotivo& r) {
    if (!afastamento.isValid()) return {};
    if (r.projecaoNoAfastamento) return afastamento;
    return afastamento.addDays(diasIndenizados);
}

// Tells whether the projection falls in the 30 days before the first day of the base month, both
// ends included. A month outside 1 to 12, such as the 0 that MesBaseSindicato returns when it
// finds no union, answers false.
bool RecaiAntesDaDataBase(int mesBase, int ano, const QDate& projecao) {
    if (mesBase < 1 || mesBase > 12 || !projecao.isValid()) return false;
    // A January base date belongs to the following year, since the days before it lie in December.
    // With year 2024, month 1 gives 01/01/2025 and a window from 02/12/2024 to 31/12/2024; month 5
    // gives 01/04/2024 to 30/04/2024.
    const QDate base(mesBase == 1 ? ano + 1 : ano, mesBase, 1);
    return projecao >= base.addDays(-30) && projecao <= base.addDays(-1);
}

// The inner join returns no row when the employee has no matching union. That gives 0, which
// RecaiAntesDaDataBase treats as having no base date.
int MesBaseSindicato(QSqlDatabase db, int idFuncionario) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select fs.sindis from fo_funcionarios ff inner join fo_sindicatos fs "
                                          "on fs.sincod = ff.funsin where ff.id_funcionario = ?"),
                           {idFuncionario});
    return q.next() ? q.value(0).toInt() : 0;
}

// Returns nothing both for text that is not a number and for a negative amount, so callers need a
// single test. Zero is accepted.
std::optional<Moeda> ValorDoCampo(const QString& texto) {
    const auto m = ValorDigitado(texto, 2);
    if (!m || m->negativo()) return std::nullopt;
    return m;
}

QString SaldoFgtsInvalido() { return TextoValorInvalido(QStringLiteral("Saldo do Fgts")); }

namespace {
const QString kPensaoForaDaFaixa = QStringLiteral(
    "O percentual de \"Pensão alim (%) (Saque FGTS) Campo 29.\" vai de 0 a 100: informe-o como 12,50.");
}  // namespace

// An empty answer means that the text was accepted. A negative percentage has already been turned
// down by ValorDoCampo and so gets the invalid-value message; 100 passes and 100,01 gets the range
// message.
QString PensaoFgtsRecusada(const QString& texto) {
    const auto m = ValorDoCampo(texto);
    if (!m) return TextoValorInvalido(QStringLiteral("Pensão alim (%) (Saque FGTS) Campo 29."));
    if (*m > Moeda::deInteiro(100) || *m < Moeda{}) return kPensaoForaDaFaixa;
    return {};
}

// Returns the first failure found, with the message and the name of the field to focus, or nothing
// when the entry can be calculated. The order matters: the departure is checked first because the
// notice and projection checks compare against it. It touches neither the database nor the form.
std::optional<FalhaRescisao> Verifica(const EntradaRescisao& e, const QDate& mes) {
    const auto falha = [](const char* texto, const char* campo) {
        return std::optional<FalhaRescisao>(FalhaRescisao{QString::fromUtf8(texto), QString::fromLatin1(campo)});
    };
    if (!e.afastamento.isValid()) return falha("Informe a data de afastamento (último dia de trabalho).", "jvDTAfasta");
    // The month is compared because CarregaRescisao only looks for departures inside the session's
    // month; a termination dated elsewhere would not show up there.
    if (e.afastamento.year() != mes.year() || e.afastamento.month() != mes.month())
        return falha("A data de afastamento deve estar dentro do mês aberto.", "jvDTAfasta");
    // A bond cannot end before it began.
    if (e.admissao.isValid() && e.afastamento < e.admissao)
        return FalhaRescisao{QStringLiteral("A data de afastamento (%1) é anterior à data de admissão do funcionário (%2).")
                                 .arg(e.afastamento.toString(QStringLiteral("dd/MM/yyyy")),
                                      e.admissao.toString(QStringLiteral("dd/MM/yyyy"))),
                             QStringLiteral("jvDTAfasta")};
    // With this notice type the form clears and disables the notice date, so demanding one here
    // would make the entry impossible to complete.
    if (e.tipoAviso != TipoAviso::AusenciaDispensa) {
        if (!e.aviso.isValid()) return falha("Informe a data do aviso prévio.", "jvDTAviso");
        if (e.aviso > e.afastamento)
            return falha("A data do aviso prévio deve ser menor ou igual a do afastamento.", "jvDTAviso");
    }
    if (e.tipoAviso == TipoAviso::Trabalhado && e.diasTrabalhados == 0)
        return falha("Informe quantidade de dias para aviso prévio trabalhado.", "jvDiasAvisoTrab");
    if (e.motivo <= 0) return falha("Informe o motivo de demissão.", "JvCBMotivo");
    if (!e.pagamento.isValid()) return falha("Informe a data do pagamento.", "jvDTPagto");
    if (!e.projecao.isValid()) return falha("Informe a data de projeção.", "jvDTProjecao");
    // The contract ends at the departure at the earliest: a worked notice
    // projects to the departure, an indemnified one beyond it.
    if (e.projecao < e.afastamento)
        return falha("A data de projeção não pode ser anterior à data do afastamento.", "jvDTProjecao");
    if (e.saldoFgtsInvalido) return FalhaRescisao{SaldoFgtsInvalido(), QStringLiteral("jvVlrFgts")};
    // The flag marks text that could not be read as a number, so it is tested before the range:
    // pensaoFgts alone cannot tell that something wrong was typed.
    if (e.pensaoFgtsInvalida)
        return falha("O valor informado em \"Pensão alim (%) (Saque FGTS) Campo 29.\" não é um valor válido. "
                     "Informe-o como 12,50.",
                     "EdtPensaoFgts");
    if (e.pensaoFgts > Moeda::deInteiro(100) || e.pensaoFgts < Moeda{})
        return FalhaRescisao{kPensaoForaDaFaixa, QStringLiteral("EdtPensaoFgts")};
    return std::nullopt;
}

// The adjustment needs all of these: a chosen reason whose rules allow it, the clerk's option, and
// a projection inside the window. It is the projection that counts, not the departure, so
// indemnified days can bring a termination into the window or carry it past.
bool CalculaDissidio(const EntradaRescisao& e, int mesBase, int ano) {
    return e.motivo > 0 && e.regras.indenizaArtigo9 && e.pagarArtigoNono && RecaiAntesDaDataBase(mesBase, ano, e.projecao);
}

// Builds the values by name for the procedure call in Calcula, so each key must match a
// placeholder there. The absence type sends a null notice date and zero days whatever the entry
// still holds, and the movement date is always the first day of the month.
QVariantMap Parametros(const EntradaRescisao& e, const QDate& mes, bool dissidio) {
    const bool ausencia = e.tipoAviso == TipoAviso::AusenciaDispensa;
    int artigo = 0;
    // The article is sent only if the reason's rules provide for it; a mark left over from another
    // reason becomes 0. Were both marked, 479 would win, though the form keeps them exclusive.
    if (e.motivo > 0 && e.regras.artigo479) artigo = e.artigo479 ? 479 : (e.artigo481 ? 481 : 0);
    return {
        {QStringLiteral("IN_ID_FUNCIONARIO"), e.idFuncionario},
        {QStringLiteral("IN_MOTIVO"), e.motivo},
        {QStringLiteral("IN_DT_AVISO"), ausencia ? data(QDate()) : data(e.aviso)},
        {QStringLiteral("IN_DIAS_AVISO_TRAB"), ausencia ? 0 : e.diasTrabalhados},
        {QStringLiteral("IN_DT_AFASTAMENTO"), data(e.afastamento)},
        {QStringLiteral("IN_DIAS_AVISO_INDENIZADO"), ausencia ? 0 : e.diasIndenizados},
        {QStringLiteral("IN_DT_PROJECAO"), data(e.projecao)},
        {QStringLiteral("IN_DT_PAGAMENTO"), data(e.pagamento)},
        {QStringLiteral("IN_SALDO_FGTS"), moeda(e.saldoFgts)},
        {QStringLiteral("IN_PENSAO_SAQUE_FGTS"), moeda(e.pensaoFgts)},
        {QStringLiteral("IN_VENC_CONTRATO"), QStringLiteral("X")},
        {QStringLiteral("IN_COMPLEMENTAR"), e.complementar ? 1 : 0},
        {QStringLiteral("IN_ATESTADO_OB"), QString()},
        {QStringLiteral("IN_PROC_TRAB"), QString()},
        {QStringLiteral("IN_DT_MOVIMENTO"), QDate(mes.year(), mes.month(), 1)},
        {QStringLiteral("IN_ID_RESCISAO"), e.idRescisao},
        {QStringLiteral("IN_CALC_DISSIDIO"), dissidio ? 1 : 0},
        {QStringLiteral("IN_ARTIGO_479_481"), artigo},
        {QStringLiteral("IN_TIPOAVISO"), int(e.tipoAviso)},
    };
}

namespace {
// Opens no transaction of its own, so that Calcula can erase and recalculate in a single one.
// Descalcula wraps it separately.
void apaga(QSqlDatabase db, int idFuncionario, bool complementar, const QDate& mes) {
    executar(db, QStringLiteral("EXECUTE PROCEDURE FO_SP_CALCULO_RESCISAO_APAGAR(?, ?, ?)"),
             {idFuncionario, complementar ? 1 : 0, QDate(mes.year(), mes.month(), 1)});
}
}  // namespace

// Replaces the termination of the employee for that month and kind, and returns the id given by
// the procedure, or 0 if it returns no row. Database errors go up to the caller. The entry must
// already have passed Verifica, because nothing is validated here.
int Calcula(QSqlDatabase db, const EntradaRescisao& entrada, const QDate& mes, bool dissidio) {
    int id = 0;
    EntradaRescisao e = entrada;
    emTransacao(db, [&] {
        // The rules are read again inside the transaction, into a local copy of the entry, because
        // the form loads its own map only once. Parametros therefore decides the article by the
        // current rules, while dissidio arrives already decided by the caller.
        e.regras = RegrasDoMotivo(db, e.motivo);
        // The earlier result goes before the new one is calculated, which makes recalculating the
        // same termination a replacement.
        apaga(db, e.idFuncionario, e.complementar, mes);
        QSqlQuery q = executar(
            db,
            QStringLiteral("EXECUTE PROCEDURE FO_SP_CALCULO_RECISAO(:IN_ID_FUNCIONARIO, :IN_MOTIVO, :IN_DT_AVISO, "
                           ":IN_DIAS_AVISO_TRAB, :IN_DT_AFASTAMENTO, :IN_DIAS_AVISO_INDENIZADO, :IN_DT_PROJECAO, "
                           ":IN_DT_PAGAMENTO, :IN_SALDO_FGTS, :IN_VENC_CONTRATO, :IN_ATESTADO_OB, :IN_PROC_TRAB, "
                           ":IN_COMPLEMENTAR, :IN_PENSAO_SAQUE_FGTS, :IN_DT_MOVIMENTO, :IN_ID_RESCISAO, "
                           ":IN_CALC_DISSIDIO, :IN_ARTIGO_479_481, :IN_TIPOAVISO)"),
            Parametros(e, mes, dissidio));
        if (q.next()) id = q.value(0).toInt();
    });
    return id;
}

void Descalcula(QSqlDatabase db, int idFuncionario, bool complementar, const QDate& mes) {
    emTransacao(db, [&] { apaga(db, idFuncionario, complementar, mes); });
}

// The numbers of the guide differ from those stored in TIPO_AVISO, which CarregaRescisao decodes:
// a worked notice is 1 in both, but absence is 3 here and 2 there. Do not pass one for the other.
int AvisoDaGuia(TipoAviso t) {
    switch (t) {
    case TipoAviso::Indenizado: return 2;
    case TipoAviso::Trabalhado: return 1;
    case TipoAviso::AusenciaDispensa: return 3;
    }
    return 3;
}

// Chooses the variant of the settlement term: 1 for under a year of service, otherwise 0, which
// also covers the homologation annex and missing dates.
int TermoDeQuitacao(const QDate& admissao, const QDate& afastamento, bool usarAnexoHomologacao) {
    if (usarAnexoHomologacao || !admissao.isValid() || !afastamento.isValid()) return 0;
    // Adding a day counts the departure day itself. Admission on 01/01/2023 and departure on
    // 31/12/2023 make 365 days, giving 1; departure a day later makes 366, giving 0.
    return double(admissao.daysTo(afastamento.addDays(1))) < kDiasDoAno ? 1 : 0;
}

// The result is always two characters wide, padded with blanks where needed. A negative category
// means that none was found and gives two blanks; only reasons 2 and 3 depend on the category,
// where 6 changes the code.
QString CodigoMovimentacao(int categoria, int motivoOficial) {
    if (categoria < 0) return QStringLiteral("  ");
    switch (motivoOficial) {
    case 2:
    case 3: return categoria == 6 ? QStringLiteral("I4") : QStringLiteral("I1");
    case 5: return QStringLiteral("I2");
    case 6: return QStringLiteral("I3");
    case 33: return QStringLiteral("I5");
    default: return QStringLiteral("L ");
    }
}

// Translates the category and the reason through database procedures and then picks the code. An
// unknown employee gives an empty category and a blank code.
MovimentacaoFgts Movimentacao(QSqlDatabase db, int idFuncionario, int motivo) {
    MovimentacaoFgts m;
    QSqlQuery f = executar(db, QStringLiteral("select funcat from fo_funcionarios where id_funcionario = ?"),
                           {idFuncionario});
    if (!f.next()) return {QString(), CodigoMovimentacao(-1, 0)};
    QSqlQuery c = executar(db, QStringLiteral("select out_funcat from fo_sp_ret_funcat_antiga(?)"),
                           {f.value(0).toString().trimmed()});
    // Stays at -1 when the translation returns nothing or text that is not a number, which makes
    // CodigoMovimentacao answer blanks. The category text, if there is one, is still kept for the
    // guide.
    int categoria = -1;
    if (c.next() && !c.value(0).isNull()) {
        m.categoria = c.value(0).toString().trimmed();
        bool ok = false;
        const int n = m.categoria.toInt(&ok);
        if (ok) categoria = n;
    }
    QSqlQuery r = executar(db, QStringLiteral("select out_motivo from fo_sp_retorna_motivo(?)"),
                           {QString::number(motivo)});
    // A reason without a numeric translation becomes 0 and so falls into the default code.
    const int oficial = r.next() ? r.value(0).toString().trimmed().toInt() : 0;
    m.codigo = CodigoMovimentacao(categoria, oficial);
    return m;
}

}  // namespace zorv::rescisao

namespace zorv {

namespace {

QDate admissaoDe(QSqlDatabase db, int funcionario) {
    QSqlQuery q = executar(db, QStringLiteral("select funadm from fo_funcionarios where id_funcionario = ?"), {funcionario});
    return q.next() ? q.value(0).toDate() : QDate();
}

// Text that is not a number becomes 0, unlike Movimentacao, where the same case is marked by -1.
int categoriaNumero(const QString& categoria) {
    bool ok = false;
    const int n = categoria.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Reloads the selected employee's terminations for the session's month and shows the main one. It
// discards whatever is in campos, so pending entries must be dealt with before the call.
void ControleRescisao::CarregaRescisao() {
    c_.pMovimento = calculo::kMovRescisao;
    linhas.clear();
    atual = -1;
    const FuncionarioCalculo* f = c_.FuncionarioAtual();
    if (!f) {
        MostraRescisao(-1);
        return;
    }
    const QDate primeiro(c_.sessao.ano(), c_.sessao.mes(), 1);
    try {
        QSqlQuery q = executar(
            c_.dm.db(),
            QStringLiteral("select ID_FUNCIONARIO, DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PROJECAO, AVP_INDENIZADO, "
                           "AVP_TRABALHADO, MOTIVO, SALDO_FGTS, DT_PAGAMENTO, VENCIMENTO, NR_ATESTADO_OBITO, "
                           "NR_PROC_TRABALHISTA, ID_RESCISAO, COMPLEMENTAR, ARTIGO_479_481, TIPO_AVISO "
                           "from FO_FUNCIONARIOS_RESC where id_funcionario = ? and DT_AFASTAMENTO between ? and ? "
                           "order by complementar"),
            {f->OUT_ID_FUNCIONARIO, primeiro, primeiro.addMonths(1).addDays(-1)});
        // The first row that is not complementary becomes the current one. If only complementary
        // rows exist, atual stays at -1 and the form opens empty, although linhas still holds them
        // and supplies their id.
        while (q.next()) {
            LinhaRescisao l;
            l.afastamento = q.value(1).toDate();
            l.aviso = q.value(2).toDate();
            l.projecao = q.value(3).toDate();
            l.diasIndenizados = q.value(4).toInt();
            l.diasTrabalhados = q.value(5).toInt();
            l.motivo = q.value(6).toInt();
            l.saldoFgts = lerMoeda(q, 7).value_or(Moeda{});
            l.pagamento = q.value(8).toDate();
            l.idRescisao = q.value(12).toInt();
            l.complementar = q.value(13).toInt() == 1;
            l.artigo479481 = q.value(14).toInt();
            const int tipo = q.value(15).toInt();
            // Stored 1 is a worked notice and 2 an absence; anything else, including a null read
            // as 0, counts as indemnified.
            l.tipoAviso = tipo == 1 ? TipoAviso::Trabalhado : tipo == 2 ? TipoAviso::AusenciaDispensa : TipoAviso::Indenizado;
            if (!l.complementar && atual < 0) atual = int(linhas.size());
            linhas.push_back(l);
        }
        const int categoria = categoriaNumero(f->FUNCAT.isEmpty() ? f->OUT_FUNCAT : f->FUNCAT);
        // The reasons are read again only when the category number changes, so moving between
        // employees of one category costs no query. The number is recorded after the read
        // succeeds, so a failed read is tried again on the next load.
        if (categoria != categoriaCarregada_) {
            motivos = rescisao::Motivos(c_.dm.db(), QString::number(categoria));
            categoriaCarregada_ = categoria;
        }
        if (regras.empty()) regras = rescisao::LeRegrasMotivos(c_.dm.db());
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    // Must precede MostraRescisao, which sets the notice type and dates afresh. What remains of
    // this call is the field to focus.
    MudaTipoAviso(campos.tipoAviso);
    MostraRescisao(atual);
}

// Clears the termination fields first, so an index outside linhas, such as -1, leaves an empty
// form. The reasons must already be loaded: a stored reason that is not in motivos is shown as
// none.
void ControleRescisao::MostraRescisao(int indice) {
    campos.aviso = campos.afastamento = campos.projecao = campos.pagamento = QDate();
    campos.saldoFgts = Moeda{};
    campos.saldoFgtsInvalido = campos.pensaoFgtsInvalida = false;
    campos.motivo = 0;
    campos.diasTrabalhados = campos.diasIndenizados = 0;
    campos.artigo479 = campos.artigo481 = false;
    campos.tipoAviso = TipoAviso::Indenizado;
    if (indice >= 0 && indice < int(linhas.size())) {
        const LinhaRescisao& l = linhas[indice];
        for (const auto& m : motivos)
            if (m.first == l.motivo) campos.motivo = l.motivo;
        campos.aviso = l.aviso;
        campos.afastamento = l.afastamento;
        campos.projecao = l.projecao;
        campos.pagamento = l.pagamento;
        campos.diasTrabalhados = l.diasTrabalhados;
        campos.diasIndenizados = l.diasIndenizados;
        campos.saldoFgts = l.saldoFgts;
        campos.artigo479 = l.artigo479481 == 479;
        campos.artigo481 = l.artigo479481 == 481;
        campos.tipoAviso = l.tipoAviso;
    }
    campos.avisoHabilitado = campos.tipoAviso != TipoAviso::AusenciaDispensa;
    // Runs before the snapshot so that days and a projection proposed here do not count as changes
    // made by the clerk. Passing false keeps the days that came with the row.
    AvisoProporcional(false);
    carregados_ = campos;
}

// Compares the form with the snapshot taken at the end of MostraRescisao. The pension percentage,
// the complementary mark and the printing options are not compared, so changing them alone leaves
// nothing pending.
bool ControleRescisao::EntradasPendentes() const {
    const CamposRescisao& a = campos;
    const CamposRescisao& b = carregados_;
    return a.motivo != b.motivo || a.tipoAviso != b.tipoAviso || a.aviso != b.aviso || a.afastamento != b.afastamento ||
           a.projecao != b.projecao || a.pagamento != b.pagamento || a.diasTrabalhados != b.diasTrabalhados ||
           a.diasIndenizados != b.diasIndenizados || a.saldoFgts != b.saldoFgts || a.artigo479 != b.artigo479 ||
           a.artigo481 != b.artigo481;
}

QString ControleRescisao::SqlLocalizarMotivo() const {
    const bool proprios = rescisao::CategoriaDeMotivosProprios(QString::number(categoriaCarregada_));
    return QStringLiteral("Select codigo as id, codigo, descricao from fo_motivos_desligamento where ") +
           (proprios ? QStringLiteral("codigo between 18 and 25") : QStringLiteral("(codigo < 18 or codigo > 25)"));
}

// Answers from the map already in memory. No reason, or one without rules, gives default rules, so
// callers need no test of their own.
rescisao::RegrasMotivo ControleRescisao::RegrasAtuais() const {
    const auto i = campos.motivo > 0 ? regras.find(campos.motivo) : regras.end();
    return i == regras.end() ? rescisao::RegrasMotivo{} : i->second;
}

// A code outside the employee's own list clears the reason instead of being kept. The notice is
// then proposed again, since the right to it depends on the reason, but days already filled in
// stay.
void ControleRescisao::EscolheMotivo(int codigo) {
    campos.motivo = 0;
    for (const auto& m : motivos)
        if (m.first == codigo) campos.motivo = codigo;
    AvisoProporcional(false);
}

void ControleRescisao::MudaTipoAviso(TipoAviso t) {
    campos.tipoAviso = t;
    campos.avisoHabilitado = t != TipoAviso::AusenciaDispensa;
    campoFoco.clear();
    // An absence has no notice, so its date and days are wiped, not just hidden. Going back to
    // another type does not restore them.
    if (!campos.avisoHabilitado) {
        campos.aviso = QDate();
        campos.diasTrabalhados = campos.diasIndenizados = 0;
        campoFoco = QStringLiteral("jvDTAfasta");
    }
}

void ControleRescisao::SaiAviso() {
    campoFoco.clear();
    if (campos.tipoAviso == TipoAviso::Indenizado) campoFoco = QStringLiteral("jvDTAfasta");
    // However the clerk leaves it (Tab, Enter, a click on any other field):
    // an empty departure takes the notice date, and the notice days and the
    // projection follow as leaving the departure gives them.
    if (!campos.aviso.isValid() || campos.afastamento.isValid()) return;
    EntraAfastamento();
    SaiAfastamento();
    if (!campos.projecao.isValid()) SaiDiasIndenizados();
}

// Moves the departure to the notice date plus the worked days: notice on 01/03 with 30 days gives
// 31/03. The departure has to be set before the projection, which is counted from it.
void ControleRescisao::SaiDiasTrabalhados() {
    if (campos.aviso.isValid()) {
        campos.afastamento = campos.aviso.addDays(campos.diasTrabalhados);
        // the worked days moved the departure: the projection goes with it
        campos.projecao = rescisao::ProjecaoDoAviso(campos.afastamento, campos.diasIndenizados, RegrasAtuais());
    }
    AvisoProporcional(false);
}

void ControleRescisao::EntraAfastamento() {
    if (!campos.afastamento.isValid()) campos.afastamento = campos.aviso;
}

// Leaving the departure proposes the indemnified days anew, even over typed ones. The projection
// test comes afterwards, because the proposal may already have set it; a valid projection on or
// after the departure is left alone.
void ControleRescisao::SaiAfastamento() {
    AvisoProporcional(true);
    // A projection before the departure (left from an earlier departure)
    // follows the new one.
    if (campos.afastamento.isValid() && (!campos.projecao.isValid() || campos.projecao < campos.afastamento))
        campos.projecao = rescisao::ProjecaoDoAviso(campos.afastamento, campos.diasIndenizados, RegrasAtuais());
}

void ControleRescisao::SaiDiasIndenizados() {
    campos.projecao = rescisao::ProjecaoDoAviso(campos.afastamento, campos.diasIndenizados, RegrasAtuais());
}

// Without indemnified days there is nothing to project, so the projection equals the departure,
// empty if that is empty.
void ControleRescisao::EntraProjecao() {
    if (!campos.afastamento.isValid() || campos.diasIndenizados == 0) campos.projecao = campos.afastamento;
}

void ControleRescisao::EntraPagamento() {
    // A proposal fills an empty field only: a date the clerk typed stays.
    if (!campos.pagamento.isValid())
        campos.pagamento = rescisao::ProponhaPagamento(campos.afastamento, campos.aviso, RegrasAtuais());
}

void ControleRescisao::MarcaArtigo479(bool marcado) {
    const bool antes = campos.artigo481;
    campos.artigo479 = marcado;
    if (marcado) campos.artigo481 = false;
    // The note depends on article 481 and not on 479, so it is rebuilt only when this mark has
    // switched 481 off.
    if (campos.artigo481 != antes) NotaDoAviso();
}

void ControleRescisao::MarcaArtigo481(bool marcado) {
    const bool antes = campos.artigo481;
    campos.artigo481 = marcado;
    if (marcado) campos.artigo479 = false;
    // the article-481 clause gives an early end of a fixed-term contract
    // its notice: the note says so at once (the days stay as typed)
    if (campos.artigo481 != antes) NotaDoAviso();
}

// Refreshes the note without touching days or dates, which is why the article marks call it
// directly. The admission is queried at each call. Nothing is returned without an employee, which
// also clears the note, or after a database error, which leaves the earlier note in place.
std::optional<rescisao::AvisoProporcional> ControleRescisao::NotaDoAviso() {
    const FuncionarioCalculo* f = c_.FuncionarioAtual();
    if (!f) {
        campos.informativo.clear();
        return std::nullopt;
    }
    QDate admissao;
    try {
        admissao = admissaoDe(c_.dm.db(), f->OUT_ID_FUNCIONARIO);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return std::nullopt;
    }
    rescisao::AvisoProporcional a = rescisao::CalculaAvisoProporcional(
        admissao, campos.afastamento, RegrasAtuais(), campos.diasTrabalhados, campos.artigo481);
    campos.informativo = a.nota;
    return a;
}

// Proposes the indemnified days and the projection that goes with them. The flag says whether the
// clerk is leaving the departure field: then the proposal replaces the days, otherwise it only
// fills them when both counts are zero.
void ControleRescisao::AvisoProporcional(bool saindoDoAfastamento) {
    const std::optional<rescisao::AvisoProporcional> nota = NotaDoAviso();
    if (!nota) return;
    const rescisao::AvisoProporcional& a = *nota;
    // The note grants the notice ("Direito ao aviso prévio indenizado")
    // only to a reason that earns it, with a departure and under 60 worked
    // days.
    const bool direito = a.nota.size() > 1;
    if (!direito || campos.tipoAviso == TipoAviso::AusenciaDispensa) return;
    if (!saindoDoAfastamento && (campos.diasTrabalhados != 0 || campos.diasIndenizados != 0)) return;
    // An indemnified notice is the whole notice: the 30 days and the extra
    // ones (90 at most), as the note totals them; under a year of service
    // the 30 days alone. With a worked notice the 30 days are worked and
    // only the extra days are indemnified. The projection follows the days.
    const int dias = campos.tipoAviso == TipoAviso::Indenizado ? qMin(30 + a.diasAdicionais, 90) : a.diasAdicionais;
    // Five years of service give 45 days for an indemnified notice (30 + 15) and 15 for a worked
    // one. A worked notice under a year gives 0 and ends here, leaving the days and projection as
    // they were.
    if (dias <= 0) return;
    // The message appears only when the count really changes and includes days for length of
    // service, so leaving the field again with the same dates does not repeat it. The informa
    // callback, when set, takes the place of the message box.
    if (campos.diasIndenizados != dias && a.diasAdicionais > 0) {
        const QString texto = QStringLiteral("Serão acrescidos dias de aviso prévio indenizado por tempo de serviço.");
        if (informa) informa(texto);
        else MostraInformacao(texto);
    }
    campos.diasIndenizados = dias;
    campos.projecao = rescisao::ProjecaoDoAviso(campos.afastamento, dias, RegrasAtuais());
}

// Collects the form into the structure that the rules work on. If the admission cannot be read it
// stays invalid, and Verifica then skips its comparison with the departure.
rescisao::EntradaRescisao ControleRescisao::Entrada() const {
    rescisao::EntradaRescisao e;
    if (const FuncionarioCalculo* f = c_.FuncionarioAtual()) {
        e.idFuncionario = f->OUT_ID_FUNCIONARIO;
        try {
            e.admissao = admissaoDe(c_.dm.db(), e.idFuncionario);
        } catch (const ErroBanco& erro) {
            // The calculation reads it again and says why it cannot.
            qCWarning(lcFolha).noquote() << "Rescisão: admissão:" << erro.mensagem();
        }
    }
    e.motivo = campos.motivo;
    e.regras = RegrasAtuais();
    e.tipoAviso = campos.tipoAviso;
    e.aviso = campos.avisoHabilitado ? campos.aviso : QDate();
    e.afastamento = campos.afastamento;
    e.projecao = campos.projecao;
    e.pagamento = campos.pagamento;
    e.diasTrabalhados = campos.diasTrabalhados;
    e.diasIndenizados = campos.diasIndenizados;
    e.saldoFgts = campos.saldoFgts;
    e.pensaoFgts = campos.pensaoFgts;
    e.saldoFgtsInvalido = campos.saldoFgtsInvalido;
    e.pensaoFgtsInvalida = campos.pensaoFgtsInvalida;
    e.artigo479 = campos.artigo479;
    e.artigo481 = campos.artigo481;
    e.pagarArtigoNono = campos.pagarArtigoNono;
    e.complementar = campos.complementar;
    // Finds the id of the existing termination of the same kind, main or complementary. Without
    // one, idRescisao keeps its default; with several, the last row wins.
    for (const LinhaRescisao& l : linhas)
        if (l.complementar == campos.complementar) e.idRescisao = l.idRescisao;
    return e;
}

// Returns true only when the calculation went through. A refused check leaves the offending field
// in campoFoco for the form. Nothing is written before the confirmation, so each earlier return
// leaves the stored termination as it was.
bool ControleRescisao::Calcular() {
    campoFoco.clear();
    if (c_.CalculoBloqueado()) return false;
    const FuncionarioCalculo* f = c_.FuncionarioAtual();
    if (!f) return false;
    const QDate mes(c_.sessao.ano(), c_.sessao.mes(), 1);
    const rescisao::EntradaRescisao e = Entrada();
    if (const auto falha = rescisao::Verifica(e, mes)) {
        MostraAviso(falha->mensagem);
        campoFoco = falha->campo;
        return false;
    }
    bool dissidio = false;
    try {
        // Decided before the confirmation because the clerk must be told of the base-date window
        // first. The year is the session's, which RecaiAntesDaDataBase moves forward for a January
        // base.
        dissidio = rescisao::CalculaDissidio(e, rescisao::MesBaseSindicato(c_.dm.db(), e.idFuncionario), c_.sessao.ano());
    } catch (const ErroBanco& erro) {
        MostraErroBanco(erro);
        return false;
    }
    if (dissidio) MostraAviso(QStringLiteral("A rescisão recai dentro do período de 30 dias antecedentes a data-base."));
    if (!Confirma(QStringLiteral("Confirma o cálculo da rescisão?"), false)) return false;
    try {
        rescisao::Calcula(c_.dm.db(), e, mes, dissidio);
    } catch (const ErroBanco& erro) {
        MostraErro(erro.mensagem());
        return false;
    }
    // Brings the new termination id into linhas, where ImprimeRescisao looks for it.
    CarregaRescisao();
    // the documents of the termination just calculated (none without a
    // report host, as in a run without the program's window)
    if (hostDocumentos || Relatorios) ImprimeRescisao(hostDocumentos);
    // the list anew (the employee's condition changed), on the same employee
    c_.ReabreLista();
    return true;
}

// Prints either the checking report or the official term with its annex, according to the form's
// options. Both use the termination that matches the complementary mark; if there is none, the id
// sent is 0.
void ControleRescisao::ImprimeRescisao(TRelatorios* host) {
    const FuncionarioCalculo* f = c_.FuncionarioParaImprimir(host);
    if (!f) return;
    const int id = f->OUT_ID_FUNCIONARIO;
    int idRescisao = 0;
    for (const LinhaRescisao& l : linhas)
        if (l.complementar == campos.complementar) idRescisao = l.idRescisao;
    // A copy of the form, so that the term and the annex are built from the same values.
    const CamposRescisao v = campos;
    const QString titulo = QStringLiteral("Termo de Rescisão de Contrato de Trabalho");

    // Without the official form, or with no copies requested of either document, the checking
    // report is printed instead. It needs no work rows, so this branch returns before any are
    // created.
    if (!v.formularioOficial || v.viasTermo + v.viasAnexo <= 0) {
        host->NomeArquivoProposto = NomeDocumento(QStringLiteral("Conferência Rescisão"), *f);
        ExecucaoMultipla run(*host);
        if (run.Documento(QStringLiteral("fo_rescisao_conferencia.fr3"), [&](TRelatorios& r) {
                r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Conferência Rescisão"));
                r.Variavel(QStringLiteral("id_funcionario"), id);
                r.Variavel(QStringLiteral("Mes"), c_.sessao.mes());
                r.Variavel(QStringLiteral("Ano"), c_.sessao.ano());
                r.Variavel(QStringLiteral("id_Rescisao"), idRescisao);
            }))
            run.Finaliza();
        return;
    }

    // The work rows live in the host's own connection (a temporary table
    // private to it); they go when the run ends, whatever its end.
    QSqlDatabase db = host->dm().conexao();
    int idTemp = 0;
    QDate admissao;
    try {
        emTransacao(db, [&] {
            QSqlQuery q = executar(db, QStringLiteral("select out_id_temp from FO_SP_REL_TERMORESCICAO(?, ?, ?, ?)"),
                                   {c_.sessao.ano(), c_.sessao.mes(), id, QStringLiteral("A")});
            if (q.next()) idTemp = q.value(0).toInt();
        });
        admissao = admissaoDe(c_.dm.db(), id);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    // Deletes the work rows on each way out of the function from here on. It is declared before
    // run, so it is destroyed after it and the rows outlive the report run. Database errors are
    // swallowed because an exception leaving a destructor would end the program.
    struct Limpa {
        QSqlDatabase db;
        int idTemp;
        ~Limpa() {
            try {
                emTransacao(db, [&] { executar(db, QStringLiteral("delete from FO_TEMP_RESCISAO where ID_TEMP = ?"), {idTemp}); });
            } catch (const ErroBanco&) {
            }
        }
    } limpa{db, idTemp};

    const auto comuns = [&](TRelatorios& r, int vias) {
        r.Variavel(QStringLiteral("Titulo1"), titulo);
        r.Variavel(QStringLiteral("id_Rescisao"), idRescisao);
        r.Variavel(QStringLiteral("id_Temp"), idTemp);
        r.Variavel(QStringLiteral("QtdePagina"), vias);
        r.Variavel(QStringLiteral("VlrFgtsPensao"), valorParametro(v.pensaoFgts, 2));
    };
    host->NomeArquivoProposto = NomeDocumento(titulo, *f);
    ExecucaoMultipla run(*host);
    bool ok = true;
    // Each document is skipped when its copies are zero. If the term fails the annex is not
    // attempted, and the run is finished only when every requested document succeeded.
    if (v.viasTermo > 0)
        ok = run.Documento(QStringLiteral("fo_rescisao.fr3"), [&](TRelatorios& r) { comuns(r, v.viasTermo); });
    if (ok && v.viasAnexo > 0)
        ok = run.Documento(QStringLiteral("fo_rescisao_termo.fr3"), [&](TRelatorios& r) {
            comuns(r, v.viasAnexo);
            r.Variavel(QStringLiteral("id_termoquitacao"),
                       rescisao::TermoDeQuitacao(admissao, v.afastamento, v.anexoHomologacao));
        });
    if (ok) run.Finaliza();
}

// Prints the guide from what the form shows, not from the stored row, so the departure, payment
// date, notice type and reason are those in campos at this moment.
void ControleRescisao::ImprimeGrfc(TRelatorios* host) {
    const FuncionarioCalculo* f = c_.FuncionarioParaImprimir(host);
    if (!f) return;
    const CamposRescisao v = campos;
    // a departure from 03/2024 collects its FGTS by the FGTS Digital's
    // guide: asked first, as the GRRF file does
    if (grrf::RescisaoFgtsDigital(v.afastamento) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("GRFC"), grrf::TextoAvisoFgtsDigitalGrfc(v.afastamento),
                  false))
        return;
    // The codes are fetched before the run is created, so a database error ends here with no
    // report started.
    rescisao::MovimentacaoFgts m;
    try {
        m = rescisao::Movimentacao(c_.dm.db(), f->OUT_ID_FUNCIONARIO, v.motivo);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    // An empty date is sent to the report as empty text.
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    host->NomeArquivoProposto = NomeDocumento(QStringLiteral("GRFC"), *f);
    ExecucaoMultipla run(*host);
    if (run.Documento(QStringLiteral("fo_guia_grfc.fr3"), [&](TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("GRFC"));
            r.Variavel(QStringLiteral("id_funcionario"), f->OUT_ID_FUNCIONARIO);
            r.Variavel(QStringLiteral("in_mes"), c_.sessao.mes());
            r.Variavel(QStringLiteral("in_ano"), c_.sessao.ano());
            r.Variavel(QStringLiteral("datamov"), data(v.afastamento));
            r.Variavel(QStringLiteral("datarel"), data(v.pagamento));
            r.Variavel(QStringLiteral("aviso"), rescisao::AvisoDaGuia(v.tipoAviso));
            r.Variavel(QStringLiteral("codigo"), m.codigo);
            r.Variavel(QStringLiteral("categoria"), m.categoria);
        }))
        run.Finaliza();
}

// Gives a name such as "GRFC - NAME - 03-2024". Runs of spaces in the name are collapsed, and the
// three texts are replaced in a single call, so a percent sign in one of them is not read as a
// placeholder.
QString ControleRescisao::NomeDocumento(const QString& titulo, const FuncionarioCalculo& f) const {
    return QStringLiteral("%1 - %2 - %3")
        .arg(titulo, f.OUT_NOME.simplified(),
             QDate(c_.sessao.ano(), c_.sessao.mes(), 1).toString(QStringLiteral("MM-yyyy")));
}

// Erases the termination that matches the complementary mark on the form, for the session's month.
// The list is reopened afterwards, because the employee's condition may have changed; a refusal or
// an error returns false before that.
bool ControleRescisao::Descalcular() {
    if (c_.CalculoBloqueado()) return false;
    const FuncionarioCalculo* f = c_.FuncionarioAtual();
    if (!f) return false;
    if (!Confirma(QStringLiteral("Confirma o cancelamento da rescisão?"), false)) return false;
    try {
        rescisao::Descalcula(c_.dm.db(), f->OUT_ID_FUNCIONARIO, campos.complementar, QDate(c_.sessao.ano(), c_.sessao.mes(), 1));
    } catch (const ErroBanco& erro) {
        MostraErro(erro.mensagem());
        return false;
    }
    c_.ReabreLista();
    return true;
}

}  // namespace zorv

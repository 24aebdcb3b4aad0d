/*
 * Holds one page of an employee's entries, keeps it in step with fo_eventos_lancados and records
 * or deletes entries there. pInicia must run first: it stores the vpin_ values by which the list
 * is loaded and entries are recorded or deleted by code. Recording goes from the typed fields
 * through Grava, which replaces the entry of the same code, to Recarrega, which reads the list
 * again. A vpin_repete of 1 selects the programmed page. Grava, Recarrega and the deletions let
 * ErroBanco through; pInicia, BuscaEvento and btnGravarClick show it and return false.
 */
#include "lancamentos_calculo.h"

#include "erros_banco.h"
#include "mensagens.h"
#include "regras_calculo.h"

#include <QSqlQuery>

namespace zorv {

QString LinhaLancamento::Movim_Desc() const { return calculo::DescricaoMovimento(MOVIMENTO); }

TLancamentosCalculo::TLancamentosCalculo(const QString& conexao, int idEmpresa) : empresa(idEmpresa), conexao_(conexao) {}

bool TLancamentosCalculo::pInicia(int mes, int ano, int repete, int funcionario, int movimento) {
    vpin_mes = mes;
    vpin_ano = ano;
    vpin_repete = repete;
    vpin_funcionario = funcionario;
    vpin_movimento = movimento;
    if (repete == 1) {
        mesInicial = mesFinal = mes;
        anoInicial = anoFinal = ano;
    }
    try {
        // Comes before Recarrega so that the list includes what the procedure writes. The
        // programmed page skips it, as does a page without an employee (0).
        if (repete != 1 && funcionario > 0)
            executar(db(), QStringLiteral("execute procedure FO_SP_GRAVA_EVENTOS_FIXO(?, ?, ?, ?)"), {movimento, funcionario, mes, ano});
        Recarrega();
    } catch (const ErroBanco& e) {
        // Rows of the employee shown before must not stay under the new vpin_ values: a row's id
        // is enough for pExcluirDados to delete it.
        cdsLanc.clear();
        MostraErroBanco(e);
        return false;
    }
    return true;
}

// in_repete switches the filters: with 1, month, year and movement need only be above 0; otherwise
// they must equal the vpin_ values. On a page for 5/2024 a programmed entry recorded in 3/2024 is
// listed, an ordinary one is not. The left join keeps an entry whose rubric is gone, with an empty
// PRONOM.
void TLancamentosCalculo::Recarrega() {
    QSqlQuery q = executar(
        db(),
        QStringLiteral("select  fp.id_eventos_lancados, fp.procod, fe.pronom, fp.digmes, fp.diginc, fp.digref, fp.digqtd, fp.digpct, "
                       "fp.digval, fp.repetir_meses, fp.movimento\r\n"
                       "  from fo_eventos_lancados fp\r\n"
                       "  left join fo_eventos fe on fe.procod = fp.procod and fe.id_empresa = fp.id_empresa\r\n"
                       "  where ((:in_repete = 1 and fp.mes > 0) or (fp.mes = :in_mes))\r\n"
                       "    and ((:in_repete = 1 and fp.ano > 0) or (fp.ano = :in_ano))\r\n"
                       "    and ((:in_repete = 1 and fp.movimento > 0) or (fp.movimento = :in_movimento))\r\n"
                       "    and fp.repetir_meses = :in_repete\r\n"
                       "    and fp.id_funcionario = :in_id_funcionario\r\n"
                       "  order by fe.pronom, fp.procod"),
        QVariantMap{{QStringLiteral("in_repete"), vpin_repete},
                    {QStringLiteral("in_mes"), vpin_mes},
                    {QStringLiteral("in_ano"), vpin_ano},
                    {QStringLiteral("in_movimento"), vpin_movimento},
                    {QStringLiteral("in_id_funcionario"), vpin_funcionario}});
    // Filled aside and moved in at the end, so an ErroBanco on the way leaves the earlier list
    // whole.
    std::vector<LinhaLancamento> linhas;
    while (q.next()) {
        LinhaLancamento l;
        l.ID_EVENTOS_LANCADOS = q.value(0).toInt();
        l.PROCOD = q.value(1).toInt();
        l.PRONOM = q.value(2).toString().trimmed();
        l.DIGMES = q.value(3).toDate();
        l.DIGINC = q.value(4).toInt();
        l.DIGREF = lerMoeda(q, 5).value_or(Moeda{});
        l.DIGQTD = lerMoeda(q, 6).value_or(Moeda{});
        l.DIGPCT = lerMoeda(q, 7).value_or(Moeda{});
        l.DIGVAL = lerMoeda(q, 8).value_or(Moeda{});
        l.REPETIR_MESES = q.value(9).toInt();
        l.MOVIMENTO = q.value(10).toInt();
        linhas.push_back(std::move(l));
    }
    cdsLanc = std::move(linhas);
}

// Text that is not a whole number gives an empty result without a query. A rubric whose tipo is
// null is not found either, because SQL's <> is not true for null.
QString TLancamentosCalculo::DescricaoEvento(const QString& texto) const {
    bool ok = false;
    const int cod = texto.trimmed().toInt(&ok);
    if (!ok) return {};
    QSqlQuery q = executar(db(), QStringLiteral("select pronom from fo_eventos where id_empresa = ? and procod = ? and tipo <> 'B'"),
                           {empresa, cod});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool TLancamentosCalculo::BuscaEvento() {
    try {
        descricao = DescricaoEvento(codigo);
    } catch (const ErroBanco& e) {
        descricao.clear();
        MostraErroBanco(e);
    }
    return !descricao.isEmpty();
}

std::optional<QString> TLancamentosCalculo::SaiHorasMinutos(Moeda horasMinutos) {
    if (horasMinutos.zero()) return std::nullopt;
    // Trailing zeros go while more than two decimals remain: 8.5000 becomes 8,50 and 7.3333
    // becomes 7,3333. The comma comes last because the loop looks for the point.
    QString t = QString::fromStdString(calculo::HorasMinutosParaDecimal(horasMinutos).texto(4));
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) < t.size() - 3) t.chop(1);
    vdigref = t.replace(QLatin1Char('.'), QLatin1Char(','));
    return vdigref;
}

bool TLancamentosCalculo::ValidaProgramado(const QDate& movimentoAtual) const {
    // Comparing first days takes the day out of movimentoAtual: with 20/05/2024 as the working
    // date, a start of 5/2024 passes. Start and end may be equal. Grava does not repeat these
    // checks, so they belong before it.
    const QDate inicio(anoInicial, mesInicial, 1);
    const QDate fim(anoFinal, mesFinal, 1);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        MostraAtencao(QStringLiteral("Mês Inicial ou Final Inválido."));
        return false;
    }
    if (inicio < QDate(movimentoAtual.year(), movimentoAtual.month(), 1)) {
        MostraAtencao(QStringLiteral("Mês Inicial não poder menor que o mês em movimento."));
        return false;
    }
    return true;
}

bool TLancamentosCalculo::Grava(bool propriaTransacao) {
    if (codigo.trimmed().isEmpty()) return false;
    // A filled descricao stands for a code already looked up, so whoever changes codigo has to
    // call BuscaEvento or clear descricao first.
    if (descricao.isEmpty() && !BuscaEvento()) return false;
    bool ok = false;
    const int cod = codigo.trimmed().toInt(&ok);
    if (!ok) return false;
    const auto horas = calculo::HorasDecimais(vdigref);
    if (!horas) {
        MostraAtencao(QStringLiteral("Horas inválidas: ") + vdigref);
        return false;
    }
    QDate digmes;
    int diginc = 1;
    // DIGINC is what MesFinal adds to DIGMES: 01/01/2024 with 2 gives March 2024. On the
    // programmed page DIGMES follows the typed start, while ANO and MES still receive the working
    // month.
    if (vpin_repete == 1) {
        digmes = QDate(anoInicial, mesInicial, 1);
        diginc = calculo::MesesEntre(digmes, QDate(anoFinal, mesFinal, 1));
    } else {
        digmes = QDate(vpin_ano, vpin_mes, 1);
    }
    // Delete and insert belong in one transaction: if the insert failed alone, the employee would
    // lose the entry being replaced. With propriaTransacao false the caller has to roll back on
    // ErroBanco.
    auto trabalho = [&] {
        ExcluiCodigo(cod);
        // The generator gives a new id even to a replaced entry, so the ids in cdsLanc are out of
        // date until Recarrega runs.
        executar(db(),
                 QStringLiteral("insert into fo_eventos_lancados (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
                                "DIGMES, DIGINC, DIGREF, DIGQTD, DIGPCT, DIGVAL, ID_EMPRESA, REPETIR_MESES) "
                                "values (GEN_Id(GEN_ID_EVENTOS_LANCADOS,1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {vpin_funcionario, cod, vpin_ano, vpin_mes, vpin_movimento, digmes, diginc, valorParametro(*horas, 2),
                  valorParametro(vdigqtd, 2), valorParametro(vdigpct, 2), valorParametro(vdigval, 2), empresa, vpin_repete});
    };
    if (propriaTransacao) emTransacao(db(), trabalho);
    else trabalho();
    return true;
}

bool TLancamentosCalculo::btnGravarClick() {
    try {
        if (!Grava()) return false;
        Recarrega();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    pLimparDados();
    return true;
}

// Finding no row is normal, since Grava also calls this for a first entry.
void TLancamentosCalculo::ExcluiCodigo(int codigoEvento) {
    executar(db(),
             QStringLiteral("delete from fo_eventos_lancados where procod = ? and id_funcionario = ? and ano = ? and mes = ? "
                            "and movimento = ? and repetir_meses = ?"),
             {codigoEvento, vpin_funcionario, vpin_ano, vpin_mes, vpin_movimento, vpin_repete});
}

// A positive id is deleted whatever page it belongs to. Otherwise a codigo that is not a number
// deletes nothing and raises no error. The list is not reloaded here.
void TLancamentosCalculo::pExcluirDados(int id) {
    if (id > 0) {
        executar(db(), QStringLiteral("delete from fo_eventos_lancados where ID_EVENTOS_LANCADOS = ?"), {id});
        return;
    }
    bool ok = false;
    const int cod = codigo.trimmed().toInt(&ok);
    if (ok) ExcluiCodigo(cod);
}

// vdigref is text that Grava parses, so its zero is written out. The vpin_ values and the
// programmed months stay for the next entry.
void TLancamentosCalculo::pLimparDados() {
    codigo.clear();
    descricao.clear();
    vdigpct = vdigqtd = vdigval = Moeda{};
    vdigref = QStringLiteral("0");
}

}  // namespace zorv

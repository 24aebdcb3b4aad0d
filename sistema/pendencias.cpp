#include "pendencias.h"

#include "banco.h"
#include "erros_banco.h"

#include <QSqlQuery>

namespace zorv {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Every employee active at the reference date in any establishment with
// experience periods; the procedure of the active employees is asked per
// establishment.
const QString kExperiencias = QStringLiteral(
    "select f.nome_filial, fun.funnom, fun.funadm, coalesce(fun.funexp1, 0), coalesce(fun.funexp2, 0),\n"
    "       (select first 1 d.out_departamento from fo_sel_departamento(fun.id_funcionario, ?) d),\n"
    "       (select first 1 c.out_funcao from fo_sel_funcao(fun.id_funcionario, ?) c)\n"
    "  from filiais f\n"
    "  left join fo_funcionarios_ativos(f.id_filial, ?, 0, 1) a on 1 = 1\n"
    "  join fo_funcionarios fun on fun.id_funcionario = a.out_id_funcionario\n"
    " where coalesce(fun.funexp1, 0) + coalesce(fun.funexp2, 0) > 0\n"
    " order by f.nome_filial, fun.funnom");

}  // namespace

Pendencias::Pendencias(const Sessao& sessao) : sessao_(sessao) {}

QSqlDatabase Pendencias::conexao() const { return sessao_.banco(); }

QDate Pendencias::FimExperiencia(const QDate& admissao, int dias1, int dias2, const QDate& referencia) {
    if (!admissao.isValid() || dias1 + dias2 <= 0) return {};
    const QDate ultimo = admissao.addDays(dias1 + dias2 - 1);
    if (referencia > ultimo) return {};
    if (dias1 > 0) {
        const QDate primeiro = admissao.addDays(dias1 - 1);
        if (referencia <= primeiro) return primeiro;
    }
    return ultimo;
}

bool Pendencias::Verificar(const QDate& referencia) {
    try {
        experiencias(referencia);
        ferias(referencia);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}

void Pendencias::experiencias(const QDate& referencia) {
    QSqlQuery q = executar(conexao(), kExperiencias, {referencia, referencia, referencia});
    while (q.next()) {
        const QDate fim = FimExperiencia(q.value(2).toDate(), q.value(3).toInt(), q.value(4).toInt(), referencia);
        if (!fim.isValid()) continue;
        Linha l;
        l.estabelecimento = q.value(0).toString().trimmed();
        l.funcionario = q.value(1).toString().trimmed();
        l.departamento = q.value(5).toString().trimmed();
        l.funcao = q.value(6).toString().trimmed();
        l.aviso = QStringLiteral("Contrato de Experiência");
        l.mensagem = QStringLiteral("Contrato de experiência vencendo dia ") + fim.toString(kFormatoData);
        linhas_.push_back(l);
    }
}

void Pendencias::ferias(const QDate& referencia) {
    // The session's establishment's overdue periods; the work rows go away
    // with the check.
    QSqlDatabase db = conexao();
    QString estabelecimento;
    {
        QSqlQuery q = executar(db, QStringLiteral("select nome_filial from filiais where id_filial = ?"), {sessao_.filial});
        if (q.next()) estabelecimento = q.value(0).toString().trimmed();
    }
    std::vector<Linha> novas;
    emTransacao(db, [&] {
        const int lote = GeraCodigo(db, QStringLiteral("GEN_ID_RELATORIOS"));
        executar(db, QStringLiteral("execute procedure FO_SP_REL_VENCIMENTO_FERIAS (?, ?, ?, 1)"),
                 {sessao_.filial, referencia, lote});
        QSqlQuery q = executar(db,
                               QStringLiteral("select NOME, DEPARTAMENTO, DATAINI, DATAFIM from "
                                              "FO_TEMP_REL_VENCIMENTO_FERIAS where ID_TEMP = ? and "
                                              "upper(TIPO) starting with 'VENCIDA' order by NOME, DATAINI"),
                               {lote});
        while (q.next()) {
            Linha l;
            l.estabelecimento = estabelecimento;
            l.funcionario = q.value(0).toString().trimmed();
            l.departamento = q.value(1).toString().trimmed();
            l.aviso = QStringLiteral("Férias vencidas");
            l.mensagem = QStringLiteral("Período aquisitivo ") + q.value(2).toDate().toString(kFormatoData) +
                         QStringLiteral(" a ") + q.value(3).toDate().toString(kFormatoData);
            novas.push_back(l);
        }
        executar(db, QStringLiteral("delete from FO_TEMP_REL_VENCIMENTO_FERIAS where ID_TEMP = ?"), {lote});
    });
    linhas_.insert(linhas_.end(), novas.begin(), novas.end());
}

}  // namespace zorv

#include "dm_frm_calculo.h"

#include "eventos_modelo.h"
#include "regras_calculo.h"

#include <QSqlQuery>

namespace zorv {

QString FuncionarioCalculo::vDESCRICAO() const {
    return calculo::DescricaoFuncionario(FUNMAT, OUT_NOME, OUT_COND);
}

QString LinhaCalculada::ehLANC() const {
    if (ORDEM == 2 || ORDEM == 4 || ORDEM == 8) return QStringLiteral("I");
    if (LANCAMENTO == 1) return QStringLiteral("L");
    return {};
}

TDmFrmCalculo::TDmFrmCalculo(const QString& conexao) : conexao_(conexao) {}

void TDmFrmCalculo::VerificaCadastroEventos(int empresa) { zorv::VerificaCadastroEventos(db(), empresa); }

void TDmFrmCalculo::AbreFuncionarios(int filial, const QDate& data, bool numeroCartao) {
    QSqlQuery q = executar(db(),
                           QStringLiteral("select fat.out_id_funcionario, fat.out_nome, fat.out_funcat, fat.out_cond, ") +
                               (numeroCartao ? QStringLiteral("fo.funcrt") : QStringLiteral("fo.funmat")) +
                               QStringLiteral(", fo.funcat, "
                                          "em.emp_ativa_esocial, fo.esocial_qualif_cad "
                                          "  from fo_funcionarios_ativos(?, ?, ?, ?) as fat "
                                          "  left join fo_funcionarios fo on fo.id_funcionario = fat.out_id_funcionario "
                                          "  left join empresas em on em.id_empresa = fo.id_empresa"),
                           {filial, QDate(data.year(), data.month(), 1), 1, 1});
    std::vector<FuncionarioCalculo> lista;
    while (q.next()) {
        FuncionarioCalculo f;
        f.OUT_ID_FUNCIONARIO = q.value(0).toInt();
        f.OUT_NOME = q.value(1).toString().trimmed();
        f.OUT_FUNCAT = q.value(2).toString().trimmed();
        f.OUT_COND = q.value(3).toInt();
        f.FUNMAT = q.value(4).toString().trimmed();
        f.FUNCAT = q.value(5).toString().trimmed();
        f.EMP_ATIVA_ESOCIAL = q.value(6).toInt();
        if (!q.value(7).isNull()) f.ESOCIAL_QUALIF_CAD = q.value(7).toInt();
        lista.push_back(std::move(f));
    }
    cdsFuncionarios = std::move(lista);
}

int TDmFrmCalculo::Seltotal() const {
    int total = 0;
    for (const auto& f : cdsFuncionarios) total += f.Selqtde();
    return total;
}

int TDmFrmCalculo::IndiceFuncionario(int id) const {
    for (size_t i = 0; i < cdsFuncionarios.size(); ++i)
        if (cdsFuncionarios[i].OUT_ID_FUNCIONARIO == id) return static_cast<int>(i);
    return -1;
}

void TDmFrmCalculo::GuardaSelecao() {
    cdsFuncionariosClone_.clear();
    for (const auto& f : cdsFuncionarios) cdsFuncionariosClone_.insert(f.OUT_ID_FUNCIONARIO, f.Selecionado);
}

void TDmFrmCalculo::RestauraSelecao() {
    for (auto& f : cdsFuncionarios) f.Selecionado = cdsFuncionariosClone_.value(f.OUT_ID_FUNCIONARIO, false);
}

std::vector<LinhaCalculada> TDmFrmCalculo::AbreCalculados(int funcionario, int movimento, int ano, int mes) {
    QSqlQuery q = executar(db(),
                           QStringLiteral("select movimento, codigo, nome, referencia, proventos, descontos, outros, lancamento, "
                                          "id_eventos_calculados, ordem, loghis\r\n"
                                          "  from fo_folhapag\r\n"
                                          " where id_funcionario = :id_funcionario\r\n"
                                          "   and movimento = :Movimento\r\n"
                                          "   and ano = :Ano\r\n"
                                          "   and mes = :Mes\r\n"
                                          "order by ordem, codigo"),
                           QVariantMap{{QStringLiteral("id_funcionario"), funcionario},
                                       {QStringLiteral("Movimento"), movimento},
                                       {QStringLiteral("Ano"), ano},
                                       {QStringLiteral("Mes"), mes}});
    std::vector<LinhaCalculada> linhas;
    while (q.next()) {
        LinhaCalculada l;
        l.MOVIMENTO = q.value(0).toInt();
        l.CODIGO = q.value(1).toInt();
        l.NOME = q.value(2).toString().trimmed();
        l.REFERENCIA = lerMoeda(q, 3);
        l.PROVENTOS = lerMoeda(q, 4);
        l.DESCONTOS = lerMoeda(q, 5);
        l.OUTROS = lerMoeda(q, 6);
        l.LANCAMENTO = q.value(7).toInt();
        l.ID_EVENTOS_CALCULADOS = q.value(8).toInt();
        l.ORDEM = q.value(9).toInt();
        l.LOGHIS = q.value(10).toString();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::optional<QDate> TDmFrmCalculo::UltimaDataPagamento(int empresa, int movimento, int ano, int mes) {
    // The run's own rows only: a termination of the month writes the
    // month's rows of its employee with the termination's dates, which are
    // no payment date of the payroll.
    const QDate primeiro(ano, mes, 1);
    QSqlQuery q = executar(db(),
                           QStringLiteral("select first 1 ec.data_pagto from fo_eventos_calculados ec "
                                          " where ec.ano = ? and ec.mes = ? and ec.movimento = ? and ec.id_empresa = ? "
                                          "   and not exists (select 1 from fo_funcionarios_resc r "
                                          "                    where r.id_funcionario = ec.id_funcionario "
                                          "                      and r.dt_afastamento between ? and ?) "
                                          " order by ec.data_pagto desc nulls last"),
                           {ano, mes, movimento, empresa, primeiro, primeiro.addMonths(1).addDays(-1)});
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toDate();
}

int TDmFrmCalculo::DiaPagamentoEmpresa(int empresa, int movimento) {
    QSqlQuery q = executar(db(), QStringLiteral("Select FOLHA_DIA_ADIAN, FOLHA_DIA_MENSAL from empresas  where id_empresa = ?"),
                           {empresa});
    if (!q.next()) return 0;
    const QVariant v = q.value(movimento == calculo::kMovAdiantamento ? 0 : 1);
    return v.isNull() ? 0 : v.toInt();
}

int TDmFrmCalculo::FiliaisSelecionadas(int usuario) {
    QSqlQuery q = executar(db(), QStringLiteral("select count(*) from filiais_sel where id_usuario = ?"), {usuario});
    return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace zorv

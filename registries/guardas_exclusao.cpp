#include "guardas_exclusao.h"

#include "banco.h"
#include "mensagens.h"

namespace zorv {

namespace {

// "(id:" + id + ") - Nome:" + name of the first employee of a join.
QString primeiroFuncionario(const QString& origem, const QString& condicao) {
    return QStringLiteral("select first 1 '(id:' || f.id_funcionario || ') - Nome:' || f.funnom from ") + origem +
           QStringLiteral(" where ") + condicao + QStringLiteral(" order by f.id_funcionario");
}

}  // namespace

const std::vector<GuardaExclusao>& GuardasExclusao() {
    static const std::vector<GuardaExclusao> guardas = {
        {QStringLiteral("FO_FUNCOES"),
         primeiroFuncionario(QStringLiteral("fo_f_funcao h join fo_funcionarios f on f.id_funcionario = h.id_funcionario"),
                             QStringLiteral("h.carcod = ?")),
         QStringLiteral("Esta função não pode ser excluída pois está sendo utilizada!\r\nFuncionário: ")},
        {QStringLiteral("FO_DEPARTAMENTOS"),
         primeiroFuncionario(QStringLiteral("fo_funcionarios f"),
                             QStringLiteral("f.departamento = ? or exists (select 1 from fo_f_departamento h "
                                            "where h.id_funcionario = f.id_funcionario and h.id_departamento = ?)")),
         QStringLiteral("Este departamento não pode ser excluído pois está sendo utilizado!\r\nFuncionário: ")},
        {QStringLiteral("FO_MATERIAL"),
         primeiroFuncionario(QStringLiteral("fo_f_material h join fo_funcionarios f on f.id_funcionario = h.id_funcionario"),
                             QStringLiteral("h.matcod = ?")),
         QStringLiteral("Este material não pode ser excluído pois está sendo utilizado!\r\nFuncionário: ")},
        {QStringLiteral("FO_EMPRESAS_TRANSPORTE"),
         primeiroFuncionario(
             QStringLiteral("fo_funcionarios_vt h join fo_funcionarios f on f.id_funcionario = h.id_funcionario"),
             QStringLiteral("h.id_empresa_transporte = ?")),
         QStringLiteral("Esta linha não pode ser excluída pois está sendo utilizada!\r\nFuncionário: ")},
        {QStringLiteral("FO_HORARIO_GRADE"),
         primeiroFuncionario(
             QStringLiteral("fo_f_horario_grade h join fo_funcionarios f on f.id_funcionario = h.id_funcionario"),
             QStringLiteral("h.id_horario_grade = ?")),
         QStringLiteral("Este turno de horário não pode ser excluída pois está sendo utilizada!\r\nFuncionário: ")},
        {QStringLiteral("FO_HORARIO"),
         QStringLiteral("select first 1 '(id:' || g.id_fo_horario_grade || ') - Resumo:' || g.resumo_horario "
                        "from fo_horario_dias d join fo_horario_grade g on g.id_fo_horario_grade = d.id_fo_horario_grade "
                        "where d.id_fo_horario = ? order by g.id_fo_horario_grade"),
         QStringLiteral("Este horário não pode ser excluído pois está sendo utilizado!\r\nGrade: ")},
    };
    return guardas;
}

std::optional<QString> VerificaGuarda(QSqlDatabase db, const GuardaExclusao& guarda, const QVariant& chave) {
    const QVariantList valores(guarda.sql.count(QLatin1Char('?')), chave);
    QSqlQuery q = executar(db, guarda.sql, valores);
    if (!q.next()) return std::nullopt;
    const QString usuario = q.value(0).toString().trimmed();
    if (usuario.isEmpty()) return std::nullopt;
    return guarda.mensagem + usuario;
}

std::optional<QString> VerificaExclusao(QSqlDatabase db, const QString& tabela, const QVariant& chave) {
    for (const GuardaExclusao& g : GuardasExclusao()) {
        if (g.tabela.compare(tabela, Qt::CaseInsensitive) != 0) continue;
        if (auto recusa = VerificaGuarda(db, g, chave)) return recusa;
    }
    return std::nullopt;
}

bool PodeExcluir(QSqlDatabase db, const QString& tabela, const QVariant& chave) {
    const auto recusa = VerificaExclusao(db, tabela, chave);
    if (recusa) MostraAtencao(*recusa);
    return !recusa;
}

}  // namespace zorv

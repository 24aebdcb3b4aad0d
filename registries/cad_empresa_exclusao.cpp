#include "cad_empresa_exclusao.h"

#include "banco.h"

namespace zorv {

const std::vector<TabelaDaEmpresa>& TabelasDaEmpresa() {
    using C = ChaveEmpresa;
    static const std::vector<TabelaDaEmpresa> t = {
        // The employees' histories and work rows, while the employees still
        // say which company they belong to.
        {QStringLiteral("FO_F_SALARIO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_F_FUNCAO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_F_DEPARTAMENTO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_F_LOTACAO_TRIB"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_F_HORARIO_GRADE"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_FUNCIONARIOS_VT"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_FUNCIONARIOS_BP_IMP"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_VT_CALCULADO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_CAT"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_TEMP_RECIBOPAGTO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_TEMP_REL_FOLHA_SINTETICO"), QStringLiteral("ID_FUNCIONARIO"), C::Funcionario},
        {QStringLiteral("FO_VELDANA_FUNC"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        // Payroll rows, then the employees (their cascading keys take the
        // rest of their rows).
        {QStringLiteral("FO_EVENTOS_CALCULADOS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_EVENTOS_LANCADOS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_INSS_MES"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        // Schedules: grades (with their days) before the schedules.
        {QStringLiteral("FO_HORARIO_GRADE"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_HORARIO_DIAS"), QStringLiteral("ID_FO_HORARIO"), C::Horario},
        {QStringLiteral("FO_HORARIO"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_TURNO_AUX"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_TAB_SALARIAIS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FO_LOTACAO_TRIBUTARIA"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        // The other applications' rows and the company's system settings.
        {QStringLiteral("FI_DARFS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("FI_LANC_CONTABIL"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("CO_CAIXA_CONTAS"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("SI_BLOQUEIO_LANCAMENTO"), QStringLiteral("ID_EMPRESA"), C::Empresa},
        {QStringLiteral("SI_EMP_MOV"), QStringLiteral("ID_EMPRESA"), C::Empresa},
    };
    return t;
}

const QStringList& TabelasCompartilhadas() {
    static const QStringList t = {QStringLiteral("FO_EVENTOS_CAD_MODELO")};
    return t;
}

QString SqlExclusaoDaEmpresa(const TabelaDaEmpresa& t) {
    // Table and column names are constants of the list above; the company's
    // id is always bound.
    QString origem;
    switch (t.chave) {
    case ChaveEmpresa::Empresa: origem = QStringLiteral("= ?"); break;
    case ChaveEmpresa::Funcionario:
        origem = QStringLiteral("in (select f.id_funcionario from fo_funcionarios f where f.id_empresa = ?)");
        break;
    case ChaveEmpresa::Horario:
        origem = QStringLiteral("in (select h.id_fo_horario from fo_horario h where h.id_empresa = ?)");
        break;
    }
    return QStringLiteral("delete from %1 where %2 %3").arg(t.tabela.toLower(), t.coluna.toLower(), origem);
}

void ExcluiEmpresaCompleta(QSqlDatabase db, int idEmpresa) {
    for (const TabelaDaEmpresa& t : TabelasDaEmpresa()) executar(db, SqlExclusaoDaEmpresa(t), {idEmpresa});
    executar(db, QStringLiteral("delete from empresas where id_empresa = ?"), {idEmpresa});
}

}  // namespace zorv

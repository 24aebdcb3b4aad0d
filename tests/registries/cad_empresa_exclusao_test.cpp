// A company's delete leaves no row that carries its key, its
// establishments' or its employees' anywhere in the database, and touches
// nothing of another company nor the shared model rubrics; the list of
// tables the delete empties must follow the schema.
#include "fixture_calculo.h"

#include "cad_empresa.h"
#include "cad_empresa_exclusao.h"
#include "contexto.h"
#include "mensagens.h"

#include <QSqlQuery>

#include <map>
#include <set>

using namespace zorv;

namespace {

const char* kColunasChave = "'ID_EMPRESA', 'ID_FILIAL', 'ID_FUNCIONARIO'";

class ExclusaoEmpresa : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.DefineConexao(db());
        regras.Configura();
    }
    void TearDown() override {
        LimpaContexto();
        FixtureCalculo::TearDown();
    }

    // Every column ID_EMPRESA, ID_FILIAL or ID_FUNCIONARIO of a table (not
    // a view) of the schema.
    std::vector<std::pair<QString, QString>> colunasChave() {
        std::vector<std::pair<QString, QString>> r;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral(
            "select trim(f.rdb$relation_name), trim(f.rdb$field_name) from rdb$relation_fields f "
            "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
            "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
            "and f.rdb$field_name in (%1) order by 1, 2").arg(QLatin1String(kColunasChave))));
        while (q.next()) r.emplace_back(q.value(0).toString(), q.value(1).toString());
        return r;
    }

    // "TABLE.COLUMN" -> rows holding the company, one of its establishments
    // or one of its employees (as they are now).
    std::map<QString, int> linhasDa(int idEmpresa, const QVariantList& filiais, const QVariantList& funcionarios) {
        std::map<QString, int> r;
        for (const auto& [tabela, coluna] : colunasChave()) {
            QVariantList valores;
            if (coluna == QLatin1String("ID_EMPRESA")) valores = {idEmpresa};
            else if (coluna == QLatin1String("ID_FILIAL")) valores = filiais;
            else valores = funcionarios;
            if (valores.isEmpty()) continue;
            QStringList marcas;
            for (int i = 0; i < valores.size(); ++i) marcas << QStringLiteral("?");
            r[tabela + QLatin1Char('.') + coluna] =
                escalar(QStringLiteral("select count(*) from %1 where %2 in (%3)").arg(tabela, coluna, marcas.join(',')),
                        valores)
                    .toInt();
        }
        return r;
    }
    QVariantList ids(const QString& sql, int idEmpresa) {
        QVariantList r;
        QSqlQuery q(db());
        q.prepare(sql);
        q.addBindValue(idEmpresa);
        EXPECT_TRUE(q.exec());
        while (q.next()) r << q.value(0);
        return r;
    }
    std::map<QString, int> linhasDa(int idEmpresa) {
        return linhasDa(idEmpresa, ids(QStringLiteral("select id_filial from filiais where id_empresa = ?"), idEmpresa),
                        ids(QStringLiteral("select id_funcionario from fo_funcionarios where id_empresa = ?"), idEmpresa));
    }
    // Rows the company keeps outside the employees' histories.
    void semeia(int idEmpresa, int tabela) {
        exec("insert into si_emp_mov (id_usuario, id_empresa, id_sistema, movimento) values (1, ?, 1, '2024-01-01')",
             {idEmpresa});
        exec("insert into fo_tab_salariais (tabcod, id_empresa, descricao) values (?, ?, 'TABELA')", {tabela, idEmpresa});
        exec("insert into fo_turno_aux (id_empresa, turcod) values (?, 1)", {idEmpresa});
    }

    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    CadEmpresa regras{&dados};
};

TEST_F(ExclusaoEmpresa, TabelaComChaveSemChaveEstrangeiraEmCascataEstaNaLista) {
    // Tables whose key columns have a foreign key that deletes (or clears)
    // them with their parent.
    std::set<QString> emCascata;
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select distinct trim(c.rdb$relation_name) from rdb$relation_constraints c "
        "join rdb$ref_constraints ref on ref.rdb$constraint_name = c.rdb$constraint_name "
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
        "where c.rdb$constraint_type = 'FOREIGN KEY' and ref.rdb$delete_rule in ('CASCADE', 'SET NULL') "
        "and s.rdb$field_name in (%1)").arg(QLatin1String(kColunasChave))));
    while (q.next()) emCascata.insert(q.value(0).toString());
    std::set<QString> listadas;
    for (const TabelaDaEmpresa& t : TabelasDaEmpresa()) {
        listadas.insert(t.tabela);
        EXPECT_EQ(escalar(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = ? "
                                         "and rdb$field_name = ?"),
                          {t.tabela, t.coluna})
                      .toInt(),
                  1)
            << t.tabela.toStdString() << "." << t.coluna.toStdString();
    }
    // The owners of the keys themselves.
    const std::set<QString> donas = {QStringLiteral("EMPRESAS"), QStringLiteral("FILIAIS")};
    QStringList esquecidas;
    for (const auto& [tabela, coluna] : colunasChave()) {
        if (donas.count(tabela) || listadas.count(tabela) || emCascata.count(tabela) ||
            TabelasCompartilhadas().contains(tabela))
            continue;
        esquecidas << tabela + QLatin1Char('.') + coluna;
    }
    EXPECT_TRUE(esquecidas.isEmpty()) << "sem cascata e fora da lista: " << esquecidas.join(", ").toStdString();
    for (const QString& t : TabelasCompartilhadas()) EXPECT_FALSE(listadas.count(t)) << t.toStdString();
}

TEST_F(ExclusaoEmpresa, EmpresaExcluidaNaoDeixaLinhaComSuaChaveEOutraEmpresaFicaIntacta) {
    // The template's company 1 (twelve employees with their histories,
    // schedules, grades and lotation) goes; the fixture's company stays.
    const int excluida = 1;
    admite();
    semeia(excluida, 91);
    semeia(empresa, 92);
    const std::map<QString, int> antes = linhasDa(excluida);
    for (const char* t : {"FO_F_SALARIO.ID_FUNCIONARIO", "FO_F_FUNCAO.ID_FUNCIONARIO", "FO_F_HORARIO_GRADE.ID_FUNCIONARIO",
                          "FO_HORARIO.ID_EMPRESA", "FO_LOTACAO_TRIBUTARIA.ID_EMPRESA", "FO_TAB_SALARIAIS.ID_EMPRESA",
                          "SI_EMP_MOV.ID_EMPRESA", "FO_FUNCIONARIOS.ID_EMPRESA"})
        ASSERT_GT(antes.at(QLatin1String(t)), 0) << t;
    const QVariantList filiais = ids(QStringLiteral("select id_filial from filiais where id_empresa = ?"), excluida);
    const QVariantList funcionarios =
        ids(QStringLiteral("select id_funcionario from fo_funcionarios where id_empresa = ?"), excluida);
    const std::map<QString, int> outraAntes = linhasDa(empresa);
    const int modelo = escalar("select count(*) from fo_eventos_cad_modelo").toInt();

    regras.pEmpresa = excluida;
    ASSERT_TRUE(regras.Abre());
    msgs->respostas.assign(4, true);
    ASSERT_TRUE(regras.Excluir());

    for (const auto& [coluna, n] : linhasDa(excluida, filiais, funcionarios)) EXPECT_EQ(n, 0) << coluna.toStdString();
    EXPECT_EQ(linhasDa(empresa), outraAntes);
    EXPECT_EQ(escalar("select count(*) from fo_eventos_cad_modelo").toInt(), modelo);
    EXPECT_EQ(regras.Resultado(), 0);  // the working company was another one
}

}  // namespace

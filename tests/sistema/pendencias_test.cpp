// Pending items: the experience contracts running at the reference date,
// with the end of their current period, and the overdue vacation periods
// of the working establishment, appended on every check.
#include "fixture_calculo.h"
#include "frm_pendencias.h"
#include "mensagens.h"
#include "pendencias.h"
#include "teste_widgets.h"

#include <QDateEdit>
#include <QTableWidget>

using namespace zorv;
using namespace zorv::teste;

namespace {

class PendenciasTeste : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        sessao_.conexao = nomeConexao();
        sessao_.empresa = empresa;
        sessao_.filial = filial;
    }
    int experiencia(const QString& nome, QDate admissao, QVariant dias1, QVariant dias2) {
        const int id = admite({.nome = nome, .admissao = admissao});
        alteraFuncionario(id, "FUNEXP1", dias1);
        alteraFuncionario(id, "FUNEXP2", dias2);
        return id;
    }
    // The rows of the fixture's employees (the template's sample company
    // has employees of its own).
    static std::vector<Pendencias::Linha> deTeste(const Pendencias& p) {
        std::vector<Pendencias::Linha> r;
        for (const auto& l : p.linhas())
            if (l.funcionario.startsWith("TESTE ")) r.push_back(l);
        return r;
    }
    GravadorDeMensagens msgs;
    Sessao sessao_;
};

TEST_F(PendenciasTeste, ExperienceContractCarriesTheEndOfItsCurrentPeriod) {
    experiencia("TESTE ANA", QDate(2024, 1, 10), 45, 45);
    experiencia("TESTE SEM EXPERIENCIA", QDate(2024, 1, 10), QVariant(), 0);
    struct Caso {
        QDate referencia;
        QString mensagem;  // empty: not listed
    } casos[] = {
        {QDate(2024, 2, 20), "Contrato de experiência vencendo dia 23/02/2024"},
        {QDate(2024, 2, 23), "Contrato de experiência vencendo dia 23/02/2024"},
        {QDate(2024, 2, 24), "Contrato de experiência vencendo dia 08/04/2024"},
        {QDate(2024, 3, 1), "Contrato de experiência vencendo dia 08/04/2024"},
        {QDate(2024, 4, 10), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia.toString("dd/MM/yyyy").toStdString());
        Pendencias p(sessao_);
        ASSERT_TRUE(p.Verificar(c.referencia));
        const auto linhas = deTeste(p);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(linhas.empty());
            continue;
        }
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].funcionario, "TESTE ANA");
        EXPECT_EQ(linhas[0].aviso, "Contrato de Experiência");
        EXPECT_EQ(linhas[0].mensagem, c.mensagem);
        EXPECT_FALSE(linhas[0].estabelecimento.isEmpty());
        EXPECT_FALSE(linhas[0].funcao.isEmpty());
        EXPECT_FALSE(linhas[0].departamento.isEmpty());
    }
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(PendenciasTeste, ASingleFirstPeriodAndTheEndsOfPeriods) {
    EXPECT_EQ(Pendencias::FimExperiencia(QDate(2024, 1, 10), 30, 0, QDate(2024, 2, 8)), QDate(2024, 2, 8));
    EXPECT_FALSE(Pendencias::FimExperiencia(QDate(2024, 1, 10), 30, 0, QDate(2024, 2, 9)).isValid());
    EXPECT_FALSE(Pendencias::FimExperiencia(QDate(2024, 1, 10), 0, 0, QDate(2024, 1, 10)).isValid());
}

TEST_F(PendenciasTeste, ScreenAppendsOnEveryCheck) {
    experiencia("TESTE ANA", QDate(2024, 1, 10), 45, 45);
    TFrmPendencias f;
    f.sessao = sessao_;
    f.Prepara();
    EXPECT_EQ(f.EdtDataRef->date(), QDate::currentDate());
    EXPECT_TRUE(f.grdLista->isColumnHidden(4));
    f.EdtDataRef->setDate(QDate(2024, 2, 20));
    f.btVerificarClick();
    const int uma = f.grdLista->rowCount();
    EXPECT_EQ(deTeste(f.logica).size(), 1u);
    f.btVerificarClick();
    EXPECT_EQ(f.grdLista->rowCount(), 2 * uma);
    EXPECT_EQ(deTeste(f.logica).size(), 2u);
}

TEST_F(PendenciasTeste, OverdueVacationPeriodIsListedAndItsWorkRowsGo) {
    Pendencias p(sessao_);
    const int id = admite({.nome = "TESTE VENCIDA", .admissao = QDate(2021, 3, 1)});
    // Two open periods: the one begun in March 2021 is long overdue; the one
    // begun in March 2024, less than a month before the reference date, is
    // not listed.
    // (keys from the generator: the sample's periods hold many)
    exec("insert into FO_FUNCIONARIOS_FERIAS (ID_FUNCIONARIO, INICIO_PER_AQUIS, ID_FUNC_FERIAS, SITUACAO) "
         "values (?, '2021-03-01', gen_id(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), 1)", {id});
    exec("insert into FO_FUNCIONARIOS_FERIAS (ID_FUNCIONARIO, INICIO_PER_AQUIS, ID_FUNC_FERIAS, SITUACAO) "
         "values (?, '2024-03-01', gen_id(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), 1)", {id});
    ASSERT_TRUE(p.Verificar(QDate(2024, 3, 15)));
    QStringList vencidas;
    for (const auto& l : deTeste(p))
        if (l.aviso == "Férias vencidas") {
            EXPECT_EQ(l.funcionario, "TESTE VENCIDA");
            vencidas << l.mensagem;
        }
    EXPECT_EQ(vencidas, QStringList{"Período aquisitivo 01/03/2021 a 28/02/2022"});
    EXPECT_EQ(escalar("select count(*) from FO_TEMP_REL_VENCIMENTO_FERIAS").toInt(), 0);
}

}  // namespace

// The leave registry: the return day after the start, the reasons the
// month's condition reads, and the inactivation of a self-employed person
// with the removal of the working month's monthly results in the same
// transaction.
#include "apoio_registros.h"

#include "afastamentos.h"
#include "frm_afastamentos.h"

#include <QFormLayout>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>

using namespace zorv;
using zorv::teste::M;

namespace {

using Registro = MensageiroGravador::Registro;

class Afastamentos : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.movimento = QDate(2024, 5, 1);
        dados.sessao.filial = filial;
    }
    // The rules stay attached to `dados` until the test ends.
    CadAfastamentos* abre(int id, bool inativar = false) {
        auto* r = regras.emplace_back(std::make_unique<CadAfastamentos>(&dados)).get();
        r->pIdFuncionario = id;
        r->pInativar = inativar;
        r->Configura();
        EXPECT_TRUE(r->Abre());
        return r;
    }
    bool afasta(QDate inicio, QDate fim, int motivo = 0) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("AFAINI", inicio);
        if (fim.isValid()) dados.DefineValor("AFAFIM", fim);
        if (motivo) dados.DefineValor("AFAMOT", motivo);
        return dados.Gravar();
    }
    int condicao(int id, QDate data) {
        return escalar("SELECT * FROM FO_SP_CONDICAO(?, ?)", {data, id}).toInt();
    }
    bool naLista(int id, QDate data) {
        QSqlQuery q = executar(db(), "SELECT OUT_ID_FUNCIONARIO FROM FO_FUNCIONARIOS_ATIVOS(?, ?, 0, 1)", {filial, data});
        while (q.next())
            if (q.value(0).toInt() == id) return true;
        return false;
    }
    int linhas(int id, int movimento, int mes) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = ? "
                       "AND ANO = 2024 AND MES = ?",
                       {id, movimento, mes})
            .toInt();
    }
    std::vector<std::unique_ptr<CadAfastamentos>> regras;
};

TEST_F(Afastamentos, RetornoDepoisDoInicio) {
    const int f = admite();
    abre(f);
    EXPECT_FALSE(afasta(QDate(2024, 5, 10), QDate(2024, 5, 10), 6));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                       "Data de retorno anterior ou igual a data de afastamento"}}));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    dados.DefineValor("AFAFIM", QDate(2024, 5, 11));
    EXPECT_TRUE(dados.Gravar());
    // An open leave (no return day) is accepted.
    EXPECT_TRUE(afasta(QDate(2024, 6, 3), QDate(), 2));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AFAST WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 2);
}

TEST_F(Afastamentos, MotivoGravadoEACondicaoDoMes) {
    // Each reason of the list, from 10/03/2024 with no return, is the
    // employee's condition in April.
    ASSERT_EQ(CadAfastamentos::Motivos().size(), 6u);
    for (const OpcaoCampo& o : CadAfastamentos::Motivos()) {
        SCOPED_TRACE(o.texto.toStdString());
        const int f = admite();
        abre(f);
        ASSERT_TRUE(afasta(QDate(2024, 3, 10), QDate(), o.codigo.toInt()));
        EXPECT_EQ(condicao(f, QDate(2024, 4, 1)), o.codigo.toInt());
    }
    EXPECT_EQ(CadAfastamentos::TextoMotivo(6), "Auxílio doença");
    EXPECT_EQ(CadAfastamentos::TextoMotivo(99), "Autônomo inativado");
    // A new row starts on the first reason of the list.
    const int f = admite();
    abre(f);
    ASSERT_TRUE(dados.Incluir());
    EXPECT_EQ(dados.valor("AFAMOT").toInt(), 2);
}

TEST_F(Afastamentos, InativarAutonomoApagaOsResultadosDoMesDeTrabalho) {
    zorv::teste::FixtureCalculo::Admissao a;
    a.categoria = "701";
    const int autonomo = admite(a);
    const int outro = admite();
    grava(1, autonomo, 1, 2024, 5, M("30"), M("1000.00"));  // working month: removed
    grava(1, autonomo, 1, 2024, 4, M("30"), M("1000.00"));  // earlier month: kept
    grava(2, autonomo, 1, 2024, 5, M("15"), M("400.00"));   // the advance: kept
    grava(1, outro, 1, 2024, 5, M("30"), M("3000.00"));     // someone else: kept

    auto r = abre(autonomo, true);
    EXPECT_EQ(r->Titulo(), "Autônomo - Inativar");
    ASSERT_TRUE(afasta(QDate(2024, 5, 15), QDate()));
    EXPECT_EQ(escalar("SELECT AFAMOT FROM FO_FUNCIONARIOS_AFAST WHERE ID_FUNCIONARIO = ?", {autonomo}).toInt(), 99);
    EXPECT_EQ(linhas(autonomo, 1, 5), 0);
    EXPECT_GT(linhas(autonomo, 1, 4), 0);
    EXPECT_GT(linhas(autonomo, 2, 5), 0);
    EXPECT_GT(linhas(outro, 1, 5), 0);
    // Out of the monthly list from the first month whose first day is
    // inactive.
    EXPECT_TRUE(naLista(autonomo, QDate(2024, 5, 1)));
    EXPECT_FALSE(naLista(autonomo, QDate(2024, 6, 1)));
    EXPECT_TRUE(naLista(outro, QDate(2024, 6, 1)));
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Afastamentos, FalhaAoApagarOsResultadosDesfazAInativacao) {
    zorv::teste::FixtureCalculo::Admissao a;
    a.categoria = "711";
    const int autonomo = admite(a);
    grava(1, autonomo, 1, 2024, 5, M("30"), M("1000.00"));
    const int antes = linhas(autonomo, 1, 5);
    ASSERT_GT(antes, 0);
    exec("CREATE EXCEPTION E_TESTE_BLOQUEIO 'resultados bloqueados'");
    exec("CREATE TRIGGER T_TESTE_BLOQUEIO FOR FO_EVENTOS_CALCULADOS BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_BLOQUEIO; END");

    abre(autonomo, true);
    EXPECT_FALSE(afasta(QDate(2024, 5, 15), QDate()));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AFAST WHERE ID_FUNCIONARIO = ?", {autonomo}).toInt(), 0);
    EXPECT_EQ(linhas(autonomo, 1, 5), antes);
}

TEST_F(Afastamentos, TelaDeInativacao) {
    zorv::teste::FixtureCalculo::Admissao a;
    a.categoria = "701";
    const int autonomo = admite(a);
    TFrmAfastamentos f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = autonomo;
    f.pInativar = true;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Autônomo - Inativar");
    EXPECT_EQ(f.pagDados->tabText(0), "Inativar");
    EXPECT_EQ(f.pagDados->currentIndex(), 1);
    EXPECT_FALSE(f.pagDados->isTabEnabled(0));
    EXPECT_FALSE(f.editor("AFAMOT")->isVisibleTo(&f));
    f.BtIncluir->click();
    EXPECT_TRUE(f.pagDados->isTabEnabled(0));
    EXPECT_EQ(f.pagDados->currentIndex(), 0);
    f.cdsDados->DefineValor("AFAINI", QDate(2024, 5, 15));
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(escalar("SELECT AFAMOT FROM FO_FUNCIONARIOS_AFAST WHERE ID_FUNCIONARIO = ?", {autonomo}).toInt(), 99);
    EXPECT_FALSE(f.pagDados->isTabEnabled(0));
    f.BtSair->click();
}

// The list names the reason; its code stays out of sight.
TEST_F(Afastamentos, ListaMostraOMotivoPeloNome) {
    const int id = admite();
    exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) VALUES (?, '2024-05-02', NULL, 6)",
         {id});
    TFrmAfastamentos f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = id;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    QAbstractItemModel* m = f.dbgLista->model();
    ASSERT_GE(m->rowCount(), 1);
    QStringList titulos, celulas;
    for (int c = 0; c < m->columnCount(); ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
        celulas << m->index(0, c).data().toString();
    }
    EXPECT_EQ(titulos.last(), "Motivo");
    EXPECT_EQ(celulas.last(), "Auxílio doença");
    EXPECT_FALSE(celulas.contains("6")) << celulas.join('|').toStdString();
    f.BtSair->click();
}

}  // namespace

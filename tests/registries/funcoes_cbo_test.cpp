// Functions with a valid CBO, the CBO registry's duplicate check, the CBO
// look-up (filter as one types, ordering both ways, the typed text bound as
// a value) and "Site CBO"; the function in-use guard.
#include "fixture_calculo.h"

#include "cad_funcoes.h"
#include "contexto.h"
#include "frm_cad_funcoes.h"
#include "frm_consulta_cbo.h"
#include "localizador.h"
#include "mensagens.h"
#include "revenda.h"
#include "teste_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class FuncoesCbo : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.empresa = empresa;
        dados.DefineConexao(db());
    }
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

TEST_F(FuncoesCbo, FuncaoSoComCboExistenteOuVazio) {
    CadFuncoes regras(&dados);
    regras.pEmpresa = empresa;
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    const QString seeded = escalar("SELECT FIRST 1 CBOCOD FROM CODIGO_CBO ORDER BY CBOCOD").toString().trimmed();
    ASSERT_FALSE(seeded.isEmpty());
    struct Caso {
        QString cbo;
        bool aceita;
    } casos[] = {{"", true}, {seeded, true}, {"999999", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cbo.toStdString());
        msgs->registros.clear();
        const int codigo = escalar("SELECT GEN_ID(GEN_CARCOD, 0) + 1 FROM RDB$DATABASE").toInt();
        ASSERT_TRUE(dados.Incluir());
        dados.DefineValor("CARNOM", "ANALISTA");
        dados.DefineValor("CARCBO", k.cbo);
        dados.DefineTexto("CARSEM", "44");
        dados.DefineTexto("CARMEN", "220");
        EXPECT_EQ(dados.Gravar(), k.aceita);
        if (k.aceita) {
            EXPECT_TRUE(msgs->registros.empty());
            EXPECT_EQ(dados.valor("CARCOD").toInt(), codigo);
            QSqlQuery q = executar(db(), "SELECT ID_EMPRESA, PUBLICO FROM FO_FUNCOES WHERE CARCOD = ?", {codigo});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), empresa);
            EXPECT_EQ(q.value(1).toInt(), 0);
        } else {
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "CBO inválido."}}));
            EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);  // still there to correct
            dados.CancelaEdicao();
        }
    }
    // The search lists the company's functions only.
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = DeclaracaoFuncoes().busca.sql;
    l.vValores = regras.ValoresBusca();
    l.vCampo = DeclaracaoFuncoes().busca.campo;
    l.Abrir();
    EXPECT_EQ(l.linhas(), 3);  // the fixture's and the two saved
}

TEST_F(FuncoesCbo, ExclusaoDeFuncaoEmUsoRecusada) {
    const int bia = admite({.nome = "BIA SOUZA"});
    CadFuncoes regras(&dados);
    regras.pEmpresa = empresa;
    regras.Configura();
    ASSERT_TRUE(regras.AbreChave(funcao));
    ASSERT_EQ(dados.quantidade(), 1);
    EXPECT_FALSE(dados.valor("CBONOM").toString().isEmpty());  // the CBO's name read with it
    msgs->respostas = {true, true};
    EXPECT_FALSE(dados.Excluir());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1].texto, QStringLiteral("Esta função não pode ser excluída pois está sendo utilizada!\r\n"
                                                       "Funcionário: (id:%1) - Nome:BIA SOUZA")
                                            .arg(bia));
    exec("DELETE FROM FO_F_FUNCAO WHERE CARCOD = ?", {funcao});
    EXPECT_TRUE(dados.Excluir());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCOES WHERE CARCOD = ?", {funcao}).toInt(), 0);
}

TEST_F(FuncoesCbo, CboDuplicadoDesfazAAlteracao) {
    CadCbo regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());  // "-1": nothing
    EXPECT_EQ(dados.quantidade(), 0);
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("CBOCOD", "990001");
    dados.DefineValor("CBONOM", "OCUPACAO DE TESTE");
    ASSERT_TRUE(dados.Gravar());
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("CBOCOD", "990002");
    dados.DefineValor("CBONOM", "OUTRA OCUPACAO");
    ASSERT_TRUE(dados.Gravar());

    // Editing a row keeps its own code; taking another row's is refused.
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("CBONOM", "OUTRA OCUPACAO II");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("CBOCOD", "990001");
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", "Código CBO já existente"}}));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(dados.valor("CBOCOD").toString().trimmed(), "990002");
    EXPECT_EQ(escalar("SELECT CBONOM FROM CODIGO_CBO WHERE CBOCOD = '990002'").toString(), "OUTRA OCUPACAO II");

    // A "-1" search result keeps the screen as it is.
    EXPECT_FALSE(regras.AplicaLocalizar(QStringLiteral("-1")));
    EXPECT_TRUE(regras.AplicaLocalizar(QStringLiteral("990001")));
    EXPECT_EQ(dados.valor("CBONOM").toString(), "OCUPACAO DE TESTE");
}

TEST_F(FuncoesCbo, ConsultaFiltraOrdenaEProtegeOTexto) {
    exec("INSERT INTO CODIGO_CBO (CBOCOD, CBONOM) VALUES ('990001', 'ZELADOR DE TESTE AGUA')");
    exec("INSERT INTO CODIGO_CBO (CBOCOD, CBONOM) VALUES ('990002', 'ZELADOR DE TESTE BRISA')");
    exec("INSERT INTO CODIGO_CBO (CBOCOD, CBONOM) VALUES ('990003', 'ZELADOR DE TESTE CAL')");
    ConsultaCbo c(db());
    ASSERT_TRUE(c.Abre());
    const int todos = escalar("SELECT COUNT(*) FROM CODIGO_CBO").toInt();
    EXPECT_EQ(int(c.linhas().size()), todos);

    ASSERT_TRUE(c.Filtra("zelador de teste"));  // typed in lower case
    std::vector<QString> codigos;
    for (const auto& l : c.linhas()) codigos.push_back(l.codigo);
    EXPECT_EQ(codigos, (std::vector<QString>{"990001", "990002", "990003"}));

    ASSERT_TRUE(c.OrdenaPor(0));
    EXPECT_EQ(c.indice(), "CBOCOD");
    EXPECT_EQ(c.linhas().front().codigo, "990001");
    ASSERT_TRUE(c.OrdenaPor(0));
    EXPECT_EQ(c.indice(), "CBOCOD_INV");
    EXPECT_EQ(c.linhas().front().codigo, "990003");
    ASSERT_TRUE(c.OrdenaPor(1));
    EXPECT_EQ(c.indice(), "CBONOM");
    EXPECT_EQ(c.linhas().front().codigo, "990001");

    // Rows move by one and by ten, within the list; Enter gives the code.
    c.Move(10);
    EXPECT_EQ(c.atual, 2);
    c.Move(-1);
    ASSERT_TRUE(c.Escolhe());
    EXPECT_EQ(c.pcbocod, "990002");

    // A quote in the text is a character to look for, not a statement.
    ASSERT_TRUE(c.Filtra("' or 1=1 --"));
    EXPECT_TRUE(c.linhas().empty());
    EXPECT_FALSE(c.Escolhe());
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(FuncoesCbo, TelaDeFuncoesConsultaCboESite) {
    TFrmCadFuncoes f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pCodigo = funcao;
    std::vector<QUrl> abertos;
    f.abreEndereco = [&](const QUrl& u) { abertos.push_back(u); };
    int consultas = 0;
    const QString outro =
        escalar("SELECT FIRST 1 CBOCOD FROM CODIGO_CBO WHERE CBOCOD <> '411005' ORDER BY CBOCOD").toString().trimmed();
    f.consultaCbo = [&] {
        ++consultas;
        return outro;
    };
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Cadastro de funções");
    EXPECT_EQ(f.cdsDados->valor("CARNOM").toString(), "AUXILIAR");
    EXPECT_FALSE(f.lblCboNome->text().isEmpty());
    EXPECT_FALSE(f.pagDados->isTabVisible(1));  // not a public position

    // The look-up opens only while editing.
    f.btCboClick();
    EXPECT_EQ(consultas, 0);
    f.BtEditar->click();
    QTest::keyClick(f.edCbo, Qt::Key_F3);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(f.cdsDados->valor("CARCBO").toString(), outro);
    EXPECT_EQ(f.lblCboNome->text(), CadFuncoes::NomeCbo(db(), outro));
    QTest::keyClicks(f.edCbo, "x");  // digits only
    EXPECT_EQ(f.edCbo->text(), outro);
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT CARCBO FROM FO_FUNCOES WHERE CARCOD = ?", {funcao}).toString().trimmed(), outro);

    f.btSiteCbo->click();
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], QUrl(RevendaAtual().enderecos.cbo));
    f.BtSair->click();
}

}  // namespace

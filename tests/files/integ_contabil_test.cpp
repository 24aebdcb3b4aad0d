// The accounting integration registry: a row of the working company with
// its key from the generator and its accounts from the look-ups, the
// required history, two rows of one kind, the search limited to the company,
// and the look-ups following the row on the screen.
#include "fixture_calculo.h"

#include "cad_integ_contabil.h"
#include "contexto.h"
#include "frm_cad_integ_contabil.h"
#include "frm_pesq_padrao.h"
#include "localizador.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zorv::teste {
namespace {

class IntegContabil : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        // The accounts' look-up (a frame search) still reads the window's
        // company.
        vIdEmpresa = empresa;
        dados.DefineConexao(db());
        dados.sessao.empresa = empresa;
        // The company's chart of the current year with two accounts.
        const int ano = QDate::currentDate().year();
        exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (1, 'PLANO', '9.9.99')");
        exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, ?, ?, 1)", {empresa, filial, ano});
        exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
             "VALUES (300, 1, '3.1.02', 32, 'INSS PATRONAL', 'A', 3)");
        exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
             "VALUES (400, 1, '2.1.06', 46, 'INSS A RECOLHER', 'A', 3)");
    }
    void TearDown() override {
        LimpaContexto();
        FixtureCalculo::TearDown();
    }
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

TEST_F(IntegContabil, LinhaComContasHistoricoObrigatorioEBuscaDaEmpresa) {
    CadIntegContabil r(&dados);
    std::pair<int, int> contas{300, 400};
    r.contasEscolhidas = [&] { return contas; };
    r.Configura();
    ASSERT_TRUE(r.Abre());
    const int chave = escalar("SELECT GEN_ID(GEN_ID_FO_INT_CONTABIL, 0) + 1 FROM RDB$DATABASE").toInt();
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("ID_EVENTO_INTEG", 1);
    EXPECT_FALSE(dados.Gravar());  // no history
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(msgs->registros[0].texto.contains("Histórico")) << msgs->registros[0].texto.toStdString();
    dados.DefineValor("HISTORICO", "INSS EMPRESA #MESANO#");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT ID_EMPRESA || ';' || ID_EVENTO_INTEG || ';' || ID_DEBITO || ';' || ID_CREDITO FROM "
                      "FO_INT_CONTABIL WHERE ID_FO_INT_CONTABIL = ?",
                      {chave})
                  .toString(),
              QStringLiteral("%1;1;300;400").arg(empresa));
    // A second row of the same kind, with no credit account chosen.
    contas = {300, 0};
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("ID_EVENTO_INTEG", 1);
    dados.DefineValor("HISTORICO", "OUTRO INSS");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(escalar("SELECT ID_CREDITO FROM FO_INT_CONTABIL WHERE HISTORICO = 'OUTRO INSS'").isNull());
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (902, 902, 'OUTRA')");
    exec("INSERT INTO FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, HISTORICO) VALUES (9999, 902, 2, 'DE OUTRA')");
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = DeclaracaoIntegContabil().busca.sql;
    l.vValores = r.ValoresBusca();
    l.vCampo = DeclaracaoIntegContabil().busca.campo;
    l.Abrir();
    EXPECT_EQ(l.linhas(), 2);
}

TEST_F(IntegContabil, TelaMostraAsContasDaLinha) {
    exec("INSERT INTO FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, ID_DEBITO, ID_CREDITO, HISTORICO) "
         "VALUES (77, ?, 3, 300, 400, 'SAT E RAT #MESANO#')",
         {empresa});
    TFrmCadIntegContabil tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    Sessao s;
    s.conexao = db().connectionName();
    s.empresa = empresa;
    tela.EntregaSessao(s);
    tela.show();
    EXPECT_EQ(tela.windowTitle(), "Integração contábil");
    EXPECT_FALSE(tela.cdsDados->temRegistro());
    ASSERT_TRUE(tela.regras.AbreChave(77));
    EXPECT_EQ(tela.FrmDebito->vpCodPrincipal(), 300);
    EXPECT_EQ(tela.FrmCredito->vpCodPrincipal(), 400);
    EXPECT_TRUE(tela.FrmDebito->lbl_Desc->text().contains("INSS PATRONAL")) << tela.FrmDebito->lbl_Desc->text().toStdString();
    // Include clears both; the saved row takes what they hold.
    tela.BtIncluirClick();
    EXPECT_EQ(tela.FrmDebito->vpCodPrincipal(), 0);
    tela.FrmCredito->pBuscaDados("300", "I");
    tela.cdsDados->DefineValor("ID_EVENTO_INTEG", 2);
    tela.cdsDados->DefineValor("HISTORICO", "TERCEIROS");
    tela.BtGravarClick();
    EXPECT_EQ(escalar("SELECT COALESCE(ID_DEBITO, 0) || ';' || ID_CREDITO FROM FO_INT_CONTABIL WHERE HISTORICO = 'TERCEIROS'")
                  .toString(),
              "0;300");
    EXPECT_EQ(tela.FrmCredito->vpCodPrincipal(), 300);
    tela.close();
}

}  // namespace
}  // namespace zorv::teste

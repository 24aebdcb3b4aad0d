// Salary tables with their month rows and the seniority brackets: keys from
// the right generator or the highest bracket of the right table and
// company, the company set, the duplicate month refused within one table
// only; the brackets screen driven offscreen across its pages.
#include "apoio_registros.h"

#include "cad_anuenio.h"
#include "cad_tab_salarios.h"
#include "contexto.h"
#include "frm_cad_anuenio.h"
#include "frm_cad_tab_salarios.h"
#include "frm_cadaux.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QAction>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class TabelasFaixas : public zorv::teste::FixtureRegistros {
protected:
    // A month row typed in the grid of the table on screen.
    bool gravaMes(CadTabSalarios& r, int ano, int mes, const char* salario) {
        if (!r.acoesMeses.Incluir()) return false;
        r.meses.DefineValor("ANO", ano);
        r.meses.DefineValor("MES", mes);
        EXPECT_TRUE(r.meses.DefineTexto("TABSAL", QLatin1String(salario)));
        return r.GravaMes();
    }
    int tabela(CadTabSalarios& r, const char* descricao) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("DESCRICAO", QLatin1String(descricao));
        EXPECT_TRUE(dados.Gravar());
        return dados.valor("TABCOD").toInt();
    }
};

TEST_F(TabelasFaixas, MesRepetidoSoERecusadoDentroDaMesmaTabela) {
    CadTabSalarios r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    const int codigo = proximo("GEN_ID_FO_TAB_SALARIAIS");
    const int a = tabela(r, "PISO COMERCIO");
    EXPECT_EQ(a, codigo);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM FO_TAB_SALARIAIS WHERE TABCOD = ?", {a}).toInt(), empresa);

    const int mesRow = proximo("GEN_ID_FO_TAB_SALARIAIS_DM");
    ASSERT_TRUE(gravaMes(r, 2024, 3, "1.512,50"));
    EXPECT_EQ(r.meses.valor("TABMES").toInt(), mesRow);
    EXPECT_EQ(escalar("SELECT TABSAL FROM FO_TAB_SALARIAIS_DM WHERE TABCOD = ? AND ANO = 2024 AND MES = 3", {a})
                  .toString(),
              "1512.5");
    ASSERT_TRUE(gravaMes(r, 2024, 4, "1.600,00"));
    EXPECT_TRUE(msgs->registros.empty());

    // The same month again in this table: refused, nothing written, the row
    // stays typed.
    EXPECT_FALSE(gravaMes(r, 2024, 3, "1.700,00"));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Ano e mês já existente!"}}));
    EXPECT_EQ(r.meses.estado(), EstadoRegistro::Inserindo);
    r.meses.CancelaEdicao();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM WHERE TABCOD = ?", {a}).toInt(), 2);

    // Changing April into March is the same duplicate; April kept as April.
    msgs->registros.clear();
    ASSERT_TRUE(r.meses.Localiza({{"MES", 4}}));
    ASSERT_TRUE(r.acoesMeses.Alterar());
    r.meses.DefineValor("MES", 3);
    EXPECT_FALSE(r.GravaMes());
    EXPECT_EQ(msgs->registros.size(), 1u);
    r.meses.CancelaEdicao();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM WHERE TABCOD = ? AND MES = 4", {a}).toInt(), 1);

    // Another table may hold March 2024 too.
    msgs->registros.clear();
    const int b = tabela(r, "PISO INDUSTRIA");
    ASSERT_NE(a, b);
    EXPECT_EQ(r.meses.quantidade(), 0);
    ASSERT_TRUE(gravaMes(r, 2024, 3, "1.800,00"));
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM WHERE ANO = 2024 AND MES = 3").toInt(), 2);
}

TEST_F(TabelasFaixas, MesesDeUmaTabelaNovaSaoGravadosComElaEBuscaSoDaEmpresa) {
    CadTabSalarios r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DESCRICAO", "TABELA NOVA");
    ASSERT_TRUE(r.acoesMeses.Incluir());
    r.meses.DefineValor("ANO", 2024);
    r.meses.DefineValor("MES", 1);
    r.meses.DefineTexto("TABSAL", "1.412,00");
    // The month row is posted and then the table in insert with it.
    ASSERT_TRUE(r.GravaMes());
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    const int t = dados.valor("TABCOD").toInt();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM WHERE TABCOD = ?", {t}).toInt(), 1);

    ASSERT_TRUE(dados.Alterar());
    ASSERT_TRUE(r.acoesMeses.Incluir());
    r.meses.DefineValor("ANO", 2024);
    r.meses.DefineValor("MES", 2);
    r.meses.DefineTexto("TABSAL", "1.412,00");
    ASSERT_TRUE(r.acoesMeses.Gravar());  // kept with the table in edit
    // The same month again, not saved yet: refused from the rows in memory.
    ASSERT_TRUE(r.acoesMeses.Incluir());
    r.meses.DefineValor("ANO", 2024);
    r.meses.DefineValor("MES", 2);
    r.meses.DefineTexto("TABSAL", "1.500,00");
    EXPECT_FALSE(r.acoesMeses.Gravar());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Ano e mês já existente!"}}));
    r.meses.CancelaEdicao();
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM WHERE TABCOD = ?", {t}).toInt(), 2);

    exec("INSERT INTO FO_TAB_SALARIAIS (TABCOD, ID_EMPRESA, DESCRICAO) VALUES (900, ?, 'DE OUTRA')", {outra});
    EXPECT_EQ(busca(DeclaracaoTabSalarios(), r), QStringList{"TABELA NOVA"});
}

TEST_F(TabelasFaixas, FaixaNovaContaSoNaTabelaENaEmpresaDaPagina) {
    exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 1, 12, 1, 0)", {empresa});
    exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 2, 24, 2, 0)", {empresa});
    exec("INSERT INTO FO_QUINQUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 7, 60, 5, 0)", {outra});

    CadAnuenio r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    EXPECT_EQ(dados.quantidade(), 2);

    ASSERT_TRUE(r.MostraPagina(2));
    EXPECT_EQ(dados.quantidade(), 0);  // the other company's bracket is not listed
    const auto novaFaixa = [&](int meses, const char* percentual) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("MESES", meses);
        dados.DefineTexto("PERCENTUAL", QLatin1String(percentual));
        EXPECT_TRUE(dados.Gravar());
        return dados.valor("FAIXA").toInt();
    };
    EXPECT_EQ(novaFaixa(120, "10,00"), 1);
    EXPECT_EQ(novaFaixa(60, "5,00"), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_QUINQUENIO WHERE ID_EMPRESA = ?", {empresa}).toInt(), 2);
    // Listed by FAIXA when read again.
    ASSERT_TRUE(r.MostraPagina(2));
    EXPECT_EQ(dados.valorNaLinha(0, "MESES").toInt(), 120);
    EXPECT_EQ(dados.valorNaLinha(1, "MESES").toInt(), 60);

    ASSERT_TRUE(r.MostraPagina(0));
    EXPECT_EQ(novaFaixa(36, "3,00"), 3);
    ASSERT_TRUE(r.MostraPagina(1));
    EXPECT_EQ(novaFaixa(24, "2,00"), 1);

    // Months are required; nothing is written without them.
    ASSERT_TRUE(dados.Incluir());
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros.back().texto, "O preenchimento dos seguintes campos é obrigatório:\r\rAté meses\r");
    dados.CancelaEdicao();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_BIENIO").toInt(), 1);
}

TEST_F(TabelasFaixas, TelaDeFaixasTrocaDeTabelaComAPaginaESemBusca) {
    exec("INSERT INTO FO_BIENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 1, 24, 2, 0)", {empresa});
    // The first page opens on the session's company only.
    exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 1, 12, 1, 0)", {empresa});
    exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 1, 12, 1, 0)", {outra});
    TFrmCadAnuenio f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    entregaSessao(f);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.BtLocalizar->isVisible());
    EXPECT_FALSE(f.BtRelatorios->isVisible());
    ASSERT_EQ(f.pagDados->count(), 3);
    EXPECT_EQ(f.pagDados->tabText(2), "Quinquênio");
    EXPECT_EQ(f.cdsDados->quantidade(), 1);
    f.pagDados->setCurrentIndex(1);
    EXPECT_EQ(f.cdsDados->tabela(), "FO_BIENIO");
    EXPECT_EQ(f.cdsDados->quantidade(), 1);
    // A bracket being typed keeps its page.
    ASSERT_TRUE(f.cdsDados->Incluir());
    f.pagDados->setCurrentIndex(2);
    EXPECT_EQ(f.pagDados->currentIndex(), 1);
    EXPECT_EQ(f.cdsDados->tabela(), "FO_BIENIO");
    f.cdsDados->CancelaEdicao();
    f.close();
}

TEST_F(TabelasFaixas, TelaDeTabelaSalarialGravaATabelaAoGravarOMes) {
    TFrmCadTabSalarios f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    entregaSessao(f);
    f.show();
    QCoreApplication::processEvents();
    f.BtIncluir->click();
    ASSERT_EQ(f.cdsDados->estado(), EstadoRegistro::Inserindo);
    f.cdsDados->DefineValor("DESCRICAO", "PELA TELA");
    ASSERT_TRUE(f.regras.acoesMeses.Incluir());
    f.regras.meses.DefineValor("ANO", 2024);
    f.regras.meses.DefineValor("MES", 5);
    f.regras.meses.DefineTexto("TABSAL", "2.000,00");
    f.Frm_cadaux->act_gravar->trigger();
    EXPECT_EQ(f.cdsDados->estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TAB_SALARIAIS_DM d JOIN FO_TAB_SALARIAIS t ON t.TABCOD = d.TABCOD "
                      "WHERE t.DESCRICAO = 'PELA TELA' AND d.MES = 5")
                  .toInt(),
              1);
    f.close();
}

}  // namespace

// The chart-of-accounts screens: the accounts list with its order, search
// and double click, the closing notice without a chart; the charts screen on
// the company's chart, the key shown for a new one and the mask typing.
#include "fixture_calculo.h"

#include "frm_cad_plano_contas.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace zorv::teste {
namespace {

class TelaPlano : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (1, 'PLANO COMERCIO', '9.9.99')");
        const std::tuple<int, const char*, int, const char*> contas[] = {
            {1, "1", 1, "ATIVO"}, {2, "1.1", 11, "CIRCULANTE"}, {3, "1.1.01", 25, "CAIXA GERAL"}, {4, "2", 2, "PASSIVO"}};
        for (const auto& [id, cod, red, nome] : contas)
            exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
                 "VALUES (?, 1, ?, ?, ?, 'D', 0)",
                 {id, QString::fromLatin1(cod), red, QString::fromLatin1(nome)});
    }
    static QStringList coluna(QTableWidget* t, int c) {
        QStringList r;
        for (int i = 0; i < t->rowCount(); ++i) r << t->item(i, c)->text();
        return r;
    }
    GravadorDeMensagens msgs;
};

TEST_F(TelaPlano, ListaDeContasOrdenaFiltraEAbreOsDados) {
    TFrmCadPlanoContas tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.pEmpresa = empresa;
    tela.pid_Cta_Empresa = 1;
    tela.show();
    EXPECT_EQ(tela.pagDados->currentIndex(), 1);
    EXPECT_EQ(coluna(tela.dbgLista, 0), (QStringList{"1", "1.1", "1.1.01", "2"}));
    EXPECT_EQ(tela.lblBusca->text(), " Ordenação e busca por Completo ");
    // By the reduced code, from the typed value on; then descending.
    tela.OrdenaPor(1);
    EXPECT_EQ(tela.lblBusca->text(), " Ordenação e busca por Reduzido ");
    QTest::keyClicks(tela.edtBusca, "11");
    EXPECT_EQ(coluna(tela.dbgLista, 1), (QStringList{"11", "25"}));
    tela.OrdenaPor(1);
    EXPECT_TRUE(tela.edtBusca->text().isEmpty());
    QTest::keyClicks(tela.edtBusca, "11");
    EXPECT_EQ(coluna(tela.dbgLista, 1), (QStringList{"11", "2", "1"}));
    // A text column by containment; the filter comes off.
    tela.OrdenaPor(2);
    QTest::keyClicks(tela.edtBusca, "caixa");
    EXPECT_EQ(coluna(tela.dbgLista, 2), QStringList{"CAIXA GERAL"});
    tela.btnTiraFiltro->click();
    EXPECT_EQ(tela.dbgLista->rowCount(), 4);
    // A double click shows the row on the data page.
    const int linha = int(coluna(tela.dbgLista, 2).indexOf("PASSIVO"));
    emit tela.dbgLista->cellDoubleClicked(linha, 0);
    EXPECT_EQ(tela.pagDados->currentIndex(), 0);
    EXPECT_EQ(tela.cdsDados->valor("NOME").toString(), "PASSIVO");
    EXPECT_TRUE(msgs->registros.empty());
    tela.close();
}

TEST_F(TelaPlano, SemPlanoAvisaEFecha) {
    TFrmCadPlanoContas tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.pEmpresa = empresa;
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.isVisible());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Aviso");
}

TEST_F(TelaPlano, PlanosMostraODaEmpresaOCodigoNovoEAMascara) {
    exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, ?, 2000, 1)", {empresa, filial});
    TFrmCadGrupoPlanoContas tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.pEmpresa = empresa;
    tela.show();
    EXPECT_EQ(tela.cdsDados->valor("NOME").toString(), "PLANO COMERCIO");
    EXPECT_EQ(tela.lblCodigo->text(), "1");
    EXPECT_TRUE(tela.btnContas->isEnabled());
    tela.BtIncluirClick();
    EXPECT_EQ(tela.lblCodigo->text(), "2");
    EXPECT_FALSE(tela.btnContas->isEnabled());
    auto* mascara = qobject_cast<QLineEdit*>(tela.editor("MASCARA"));
    ASSERT_NE(mascara, nullptr);
    mascara->clear();
    QTest::keyClicks(mascara, ".9..9x.");
    EXPECT_EQ(mascara->text(), "9.9.");
    EXPECT_TRUE(msgs->registros.empty());
    tela.cdsDados->CancelaEdicao();
    tela.close();
}

}  // namespace
}  // namespace zorv::teste

// The "Ajustes" window over the real run: texts and defaults, the rubric
// file row following its box, the pictures of what ran, "Ajustar" reading
// "Cancelar" while a run goes, and a refused start closing the window.
#include "frm_ajustes.h"
#include "plenvik_teste.h"
#include "teste_widgets.h"

#include "mensagens.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zorv;
using namespace zorv::plenvik;
using namespace zorv::teste;

class JanelaAjustes : public AjustesTeste {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        AjustesTeste::SetUp();
    }
    void calculadoNegativo() {
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) SELECT 1, MIN(F.ID_FUNCIONARIO), "
             "899, 2017, 5, 1, (SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE PROCOD = 899 AND ID_EMPRESA = 1), 1, 1, 0, "
             "30, -50 FROM FO_FUNCIONARIOS F");
    }
};

TEST_F(JanelaAjustes, TextosCaixasEExecucao) {
    fecharBanco(nomeConexao());
    TAjustes janela(opcoes());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Ajustes"));
    const QStringList textos = {"Incidências das rubricas", "Férias proporcionais", "Valores negativos INSS e FGTS",
                                "Cadastro preliminar funcionários", "UF - RG"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(janela.caixa(i)->text(), textos[i]);
        EXPECT_TRUE(janela.caixa(i)->isChecked());
        EXPECT_TRUE(janela.imagem(i)->isHidden());
    }
    EXPECT_EQ(janela.label1()->text(), QStringLiteral("Local do arquivo VERBAS.DBF"));
    EXPECT_TRUE(janela.edit1()->isReadOnly());
    EXPECT_EQ(janela.button1()->text(), QStringLiteral("Ajustar"));
    EXPECT_TRUE(janela.lbStatus()->text().isEmpty());

    // The file row goes with the first box.
    janela.caixa(0)->setChecked(false);
    EXPECT_TRUE(janela.label1()->isHidden() && janela.edit1()->isHidden() && janela.bitBtn1()->isHidden());
    janela.caixa(0)->setChecked(true);
    EXPECT_FALSE(janela.label1()->isHidden() || janela.edit1()->isHidden() || janela.bitBtn1()->isHidden());

    GravadorDeMensagens g;
    ASSERT_EQ(janela.iniciar(), Inicio::Pronto);
    EXPECT_TRUE(janela.button1()->isEnabled());
    janela.caixa(0)->setChecked(false);
    janela.caixa(1)->setChecked(false);
    const ResultadoAjustes r = janela.ajustar();
    EXPECT_TRUE(r.finalizado);
    EXPECT_TRUE(g->registros.empty());
    const std::array<bool, 5> vistas = {false, false, true, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(!janela.imagem(i)->isHidden(), vistas[size_t(i)]) << i;
    EXPECT_EQ(janela.lbStatus()->text(), QStringLiteral("Ajustes finalizados!"));
    EXPECT_EQ(janela.button1()->text(), QStringLiteral("Ajustar"));
}

TEST_F(JanelaAjustes, CancelarDuranteAExecucao) {
    calculadoNegativo();
    fecharBanco(nomeConexao());
    TAjustes janela(opcoes());
    GravadorDeMensagens g;
    ASSERT_EQ(janela.iniciar(), Inicio::Pronto);
    janela.caixa(0)->setChecked(false);
    QString textoDuranteARun;
    // Runs inside the first repaint of the status line, i.e. mid-run.
    QTimer::singleShot(0, &janela, [&] {
        textoDuranteARun = janela.button1()->text();
        janela.button1()->click();
    });
    const ResultadoAjustes r = janela.ajustar();
    EXPECT_EQ(textoDuranteARun, QStringLiteral("Cancelar"));
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.finalizado);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(janela.imagem(i)->isHidden()) << i;
    EXPECT_EQ(janela.button1()->text(), QStringLiteral("Ajustar"));
    EXPECT_TRUE(janela.button1()->isEnabled());
    abrirBanco(caminhoBanco(), nomeConexao());
    EXPECT_EQ(escalar("SELECT CAST(VALOR AS VARCHAR(20)) FROM FO_EVENTOS_CALCULADOS WHERE ID_EVENTOS_CALCULADOS = 1")
                  .toString(),
              QStringLiteral("-50.00"));
}

TEST_F(JanelaAjustes, InicioRecusadoFechaAJanela) {
    // The fixture's attachment stays open: another user on the database.
    TAjustes janela(opcoes());
    janela.show();
    GravadorDeMensagens g;
    QCoreApplication::processEvents();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(g->textos(), std::vector<QString>{kFolhaEmExecucao});
    EXPECT_FALSE(janela.button1()->isEnabled());
}

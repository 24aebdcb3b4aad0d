// The window over a real run: texts, the disabled list, "Importar" off
// while running, caption and memo after a failure and a success.
#include "frm_mudalor.h"
#include "qx_teste.h"
#include "teste_widgets.h"

#include "mensagens.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace zorv;
using namespace zorv::mudalor;
using namespace zorv::teste;

TEST(JanelaMudalor, TextosEExecucao) {
    garanteAplicacaoWidgets();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString banco = copiaTemplate(dir.path());
    const OpcoesMudalor opcoes{gravaFbCon(dir.path(), banco), dir.filePath(QStringLiteral("QX_IMPORTACAO.FDB")),
                               caminhoModeloFbk()};
    FrmMudalor janela(opcoes);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Mudalor"));
    EXPECT_EQ(janela.lblPgr()->text(), QStringLiteral("Progresso"));
    EXPECT_EQ(janela.btnImportar()->text(), QStringLiteral("Importar"));
    const auto caixas = janela.findChildren<QCheckBox*>();
    ASSERT_EQ(caixas.size(), 9);
    for (QCheckBox* c : caixas) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    bool banner = false;
    for (QLabel* l : janela.findChildren<QLabel*>())
        banner = banner || l->text() == QStringLiteral("Antes de realizar importação fazer backup.");
    EXPECT_TRUE(banner);

    // Without the staging database: its message, nothing in the caption.
    {
        GravadorDeMensagens g;
        EXPECT_FALSE(janela.importar());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_TRUE(g->registros[0].texto.startsWith(QStringLiteral("Erro ao conectar no banco QX_IMPORTACAO.FDB!")));
        EXPECT_TRUE(janela.btnImportar()->isEnabled());
    }

    criaBancoQx(opcoes.bancoQx, QStringLiteral("ABE"));
    GravadorDeMensagens g;
    g->respostas = {false};
    // "Importar" is off while the run shows its progress.
    bool desligado = true;
    QObject::connect(janela.barra(), &QProgressBar::valueChanged, [&] {
        desligado = desligado && !janela.btnImportar()->isEnabled() && janela.btnCancelar()->isEnabled();
    });
    EXPECT_TRUE(janela.importar());
    EXPECT_TRUE(desligado);
    EXPECT_TRUE(janela.btnImportar()->isEnabled());
    EXPECT_FALSE(janela.btnCancelar()->isEnabled());
    EXPECT_EQ(janela.lblPgr()->text(), QStringLiteral("Sucesso ao importar !"));
    EXPECT_EQ(janela.barra()->value(), 3);
    EXPECT_TRUE(janela.MmoErr()->toPlainText().contains(QStringLiteral("Estabelecimento Sem Nada")));
}

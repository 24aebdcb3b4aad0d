// The preview's "Editar": the loaded template's text saved back under its
// name after the schema check; a shipped template only after the question.
#include "edita_modelo.h"
#include "frm_edita_modelo.h"
#include "teste_relatorios.h"
#include "registro_telas.h"
#include "ui/frm_preview.h"

#include <QAction>
#include <QPlainTextEdit>

using namespace zorv;
using namespace zorv::teste;

namespace {

const QString kModelo = R"(<?xml version="1.0"?>
<relatorio><bandas><sumario altura="6"><texto largura="100" altura="6">%1</texto></sumario></bandas></relatorio>)";

class EditaModeloTeste : public RelatorioTeste {
protected:
    void grava(const QString& nome, const QString& texto, int usuario) {
        exec("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
             "values (gen_id(GEN_ID_RELATORIOS, 1), ?, ?, 0, ?)",
             {nome, kModelo.arg(texto).toUtf8(), usuario});
    }
    QString imprime(const QString& nome) {
        if (!folha_->AbreRelatorio(nome) || !folha_->PrepareReport()) return "(falhou)";
        return paginas().join('\n');
    }
    // Edits the template's text through the editor window.
    bool edita(const QString& nome, const QString& de, const QString& para) {
        TFrmEditaModelo f(dm_->conexao(), nome);
        if (!f.Prepara()) return false;
        f.mmoModelo->setPlainText(f.mmoModelo->toPlainText().replace(de, para));
        f.btGravarClick();
        return f.result() == QDialog::Accepted;
    }
};

TEST_F(EditaModeloTeste, UserTemplateSavedIsWhatTheNextRunPrints) {
    grava("Minha.fr3", "Texto antigo", 1);
    EXPECT_TRUE(imprime("Minha.fr3").contains("Texto antigo"));
    ASSERT_TRUE(edita("Minha.fr3", "Texto antigo", "Texto novo"));
    EXPECT_TRUE(msgs_->registros.empty());  // no question for the user's own
    const QString depois = imprime("Minha.fr3");
    EXPECT_TRUE(depois.contains("Texto novo")) << depois.toStdString();
    EXPECT_FALSE(depois.contains("Texto antigo"));
}

TEST_F(EditaModeloTeste, ShippedTemplateOnlyAfterYes) {
    grava("fo_teste.fr3", "Original", 0);
    msgs_->respostas = {false};
    EXPECT_FALSE(edita("fo_teste.fr3", "Original", "Mudado"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Confirmação");
    EXPECT_TRUE(imprime("fo_teste.fr3").contains("Original"));

    msgs_->respostas = {true};
    EXPECT_TRUE(edita("fo_teste.fr3", "Original", "Mudado"));
    EXPECT_TRUE(imprime("fo_teste.fr3").contains("Mudado"));
}

TEST_F(EditaModeloTeste, SchemaFaultIsRefusedWithItsLine) {
    grava("Minha.fr3", "Certo", 1);
    EXPECT_FALSE(edita("Minha.fr3", "altura=\"6\">Certo", "altura=\"seis\">Certo"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs_->registros[0].texto.startsWith("Modelo inválido na linha 2:")) << msgs_->registros[0].texto.toStdString();
    EXPECT_TRUE(imprime("Minha.fr3").contains("Certo"));
}

TEST_F(EditaModeloTeste, PreviewButtonOnlyWithTheEditorInstalled) {
    grava("Minha.fr3", "x", 1);
    ASSERT_TRUE(folha_->AbreRelatorio("Minha.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    {
        TFrmPreview p(*folha_);
        EXPECT_FALSE(p.acEditar->isVisible());
    }
    QString aberto;
    TFrmPreview::GanchoEditar = [&](TRelatorios& h, QWidget*) { aberto = h.NomeRelatorio(); };
    TFrmPreview p(*folha_);
    EXPECT_TRUE(p.acEditar->isVisible());
    p.acEditar->trigger();
    TFrmPreview::GanchoEditar = nullptr;
    EXPECT_EQ(aberto, "Minha.fr3");
}

// A stored template runs for every user who prints it: only a user with the
// user-report designer's right (or a privileged one, who has every right)
// sees "Editar", and the save asks again.
TEST_F(EditaModeloTeste, SoODireitoDoDesenhistaEditaModelos) {
    grava("Minha.fr3", "Antes", 1);
    ASSERT_TRUE(folha_->AbreRelatorio("Minha.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    TFrmPreview::GanchoEditar = [](TRelatorios&, QWidget*) {};
    const QHash<QString, QStringList> acoes = {{"TFrmRelUsu", {"act_rel_usuario"}},
                                               {"TFrmRelFichaFinan", {"act_ficha_financeira"}}};
    struct Caso {
        QSet<QString> direitos;
        bool edita;
    };
    for (const Caso& c : {Caso{{"act_ficha_financeira"}, false}, Caso{{}, false},
                          Caso{{"act_ficha_financeira", "act_rel_usuario"}, true}}) {
        SCOPED_TRACE(QStringList(c.direitos.values()).join(',').toStdString());
        RegistroTelas::DefineDireitos(c.direitos, acoes);
        {
            TFrmPreview p(*folha_);
            EXPECT_EQ(p.acEditar->isVisible(), c.edita);
        }
        msgs_->registros.clear();
        EXPECT_EQ(edita("Minha.fr3", "Antes", "Depois"), c.edita);
        if (!c.edita) {
            ASSERT_EQ(msgs_->registros.size(), 1u);
            EXPECT_TRUE(msgs_->registros[0].texto.startsWith("Você não tem permissão para alterar modelos"));
            EXPECT_TRUE(imprime("Minha.fr3").contains("Antes"));
        }
    }
    RegistroTelas::LimpaDireitos();
    TFrmPreview::GanchoEditar = nullptr;
    EXPECT_TRUE(imprime("Minha.fr3").contains("Depois"));
}

}  // namespace

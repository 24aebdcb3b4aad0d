// The lists and the document merge as the program wires them: each main
// window action names a registered screen, which opens with its caption on
// the working month; the merge's filter is modal and lists the working
// establishment's employees.
#include "fixture_telas_programa.h"

#include "acoes.h"
#include "registro_telas.h"
#include "ui/frm_rel_word.h"

namespace {

using TelaListas = zorv::teste::FixtureTelasPrograma;

TEST_F(TelaListas, AcoesAbremSuasTelas) {
    admite();
    struct Caso {
        const char *acao, *tela, *titulo;
        bool modal;
    };
    const Caso casos[] = {
        {"Ficha financeira e líquidos", "TFrmRelFichaFinan", "Ficha financeira e líquidos", false},
        {"Evolução salarial", "TFrmRelEvolucaoSal", "Evolução salarial", false},
        {"Folha ponto e etiqueta", "TFrmRelFolhaPonto", "Folha de ponto e etiqueta para cartão ponto", false},
        {"Quadro de horário", "TFrmRelQuadroHorario", "Quadro de horário", false},
        {"Aniversariantes", "TFrmRelAniversariantes", "Aniversariantes", false},
        {"Relatório personalizado", "TFrmFiltroRelPer", "Selecione o funcionário", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        const zorv::DefinicaoAcao* acao = nullptr;
        for (const auto& a : zorv::Acoes())
            if (a.legenda == QString::fromUtf8(c.acao)) acao = &a;
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->tela, c.tela);
        EXPECT_EQ(acao->modal, c.modal);
        ASSERT_TRUE(zorv::RegistroTelas::Registrada(c.tela));
        int filialDoFiltro = -2;
        const QString visto = abreEFecha(c.tela, [&](QDialog& tela) {
            if (auto* f = qobject_cast<zorv::TFrmFiltroRelPer*>(&tela)) filialDoFiltro = f->pFilial;
        });
        EXPECT_EQ(visto, QString::fromUtf8(c.titulo));
        if (c.modal) EXPECT_EQ(filialDoFiltro, filial);
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

}  // namespace

// One table test over every declared registry screen, against the template
// database and the main window's actions: a screen added to
// DeclaracoesRegistros() is checked here without a test of its own.
#include "acoes.h"
#include "contexto.h"
#include "declaracoes.h"
#include "localizador.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QSet>

using namespace zorv;

namespace {

class Declaracoes : public zorv::teste::BancoTeste {
protected:
    struct Coluna {
        bool exigida = false;  // NOT NULL without a default
    };
    // The stored (not computed) columns of a table.
    QMap<QString, Coluna> colunas(const QString& tabela) {
        QMap<QString, Coluna> r;
        QSqlQuery q = executar(db(),
                               QStringLiteral("select trim(rf.rdb$field_name), coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
                                              "iif(rf.rdb$default_source is null and f.rdb$default_source is null, 0, 1) "
                                              "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                              "where rf.rdb$relation_name = ? and f.rdb$computed_blr is null"),
                               {tabela});
        while (q.next()) r[q.value(0).toString()] = Coluna{q.value(1).toInt() == 1 && q.value(2).toInt() == 0};
        return r;
    }
};

TEST_F(Declaracoes, CadaTelaConfereComOBancoEComAsAcoes) {
    GravadorDeMensagens msgs;
    QSet<QString> classes, acoes;
    for (const DeclaracaoTela* d : DeclaracoesRegistros()) classes.insert(d->classe);
    for (const DefinicaoAcao& a : Acoes()) acoes.insert(a.tela);
    ASSERT_FALSE(classes.isEmpty());
    EXPECT_EQ(classes.size(), qsizetype(DeclaracoesRegistros().size())) << "uma classe declarada duas vezes";

    for (const DeclaracaoTela* d : DeclaracoesRegistros()) {
        SCOPED_TRACE(d->classe.toStdString());
        // Opened by an action of the main window, or by screens that exist.
        if (!acoes.contains(d->classe)) {
            EXPECT_FALSE(d->abertaPor.isEmpty()) << "nenhuma ação nem tela abre esta tela";
            for (const QString& quem : d->abertaPor) EXPECT_TRUE(acoes.contains(quem) || classes.contains(quem)) << quem.toStdString();
        }

        const auto cols = colunas(d->tabela);
        ASSERT_FALSE(cols.isEmpty()) << "tabela inexistente: " << d->tabela.toStdString();
        for (const CampoTela& c : d->campos) {
            EXPECT_TRUE(cols.contains(c.coluna.toUpper())) << "coluna inexistente: " << c.coluna.toStdString();
            EXPECT_TRUE(c.pagina >= 0 && c.pagina < d->paginas.size()) << c.coluna.toStdString();
            if (c.editor == EditorCampo::Lista || c.editor == EditorCampo::Opcoes)
                EXPECT_FALSE(c.opcoes.empty()) << "lista sem itens: " << c.coluna.toStdString();
        }
        if (d->desenho != DesenhoChave::Digitada)
            EXPECT_TRUE(cols.contains(d->campoChave.toUpper())) << d->campoChave.toStdString();

        // The statement opens, and a new row from the rules class leaves no
        // NOT NULL column without a value, a required flag or a drawn key.
        ControladorRegistro dados;
        dados.DefineConexao(db());
        dados.sessao.empresa = 1;
        dados.sessao.filial = 1;
        ASSERT_TRUE(d->criaRegras);
        auto regras = d->criaRegras(&dados);
        regras->Configura();
        ASSERT_TRUE(regras->Abre()) << (msgs->registros.empty() ? "" : msgs->registros.back().texto.toStdString());
        ASSERT_TRUE(dados.Incluir());
        for (auto it = cols.begin(); it != cols.end(); ++it) {
            if (!it.value().exigida) continue;
            const QString col = it.key();
            const CampoTela* campo = d->campo(col);
            const bool lida = dados.indiceCampo(col) >= 0;
            const bool preenchida = (campo && campo->obrigatorio) ||
                                    (d->desenho != DesenhoChave::Digitada && d->campoChave.toUpper() == col) ||
                                    d->preenchidasAoGravar.contains(col, Qt::CaseInsensitive) ||
                                    (lida && !dados.valor(col).isNull() && dados.valor(col).isValid());
            EXPECT_TRUE(lida) << "a instrução não lê a coluna exigida " << col.toStdString();
            EXPECT_TRUE(preenchida) << "coluna exigida sem valor nem obrigatoriedade: " << col.toStdString();
        }
        dados.CancelaEdicao();

        // The search statement runs with the rules' values.
        if (!d->busca.vazia()) {
            Localizador l;
            l.vConexao = db();
            l.vInstrucaoSQL = d->busca.sql;
            l.vValores = regras->ValoresBusca();
            l.vTitulos = d->busca.titulos;
            l.vCampo = d->busca.campo;
            l.Abrir();
            EXPECT_TRUE(l.erro().isEmpty()) << l.erro().toStdString();
        }
    }
    EXPECT_TRUE(msgs->registros.empty());
}

}  // namespace

// One table test over every declared registry screen, against the template
// database and the main window's actions: a screen added to
// DeclaracoesRegistros() (or, outside the registries, to Todas() below) is
// checked here without a test of its own.
#include "acoes.h"
#include "cad_email.h"
#include "cad_integ_contabil.h"
#include "cadaux.h"
#include "contexto.h"
#include "declaracoes.h"
#include "localizador.h"
#include "mensagens.h"
#include "plano_contas.h"
#include "rel_usuario.h"
#include "teste_base.h"

#include <QSet>

using namespace zorv;

namespace {

// The registry screens and the declared screens of the other subsystems.
std::vector<const DeclaracaoTela*> Todas() {
    std::vector<const DeclaracaoTela*> r = DeclaracoesRegistros();
    for (const DeclaracaoTela* d : {&DeclaracaoIntegContabil(), &DeclaracaoPlanoContas(), &DeclaracaoGrupoPlanoContas(),
                                    &DeclaracaoEmailUsuario(), &DeclaracaoEmailAgenda(), &DeclaracaoRelUsu()})
        r.push_back(d);
    return r;
}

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
    const auto todas = Todas();
    // Screens that never insert (the row is made elsewhere), and combos the
    // screen fills from the database when it opens.
    const QSet<QString> soAlteram = {QStringLiteral("TFrmCadEmailUsuario")};
    const QSet<QString> listasDoBanco = {QStringLiteral("TFrmCadEmailAgenda.ID_EMPRESA")};
    // Detail columns the rules class sets when the row is saved: the
    // establishment of a yearly row (GravaAno); a break's duration, refused
    // by its own message when missing.
    const QSet<QString> detalhesDasRegras = {QStringLiteral("EMPRESAS_ANUAL.ID_FILIAL"),
                                             QStringLiteral("FO_HORARIO_INTV.DURACAO")};
    for (const DeclaracaoTela* d : todas) classes.insert(d->classe);
    for (const DefinicaoAcao& a : Acoes()) acoes.insert(a.tela);
    ASSERT_FALSE(classes.isEmpty());
    EXPECT_EQ(classes.size(), qsizetype(todas.size())) << "uma classe declarada duas vezes";

    for (const DeclaracaoTela* d : todas) {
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
            if ((c.editor == EditorCampo::Lista || c.editor == EditorCampo::Opcoes) &&
                !listasDoBanco.contains(d->classe + QLatin1Char('.') + c.coluna.toUpper())) {
                EXPECT_FALSE(c.opcoes.empty()) << "lista sem itens: " << c.coluna.toStdString();
            }
        }
        if (d->desenho != DesenhoChave::Digitada) {
            EXPECT_TRUE(cols.contains(d->campoChave.toUpper())) << d->campoChave.toStdString();
        }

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
            if (!it.value().exigida || soAlteram.contains(d->classe)) continue;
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
        // Each detail table: its columns exist, and a row added under the
        // new record leaves no NOT NULL column without a value, a required
        // flag, a drawn key or the link to the record.
        for (std::size_t k = 0; k < d->detalhes.size(); ++k) {
            const DetalheTela& dd = d->detalhes[k];
            SCOPED_TRACE(dd.tabela.toStdString());
            const auto colsDetalhe = colunas(dd.tabela);
            ASSERT_FALSE(colsDetalhe.isEmpty()) << "tabela inexistente";
            for (const CampoTela& c : dd.campos)
                EXPECT_TRUE(colsDetalhe.contains(c.coluna.toUpper())) << "coluna inexistente: " << c.coluna.toStdString();
            for (const QString& l : dd.ligacao) {
                EXPECT_TRUE(colsDetalhe.contains(l.toUpper())) << "ligação inexistente: " << l.toStdString();
                EXPECT_TRUE(cols.contains(l.toUpper())) << "ligação sem coluna no registro: " << l.toStdString();
            }
            ControladorRegistro* det = regras->detalhe(int(k));
            ASSERT_TRUE(det && det->aberto()) << "a instrução do detalhe não abriu";
            AcoesCadAux acoes(det);
            ASSERT_TRUE(acoes.Incluir());
            for (auto it = colsDetalhe.begin(); it != colsDetalhe.end(); ++it) {
                if (!it.value().exigida) continue;
                const QString col = it.key();
                const bool lida = det->indiceCampo(col) >= 0;
                bool obrigatorio = false;
                for (const CampoTela& c : dd.campos) obrigatorio |= c.coluna.compare(col, Qt::CaseInsensitive) == 0 && c.obrigatorio;
                const bool preenchida = obrigatorio || detalhesDasRegras.contains(dd.tabela + QLatin1Char('.') + col) ||
                                        dd.campoChave.compare(col, Qt::CaseInsensitive) == 0 ||
                                        dd.ligacao.contains(col, Qt::CaseInsensitive) ||
                                        (lida && det->valor(col).isValid() && !det->valor(col).isNull());
                EXPECT_TRUE(lida) << "a instrução do detalhe não lê a coluna exigida " << col.toStdString();
                EXPECT_TRUE(preenchida) << "coluna exigida do detalhe sem valor nem obrigatoriedade: " << col.toStdString();
            }
            det->CancelaEdicao();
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

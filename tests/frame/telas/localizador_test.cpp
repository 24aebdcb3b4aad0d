// The search dialog's logic over a small table of its own.
#include "localizador.h"
#include "teste_base.h"

using namespace zorv;

namespace {

class LocalizadorTeste : public zorv::teste::BancoTeste {
protected:
    // The rows are chosen so that the orders differ: by CODIGO the keys run 4, 1, 2, 3, by NOME 3,
    // 1, 2, 4. Rows 1 and 3 share date and amount. l is filled in but not opened, so a test may
    // still change its fields before Abrir.
    void SetUp() override {
        BancoTeste::SetUp();
        exec(QStringLiteral("create table T_LOC (ID integer not null primary key, CODIGO integer, NOME varchar(80), "
                            "DATA date, VALOR numeric(15,2))"));
        exec(QStringLiteral("insert into T_LOC values (1, 10, 'João Silva', '2024-01-15', 100.00)"));
        exec(QStringLiteral("insert into T_LOC values (2, 15, 'Maria Souza', '2024-02-20', 250.50)"));
        exec(QStringLiteral("insert into T_LOC values (3, 20, 'Ana Lima', '2024-01-15', 100.00)"));
        exec(QStringLiteral("insert into T_LOC values (4, 5, 'Pedro Álvares', '2023-12-31', 1234.56)"));
        l.vConexao = db();
        l.vInstrucaoSQL = QStringLiteral("select ID, CODIGO, NOME, DATA, VALOR from T_LOC");
        l.vTitulos = {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data"),
                      QStringLiteral("Valor")};
        l.vCampo = QStringLiteral("CODIGO");
    }
    // The visible keys in order.
    std::vector<int> chaves() const {
        std::vector<int> r;
        for (int i = 0; i < l.linhas(); ++i) r.push_back(l.valor(i, 0).toInt());
        return r;
    }
    Localizador l;
};

using V = std::vector<int>;

TEST_F(LocalizadorTeste, TituloOrdenaCrescenteEDepoisDecrescente) {
    ASSERT_TRUE(l.Abrir());
    // The command has no order of its own, so Abrir adds one by vCampo.
    EXPECT_EQ(l.sqlExecutado(), QStringLiteral("select ID, CODIGO, NOME, DATA, VALOR from T_LOC order by CODIGO"));
    EXPECT_EQ(chaves(), (V{4, 1, 2, 3}));
    EXPECT_EQ(l.legenda, QStringLiteral(" Ordenação e busca por Código "));  // the caption, never the column
    EXPECT_FALSE(l.colunas()[0].visivel);

    const int nome = l.indiceColuna(QStringLiteral("NOME"));
    l.ClicaTitulo(nome);
    EXPECT_EQ(l.indice(), QStringLiteral("NOME_ASC"));
    EXPECT_EQ(chaves(), (V{3, 1, 2, 4}));
    EXPECT_EQ(l.legenda, QStringLiteral(" Ordenação e busca por Nome "));
    l.ClicaTitulo(nome);
    EXPECT_EQ(l.indice(), QStringLiteral("NOME_DESC"));
    EXPECT_EQ(chaves(), (V{4, 2, 1, 3}));

    // Another title starts ascending again.
    const int valor = l.indiceColuna(QStringLiteral("VALOR"));
    l.ClicaTitulo(valor);
    // Rows 1 and 3 tie at 100.00 and may come in either order, so just the end holding 1234.56 is
    // checked.
    EXPECT_EQ(chaves().back(), 4);
    l.ClicaTitulo(valor);
    EXPECT_EQ(chaves().front(), 4);
    l.ClicaTitulo(nome);
    EXPECT_EQ(l.indice(), QStringLiteral("NOME_ASC"));
    // The key column cannot be clicked.
    l.ClicaTitulo(0);
    EXPECT_EQ(l.indice(), QStringLiteral("NOME_ASC"));
}

// The comparison follows the order so that the typed value heads the list: ascending, 15 gives >=
// and 15, 20 (keys 2, 3); descending, it gives <= and 15, 10, 5 (keys 2, 1, 4). With no index yet
// the rows ascend but <= applies, giving 5, 10, 15 (keys 4, 1, 2).
TEST_F(LocalizadorTeste, NumeroInteiroFiltraMaiorOuMenorConformeAOrdem) {
    ASSERT_TRUE(l.Abrir());
    // Before any click the list has no index: "<=".
    l.Digita(QStringLiteral("15"));
    EXPECT_EQ(l.filtro(), QStringLiteral("CODIGO <= 15"));
    EXPECT_EQ(chaves(), (V{4, 1, 2}));

    const int codigo = l.indiceColuna(QStringLiteral("CODIGO"));
    l.ClicaTitulo(codigo);
    EXPECT_EQ(l.mascara, QString());  // the same search field keeps its mask and filter
    l.Digita(QStringLiteral("15"));
    EXPECT_EQ(l.filtro(), QStringLiteral("CODIGO >= 15"));
    EXPECT_EQ(chaves(), (V{2, 3}));
    l.ClicaTitulo(codigo);
    l.Digita(QStringLiteral("15"));
    EXPECT_EQ(l.filtro(), QStringLiteral("CODIGO <= 15"));
    EXPECT_EQ(chaves(), (V{2, 1, 4}));

    // An unfinished number keeps the filter there was.
    l.Digita(QStringLiteral("1x"));
    EXPECT_EQ(l.filtro(), QStringLiteral("CODIGO <= 15"));
    l.TiraFiltro();
    EXPECT_EQ(l.linhas(), 4);
}

TEST_F(LocalizadorTeste, DataSoFiltraComDezCaracteres) {
    ASSERT_TRUE(l.Abrir());
    l.ClicaTitulo(l.indiceColuna(QStringLiteral("DATA")));
    EXPECT_EQ(l.mascara, QStringLiteral("!99/99/9999;1; "));
    EXPECT_EQ(l.maxCaracteres, 10);
    // Nine characters are an unfinished date and do not filter. 99/99/9999 further down has the
    // ten but is no date, so the rows of the last good filter stay.
    l.Digita(QStringLiteral("15/01/202"));
    EXPECT_TRUE(l.filtro().isEmpty());
    EXPECT_EQ(l.linhas(), 4);
    l.Digita(QStringLiteral("15/01/2024"));
    EXPECT_EQ(l.filtro(), QStringLiteral("DATA = '15/01/2024'"));
    EXPECT_EQ(chaves(), (V{1, 3}));
    l.Digita(QStringLiteral("99/99/9999"));
    EXPECT_EQ(chaves(), (V{1, 3}));

    l.ClicaTitulo(l.indiceColuna(QStringLiteral("CODIGO")));
    // The integer mask comes with the change of field; a click on CODIGO while it is already the
    // search field leaves the mask empty.
    EXPECT_EQ(l.mascara, QStringLiteral("!99999999;1; "));
    EXPECT_TRUE(l.filtro().isEmpty());  // a new search field drops the filter
}

TEST_F(LocalizadorTeste, TextoEDecimal) {
    ASSERT_TRUE(l.Abrir());
    l.ClicaTitulo(l.indiceColuna(QStringLiteral("NOME")));
    l.Digita(QStringLiteral("jo"));
    EXPECT_EQ(l.filtro(), QStringLiteral("upper(NOME) like '%JO%'"));
    EXPECT_EQ(chaves(), V{1});
    // The typed text is upper-cased with its accent, á to Á, to meet upper(NOME).
    l.Digita(QStringLiteral("álv"));
    EXPECT_EQ(chaves(), V{4});
    // A number no name holds is looked for in the other columns shown (a
    // bank's clearing number typed while the search goes by the name).
    l.Digita(QStringLiteral("15"));
    EXPECT_EQ(l.filtro(), QStringLiteral("upper(CODIGO) like '%15%'"));
    EXPECT_EQ(chaves(), V{2});
    // No column shown holds 99, so the filter returns to the searched column and the list is left
    // empty.
    l.Digita(QStringLiteral("99"));
    EXPECT_EQ(l.filtro(), QStringLiteral("upper(NOME) like '%99%'"));
    EXPECT_TRUE(chaves().empty());

    l.ClicaTitulo(l.indiceColuna(QStringLiteral("VALOR")));
    // A decimal column is compared by equality, so 100 finds keys 1 and 3 and not 1234.56.
    l.Digita(QStringLiteral("100"));
    EXPECT_EQ(chaves(), (V{1, 3}));
    l.Digita(QStringLiteral("1234.56"));
    EXPECT_EQ(l.filtro(), QStringLiteral("VALOR = 1234,56"));
    EXPECT_EQ(chaves(), V{4});
    // Typed as the grid shows it, thousands dotted: the same amount.
    for (const char* digitado : {"1.234,56", "1234,56"}) {
        // With a comma present the dot separates thousands; in 1234.56 above, with no comma, it is
        // the decimal point. The three spellings end in the same filter.
        l.Digita(QLatin1String(digitado));
        EXPECT_EQ(l.filtro(), QStringLiteral("VALOR = 1234,56")) << digitado;
        EXPECT_EQ(chaves(), V{4}) << digitado;
    }
    EXPECT_EQ(l.textoExibicao(0, l.indiceColuna(QStringLiteral("VALOR"))), QStringLiteral("1.234,56"));
    EXPECT_EQ(l.textoExibicao(0, l.indiceColuna(QStringLiteral("DATA"))), QStringLiteral("31/12/2023"));
}

TEST_F(LocalizadorTeste, ResultadoSoComSeleciona) {
    ASSERT_TRUE(l.Abrir());
    // Move stops at the last row, index 3. One step back is index 2, key 2 in CODIGO order, and
    // the result stays -1 until Seleciona takes the current row.
    l.Move(10);
    EXPECT_EQ(l.atual, 3);
    l.Move(-1);
    EXPECT_EQ(l.Resultado().toInt(), -1);
    l.Seleciona();
    EXPECT_EQ(l.Resultado().toInt(), 2);

    // The next search closed with "Sair" returns -1.
    l.Limpa();
    // Limpa forgets the confirmed key but keeps the command, so the list can be opened again at
    // once.
    ASSERT_TRUE(l.Abrir());
    EXPECT_EQ(l.Resultado().toInt(), -1);

    // A filter that leaves nothing confirms nothing.
    l.Digita(QStringLiteral("1"));
    l.ClicaTitulo(l.indiceColuna(QStringLiteral("NOME")));
    l.Digita(QStringLiteral("zzz"));
    l.Seleciona();
    EXPECT_EQ(l.Resultado().toInt(), -1);

    // An empty list never shows.
    l.vInstrucaoSQL = QStringLiteral("select ID, NOME from T_LOC where ID < 0");
    l.Limpa();
    EXPECT_FALSE(l.Abrir());
    EXPECT_EQ(l.Resultado().toInt(), -1);
}

TEST_F(LocalizadorTeste, OrdemDoComandoTitulosECampoDeBusca) {
    l.vInstrucaoSQL = QStringLiteral("select ID, CODIGO, NOME from T_LOC order by NOME desc");
    // Titles go by position: an empty one falls back to the column's name, and the fourth has no
    // column to name.
    l.vTitulos = {QStringLiteral("Id"), QStringLiteral("Código"), QString(), QStringLiteral("Ignorado")};
    l.vCampo = QStringLiteral("nome");
    ASSERT_TRUE(l.Abrir());
    // An order by in the command is respected and nothing is added to it. The lower-case vCampo
    // still finds NOME, which becomes the sort field.
    EXPECT_EQ(l.sqlExecutado(), l.vInstrucaoSQL);
    EXPECT_EQ(chaves(), (V{4, 2, 1, 3}));
    EXPECT_EQ(l.vIndiceOrdem, QStringLiteral("NOME"));
    EXPECT_EQ(l.colunas()[1].titulo, QStringLiteral("Código"));
    EXPECT_EQ(l.colunas()[2].titulo, QStringLiteral("NOME"));
    EXPECT_EQ(l.maxCaracteres, 80);
    l.Digita(QStringLiteral("ma"));
    // The text matches Maria and also Ana Lima, and the rows keep the command's descending order.
    EXPECT_EQ(chaves(), (V{2, 3}));

    // A sort field that is not a plain name is never spliced in.
    l.vInstrucaoSQL = QStringLiteral("select ID, NOME from T_LOC");
    // Abrir refuses this vCampo with an error, and the count of 4 shows that the delete never ran.
    l.vCampo = QStringLiteral("NOME; delete from T_LOC");
    EXPECT_FALSE(l.Abrir());
    EXPECT_FALSE(l.erro().isEmpty());
    EXPECT_EQ(escalar(QStringLiteral("select count(*) from T_LOC")).toInt(), 4);
}

}  // namespace

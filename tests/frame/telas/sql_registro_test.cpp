// The statements every writer builds (the record controller, the importers,
// the eSocial batches), as texts, without a database.
#include "banco.h"
#include "declaracao_tela.h"
#include "sql_registro.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorv;

namespace {

// Calls the statement builders with small fixed inputs and compares the returned text with the SQL
// expected, so no statement is ever run. The record builders quote table and column names and mark
// values with ?, while the builders fed by a screen declaration leave names bare and use named
// parameters. Refused input must raise ErroBanco instead of giving a text, and a separate test
// reads constraint names out of the messages of the database. Each test builds its own inputs and
// shares no state with the others, so their order is free.
TEST(SqlRegistro, TextosDasInstrucoes) {
    const QStringList umaChave{QStringLiteral("ID")};
    // The key columns are joined with "and" in list order. In an update the set columns come
    // first, so their values are bound before ANOMOV and then MESMOV.
    const QStringList duasChaves{QStringLiteral("ANOMOV"), QStringLiteral("MESMOV")};
    struct Caso {
        QString obtido;
        const char* esperado;
    } casos[] = {
        {CondicaoChave(umaChave), R"("ID" = ?)"},
        {CondicaoChave(duasChaves), R"("ANOMOV" = ? and "MESMOV" = ?)"},
        // A reserved word as a column stays usable.
        {SqlInsercao(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("VALUE")}),
         R"(insert into "T" ("ID", "VALUE") values (?, ?))"},
        {SqlAtualizacao(QStringLiteral("FO_INDICES"), {QStringLiteral("INDSAL")}, duasChaves),
         R"(update "FO_INDICES" set "INDSAL" = ? where "ANOMOV" = ? and "MESMOV" = ?)"},
        {SqlAtualizacao(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, umaChave),
         R"(update "T" set "A" = ?, "B" = ? where "ID" = ?)"},
        {SqlAtualizacao(QStringLiteral("T"), {}, umaChave), ""},  // nothing changed: no statement
        {SqlExclusao(QStringLiteral("FO_INDICES"), duasChaves),
         R"(delete from "FO_INDICES" where "ANOMOV" = ? and "MESMOV" = ?)"},
        {SqlReleitura(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, umaChave),
         R"(select "A", "B" from "T" where "ID" = ?)"},
        {SqlChaveMaxima(QStringLiteral("T"), QStringLiteral("FAIXA")), R"(select coalesce(max("FAIXA"), 0) + 1 from "T")"},
        {SqlChaveMaxima(QStringLiteral("T"), QStringLiteral("FAIXA"), QStringLiteral(" ID_EMPRESA = ? ")),
         R"(select coalesce(max("FAIXA"), 0) + 1 from "T" where ID_EMPRESA = ?)"},
        // Under a condition of its own, with a column set by the server.
        {SqlAtualizacaoOnde(QStringLiteral("FO_ES_RET_LOTE"), {QStringLiteral("STATUS"), QStringLiteral("RECIBO")},
                            QStringLiteral("ID_FO_ES_RET_LOTE = ?"), {{QStringLiteral("DH_RETORNO"), QStringLiteral("current_timestamp")}}),
         R"(update "FO_ES_RET_LOTE" set "STATUS" = ?, "RECIBO" = ?, "DH_RETORNO" = current_timestamp where ID_FO_ES_RET_LOTE = ?)"},
        {SqlAtualizacaoOnde(QStringLiteral("T"), {}, QStringLiteral("A = ? and B in (?, ?)"),
                            {{QStringLiteral("DH"), QStringLiteral("current_timestamp")}}),
         R"(update "T" set "DH" = current_timestamp where A = ? and B in (?, ?))"},
        {SqlAtualizacaoOnde(QStringLiteral("T"), {}, QStringLiteral("ID = ?")), ""},  // nothing to set
        {SqlAtualizacaoConferida(QStringLiteral("T"), {QStringLiteral("A")}, umaChave, {QStringLiteral("A")}),
         R"(update "T" set "A" = ? where "ID" = ? and "A" is not distinct from ?)"},
        {SqlInsercao(QStringLiteral("FO_FUNCIONARIOS"), {QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("FUNNOM"), QStringLiteral("FUNPIS")}),
         R"(insert into "FO_FUNCIONARIOS" ("ID_FUNCIONARIO", "FUNNOM", "FUNPIS") values (?, ?, ?))"},
        // The parameters of an in (...) list.
        {Marcadores(1), "?"},
        {Marcadores(3), "?, ?, ?"},
    };
    // The match is exact: spacing, quoting and the order of columns and markers all count. A
    // failed case does not stop the loop, so one run reports every difference.
    for (const Caso& k : casos) EXPECT_EQ(k.obtido, QString::fromUtf8(k.esperado));
}

// Names cannot be bound as parameters and go into the text itself, so one holding a double quote
// would end its quoting early and is refused. An empty key or a blank condition is refused because
// the statement would reach every row. An insert without columns throws too, unlike an update
// without columns, which gives no statement.
TEST(SqlRegistro, NomesQueNaoSaoNomesEInstrucoesSemChaveSaoRecusados) {
    // Each call is wrapped in a lambda so that it runs inside EXPECT_THROW; called while the array
    // is built, the first refusal would end the test.
    const std::function<void()> recusados[] = {
        [] { CondicaoChave({}); },
        [] { SqlExclusao(QStringLiteral("T"), {}); },
        [] { SqlInsercao(QStringLiteral("T"), {}); },
        [] { SqlInsercao(QStringLiteral("T"), {QStringLiteral("A\" = 1 or \"B")}); },
        [] { SqlExclusao(QStringLiteral("T\"; drop table X; --"), {QStringLiteral("ID")}); },
        [] { SqlAtualizacao(QStringLiteral("T"), {QStringLiteral("")}, {QStringLiteral("ID")}); },
        [] { SqlAtualizacaoOnde(QStringLiteral("T"), {QStringLiteral("A")}, QStringLiteral("  ")); },  // the whole table
        [] { SqlAtualizacaoOnde(QStringLiteral("T"), {}, QStringLiteral("ID = ?"), {{QStringLiteral("A\""), QStringLiteral("0")}}); },
        [] { Marcadores(0); },  // "in ()" is no statement
    };
    for (const auto& f : recusados) EXPECT_THROW(f(), ErroBanco);
}

// The name is taken from the quoted text that follows the words of a unique or primary key
// refusal. The first message also quotes a table and two columns, yet only UNQ1_INSS_MES comes
// back. A foreign key refusal gives no name, although it quotes a constraint as well.
TEST(SqlRegistro, RestricaoNomeadaNaRecusaDeDuplicado) {
    struct Caso {
        const char* texto;
        const char* restricao;
    } casos[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_INSS_MES\" on table \"INSS_MES\" "
         "Problematic key value is (\"MES\" = 3, \"ANO\" = 2024) Unable to execute statement",
         "UNQ1_INSS_MES"},
        {"attempt to store duplicate value (visible to active transactions) in unique index \"UX_T_INDICE\"",
         "UX_T_INDICE"},
        {"violation of FOREIGN KEY constraint \"FK_X\" on table \"T\"", ""},
        {"Ano e mês UNQ1_INSS_MES", ""},  // the name alone, outside a refusal
        {"", ""},
    };
    // The message is streamed into the failure because all cases share this one assertion.
    for (const Caso& k : casos) EXPECT_EQ(RestricaoViolada(QString::fromUtf8(k.texto)), QString::fromUtf8(k.restricao)) << k.texto;
}

// The select of a screen that reads one table, from its declaration: the
// key, the extra columns and the fields, each once, filtered by the key.
TEST(SqlRegistro, InstrucaoDaDeclaracaoSaiDosCampos) {
    // Only the column varies between fields; the other values are filler that never shows up in
    // the expected selects.
    const auto campo = [](const char* coluna) { return CampoTela{QString::fromLatin1(coluna), QStringLiteral("x"), EditorCampo::Texto, false, QString()}; };
    DeclaracaoTela d;
    d.tabela = QStringLiteral("FO_DEPARTAMENTOS");
    d.desenho = DesenhoChave::Gerador;
    d.campoChave = QStringLiteral("ID_DEPARTAMENTOS");
    // The parameter keeps the spelling given here, so the condition becomes ID_DEPARTAMENTOS =
    // :id_departamentos.
    d.parametroChave = QStringLiteral("id_departamentos");
    d.lidas = {QStringLiteral("ID_EMPRESA"), QStringLiteral("DEPCOD")};
    // A column named twice (the key as a field, a field in another case)
    // is read once.
    d.campos = {campo("DEPNOM"), campo("id_empresa"), campo("ID_LOTACAO_TRIBUTARIA"), campo("ID_DEPARTAMENTOS")};
    // The variants start as copies, so anything set on d after this point would not reach them.
    DeclaracaoTela semChave = d;
    // With this design and no parameter, campoChave no longer leads the select or filters it.
    // ID_DEPARTAMENTOS still appears, but last, because it is also a field.
    semChave.desenho = DesenhoChave::Digitada;
    semChave.parametroChave.clear();
    DeclaracaoTela filtrada = d;
    // The filter takes the place of the key condition instead of being added to it, even though
    // parametroChave is still set.
    filtrada.filtro = QStringLiteral("ID_EMPRESA = :pempresa");
    DeclaracaoTela chaveComposta = semChave;
    // Both key columns lead the select, but the single parameter filters the first one only:
    // ANOMOV = :pano.
    chaveComposta.chave = {QStringLiteral("ANOMOV"), QStringLiteral("MESMOV")};
    chaveComposta.parametroChave = QStringLiteral("pano");
    DeclaracaoTela escrita = d;
    // A written select is returned unchanged, and the table, key and fields of the declaration
    // play no part in it.
    escrita.sql = QStringLiteral("select * from FO_DEPARTAMENTOS where 1 = 0");

    DetalheTela meses;
    meses.tabela = QStringLiteral("FO_TAB_SALARIAIS_DM");
    // A link column is compared with a parameter of its own name, TABCOD = :TABCOD. It is read
    // right after the key TABMES, so the TABCOD field further down adds nothing.
    meses.ligacao = {QStringLiteral("TABCOD")};
    meses.campoChave = QStringLiteral("TABMES");
    meses.ordem = QStringLiteral("ANO, MES");
    meses.campos = {campo("ANO"), campo("MES"), campo("TABSAL"), campo("TABCOD")};
    // Without a key, fields or order, the select starts at the link columns, joins one condition
    // for each with "and", and has no order by.
    DetalheTela duasLigacoes;
    duasLigacoes.tabela = QStringLiteral("T");
    duasLigacoes.ligacao = {QStringLiteral("A"), QStringLiteral("B")};
    duasLigacoes.lidas = {QStringLiteral("C")};
    // The copy keeps the order of meses, yet the written select must come back without an order by
    // added to it.
    DetalheTela escritaDetalhe = meses;
    escritaDetalhe.sql = QStringLiteral("select * from X where TABCOD = :TABCOD");

    struct Caso {
        QString obtido;
        const char* esperado;
    } casos[] = {
        {SqlDeclaracao(d),
         "select ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, ID_LOTACAO_TRIBUTARIA from FO_DEPARTAMENTOS "
         "where ID_DEPARTAMENTOS = :id_departamentos"},
        {SqlDeclaracao(semChave), "select ID_EMPRESA, DEPCOD, DEPNOM, ID_LOTACAO_TRIBUTARIA, ID_DEPARTAMENTOS from FO_DEPARTAMENTOS"},
        {SqlDeclaracao(filtrada),
         "select ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, ID_LOTACAO_TRIBUTARIA from FO_DEPARTAMENTOS "
         "where ID_EMPRESA = :pempresa"},
        {SqlDeclaracao(chaveComposta),
         "select ANOMOV, MESMOV, ID_EMPRESA, DEPCOD, DEPNOM, ID_LOTACAO_TRIBUTARIA, ID_DEPARTAMENTOS from FO_DEPARTAMENTOS "
         "where ANOMOV = :pano"},
        {SqlDeclaracao(escrita), "select * from FO_DEPARTAMENTOS where 1 = 0"},
        {SqlDetalhe(meses),
         "select TABMES, TABCOD, ANO, MES, TABSAL from FO_TAB_SALARIAIS_DM where TABCOD = :TABCOD order by ANO, MES"},
        {SqlDetalhe(duasLigacoes), "select A, B, C from T where A = :A and B = :B"},
        {SqlDetalhe(escritaDetalhe), "select * from X where TABCOD = :TABCOD"},
    };
    for (const Caso& k : casos) EXPECT_EQ(k.obtido, QString::fromUtf8(k.esperado));
}

}  // namespace

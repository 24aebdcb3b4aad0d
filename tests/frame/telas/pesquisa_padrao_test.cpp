// The look-up logic over banks of its own, the sample company's rubrics and
// employees, and a small chart of accounts.
#include "contexto.h"
#include "pesquisa_padrao.h"
#include "teste_base.h"

#include <QSqlQuery>

using namespace zorv;

namespace {

// Fixture for the look-up tests: each test starts with the same three banks, which are picked to
// tell matching rules apart. Two names share "Banco" and one carries an accent, and code 1234
// begins with both 1 and 12, so a look-up by prefix would show up as a wrong hit.
class PesquisaTeste : public zorv::teste::BancoTeste {
protected:
    // The base set-up comes first because the statements after it need the test database in place.
    // A derived fixture has to call this one before adding its own rows.
    void SetUp() override {
        BancoTeste::SetUp();
        // Three banks of the test's own instead of the shipped ones.
        exec(QStringLiteral("delete from FO_BANCOS"));
        exec(QStringLiteral("insert into FO_BANCOS (BANCOD, BANNOM) values (1, 'Banco Brasil')"));
        exec(QStringLiteral("insert into FO_BANCOS (BANCOD, BANNOM) values (2, 'Caixa Econômica')"));
        exec(QStringLiteral("insert into FO_BANCOS (BANCOD, BANNOM) values (1234, 'Banco Quatro')"));
    }
    void TearDown() override {
        BancoTeste::TearDown();
    }
    // Takes the first field of each row in the order of the result, so comparing with a list
    // checks the sorting as well as the content.
    QStringList descricoes(const PesquisaPadrao& p) {
        QStringList r;
        for (const auto& l : p.resultado()) r << l.campos[0];
        return r;
    }
};

// The search counter runs through the whole test: "ba" leaves it at 0, then "ban", "econô" and
// "xyz" bring it to 3. A new step that searches shifts the count expected at the end.
TEST_F(PesquisaTeste, DigitacaoBuscaAPartirDaTerceiraLetraEmMaiusculas) {
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttBanco, 0, QString(), false);
    EXPECT_EQ(p.vpTipoPesq, QStringLiteral("ttBanco"));

    p.MudouTexto(QStringLiteral("ba"));
    EXPECT_EQ(p.pesquisas(), 0);
    EXPECT_FALSE(p.listaVisivel);

    p.MudouTexto(QStringLiteral("ban"));
    EXPECT_EQ(p.pesquisas(), 1);
    EXPECT_TRUE(p.listaVisivel);
    EXPECT_EQ(descricoes(p), (QStringList{QStringLiteral("Banco Brasil"), QStringLiteral("Banco Quatro")}));

    // Accented letters are upper-cased on both sides.
    p.MudouTexto(QStringLiteral("econô"));
    // The typed text stands in the middle of the name, so this also shows that the match is not
    // tied to the start of the description.
    EXPECT_EQ(descricoes(p), QStringList{QStringLiteral("Caixa Econômica")});

    // Nothing found hides the list.
    p.MudouTexto(QStringLiteral("xyz"));
    EXPECT_FALSE(p.listaVisivel);

    // A code of digits only starts no search while typing.
    p.pInicia(TipoPesquisa::ttBanco, 0, QString(), false);
    // Four characters are past the three-letter threshold and a bank with this code exists, so it
    // is the digits alone that hold the search back.
    p.MudouTexto(QStringLiteral("1234"));
    // Still the three searches made above: starting the look-up again neither searches nor resets
    // the counter.
    EXPECT_EQ(p.pesquisas(), 3);
    EXPECT_FALSE(p.listaVisivel);
}

TEST_F(PesquisaTeste, MarcaDeTudoListaTodasAsLinhasEApagaOEdit) {
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttBanco, 0, QString(), false);
    // The marker arrives as ordinary typed text. It is taken out of the edit and replaced by a
    // listing of the whole table, here the three banks of the fixture.
    p.MudouTexto(QStringLiteral("&&&&&"));
    EXPECT_TRUE(p.textoEdit.isEmpty());
    EXPECT_TRUE(p.listaVisivel);
    EXPECT_EQ(p.resultado().size(), 3);

    // Every rubric of the company that is not a base.
    p.pInicia(TipoPesquisa::ttEventosSemBase, 0, QString(), false);
    p.ListaTudo();
    // The expected number is counted from the table, so the test holds when the sample rubrics
    // change. The check that it is above zero keeps two empty results from passing as equal.
    const int esperado = escalar(QStringLiteral("select count(*) from fo_eventos where id_empresa = 1 and tipo <> 'B'")).toInt();
    EXPECT_EQ(p.resultado().size(), esperado);
    EXPECT_GT(esperado, 0);

    // Another company has none.
    p.sessao.empresa = 2;
    // The company is changed without another pInicia, so the listing must read it from the session
    // when it runs and not keep the one it started with.
    p.ListaTudo();
    EXPECT_TRUE(p.resultado().isEmpty());
}

TEST_F(PesquisaTeste, FuncoesSoDaEmpresaDeTrabalho) {
    exec(QStringLiteral("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (970, 970, 'OUTRA')"));
    exec(QStringLiteral("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) values (9701, 'PEDREIRO', 0, 0, 1)"));
    exec(QStringLiteral("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) values (9702, 'PINTOR', 0, 0, 970)"));
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttCargo, 0, QString(), false);
    p.ListaTudo();
    // Reads the current result at each call, so the same lambda serves after the later ListaTudo.
    // The codes are trimmed so that padding does not spoil the comparison.
    auto codigos = [&] {
        QStringList r;
        for (const auto& l : p.resultado()) r << l.idAuxiliar.trimmed();
        return r;
    };
    EXPECT_TRUE(codigos().contains(QStringLiteral("9701")));
    EXPECT_FALSE(codigos().contains(QStringLiteral("9702")));
    // Typed, the other company's code is not found either.
    p.MudouTexto(QStringLiteral("9702"));
    p.SaiuDoEdit();
    // Zero in vpCodPrincipal means that no row is chosen.
    EXPECT_EQ(p.vpCodPrincipal, 0);
    p.sessao.empresa = 970;
    p.ListaTudo();
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("9702")});
}

TEST_F(PesquisaTeste, FuncionarioPelaMatricula) {
    // Ordering by id makes the pick repeatable. With no employee the value converts to 0 and the
    // assertion below ends the test.
    const int id = escalar(QStringLiteral("select first 1 id_funcionario from fo_funcionarios where id_empresa = 1 "
                                          "order by id_funcionario")).toInt();
    ASSERT_GT(id, 0);
    // A number with letters in it cannot be equal to any id, so finding him by one cannot be
    // mistaken for finding him by the other.
    exec(QStringLiteral("update fo_funcionarios set funmat = 'MAT-77' where id_funcionario = %1").arg(id));
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttFuncionario, 0, QString(), false);
    // Positioned by the id (a double click on a row), it shows the number.
    p.pBuscaDados(QString::number(id), QStringLiteral("I"));
    EXPECT_EQ(p.vpCodPrincipal, id);
    EXPECT_EQ(p.textoEdit.trimmed(), QStringLiteral("MAT-77"));
    // Typed, the number finds him; the id does not.
    p.MudouTexto(QStringLiteral("MAT-77"));
    p.SaiuDoEdit();
    EXPECT_EQ(p.vpCodPrincipal, id);
    if (QString::number(id) != QStringLiteral("MAT-77")) {
        p.MudouTexto(QString::number(id));
        p.SaiuDoEdit();
        // Compared with his id and not with 0, because another employee could have that same
        // figure as his number and be found rightly.
        EXPECT_NE(p.vpCodPrincipal, id);
    }
}

TEST_F(PesquisaTeste, SairDoEditProcuraOCodigoExato) {
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttBanco, 0, QString(), false);
    // A single digit starts no search while typing, so the choice checked below comes from leaving
    // the edit.
    p.MudouTexto(QStringLiteral("2"));
    p.SaiuDoEdit();
    EXPECT_EQ(p.vpCodPrincipal, 2);
    EXPECT_EQ(p.vpCodAuxiliar, QStringLiteral("2"));
    EXPECT_EQ(p.descricao, QStringLiteral("Caixa Econômica"));
    EXPECT_EQ(p.textoEdit, QStringLiteral("2"));
    // The look-up on leaving must not keep its result set open.
    EXPECT_FALSE(p.resultadoAberto());

    // "12" is not 1234: the code must match exactly.
    p.MudouTexto(QStringLiteral("12"));
    p.SaiuDoEdit();
    EXPECT_EQ(p.vpCodPrincipal, 0);
    EXPECT_TRUE(p.vpCodAuxiliar.isEmpty());
    EXPECT_EQ(p.descricao, QStringLiteral("Sem informação."));
    // The text stays for the clerk to mend, and is no choice of nothing.
    EXPECT_EQ(p.textoEdit, QStringLiteral("12"));
    EXPECT_TRUE(p.textoSemEscolha());

    // A code typed over a choice and not yet looked up names no row either.
    p.MudouTexto(QStringLiteral("2"));
    p.SaiuDoEdit();
    EXPECT_FALSE(p.textoSemEscolha());
    p.MudouTexto(QStringLiteral("1"));
    // Bank 1 exists, but MudouTexto alone looks no code up: the choice is still bank 2 while the
    // edit says "1", and that mismatch is what is reported.
    EXPECT_TRUE(p.textoSemEscolha());

    p.MudouTexto(QString());
    p.SaiuDoEdit();
    EXPECT_EQ(p.descricao, QStringLiteral("Sem informação."));
    // An empty edit is a valid way to choose nothing, unlike the "12" above, which has text but no
    // row.
    EXPECT_FALSE(p.textoSemEscolha());
}

// An agency of a bank under a name of 150 characters (the column's whole
// width): the agency look-up lists it, the bank's name whole beside it.
TEST_F(PesquisaTeste, AgenciaDeBancoDeNomeLongo) {
    // The phrase has 20 characters with its final space, so eight make 160 and the cut leaves 150.
    // The cut ends in "Banco de n", on a letter, so trailing blanks play no part in the
    // comparison.
    const QString nome = QStringLiteral("Banco de nome longo ").repeated(8).left(150);
    exec(QStringLiteral("update FO_BANCOS set BANNOM = '%1' where BANCOD = 1234").arg(nome));
    exec(QStringLiteral(
        "insert into FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) values (77, 1234, 'CENTRO', '0077')"));
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttBancoAgencia, 0, QString(), false);
    p.MudouTexto(QStringLiteral("centro"));
    // Asserted, not just expected, because the lines below index the first row.
    ASSERT_EQ(p.resultado().size(), 1);
    EXPECT_EQ(p.resultado()[0].idIndice, 77);
    EXPECT_EQ(p.resultado()[0].campos[0], QStringLiteral("0077 - CENTRO"));
    EXPECT_EQ(p.resultado()[0].campos[2], nome);
}

TEST_F(PesquisaTeste, CodigoDeFuncionarioERubricaSobreviveAoSairDoEdit) {
    // Choosing Juliana from the list leaves her code in the edit; leaving
    // the edit looks that code up again and must find her.
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttFuncionario, 0, QString(), false);
    p.MudouTexto(QStringLiteral("julia"));
    ASSERT_EQ(p.resultado().size(), 1);
    p.EscolheLinha(0);
    EXPECT_EQ(p.vpCodPrincipal, 3);
    EXPECT_EQ(p.textoEdit, QStringLiteral("3"));
    p.SaiuDoEdit();
    EXPECT_EQ(p.vpCodPrincipal, 3);
    EXPECT_EQ(p.descricao, QStringLiteral("Juliana Martins Rocha"));

    p.pInicia(TipoPesquisa::ttEventos, 0, QString(), false);
    p.MudouTexto(QStringLiteral("3"));
    p.SaiuDoEdit();
    // The same code 3 that was Juliana now has to give a rubric, so pInicia must switch the table
    // searched on an object already used.
    EXPECT_EQ(p.vpCodPrincipal, 3);
    EXPECT_EQ(p.descricao, QStringLiteral("DESCANSO SEMANAL REMUNERADO"));
    EXPECT_FALSE(p.vpCampo_2.isEmpty());  // the rubric's percentage
}

TEST_F(PesquisaTeste, FalhaDoComandoVemComOPrefixoDoFrame) {
    // No connection has this name, so Qt hands back an invalid database and the command fails
    // without any table being touched.
    PesquisaPadrao p(QSqlDatabase::database(QStringLiteral("nao_existe"), false));
    p.sessao.empresa = 1;
    p.pInicia(TipoPesquisa::ttBanco, 0, QString(), false);
    try {
        p.pExecutaPesquisa(QStringLiteral("D %%"));
        FAIL() << "sem erro";
    } catch (const ErroBanco& e) {
        // Just the prefix is compared, as the text after it comes from the database layer.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao abrir tabela: \r"))) << e.mensagem().toStdString();
    }
    // While typing the error is swallowed.
    p.MudouTexto(QStringLiteral("ban"));
    // Three letters are enough to start a search, so the failing command is reached here too; the
    // clerk sees no list instead of an exception.
    EXPECT_FALSE(p.listaVisivel);
}

TEST_F(PesquisaTeste, TiposTemNomesLiteraisEComandosQueAbrem) {
    // Every kind's statement runs on the template (the chart of accounts
    // through its procedures).
    const char* nomes[] = {"ttEventos", "ttEventosSemBase", "ttTomadorServ", "ttDepartamento", "ttSindicato",
                           "ttCargo", "ttTurno", "ttBancoAgencia", "ttBanco", "ttTabSalario", "ttFuncionario",
                           "ttContabilista", "ttResponsavel", "ttRespArquivos", "ttLotacaoTrib", "ttEventosNatureza",
                           "ttPlanoContas"};
    // The names are kept by hand: a kind added to TipoPesquisa is tested here once its name is in
    // this list.
    for (const char* n : nomes) {
        const auto t = TipoPesquisaDeTexto(QLatin1String(n));
        // The optional is dereferenced next, so an unknown name has to end the test here.
        ASSERT_TRUE(t.has_value()) << n;
        EXPECT_EQ(TextoTipoPesquisa(*t), QLatin1String(n));
        PesquisaPadrao p(db());
        p.sessao.empresa = 1;
        p.pInicia(*t, 0, QString(), false);
        // Both forms of argument, the one led by D and the one led by C, are checked for running
        // without error; how many rows they give does not matter.
        EXPECT_NO_THROW(p.pExecutaPesquisa(QStringLiteral("D %%"))) << n;
        EXPECT_NO_THROW(p.pExecutaPesquisa(QStringLiteral("C1"))) << n;
    }
    EXPECT_FALSE(TipoPesquisaDeTexto(QStringLiteral("ttNada")).has_value());
}

// Adds a small chart of accounts for company 1 to the banks: a root, one group, two accounts under
// it, and account 5, whose code 1.2.01 has no 1.2 above it.
class PlanoContasTeste : public PesquisaTeste {
protected:
    void SetUp() override {
        PesquisaTeste::SetUp();
        exec(QStringLiteral("insert into CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) values (7, 'Plano', '9.9.99')"));
        // Each row holds the id, full code, reduced code, name and level, as text that the loop
        // converts. Id and reduced code differ from the third row on, so mixing them up fails a
        // test.
        const char* contas[][5] = {{"1", "1", "1", "ATIVO", "1"},
                                   {"2", "1.1", "2", "CIRCULANTE", "2"},
                                   {"3", "1.1.01", "101", "CAIXA", "3"},
                                   {"4", "1.1.02", "102", "BANCOS", "3"},
                                   {"5", "1.2.01", "103", "ORFÃ", "3"}};
        for (const auto& c : contas)
            exec(QStringLiteral("insert into CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, "
                                "COD_REDUZIDO, NOME, TIPO, NIVEL) values (?, 7, ?, ?, ?, 'D', ?)"),
                 {QString::fromUtf8(c[0]).toInt(), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]).toInt(),
                  QString::fromUtf8(c[3]), QString::fromUtf8(c[4]).toInt()});
        // Ties the chart to the company from 2020 on: the tests that ask for 2024 find it through
        // this row, and 2019 finds nothing.
        exec(QStringLiteral("insert into EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) values (1, 1, 2020, 7)"));
    }
};

TEST_F(PlanoContasTeste, ContaAnteriorPeloCodigoCompleto) {
    // The account above is the full code without its last part: 1.1.01 gives 1.1, and 1.1 gives 1.
    // Empty answers are expected for the root, for the orphan 1.2.01 and for id 99, which does not
    // exist.
    struct Caso {
        int conta;
        const char* codigo;
        const char* nome;
    } casos[] = {{3, "1.1", "CIRCULANTE"}, {2, "1", "ATIVO"}, {1, "", ""}, {5, "", ""}, {99, "", ""}};
    for (const Caso& c : casos) {
        QSqlQuery q = executar(db(), QStringLiteral("select out_cod_completo, out_nome from co_calcula_conta_anterior(?)"),
                               {c.conta});
        // The procedure must return a row even when there is no account above, with its fields
        // reading as empty text.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.codigo)) << c.conta;
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.nome)) << c.conta;
    }
}

TEST_F(PlanoContasTeste, PontoBuscaPeloCodigoCompletoNoNivelAnalitico) {
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.vpAno = 2024;
    p.pInicia(TipoPesquisa::ttPlanoContas, 0, QString(), false);
    p.MudouTexto(QStringLiteral("1.1"));
    // Three full codes begin with 1.1, but CIRCULANTE itself is at level 2 and is left out, so the
    // two accounts of level 3 remain.
    ASSERT_EQ(p.resultado().size(), 2);
    // The name between the # signs is that of the account above, the one co_calcula_conta_anterior
    // finds.
    EXPECT_EQ(p.resultado()[0].campos[0], QStringLiteral("1.1.01  -  CAIXA  #CIRCULANTE# "));
    EXPECT_EQ(p.resultado()[0].campos[1], QStringLiteral("1."));
    EXPECT_EQ(p.resultado()[0].campos[2], QStringLiteral("3"));
    EXPECT_EQ(p.resultado()[1].campos[0], QStringLiteral("1.1.02  -  BANCOS  #CIRCULANTE# "));

    // Leaving the edit looks the reduced code up.
    p.MudouTexto(QStringLiteral("102"));
    p.SaiuDoEdit();
    // The choice is the account's id, 4, and not the reduced code 102 that was typed.
    EXPECT_EQ(p.vpCodPrincipal, 4);

    // Before the chart's first year there is no chart.
    p.vpAno = 2019;
    p.ListaTudo();
    EXPECT_TRUE(p.resultado().isEmpty());
}

TEST_F(PlanoContasTeste, ListaAutomaticaMostraTodosOsNiveisEBuscaCodigoReduzido) {
    PesquisaPadrao p(db());
    p.sessao.empresa = 1;
    p.vpAno = 2024;
    p.pInicia(TipoPesquisa::ttPlanoContas, 300, QString(), true);
    EXPECT_TRUE(p.listaVisivel);
    // The last argument of pInicia makes the list open at once, with the accounts of every level,
    // the orphan included.
    EXPECT_EQ(p.resultado().size(), 5);
    p.MudouTexto(QStringLiteral("10"));
    // Two characters are too few to search, so the full list stays as it was.
    EXPECT_EQ(p.resultado().size(), 5);
    p.MudouTexto(QStringLiteral("101"));
    // In this mode digits do search while typing, unlike the bank code at the top of the tests,
    // and 101 is matched as a reduced code.
    ASSERT_EQ(p.resultado().size(), 1);
    EXPECT_EQ(p.resultado()[0].idIndice, 3);
    p.EscolheLinha(0);
    EXPECT_EQ(p.vpCodPrincipal, 3);
    EXPECT_TRUE(p.textoEdit == QStringLiteral("101"));  // the edit is not rewritten in this mode
    p.TiraFiltro();
    EXPECT_TRUE(p.vpDescricao.isEmpty());
    // Removing the filter brings the whole chart back without the clerk having to empty the edit.
    EXPECT_EQ(p.resultado().size(), 5);
}

}  // namespace

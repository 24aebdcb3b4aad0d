// The record controller over two fixture tables that differ only in how the
// code is kept unique: a unique constraint (T_UNICA) and a unique index
// (T_INDICE). Every behaviour runs on both.
#include "apoio_telas.h"
#include "cadaux.h"
#include "controlador_registro.h"
#include "declaracao_tela.h"
#include "formato_campo.h"
#include "frame/vigia_tempo.h"
#include "teste_base.h"

#include <QSqlQuery>

using namespace zorv;
using zorv::teste::Mensagens;

namespace {

using Registro = MensageiroGravador::Registro;

// Each TEST_P gets a fresh fixture: SetUp builds the tables through the base class connection and
// configures `c`, but leaves it closed. A test can therefore still replace the SQL or a parameter
// before it calls Abrir. The parameter is the table name, from which the constraint, sequence and
// child table names are formed.
class ControladorTeste : public zorv::teste::BancoTeste, public ::testing::WithParamInterface<const char*> {
protected:
    // The base SetUp has to run first, because exec and db() are used right after it. The
    // statements also have an order: the child table F_ needs its parent table to exist, and its
    // row needs parent row 2.
    void SetUp() override {
        BancoTeste::SetUp();
        const QString t = tabela();
        // QString::arg replaces each %1 in the text, so one call names both the table and its
        // check constraint, for example T_UNICA and CK_T_UNICA. OBS is a fixed-width column on
        // purpose: 'x' is stored padded to eight characters.
        exec(QStringLiteral("create table %1 (ID integer not null primary key, CODIGO varchar(10) not null, "
                            "NOME varchar(30), VALOR numeric(15,2), OBS char(8), "
                            "constraint CK_%1 check (VALOR >= 0))").arg(t));
        // Both branches forbid a second equal CODIGO, but the engine reports a constraint and a
        // plain unique index by different names. The duplicate tests need both kinds.
        if (t == QLatin1String("T_UNICA"))
            exec(QStringLiteral("alter table T_UNICA add constraint UQ_T_UNICA unique (CODIGO)"));
        else
            exec(QStringLiteral("create unique index UX_T_INDICE on T_INDICE (CODIGO)"));
        exec(QStringLiteral("create sequence G_%1").arg(t));
        // The tests count on the first key drawn after this being 3, one past the restart value,
        // so it does not meet fixture rows 1 and 2.
        exec(QStringLiteral("alter sequence G_%1 restart with 2").arg(t));
        exec(QStringLiteral("create table F_%1 (ID integer not null primary key, ID_PAI integer not null "
                            "references %1 (ID))").arg(t));
        exec(QStringLiteral("insert into %1 values (1, 'A', 'Alfa', 10.00, 'x')").arg(t));
        exec(QStringLiteral("insert into %1 values (2, 'B', 'Beta', 20.50, 'y')").arg(t));
        // The child row points at record 2 only. Record 1 can be deleted, while deleting record 2
        // is refused by the foreign key; tests choose their record accordingly.
        exec(QStringLiteral("insert into F_%1 values (1, 2)").arg(t));

        c.DefineConexao(db());
        // With pMin at 0 both rows are in the set, ordered by key, so the first record is always
        // ID 1 after opening. A test that wants an empty set raises pMin above the existing keys.
        c.DefineSql(QStringLiteral("select * from %1 where ID > :pMin order by ID").arg(t));
        c.DefineParametro(QStringLiteral("pMin"), 0);
        c.DefineTabela(t);
        c.DefineGerador(QStringLiteral("ID"), QStringLiteral("G_") + t);
        // The second argument is the label shown in messages and the true marks the field as
        // required. The order of these three calls is also the order in which missing fields are
        // listed.
        c.DefineCampo(QStringLiteral("CODIGO"), QStringLiteral("Código"), true);
        c.DefineCampo(QStringLiteral("NOME"), QStringLiteral("Nome"), true);
        // This format groups thousands and fixes two decimals, so 1234.56 is shown as "1.234,56".
        c.DefineCampo(QStringLiteral("VALOR"), QStringLiteral("Valor"), true, QStringLiteral("#,0.00"));
    }

    QString tabela() const { return QString::fromLatin1(GetParam()); }
    int linhasNoBanco() { return escalar(QStringLiteral("select count(*) from %1").arg(tabela())).toInt(); }
    // The column goes into the SQL text and only the key is bound, so callers can pass an
    // expression such as a cast as well as a plain column name.
    QVariant doBanco(const QString& coluna, int id) {
        return escalar(QStringLiteral("select %1 from %2 where ID = ?").arg(coluna, tabela()), {id});
    }

    ControladorRegistro c;
};

// Runs each TEST_P once per table name; the string given here is what GetParam returns in
// tabela().
INSTANTIATE_TEST_SUITE_P(Unicidade, ControladorTeste, ::testing::Values("T_UNICA", "T_INDICE"));

// Walks one controller through its four states and compares them with a table at the end. A closed
// controller is expected to offer the same buttons as one that is consulting; only the two editing
// states differ.
TEST_P(ControladorTeste, BotoesETextoDeCadaEstado) {
    using B = ControladorRegistro::Botoes;
    // The two sets are exact opposites: each flag that is on while consulting is off while
    // editing, and the other way round.
    const B consulta{true, true, false, false, true, true, true, true};
    const B edicao{false, false, true, true, false, false, false, false};
    struct Caso {
        EstadoRegistro estado;
        const char* texto;
        B botoes;
    };
    // State and buttons are copied at each stop, because the next call changes them. The closed
    // state has to be taken before Abrir.
    std::vector<Caso> vistos;
    vistos.push_back({c.estado(), "Fechado", c.botoes()});
    ASSERT_TRUE(c.Abrir());
    vistos.push_back({c.estado(), "Consultando", c.botoes()});
    ASSERT_TRUE(c.Alterar());
    vistos.push_back({c.estado(), "Alterando", c.botoes()});
    // CancelaEdicao drops the edit without asking the user, so no answer has to be prepared before
    // going on to Incluir.
    c.CancelaEdicao();
    ASSERT_TRUE(c.Incluir());
    vistos.push_back({c.estado(), "Inserindo", c.botoes()});

    const Caso esperado[] = {{EstadoRegistro::Fechado, "Fechado", consulta},
                             {EstadoRegistro::Consultando, "Consultando", consulta},
                             {EstadoRegistro::Alterando, "Alterando", edicao},
                             {EstadoRegistro::Inserindo, "Inserindo", edicao}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vistos[i].estado, esperado[i].estado) << i;
        EXPECT_EQ(TextoEstado(vistos[i].estado), QString::fromLatin1(esperado[i].texto)) << i;
        EXPECT_EQ(vistos[i].botoes, esperado[i].botoes) << i;
    }
}

// Two desktops on the same record: the later save does not silently undo
// the earlier one. It is refused while a column it changes no longer holds
// what it read; the screen then shows the other user's values with what
// this clerk typed kept, and a second save is his informed choice. A save
// that touches only other columns goes through and keeps the other change.
TEST_P(ControladorTeste, GravacaoConcorrenteNaoPerdeAAlteracaoDoOutro) {
    // Declared before the first action so that the messages the controllers send are recorded in
    // it, in order, instead of being shown.
    Mensagens m;
    // The second user needs a connection of his own, under a different name, to have transactions
    // separate from those of `c`.
    QSqlDatabase segunda = zorv::abrirBanco(caminhoBanco(), QStringLiteral("segundo_usuario"));
    {
        // The inner block destroys this controller before its connection is closed at the end of
        // the test.
        ControladorRegistro outro;
        outro.DefineConexao(segunda);
        outro.DefineSql(QStringLiteral("select * from %1 where ID > :pMin order by ID").arg(tabela()));
        outro.DefineParametro(QStringLiteral("pMin"), 0);
        outro.DefineTabela(tabela());
        // Both controllers must open before either one saves; the conflict exists only because `c`
        // still holds the values read here.
        ASSERT_TRUE(c.Abrir());
        ASSERT_TRUE(outro.Abrir());

        // Both read "Alfa" / 10.00; the other desktop saves first.
        ASSERT_TRUE(outro.Alterar());
        outro.DefineValor(QStringLiteral("NOME"), QStringLiteral("Alfa do outro"));
        outro.DefineValor(QStringLiteral("VALOR"), 11);
        ASSERT_TRUE(outro.Gravar());

        ASSERT_TRUE(c.Alterar());
        c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Alfa daqui"));
        // `c` read "Alfa" but the table now has "Alfa do outro", and NOME is a column it wants to
        // write, so the save is refused with a single notice.
        EXPECT_FALSE(c.Gravar());
        ASSERT_EQ(m->registros.size(), 1u);
        EXPECT_EQ(m->registros[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(m->registros[0].texto, QStringLiteral("Este registro foi alterado por outro usuário. Os dados foram "
                                                        "recarregados; confira e grave de novo."));
        EXPECT_EQ(doBanco(QStringLiteral("NOME"), 1).toString(), QStringLiteral("Alfa do outro"));
        // Still editing: the typed name kept, the other user's amount shown.
        EXPECT_EQ(c.estado(), EstadoRegistro::Alterando);
        EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Alfa daqui"));
        EXPECT_EQ(c.valor(QStringLiteral("VALOR")).toDouble(), 11.0);
        // The refused save also renewed what `c` compares against: it now knows "Alfa do outro",
        // so the same typed name goes through. VALOR stays 11 because `c` never changed it.
        ASSERT_TRUE(c.Gravar());
        EXPECT_EQ(doBanco(QStringLiteral("NOME"), 1).toString(), QStringLiteral("Alfa daqui"));
        EXPECT_EQ(doBanco(QStringLiteral("VALOR"), 1).toDouble(), 11.0);

        // Different columns: both changes stay.
        ASSERT_TRUE(outro.Reabrir());
        ASSERT_TRUE(outro.Alterar());
        outro.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("A2"));
        ASSERT_TRUE(outro.Gravar());
        ASSERT_TRUE(c.Alterar());
        // Only VALOR is compared and written: 11 was read and 11 is still there, so 12 is saved.
        // The stale "A" is neither checked nor sent, which leaves "A2" in place.
        c.DefineValor(QStringLiteral("VALOR"), 12);
        ASSERT_TRUE(c.Gravar());
        EXPECT_EQ(doBanco(QStringLiteral("CODIGO"), 1).toString(), QStringLiteral("A2"));
        EXPECT_EQ(doBanco(QStringLiteral("VALOR"), 1).toDouble(), 12.0);
        // The count is still the one message from the first refusal, so the later saves passed
        // without a notice.
        EXPECT_EQ(m->registros.size(), 1u);
    }
    zorv::fecharBanco(QStringLiteral("segundo_usuario"));
}

// Two refused saves on the same insertion: the first lacks one field, the second all three. Each
// save gives one message, whatever the number of missing fields.
TEST_P(ControladorTeste, CamposObrigatoriosListadosNumaSoMensagem) {
    Mensagens m;
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Incluir());
    // A blank text is not missing, nor is zero; only the empty code is.
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("  "));
    c.DefineValor(QStringLiteral("VALOR"), 0);
    EXPECT_FALSE(c.Gravar());
    // An invalid QVariant stands for a field with no value at all, which is what the check looks
    // for, unlike the two spaces and the zero tried before.
    c.DefineValor(QStringLiteral("NOME"), QVariant());
    c.DefineValor(QStringLiteral("VALOR"), QVariant());
    EXPECT_FALSE(c.Gravar());

    ASSERT_EQ(m->registros.size(), 2u);
    EXPECT_EQ(m->registros[0], (Registro{IconeMensagem::Atencao, QStringLiteral("Atenção"),
                                         QStringLiteral("O preenchimento dos seguintes campos é obrigatório:\r\r"
                                                        "Código\r")}));
    // Each label is followed by its own carriage return, the last one too, and the labels come in
    // the order of the DefineCampo calls.
    EXPECT_EQ(m->registros[1].texto, QStringLiteral("O preenchimento dos seguintes campos é obrigatório:\r\r"
                                                    "Código\rNome\rValor\r"));
    EXPECT_EQ(c.estado(), EstadoRegistro::Inserindo);
    // The required fields are checked before anything reaches the table, and the record stays open
    // so the user can fill in the rest.
    EXPECT_EQ(linhasNoBanco(), 2);
}

// Follows an insertion from typed text to the stored row and back to displayed text. ID is never
// set by the test; it comes from the sequence.
TEST_P(ControladorTeste, InclusaoGravaNaHoraComChaveDoGerador) {
    Mensagens m;
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Incluir());
    c.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("C"));
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Gama"));
    // DefineTexto takes what a user would type and reports whether it could be read, while
    // DefineValor takes a ready value. Here "1.234,56" becomes 1234.56.
    ASSERT_TRUE(c.DefineTexto(QStringLiteral("VALOR"), QStringLiteral("1.234,56")));
    ASSERT_TRUE(c.Gravar());

    EXPECT_TRUE(m->registros.empty());
    EXPECT_EQ(c.estado(), EstadoRegistro::Consultando);
    EXPECT_TRUE(c.vAlterado);
    // The new key is visible in the controller after the save, so the caller does not have to look
    // the record up again. The current row is still the inserted one.
    EXPECT_EQ(c.valor(QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(doBanco(QStringLiteral("NOME"), 3).toString(), QStringLiteral("Gama"));
    // The cast makes the engine write the number as text, so the comparison is of exact decimals
    // and not of a rounded double.
    EXPECT_EQ(doBanco(QStringLiteral("cast(VALOR as varchar(20))"), 3).toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(c.texto(QStringLiteral("VALOR")), QStringLiteral("1.234,56"));
    // A CHAR column comes back without its padding.
    EXPECT_EQ(c.quantidade(), 3);
    ASSERT_TRUE(c.Primeiro());
    EXPECT_EQ(c.valor(QStringLiteral("OBS")).toString(), QStringLiteral("x"));
}

// The key is taken from the highest ID that meets the condition. With rows 1, 2 and 10 and the
// condition ID < 10, the maximum is 2 and the new key 3; without the condition it would be 11.
TEST_P(ControladorTeste, ChaveMaximaDaCondicao) {
    exec(QStringLiteral("insert into %1 values (10, 'Z', 'Zeta', 1, null)").arg(tabela()));
    // This replaces the sequence given in SetUp as the source of the key. The value for the ? is
    // passed apart from the condition text.
    c.DefineChaveMaxima(QStringLiteral("ID"), QStringLiteral("ID < ?"), {10});
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Incluir());
    c.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("C"));
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Gama"));
    c.DefineValor(QStringLiteral("VALOR"), 1);
    ASSERT_TRUE(c.Gravar());
    EXPECT_EQ(c.valor(QStringLiteral("ID")).toInt(), 3);
}

// Shows that a save sends only the changed columns and finds its row by the key. Rewriting the
// whole record would put "Beta" back over the other user's name.
TEST_P(ControladorTeste, AlteracaoGravaSoOQueMudouPelaChave) {
    ASSERT_TRUE(c.Abrir());
    // Localiza moves to the row where the listed columns hold the given values; without it the
    // edit would fall on record 1.
    ASSERT_TRUE(c.Localiza({{QStringLiteral("ID"), 2}}));
    // Another user changes the name meanwhile: a save of the value alone
    // must not put the old name back.
    exec(QStringLiteral("update %1 set NOME = 'Outro' where ID = 2").arg(tabela()));
    ASSERT_TRUE(c.Alterar());
    // The amount is given as text with a decimal point. The column has two decimals, so 21.5 is
    // stored as 21.50.
    c.DefineValor(QStringLiteral("VALOR"), QStringLiteral("21.5"));
    ASSERT_TRUE(c.Gravar());
    EXPECT_EQ(doBanco(QStringLiteral("NOME"), 2).toString(), QStringLiteral("Outro"));
    EXPECT_EQ(doBanco(QStringLiteral("cast(VALOR as varchar(20))"), 2).toString(), QStringLiteral("21.50"));
    // The record is read back after the save.
    EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Outro"));
}

// Tries the duplicate by both paths, insertion and change, since each sends a different statement.
// Both must end in the same notice with the edit still open.
TEST_P(ControladorTeste, DuplicadoMantemOsValoresEmEdicao) {
    Mensagens m;
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Incluir());
    c.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("A"));
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Repetido"));
    c.DefineValor(QStringLiteral("VALOR"), 1);
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Repetido"));
    // The refused insertion leaves the key empty, as it was before the save, so the record does
    // not show a key that no row has.
    EXPECT_TRUE(c.valor(QStringLiteral("ID")).isNull());
    EXPECT_EQ(linhasNoBanco(), 2);
    // The insertion has to be dropped first; only then can the controller move to record 2 for the
    // second half.
    c.CancelaEdicao();

    ASSERT_TRUE(c.Localiza({{QStringLiteral("ID"), 2}}));
    ASSERT_TRUE(c.Alterar());
    // Record 2 has code "B"; giving it "A" collides with record 1, and the stored "B" must survive
    // the refusal.
    c.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("A"));
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(c.valor(QStringLiteral("CODIGO")).toString(), QStringLiteral("A"));
    EXPECT_EQ(doBanco(QStringLiteral("CODIGO"), 2).toString(), QStringLiteral("B"));

    const Registro duplicado{IconeMensagem::Informacao, QStringLiteral("Folha Corvanta"),
                             QStringLiteral("Cadastro duplicado !")};
    EXPECT_EQ(m->registros, (std::vector<Registro>{duplicado, duplicado}));
}

TEST_P(ControladorTeste, DuplicadoDeUmaRestricaoNomeadaMostraOTextoDaTela) {
    Mensagens m;
    // One name is given in small letters although the database holds it in capitals, so the match
    // must ignore case. The other is the name of an index, which must be recognised just like a
    // constraint.
    const QString restricao = tabela() == QLatin1String("T_UNICA") ? QStringLiteral("uq_t_unica")
                                                                      : QStringLiteral("UX_T_INDICE");
    c.DefineMensagemUnica(QStringLiteral("OUTRA_RESTRICAO"), QStringLiteral("Não é esta."));
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Incluir());
    c.DefineValor(QStringLiteral("CODIGO"), QStringLiteral("A"));
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Repetido"));
    c.DefineValor(QStringLiteral("VALOR"), 1);
    EXPECT_FALSE(c.Gravar());  // another constraint's text does not apply
    // The text can be added while the edit is open and applies from the next save. The same values
    // are refused again, now with the screen's own words and the warning icon.
    c.DefineMensagemUnica(restricao, QStringLiteral("Código já existente."));
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Repetido"));
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_EQ(m->registros,
              (std::vector<Registro>{
                  {IconeMensagem::Informacao, QStringLiteral("Folha Corvanta"), QStringLiteral("Cadastro duplicado !")},
                  {IconeMensagem::Atencao, QStringLiteral("Atenção"), QStringLiteral("Código já existente.")}}));
}

// The hook can veto a deletion without any message of the controller's own. Record 1 is used
// because no child row refers to it, so only the hook stands in the way.
TEST_P(ControladorTeste, AntesDeExcluirRecusaSemApagarNada) {
    Mensagens m;
    // One answer for each call of Excluir. The question is asked even in the call that the hook
    // refuses, so both answers are used up.
    m->respostas = {true, true};
    bool deixa = false;
    // The lambda holds `deixa` by reference, so changing the variable later changes the hook's
    // answer without setting the hook again.
    c.antesDeExcluir = [&] { return deixa; };
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Localiza({{QStringLiteral("ID"), 1}}));
    EXPECT_FALSE(c.Excluir());
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_EQ(c.quantidade(), 2);
    deixa = true;
    EXPECT_TRUE(c.Excluir());
    EXPECT_EQ(linhasNoBanco(), 1);
    EXPECT_EQ(m->textos().size(), 2u);  // the two questions only
}

// A refusal that is not a duplicate reaches the user with the engine's text, which names the
// broken constraint. The negative amount violates the check created in SetUp, and the new name
// must not be stored either.
TEST_P(ControladorTeste, OutroErroDoBancoMostraAMensagemEGuardaOsValores) {
    Mensagens m;
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Alterar());
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Negativo"));
    c.DefineValor(QStringLiteral("VALOR"), -1);
    EXPECT_FALSE(c.Gravar());
    ASSERT_EQ(m->registros.size(), 1u);
    EXPECT_EQ(m->registros[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(m->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(m->registros[0].texto.contains(QStringLiteral("CK_") + tabela())) << m->registros[0].texto.toStdString();
    EXPECT_EQ(c.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Negativo"));
    EXPECT_EQ(doBanco(QStringLiteral("NOME"), 1).toString(), QStringLiteral("Alfa"));

    // The failed transaction was rolled back: the corrected record saves.
    c.DefineValor(QStringLiteral("VALOR"), 5);
    EXPECT_TRUE(c.Gravar());
    EXPECT_EQ(doBanco(QStringLiteral("NOME"), 1).toString(), QStringLiteral("Negativo"));
}

// Goes through the three questions the controller asks: cancel a change, cancel an insertion and
// delete. Each must be worded for its case and have No as its default button.
TEST_P(ControladorTeste, PerguntasDeCancelarEExcluirComPadraoNao) {
    Mensagens m;
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Alterar());
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Mudado"));
    // Answers are used in order: the first Cancelar gets a no and leaves the edit open, the second
    // a yes and restores "Alfa".
    m->respostas = {false, true};
    EXPECT_FALSE(c.Cancelar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Alterando);
    EXPECT_TRUE(c.Cancelar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(c.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Alfa"));

    ASSERT_TRUE(c.Incluir());
    m->respostas = {true};
    EXPECT_TRUE(c.Cancelar());
    // The cancelled insertion also removes its blank row from the set, so the count is back to the
    // two stored records.
    EXPECT_EQ(c.quantidade(), 2);

    m->respostas = {false, true};
    // The current record is ID 1, which no child row refers to, so the yes in the next call can
    // delete it. The controller then moves to the remaining record, ID 2.
    EXPECT_FALSE(c.Excluir());
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_TRUE(c.Excluir());
    EXPECT_EQ(linhasNoBanco(), 1);
    EXPECT_EQ(c.quantidade(), 1);
    EXPECT_EQ(c.valor(QStringLiteral("ID")).toInt(), 2);

    const Registro alteracao{IconeMensagem::Pergunta, QStringLiteral("Confirmação"),
                             QStringLiteral("Cancela a alteração dos dados?")};
    const Registro inclusao{IconeMensagem::Pergunta, QStringLiteral("Confirmação"),
                            QStringLiteral("Cancela a inclusão dos dados?")};
    const Registro exclusao{IconeMensagem::Pergunta, QStringLiteral("Atenção"),
                            QStringLiteral("Deseja realmente excluir este registro?")};
    EXPECT_EQ(m->registros, (std::vector<Registro>{alteracao, alteracao, inclusao, exclusao, exclusao}));
    // One default per question asked, five in all, and false means No.
    EXPECT_EQ(m->padroes, (std::vector<bool>{false, false, false, false, false}));
}

// A direct call of Insere is refused and leaves the state alone; Incluir is the way in. vIncluir
// is false after both calls, so no permission stays behind for a later Insere.
TEST_P(ControladorTeste, SoOIncluirAbreUmaInclusao) {
    ASSERT_TRUE(c.Abrir());
    EXPECT_FALSE(c.Insere());
    EXPECT_EQ(c.estado(), EstadoRegistro::Consultando);
    EXPECT_FALSE(c.vIncluir);
    bool foco = false;
    // The connection has to exist before Incluir, because the signal is sent during that call and
    // would otherwise be missed.
    QObject::connect(&c, &ControladorRegistro::focoNoPrimeiroControle, [&] { foco = true; });
    EXPECT_TRUE(c.Incluir());
    EXPECT_EQ(c.estado(), EstadoRegistro::Inserindo);
    EXPECT_FALSE(c.vIncluir);
    EXPECT_TRUE(foco);
}

// Record 2 is the one with a child row. The user agrees to the deletion and the database refuses
// it, so the row must remain both in the table and on the screen.
TEST_P(ControladorTeste, ExclusaoRecusadaPelaChaveEstrangeiraMantemALinha) {
    Mensagens m;
    m->respostas = {true};
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Localiza({{QStringLiteral("ID"), 2}}));
    EXPECT_FALSE(c.Excluir());
    // The first message is the confirmation question and the second the error, so the checks look
    // at index 1.
    ASSERT_EQ(m->registros.size(), 2u);
    EXPECT_EQ(m->registros[1].icone, IconeMensagem::Erro);
    // The clerk reads a sentence of the system, not the engine's words.
    EXPECT_EQ(m->registros[1].texto, QStringLiteral("O registro está ligado a outros cadastros; a operação não foi feita."));
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_EQ(c.quantidade(), 2);
    EXPECT_EQ(c.valor(QStringLiteral("ID")).toInt(), 2);
}

TEST_P(ControladorTeste, SemRegistroAvisaAoAlterarEExcluir) {
    Mensagens m;
    // No fixture row has an ID above 99, so the set opens normally but empty. Alterar and Excluir
    // then give a notice and stop; the deletion does not even ask its question.
    c.DefineParametro(QStringLiteral("pMin"), 99);
    ASSERT_TRUE(c.Abrir());
    EXPECT_FALSE(c.temRegistro());
    EXPECT_FALSE(c.Alterar());
    EXPECT_FALSE(c.Excluir());
    EXPECT_EQ(m->registros,
              (std::vector<Registro>{
                  {IconeMensagem::Informacao, QStringLiteral("Informação"), QStringLiteral("Selecione antes o registro a ser alterado")},
                  {IconeMensagem::Informacao, QStringLiteral("Informação"), QStringLiteral("Selecione antes o registro a ser excluído")}}));
}

// A query that fails to open leaves the controller closed and shows one error containing the
// engine's text, with the name of the table it could not find.
TEST_P(ControladorTeste, DadosQueNaoAbremMostramOErro) {
    Mensagens m;
    c.DefineSql(QStringLiteral("select * from NAO_EXISTE"));
    EXPECT_FALSE(c.Abrir());
    EXPECT_EQ(c.estado(), EstadoRegistro::Fechado);
    ASSERT_EQ(m->registros.size(), 1u);
    EXPECT_EQ(m->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(m->registros[0].texto.contains(QStringLiteral("NAO_EXISTE")));
}

// Rules that go before their controller take their hooks with them: the
// controller then edits and saves without calling into freed memory.
TEST_P(ControladorTeste, RegrasDesfeitasAntesDoControladorNaoSaoMaisChamadas) {
    struct Regras : RegrasCadastro {
        using RegrasCadastro::RegrasCadastro;
        // Has no initial value, so it must be pointed at a counter before a hook can run; each use
        // below sets it before Configura.
        int* chamadas;
        // The comma expression counts the call and then returns true, which lets the save go on.
        bool AntesDeGravar() override { return ++*chamadas, true; }
        void CampoMudou(const QString&) override { ++*chamadas; }
    };
    DeclaracaoTela d;
    d.tabela = tabela();
    d.sql = QStringLiteral("select * from %1 where ID > :pMin order by ID").arg(tabela());
    d.parametros = {{QStringLiteral("pMin"), 0}};
    int chamadas = 0;
    {
        // The rules live only inside this block, while the controller belongs to the fixture and
        // outlives them.
        Regras r(&c, d);
        r.chamadas = &chamadas;
        r.Configura();
        ASSERT_TRUE(r.Abre());
        ASSERT_TRUE(c.Edita());
        c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Gama"));
        ASSERT_TRUE(c.Posta());
        // One field change and one save make two calls: CampoMudou for NOME, then AntesDeGravar.
        ASSERT_EQ(chamadas, 2);
    }
    ASSERT_TRUE(c.Edita());
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Delta"));
    EXPECT_TRUE(c.Posta());
    // The counter still reads 2 after a full edit and save, so neither hook was called once the
    // rules were gone.
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(doBanco(QStringLiteral("NOME"), 1).toString(), QStringLiteral("Delta"));

    // A screen reopened over the same controller: the old rules going after
    // the new ones were configured leave the new hooks in place.
    int novas = 0;
    // Held by pointer so that the test can choose the moment it is destroyed, which must be after
    // the new rules have taken over the hooks.
    auto antigas = std::make_unique<Regras>(&c, d);
    antigas->chamadas = &chamadas;
    antigas->Configura();
    Regras atuais(&c, d);
    atuais.chamadas = &novas;
    atuais.Configura();
    antigas.reset();
    ASSERT_TRUE(c.Edita());
    c.DefineValor(QStringLiteral("NOME"), QStringLiteral("Épsilon"));
    EXPECT_TRUE(c.Posta());
    // The new rules count the field change and the save, and the old counter does not move. Had
    // the old destructor cleared the hooks blindly, this would be 0.
    EXPECT_EQ(novas, 2);
    EXPECT_EQ(chamadas, 2);
}

// ---- Detail sets ------------------------------------------------------------

class DetalheTeste : public zorv::teste::BancoTeste {
protected:
    // Sets up a master and a detail controller over two related tables with one row each.
    // `detalhe` is given no connection and is never opened by hand; it follows `mestre` once
    // attached to it.
    void SetUp() override {
        BancoTeste::SetUp();
        exec(QStringLiteral("create table T_MESTRE (ID integer not null primary key, NOME varchar(20) not null)"));
        // The unique pair allows the same SEQ under different masters but not twice under one. The
        // reference has no cascade, so deleting a master first requires deleting its details.
        exec(QStringLiteral("create table T_DETALHE (ID integer not null primary key, ID_MESTRE integer not null "
                            "references T_MESTRE (ID), SEQ smallint not null, VALOR numeric(15,2), "
                            "constraint UQ_T_DETALHE unique (ID_MESTRE, SEQ))"));
        exec(QStringLiteral("create sequence G_MESTRE"));
        // As with the other fixture, the tests expect the next key to be one past the restart
        // value: the first new master is 11 and the first new detail 101.
        exec(QStringLiteral("alter sequence G_MESTRE restart with 10"));
        exec(QStringLiteral("create sequence G_DETALHE"));
        exec(QStringLiteral("alter sequence G_DETALHE restart with 100"));
        exec(QStringLiteral("insert into T_MESTRE values (1, 'Um')"));
        exec(QStringLiteral("insert into T_DETALHE values (1, 1, 1, 5.00)"));

        mestre.DefineConexao(db());
        mestre.DefineSql(QStringLiteral("select * from T_MESTRE order by ID"));
        mestre.DefineTabela(QStringLiteral("T_MESTRE"));
        mestre.DefineGerador(QStringLiteral("ID"), QStringLiteral("G_MESTRE"));
        // The :ID here is filled from the master's current record, so the set changes whenever the
        // master moves.
        detalhe.DefineSql(QStringLiteral("select * from T_DETALHE where ID_MESTRE = :ID order by SEQ"));
        detalhe.DefineTabela(QStringLiteral("T_DETALHE"));
        detalhe.DefineGerador(QStringLiteral("ID"), QStringLiteral("G_DETALHE"));
        detalhe.DefineCampo(QStringLiteral("SEQ"), QStringLiteral("Sequência"), true);
        // Pairs the master's ID with the detail's ID_MESTRE. The link works both ways: it selects
        // the rows to show and supplies the master's key to new rows.
        mestre.AdicionaDetalhe(&detalhe, {QStringLiteral("ID")}, {QStringLiteral("ID_MESTRE")});
        acoes.DefineDados(&detalhe);
    }

    // Adds a detail through the grid's actions, as a user would. It must stay a void function
    // because of ASSERT_TRUE, and a failed assertion here leaves only the helper, not the test
    // that called it.
    void incluiDetalhe(int seq, const char* valor) {
        ASSERT_TRUE(acoes.Incluir());
        detalhe.DefineValor(QStringLiteral("SEQ"), seq);
        detalhe.DefineValor(QStringLiteral("VALOR"), QString::fromLatin1(valor));
        ASSERT_TRUE(acoes.Gravar());
    }
    int conta(const QString& tabela) { return escalar(QStringLiteral("select count(*) from ") + tabela).toInt(); }

    // Members are destroyed in reverse order, so `acoes`, which was handed a pointer to `detalhe`,
    // goes before it.
    ControladorRegistro mestre, detalhe;
    AcoesCadAux acoes;
};

// Details typed before their master exists cannot have its key yet. They wait in memory and are
// written after the master, when its key 11 is known.
TEST_F(DetalheTeste, DetalhesDeUmMestreNovoGravamComEleNumaTransacao) {
    Mensagens m;
    ASSERT_TRUE(mestre.Abrir());
    EXPECT_EQ(detalhe.quantidade(), 1);
    ASSERT_TRUE(mestre.Incluir());
    // A master being inserted has no details, so the row of master 1 leaves the screen, though it
    // remains in the table.
    EXPECT_EQ(detalhe.quantidade(), 0);
    mestre.DefineValor(QStringLiteral("NOME"), QStringLiteral("Dez"));
    incluiDetalhe(1, "1.50");
    incluiDetalhe(2, "2.50");
    // Posted but still waiting for the master.
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 1);
    ASSERT_TRUE(mestre.Gravar());
    EXPECT_TRUE(m->registros.empty());
    // Both rows carry 11, a value the test never typed. The amounts 1.50 and 2.50 add up to 4.
    EXPECT_EQ(escalar(QStringLiteral("select count(*) from T_DETALHE where ID_MESTRE = 11")).toInt(), 2);
    EXPECT_EQ(escalar(QStringLiteral("select sum(VALOR) from T_DETALHE where ID_MESTRE = 11")).toString(),
              QStringLiteral("4"));
    // The rows on the screen must receive the key too, not just the ones in the table.
    EXPECT_EQ(detalhe.valor(QStringLiteral("ID_MESTRE")).toInt(), 11);
}

// The two details share SEQ 1. The first is acceptable, the second breaks the unique pair, and the
// whole transaction is undone, master included.
TEST_F(DetalheTeste, DetalheRecusadoDesfazOMestreEMantemTudoEmEdicao) {
    Mensagens m;
    ASSERT_TRUE(mestre.Abrir());
    ASSERT_TRUE(mestre.Incluir());
    mestre.DefineValor(QStringLiteral("NOME"), QStringLiteral("Dez"));
    incluiDetalhe(1, "1.00");
    // The grid accepts the repeated number here, because nothing is sent to the database until the
    // master is saved.
    incluiDetalhe(1, "2.00");
    EXPECT_FALSE(mestre.Gravar());
    EXPECT_EQ(m->textos(), (std::vector<QString>{QStringLiteral("Cadastro duplicado !")}));
    EXPECT_EQ(conta(QStringLiteral("T_MESTRE")), 1);
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 1);
    EXPECT_EQ(mestre.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(mestre.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Dez"));
    EXPECT_EQ(detalhe.quantidade(), 2);

    // Correcting the detail row lets the whole record save.
    ASSERT_TRUE(detalhe.Ultimo());
    ASSERT_TRUE(acoes.Alterar());
    detalhe.DefineValor(QStringLiteral("SEQ"), 2);
    ASSERT_TRUE(acoes.Gravar());
    EXPECT_TRUE(mestre.Gravar());
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 3);
}

// When the master is only being consulted there is nothing to wait for, so a detail goes to the
// table as soon as it is saved. The second half checks the grid's notices when there is no row.
TEST_F(DetalheTeste, DetalheDeMestreConsultadoGravaNaHoraEExcluirSemLinhaAvisa) {
    Mensagens m;
    ASSERT_TRUE(mestre.Abrir());
    incluiDetalhe(2, "7.00");
    EXPECT_EQ(escalar(QStringLiteral("select count(*) from T_DETALHE where ID_MESTRE = 1")).toInt(), 2);

    // A master saved without details gives an empty grid to try the actions on. Neither one asks a
    // question; they only tell the user to select a row, in the grid's own wording.
    ASSERT_TRUE(mestre.Incluir());
    mestre.DefineValor(QStringLiteral("NOME"), QStringLiteral("Vazio"));
    ASSERT_TRUE(mestre.Gravar());
    EXPECT_EQ(detalhe.quantidade(), 0);
    EXPECT_FALSE(acoes.Excluir());
    EXPECT_FALSE(acoes.Alterar());
    EXPECT_EQ(m->registros,
              (std::vector<Registro>{
                  {IconeMensagem::Informacao, QStringLiteral("Informação"), QStringLiteral("Selecione o registro a ser excluído.")},
                  {IconeMensagem::Informacao, QStringLiteral("Informação"), QStringLiteral("Selecione o registro a ser alterado.")}}));
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 2);
}

// While the master is being edited, a deleted detail disappears from the screen but stays in the
// table until the master is saved.
TEST_F(DetalheTeste, ExclusaoDeDetalheComMestreEmEdicaoEsperaAGravacaoDoMestre) {
    Mensagens m;
    ASSERT_TRUE(mestre.Abrir());
    ASSERT_TRUE(mestre.Edita());
    // Two answers for the two deletions in this test. CancelaEdicao asks nothing, so it does not
    // use one up.
    m->respostas = {true, true};
    ASSERT_TRUE(acoes.Excluir());
    EXPECT_EQ(detalhe.quantidade(), 0);
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 1);
    // Cancelling the master brings the row back untouched.
    mestre.CancelaEdicao();
    EXPECT_EQ(detalhe.quantidade(), 1);
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 1);
    // Deleted and typed again with the same sequence: the delete goes first.
    ASSERT_TRUE(mestre.Edita());
    ASSERT_TRUE(acoes.Excluir());
    // Old and new row share master 1 and SEQ 1. If the insertion were sent before the deletion,
    // the unique pair would refuse it.
    incluiDetalhe(1, "9.00");
    // If the save fails, the last recorded message is printed with the assertion, which tells why
    // the database refused it.
    ASSERT_TRUE(mestre.Gravar()) << (m->registros.empty() ? std::string() : m->registros.back().texto.toStdString());
    // Reads the whole table as one string. A single entry, with key 101 and the new amount, proves
    // that the old row with key 1 is gone.
    EXPECT_EQ(escalar(QStringLiteral("select list(ID || ':' || VALOR) from T_DETALHE")).toString(), QStringLiteral("101:9.00"));
    EXPECT_EQ(detalhe.quantidade(), 1);
}

// One question covers the master and its details. The details have to be deleted before the
// master, since the foreign key would otherwise refuse it.
TEST_F(DetalheTeste, ExcluirOMestreLevaOsDetalhes) {
    Mensagens m;
    m->respostas = {true};
    ASSERT_TRUE(mestre.Abrir());
    ASSERT_TRUE(mestre.Excluir());
    EXPECT_EQ(conta(QStringLiteral("T_MESTRE")), 0);
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 0);
    EXPECT_EQ(detalhe.quantidade(), 0);
}

// The grid's actions ask before cancelling and deleting just as the controller does, but here the
// deletion carries the title "Confirmação" instead of "Atenção".
TEST_F(DetalheTeste, GradeDeDetalhePerguntaAntesDeCancelarEExcluir) {
    Mensagens m;
    ASSERT_TRUE(mestre.Abrir());
    ASSERT_TRUE(acoes.Incluir());
    // The answers come in pairs: no and yes for cancelling the insertion, then no and yes for
    // deleting the stored row that is current again afterwards.
    m->respostas = {false, true, false, true};
    EXPECT_FALSE(acoes.Cancelar());
    EXPECT_TRUE(acoes.Cancelar());
    EXPECT_FALSE(acoes.Excluir());
    EXPECT_TRUE(acoes.Excluir());
    // The master is not being edited, so the confirmed deletion reaches the table at once.
    EXPECT_EQ(conta(QStringLiteral("T_DETALHE")), 0);
    EXPECT_EQ(m->textos(), (std::vector<QString>{QStringLiteral("Cancela a inclusão dos dados?"),
                                                 QStringLiteral("Cancela a inclusão dos dados?"),
                                                 QStringLiteral("Deseja realmente excluir este registro?"),
                                                 QStringLiteral("Deseja realmente excluir este registro?")}));
    for (const auto& r : m->registros) EXPECT_EQ(r.titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(m->padroes, (std::vector<bool>{false, false, false, false}));
}

// A statement of one row (a procedure's output) opens with that row once:
// the driver would hand it again forever.
class ProcedimentoTeste : public zorv::teste::BancoTeste {};

TEST_F(ProcedimentoTeste, AbreOProcedimentoDeUmaLinhaUmaVez) {
    ControladorRegistro c;
    c.DefineConexao(db());
    c.DefineSql(QStringLiteral("execute procedure FO_SP_ARREDONDAMENTO(:pCredito, 0, 10)"));
    // 1234.56 rounded up to the next 10.00: 1240.00 - 1234.56; 2000.00 is round.
    const std::pair<const char*, const char*> casos[] = {{"1234.56", "5.44"}, {"2000.00", "0.00"}};
    for (const auto& [credito, esperado] : casos) {
        // The parameter is changed on the same controller. The first pass opens it and the second
        // reopens it, so both ways of running the statement are covered.
        c.DefineParametro(QStringLiteral("pCredito"), QString::fromLatin1(credito));
        {
            // The time guard lives only in this block and covers the opening alone; if the row
            // were fetched over and over, the call would never return.
            zorv::teste::VigiaTempo vigia("controlador sobre execute procedure", 30);
            ASSERT_TRUE(c.aberto() ? c.Reabrir() : c.Abrir());
        }
        EXPECT_EQ(c.quantidade(), 1) << credito;
        EXPECT_EQ(c.valor(QStringLiteral("OUT_VALOR")).toString(), QLatin1String(esperado)) << credito;
    }
}

// The INSS and IRRF versions name their own text for a second version of a
// year and month; every other table keeps the common notice.
TEST_F(ProcedimentoTeste, VersaoRepetidaDoInssTemOTextoDaTelaEOutrasTelasNao) {
    // Two controllers register the same constraint name and text. Only the one whose save breaks
    // that very constraint may show the text.
    Mensagens m;
    ControladorRegistro inss;
    inss.DefineConexao(db());
    inss.DefineSql(QStringLiteral("select * from inss_mes where id_inss_mes = :pid_inss_mes"));
    inss.DefineParametro(QStringLiteral("pid_inss_mes"), -1);
    inss.DefineTabela(QStringLiteral("INSS_MES"));
    inss.DefineGerador(QStringLiteral("ID_INSS_MES"), QStringLiteral("GEN_ID_INSS_MES"));
    inss.DefineMensagemUnica(QStringLiteral("UNQ1_INSS_MES"), QStringLiteral("Ano e mês já existente, verifique seu cadastro."));
    // The table may already hold rows, so the final check is made against this count and not
    // against a fixed number.
    const int antes = escalar(QStringLiteral("select count(*) from inss_mes")).toInt();
    ASSERT_TRUE(inss.Abrir());
    // Both passes enter the same year and month, 2024 and 3. The first is stored, the second is
    // refused and leaves the controller inserting.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(inss.Incluir());
        inss.DefineValor(QStringLiteral("ANO"), 2024);
        inss.DefineValor(QStringLiteral("MES"), 3);
        for (const char* c : {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1", "INDSF2", "INDQT2"})
            inss.DefineValor(QLatin1String(c), QStringLiteral("10.00"));
        EXPECT_EQ(inss.Gravar(), vez == 0);
    }
    EXPECT_EQ(inss.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(escalar(QStringLiteral("select count(*) from inss_mes")).toInt(), antes + 1);

    ControladorRegistro indices;
    indices.DefineConexao(db());
    // This part depends on rows already in the database: one for 2018 and month 1 to edit, and one
    // that the change to 2016 collides with.
    indices.DefineSql(QStringLiteral("select * from fo_indices where anomov = 2018 and mesmov = 1"));
    indices.DefineTabela(QStringLiteral("FO_INDICES"));
    // FO_INDICES is refused by a constraint of its own, so the text registered under this name
    // must not appear and the common notice does.
    indices.DefineMensagemUnica(QStringLiteral("UNQ1_INSS_MES"), QStringLiteral("Ano e mês já existente, verifique seu cadastro."));
    ASSERT_TRUE(indices.Abrir());
    ASSERT_TRUE(indices.Alterar());
    indices.DefineValor(QStringLiteral("ANOMOV"), 2016);
    EXPECT_FALSE(indices.Gravar());

    EXPECT_EQ(m->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, QStringLiteral("Atenção"),
                                      QStringLiteral("Ano e mês já existente, verifique seu cadastro.")},
                                     {IconeMensagem::Informacao, QStringLiteral("Folha Corvanta"),
                                      QStringLiteral("Cadastro duplicado !")}}));
}

}  // namespace

namespace {

// A code with optional decimals (the rubric's field of the termination
// form, "#.##") shows only the decimals it has; other formats as before.
TEST(TextoExibicaoDecimal, DecimaisOpcionaisSoQuandoHa) {
    // In "#.##" the decimals are optional: 112.10 loses its last zero and 50.00 loses the comma as
    // well, while zero still shows as "0". Thousands are dotted only when the format has a comma,
    // so 1234.50 gives "1234,5" with one and "1.234,50" with the other.
    struct Caso {
        const char* valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {"50.00", "#.##", "50"},     {"112.10", "#.##", "112,1"}, {"112.15", "#.##", "112,15"},
        {"0.00", "#.##", "0"},       {"1234.50", "#.##", "1234,5"}, {"1234.50", "#,0.00", "1.234,50"},
        {"50.00", "", "50,00"},      {"50.00", "0.00", "50,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoExibicao(TipoCampo::Decimal, QString::fromLatin1(c.valor), QString::fromLatin1(c.formato), 2),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.formato;
}

// An amount shows its thousands dotted even where no format is declared
// (a grid's column, a column the screen binds itself); a decimal with a
// format of its own (a percentage "#0.0000", hours "#0.00") keeps it. A
// whole money column (INTEGER) shown as "20.000,00" reads back whole.
TEST(TextoExibicaoDecimal, DinheiroComMilharEOTextoDigitadoVolta) {
    // `casas` sets the decimals when the format is empty: 12345.6789 with 4 gives "12.345,6789"
    // and 20000 with 0 gives "20.000". An integer without a format is not grouped, as it may be a
    // code or a year, and a null value gives empty text.
    struct Exibe {
        TipoCampo tipo;
        QVariant valor;
        const char* formato;
        int casas;
        const char* esperado;
    } exibe[] = {
        {TipoCampo::Decimal, QStringLiteral("30000.00"), "", 2, "30.000,00"},
        {TipoCampo::Decimal, QStringLiteral("-1234567.5"), "", 2, "-1.234.567,50"},
        {TipoCampo::Decimal, QStringLiteral("999.99"), "", 2, "999,99"},
        {TipoCampo::Decimal, QStringLiteral("12345.6789"), "", 4, "12.345,6789"},
        {TipoCampo::Decimal, QStringLiteral("20000"), "", 0, "20.000"},
        {TipoCampo::Decimal, QStringLiteral("20000.00"), "#,0.00", 2, "20.000,00"},
        {TipoCampo::Decimal, QStringLiteral("1234.5"), "#0.0000", 4, "1234,5000"},
        {TipoCampo::Decimal, QStringLiteral("1234.5"), "#0.00", 2, "1234,50"},
        {TipoCampo::Inteiro, qlonglong(20000), "#,0.00", 0, "20.000,00"},
        {TipoCampo::Inteiro, qlonglong(20000), "", 0, "20000"},
        {TipoCampo::Decimal, QVariant(), "", 2, ""},
    };
    for (const Exibe& c : exibe)
        EXPECT_EQ(TextoExibicao(c.tipo, c.valor, QString::fromLatin1(c.formato), c.casas), QString::fromLatin1(c.esperado))
            << c.valor.toString().toStdString() << " [" << c.formato << "]";

    // The expected result has three forms: a value, a null QVariant for empty text, which is
    // accepted, and nullopt for text that is refused. A decimal comes back as a string with
    // exactly `casas` decimals, so "20000" reads as "20000.00".
    struct Le {
        TipoCampo tipo;
        const char* texto;
        int casas;
        std::optional<QVariant> esperado;
    } le[] = {
        {TipoCampo::Decimal, "20000", 2, QVariant(QStringLiteral("20000.00"))},
        {TipoCampo::Decimal, "20.000,00", 2, QVariant(QStringLiteral("20000.00"))},
        {TipoCampo::Decimal, "1234,56", 2, QVariant(QStringLiteral("1234.56"))},
        {TipoCampo::Decimal, " 1.234,56 ", 2, QVariant(QStringLiteral("1234.56"))},
        {TipoCampo::Decimal, "1234.56", 2, QVariant(QStringLiteral("1234.56"))},
        {TipoCampo::Decimal, "1.500", 2, QVariant(QStringLiteral("1500.00"))},
        {TipoCampo::Decimal, "12,345", 2, std::nullopt},
        {TipoCampo::Decimal, "20.00.00", 2, std::nullopt},
        {TipoCampo::Decimal, "01/02/2024", 2, std::nullopt},
        {TipoCampo::Decimal, "", 2, QVariant()},
        {TipoCampo::Inteiro, "20.000,00", 0, QVariant(qlonglong(20000))},
        {TipoCampo::Inteiro, "20000", 0, QVariant(qlonglong(20000))},
        {TipoCampo::Inteiro, "20.000", 0, QVariant(qlonglong(20000))},
        {TipoCampo::Inteiro, "20.000,50", 0, std::nullopt},
        // A dot that groups no thousands is the decimal mark: never dropped.
        {TipoCampo::Inteiro, "20000.50", 0, std::nullopt},
        {TipoCampo::Inteiro, "1.50", 0, std::nullopt},
        {TipoCampo::Inteiro, "20000.00", 0, QVariant(qlonglong(20000))},
        {TipoCampo::Inteiro, "1.234.567", 0, QVariant(qlonglong(1234567))},
        {TipoCampo::Inteiro, "vinte", 0, std::nullopt},
    };
    // A dot followed by groups of three digits marks thousands, so "1.500" is 1500, while in
    // "1234.56" it is the decimal mark. Digits that do not fit are refused, not rounded: "12,345"
    // has three decimals for a column of two, and "20.000,50" is not whole.
    for (const Le& c : le) {
        const auto v = ValorDeTexto(c.tipo, QString::fromLatin1(c.texto), c.casas);
        // Whether there is a value is compared first, so that the expected value is read below
        // only when both sides have one.
        ASSERT_EQ(v.has_value(), c.esperado.has_value()) << c.texto;
        if (v) {
            EXPECT_EQ(*v, *c.esperado) << c.texto;
        }
    }
}

}  // namespace

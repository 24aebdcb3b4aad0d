// The rubrics registry: code ranges and proposals, the defaults of a new
// earning or deduction, the save checks in their order, the renaming of the
// bases that follow rubrics 17, 42, 61 and 68, the delete check over every
// company's calculated rows and the model mode.
#include "fixture_calculo.h"

#include "cad_eventos.h"
#include "contexto.h"
#include "mensagens.h"
#include "regras_codigo_evento.h"

using namespace zorv;
using zorv::teste::M;

namespace {

using Registro = MensageiroGravador::Registro;
using R = VerificacaoCodigo::Resultado;

TEST(RegrasCodigoEvento, FaixasPorTipo) {
    struct Caso {
        const char* tipo;
        int codigo;
        R resultado;
        // Points at the rule's own constant, so the test follows a change in wording; the cases
        // without a message all point at nada, which must outlive the table.
        const QString* mensagem;
    };
    const QString nada;
    const Caso casos[] = {
        {"C", 499, R::Aceito, &nada},
        {"C", 500, R::Recusado, &RegrasCodigoEvento::kProvento},
        {"IC", 501, R::Recusado, &RegrasCodigoEvento::kProvento},
        {"D", 500, R::Aceito, &nada},
        {"D", 902, R::Aceito, &nada},
        {"D", 950, R::Aviso, &RegrasCodigoEvento::kDesconto},
        {"ID", 499, R::Aviso, &RegrasCodigoEvento::kDesconto},
        {"B", 899, R::Recusado, &RegrasCodigoEvento::kBase},
        {"TC", 100, R::Recusado, &RegrasCodigoEvento::kBase},
        {"B", 905, R::Recusado, &RegrasCodigoEvento::kTotalizador},
        {"B", 906, R::Aceito, &nada},
        {"T", 905, R::Aceito, &nada},
        {"TD", 904, R::Aceito, &nada},
        {"I", 1, R::Aceito, &nada},
        {"I", 5000, R::Aceito, &nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.codigo));
        const VerificacaoCodigo v = RegrasCodigoEvento::Verifica(QString::fromLatin1(c.tipo), c.codigo);
        EXPECT_EQ(v.resultado, c.resultado);
        EXPECT_EQ(v.mensagem, *c.mensagem);
    }
}

// An earning gets the highest code strictly between 200 and 300 plus one, then moves up while the
// code is taken: with 299 to 302 in use, 300, 301 and 302 are skipped and 303 is proposed. With
// nothing in that window it starts at 201. Deductions do the same from 701, so 799 and 800 in use
// give 801.
TEST(RegrasCodigoEvento, Proposta) {
    struct Caso {
        bool provento;
        QSet<int> existentes;
        int esperado;
    };
    QSet<int> cheios;
    // Fills 201 to 499, so the search upward from 300 finds no free earning code and has to fall
    // back on its starting point.
    for (int c = 201; c <= 499; ++c) cheios.insert(c);
    const Caso casos[] = {
        {true, {1, 150, 230, 905}, 231},
        {true, {1, 150, 300, 350}, 201},  // only codes strictly inside 200-300 count
        {true, {299}, 300},
        {true, {299, 300}, 301},
        {true, {299, 300, 301, 302}, 303},
        {true, cheios, 300},  // nothing free: the first proposal
        {false, {}, 701},
        {false, {501, 760}, 761},
        {false, {799, 800}, 801},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(RegrasCodigoEvento::Proposta(c.provento, c.existentes), c.esperado);
    }
}

class Eventos : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would run with no company or connection ready.
        if (HasFatalFailure()) return;
        dados.sessao.empresa = empresa;
        dados.DefineConexao(db());
    }
    // Opens the screen's rules on a table, a company and a code.
    std::unique_ptr<CadEventos> abre(const QString& tabela, int emp, int procod = -1) {
        // The rules object keeps a pointer to the fixture's controller, so it must not outlive it;
        // held in a test's local variable it dies first. Configura() has to come before Abre(),
        // and a code given here opens on that single record.
        auto r = std::make_unique<CadEventos>(&dados, tabela, emp, procod);
        r->Configura();
        EXPECT_TRUE(r->Abre());
        return r;
    }
    // A table name cannot be a bound parameter, so it is spliced into the text, and only the
    // company is bound. Company 0 counts the rows of the model table.
    int contagem(const QString& tabela, int emp) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_EMPRESA = ?").arg(tabela), {emp}).toInt();
    }
    QString nome(int emp, int procod) {
        return escalar("SELECT PRONOM FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?", {emp, procod}).toString();
    }
    // Creates only the company row. Its rubrics come later, either from the copy procedure or from
    // opening the screen on it.
    void novaEmpresa(int id) {
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'OUTRA EMPRESA')", {id, id});
    }

    // Declared before the controller, and members are destroyed in reverse order, so the recorder
    // is still there while the controller is taken down.
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

// Both defaults are read from the record while it is being included, before any save. The first
// inclusion is cancelled because the second needs the controller out of edit; only the deduction
// is stored.
TEST_F(Eventos, NovoProventoEDescontoTemAPropostaEOsPadroes) {
    // Code 230 is added so that the earning proposal must be 231 and cannot be confused with the
    // starting value 201.
    exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, "
         "PROIRF, PROFGT, TIPO) SELECT GEN_ID(GEN_ID_FO_EVENTOS, 1), ?, 230, 'LIVRE', 100, '01', 'N', 'N', 11, 11, 11, "
         "'C' FROM RDB$DATABASE",
         {empresa});
    auto r = abre(CadEventos::kTabelaEmpresa, empresa);

    ASSERT_TRUE(r->IncluirProvento());
    EXPECT_EQ(dados.valor("PROCOD").toInt(), 231);
    EXPECT_EQ(dados.valor("TIPO").toString(), "C");
    for (const char* c : {"PROIAP", "PROIRF", "PROFGT", "PROSINDLAB"}) EXPECT_EQ(dados.valor(c).toInt(), 11) << c;
    EXPECT_EQ(dados.valor("PROCDC").toString(), "01");
    for (const char* c : {"PROSFA", "PRORAI", "PROBHE"}) EXPECT_EQ(dados.valor(c).toInt(), 1) << c;
    EXPECT_EQ(dados.moeda("PROPCT"), M("100"));
    for (const char* c : {"PRODEC", "PROFER"}) EXPECT_EQ(dados.valor(c).toString().trimmed(), "N") << c;
    for (const char* c : {"ORDEM", "REF_SINTETICO", "ACUMULATOTAL"}) EXPECT_EQ(dados.valor(c).toInt(), 1) << c;
    for (const char* c : {"PROVTR", "PROPER", "PROVAD", "PROBAN", "PROQUI"}) EXPECT_EQ(dados.valor(c).toInt(), 0) << c;
    dados.CancelaEdicao();

    ASSERT_TRUE(r->IncluirDesconto());
    EXPECT_EQ(dados.valor("PROCOD").toInt(), 701);
    EXPECT_EQ(dados.valor("TIPO").toString(), "D");
    for (const char* c : {"PROIAP", "PROIRF", "PROFGT", "PROSINDLAB"}) EXPECT_EQ(dados.valor(c).toInt(), 0) << c;
    EXPECT_EQ(dados.valor("PROCDC").toString(), "00");
    for (const char* c : {"PROSFA", "PRORAI", "PROBHE"}) EXPECT_EQ(dados.valor(c).toInt(), 0) << c;
    EXPECT_EQ(dados.moeda("PROPCT"), M("100"));
    // The name is the one field supplied by hand, so the save also proves that the defaults are
    // enough for a valid rubric.
    dados.DefineValor("PRONOM", "CONVENIO FARMACIA");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT TIPO FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 701", {empresa}).toString(), "D");
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Eventos, GravarConfereAsFaixasNaOrdem) {
    // These codes must be free: the duplicate check comes before the range check, and an existing
    // row would hide the range message that is expected.
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD IN (950, 905, 899)", {empresa});
    struct Caso {
        const char* tipo;
        int codigo;
        bool grava;
        // A message does not imply a refusal. The deduction at 950 draws the warning and is saved
        // all the same, so grava is stated apart.
        QString mensagem;  // empty: none
    };
    const Caso casos[] = {
        {"D", 950, true, RegrasCodigoEvento::kDesconto},
        {"D", 499, true, RegrasCodigoEvento::kDesconto},
        {"C", 500, false, RegrasCodigoEvento::kProvento},
        {"B", 899, false, RegrasCodigoEvento::kBase},
        {"T", 905, true, {}},
        {"B", 906, false, RegrasCodigoEvento::kDuplicado},  // 906 is a model base
        {"I", 1500, true, {}},
        {"C", 1, false, RegrasCodigoEvento::kDuplicado},
        {"B", 903, false, RegrasCodigoEvento::kDuplicado},  // the duplicate is checked first
    };
    auto r = abre(CadEventos::kTabelaEmpresa, empresa);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.codigo));
        msgs->registros.clear();
        const int antes = contagem("FO_EVENTOS", empresa);
        // Every case starts from the earning defaults, whatever its type; the type and the
        // proposed code are then replaced by the pair under test.
        ASSERT_TRUE(r->IncluirProvento());
        dados.DefineValor("TIPO", c.tipo);
        dados.DefineValor("PROCOD", c.codigo);
        dados.DefineValor("PRONOM", "TESTE");
        EXPECT_EQ(dados.Gravar(), c.grava);
        EXPECT_EQ(contagem("FO_EVENTOS", empresa), antes + (c.grava ? 1 : 0));
        // A refused save leaves the record in edit, so the user can correct it, while an accepted
        // one closes the edit.
        EXPECT_EQ(dados.editando(), !c.grava);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(msgs->registros.empty());
        else
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", c.mensagem}}));
        if (dados.editando()) dados.CancelaEdicao();
    }
    // A base coded 905 is refused by its own rule.
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 905", {empresa});
    msgs->registros.clear();
    ASSERT_TRUE(r->IncluirProvento());
    dados.DefineValor("TIPO", "B");
    dados.DefineValor("PROCOD", 905);
    dados.DefineValor("PRONOM", "TESTE");
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", RegrasCodigoEvento::kTotalizador}}));
}

// Saving a new name on 42, 17, 68 or 61 also rewrites the name of the base paired with it:
// "ADICIONAL 42" turns 947 into "BASE PARA ADICIONAL 42". The rename stays within the same
// company.
TEST_F(Eventos, GravarRenomeiaABaseQueSegueOEvento) {
    // Removes the base paired with 61, to try the save when there is nothing to rename. It must
    // succeed without creating 941.
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 941", {empresa});
    const QString antes945 = nome(empresa, 945);
    struct Caso {
        int evento, base;
    };
    for (const Caso c : {Caso{42, 947}, Caso{17, 940}, Caso{68, 945}, Caso{61, 941}}) {
        SCOPED_TRACE(c.evento);
        ControladorRegistro controlador;  // one rules object per controller
        controlador.DefineConexao(db());
        // Declared after the controller it points to, so it is destroyed before it at the end of
        // each round.
        CadEventos r(&controlador, CadEventos::kTabelaEmpresa, empresa, c.evento);
        r.Configura();
        ASSERT_TRUE(r.Abre());
        ASSERT_EQ(controlador.quantidade(), 1);
        ASSERT_TRUE(controlador.Alterar());
        const QString descricao = QStringLiteral("ADICIONAL %1").arg(c.evento);
        controlador.DefineValor("PRONOM", descricao);
        ASSERT_TRUE(controlador.Gravar());
        if (c.base == 941)
            EXPECT_TRUE(escalar("SELECT COUNT(*) FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 941", {empresa}).toInt() == 0);
        else
            EXPECT_EQ(nome(empresa, c.base), "BASE PARA " + descricao);
    }
    EXPECT_NE(antes945, nome(empresa, 945));
    // Another company's bases stay as they were.
    novaEmpresa(902);
    // Company 902 is filled after the renames, so its 947 shows that the copy does not pick up the
    // names changed in the first company.
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', 902)");
    EXPECT_FALSE(nome(902, 947).startsWith("BASE PARA ADICIONAL"));
    EXPECT_TRUE(msgs->registros.empty());
}

// A rubric may not name itself as its additional one: 42 pointing at 42 is refused. The refusal
// keeps the edit open, and the test goes on in that same edit, changing only the code to 1.
TEST_F(Eventos, BaseParaEventoAdicionalDiferenteDoProprio) {
    auto r = abre(CadEventos::kTabelaEmpresa, empresa, 42);
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("PROVAD", 1);
    dados.DefineValor("PROCOD_VERBA_AD", 42);
    EXPECT_FALSE(dados.Gravar());
    EXPECT_TRUE(dados.editando());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", CadEventos::kVerbaAdIgual}}));
    dados.DefineValor("PROCOD_VERBA_AD", 1);
    QString descricao;
    // Besides accepting the code, the check hands back the name of the rubric found, which is the
    // name of rubric 1 here.
    EXPECT_TRUE(r->VerificaVerbaAd(&descricao));
    EXPECT_EQ(descricao, nome(empresa, 1));
    EXPECT_TRUE(dados.Gravar());
}

TEST_F(Eventos, ExcluirComLancamentosEmQualquerEmpresaERecusado) {
    const int f = admite();
    // The calculated row for rubric 1 is of an employee in the fixture's company, while the
    // deletion below is tried in 902, which has no rows of its own. Only a check across companies
    // can refuse it.
    grava(1, f, 1, 2024, 3, M("30"), M("3000"));
    novaEmpresa(902);
    auto r = abre(CadEventos::kTabelaEmpresa, 902, 1);  // copies the model into 902
    ASSERT_EQ(dados.quantidade(), 1);
    const int antes = contagem("FO_EVENTOS", 902);
    EXPECT_FALSE(dados.Exclui());
    EXPECT_EQ(contagem("FO_EVENTOS", 902), antes);
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", CadEventos::kComLancamentos}}));

    msgs->registros.clear();
    // The counterpart: a rubric just created has no calculated rows, so it can go. One row is
    // added and one removed, which brings the count back to antes.
    ASSERT_TRUE(r->IncluirProvento());
    dados.DefineValor("PRONOM", "PREMIO");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(dados.Exclui());
    EXPECT_EQ(contagem("FO_EVENTOS", 902), antes);
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Eventos, ModeloLeEPropoeSoOModeloENaoCopia) {
    // Code 260 exists only in the fixture's company. Had the proposal read that company's rubrics
    // it would be 261; the 201 expected below shows that it looks at the model alone.
    exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, "
         "PROIRF, PROFGT, TIPO) SELECT GEN_ID(GEN_ID_FO_EVENTOS, 1), ?, 260, 'LIVRE', 100, '01', 'N', 'N', 11, 11, 11, "
         "'C' FROM RDB$DATABASE",
         {empresa});
    novaEmpresa(902);
    dados.sessao.empresa = 902;
    const int modelo = contagem("FO_EVENTOS_CAD_MODELO", 0);
    auto r = abre(CadEventos::kTabelaModelo, 902);
    // The screen is opened with 902 but works on company 0, under which the model rows are stored.
    // The search further down is bound to 0 for the same reason.
    EXPECT_EQ(r->pEmpresa, 0);
    EXPECT_EQ(r->titulo(), "Cadastro de eventos - Modelo");
    EXPECT_EQ(contagem("FO_EVENTOS", 902), 0);  // no copy in the model mode
    ASSERT_TRUE(r->IncluirProvento());
    EXPECT_EQ(dados.valor("PROCOD").toInt(), 201);
    dados.DefineValor("PRONOM", "MODELO NOVO");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(contagem("FO_EVENTOS_CAD_MODELO", 0), modelo + 1);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 201").toInt(), 0);
    EXPECT_EQ(contagem("FO_EVENTOS", 902), 0);
    EXPECT_TRUE(r->sqlBusca().contains("from FO_EVENTOS_CAD_MODELO e"));
    EXPECT_EQ(r->ValoresBusca(), QVariantList{0});
}

TEST_F(Eventos, EmpresaCom149EventosRecebeOModeloEAbreNoCodigo) {
    novaEmpresa(902);
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', 902)");
    const int completo = contagem("FO_EVENTOS", 902);
    // Removes the highest codes until exactly 149 rows remain. The number to delete is worked out
    // from the full count, so the test holds if the model grows.
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = 902 AND PROCOD IN (SELECT FIRST ? PROCOD FROM FO_EVENTOS "
         "WHERE ID_EMPRESA = 902 ORDER BY PROCOD DESC)",
         {completo - 149});
    ASSERT_EQ(contagem("FO_EVENTOS", 902), 149);
    auto r = abre(CadEventos::kTabelaEmpresa, 902, 42);
    EXPECT_EQ(r->titulo(), "Cadastro de eventos");
    // Opening with 149 rows brings back the missing ones before the record is looked up, so the
    // full count and the single record for 42 are both there right after.
    EXPECT_EQ(contagem("FO_EVENTOS", 902), completo);
    ASSERT_EQ(dados.quantidade(), 1);
    EXPECT_EQ(dados.valor("PROCOD").toInt(), 42);
    EXPECT_TRUE(msgs->registros.empty());
}

// The field of the termination form is kept as typed, since the form's
// sub-fields run 66.1 ... 66.10: "66.10" and "66.1" are two codes, a comma
// is the point, nothing or zeros is no field (null); any other text is
// refused naming the field, the record left in edit.
TEST_F(Eventos, CodigoDoTermoDeRescisaoComoDigitado) {
    auto r = abre(CadEventos::kTabelaEmpresa, empresa, 27);
    ASSERT_EQ(dados.quantidade(), 1);
    struct Caso {
        const char* digitado;
        // Three outcomes in one column: a text is the value stored, "-" means null was stored, and
        // nullptr means the save was refused. The spaces around " 112.2 " are dropped before
        // storing.
        const char* gravado;  // nullptr: refused; "-": null
    } casos[] = {{"66.10", "66.10"}, {"66.1", "66.1"}, {"66,10", "66.10"}, {" 112.2 ", "112.2"}, {"66", "66"},
                 {"0", "-"},         {"", "-"},         {"66..1", nullptr}, {"abc", nullptr},   {"66.", nullptr},
                 {".5", nullptr},    {"-66", nullptr},  {"123456.89", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        msgs->registros.clear();
        // Each round opens its own edit: an accepted save closed the previous one, and a refused
        // one was cancelled at the end of its round.
        ASSERT_TRUE(dados.Alterar());
        ASSERT_TRUE(dados.DefineTexto("CODRESCISAO", QString::fromLatin1(c.digitado)));
        EXPECT_EQ(dados.Gravar(), c.gravado != nullptr);
        if (c.gravado) {
            EXPECT_TRUE(msgs->registros.empty());
            // COALESCE shows a null as "-", so "0" and the empty text are proved to store null and
            // not an empty string.
            EXPECT_EQ(escalar("SELECT COALESCE(CODRESCISAO, '-') FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 27",
                              {empresa})
                          .toString(),
                      QString::fromLatin1(c.gravado));
        } else {
            EXPECT_TRUE(dados.editando());
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação",
                                                               CadEventos::kCodigoRescisaoInvalido}}));
            EXPECT_TRUE(CadEventos::kCodigoRescisaoInvalido.contains("\"Cód. rubrica rescisão\""));
            dados.CancelaEdicao();
        }
    }
}

}  // namespace

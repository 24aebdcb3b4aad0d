// The chart of accounts: codes padded to the mask with their nature, the
// parent, duplicate and in-use checks, the reduced-code proposal, the list's
// filters; the charts with their copy, mask typing and guarded delete.
#include "fixture_calculo.h"

#include "mensagens.h"
#include "plano_contas.h"
#include "teste_widgets.h"

namespace zorv::teste {
namespace {

using Registro = MensageiroGravador::Registro;

class PlanoContas : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.DefineConexao(db());
    }
    void plano(int id, const char* mascara) {
        exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (?, ?, ?)",
             {id, QStringLiteral("PLANO %1").arg(id), QString::fromLatin1(mascara)});
    }
    int conta(int plano, const char* completo, int reduzido) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_CO_PLANO_CONTAS, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
             "VALUES (?, ?, ?, ?, 'CONTA', 'D', 0)",
             {id, plano, QString::fromLatin1(completo), reduzido});
        return id;
    }
    // The accounts rules on chart `id`, opened.
    CadPlanoContas& contas(int id) {
        regrasContas.reset();
        regrasContas = std::make_unique<CadPlanoContas>(&dados);
        regrasContas->pEmpresa = empresa;
        regrasContas->pid_Cta_Empresa = id;
        regrasContas->Configura();
        EXPECT_TRUE(regrasContas->Prepara());
        EXPECT_TRUE(regrasContas->Abre());
        return *regrasContas;
    }
    bool inclui(const QString& completo, int reduzido) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("COD_COMPLETO", completo);
        dados.DefineValor("COD_REDUZIDO", reduzido);
        dados.DefineValor("NOME", "NOVA");
        return dados.Gravar();
    }
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    std::unique_ptr<CadPlanoContas> regrasContas;
};

TEST_F(PlanoContas, CodigoNaMascaraNaturezaENivel) {
    plano(1, "9.9.99.999");
    conta(1, "2", 2);
    conta(1, "2.1", 21);
    contas(1);
    ASSERT_TRUE(inclui("2.1.3", 213));
    EXPECT_EQ(escalar("SELECT COD_COMPLETO || ';' || NATUREZA || ';' || NIVEL || ';' || TIPO || ';' || APARECE_BALANCO "
                      "FROM CO_PLANO_CONTAS WHERE COD_REDUZIDO = 213")
                  .toString(),
              "2.1.03;2;3;D;1");
    EXPECT_TRUE(msgs->registros.empty());
    plano(2, "9.9.9.99.999");
    conta(2, "1", 1);
    conta(2, "1.1", 11);
    conta(2, "1.1.1", 111);
    auto& r = contas(2);
    EXPECT_EQ(r.NormalizaCodigo("1.1.1.1"), "1.1.1.01");
    EXPECT_EQ(r.NormalizaCodigo("1.1.1.01.7"), "1.1.1.01.007");
    // The nature from the first digit.
    const std::pair<const char*, int> naturezas[] = {{"1.1", 1}, {"2", 2}, {"3.1", 4}, {"4", 4}, {"5.1", 9}, {"9", 9}};
    for (const auto& [codigo, natureza] : naturezas) EXPECT_EQ(CadPlanoContas::NaturezaDoCodigo(codigo), natureza) << codigo;
}

TEST_F(PlanoContas, VerificacoesDeCodigoEPropostaDoReduzido) {
    plano(1, "9.9.99");
    contas(1);
    EXPECT_EQ(regrasContas->PropostaReduzido("1"), 11);  // empty chart
    conta(1, "1", 1);
    conta(1, "1.1", 1045);
    EXPECT_EQ(regrasContas->PropostaReduzido("1.1.02"), 146);
    EXPECT_EQ(regrasContas->PropostaReduzido("2"), 21);
    contas(1);
    // No parent; a first-level code needs none.
    EXPECT_FALSE(inclui("1.2.01", 300));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                       "- Conta sintética anterior não cadastrada.\r"}}));
    dados.CancelaEdicao();
    msgs->registros.clear();
    ASSERT_TRUE(inclui("3", 3));
    // Taken codes: both lines at once.
    EXPECT_FALSE(inclui("1.1", 1));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, "Código reduzido, já cadastrado.\rCódigo completo, já cadastrado.\r");
    dados.CancelaEdicao();
    // Renaming an account keeps its own codes valid.
    msgs->registros.clear();
    ASSERT_TRUE(dados.Localiza({{"COD_COMPLETO", "1.1"}}));
    ASSERT_TRUE(dados.Edita());
    dados.DefineValor("NOME", "RENOMEADA");
    EXPECT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(PlanoContas, ContaComLancamentoNaoEhExcluida) {
    plano(1, "9.9");
    const int usada = conta(1, "1", 1);
    conta(1, "2", 2);
    exec("INSERT INTO CO_LANCAMENTOS (ID_CO_LANCAMENTOS, ID_EMPRESA, ID_FILIAL, LANCAMENTO, LOTE, DATA, ID_DEBITO, "
         "ID_CREDITO, VALOR) VALUES (1, 0, ?, 1, 1, '2024-03-31', 0, ?, 10)",
         {filial, usada});
    contas(1);
    ASSERT_TRUE(dados.Localiza({{"COD_COMPLETO", "1"}}));
    EXPECT_FALSE(dados.Exclui());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Atenção",
                                                       "Essa conta não pode ser excluída, porque possui lançamentos!"}}));
    ASSERT_TRUE(dados.Localiza({{"COD_COMPLETO", "2"}}));
    EXPECT_TRUE(dados.Exclui());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CO_PLANO_CONTAS WHERE ID_PLANO_CTA = 1").toInt(), 1);
}

TEST_F(PlanoContas, SemPlanoOuSemMascaraFechaATela) {
    auto r = std::make_unique<CadPlanoContas>(&dados);
    r->pEmpresa = empresa;
    r->Configura();
    EXPECT_FALSE(r->Prepara());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Aviso");
    EXPECT_TRUE(msgs->registros[0].texto.endsWith("A tela será fechada."));
    // The company's chart of the year is found by the procedure.
    plano(4, "9.9");
    exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, ?, 2000, 4)", {empresa, filial});
    r->pid_Cta_Empresa = -1;
    EXPECT_TRUE(r->Prepara());
    EXPECT_EQ(r->pid_Cta_Empresa, 4);
    EXPECT_EQ(r->mascara, "9.9");
}

TEST_F(PlanoContas, FiltrosDaLista) {
    struct Caso {
        TipoColunaLista tipo;
        const char* digitado;
        bool ascendente;
        const char* condicao;
        QVariant valor;
    } casos[] = {
        {TipoColunaLista::Inteiro, " 14 ", true, "C >= ?", qlonglong(14)},
        {TipoColunaLista::Inteiro, "14", false, "C <= ?", qlonglong(14)},
        {TipoColunaLista::Inteiro, "1A", true, "", QVariant()},
        {TipoColunaLista::Data, "10/03/202", true, "", QVariant()},
        {TipoColunaLista::Data, "10/03/2024", true, "C = ?", QDate(2024, 3, 10)},
        {TipoColunaLista::Decimal, "12.5", true, "C = ?", QStringLiteral("12.50")},
        {TipoColunaLista::Texto, "caixa ger", true, "upper(C) containing ?", QStringLiteral("CAIXAGER")},
        {TipoColunaLista::Texto, "  ", true, "", QVariant()},
    };
    for (const Caso& k : casos) {
        const FiltroLista f = FiltroDaLista("C", k.tipo, k.digitado, k.ascendente);
        EXPECT_EQ(f.condicao, k.condicao) << k.digitado;
        EXPECT_EQ(f.valor, k.valor) << k.digitado;
    }
}

class GrupoPlano : public PlanoContas {
protected:
    CadGrupoPlanoContas& grupo(int mostrado) {
        regrasGrupo.reset();
        regrasGrupo = std::make_unique<CadGrupoPlanoContas>(&dados);
        regrasGrupo->pEmpresa = empresa;
        regrasGrupo->Configura();
        regrasGrupo->AbreDaEmpresa();
        if (mostrado > 0) { EXPECT_TRUE(regrasGrupo->AplicaLocalizar(mostrado)); }
        return *regrasGrupo;
    }
    std::unique_ptr<CadGrupoPlanoContas> regrasGrupo;
};

TEST_F(GrupoPlano, CopiaSoParaPlanoVazioComAMascara) {
    plano(1, "9.9.99");
    conta(1, "1", 1);
    conta(1, "1.1", 11);
    conta(1, "1.1.01", 111);
    plano(2, "9.9");
    conta(2, "5", 5);
    plano(3, "9");
    auto& g = grupo(2);
    msgs->registros.clear();
    EXPECT_FALSE(g.CopiaPlano(1));
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Plano de contas de destino não está vazio, cópia não efetuada."});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CO_PLANO_CONTAS WHERE ID_PLANO_CTA = 2").toInt(), 1);
    auto& g3 = grupo(3);
    msgs->registros.clear();
    EXPECT_TRUE(g3.CopiaPlano(1));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Cópia finalizada."}}));
    EXPECT_EQ(escalar("SELECT LIST(COD_COMPLETO || '/' || COD_REDUZIDO || '/' || NIVEL, ' ') FROM (SELECT * FROM "
                      "CO_PLANO_CONTAS WHERE ID_PLANO_CTA = 3 ORDER BY COD_COMPLETO)")
                  .toString(),
              "1/1/1 1.1/11/2 1.1.01/111/3");
    EXPECT_EQ(escalar("SELECT MASCARA FROM CO_PLANOS WHERE ID_PLANO_CTA = 3").toString(), "9.9.99");
    // The list leaves the chart shown out; no origin or no chart shown.
    for (const auto& [id, nome] : g3.OutrosPlanos()) EXPECT_NE(id, 3) << nome.toStdString();
    msgs->registros.clear();
    EXPECT_FALSE(g3.CopiaPlano(0));
    EXPECT_EQ(msgs->registros.back().texto, "Selecione o plano a ser copiado.");
}

TEST_F(GrupoPlano, MascaraDigitada) {
    const std::tuple<const char*, bool, const char*> casos[] = {
        {"9..9", false, "9.9"}, {".9.99.", true, "9.99"}, {".9.99.", false, "9.99."}, {"9a.8-9", true, "9.9"}};
    for (const auto& [texto, saindo, esperado] : casos)
        EXPECT_EQ(CadGrupoPlanoContas::LimpaMascara(texto, saindo), esperado) << texto;
    // A new chart starts with the default mask and is saved with the
    // generator's key; a mask typed with stray dots is stored clean.
    auto& g = grupo(0);
    ASSERT_TRUE(dados.Incluir());
    EXPECT_EQ(dados.valor("MASCARA").toString(), "9.9.9.99.999");
    dados.DefineValor("NOME", "NOVO PLANO");
    dados.DefineValor("MASCARA", ".9.99.");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT MASCARA FROM CO_PLANOS WHERE NOME = 'NOVO PLANO'").toString(), "9.99");
    EXPECT_GE(g.ProximoCodigoMostrado(), 2);
}

TEST_F(GrupoPlano, ExclusaoPerguntaPelasEmpresasERecusaComLancamentos) {
    plano(1, "9");
    conta(1, "1", 1);
    conta(1, "2", 2);
    for (int i = 0; i < 12; ++i) {
        const int e = 920 + i;
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, ?)", {e, e, QStringLiteral("EMPRESA %1").arg(e)});
        exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, 1, 2024, 1)", {e});
    }
    grupo(1);
    msgs->registros.clear();
    msgs->respostas = {false};
    EXPECT_FALSE(regrasGrupo->ExcluiPlano());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Confirmação");
    const QString t = msgs->registros[0].texto;
    EXPECT_TRUE(t.startsWith("As Empresas abaixo utilizam o grupo plano de contas:\r920 - EMPRESA 920\r")) << t.toStdString();
    EXPECT_EQ(t.count('\r'), 12);  // the title, 10 names and the blank line
    EXPECT_TRUE(t.endsWith("\r\rDeseja realmente excluir ?"));
    // One company.
    exec("DELETE FROM EMPRESAS_ANUAL WHERE ID_EMPRESA > 920");
    msgs->registros.clear();
    msgs->respostas = {true};
    ASSERT_TRUE(regrasGrupo->ExcluiPlano());
    EXPECT_EQ(msgs->registros[0].texto,
              "A Empresa abaixo utiliza o grupo plano de contas:\r920 - EMPRESA 920\r\rDeseja realmente excluir ?");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CO_PLANO_CONTAS WHERE ID_PLANO_CTA = 1").toInt(), 0);
    EXPECT_EQ(regrasGrupo->pid_cta_Empresa, -1);
    // A chart whose account has an entry stays.
    plano(2, "9");
    const int usada = conta(2, "1", 1);
    exec("INSERT INTO CO_LANCAMENTOS (ID_CO_LANCAMENTOS, ID_EMPRESA, ID_FILIAL, LANCAMENTO, LOTE, DATA, ID_DEBITO, "
         "ID_CREDITO, VALOR) VALUES (1, 0, ?, 1, 1, '2024-03-31', ?, 0, 10)",
         {filial, usada});
    grupo(2);
    msgs->registros.clear();
    EXPECT_FALSE(regrasGrupo->ExcluiPlano());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Atenção",
                                                       "Esse grupo não pode ser excluído, porque possui lançamentos!"}}));
}

}  // namespace
}  // namespace zorv::teste

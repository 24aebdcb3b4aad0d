// Departments and service takers (the complementary-data warning, the two
// key generators, the lotation of a code-150 taker, the in-use guard) and
// the service invoices (INSS withheld, the working-month date rule, the
// month's search); both screens driven offscreen.
#include "apoio_registros.h"

#include "cad_departamento.h"
#include "contexto.h"
#include "frm_cad_departamento.h"
#include "frm_cad_notas_tomadoras.h"
#include "frm_pesq_padrao.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

const QString kComplementares = QStringLiteral("Os dados complementares devem ser preenchidos para códigos 150 e 155.");
const QString kLotacaoEmUso = QStringLiteral("Essa lotação está sendo usada em outro Departamento/Obra.");
const QString kForaDoMovimento = QStringLiteral("Data de emissão fora do movimento aberto");

class Departamentos : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.filial = filial;
    }
    int lotacao(const char* descricao) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_CAD, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO) "
             "VALUES (?, ?, ?, 1)",
             {id, descricao, empresa});
        return id;
    }
    // A new department through the rules; true when saved.
    bool novo(CadDepartamento& regras, const QString& nome, int codigo, QVariant lotacao = {}, QString endereco = {}) {
        if (!dados.Incluir()) return false;
        dados.DefineValor("DEPNOM", nome);
        dados.DefineValor("DEPPRI", codigo);
        if (lotacao.isValid()) dados.DefineValor("ID_LOTACAO_TRIBUTARIA", lotacao);
        if (!endereco.isEmpty()) dados.DefineValor("DEPEND", endereco);
        const bool ok = dados.Gravar();
        if (!ok) dados.CancelaEdicao();
        (void)regras;
        return ok;
    }
};

TEST_F(Departamentos, DadosComplementaresSoAvisamEONovoTemOsDoisGeradoresEAEmpresa) {
    CadDepartamento regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    struct Caso {
        int codigo;
        const char* endereco;
        bool avisa;
    } casos[] = {
        {115, "", false},
        {155, "", true},
        {150, "", true},
        {211, "", true},
        {155, "RUA DAS OBRAS, 10", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        msgs->registros.clear();
        const int id = proximo("GEN_ID_FO_DEPARTAMENTOS");
        const int codigo = proximo("GEN_DEPCOD");
        ASSERT_TRUE(novo(regras, QStringLiteral("DEP %1 %2").arg(k.codigo).arg(QLatin1String(k.endereco)).trimmed(),
                         k.codigo, {}, k.endereco));
        if (k.avisa)
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", kComplementares}}));
        else
            EXPECT_TRUE(msgs->registros.empty());
        EXPECT_EQ(dados.valor("ID_DEPARTAMENTOS").toInt(), id);
        QSqlQuery q = executar(db(),
                               "SELECT DEPCOD, ID_EMPRESA, DEPPRI, DEPTIP, ID_LOTACAO_TRIBUTARIA FROM FO_DEPARTAMENTOS "
                               "WHERE ID_DEPARTAMENTOS = ?",
                               {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), codigo);
        EXPECT_EQ(q.value(1).toInt(), empresa);
        EXPECT_EQ(q.value(2).toInt(), k.codigo);
        EXPECT_EQ(q.value(3).toInt(), 1);  // CNPJ
        EXPECT_EQ(q.value(4).toInt(), 0);  // no lotation chosen
    }
    // A save of a saved record keeps its department code.
    const int codigo = dados.valor("DEPCOD").toInt();
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("DEPNOM", "OBRA CENTRO");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(dados.valor("DEPCOD").toInt(), codigo);
}

TEST_F(Departamentos, LotacaoDeUmTomador150NaoSeReparte) {
    CadDepartamento regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    const int norte = lotacao("LOTACAO NORTE");
    const int sul = lotacao("LOTACAO SUL");
    const QString end = QStringLiteral("AV. BRASIL, 1");

    // Two works (155) may share one.
    ASSERT_TRUE(novo(regras, "OBRA A", 155, norte, end));
    ASSERT_TRUE(novo(regras, "OBRA B", 155, norte, end));
    EXPECT_TRUE(msgs->registros.empty());

    // A taker of code 150 may not take a lotation another department uses.
    const auto conta = [&] { return escalar("SELECT COUNT(*) FROM FO_DEPARTAMENTOS").toInt(); };
    const int antes = conta();
    EXPECT_FALSE(novo(regras, "PRESTADOR A", 150, norte, end));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", kLotacaoEmUso}}));
    EXPECT_EQ(conta(), antes);

    msgs->registros.clear();
    ASSERT_TRUE(novo(regras, "PRESTADOR A", 150, sul, end));
    const int prestador = dados.valor("ID_DEPARTAMENTOS").toInt();
    ASSERT_FALSE(novo(regras, "PRESTADOR B", 150, sul, end));
    EXPECT_EQ(msgs->registros.back().texto, kLotacaoEmUso);
    // The taker itself is no other department: saving it again is fine.
    msgs->registros.clear();
    ASSERT_TRUE(regras.AbreChave(prestador));
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("DEPNOM", "PRESTADOR A LTDA");
    EXPECT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());
    // The same lotation in another company is another matter.
    dados.sessao.empresa = outra;
    EXPECT_TRUE(novo(regras, "PRESTADOR C", 150, sul, end));
    dados.sessao.empresa = empresa;

    // Without a lotation there is nothing to share.
    EXPECT_TRUE(novo(regras, "PRESTADOR D", 150, 0, end));
    EXPECT_TRUE(novo(regras, "PRESTADOR E", 150, 0, end));

    // The look-up's text gives the lotation; anything but a number is none.
    QString texto = QString::number(norte);
    regras.textoLotacao = [&] { return texto; };
    msgs->registros.clear();
    EXPECT_FALSE(novo(regras, "PRESTADOR F", 150, {}, end));
    EXPECT_EQ(msgs->registros.back().texto, kLotacaoEmUso);
    texto = QStringLiteral("abc");
    ASSERT_TRUE(novo(regras, "PRESTADOR F", 150, norte, end));
    EXPECT_EQ(escalar("SELECT ID_LOTACAO_TRIBUTARIA FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = ?",
                      {dados.valor("ID_DEPARTAMENTOS")}).toInt(),
              0);
}

// A name already given to a department of the company, in any case and
// spacing, is refused naming the one that has it; another company may use
// it, and a department keeps its own.
TEST_F(Departamentos, NomeRepetidoNaEmpresaERecusado) {
    CadDepartamento regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(novo(regras, "VENDAS", 115));
    const int codigo = dados.valor("DEPCOD").toInt();
    const int vendas = dados.valor("ID_DEPARTAMENTOS").toInt();
    const auto conta = [&] { return escalar("SELECT COUNT(*) FROM FO_DEPARTAMENTOS").toInt(); };
    const int antes = conta();
    msgs->registros.clear();
    EXPECT_FALSE(novo(regras, " vendas ", 115));
    EXPECT_EQ(msgs->textos(), std::vector<QString>{QStringLiteral(
                                  "Já existe o departamento %1 - vendas nesta empresa: informe outro nome.")
                                                       .arg(codigo)});
    EXPECT_EQ(conta(), antes);
    dados.sessao.empresa = outra;
    EXPECT_TRUE(novo(regras, "VENDAS", 115));
    dados.sessao.empresa = empresa;
    ASSERT_TRUE(regras.AbreChave(vendas));
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("DEPCEP", "01001-000");
    EXPECT_TRUE(dados.Gravar());
}

// A department's FAP (declared in its S-1005 as the establishment's) keeps
// four decimals and lies between 0.5000 and 2.0000 (Decreto 3.048/1999 art.
// 202-A): the save refuses another value naming the field; empty or 0 is
// none.
TEST_F(Departamentos, FapComQuatroCasasDentroDaFaixa) {
    CadDepartamento regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(novo(regras, "OBRA", 115));
    const int id = dados.valor("ID_DEPARTAMENTOS").toInt();
    struct Caso {
        const char* fap;  // nullptr: empty
        bool grava;
    } casos[] = {{"1.2345", true}, {"0.4999", false}, {"2.0001", false}, {"2.0000", true}, {nullptr, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fap ? c.fap : "vazio");
        const QVariant antes = escalar("SELECT PERC_FAP FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = ?", {id});
        ASSERT_TRUE(regras.AbreChave(id));
        ASSERT_TRUE(dados.Alterar());
        if (c.fap) dados.DefineMoeda("PERC_FAP", *Moeda::deTexto(c.fap, 4));
        else dados.DefineValor("PERC_FAP", QVariant());
        msgs->registros.clear();
        EXPECT_EQ(dados.Gravar(), c.grava);
        const QVariant gravado = escalar("SELECT PERC_FAP FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = ?", {id});
        if (c.grava) {
            EXPECT_TRUE(msgs->registros.empty());
            if (c.fap) EXPECT_EQ(Moeda::deTexto(gravado.toString().toStdString(), 4), Moeda::deTexto(c.fap, 4));
            else EXPECT_TRUE(gravado.isNull());
        } else {
            EXPECT_EQ(msgs->textos(), std::vector<QString>{QStringLiteral(
                                          "O campo \"% FAP\" deve ficar entre 0,5000 e 2,0000; deixe-o vazio ou 0 "
                                          "quando não houver FAP (vale 1,0000).")});
            EXPECT_EQ(gravado, antes);
            dados.CancelaEdicao();
        }
    }
}

TEST_F(Departamentos, BuscaSoDaEmpresaEExclusaoGuardada) {
    CadDepartamento regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    dados.sessao.empresa = outra;
    ASSERT_TRUE(novo(regras, "EXPEDICAO", 115));
    dados.sessao.empresa = empresa;
    EXPECT_EQ(busca(DeclaracaoDepartamento(), regras), QStringList{"PRODUCAO"});

    // The fixture's department is the history of an admitted employee.
    const int bia = admite({.nome = "BIA SOUZA"});
    ASSERT_TRUE(regras.AplicaLocalizar(departamento));
    ASSERT_EQ(dados.valor("DEPNOM").toString(), "PRODUCAO");
    msgs->registros.clear();
    msgs->respostas = {true, true};
    EXPECT_FALSE(dados.Excluir());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1],
              (Registro{IconeMensagem::Atencao, "Atenção",
                        QStringLiteral("Este departamento não pode ser excluído pois está sendo utilizado!\r\n"
                                       "Funcionário: (id:%1) - Nome:BIA SOUZA")
                            .arg(bia)}));
    const auto conta = [&] {
        return escalar("SELECT COUNT(*) FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = ?", {departamento}).toInt();
    };
    EXPECT_EQ(conta(), 1);
    exec("DELETE FROM FO_F_DEPARTAMENTO WHERE ID_DEPARTAMENTO = ?", {departamento});
    exec("UPDATE FO_FUNCIONARIOS SET DEPARTAMENTO = NULL WHERE DEPARTAMENTO = ?", {departamento});
    EXPECT_TRUE(dados.Excluir());
    EXPECT_EQ(conta(), 0);
}

// ---- Service invoices -----------------------------------------------------------------

class NotasTomadoras : public Departamentos {
protected:
    void SetUp() override {
        Departamentos::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP, DEPPRI) "
             "VALUES (GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1), ?, 77, 'CONSTRUTORA ALFA', 1, 150)",
             {empresa});
        regras.pEmpresa = empresa;
        regras.pAno = 2024;
        regras.pMes = 2;
        regras.Configura();
        ASSERT_TRUE(regras.Abre());
    }
    bool nota(const char* emissao, const char* base = "1000,00", const char* taxa = "11,00", QVariant tomador = 77) {
        if (!dados.Incluir()) return false;
        if (tomador.isValid()) dados.DefineValor("RETDEP", tomador);
        dados.DefineValor("RETEMI", QDate::fromString(QLatin1String(emissao), "dd/MM/yyyy"));
        dados.DefineValor("RETNUM", 123);
        dados.DefineTexto("RETVBA", QLatin1String(base));
        dados.DefineTexto("RETPRE", QLatin1String(taxa));
        const bool ok = dados.Gravar();
        if (!ok) dados.CancelaEdicao();
        return ok;
    }
    CadNotasTomadoras regras{&dados};
};

TEST_F(NotasTomadoras, RetidoEhBaseVezesPercentualSobreCem) {
    struct Caso {
        const char* base;
        const char* taxa;
        const char* retido;
    } casos[] = {
        {"1000.00", "11.00", "110.00"},
        {"1234.56", "11.00", "135.80"},  // 135.8016
        {"333.33", "3.50", "11.67"},     // 11.66655
        {"0.05", "11.00", "0.01"},       // 0.0055, half up
        {"2500.00", "0.00", "0.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.base);
        const Moeda r = CadNotasTomadoras::Retido(*Moeda::deTexto(k.base, 2), *Moeda::deTexto(k.taxa, 2));
        EXPECT_EQ(r.texto(2), k.retido);
    }
    ASSERT_TRUE(dados.Incluir());
    EXPECT_FALSE(regras.Retido().has_value());
    dados.DefineTexto("RETVBA", "1.000,00");
    dados.DefineTexto("RETPRE", "11");
    ASSERT_TRUE(regras.Retido().has_value());
    EXPECT_EQ(regras.Retido()->texto(2), "110.00");
}

TEST_F(NotasTomadoras, EmissaoDentroDoMesDeTrabalhoEChavesDaNota) {
    struct Caso {
        const char* emissao;
        bool aceita;
    } casos[] = {
        {"01/02/2024", true}, {"29/02/2024", true}, {"01/03/2024", false}, {"31/01/2024", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.emissao);
        msgs->registros.clear();
        const int codigo = proximo("GEN_RETCOD");
        const int antes = escalar("SELECT COUNT(*) FROM FO_NOTAS_SERVICO").toInt();
        EXPECT_EQ(nota(k.emissao), k.aceita);
        if (k.aceita) {
            EXPECT_TRUE(msgs->registros.empty());
            QSqlQuery q = executar(db(), "SELECT RETDEP, ID_EMPRESA, CAST(RETVBA AS VARCHAR(20)), RETNUM "
                                         "FROM FO_NOTAS_SERVICO WHERE RETCOD = ?",
                                   {codigo});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 77);
            EXPECT_EQ(q.value(1).toInt(), empresa);
            EXPECT_EQ(q.value(2).toString(), "1000.00");
            EXPECT_EQ(q.value(3).toInt(), 123);
        } else {
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", kForaDoMovimento}}));
            EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_NOTAS_SERVICO").toInt(), antes);
        }
    }
    // An invoice names its taker.
    msgs->registros.clear();
    EXPECT_FALSE(nota("10/02/2024", "100,00", "11,00", QVariant()));
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"O preenchimento dos seguintes campos é obrigatório:\r\rTomador\r"});
}

TEST_F(NotasTomadoras, BuscaSoAsNotasDoMesDeTrabalho) {
    ASSERT_TRUE(nota("05/02/2024"));
    const int fevereiro = dados.valor("RETCOD").toInt();
    regras.pMes = 3;
    ASSERT_TRUE(nota("05/03/2024", "500,00"));
    regras.pMes = 2;
    exec("INSERT INTO FO_NOTAS_SERVICO (RETCOD, RETDEP, RETEMI, RETVBA, RETPRE, ID_EMPRESA) "
         "VALUES (GEN_ID(GEN_RETCOD, 1), 77, '2024-02-10', 10, 11, ?)",
         {outra});
    EXPECT_EQ(busca(DeclaracaoNotasTomadoras(), regras, 0), QStringList{QString::number(fevereiro)});
    EXPECT_EQ(busca(DeclaracaoNotasTomadoras(), regras), QStringList{"CONSTRUTORA ALFA"});
    ASSERT_TRUE(regras.AplicaLocalizar(fevereiro));
    EXPECT_EQ(dados.valor("RETEMI").toDate(), QDate(2024, 2, 5));
}

// ---- The screens --------------------------------------------------------------------------

TEST_F(Departamentos, TelaMostraOPainelComplementarForaDo115) {
    const int norte = lotacao("LOTACAO NORTE");
    TFrmCadDepartamento f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    entregaSessao(f);
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Cadastro de departamentos e tomador de serviços");
    EXPECT_EQ(f.pagDados->count(), 1);
    f.BtIncluir->click();
    EXPECT_FALSE(f.gbComplementares->isVisibleTo(&f));
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("DEPNOM")), "OBRA DO PORTO");
    f.opcao("DEPPRI", "155")->click();
    EXPECT_TRUE(f.gbComplementares->isVisibleTo(&f));
    EXPECT_FALSE(f.editor("INDICATIVO_PAT")->isEnabled());
    f.FrmPesqLotacao->pBuscaDados(QString::number(norte), "I");
    EXPECT_EQ(f.FrmPesqLotacao->lbl_Desc->text(), "LOTACAO NORTE");
    f.BtGravar->click();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{kComplementares});
    const int id = f.cdsDados->valor("ID_DEPARTAMENTOS").toInt();
    EXPECT_EQ(escalar("SELECT ID_LOTACAO_TRIBUTARIA FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = ?", {id}).toInt(),
              norte);
    f.opcao("DEPPRI", "115")->click();
    EXPECT_FALSE(f.gbComplementares->isVisibleTo(&f));
    f.BtCancelar->click();
    f.BtSair->click();
}

TEST_F(NotasTomadoras, TelaMostraORetidoEOTomador) {
    TFrmCadNotasTomadoras f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 2;
    sessaoDasPesquisas(f, empresa);  // the taker look-up lists the screen's company
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Notas  para tomadoras de serviço");
    f.BtIncluir->click();
    f.FrmPesqTomador->pBuscaDados("77", "I");
    EXPECT_EQ(f.FrmPesqTomador->lbl_Desc->text(), "CONSTRUTORA ALFA");
    emit f.FrmPesqTomador->escolheu();
    EXPECT_EQ(f.cdsDados->valor("RETDEP").toInt(), 77);
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("RETEMI")), "29/02/2024");
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("RETVBA")), "1000,00");
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("RETPRE")), "11");
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(f.edRetido->text(), "110,00");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_NOTAS_SERVICO WHERE RETDEP = 77").toInt(), 1);
    f.BtSair->click();
}

}  // namespace

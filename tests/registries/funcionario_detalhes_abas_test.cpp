// The employee's detail tabs: dependants, acquisition periods and their
// enjoyment, materials and transport lines, photo and history, and the
// buttons of the last tab. Rows of the sets reach the database with the
// employee's save.
#include "apoio_registros.h"

#include "banco.h"
#include "cad_funcionario.h"
#include "detalhes_funcionario.h"
#include "frm_cad_funcionario.h"
#include "frm_funcionario_detalhes.h"
#include "registro_telas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace zorv;
using zorv::teste::FixtureRegistros;

namespace {

class DetalhesTeste : public FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.filial = filial;
        regras = std::make_unique<CadFuncionario>(&dados);
        regras->Configura();
        regras->pEmpresa = empresa;
        regras->pFilial = filial;
        RegistroTelas::Registra(QStringLiteral("TFrmCadCat"), [this](const ContextoTela& c) {
            telas.push_back({c.tela, c.p.codigo});
            return 0;
        });
    }
    void TearDown() override {
        RegistroTelas::Remove(QStringLiteral("TFrmCadCat"));
        regras.reset();
        FixtureRegistros::TearDown();
    }
    // Opens the registry on an employee admitted on `admissao`, working
    // month `mes`/`ano`.
    int abre(QDate admissao = QDate(2020, 1, 2), int ano = 2024, int mes = 5) {
        Admissao a;
        a.admissao = admissao;
        const int id = admite(a);
        // What the registry requires besides the fixture's columns.
        exec("update fo_funcionarios set funnct = '1990-03-04', funesc = '07', funcpf = '529.982.247-25', funsex = 'F' "
             "where id_funcionario = ?",
             {id});
        dados.sessao.movimento = QDate(ano, mes, 1);
        regras->pAno = ano;
        regras->pMes = mes;
        regras->pCodigo = id;
        EXPECT_TRUE(regras->Abre());
        return id;
    }
    DetalhesFuncionario& d() { return regras->detalhes(); }
    int conta(const char* tabela, int id) {
        return escalar(QStringLiteral("select count(*) from %1 where id_funcionario = ?").arg(QLatin1String(tabela)), {id})
            .toInt();
    }
    // A complete dependant: daughter, no alimony chosen.
    void preencheDependente(const char* nome) {
        auto& e = d().dep;
        e.nome = QString::fromUtf8(nome);
        e.nascimento = QStringLiteral("15/06/2015");
        e.sexo = 0;
        e.parentesco = 2;  // "03 - Filho(a) ou enteado(a)"
        e.condicao = 1;
        e.familia = 1;
        e.renda = 0;
    }

    std::unique_ptr<CadFuncionario> regras;
    std::vector<std::pair<QString, int>> telas;
};

TEST_F(DetalhesTeste, DependentesGravamComOFuncionarioEONomeEhAChave) {
    const int id = abre();
    d().EntraDependentes();
    EXPECT_EQ(d().vSeqDependente, 1);
    preencheDependente("ANA");
    ASSERT_TRUE(d().GravaDependente());
    EXPECT_EQ(dados.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 0);  // waits for the employee
    // Same name: the dependant changes, no second row.
    preencheDependente("ANA");
    d().dep.sexo = 1;
    d().dep.pensao = 1;
    ASSERT_TRUE(d().GravaDependente());
    EXPECT_TRUE(d().dep.nome.isEmpty());
    preencheDependente("BRUNO");
    ASSERT_TRUE(d().GravaDependente());
    ASSERT_TRUE(regras->Gravar()) << (msgs->textos().empty() ? std::string() : msgs->textos().back().toStdString());
    EXPECT_TRUE(msgs->registros.empty());

    QSqlQuery q = executar(db(),
                           QStringLiteral("select fdpnum, fdpnom, fdpsex, fdpnct, fdppar, fdpcon, fdpins, fdpirf, fdppensao "
                                          "from fo_funcionarios_dep where id_funcionario = ? order by fdpnum"),
                           {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("M"));
    EXPECT_EQ(q.value(3).toDate(), QDate(2015, 6, 15));
    EXPECT_EQ(q.value(4).toInt(), 3);
    EXPECT_EQ(q.value(5).toInt(), 2);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(8).toInt(), -1);  // alimony list left empty
    EXPECT_FALSE(q.next());

    // Double-click loads the row back; the kinship by its code.
    d().CarregaDependente(1);
    EXPECT_EQ(d().dep.nome, QStringLiteral("BRUNO"));
    EXPECT_EQ(d().dep.nascimento, QStringLiteral("15/06/2015"));
    EXPECT_EQ(d().dep.parentesco, 2);
    EXPECT_EQ(d().dep.condicao, 1);
    EXPECT_EQ(d().dep.sexo, 0);
    EXPECT_EQ(d().dep.pensao, -1);
}

TEST_F(DetalhesTeste, ProximoDependenteDepoisDoMaiorGravado) {
    const int id = abre();
    for (int n : {1, 3})
        exec("insert into fo_funcionarios_dep (id_funcionario, fdpnum, fdpnom, fdpsex, fdpnct, fdppar, fdpcon) "
             "values (?, ?, ?, 'F', '2010-01-01', 3, 1)",
             {id, n, QStringLiteral("DEP %1").arg(n)});
    regras->CarregaFuncionario(id);
    d().EntraDependentes();
    EXPECT_EQ(d().vSeqDependente, 4);
    preencheDependente("NOVO");
    ASSERT_TRUE(d().GravaDependente());
    ASSERT_TRUE(regras->Gravar());
    EXPECT_EQ(escalar("select fdpnum from fo_funcionarios_dep where fdpnom = 'NOVO'").toInt(), 4);
}

TEST_F(DetalhesTeste, DependenteIncompletoListaOQueFaltaENadaMuda) {
    abre();
    preencheDependente("ANA");
    d().dep.nascimento = QStringLiteral("15/06");
    d().dep.parentesco = -1;
    d().dep.renda = -1;
    EXPECT_FALSE(d().GravaDependente());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(msgs->registros[0].icone, IconeMensagem::Atencao);
    EXPECT_EQ(msgs->registros[0].texto, QStringLiteral("Obrigatório informar:\r\nData Nasc.\r\nParentesco\r\nImp.Renda\r\n"));
    EXPECT_EQ(d().dep.nome, QStringLiteral("ANA"));  // what was typed stays
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(d().dependentes.quantidade(), 0);
    // A whole date that does not exist, and a name past its 60 characters,
    // are refused naming the field, never taken as a blank or cut.
    preencheDependente("ANA");
    d().dep.nascimento = QStringLiteral("31/02/2015");
    msgs->registros.clear();
    EXPECT_FALSE(d().GravaDependente());
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Data inválida em \"Data Nasc.\": informe a data completa no "
                                                   "formato dd/mm/aaaa."});
    preencheDependente(std::string(61, 'A').c_str());
    msgs->registros.clear();
    EXPECT_FALSE(d().GravaDependente());
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"O campo \"Nome\" aceita no máximo 60 caracteres e o texto "
                                                   "informado tem 61: encurte-o antes de gravar."});
    EXPECT_EQ(d().dependentes.quantidade(), 0);
}

// The dependant's CPF is checked as the employee's: a wrong check digit is
// refused with its box; a blank mask or a right number pass.
TEST_F(DetalhesTeste, CpfDoDependenteConferido) {
    const int id = abre();
    d().EntraDependentes();
    preencheDependente("ANA");
    d().dep.cpf = "123.456.789-00";
    EXPECT_FALSE(d().GravaDependente());
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{"CPF do dependente inválido: confira o número e os dígitos verificadores."});
    EXPECT_EQ(d().dep.cpf, "123.456.789-00");  // what was typed stays
    EXPECT_EQ(d().dependentes.quantidade(), 0);
    d().dep.cpf = "529.982.247-25";
    ASSERT_TRUE(d().GravaDependente());
    preencheDependente("BRUNO");
    d().dep.cpf = "   .   .   -  ";
    ASSERT_TRUE(d().GravaDependente());
    ASSERT_TRUE(regras->Gravar());
    EXPECT_EQ(escalar("select count(*) from fo_funcionarios_dep where id_funcionario = ? and fdpcpf is null", {id})
                  .toInt(),
              1);
    EXPECT_EQ(escalar("select fdpcpf from fo_funcionarios_dep where fdpnom = 'ANA'").toString().trimmed(),
              "529.982.247-25");
}

TEST_F(DetalhesTeste, CancelarOFuncionarioDescartaDependentes) {
    const int id = abre();
    d().EntraDependentes();
    preencheDependente("ANA");
    ASSERT_TRUE(d().GravaDependente());
    msgs->respostas = {true};
    ASSERT_TRUE(regras->Cancelar());
    EXPECT_EQ(d().dependentes.quantidade(), 0);
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 0);
}

TEST_F(DetalhesTeste, ExcluirDependentePerguntaAntes) {
    const int id = abre();
    exec("insert into fo_funcionarios_dep (id_funcionario, fdpnum, fdpnom, fdpsex, fdpnct, fdppar, fdpcon) "
         "values (?, 1, 'ANA', 'F', '2010-01-01', 3, 1)",
         {id});
    regras->CarregaFuncionario(id);
    msgs->respostas = {false, true};
    EXPECT_FALSE(d().ExcluiDependente());
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 1);
    EXPECT_TRUE(d().ExcluiDependente());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[0].texto, QStringLiteral("Deseja excluir esse item ?"));
    EXPECT_EQ(msgs->registros[0].titulo, QStringLiteral("Confirmação"));
    // The delete waits for the employee's save: cancelling brings the row
    // back, saving deletes it.
    EXPECT_EQ(d().dependentes.quantidade(), 0);
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 1);
    EXPECT_TRUE(regras->dados()->editando());
    regras->dados()->CancelaEdicao();
    EXPECT_EQ(d().dependentes.quantidade(), 1);
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 1);
    msgs->respostas = {true};
    ASSERT_TRUE(d().ExcluiDependente());
    ASSERT_TRUE(regras->Gravar());
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 0);
    EXPECT_EQ(d().dependentes.quantidade(), 0);
}

TEST_F(DetalhesTeste, PrimeiroPeriodoAutomatico) {
    const struct {
        QDate admissao;
        int ano, mes;
        QDate esperado;  // invalid: no period
    } casos[] = {
        {QDate(2015, 3, 10), 2024, 5, QDate(2024, 3, 10)},
        {QDate(2015, 3, 10), 2024, 2, QDate()},
        {QDate(2016, 2, 29), 2023, 5, QDate(2023, 2, 28)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.admissao.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.mes));
        const int id = abre(c.admissao, c.ano, c.mes);
        d().EntraFerias();
        if (!c.esperado.isValid()) {
            EXPECT_EQ(d().ferias.quantidade(), 0);
            EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
            continue;
        }
        ASSERT_EQ(d().ferias.quantidade(), 1);
        ASSERT_TRUE(regras->Gravar());
        QSqlQuery q = executar(db(), QStringLiteral("select inicio_per_aquis, situacao from fo_funcionarios_ferias "
                                                    "where id_funcionario = ?"),
                               {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), c.esperado);
        EXPECT_EQ(q.value(1).toInt(), 1);
        // A second visit adds nothing.
        d().EntraFerias();
        EXPECT_EQ(d().ferias.quantidade(), 1);
    }
}

TEST_F(DetalhesTeste, PeriodoSemSituacaoEhPendenteEGravaOFuncionario) {
    const int id = abre();
    d().per.inicio = QStringLiteral("02/01/2023");
    ASSERT_TRUE(d().GravaPeriodo());
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(escalar("select situacao from fo_funcionarios_ferias where id_funcionario = ?", {id}).toInt(), 0);
    EXPECT_EQ(itens_funcionario::TextoSituacao(d().ferias.valor(QStringLiteral("SITUACAO")).toInt()),
              QStringLiteral("PENDENTE"));

    // Changing the loaded period keeps its key.
    d().CarregaPeriodo(0);
    d().per.situacao = 2;
    ASSERT_TRUE(d().GravaPeriodo());
    EXPECT_EQ(conta("FO_FUNCIONARIOS_FERIAS", id), 1);
    EXPECT_EQ(escalar("select situacao from fo_funcionarios_ferias where id_funcionario = ?", {id}).toInt(), 3);

    d().per.inicio = QStringLiteral("  ");
    EXPECT_FALSE(d().GravaPeriodo());
    EXPECT_EQ(msgs->textos().back(), QStringLiteral("Obrigatório informar data início."));
}

TEST_F(DetalhesTeste, GozoComMesmoInicioSubstituiALinha) {
    const int id = abre();
    d().per.inicio = QStringLiteral("02/01/2023");
    ASSERT_TRUE(d().GravaPeriodo());
    auto& g = d().gz;
    g.inicio = QStringLiteral("01/02/2024");
    g.termino = QStringLiteral("20/02/2024");
    g.abono = QStringLiteral("10");
    g.dias = QStringLiteral("20");
    g.adDecimo = 1;
    g.tipo = 1;
    ASSERT_TRUE(d().GravaGozo());
    EXPECT_TRUE(g.inicio.isEmpty());

    g.inicio = QStringLiteral("01/02/2024");
    g.termino = QStringLiteral("01/03/2024");
    g.abono.clear();
    g.dias = QStringLiteral("30");
    g.adDecimo = 0;
    g.tipo = 0;
    ASSERT_TRUE(d().GravaGozo());
    EXPECT_TRUE(msgs->registros.empty());
    QSqlQuery q = executar(db(),
                           QStringLiteral("select g.termino_gozo, g.abono, g.dias, g.ad_decimo, g.tipo_ferias, g.ano, g.mes "
                                          "from fo_funcionarios_ferias_gozo g join fo_funcionarios_ferias f "
                                          "on f.id_func_ferias = g.id_func_ferias where f.id_funcionario = ?"),
                           {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 30);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(q.value(5).toInt(), 2024);
    EXPECT_EQ(q.value(6).toInt(), 2);
    EXPECT_FALSE(q.next());

    g.inicio = QStringLiteral("01/04/2024");
    g.termino.clear();
    EXPECT_FALSE(d().GravaGozo());
    EXPECT_EQ(msgs->textos().back(), QStringLiteral("Obrigatório informar data inicio e término."));
}

// The automatic period waits for the employee; an enjoyment of it stores
// the employee first, as the enjoyment row refers to its period.
TEST_F(DetalhesTeste, GozoDoPeriodoAutomaticoGravaOFuncionarioAntes) {
    const int id = abre(QDate(2015, 3, 10), 2024, 5);
    d().EntraFerias();
    d().gz.inicio = QStringLiteral("01/05/2024");
    d().gz.termino = QStringLiteral("30/05/2024");
    ASSERT_TRUE(d().GravaGozo());
    EXPECT_EQ(conta("FO_FUNCIONARIOS_FERIAS", id), 1);
    // (the sample's employees have enjoyments of their own)
    EXPECT_EQ(escalar("select count(*) from fo_funcionarios_ferias_gozo g join fo_funcionarios_ferias p "
                      "on p.id_func_ferias = g.id_func_ferias where p.id_funcionario = ?",
                      {id})
                  .toInt(),
              1);
}

TEST_F(DetalhesTeste, MateriaisELinhas) {
    const int id = abre();
    exec("insert into fo_material (matcod, id_empresa, matnom, matesp) values (7, ?, 'BOTA', 'E')", {empresa});
    exec("insert into fo_empresas_transporte (etrcod, etrnom, etrlin, etriti, etrvpa) values (5, 'VIACAO', '101', "
         "'CENTRO', 4.50)");
    d().AbreMateriais();
    d().AbreLinhas();
    EXPECT_EQ(d().NomeMaterial(7), QStringLiteral("BOTA"));
    EXPECT_EQ(d().NomeLinha(5), QStringLiteral("101 - CENTRO"));

    // The editors' checks.
    EXPECT_FALSE(d().GravaMaterial());
    d().mat.material = 7;
    EXPECT_FALSE(d().GravaMaterial());
    EXPECT_FALSE(d().GravaLinha());
    EXPECT_EQ(msgs->textos(), (std::vector<QString>{QStringLiteral("Obrigatório informar Nome do material."),
                                                   QStringLiteral("Obrigatório informar data entrega."),
                                                   QStringLiteral("Obrigatório informar nome da linha.")}));

    d().mat.entrega = QStringLiteral("03/04/2024");
    d().mat.quantidade = QStringLiteral("2");
    ASSERT_TRUE(d().GravaMaterial());
    d().vt.linha = 5;
    d().vt.quantidade = QStringLiteral("4");
    ASSERT_TRUE(d().GravaLinha());
    EXPECT_EQ(conta("FO_F_MATERIAL", id), 0);
    ASSERT_TRUE(regras->Gravar());
    EXPECT_TRUE(escalar("select data_devolucao from fo_f_material where id_funcionario = ?", {id}).isNull());
    EXPECT_EQ(escalar("select quantidade from fo_funcionarios_vt where id_funcionario = ?", {id}).toInt(), 4);

    // A return date is written; an empty one later leaves it; one before
    // 2000 is not written.
    const struct {
        const char* devolucao;
        QDate esperado;
    } casos[] = {{"10/04/2024", QDate(2024, 4, 10)}, {"", QDate(2024, 4, 10)}, {"01/01/1999", QDate(2024, 4, 10)}};
    for (const auto& c : casos) {
        d().CarregaMaterial(0);
        EXPECT_NE(d().vid_funcio_mat, 0);
        d().mat.devolucao = QString::fromLatin1(c.devolucao);
        ASSERT_TRUE(d().GravaMaterial());
        ASSERT_TRUE(regras->Gravar());
        EXPECT_EQ(escalar("select data_devolucao from fo_f_material where id_funcionario = ?", {id}).toDate(), c.esperado)
            << c.devolucao;
    }
    EXPECT_EQ(conta("FO_F_MATERIAL", id), 1);
}

TEST_F(DetalhesTeste, ExcluirFotoMantemOHistorico) {
    const int id = abre();
    const QByteArray jpeg("\xff\xd8\xff\xe0 foto", 10);
    ASSERT_TRUE(d().SalvaHistorico(QStringLiteral("Promovido em 2022.")));
    ASSERT_TRUE(d().SalvaFoto(jpeg));
    auto f = d().CarregaFoto();
    EXPECT_EQ(f.foto, jpeg);
    EXPECT_EQ(f.historico, QStringLiteral("Promovido em 2022."));
    ASSERT_TRUE(d().ExcluiFoto());
    f = d().CarregaFoto();
    EXPECT_TRUE(f.existe);
    EXPECT_TRUE(f.foto.isEmpty());
    EXPECT_EQ(f.historico, QStringLiteral("Promovido em 2022."));
    EXPECT_EQ(conta("FO_FUNCIONARIOS_FOTO_HIST", id), 1);
}

TEST_F(DetalhesTeste, BotoesPedemUmFuncionario) {
    dados.sessao.movimento = QDate(2024, 5, 1);
    regras->pAno = 2024;
    regras->pMes = 5;
    regras->pCodigo = 999999;
    regras->Abre();
    EXPECT_FALSE(d().AbreTelaFuncionario(QStringLiteral("TFrmCadCat")));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(msgs->registros[0].texto, QStringLiteral("Nenhum funcionário selecionado"));
    EXPECT_TRUE(telas.empty());

    const int id = abre();
    EXPECT_TRUE(d().AbreTelaFuncionario(QStringLiteral("TFrmCadCat")));
    ASSERT_EQ(telas.size(), 1u);
    EXPECT_EQ(telas[0], std::make_pair(QStringLiteral("TFrmCadCat"), id));
}

// The screen opened from the vacation control shows the period tab, with
// the automatic first period listed; a dependant typed into the editor
// reaches the grid and, with the employee's save, the database.
TEST_F(DetalhesTeste, TelaAbreNaAbaDeFeriasEGravaDependenteDoEditor) {
    Admissao a;
    a.admissao = QDate(2015, 3, 10);
    const int id = admite(a);
    exec("update fo_funcionarios set funnct = '1990-03-04', funesc = '07', funcpf = '529.982.247-25' "
         "where id_funcionario = ?",
         {id});
    TFrmCadFuncionario f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pCodigo = id;
    f.pAno = 2024;
    f.pMes = 5;
    f.vpagDados = 4;
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.pagDados->tabText(f.pagDados->currentIndex()), QStringLiteral("&6 - Controle de férias"));
    ASSERT_EQ(f.abas->JvDBGrid_Ferias->rowCount(), 1);
    EXPECT_EQ(f.abas->JvDBGrid_Ferias->item(0, 0)->text(), QStringLiteral("10/03/2024"));
    EXPECT_EQ(f.abas->JvDBGrid_Ferias->item(0, 1)->text(), QStringLiteral("PENDENTE"));

    f.pagDados->setCurrentIndex(3);
    f.abas->edtNomeDep->setText(QStringLiteral("ANA"));
    f.abas->edtNascDep->setText(QStringLiteral("15/06/2015"));
    for (QComboBox* c : {f.abas->cbSexoDep, f.abas->cbCondDep, f.abas->cbFamiliaDep, f.abas->cbRendaDep})
        c->setCurrentIndex(0);
    f.abas->cbParentDep->setCurrentIndex(2);
    f.abas->BtnGravaDep->click();
    ASSERT_EQ(f.abas->JvDBGrid_Depen->rowCount(), 1);
    EXPECT_EQ(f.abas->JvDBGrid_Depen->item(0, 4)->text(), QStringLiteral("Filho(a)"));
    EXPECT_TRUE(f.abas->edtNomeDep->text().isEmpty());
    f.BtGravarClick();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(conta("FO_FUNCIONARIOS_DEP", id), 1);
    EXPECT_EQ(conta("FO_FUNCIONARIOS_FERIAS", id), 1);
    f.BtSairClick();
}

// Opened from the pending-data check: on the tab of the field to fix, its
// edit focused (a municipality code through its city's edit), or on the tab
// asked for.
TEST_F(DetalhesTeste, TelaAbreNaAbaDoCampoPendente) {
    Admissao a;
    const int id = admite(a);
    exec("update fo_funcionarios set funnct = '1990-03-04', funesc = '07', funcpf = '529.982.247-25' "
         "where id_funcionario = ?",
         {id});
    struct Caso {
        QVariantMap extras;
        const char* aba;
        const char* foco;  // the edit focused (none: not checked)
    };
    const Caso casos[] = {
        {{{"pCampo", "FUNNASC_CMUCOD"}}, "&3 - Dados pessoais", "FUNCNC"},
        {{{"pCampo", "funmae"}}, "&3 - Dados pessoais", "FUNMAE"},
        {{{"pCampo", "FUNNOM"}}, "&1 - Dados principais", "FUNNOM"},
        {{{"pPagina", 8}}, "&9 - Afastamentos/Médias", nullptr},
        {{{"pPagina", 3}}, "&4 - Dependentes", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aba);
        TFrmCadFuncionario f;
        ContextoTela ctx;
        ctx.p.codigo = id;
        ctx.extras = c.extras;
        f.Recebe(ctx);
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.pEmpresa = empresa;
        f.pFilial = filial;
        f.pAno = 2024;
        f.pMes = 5;
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.pagDados->tabText(f.pagDados->currentIndex()), QString::fromUtf8(c.aba));
        if (c.foco) {
            EXPECT_EQ(f.focusWidget(), f.editor(QString::fromLatin1(c.foco)));
        }
        f.BtSairClick();
    }
}

TEST(ItensFuncionario, CodigosETextos) {
    using namespace itens_funcionario;
    EXPECT_EQ(CodigoParentesco(QStringLiteral("03 - Filho(a) ou enteado(a)")), 3);
    EXPECT_EQ(CodigoParentesco(QStringLiteral("Outro")), 99);
    EXPECT_EQ(IndiceParentesco(12), 7);
    EXPECT_EQ(IndiceParentesco(4), -1);
    EXPECT_EQ(TextoCondicao(2), QStringLiteral("Univesitário"));
    EXPECT_EQ(TextoSituacao(0), QStringLiteral("PENDENTE"));
    EXPECT_EQ(TextoSituacao(3), QStringLiteral("QUITADA"));
    EXPECT_EQ(TextoAdDecimo(1), QStringLiteral("SIM"));
    EXPECT_EQ(TextoTipoFerias(QStringLiteral("C")), QStringLiteral("Coletiva"));
    EXPECT_EQ(TextoTipoFerias(QString()), QStringLiteral("Normal"));
}

}  // namespace

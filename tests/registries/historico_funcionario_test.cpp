// The employee's dated histories (salary, function, department, grade):
// the open-month rule, the automatic first row of an employee being
// included, the row in force the dialogs open on, one row per date, and the
// company's own codes only.
#include "apoio_registros.h"

#include "frm_historico_funcionario.h"
#include "frm_pesq_padrao.h"
#include "historico_funcionario.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace zorv;
using zorv::teste::M;

namespace {

using Registro = MensageiroGravador::Registro;

class Historicos : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.movimento = QDate(2024, 5, 1);
        dados.sessao.filial = filial;
        funcionario = admite();  // salary 3000.00, function and department from 02/01/2020
    }
    // The rules stay attached to `dados` until the test ends.
    HistoricoFuncionario* abre(TipoHistorico tipo, int id, bool incluindo = false, QDate mes = QDate(2024, 5, 1)) {
        auto* r = regras.emplace_back(std::make_unique<HistoricoFuncionario>(tipo, &dados)).get();
        r->pIdFuncionario = id;
        r->pEmpresa = empresa;
        r->pMesAtivo = mes;
        r->pIncluindo = incluindo;
        r->Configura();
        EXPECT_TRUE(r->Abre());
        return r;
    }
    bool novoSalario(QDate data, const char* valor) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("DATA", data);
        dados.DefineMoeda("SALARIO", M(valor));
        return dados.Gravar();
    }
    int novaFuncao(const char* nome, int dono) {
        const int id = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, ?, 220, 44, ?)",
             {id, QString::fromUtf8(nome), dono});
        return id;
    }
    int funcionario = 0;
    std::vector<std::unique_ptr<HistoricoFuncionario>> regras;
};

TEST_F(Historicos, DataAlemDoMesAbertoERecusada) {
    abre(TipoHistorico::Salario, funcionario);
    struct Caso {
        QDate data;
        bool aceita;
    };
    const Caso casos[] = {
        {QDate(2024, 5, 31), true},
        {QDate(2024, 6, 1), false},
        {QDate(2010, 1, 1), true},  // no lower bound
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString("dd/MM/yyyy").toStdString());
        msgs->registros.clear();
        EXPECT_EQ(novoSalario(c.data, "3100.00"), c.aceita);
        if (c.aceita) {
            EXPECT_TRUE(msgs->registros.empty());
            EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ? AND DATA = ?",
                              {funcionario, c.data}).toInt(), 1);
        } else {
            ASSERT_EQ(msgs->registros.size(), 1u);
            EXPECT_EQ(msgs->registros[0], (Registro{IconeMensagem::Informacao, "Atenção",
                                                    "Data fora do movimento aberto, operação não permitida. "
                                                    "Movimento aberto: 05/2024 (datas até 31/05/2024)."}));
            EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);  // kept in edit
            dados.CancelaEdicao();
        }
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {funcionario}).toInt(), 3);
}

TEST_F(Historicos, FuncionarioEmInclusaoComecaUmaLinhaNoMes) {
    // The id the registry drew for an employee not stored yet.
    const int novo = escalar("SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE").toInt();
    struct Caso {
        TipoHistorico tipo;
        const char* foco;
    };
    const Caso casos[] = {
        {TipoHistorico::Salario, "SALARIO"},
        {TipoHistorico::Funcao, "CARCOD"},
        {TipoHistorico::Departamento, "ID_DEPARTAMENTO"},
        {TipoHistorico::HorarioGrade, "DATA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.foco);
        QStringList focos;
        ControladorRegistro controlador;
        controlador.DefineConexao(db());
        QObject::connect(&controlador, &ControladorRegistro::focoNoCampo, [&](const QString& f) { focos << f; });
        HistoricoFuncionario r(c.tipo, &controlador);
        r.pIdFuncionario = novo;
        r.pMesAtivo = QDate(2024, 5, 1);
        r.pIncluindo = true;
        r.Configura();
        ASSERT_TRUE(r.Abre());
        EXPECT_EQ(controlador.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(controlador.valor("DATA").toDate(), QDate(2024, 5, 1));
        EXPECT_EQ(controlador.valor("ID_FUNCIONARIO").toInt(), novo);
        EXPECT_EQ(focos, QStringList{c.foco});
    }
    // An employee being included who already has a row opens on it.
    abre(TipoHistorico::Salario, funcionario, true);
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    // The first salary row of the new employee is stored under the drawn id.
    abre(TipoHistorico::Salario, novo, true);
    dados.DefineMoeda("SALARIO", M("2500.00"));
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT CAST(SALARIO AS VARCHAR(20)) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ? "
                      "AND DATA = '2024-05-01'",
                      {novo}).toString(), "2500.00");
}

TEST_F(Historicos, AlteracaoSalarialValeDesdeSuaDataEODialogoAbreNaLinhaEmVigor) {
    abre(TipoHistorico::Salario, funcionario);
    ASSERT_TRUE(novoSalario(QDate(2024, 5, 15), "3300.00"));
    const auto salario = [&](int ano, int mes) {
        return escalar("SELECT CAST(OUT_SALARIO AS VARCHAR(20)) FROM FO_SALARIO(?, ?, ?)", {ano, mes, funcionario}).toString();
    };
    EXPECT_EQ(salario(2024, 5), "3300.00");
    EXPECT_EQ(salario(2024, 4), "3000.00");
    // The rows come back newest first.
    EXPECT_EQ(dados.valorNaLinha(0, "DATA").toDate(), QDate(2024, 5, 15));

    // Opened for April, the dialog stands on the row of 2020; for May on
    // the new one.
    abre(TipoHistorico::Salario, funcionario, false, QDate(2024, 4, 1));
    EXPECT_EQ(dados.valor("DATA").toDate(), QDate(2020, 1, 2));
    abre(TipoHistorico::Salario, funcionario, false, QDate(2024, 5, 1));
    EXPECT_EQ(dados.valor("DATA").toDate(), QDate(2024, 5, 15));
}

TEST_F(Historicos, DepartamentoAbreNaLinhaEmVigorEntreDatasFuturasEPassadas) {
    const int outro = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'VENDAS', 1)",
         {outro, empresa});
    for (const QDate& d : {QDate(2024, 3, 1), QDate(2024, 7, 1)})
        exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, ?)",
             {funcionario, outro, d});
    abre(TipoHistorico::Departamento, funcionario);
    EXPECT_EQ(dados.valor("DATA").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(dados.valor("DEPNOM").toString(), "VENDAS");
    // Before every row: the newest.
    abre(TipoHistorico::Departamento, funcionario, false, QDate(2019, 1, 1));
    EXPECT_EQ(dados.valor("DATA").toDate(), QDate(2024, 7, 1));
}

TEST_F(Historicos, UmaLinhaPorDataECodigosDaEmpresa) {
    const int encarregado = novaFuncao("ENCARREGADO", empresa);
    const int alheia = novaFuncao("DE OUTRA EMPRESA", outra);
    auto r = abre(TipoHistorico::Funcao, funcionario);
    int escolhido = 0;
    r->codigoEscolhido = [&] { return escolhido; };
    const auto funcaoDeMaio = [&] {
        return escalar("SELECT OUT_FUNCAO FROM FO_SEL_FUNCAO(?, '2024-05-31')", {funcionario}).toString();
    };

    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DATA", QDate(2024, 5, 1));
    escolhido = encarregado;  // the look-up's choice goes into the row
    ASSERT_TRUE(r->Gravar());
    EXPECT_EQ(funcaoDeMaio(), "ENCARREGADO");
    EXPECT_EQ(dados.valor("CARNOM").toString(), "ENCARREGADO");  // read again with its name

    // A second row of the same date.
    msgs->registros.clear();
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DATA", QDate(2024, 5, 1));
    escolhido = funcao;
    EXPECT_FALSE(r->Gravar());
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Cadastro duplicado !"});
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(dados.valor("CARCOD").toInt(), funcao);  // what was typed stays
    EXPECT_EQ(funcaoDeMaio(), "ENCARREGADO");

    // Another company's function is not this employee's.
    msgs->registros.clear();
    dados.DefineValor("DATA", QDate(2024, 5, 20));
    escolhido = alheia;
    EXPECT_FALSE(r->Gravar());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(msgs->registros[0].texto.startsWith("Função não cadastrada nesta empresa"));
    dados.CancelaEdicao();

    // No choice: the required check names the function.
    msgs->registros.clear();
    escolhido = 0;
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DATA", QDate(2024, 5, 21));
    EXPECT_FALSE(r->Gravar());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(msgs->registros[0].texto.contains("Função"));
}

TEST_F(Historicos, GradeDaEmpresa) {
    const auto grade = [&](int dono, const char* descricao) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_CAD, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
             "VALUES (?, ?, 1, 'X', ?)",
             {id, dono, QString::fromUtf8(descricao)});
        return id;
    };
    const int comercial = grade(empresa, "COMERCIAL");
    grade(outra, "ALHEIA");
    auto r = abre(TipoHistorico::HorarioGrade, funcionario);
    const auto grades = r->Grades();
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_EQ(grades[0], std::make_pair(comercial, QString::number(comercial) + " - COMERCIAL"));

    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DATA", QDate(2024, 5, 2));
    dados.DefineValor("ID_HORARIO_GRADE", comercial);
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(dados.valor("HORARIO").toString(), QString::number(comercial) + " - COMERCIAL");
    EXPECT_EQ(escalar("SELECT OUT_ID_F_HORARIO_GRADE FROM FO_SEL_HORARIO_GRADE(?, '2024-05-31')", {funcionario}).toInt(),
              comercial);
}

// ---- The screens --------------------------------------------------------------------------

// The first row of an employee being included is dated his admission: the
// one typed on the employee screen, else the stored one; the month's first
// day only when neither is known.
TEST_F(Historicos, PrimeiraLinhaNaDataDeAdmissao) {
    const int novo = escalar("SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE").toInt();
    Admissao a;
    a.admissao = QDate(2024, 5, 13);
    const int gravado = admite(a);
    exec("DELETE FROM FO_F_FUNCAO WHERE ID_FUNCIONARIO = ?", {gravado});
    struct Caso {
        int id;
        QDate digitada;
        QDate esperada;
    };
    for (const Caso& c : {Caso{novo, QDate(2024, 5, 20), QDate(2024, 5, 20)},
                          Caso{gravado, QDate(), QDate(2024, 5, 13)}, Caso{novo, QDate(), QDate(2024, 5, 1)}}) {
        SCOPED_TRACE(c.esperada.toString("dd/MM/yyyy").toStdString());
        ControladorRegistro controlador;
        controlador.DefineConexao(db());
        HistoricoFuncionario r(TipoHistorico::Funcao, &controlador);
        r.pIdFuncionario = c.id;
        r.pEmpresa = empresa;
        r.pMesAtivo = QDate(2024, 5, 1);
        r.pIncluindo = true;
        r.pAdmissao = c.digitada;
        r.Configura();
        ASSERT_TRUE(r.Abre());
        EXPECT_EQ(controlador.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(controlador.valor("DATA").toDate(), c.esperada);
    }
}

// A function chosen from the look-up's inline list and saved leaves the
// dialog browsing, Sair enabled, when the look-up's box loses the focus
// afterwards.
TEST_F(Historicos, EscolhaNaListaGravadaNaoVoltaAAlterar) {
    novaFuncao("ENCARREGADO", empresa);
    TFrmHistoricoFuncionario f(TipoHistorico::Funcao);
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = funcionario;
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 5;
    entregaSessao(f);
    sessaoDasPesquisas(f, empresa);  // the function look-up lists the screen's company
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.dadosAbertos());
    f.BtIncluir->click();
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("DATA")), "10/05/2024");
    f.FrmPesq->edtPesquisa->setFocus();
    QTest::keyClicks(f.FrmPesq->edtPesquisa, "ENC");
    ASSERT_TRUE(f.FrmPesq->dbgLista->isVisible());
    ASSERT_GE(f.FrmPesq->dbgLista->rowCount(), 1);
    f.FrmPesq->dbgLista->setFocus();
    f.FrmPesq->dbgLista->setCurrentCell(0, 1);
    QTest::keyClick(f.FrmPesq->dbgLista, Qt::Key_Return);
    EXPECT_EQ(f.FrmPesq->lbl_Desc->text(), "ENCARREGADO");
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    // The focus leaves the look-up's box after the save.
    f.editor("DATA")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.cdsDados->estado(), EstadoRegistro::Consultando);
    EXPECT_TRUE(f.BtSair->isEnabled());
    EXPECT_EQ(escalar("SELECT OUT_FUNCAO FROM FO_SEL_FUNCAO(?, '2024-05-31')", {funcionario}).toString(), "ENCARREGADO");
    f.BtSair->click();
}

TEST_F(Historicos, TelaDeSalarioDeFuncionarioEmInclusao) {
    const int novo = escalar("SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE").toInt();
    TFrmHistoricoFuncionario f(TipoHistorico::Salario);
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = novo;
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 5;
    f.pIncluindo = true;
    entregaSessao(f);
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Salários");
    EXPECT_TRUE(f.lblAviso->text().startsWith("Atenção: para ALTERAÇÃO salarial INCLUA"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.editor("DATA"))->text(), "01/05/2024");
    EXPECT_EQ(f.focusWidget(), f.editor("SALARIO"));
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("SALARIO")), "2.500,00");
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(escalar("SELECT CAST(SALARIO AS VARCHAR(20)) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {novo})
                  .toString(), "2500.00");
    f.BtSair->click();
}

// A date typed in the money field is not an amount: refused naming the
// field, never read as R$ 2.012.018,00 with the slashes dropped.
TEST_F(Historicos, TelaDeSalarioRecusaTextoQueNaoEhValor) {
    const int novo = escalar("SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE").toInt();
    TFrmHistoricoFuncionario f(TipoHistorico::Salario);
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = novo;
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 5;
    f.pIncluindo = true;
    entregaSessao(f);
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    auto* salario = qobject_cast<QLineEdit*>(f.editor("SALARIO"));
    ASSERT_NE(salario, nullptr);
    QTest::keyClicks(salario, "02/01/2018");
    EXPECT_EQ(salario->text(), "02/01/2018");
    f.BtGravar->click();
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{"Valor inválido em \"Salário\": informe só o valor, como 1.500,00."});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {novo}).toInt(), 0);
    salario->clear();
    QTest::keyClicks(salario, "1.500,5");
    msgs->registros.clear();
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();
    EXPECT_EQ(escalar("SELECT CAST(SALARIO AS VARCHAR(20)) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {novo})
                  .toString(), "1500.50");
    f.BtSair->click();
}

TEST_F(Historicos, TelaDeFuncaoMostraAEmVigorEGravaAEscolhida) {
    const int encarregado = novaFuncao("ENCARREGADO", empresa);
    TFrmHistoricoFuncionario f(TipoHistorico::Funcao);
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pIdFuncionario = funcionario;
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 5;
    entregaSessao(f);
    sessaoDasPesquisas(f, empresa);  // the function look-up lists the screen's company
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.pagDados->tabText(1), "Histórico de funções");
    EXPECT_EQ(f.FrmPesq->lbl_Desc->text(), "AUXILIAR");
    f.BtIncluir->click();
    EXPECT_EQ(f.FrmPesq->lbl_Desc->text(), "Sem informação.");
    QTest::keyClicks(qobject_cast<QLineEdit*>(f.editor("DATA")), "10/05/2024");
    f.FrmPesq->pBuscaDados(QString::number(encarregado), "I");
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(escalar("SELECT OUT_FUNCAO FROM FO_SEL_FUNCAO(?, '2024-05-31')", {funcionario}).toString(), "ENCARREGADO");
    EXPECT_EQ(f.dbgLista->model()->rowCount(), 2);
    EXPECT_EQ(f.FrmPesq->lbl_Desc->text(), "ENCARREGADO");
    // The list names the function; its internal code is shown nowhere.
    QAbstractItemModel* m = f.dbgLista->model();
    QStringList titulos, linha;
    for (int c = 0; c < m->columnCount(); ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
        linha << m->index(0, c).data().toString().trimmed();
    }
    EXPECT_EQ(titulos, QStringList({"Data", "Função", "CBO"}));
    EXPECT_EQ(linha.mid(0, 2), QStringList({"10/05/2024", "ENCARREGADO"}));
    EXPECT_FALSE(linha.contains(QString::number(encarregado)));
    f.BtSair->click();
}

}  // namespace

// The working-context selectors and the month turn.
#include "contexto.h"
#include "controle_usuarios.h"
#include "fixture_principal.h"
#include "frm_selecao.h"
#include "selecao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QSqlQuery>
#include <QTableWidget>

#include <string>

using namespace zorv;

namespace {

class SelecaoTeste : public teste::PrincipalTeste {
protected:
    // The month turn is tried from the sample as it stood in its tables'
    // month, 01/2018: one open period per employee, the one running on
    // 01/01/2018, under the employee's own id, and the generator at 12. (The
    // template's sample carries the periods up to the month it was built.)
    void SetUp() override {
        teste::PrincipalTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("delete from fo_funcionarios_ferias_gozo");
        exec("delete from fo_funcionarios_ferias");
        QSqlQuery q = executar(db(), "select id_funcionario, funadm from fo_funcionarios order by id_funcionario");
        QList<QPair<int, QDate>> admitidos;
        while (q.next()) admitidos << qMakePair(q.value(0).toInt(), q.value(1).toDate());
        for (const auto& [id, admissao] : admitidos) {
            QDate periodo = admissao;
            while (periodo.addYears(1) <= QDate(2018, 1, 1)) periodo = periodo.addYears(1);
            exec("insert into fo_funcionarios_ferias (id_func_ferias, id_funcionario, inicio_per_aquis, situacao) "
                 "values (?, ?, ?, 1)",
                 {id, id, periodo});
        }
        exec("alter sequence gen_id_fo_funcionarios_ferias restart with 12");
    }
    // The employee's acquisition-period starts, in order.
    QStringList periodos(int funcionario) {
        QSqlQuery q = executar(db(),
                               "select inicio_per_aquis from fo_funcionarios_ferias where id_funcionario = ? "
                               "order by inicio_per_aquis",
                               {funcionario});
        QStringList r;
        while (q.next()) r << q.value(0).toDate().toString("yyyy-MM-dd");
        return r;
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return escalar(sql, v).toInt(); }
    void virada(int filial, int mes, int ano) { ViradaMes(db(), filial, mes, ano); }
    int idFilial() { return escalar("select id_filial from filiais where id_empresa = ?", {idExemplo()}).toInt(); }
    int usuario(const QString& login) {
        TControleUsuarios uc(dm_->nomeConexao(), kAplicacaoFolha);
        uc.iteracoes = 1000;
        UsuarioUC u;
        u.nome = login;
        u.login = login;
        return uc.Inclui(u, "x");
    }
};

// ---- Month turn ---------------------------------------------------------------

TEST_F(SelecaoTeste, ViradaAbreOsPeriodosDoMesAnteriorUmaVezSo) {
    // The sample: employee 1 has its period from 01/03/2017, employee 5 from
    // 06/03/2017 (its admission). Employee 4 gets a period begun on
    // 10/03/2017; employee 12 is admitted on 15/03/2018 with no period yet.
    // Ids 13 to 15 are taken behind the generator's back (it stands at 12).
    exec("delete from fo_funcionarios_ferias where id_funcionario in (4, 12)");
    exec("insert into fo_funcionarios_ferias (id_func_ferias, id_funcionario, inicio_per_aquis, situacao) "
         "values (13, 4, '2017-03-10', 1)");
    exec("insert into fo_funcionarios_ferias (id_func_ferias, id_funcionario, inicio_per_aquis, situacao) "
         "values (14, 2, '2016-07-14', 2)");
    exec("insert into fo_funcionarios_ferias (id_func_ferias, id_funcionario, inicio_per_aquis, situacao) "
         "values (15, 3, '2016-02-01', 2)");
    exec("update fo_funcionarios set funadm = '2018-03-15' where id_funcionario = 12");
    exec("insert into fo_funcionarios_media (id_funcionarios_media, id_funcionario, tipo_movimento, dt_movimento) "
         "values (7, 1, 'F', '2018-01-01')");
    // The accounting-integration amounts of the sample and of another
    // company whose GPS ran and whose entries are not generated yet.
    exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha) values (900, 900, 'Outra Ltda', 1)");
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (900, 900, 1, 'Outra Ltda', 1, '11.222.333/0001-81')");
    exec("insert into fo_int_contabil (id_fo_int_contabil, id_empresa, id_evento_integ, valor) values (1, ?, 1, 123.45)",
         {idExemplo()});
    exec("insert into fo_int_contabil (id_fo_int_contabil, id_empresa, id_evento_integ, valor) values (2, 900, 1, 678.90)");
    exec("delete from fo_indices where anomov = 2018 and mesmov = 4");
    const auto integracao = [&] {
        return escalar("select list(id_empresa || ':' || valor, ';') from (select id_empresa, valor from fo_int_contabil "
                       "order by id_fo_int_contabil)")
            .toString();
    };

    // The other company's turn changes no employee of the sample nor its
    // amounts; the index row follows.
    virada(900, 4, 2018);
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 13);
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_media"), 1);
    EXPECT_EQ(conta("select count(*) from fo_indices where anomov = 2018 and mesmov = 4"), 1);
    EXPECT_EQ(integracao(), QStringLiteral("%1:123.45;900:0.00").arg(idExemplo()));
    exec("update fo_int_contabil set valor = 678.90 where id_empresa = 900");

    virada(idFilial(), 4, 2018);
    EXPECT_EQ(integracao(), QStringLiteral("%1:0.00;900:678.90").arg(idExemplo()));
    EXPECT_EQ(periodos(1), (QStringList{"2017-03-01", "2018-03-01"}));
    EXPECT_EQ(periodos(4), (QStringList{"2017-03-10", "2018-03-10"}));
    EXPECT_EQ(periodos(5), (QStringList{"2017-03-06", "2018-03-06"}));
    EXPECT_EQ(periodos(12), (QStringList{"2018-03-15"}));
    EXPECT_EQ(periodos(2), (QStringList{"2016-07-14", "2017-07-14"}));
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 17);
    // New ids past the highest one, in employee-name order: Ana (1), Patrícia
    // (5), Rafael (4), Thiago (12).
    EXPECT_EQ(conta("select id_func_ferias from fo_funcionarios_ferias where id_funcionario = 1 "
                    "and inicio_per_aquis = '2018-03-01'"),
              16);
    EXPECT_EQ(conta("select id_func_ferias from fo_funcionarios_ferias where id_funcionario = 12"), 19);
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias where situacao = 1 and inicio_per_aquis >= '2018-01-01'"), 4);
    // The averages row of March for every employee, ids after 7.
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_media where dt_movimento = '2018-03-01' and tipo_movimento = 'F'"), 12);
    EXPECT_EQ(conta("select min(id_funcionarios_media) from fo_funcionarios_media where dt_movimento = '2018-03-01'"), 8);

    // A second turn to the same month adds nothing.
    virada(idFilial(), 4, 2018);
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 17);
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_media"), 13);
}

TEST_F(SelecaoTeste, FeriasColetivasEVinteENoveDeFevereiro) {
    // Employee 8, admitted 01/08/2017, takes a collective vacation from
    // 20/12/2017: at the turn to January 2018 its next period starts then.
    const int periodo8 = escalar("select id_func_ferias from fo_funcionarios_ferias where id_funcionario = 8").toInt();
    exec("insert into fo_funcionarios_ferias_gozo (id_func_ferias_gozo, id_func_ferias, inicio_gozo, termino_gozo, abono, "
         "situacao, tipo_ferias, dias) values (1, ?, '2017-12-20', '2018-01-08', 0, 1, 'C', 20)",
         {periodo8});
    virada(idFilial(), 1, 2018);
    EXPECT_EQ(periodos(8), (QStringList{"2017-08-01", "2017-12-20"}));
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 13);

    // Employee 3's last period began on 29/02/2016; 2018 has no such day.
    exec("update fo_funcionarios_ferias set inicio_per_aquis = '2016-02-29' where id_funcionario = 3");
    virada(idFilial(), 3, 2018);
    EXPECT_EQ(periodos(3), (QStringList{"2016-02-29", "2018-02-28"}));
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 14);
}

TEST_F(SelecaoTeste, DialogoViraTodasAsFiliaisETodosOsMesesPulados) {
    // Juliana (3, period from 01/02/2017) and Patrícia (5, from 06/03/2017)
    // work at a second establishment of the sample company; the clerk jumps
    // from January to May 2018. The turns of February to May open the
    // periods of January to April: Antônio (10) on 20/01, Juliana on 01/02,
    // Ana (1) on 01/03 and Patrícia on 06/03; Rafael's (4) falls in May,
    // for the turn to June.
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (901, ?, 2, 'Exemplo Filial Ltda', 1, '27.384.615/0002-04')",
         {idExemplo()});
    exec("update fo_funcionarios set id_filial = 901 where id_funcionario in (3, 5)");
    exec("delete from fo_indices where anomov = 2018 and mesmov in (3, 5)");
    TFrmSelMesAno f(dm_->nomeConexao(), idFilial());
    f.pMes = 1;
    f.pAno = 2018;
    teste::ComModais([&] { f.Executar(); },
                     [&](QWidget* w) {
                         f.EdtMes->setValue(5);
                         teste::Clica(w, "BtSeleciona");
                         return true;
                     });
    EXPECT_EQ(periodos(10), (QStringList{"2017-01-20", "2018-01-20"}));
    EXPECT_EQ(periodos(3), (QStringList{"2017-02-01", "2018-02-01"}));
    EXPECT_EQ(periodos(1), (QStringList{"2017-03-01", "2018-03-01"}));
    EXPECT_EQ(periodos(5), (QStringList{"2017-03-06", "2018-03-06"}));
    EXPECT_EQ(periodos(4), (QStringList{"2017-05-04"}));
    EXPECT_EQ(conta("select count(*) from fo_funcionarios_ferias"), 16);  // 12 + 4
    // The averages rows of January to April for all twelve, and the index
    // rows of the months passed over.
    for (int mes = 1; mes <= 4; ++mes)
        EXPECT_EQ(conta("select count(*) from fo_funcionarios_media where dt_movimento = ?", {QDate(2018, mes, 1)}), 12)
            << mes;
    EXPECT_EQ(conta("select count(*) from fo_indices where anomov = 2018 and mesmov in (3, 5)"), 2);
}

// A month typed out of 1 to 12 stays as typed (the year is not moved on)
// and is refused naming the field; only the arrows go round the year.
TEST_F(SelecaoTeste, MesDigitadoForaDoAnoERecusado) {
    TFrmSelMesAno f(dm_->nomeConexao(), idFilial());
    f.pMes = 12;
    f.pAno = 2018;
    QDate d;
    for (const char* digitado : {"13", "0"}) {
        msgs_->registros.clear();
        teste::ComModais([&] { d = f.Executar(); },
                         [&](QWidget* w) {
                             f.EdtMes->findChild<QLineEdit*>()->selectAll();
                             for (const char c : std::string(digitado)) {
                                 QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier,
                                             QString(QChar::fromLatin1(c)));
                                 QApplication::sendEvent(f.EdtMes, &k);
                             }
                             EXPECT_EQ(f.EdtAno->value(), 2018) << digitado;
                             teste::Clica(w, "BtSeleciona");
                             EXPECT_TRUE(w->isVisible()) << digitado;  // still open for a month
                             return w->close();
                         });
        ASSERT_EQ(msgs_->registros.size(), 1u) << digitado;
        EXPECT_EQ(msgs_->registros[0].texto, QStringLiteral("Mês inválido: informe um mês de 1 a 12."));
        EXPECT_EQ(d, QDate(2018, 12, 1)) << digitado;  // the working month kept
    }
}

TEST(MesAno, MesesDaVirada) {
    struct Caso {
        MesAno anterior, novo;
        QList<MesAno> esperado;
    } casos[] = {
        {{1, 2018}, {2, 2018}, {{2, 2018}}},
        {{1, 2018}, {4, 2018}, {{2, 2018}, {3, 2018}, {4, 2018}}},
        {{11, 2018}, {2, 2019}, {{12, 2018}, {1, 2019}, {2, 2019}}},
        {{4, 2018}, {4, 2018}, {{4, 2018}}},   // the same month again
        {{4, 2018}, {12, 2017}, {{12, 2017}}}, // back
        {{0, 0}, {4, 2018}, {{4, 2018}}},      // no month before
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesesDaVirada(c.anterior, c.novo), c.esperado)
            << c.anterior.mes << "/" << c.anterior.ano << " -> " << c.novo.mes << "/" << c.novo.ano;
}

TEST(MesAno, GiroDoMes) {
    struct Caso {
        int mes, ano;
        MesAno esperado;
    } casos[] = {{0, 2018, {12, 2017}}, {13, 2018, {1, 2019}}, {1, 2018, {1, 2018}}, {12, 2018, {12, 2018}}, {7, 2020, {7, 2020}}};
    for (const auto& c : casos) EXPECT_EQ(AjustaMesAno(c.mes, c.ano), c.esperado) << c.mes << "/" << c.ano;
}

TEST_F(SelecaoTeste, DialogoDoMesGiraEViraOMes) {
    exec("delete from fo_indices where anomov = 2017 and mesmov = 12");
    TFrmSelMesAno f(dm_->nomeConexao(), idFilial());
    f.pMes = 1;
    f.pAno = 2018;
    QDate d;
    teste::ComModais([&] { d = f.Executar(); },
                     [&](QWidget* w) {
                         f.EdtMes->stepDown();  // 1/2018 -> 12/2017
                         EXPECT_EQ(f.EdtMes->value(), 12);
                         EXPECT_EQ(f.EdtAno->value(), 2017);
                         f.EdtMes->stepUp();  // 13 -> 1/2018
                         EXPECT_EQ(f.EdtMes->value(), 1);
                         EXPECT_EQ(f.EdtAno->value(), 2018);
                         f.EdtMes->stepDown();
                         teste::Clica(w, "BtSeleciona");
                         return true;
                     });
    EXPECT_EQ(d, QDate(2017, 12, 1));
    EXPECT_EQ(conta("select count(*) from fo_indices where anomov = 2017 and mesmov = 12"), 1);

    // Closed by the window: the month shown, without the turn.
    exec("delete from fo_indices where anomov = 2018 and mesmov = 6");
    TFrmSelMesAno g(dm_->nomeConexao(), idFilial());
    g.pMes = 6;
    g.pAno = 2018;
    teste::ComModais([&] { d = g.Executar(); }, [](QWidget* w) { return w->close(); });
    EXPECT_EQ(d, QDate(2018, 6, 1));
    EXPECT_EQ(conta("select count(*) from fo_indices where anomov = 2018 and mesmov = 6"), 0);
}

// ---- Company ----------------------------------------------------------------

TEST_F(SelecaoTeste, EmpresaDevolvidaTrazSeuProprioNomeECodigo) {
    SelecaoEmpresa s(dm_->nomeConexao(), "emp_ativa_folha");
    s.Carrega(true);
    ASSERT_EQ(s.Linhas().size(), 1);
    const EmpresaSel e = s.Seleciona(0);
    EXPECT_EQ(e.id, idExemplo());
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.nome, "Exemplo Comércio de Informática Ltda");
    EXPECT_EQ(s.LocalizaTexto(1, "exemplo com"), 0);
    EXPECT_EQ(s.LocalizaTexto(1, "Comércio"), -1);

    // Inactive list: empty, and choosing from it gives no company, never 0.
    s.Carrega(false);
    EXPECT_TRUE(s.Linhas().isEmpty());
    EXPECT_EQ(s.Seleciona(0).id, -1);
    AplicaEmpresa(s.Seleciona(0));
    EXPECT_EQ(vIdEmpresa, -1);
    EXPECT_EQ(vNomeEmpresa, "Nenhuma empresa selecionada");
    EXPECT_EQ(vCodEmpresa, "0");

    // Cancel gives the company of before as the database has it.
    exec("update empresas set nome = 'Exemplo Renomeada Ltda', cod_emp = 9 where id_empresa = ?", {idExemplo()});
    EXPECT_EQ(s.Cancela(idExemplo()).nome, "Exemplo Renomeada Ltda");
    EXPECT_EQ(s.Cancela(idExemplo()).codigo, 9);
    EXPECT_EQ(s.Cancela(-1).id, -1);
    EXPECT_EQ(s.Cancela(777).id, -1);

    // The flag is a parameter: the accounting flag lists nothing here, an
    // unknown column lists every company.
    SelecaoEmpresa contabil(dm_->nomeConexao(), "EMP_ATIVA_CONTABIL");
    contabil.Carrega(true);
    EXPECT_TRUE(contabil.Linhas().isEmpty());
    SelecaoEmpresa todas(dm_->nomeConexao(), "1=1 or emp_ativa_folha");
    todas.Carrega(true);
    EXPECT_EQ(todas.Linhas().size(), 1);
}

TEST_F(SelecaoTeste, DialogoDaEmpresaSelecionaOuDevolveAAnterior) {
    for (const bool seleciona : {true, false}) {
        SCOPED_TRACE(seleciona ? "Seleciona" : "Cancela");
        TFrmSelEmpresa f(dm_->nomeConexao());
        f.vIdUltimaEmpresa = -1;
        const int r = [&] {
            int v = 0;
            teste::ComModais([&] { v = f.Executar(); },
                             [&](QWidget* w) {
                                 EXPECT_EQ(f.DBGridSel->rowCount(), 1);
                                 EXPECT_EQ(f.DBGridSel->currentRow(), 0);
                                 teste::Clica(w, seleciona ? "BtSeleciona" : "BtCancela");
                                 return true;
                             });
            return v;
        }();
        EXPECT_EQ(r, seleciona ? idExemplo() : -1);
        EXPECT_EQ(f.Resultado().nome, seleciona ? "Exemplo Comércio de Informática Ltda" : "Nenhuma empresa selecionada");
    }
    // "Ver inativas" shows the inactive list, and back.
    TFrmSelEmpresa f(dm_->nomeConexao());
    f.AlternaInativas();
    EXPECT_EQ(f.LbEmpresas->text(), "Empresas inativas cadastradas");
    EXPECT_EQ(f.BtInativas->text(), "Ver ativas");
    EXPECT_EQ(f.DBGridSel->rowCount(), 0);
    f.AlternaInativas();
    EXPECT_EQ(f.LbEmpresas->text(), "Empresas ativas cadastradas");
    EXPECT_EQ(f.DBGridSel->rowCount(), 1);
    // The status line helps the clerk; it shows no program path.
    EXPECT_EQ(f.StatusBar->currentMessage(), "Duplo clique ou Enter seleciona a empresa.");
}

// ---- Establishments ---------------------------------------------------------

TEST_F(SelecaoTeste, SelecaoDeFiliaisPorUsuarioNumaTransacao) {
    const int ana = usuario("ana");
    const int bia = usuario("bia");
    SelecaoFiliais s(dm_->nomeConexao());
    EXPECT_EQ(s.Carrega(ana), 0);
    ASSERT_EQ(s.Linhas().size(), 1);
    EXPECT_EQ(s.Linhas()[0].cnpjCpf, "27.384.615/0001-15");
    s.MarcaTodas(true);
    EXPECT_TRUE(s.TodasMarcadas());
    EXPECT_EQ(s.Grava(ana), 1);

    SelecaoFiliais outra(dm_->nomeConexao());
    EXPECT_EQ(outra.Carrega(bia), 0);  // invisible to another user
    EXPECT_EQ(outra.Carrega(ana), 1);

    // A failing store leaves the stored rows as they were, and the dialog
    // shows the error and stays open with the marks.
    exec("create exception E_TESTE_SEL 'falha simulada'");
    exec("create trigger T_TESTE_SEL for filiais_sel before insert as begin exception E_TESTE_SEL; end");
    const int antes = escalar("select id_filialsel from filiais_sel where id_usuario = ?", {ana}).toInt();
    TFrmSelFilial f(dm_->nomeConexao(), ana);
    bool abertaAposErro = false;
    teste::ComModais([&] { f.Executar(); },
                     [&](QWidget* w) {
                         if (w != &f) return false;
                         EXPECT_EQ(f.btnSelecionar->text(), "Desmarcar todos");
                         teste::Clica(w, "BtSeleciona");
                         abertaAposErro = f.isVisible();
                         teste::Clica(w, "BtCancela");
                         return true;
                     });
    EXPECT_TRUE(abertaAposErro);
    ASSERT_FALSE(msgs_->registros.empty());
    EXPECT_EQ(msgs_->registros.back().titulo, "Erro");
    EXPECT_EQ(conta("select count(*) from filiais_sel where id_usuario = ?", {ana}), 1);
    EXPECT_EQ(escalar("select id_filialsel from filiais_sel where id_usuario = ?", {ana}).toInt(), antes);
    EXPECT_EQ(f.logica().Marcadas(), 1);

    // The silent load only counts.
    TFrmSelFilial silenciosa(dm_->nomeConexao(), ana);
    silenciosa.vQtdRegSel = -1;
    EXPECT_EQ(silenciosa.Executar(), 1);
}

}  // namespace

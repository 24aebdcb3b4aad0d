// The lists and the document merge as the program wires them: each main
// window action names a registered screen, which opens with its caption on
// the working month; the merge's filter is modal and lists the working
// establishment's employees. Also the screens reached from the eSocial page
// (the natures of rubrics, the conference sheet on the shared host) and
// from other registries (the legacy shifts from the schedule grades, the
// averages from the employee registry).
#include "fixture_telas_programa.h"

#include "acoes.h"
#include "frm_cad_funcionario.h"
#include "frm_cad_horario_grade.h"
#include "frm_cad_nat_rubricas.h"
#include "frm_cad_turnos.h"
#include "frm_medias.h"
#include "registro_telas.h"
#include "ui/frm_rel_word.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using TelaListas = zorv::teste::FixtureTelasPrograma;

TEST_F(TelaListas, AcoesAbremSuasTelas) {
    admite();
    struct Caso {
        const char *acao, *tela, *titulo;
        bool modal;
    };
    const Caso casos[] = {
        {"Ficha financeira e líquidos", "TFrmRelFichaFinan", "Ficha financeira e líquidos", false},
        {"Evolução salarial", "TFrmRelEvolucaoSal", "Evolução salarial", false},
        {"Folha ponto e etiqueta", "TFrmRelFolhaPonto", "Folha de ponto e etiqueta para cartão ponto", false},
        {"Quadro de horário", "TFrmRelQuadroHorario", "Quadro de horário", false},
        {"Aniversariantes", "TFrmRelAniversariantes", "Aniversariantes", false},
        {"Relatório personalizado", "TFrmFiltroRelPer", "Selecione o funcionário", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        const zorv::DefinicaoAcao* acao = nullptr;
        for (const auto& a : zorv::Acoes())
            if (a.legenda == QString::fromUtf8(c.acao)) acao = &a;
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->tela, c.tela);
        EXPECT_EQ(acao->modal, c.modal);
        ASSERT_TRUE(zorv::RegistroTelas::Registrada(c.tela));
        int filialDoFiltro = -2;
        const QString visto = abreEFecha(c.tela, [&](QDialog& tela) {
            if (auto* f = qobject_cast<zorv::TFrmFiltroRelPer*>(&tela)) filialDoFiltro = f->pFilial;
        });
        EXPECT_EQ(visto, QString::fromUtf8(c.titulo));
        if (c.modal) { EXPECT_EQ(filialDoFiltro, filial); }
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

// The main window's action of a caption (nullptr when none).
const zorv::DefinicaoAcao* acaoDe(const char* legenda) {
    for (const auto& a : zorv::Acoes())
        if (a.legenda == QString::fromUtf8(legenda)) return &a;
    return nullptr;
}

// Presses `botao` of an open screen and closes the modal screen it opens as
// soon as it shows; `olha` sees that screen. Its title, empty when none
// showed.
QString abreDaTela(QAbstractButton* botao, const std::function<void(QDialog&)>& olha = {}) {
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!tela || tela->isAncestorOf(botao)) return;
        titulo = tela->windowTitle();
        if (olha) olha(*tela);
        tela->close();
    });
    botao->click();
    return titulo;
}

TEST_F(TelaListas, NaturezasDasRubricasListamTodasSemEdicao) {
    const zorv::DefinicaoAcao* acao = acaoDe("Natureza rubricas");
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->tela, "TFrmCadNatRubricas");
    ASSERT_TRUE(zorv::RegistroTelas::Registrada(acao->tela));

    // From the action (no nature chosen): every row of the layout's table
    // by code, the first one current, its description under the list.
    bool viu = false;
    EXPECT_EQ(abreEFecha("TFrmCadNatRubricas",
                         [&](QDialog& d) {
                             auto* f = qobject_cast<zorv::TFrmCadNatRubricas*>(&d);
                             ASSERT_NE(f, nullptr);
                             viu = true;
                             EXPECT_EQ(f->pagDados->currentWidget(), f->pagina(1));
                             const QAbstractItemModel* m = f->dbgLista->model();
                             ASSERT_EQ(m->rowCount(), 198);  // the seeded code list
                             EXPECT_EQ(m->data(m->index(0, 0)).toString(), "1000");
                             EXPECT_EQ(m->data(m->index(0, 1)).toString(), "Salário, vencimento, soldo");
                             EXPECT_EQ(m->data(m->index(197, 0)).toInt(), 9989);  // the last code
                             EXPECT_EQ(f->dbgLista->currentIndex().row(), 0);
                             EXPECT_TRUE(f->memDescricao->toPlainText().startsWith(
                                 "Corresponde ao salário básico contratual do empregado"));
                             // Read only: no button that changes a row, no editor that types.
                             for (QToolButton* b : {f->BtIncluir, f->BtEditar, f->BtGravar, f->BtCancelar, f->BtExcluir})
                                 EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
                             EXPECT_TRUE(f->BtLocalizar->isVisible());
                             EXPECT_TRUE(f->memDescricao->isReadOnly());
                             for (const char* c : {"CODIGO", "NOME"})
                                 EXPECT_TRUE(qobject_cast<QLineEdit*>(f->editor(QLatin1String(c)))->isReadOnly()) << c;
                             EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(f->editor("DESCRICAO"))->isReadOnly());
                         }),
              "Natureza da rubrica");
    EXPECT_TRUE(viu);

    // Opened on a code, that nature is the current row.
    zorv::ParametrosTela p = parametrosMarco();
    p.codigo = 9201;
    QString nome;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<zorv::TFrmCadNatRubricas*>(QApplication::activeModalWidget());
        if (!f) return;
        nome = f->dbgLista->model()->data(f->dbgLista->model()->index(f->dbgLista->currentIndex().row(), 1)).toString();
        f->close();
    });
    zorv::SessaoDaJanela().abre("TFrmCadNatRubricas", p, nullptr);
    EXPECT_EQ(nome, "Contribuição previdenciária");
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

// The conference sheet as the main window runs it: the template found on
// the shared host, then the host's screen with the working establishment.
TEST_F(TelaListas, FichaConferenciaUmaPaginaPorFuncionarioEmAtividade) {
    const zorv::DefinicaoAcao* acao = acaoDe("Relatório ficha conferência");
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->tela, "TFrmRelFolha");

    Admissao a;
    a.nome = "BEATRIZ SOUZA";
    a.admissao = QDate(2019, 8, 5);
    a.salario = zorv::teste::M("2450.75");
    const int beatriz = admite(a);
    exec("UPDATE FO_FUNCIONARIOS SET FUNCPF = '529.982.247-25', FUNPIS = '1234567890-1', FUNNCT = DATE '1990-03-04', "
         "FUNSEX = 'F', FUNMAE = 'MARIA SOUZA', FUNMAT = '0042', TPADMISSAO = 1, TPREGJOR = 1, TPCONTR = 2, "
         "DTTERM = DATE '2030-08-04', TMPPARC = 0 WHERE ID_FUNCIONARIO = ?",
         {beatriz});
    exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON) "
         "VALUES (?, 1, 'LUCAS SOUZA', 'M', DATE '2015-06-01', 3, 0)",
         {beatriz});
    a = Admissao{};
    a.nome = "ANTONIO LIMA";
    a.pagamento = "5";
    const int antonio = admite(a);
    // A later salary of Antonio's is the one in force.
    exec("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
         "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, DATE '2023-01-01', 15.5)",
         {antonio});
    // Neither one dismissed long ago nor one of another establishment.
    a = Admissao{};
    a.nome = "CARLOS DEMITIDO";
    const int carlos = admite(a);
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), 2, DATE '2024-02-10', DATE '2024-02-10', DATE '2024-02-10', "
         "DATE '2024-02-10', 0, 0, 0, DATE '2024-02-01', 0)",
         {carlos});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 2, 'FILIAL NORTE', 1, '11.222.333/0002-62')",
         {filial + 1, empresa});
    a = Admissao{};
    a.nome = "DANIEL DA FILIAL";
    a.filial = filial + 1;
    admite(a);

    ASSERT_TRUE(zorv::ServicoRelatorios().AbreRelatorio("fo_ficha_conferencia.fr3"));
    zorv::ContextoTela c;
    c.tela = acao->tela;
    c.acao = acao->nome;
    c.p = parametrosMarco();
    c.sessao = zorv::SessaoDaJanela();
    EXPECT_EQ(zorv::RegistroTelas::Abre(c), 0);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_ficha_conferencia.fr3");
    ASSERT_EQ(paginas_.size(), 2);  // by name: Antonio, Beatriz
    const QString& p1 = paginas_[0];
    const QString& p2 = paginas_[1];
    EXPECT_TRUE(p1.contains("Ficha de conferência"));
    EXPECT_TRUE(p1.contains("ANTONIO LIMA"));
    EXPECT_TRUE(p1.contains("5 - Horista"));
    EXPECT_TRUE(p1.contains("R$ 15,50"));  // the 2023 salary, not the admission's 3.000,00
    EXPECT_FALSE(p1.contains("3.000,00"));
    EXPECT_FALSE(p1.contains("BEATRIZ"));
    for (const char* t : {"BEATRIZ SOUZA", "EMPRESA DO TESTE - MATRIZ", "529.982.247-25", "1234567890-1", "04/03/1990",
                          "Feminino", "MARIA SOUZA", "0042", "05/08/2019", "1 - Admissão", "2 - Determinado", "04/08/2030",
                          "1 - Submetidos a horário de trabalho Cap.II", "0 - Não é contrato em tempo parcial",
                          "1 - Mensalista", "R$ 2.450,75", "AUXILIAR / CBO 411005", "PRODUCAO", "SINDICATO DO TESTE",
                          "DEPENDENTES", "LUCAS SOUZA", "Filho(a)", "01/06/2015"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(t))) << t;
    for (const QString& p : paginas_)
        for (const char* t : {"CARLOS", "DANIEL", "FILIAL NORTE"}) EXPECT_FALSE(p.contains(QLatin1String(t))) << t;

    // Without the template the host says so and shows nothing.
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_ficha_conferencia.fr3'");
    ASSERT_TRUE(zorv::ServicoRelatorios().AbreRelatorio("fo_evolucao_sal.fr3"));
    zorv::RegistroTelas::Abre(c);
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{"Relatório não encontrado."});
}

// The legacy shifts open from the schedule grades, on the shift the grade
// was converted from (none for a grade typed afresh).
TEST_F(TelaListas, CadastroDeTurnosPeloTurnoDeHorarios) {
    exec("INSERT INTO FO_TURNOS (TURCOD, TURGER, TURMAN, TURALM, TURTDE, TURSDA) "
         "VALUES (77, '07:00 - 11:00 - 12:00 - 16:00', '07:00', '11:00', '12:00', '16:00')");
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO, TURCOD) "
         "VALUES (501, ?, 1, 'CONVERTIDO', 'CONVERTIDO DO TURNO 77', 77)",
         {empresa});
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
         "VALUES (502, ?, 1, 'NOVO', 'DIGITADO')",
         {empresa});
    struct Caso {
        int grade;
        const char* entrada;  // the shift's "Entrada" shown
    };
    for (const Caso& caso : {Caso{501, "07:00"}, Caso{502, ""}}) {
        SCOPED_TRACE(caso.grade);
        zorv::ParametrosTela p = parametrosMarco();
        p.codigo = caso.grade;
        QString titulo, entrada = "?";
        QTimer::singleShot(0, [&] {
            auto* g = qobject_cast<zorv::TFrmCadHorarioGrade*>(QApplication::activeModalWidget());
            if (!g) return;
            ASSERT_NE(g->btnTurnos, nullptr);
            EXPECT_EQ(g->btnTurnos->text(), "Cadastro de &turnos");
            titulo = abreDaTela(g->btnTurnos, [&](QDialog& d) {
                if (auto* t = qobject_cast<zorv::TFrmCadTurnos*>(&d)) entrada = t->horarios.value("TURMAN")->text();
            });
            g->close();
        });
        zorv::SessaoDaJanela().abre("TFrmCadHorarioGrade", p, nullptr);
        EXPECT_EQ(titulo, "Cadastro de turnos");
        EXPECT_EQ(entrada, QString::fromLatin1(caso.entrada));
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

// "Médias" of the employee registry's last tab opens the averages of that
// employee.
TEST_F(TelaListas, MediasPeloCadastroDoFuncionario) {
    Admissao a;
    a.nome = "ELISA MORAES";
    const int id = admite(a);
    exec("UPDATE FO_FUNCIONARIOS SET FUNNCT = DATE '1990-03-04', FUNESC = '07', FUNCPF = '529.982.247-25' "
         "WHERE ID_FUNCIONARIO = ?",
         {id});
    zorv::ParametrosTela p = parametrosMarco();
    p.codigo = id;
    p.filial = filial;
    QString titulo;
    int doFuncionario = 0;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<zorv::TFrmCadFuncionario*>(QApplication::activeModalWidget());
        if (!f) return;
        auto* medias = f->findChild<QPushButton*>("btn_mediaferias");
        ASSERT_NE(medias, nullptr);
        EXPECT_EQ(medias->text(), "Médias");
        titulo = abreDaTela(medias, [&](QDialog& d) {
            if (auto* m = qobject_cast<zorv::TFrmMedias*>(&d)) doFuncionario = m->idFuncionario;
        });
        f->close();
    });
    zorv::SessaoDaJanela().abre("TFrmCadFuncionario", p, nullptr);
    EXPECT_EQ(titulo, "Médias anuais  - ELISA MORAES");
    EXPECT_EQ(doFuncionario, id);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

}  // namespace

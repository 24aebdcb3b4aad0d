// The registry screens on a real display (tela_real.h): the clerk's clicks
// and focus changes as the X server makes them.
#include "apoio_registros.h"

#include "contexto.h"
#include "frm_afastamentos.h"
#include "frm_cad_eventos.h"
#include "frm_cad_empresa.h"
#include "frm_cad_estabelecimento.h"
#include "frame_telefone.h"
#include "frm_cad_funcionario.h"
#include "frm_cad_indice.h"
#include "frm_funcionario_detalhes.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "rotinas.h"
#include "tela_real.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace zorv;
using teste::Ativa;
using teste::CliqueReal;
using teste::Espera;
using teste::NaTelaReal;
using teste::Responde;
using teste::RodaNaTelaReal;

namespace {

// Records with each message the tab page then in front of the screen.
class GravadorComAba : public MensageiroGravador {
public:
    QTabWidget* abas = nullptr;
    std::vector<int> abasNasMensagens;
    void mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) override {
        abasNasMensagens.push_back(abas ? abas->currentIndex() : -1);
        MensageiroGravador::mensagem(icone, titulo, texto);
    }
};

// Installs a GravadorComAba over the screen's tabs for a scope.
class MensagensComAba {
public:
    explicit MensagensComAba(QTabWidget* abas) : g_(std::make_shared<GravadorComAba>()) {
        g_->abas = abas;
        anterior_ = InstalaMensageiro(g_);
    }
    ~MensagensComAba() { InstalaMensageiro(anterior_); }
    GravadorComAba* operator->() { return g_.get(); }
    void limpa() {
        g_->registros.clear();
        g_->abasNasMensagens.clear();
    }

private:
    std::shared_ptr<GravadorComAba> g_;
    std::shared_ptr<Mensageiro> anterior_;
};

// The tab page that holds `w`.
int AbaDe(QTabWidget* abas, QWidget* w) {
    for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(w)) return i;
    return -1;
}

class TelaReal : public teste::FixtureRegistros {
protected:
    // An employee whose required fields are all filled (a save reaches
    // the checks after them).
    int admiteCompleto(const char* cpf) {
        const int id = admite();
        exec("UPDATE FO_FUNCIONARIOS SET FUNNCT = '1990-07-15', FUNESC = '07', FUNCPF = ?, FUNMAT = ? "
             "WHERE ID_FUNCIONARIO = ?",
             {QString::fromLatin1(cpf), QString::number(700 + id), id});
        return id;
    }
    // The employee screen on employee `id`, shown and active.
    void abreFuncionario(TFrmCadFuncionario& f, int id) {
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.pEmpresa = empresa;
        f.pFilial = filial;
        f.pCodigo = id;
        f.pAno = 2024;
        f.pMes = 5;
        entregaSessao(f);
        ASSERT_TRUE(Ativa(f));
        ASSERT_TRUE(f.cdsDados->temRegistro());
    }
    void TearDown() override {
        LimpaContexto();
        FixtureRegistros::TearDown();
    }
    // A date box as the clerk meets it: a click in its middle (the cursor
    // lands inside the date shown), then eight digits: a whole date,
    // whatever stood there. Again with a date that does not exist: refused
    // at once naming the field, nothing taken.
    void confereData(QLineEdit* e, const QString& rotulo, const QString& data) {
        SCOPED_TRACE(rotulo.toStdString());
        ASSERT_NE(e, nullptr);
        MostraEditor(e);
        ASSERT_TRUE(Responde());
        ASSERT_TRUE(CliqueReal(e));
        ASSERT_TRUE(Espera([&] { return e->hasFocus(); }));
        e->setCursorPosition(4);  // wherever the click left it: the middle
        QString digitos = data;
        digitos.remove('/');
        msgs->registros.clear();
        QTest::keyClicks(e, digitos);
        EXPECT_EQ(e->text(), data);
        EXPECT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();
        ASSERT_TRUE(CliqueReal(e));
        e->setCursorPosition(3);
        QTest::keyClicks(e, "31022026");
        ASSERT_TRUE(Responde());
        EXPECT_EQ(msgs->textos(),
                  std::vector<QString>{"A data 31/02/2026 informada em \"" + rotulo + "\" não existe: informe uma data válida."});
        // Typed over again, it is taken.
        QTest::keyClicks(e, digitos);
        EXPECT_EQ(e->text(), data);
    }
    // The company screen of the fixture, shown and active.
    void abreEmpresa(TFrmCadEmpresa& c) {
        c.pCon = db();
        c.cdsDados->DefineConexao(db());
        c.pEmpresa = empresa;
        entregaSessao(c);
        ASSERT_TRUE(Ativa(c));
        ASSERT_TRUE(c.dadosAbertos());
    }
    // The establishment screen of the fixture, shown and active.
    void abreEstabelecimento(TFrmCadEstabelecimento& e) {
        e.pCon = db();
        e.cdsDados->DefineConexao(db());
        e.pEmpresa = empresa;
        e.pFilial = filial;
        entregaSessao(e);
        ASSERT_TRUE(Ativa(e));
        ASSERT_TRUE(e.dadosAbertos());
    }
    // Types `texto` into a look-up that has focus and clicks the one row its
    // drop-down then lists.
    void escolheNaLista(TFrmPesqPadrao* p, const char* texto) {
        QTest::keyClicks(p->edtPesquisa, texto);
        ASSERT_TRUE(Espera([&] { return p->dbgLista->isVisible(); }));
        ASSERT_EQ(p->dbgLista->rowCount(), 1);
        const QRect linha = p->dbgLista->visualRect(p->dbgLista->model()->index(0, 1));
        ASSERT_TRUE(CliqueReal(p->dbgLista->viewport(), linha.center()));
    }
};

// A look-up's drop-down: a single click on an agency chooses it, as Enter
// does, and the save stores it. A code typed that names no agency is no
// blank: the save is refused naming the field, with the text there to mend.
TEST_F(TelaReal, CliqueNaListaEscolheECodigoSemCadastroRecusaAGravacao) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.CliqueNaListaEscolheECodigoSemCadastroRecusaAGravacao");
    exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'BANCO DO TESTE', '001')");
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (901, 901, 'CENTRO', '1234')");
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (902, 901, 'NORTE', '5678')");
    exec("UPDATE FILIAIS SET BANCO_AGENCIA = NULL WHERE ID_FILIAL = ?", {filial});
    TFrmCadEstabelecimento e;
    abreEstabelecimento(e);
    TFrmPesqPadrao* agencia = e.FrmPesqAgencia;
    ASSERT_NE(agencia, nullptr);
    e.BtEditar->click();
    MostraEditor(agencia);
    agencia->edtPesquisa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return agencia->edtPesquisa->hasFocus(); }));
    ASSERT_NO_FATAL_FAILURE(escolheNaLista(agencia, "NOR"));
    ASSERT_TRUE(Espera([&] { return agencia->vpCodPrincipal() == 902; })) << agencia->vpCodPrincipal();
    EXPECT_FALSE(agencia->dbgLista->isVisible());
    EXPECT_EQ(agencia->edtPesquisa->text(), "5678");
    EXPECT_EQ(e.cdsDados->valor("BANCO_AGENCIA").toInt(), 902);
    ASSERT_TRUE(CliqueReal(e.BtGravar));
    EXPECT_FALSE(e.cdsDados->editando());
    EXPECT_EQ(escalar("SELECT BANCO_AGENCIA FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toInt(), 902);

    // A code of no agency, then the save button.
    e.BtEditar->click();
    agencia->edtPesquisa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return agencia->edtPesquisa->hasFocus(); }));
    agencia->edtPesquisa->selectAll();
    QTest::keyClicks(agencia->edtPesquisa, "9999");
    msgs->registros.clear();
    ASSERT_TRUE(CliqueReal(e.BtGravar));
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"\"9999\" informado em \"Agência\" não foi encontrado no cadastro: "
                                                   "escolha um item da lista (F3) ou apague o texto."});
    EXPECT_TRUE(e.cdsDados->editando());
    EXPECT_EQ(agencia->edtPesquisa->text(), "9999");
    EXPECT_TRUE(agencia->edtPesquisa->hasFocus());
    EXPECT_EQ(escalar("SELECT BANCO_AGENCIA FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toInt(), 902);
    // Leaving the box (Tab) keeps the text for the clerk, and the save still
    // refuses it; erasing it saves no agency.
    QTest::keyClick(agencia->edtPesquisa, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(agencia->edtPesquisa->text(), "9999");
    msgs->registros.clear();
    e.BtGravar->click();
    EXPECT_EQ(msgs->textos().size(), 1u) << msgs->textos().back().toStdString();
    agencia->edtPesquisa->selectAll();
    QTest::keyClick(agencia->edtPesquisa, Qt::Key_Backspace);
    ASSERT_TRUE(Responde());
    msgs->registros.clear();
    e.BtGravar->click();
    EXPECT_FALSE(e.cdsDados->editando()) << (msgs->textos().empty() ? "" : msgs->textos().front().toStdString());
    EXPECT_TRUE(escalar("SELECT BANCO_AGENCIA FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).isNull());
}

// The rubrics registry, the company's and the model: the eSocial nature
// chosen with the mouse in the look-up's drop-down is saved; leaving the box
// afterwards (a click on another field) leaves the saved rubric as it is,
// not in edit; a nature typed as its code and saved with a click on
// "Gravar" (which takes no focus) is the one stored, never a blank while
// the box still shows the code.
TEST_F(TelaReal, NaturezaDaRubricaEscolhidaComOMouseEGravada) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.NaturezaDaRubricaEscolhidaComOMouseEGravada");
    for (const QString& tabela : {CadEventos::kTabelaEmpresa, CadEventos::kTabelaModelo}) {
        SCOPED_TRACE(tabela.toStdString());
        const int dono = tabela == CadEventos::kTabelaModelo ? 0 : empresa;
        const auto natureza = [&] {
            return escalar(QStringLiteral("SELECT COALESCE(COD_NAT_RUBRICA, -1) FROM %1 WHERE ID_EMPRESA = ? AND "
                                          "PROCOD = 524").arg(tabela),
                           {dono})
                .toInt();
        };
        exec(QStringLiteral("UPDATE %1 SET COD_NAT_RUBRICA = NULL WHERE ID_EMPRESA = ? AND PROCOD = 524").arg(tabela),
             {dono});
        TFrmCadEventos f(tabela, dono, 524);
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.EntregaSessao(sessaoDoMes(2024, 3));
        ASSERT_TRUE(Ativa(f));
        ASSERT_TRUE(f.dadosAbertos());
        TFrmPesqPadrao* nat = f.FrmPesqNatureza;
        auto* descricao = qobject_cast<QLineEdit*>(f.editor("PRONOM"));
        ASSERT_NE(descricao, nullptr);
        MostraEditor(nat);

        // The drop-down, a click on its row, a click on "Gravar".
        ASSERT_TRUE(CliqueReal(nat->edtPesquisa));
        ASSERT_TRUE(Espera([&] { return nat->edtPesquisa->hasFocus(); }));
        ASSERT_NO_FATAL_FAILURE(escolheNaLista(nat, "OUTROS DESC"));
        ASSERT_TRUE(Espera([&] { return !nat->dbgLista->isVisible(); }));
        EXPECT_EQ(nat->edtPesquisa->text(), "9299");
        msgs->registros.clear();
        ASSERT_TRUE(CliqueReal(f.BtGravar));
        EXPECT_FALSE(f.cdsDados->editando()) << (msgs->textos().empty() ? "" : msgs->textos().front().toStdString());
        EXPECT_EQ(natureza(), 9299);
        EXPECT_TRUE(nat->lbl_Desc->text().contains("Outros descontos")) << nat->lbl_Desc->text().toStdString();

        // Leaving the box for another field changes nothing.
        ASSERT_TRUE(CliqueReal(descricao));
        ASSERT_TRUE(Espera([&] { return descricao->hasFocus(); }));
        EXPECT_FALSE(f.cdsDados->editando());

        // A code typed over it, then the mouse on "Gravar".
        ASSERT_TRUE(CliqueReal(nat->edtPesquisa));
        ASSERT_TRUE(Espera([&] { return nat->edtPesquisa->hasFocus(); }));
        nat->edtPesquisa->selectAll();
        QTest::keyClicks(nat->edtPesquisa, "1299");
        EXPECT_TRUE(f.cdsDados->editando());
        ASSERT_TRUE(CliqueReal(f.BtGravar));
        EXPECT_FALSE(f.cdsDados->editando()) << (msgs->textos().empty() ? "" : msgs->textos().front().toStdString());
        EXPECT_EQ(natureza(), 1299);
        EXPECT_EQ(nat->edtPesquisa->text(), "1299");
        EXPECT_TRUE(nat->lbl_Desc->text().contains("Outros adicionais")) << nat->lbl_Desc->text().toStdString();
        ASSERT_TRUE(CliqueReal(descricao));
        ASSERT_TRUE(Espera([&] { return descricao->hasFocus(); }));
        EXPECT_FALSE(f.cdsDados->editando());
    }
}

// One date editor in every registry: the company's start of the eSocial
// obligation, the employee's admission, the dependant's birth and the
// leave's start take eight digits typed after a click as the whole date and
// refuse a date that does not exist naming the field; the date saves.
TEST_F(TelaReal, DataDeOitoDigitosDepoisDeUmCliqueEmCadaCadastro) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.DataDeOitoDigitosDepoisDeUmCliqueEmCadaCadastro");
    {
        TFrmCadEmpresa c;
        abreEmpresa(c);
        c.BtEditar->click();
        auto* e = qobject_cast<QLineEdit*>(c.editor("ESOCIAL_DATA_INICIAL"));
        confereData(e, "Data início obrigatoriedade", "01/12/2026");
        c.BtGravar->click();
        EXPECT_FALSE(c.cdsDados->editando()) << msgs->textos().size();
        EXPECT_EQ(escalar("SELECT ESOCIAL_DATA_INICIAL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toDate(),
                  QDate(2026, 12, 1));
    }
    const int id = admite();
    {
        TFrmCadFuncionario f;
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.pEmpresa = empresa;
        f.pFilial = filial;
        f.pCodigo = id;
        f.pAno = 2024;
        f.pMes = 5;
        entregaSessao(f);
        ASSERT_TRUE(Ativa(f));
        f.BtEditar->click();
        confereData(qobject_cast<QLineEdit*>(f.editor("FUNADM")), "Data Adm.", "01/12/2023");
        confereData(f.abas->edtNascDep, "Data Nasc.", "15/06/2015");
        f.cdsDados->CancelaEdicao();
    }
    {
        TFrmAfastamentos a;
        a.pCon = db();
        a.cdsDados->DefineConexao(db());
        a.pIdFuncionario = id;
        entregaSessao(a);
        ASSERT_TRUE(Ativa(a));
        ASSERT_TRUE(a.dadosAbertos());
        a.BtIncluir->click();
        confereData(qobject_cast<QLineEdit*>(a.editor("AFAINI")), "Início afastamento", "01/12/2026");
        a.cdsDados->CancelaEdicao();
    }
}

// An amount or number box entered by a click in its middle or by Tab: what
// is typed replaces the whole text ("0,00", then "8000", is 8.000,00).
TEST_F(TelaReal, CaixaDeValorEntradaPorCliqueOuTabSeleciona) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.CaixaDeValorEntradaPorCliqueOuTabSeleciona");
    TFrmCadEmpresa c;
    abreEmpresa(c);
    c.BtEditar->click();
    auto* perc = qobject_cast<QLineEdit*>(c.editor("PERC_ALMOCO"));
    auto* dia = qobject_cast<QLineEdit*>(c.editor("FOLHA_DIA_MENSAL"));
    ASSERT_TRUE(perc && dia);
    MostraEditor(perc);
    perc->setText("0,00");
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(CliqueReal(perc, QPoint(perc->width() - 12, perc->height() / 2)));
    ASSERT_TRUE(Espera([&] { return perc->hasFocus(); }));
    QTest::keyClicks(perc, "20");
    EXPECT_EQ(perc->text(), "20");
    // By Tab into the day of payment.
    dia->setText("5");
    QWidget* antes = dia->previousInFocusChain();
    while (antes != dia && !((antes->focusPolicy() & Qt::TabFocus) && antes->isVisible() && antes->isEnabled()))
        antes = antes->previousInFocusChain();
    antes->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Espera([&] { return antes->hasFocus(); }));
    QTest::keyClick(antes, Qt::Key_Tab);
    ASSERT_TRUE(Espera([&] { return dia->hasFocus(); }));
    ASSERT_TRUE(Responde());
    QTest::keyClicks(dia, "10");
    EXPECT_EQ(dia->text(), "10");
    c.cdsDados->CancelaEdicao();
}

// A 300-character paste into the employee's name widens no window: on every
// tab the window keeps the size it opened with, "Sair" inside it; the save
// refuses the name with its limit, on the name's tab with the name focused.
// An e-mail refused while another tab shows, and an impossible date left by
// Tab: one box each, naming the field by its caption, over the field's tab,
// the field focused.
TEST_F(TelaReal, FuncionarioNomeLongoNaoAlargaAJanelaERecusasNaAbaDoCampo) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.FuncionarioNomeLongoNaoAlargaAJanelaERecusasNaAbaDoCampo");
    const int id = admiteCompleto("111.444.777-35");
    TFrmCadFuncionario f;
    ASSERT_NO_FATAL_FAILURE(abreFuncionario(f, id));
    const QSize tamanho = f.size();
    ASSERT_LE(f.frameGeometry().width(), 1366);
    const auto sairDentro = [&] { return f.BtSair->mapTo(&f, QPoint(f.BtSair->width(), 0)).x() <= f.width(); };
    ASSERT_TRUE(sairDentro());
    f.BtEditar->click();
    auto* nome = qobject_cast<QLineEdit*>(f.editor("FUNNOM"));
    ASSERT_NE(nome, nullptr);
    ASSERT_TRUE(CliqueReal(nome));
    ASSERT_TRUE(Espera([&] { return nome->hasFocus(); }));
    nome->selectAll();
    QApplication::clipboard()->setText(QString(300, QLatin1Char('A')));
    QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(nome, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(nome->text().size(), 300);
    for (int i = 0; i < f.pagDados->count(); ++i) {
        if (!f.pagDados->isTabEnabled(i)) continue;
        f.pagDados->setCurrentIndex(i);
        ASSERT_TRUE(Responde());
        EXPECT_EQ(f.size(), tamanho) << "aba " << i;
        EXPECT_TRUE(sairDentro()) << "aba " << i;
    }
    f.pagDados->setCurrentIndex(1);
    ASSERT_TRUE(Responde());
    MensagensComAba m(f.pagDados);
    ASSERT_TRUE(CliqueReal(f.BtGravar));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{TextoAcimaDoLimite("Nome", 60, 300)});
    EXPECT_EQ(m->abasNasMensagens, std::vector<int>{AbaDe(f.pagDados, nome)});
    EXPECT_TRUE(nome->hasFocus());
    nome->selectAll();
    QTest::keyClicks(nome, "ANA CORRIGIDA");
    QTest::keyClick(nome, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(f.size(), tamanho);

    // The e-mail, typed on its tab and refused from the first one.
    auto* email = qobject_cast<QLineEdit*>(f.editor("EMAIL"));
    ASSERT_NE(email, nullptr);
    MostraEditor(email);
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(CliqueReal(email));
    ASSERT_TRUE(Espera([&] { return email->hasFocus(); }));
    email->selectAll();
    QTest::keyClicks(email, "ana@empresa");
    f.pagDados->setCurrentIndex(0);
    ASSERT_TRUE(Responde());
    m.limpa();
    ASSERT_TRUE(CliqueReal(f.BtGravar));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{TextoEmailInvalido("E-mail", "ana@empresa")});
    EXPECT_EQ(m->abasNasMensagens, std::vector<int>{AbaDe(f.pagDados, email)});
    EXPECT_EQ(f.pagDados->currentIndex(), AbaDe(f.pagDados, email));
    EXPECT_TRUE(email->hasFocus());
    email->selectAll();
    QTest::keyClick(email, Qt::Key_Backspace);

    // A whole date that does not exist, typed over the day and month and
    // left by Tab: one box, that it does not exist.
    auto* admissao = qobject_cast<QLineEdit*>(f.editor("FUNADM"));
    ASSERT_NE(admissao, nullptr);
    MostraEditor(admissao);
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(CliqueReal(admissao));
    ASSERT_TRUE(Espera([&] { return admissao->hasFocus(); }));
    admissao->setCursorPosition(0);
    QTest::keyClicks(admissao, "3102");
    ASSERT_EQ(admissao->text(), "31/02/2020");
    m.limpa();
    QTest::keyClick(admissao, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{"A data 31/02/2020 informada em \"Data Adm.\" não existe: informe uma "
                                                "data válida."});
    EXPECT_TRUE(admissao->hasFocus());
    // The eight digits typed at once: refused as typed, and leaving by Tab
    // shows no second box; the box keeps the focus and the text.
    admissao->selectAll();
    m.limpa();
    QTest::keyClicks(admissao, "30022021");
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos().size(), 1u);
    QTest::keyClick(admissao, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{"A data 30/02/2021 informada em \"Data Adm.\" não existe: informe uma "
                                                "data válida."});
    EXPECT_TRUE(admissao->hasFocus());
    f.cdsDados->CancelaEdicao();
}

// A union code that names no union, typed on the first tab and saved from
// another: refused naming the field by its box ("Sindicato"), on its tab,
// the code kept for the clerk; a save refused for a duplicate registration
// number keeps what was typed.
TEST_F(TelaReal, SindicatoSemCadastroNomeadoEGuardadoNaGravacaoRecusada) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.SindicatoSemCadastroNomeadoEGuardadoNaGravacaoRecusada");
    const int id = admiteCompleto("111.444.777-35");
    const int outro = admiteCompleto("529.982.247-25");
    const QString matricula =
        escalar("SELECT FUNMAT FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {outro}).toString().trimmed();
    TFrmCadFuncionario f;
    ASSERT_NO_FATAL_FAILURE(abreFuncionario(f, id));
    f.BtEditar->click();
    QLineEdit* sindicato = f.FrmPesqSindicato->edtPesquisa;
    auto* mat = qobject_cast<QLineEdit*>(f.editor("FUNMAT"));
    ASSERT_NE(mat, nullptr);
    ASSERT_TRUE(CliqueReal(mat));
    ASSERT_TRUE(Espera([&] { return mat->hasFocus(); }));
    mat->selectAll();
    QTest::keyClicks(mat, matricula);
    ASSERT_TRUE(CliqueReal(sindicato));
    ASSERT_TRUE(Espera([&] { return sindicato->hasFocus(); }));
    sindicato->selectAll();
    QTest::keyClicks(sindicato, "9999");
    f.pagDados->setCurrentIndex(1);
    ASSERT_TRUE(Responde());
    MensagensComAba m(f.pagDados);
    ASSERT_TRUE(CliqueReal(f.BtGravar));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{"\"9999\" informado em \"Sindicato\" não foi encontrado no cadastro: "
                                                "escolha um item da lista (F3) ou apague o texto."});
    EXPECT_EQ(m->abasNasMensagens, std::vector<int>{0});
    EXPECT_TRUE(sindicato->hasFocus());
    EXPECT_EQ(sindicato->text(), "9999");
    EXPECT_EQ(mat->text(), matricula);
    EXPECT_TRUE(f.cdsDados->editando());

    // The union erased: the duplicate number is refused, and the name typed
    // and the number stay.
    sindicato->selectAll();
    QTest::keyClick(sindicato, Qt::Key_Backspace);
    auto* nome = qobject_cast<QLineEdit*>(f.editor("FUNNOM"));
    ASSERT_TRUE(CliqueReal(nome));
    ASSERT_TRUE(Espera([&] { return nome->hasFocus(); }));
    nome->selectAll();
    QTest::keyClicks(nome, "NOME DIGITADO");
    m.limpa();
    ASSERT_TRUE(CliqueReal(f.BtGravar));
    ASSERT_TRUE(Responde());
    ASSERT_EQ(m->textos().size(), 1u) << matricula.toStdString();
    EXPECT_TRUE(m->textos()[0].startsWith("A matrícula " + matricula + " já é de")) << m->textos()[0].toStdString();
    EXPECT_EQ(mat->text(), matricula);
    EXPECT_EQ(nome->text(), "NOME DIGITADO");
    EXPECT_TRUE(mat->hasFocus());
    // Its text selected: what the clerk types replaces it.
    EXPECT_EQ(mat->selectedText(), mat->text());
    QTest::keyClicks(mat, "13");
    EXPECT_EQ(mat->text(), "13");
    f.cdsDados->CancelaEdicao();
}

// A code of no accountant in "Contador Responsável", saved while another
// tab shows: the look-up's refusal naming the field on its tab, never the
// database's foreign-key text; nothing stored.
TEST_F(TelaReal, ContadorSemCadastroNomeadoNaSuaAba) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.ContadorSemCadastroNomeadoNaSuaAba");
    TFrmCadEmpresa c;
    ASSERT_NO_FATAL_FAILURE(abreEmpresa(c));
    c.BtEditar->click();
    QLineEdit* contador = c.FrmPesqContabilista->edtPesquisa;
    MostraEditor(contador);
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(CliqueReal(contador));
    ASSERT_TRUE(Espera([&] { return contador->hasFocus(); }));
    QTest::keyClicks(contador, "9999");
    c.pagDados->setCurrentIndex(0);
    ASSERT_TRUE(Responde());
    MensagensComAba m(c.pagDados);
    ASSERT_TRUE(CliqueReal(c.BtGravar));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(m->textos(), std::vector<QString>{"\"9999\" informado em \"Contador Responsável\" não foi encontrado no "
                                                "cadastro: escolha um item da lista (F3) ou apague o texto."});
    EXPECT_EQ(m->abasNasMensagens, std::vector<int>{AbaDe(c.pagDados, contador)});
    EXPECT_TRUE(contador->hasFocus());
    EXPECT_EQ(contador->text(), "9999");
    EXPECT_TRUE(escalar("SELECT ID_CONTABILISTA FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).isNull());
    c.cdsDados->CancelaEdicao();
}

// Every masked box, empty, clicked towards its end: the digits typed fill it
// from its first position, none lost.
TEST_F(TelaReal, CaixasComMascaraTomamOsDigitosDoInicio) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.CaixasComMascaraTomamOsDigitosDoInicio");
    TFrmCadFuncionario f;
    ASSERT_NO_FATAL_FAILURE(abreFuncionario(f, admite()));
    f.BtEditar->click();
    const struct {
        QLineEdit* caixa;
        const char* digitos;
        const char* texto;
    } casos[] = {
        {qobject_cast<QLineEdit*>(f.editor("FUNCPF")), "11144477735", "111.444.777-35"},
        {qobject_cast<QLineEdit*>(f.editor("FUNPIS")), "12083345675", "1208334567-5"},
        {qobject_cast<QLineEdit*>(f.editor("EXAME_LAB_CNPJ")), "11222333000181", "11.222.333/0001-81"},
        // the CEP as stored, its dash put in
        {qobject_cast<QLineEdit*>(f.editor("FUNCEP")), "01310100", "01310-100"},
        {f.FrameTelefone->ed_Fone, "11987654321", "(11)98765-4321"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        ASSERT_NE(c.caixa, nullptr);
        MostraEditor(c.caixa);
        c.caixa->clear();
        ASSERT_TRUE(Responde());
        for (int x : {c.caixa->width() / 2, c.caixa->width() - 8}) {
            c.caixa->clear();
            ASSERT_TRUE(CliqueReal(c.caixa, QPoint(x, c.caixa->height() / 2)));
            ASSERT_TRUE(Espera([&] { return c.caixa->hasFocus(); }));
            QTest::keyClicks(c.caixa, QString::fromLatin1(c.digitos));
            EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.texto)) << "clique em x = " << x;
        }
    }
    f.cdsDados->CancelaEdicao();
}

// An amount box out of focus shows the thousands dotted; entered by a click,
// what the clerk types replaces it, plain ("20000") or dotted
// ("1.234,56"), and leaving it by Tab shows it dotted again; the save
// stores the amount typed. The company's subteto, whole reais in its
// column, alike.
TEST_F(TelaReal, ValorComMilharForaDoFocoEGravadoComoDigitado) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.ValorComMilharForaDoFocoEGravadoComoDigitado");
    exec("UPDATE OR INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
         "VALUES (2030, 1, 30000, 0, 0, 0, 8, 0) MATCHING (ANOMOV, MESMOV)");
    const auto salario = [this] {
        return escalar("SELECT CAST(INDSAL AS VARCHAR(20)) FROM FO_INDICES WHERE ANOMOV = 2030 AND MESMOV = 1").toString();
    };
    // Clicks into `caixa`, types `texto` and leaves by Tab.
    const auto digita = [](QLineEdit* caixa, const char* texto) {
        MostraEditor(caixa);
        ASSERT_TRUE(Responde());
        ASSERT_TRUE(CliqueReal(caixa));
        ASSERT_TRUE(Espera([&] { return caixa->hasFocus(); }));
        ASSERT_TRUE(Responde());
        QTest::keyClicks(caixa, QString::fromLatin1(texto));
        EXPECT_EQ(caixa->text(), QString::fromLatin1(texto)) << "as typed while it has the focus";
        QTest::keyClick(caixa, Qt::Key_Tab);
        ASSERT_TRUE(Espera([&] { return !caixa->hasFocus(); }));
    };
    {
        TFrmCadIndice f;
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.pAno = 2030;
        f.pMes = 1;
        entregaSessao(f);
        ASSERT_TRUE(Ativa(f));
        ASSERT_TRUE(f.dadosAbertos());
        QLineEdit* sal = f.edSalario;
        EXPECT_FALSE(sal->hasFocus());
        EXPECT_EQ(sal->text(), "30.000,00");
        EXPECT_EQ(f.edFgts->text(), "8,00");

        ASSERT_NO_FATAL_FAILURE(digita(sal, "20000"));
        EXPECT_EQ(sal->text(), "20.000,00");
        f.BtGravar->click();
        EXPECT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();
        EXPECT_FALSE(f.cdsDados->editando());
        EXPECT_EQ(salario(), "20000.00");
        EXPECT_EQ(sal->text(), "20.000,00");

        ASSERT_NO_FATAL_FAILURE(digita(sal, "1.234,56"));
        EXPECT_EQ(sal->text(), "1.234,56");
        f.BtGravar->click();
        EXPECT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();
        EXPECT_EQ(salario(), "1234.56");
    }
    exec("UPDATE EMPRESAS SET ESOCIAL_VR_SUBTETO = 20000 WHERE ID_EMPRESA = ?", {empresa});
    {
        TFrmCadEmpresa c;
        abreEmpresa(c);
        auto* subteto = qobject_cast<QLineEdit*>(c.editor("ESOCIAL_VR_SUBTETO"));
        ASSERT_NE(subteto, nullptr);
        EXPECT_EQ(subteto->text(), "20.000,00");
        ASSERT_NO_FATAL_FAILURE(digita(subteto, "25.000,00"));
        EXPECT_EQ(subteto->text(), "25.000,00");
        c.BtGravar->click();
        EXPECT_FALSE(c.cdsDados->editando()) << msgs->textos().size();
        EXPECT_EQ(escalar("SELECT ESOCIAL_VR_SUBTETO FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toInt(), 25000);
    }
}

// Phones stored as digits show as phones on the establishment's and the
// employee's screens; passing through the box and saving keeps the digits
// stored.
TEST_F(TelaReal, TelefoneEmDigitosMostradoComoTelefoneEGuardadoComoEstava) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaReal.TelefoneEmDigitosMostradoComoTelefoneEGuardadoComoEstava");
    exec("UPDATE FILIAIS SET FONE1 = '1133334444', FONE2 = '11987654321' WHERE ID_FILIAL = ?", {filial});
    {
        TFrmCadEstabelecimento e;
        abreEstabelecimento(e);
        auto* fone1 = qobject_cast<QLineEdit*>(e.editor("FONE1"));
        auto* fone2 = qobject_cast<QLineEdit*>(e.editor("FONE2"));
        ASSERT_TRUE(fone1 && fone2);
        EXPECT_EQ(fone1->text(), "(11) 3333-4444");
        EXPECT_EQ(fone2->text(), "(11) 98765-4321");
        e.BtEditar->click();
        MostraEditor(fone1);
        ASSERT_TRUE(Responde());
        ASSERT_TRUE(CliqueReal(fone1));
        ASSERT_TRUE(Espera([&] { return fone1->hasFocus(); }));
        QTest::keyClick(fone1, Qt::Key_Tab);
        ASSERT_TRUE(Espera([&] { return !fone1->hasFocus(); }));
        e.BtGravar->click();
        EXPECT_FALSE(e.cdsDados->editando()) << msgs->textos().size();
        EXPECT_EQ(escalar("SELECT FONE1 || ' ' || FONE2 FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toString(),
                  "1133334444 11987654321");
        EXPECT_EQ(fone1->text(), "(11) 3333-4444");
    }
    const int id = admite();
    exec("UPDATE FO_FUNCIONARIOS SET FUNFON = '4133221100' WHERE ID_FUNCIONARIO = ?", {id});
    TFrmCadFuncionario f;
    ASSERT_NO_FATAL_FAILURE(abreFuncionario(f, id));
    EXPECT_EQ(f.FrameTelefone->ed_Fone->text(), "(41) 3322-1100");
}

}  // namespace

// The SEFIP screen: the shared grid behaviours, the run's checks and
// questions, the government program's start, and the Qt view headless.
#include "fixture_sefip.h"

#include "frm_gerar_sefip.h"
#include "mensagens.h"
#include "sessao.h"
#include "tela_arquivo_governo.h"
#include "tela_sefip.h"
#include "tela_real.h"
#include "teste_widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <memory>

namespace zorv::teste {
namespace {

class TelaSefipTeste : public FixtureSefip {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureSefip::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (903, 903, 'INATIVA', 0)");
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (903, 903, 1, 'INATIVA', 1, '00.000.000/0001-91')");
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, SEFIP) VALUES (7, 'ZULEICA', '12345678909', ?, 1)",
             {municipio});
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, SEFIP) VALUES (8, 'BETO', '12345678909', ?, 1)",
             {municipio});
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, RAIS) VALUES (9, 'ALDO', '12345678909', ?, 1)",
             {municipio});
    }
    // A responsible person or partner of a company, with an address.
    void socio(int id, int idEmpresa, const QString& nome, const QString& cpf) {
        exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO, ENDERECO, NUMERO, "
             "BAIRRO, CEP, UF) VALUES (?, ?, ?, ?, ?, 'RUA DAS FLORES', 12, 'CENTRO', '01001-000', 'SP')",
             {id, idEmpresa, nome, cpf, municipio});
    }
    // The fixture's company in March 2024.
    Sessao sessaoDeMarco() const {
        Sessao s;
        s.conexao = nomeConexao();
        s.empresa = empresa;
        s.movimento = QDate(2024, 3, 1);
        return s;
    }
};

TEST_F(TelaSefipTeste, GradeInicioMarcarTodosEPesquisa) {
    TelaSefip tela(db(), 2024, 3);
    tela.inicia(empresa);
    const auto& l = tela.grade.linhas();
    ASSERT_EQ(l.size(), 2u);  // the inactive company is not listed
    EXPECT_EQ(l[0].nomeCpf, QStringLiteral("12.345.67890/12 - AAA COMERCIO"));
    EXPECT_FALSE(l[0].sel);
    EXPECT_TRUE(l[1].sel);  // the working company
    EXPECT_EQ(tela.grade.legendaBotao(), QStringLiteral("Selecionar todos"));
    // The first responsible person of the SEFIP list, by name.
    ASSERT_EQ(tela.responsaveis.size(), 2u);
    EXPECT_EQ(tela.responsavel, 8);

    tela.grade.clicaBotao();
    EXPECT_TRUE(l[0].sel && l[1].sel);
    EXPECT_EQ(tela.grade.legendaBotao(), QStringLiteral("Desmarcar todos"));
    // The file order: inscription type 1 before 2, whatever the grid shows.
    const auto ordem = tela.grade.marcadasPorInscricao();
    ASSERT_EQ(ordem.size(), 2u);
    EXPECT_EQ(ordem[0].idFilial, filial);
    tela.grade.clicaBotao();
    EXPECT_FALSE(l[0].sel || l[1].sel);

    EXPECT_EQ(tela.grade.localiza(QStringLiteral("empresa")), 1);
    EXPECT_EQ(tela.grade.localiza(QStringLiteral("12.345")), 0);  // by "Descrição"
    EXPECT_EQ(tela.grade.localiza(QStringLiteral("xyz")), -1);
}

TEST_F(TelaSefipTeste, ChecagensEPerguntaDeEndereco) {
    TelaSefip tela(db(), 2024, 3);
    tela.inicia(empresa);
    tela.pasta = pasta();
    {
        GravadorDeMensagens g;
        tela.responsavel = 0;
        tela.gera();
        EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Selecione o responsável pelo arquivo")});
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    }
    tela.responsavel = 7;
    tela.grade.clicaBotao();
    tela.grade.clicaBotao();  // nothing ticked
    {
        GravadorDeMensagens g;
        g->respostas = {true};  // the notice of 03/2024
        tela.gera();
        ASSERT_EQ(g->registros.size(), 2u);
        EXPECT_EQ(g->registros[1].texto, QStringLiteral("Sem movimento ou folha calculada, arquivo não foi gerado."));
        EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Aviso"));
        EXPECT_FALSE(QFile::exists(tela.caminho()));
    }

    const int f = admite();
    grava(1, f, 909, 2024, 3, Moeda{}, M("1000.00"));
    tela.grade.define(1, true);
    tela.alteraEndereco = true;
    GravadorDeMensagens g;
    g->respostas = {true, true};
    const QString status = tela.gera();
    ASSERT_EQ(g->registros.size(), 3u);
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Houve alteração de endereço na empresa:\r\nMATRIZ?"));
    EXPECT_EQ(g->registros[2].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(g->registros[2].texto, QStringLiteral("Arquivo gerado em ") + tela.caminho());
    EXPECT_EQ(status, g->registros[2].texto);
    QFile arq(tela.caminho());
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arq.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[1].mid(205, 1), QByteArray("S"));
}

// Where the SEFIP responsible is chosen the working company's persons are
// offered too, not only those whose "Sefip" box was ticked by hand: its
// eSocial responsible and its responsible persons and partners, each once
// (a partner registered for the files under the same CPF is that person),
// after the persons with the role. The run gives the one chosen the role; a
// partner not yet registered for the files is registered from her data,
// once. "Não" to the notice of the competence writes nothing.
TEST_F(TelaSefipTeste, PessoasDaEmpresaOferecidasEARodadaLhesDaOPapel) {
    exec("UPDATE FO_RESP_ARQUIVOS SET CPF = '987.654.321-00' WHERE ID_FO_RESP_ARQUIVOS = 9");
    exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, ESOCIAL) "
         "VALUES (10, 'CARLA', '111.444.777-35', ?, 1)",
         {municipio});
    exec("UPDATE EMPRESAS SET ID_RESPONSAVEL_ESOCIAL = 10 WHERE ID_EMPRESA = ?", {empresa});
    socio(50, empresa, QStringLiteral("MARIA SOCIA"), QStringLiteral("529.982.247-25"));
    socio(51, empresa, QStringLiteral("ALDO SOCIO"), QStringLiteral("98765432100"));  // ALDO of the files
    socio(52, empresa, QStringLiteral("CARLA"), QStringLiteral("11144477735"));       // the eSocial responsible
    socio(53, empresa, QStringLiteral("MARIA DE NOVO"), QStringLiteral("52998224725"));
    socio(54, 902, QStringLiteral("DE OUTRA EMPRESA"), QStringLiteral("935.411.347-80"));
    const int f = admite();
    grava(1, f, 909, 2024, 3, Moeda{}, M("1000.00"));

    TelaSefip tela(db(), 2024, 3);
    tela.inicia(empresa);
    tela.pasta = pasta();
    const auto lista = [&] {
        std::vector<QString> r;
        for (const PessoaResponsavel& p : tela.responsaveis) r.push_back(p.texto());
        return r;
    };
    EXPECT_EQ(lista(), (std::vector<QString>{"BETO", "ZULEICA", "ALDO (da empresa)", "CARLA (da empresa)",
                                             "MARIA SOCIA (da empresa)"}));
    EXPECT_EQ(tela.responsavel, 8);  // the first with the role, as before
    ASSERT_EQ(tela.responsaveis.size(), 5u);

    const auto linhasDaMaria = [&] {
        return escalar("SELECT COUNT(*) FROM FO_RESP_ARQUIVOS WHERE CPF = '529.982.247-25'").toInt();
    };
    const auto gera = [&](bool aceitaAviso) {
        GravadorDeMensagens g;
        g->respostas = {aceitaAviso};
        return tela.gera();
    };
    tela.responsavel = tela.responsaveis[4].chave();
    EXPECT_TRUE(gera(false).isEmpty());
    EXPECT_EQ(linhasDaMaria(), 0);

    EXPECT_EQ(gera(true), QStringLiteral("Arquivo gerado em ") + tela.caminho());
    const int maria = escalar("SELECT ID_FO_RESP_ARQUIVOS FROM FO_RESP_ARQUIVOS "
                              "WHERE CPF = '529.982.247-25' AND SEFIP = 1")
                          .toInt();
    ASSERT_GT(maria, 0);
    EXPECT_EQ(tela.responsavel, maria);
    EXPECT_EQ(lista(), (std::vector<QString>{"BETO", "MARIA SOCIA", "ZULEICA", "ALDO (da empresa)",
                                             "CARLA (da empresa)"}));
    QFile arq(tela.caminho());
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray registro00 = arq.readLine();
    EXPECT_TRUE(registro00.startsWith("00")) << registro00.constData();
    EXPECT_TRUE(registro00.contains("52998224725")) << registro00.constData();
    EXPECT_TRUE(registro00.contains("MARIA SOCIA")) << registro00.constData();
    EXPECT_TRUE(registro00.contains("RUA DAS FLORES 12")) << registro00.constData();
    arq.close();
    gera(true);
    EXPECT_EQ(linhasDaMaria(), 1);

    // A person registered for the files keeps her other roles.
    for (int id : {10, 9}) {
        tela.responsavel = id;
        EXPECT_FALSE(gera(true).isEmpty());
        EXPECT_EQ(tela.responsavel, id);
    }
    EXPECT_EQ(escalar("SELECT SEFIP + ESOCIAL FROM FO_RESP_ARQUIVOS WHERE ID_FO_RESP_ARQUIVOS = 10").toInt(), 2);
    EXPECT_EQ(escalar("SELECT SEFIP + RAIS FROM FO_RESP_ARQUIVOS WHERE ID_FO_RESP_ARQUIVOS = 9").toInt(), 2);
    EXPECT_EQ(lista(), (std::vector<QString>{"ALDO", "BETO", "CARLA", "MARIA SOCIA", "ZULEICA"}));
}

// From competence 03/2024 the FGTS goes through the FGTS Digital (Lei
// 8.036/1990 art. 17-A, Lei 14.438/2022; Portaria MTE 240/2024) and the
// contributions through the DCTFWeb: the file of such a competence is made
// only after the clerk accepts a notice that says so; "Não" writes nothing.
// February 2024 asks nothing.
TEST_F(TelaSefipTeste, CompetenciaDoFgtsDigitalAvisaAntesDeGerar) {
    const int f = admite();
    for (int mes : {2, 3}) grava(1, f, 909, 2024, mes, Moeda{}, M("1000.00"));
    grava(1, f, 909, 2026, 12, Moeda{}, M("1000.00"));
    const auto sefip = [&](int ano, int mes) {
        auto t = std::make_unique<TelaSefip>(db(), ano, mes);
        t->inicia(empresa);
        t->pasta = pasta();
        QFile::remove(t->caminho());
        return t;
    };
    {
        auto t = sefip(2024, 2);
        GravadorDeMensagens g;
        t->gera();
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Arquivo gerado em ") + t->caminho());
    }
    auto t = sefip(2026, 12);
    const QString aviso = QStringLiteral(
        "Desde a competência 03/2024 o FGTS é declarado e recolhido pelo FGTS Digital, e as contribuições "
        "previdenciárias são declaradas na DCTFWeb a partir do eSocial. O arquivo SEFIP da competência 12/2026 não "
        "substitui essas declarações.\r\nGerar o arquivo mesmo assim?");
    EXPECT_EQ(t->TextoAvisoFgtsDigital(), aviso);
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        EXPECT_TRUE(t->gera().isEmpty());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("SEFIP"));
        EXPECT_EQ(g->registros[0].texto, aviso);
        EXPECT_FALSE(QFile::exists(t->caminho()));
    }
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        EXPECT_EQ(t->gera(), QStringLiteral("Arquivo gerado em ") + t->caminho());
        EXPECT_TRUE(QFile::exists(t->caminho()));
    }
    EXPECT_TRUE(sefip(2024, 3)->TextoAvisoFgtsDigital().contains("competência 03/2024 não substitui"));
}

TEST(ProgramaGovernoTeste, SemComandoAvisaEComComandoIniciaSemEsperar) {
    QTemporaryDir dir;
    QFile ini(dir.path() + QStringLiteral("/Config.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[REVENDA]\r\nCODIGO=0\r\n[ARQUIVOS_GOVERNO]\r\nPROGRAMA_SEFIP=\"/opt/caixa/sefip\" --abrir \"SEFIP.RE\"\r\n"
              "PASTA_SEFIP=/opt/caixa\r\nCNPJ_FORNECEDOR=99.888.777/0001-66\r\n[ENDERECOS]\r\nSITE_DIRF=https://x.example/dirf\r\n");
    ini.close();
    const ConfigArquivos c = ConfigArquivos::Carrega(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(c.cnpjFornecedor(), QStringLiteral("99.888.777/0001-66"));
    EXPECT_EQ(c.endereco(QStringLiteral("SITE_DIRF"), QString()), QStringLiteral("https://x.example/dirf"));
    EXPECT_EQ(c.endereco(QStringLiteral("SITE_RAIS"), QStringLiteral("padrao")), QStringLiteral("padrao"));

    QString programa, pastaUsada;
    QStringList argumentos;
    int chamadas = 0;
    const IniciaProcesso inicia = [&](const QString& p, const QStringList& a, const QString& d) {
        ++chamadas;
        programa = p;
        argumentos = a;
        pastaUsada = d;
        return true;
    };
    GravadorDeMensagens g;
    EXPECT_TRUE(AbreProgramaGoverno(QStringLiteral("SEFIP"), c.programa(QStringLiteral("SEFIP")), inicia));
    EXPECT_EQ(programa, QStringLiteral("/opt/caixa/sefip"));
    EXPECT_EQ(argumentos, (QStringList{QStringLiteral("--abrir"), QStringLiteral("SEFIP.RE")}));
    EXPECT_EQ(pastaUsada, QStringLiteral("/opt/caixa"));
    EXPECT_TRUE(g->registros.empty());

    EXPECT_FALSE(AbreProgramaGoverno(QStringLiteral("CAGED"), c.programa(QStringLiteral("CAGED")), inicia));
    EXPECT_EQ(chamadas, 1);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    // Said to a clerk: no setting file, section or key named.
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("Nenhum programa configurado para o CAGED neste computador.\r\nPeça ao responsável pela "
                             "instalação do sistema que indique onde o programa do CAGED está instalado."));

    // The real launcher does not wait: a program that sleeps returns at once.
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(IniciaDesanexado(QStringLiteral("sleep"), {QStringLiteral("3")}, QString()));
    EXPECT_LT(t.elapsed(), 2000);
}

// Esc on an empty combo (no responsible person registered: its list never
// opens) leaves the screen open; elsewhere Esc still closes it.
TEST_F(TelaSefipTeste, EscNumaListaVaziaNaoFechaATela) {
    TFrmGerarSefip tela;
    tela.sessao = sessaoDeMarco();
    tela.show();
    tela.DBLCBContador->clear();
    tela.DBLCBContador->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(tela.DBLCBContador, &esc);
    EXPECT_TRUE(tela.isVisible());
    tela.EdtLocaliza->setFocus();
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(tela.EdtLocaliza, &esc2);
    EXPECT_FALSE(tela.isVisible());
}

TEST_F(TelaSefipTeste, TelaQtGeraNumaThreadEMostraOStatus) {
    const int f = admite();
    grava(1, f, 909, 2024, 3, Moeda{}, M("1000.00"));
    TFrmGerarSefip tela;
    tela.sessao = sessaoDeMarco();
    tela.show();
    ASSERT_NE(tela.logica(), nullptr);
    tela.logica()->pasta = pasta();
    EXPECT_EQ(tela.DbgFun->rowCount(), 2);
    EXPECT_EQ(tela.DbgFun->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(tela.BtnSelecionar->text(), QStringLiteral("Selecionar todos"));
    tela.Folha->button(5)->click();
    EXPECT_TRUE(tela.CbDeclara->isChecked());
    tela.Folha->button(0)->click();
    GravadorDeMensagens g;
    g->respostas = {true};  // the notice of 03/2024
    tela.BtGerarClick();
    ASSERT_EQ(g->registros.size(), 2u) << g->registros[0].texto.toStdString();
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Arquivo gerado em ") + tela.logica()->caminho());
    EXPECT_TRUE(QFile::exists(tela.logica()->caminho()));
    tela.close();
}

// The file screens' shared frame on the SEFIP screen: the grid's button,
// tick column and search, the buttons held while the file is made, and
// "Sair".
TEST_F(TelaSefipTeste, GradeEBotoesLigadosPeloDialogoDosArquivos) {
    const int f = admite();
    grava(1, f, 909, 2024, 3, Moeda{}, M("1000.00"));
    TFrmGerarSefip tela;
    tela.sessao = sessaoDeMarco();
    tela.show();
    tela.logica()->pasta = pasta();
    const auto marcadas = [&] {
        return std::vector<bool>{tela.DbgFun->item(0, 0)->checkState() == Qt::Checked,
                                 tela.DbgFun->item(1, 0)->checkState() == Qt::Checked};
    };
    ASSERT_EQ(marcadas(), (std::vector<bool>{false, true}));
    tela.BtnSelecionar->click();
    EXPECT_EQ(marcadas(), (std::vector<bool>{true, true}));
    EXPECT_EQ(tela.BtnSelecionar->text(), QStringLiteral("Desmarcar todos"));
    emit tela.DbgFun->cellClicked(0, 1);  // the description column ticks nothing
    emit tela.DbgFun->cellClicked(0, 0);
    EXPECT_EQ(marcadas(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(tela.logica()->grade.linhas()[0].sel);

    tela.EdtLocaliza->setText(QStringLiteral("empresa"));
    EXPECT_EQ(tela.DbgFun->currentRow(), 1);
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(tela.EdtLocaliza, &entra);
    EXPECT_TRUE(tela.EdtLocaliza->text().isEmpty());

    // While the file is made (its message comes before the run ends) only
    // "Cancelar geração" answers.
    struct Estado : Mensageiro {
        TFrmGerarSefip* tela;
        std::vector<bool> habilitados;
        void mensagem(IconeMensagem, const QString&, const QString&) override {
            for (QWidget* w : std::initializer_list<QWidget*>{tela->BtGerar, tela->BtSefip, tela->BtSair, tela->DbgFun,
                                                              tela->BtnSelecionar, tela->BtCancelar})
                habilitados.push_back(w->isEnabled());
        }
        // the notice of a competence of the FGTS Digital is accepted
        bool pergunta(const QString&, const QString&, bool) override { return true; }
    };
    auto estado = std::make_shared<Estado>();
    estado->tela = &tela;
    const auto anterior = InstalaMensageiro(estado);
    tela.BtGerar->click();
    InstalaMensageiro(anterior);
    EXPECT_EQ(estado->habilitados, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(tela.BtGerar->isEnabled());
    EXPECT_FALSE(tela.BtCancelar->isEnabled());
    EXPECT_EQ(tela.StatusBar->currentMessage(), QStringLiteral("Arquivo gerado em ") + tela.logica()->caminho());

    tela.BtSair->click();
    EXPECT_FALSE(tela.isVisible());
}

// The clerk's way under a real display: the list opened by a click, the
// person registered a moment ago as the company's chosen by a click, "Gerar
// arquivo" clicked: she takes the role and is listed as a responsible
// person of the file.
TEST_F(TelaSefipTeste, PessoaDaEmpresaEscolhidaPorCliquesSobTelaReal) {
    if (!NaTelaReal()) return RodaNaTelaReal("TelaSefipTeste.PessoaDaEmpresaEscolhidaPorCliquesSobTelaReal");
    socio(50, empresa, QStringLiteral("MARIA SOCIA"), QStringLiteral("529.982.247-25"));
    const int f = admite();
    grava(1, f, 909, 2024, 3, Moeda{}, M("1000.00"));
    TFrmGerarSefip tela;
    tela.sessao = sessaoDeMarco();
    ASSERT_TRUE(Ativa(tela));
    tela.logica()->pasta = pasta();
    QComboBox* lista = tela.DBLCBContador;
    const int indice = lista->findText(QStringLiteral("MARIA SOCIA (da empresa)"));
    ASSERT_EQ(indice, 2);
    ASSERT_TRUE(CliqueReal(lista));
    QAbstractItemView* itens = lista->view();
    ASSERT_TRUE(Espera([&] { return itens->isVisible(); }));
    ASSERT_TRUE(CliqueReal(itens->viewport(), itens->visualRect(itens->model()->index(indice, 0)).center()));
    ASSERT_TRUE(Espera([&] { return !itens->isVisible() && lista->currentIndex() == indice; }));

    GravadorDeMensagens g;
    g->respostas = {true};  // the notice of 03/2024
    ASSERT_TRUE(CliqueReal(tela.BtGerar));
    ASSERT_TRUE(Espera([&] { return g->registros.size() >= 2u; }, 30000)) << g->textos().size();
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Arquivo gerado em ") + tela.logica()->caminho());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_RESP_ARQUIVOS WHERE CPF = '529.982.247-25' AND SEFIP = 1").toInt(), 1);
    EXPECT_EQ(lista->currentText(), QStringLiteral("MARIA SOCIA"));
    tela.close();
}

}  // namespace
}  // namespace zorv::teste

// The RAIS screen: the base year, the run's check and messages, and the Qt
// view headless (a run on its worker thread); the import screen's grids;
// the help button and validators of the DIRF and RAIS screens.
#include "fixture_calculo.h"

#include "frm_gera_dirf.h"
#include "frm_gera_rais.h"
#include "frm_importa_rais.h"
#include "texto_ansi.h"
#include "mensagens.h"
#include "rais_tela.h"
#include "teste_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QUrl>
#include <QWhatsThis>

#include <algorithm>

namespace zorv::teste {
namespace {

class TelaRaisTeste : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        alteraRubrica(1, QStringLiteral("PRORAI"), 1);
        alteraRubrica(1, QStringLiteral("TIPO"), QStringLiteral("C"));
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 0");
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
        const int municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, RAIS) VALUES (7, 'ANA', '12345678909', ?, 1)",
             {municipio});
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, RAIS) VALUES (8, 'BEATRIZ SOUZA', '12345678909', ?, 1)",
             {municipio});
        const int f = admite();
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
             "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, 1, 2023, 5, 1, ID_FO_EVENTOS, ?, ?, 0, 0, 1500, ? "
             "FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1",
             {f, empresa, filial, QDate(2023, 5, 1), empresa});
    }
};

TEST_F(TelaRaisTeste, AnoBaseResponsavelEMensagens) {
    TelaRais tela(db(), QDate(2024, 3, 1));
    tela.pasta = pasta();
    tela.inicia(empresa);
    EXPECT_EQ(tela.titulo(), QStringLiteral("RAIS ano base 2023"));
    EXPECT_TRUE(tela.caminho().endsWith(QStringLiteral("/RAIS2023.DEC")));
    ASSERT_EQ(tela.responsaveis.size(), 2u);
    {
        GravadorDeMensagens g;
        tela.gera();
        EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Selecione o responsável pelo arquivo")});
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));
        EXPECT_FALSE(QFile::exists(tela.caminho()));
    }
    // A name shorter than 5 characters warns and the file is still written.
    tela.responsavel = 7;
    GravadorDeMensagens g;
    const QString status = tela.gera();
    const std::vector<QString> esperado{
        QStringLiteral("O cadastro do responsável pelo arquivo não está preenchido. O GDRais irá acusar erro de validação."),
        QStringLiteral("Arquivo gerado em ") + tela.caminho(),
        QStringLiteral("Após a importação os cadastros e valores deverão ser conferidos no sistema GDRAIS !")};
    EXPECT_EQ(g->textos(), esperado);
    EXPECT_EQ(status, QStringLiteral("Arquivo gerado em ") + tela.caminho());
    EXPECT_EQ(tela.ultimoResultado.registros1, 1);
    EXPECT_EQ(tela.ultimoResultado.registros2, 1);
}

// A base year without workers (2017: the only employee is paid in 2023) is
// written only when the clerk confirms it, unless the negative declaration
// is chosen; a refusal writes nothing.
TEST_F(TelaRaisTeste, AnoSemTrabalhadoresPerguntaAntesDeGravar) {
    TelaRais tela(db(), QDate(2018, 3, 1));
    tela.pasta = pasta();
    tela.inicia(empresa);
    tela.responsavel = 8;
    const QString pergunta = QStringLiteral(
        "Nenhum trabalhador com vínculo em 2017 nos estabelecimentos marcados: o arquivo sairá sem trabalhadores.\r\n"
        "Se houve empregados em 2017, confira o cadastro dos funcionários e os cálculos do ano; se não houve, escolha "
        "\"Sem funcionários (NEGATIVA)\".\r\nGerar o arquivo sem trabalhadores assim mesmo?");
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        EXPECT_EQ(tela.gera(), QString());
        EXPECT_EQ(g->textos(), std::vector<QString>{pergunta});
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(tela.ultimoResultado.situacao, rais::Resultado::Situacao::Cancelado);
        EXPECT_FALSE(QFile::exists(tela.caminho()));
    }
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        EXPECT_EQ(tela.gera(), QStringLiteral("Arquivo gerado em ") + tela.caminho());
        ASSERT_FALSE(g->textos().empty());
        EXPECT_EQ(g->textos().front(), pergunta);
        EXPECT_EQ(tela.ultimoResultado.registros2, 0);
        EXPECT_TRUE(QFile::remove(tela.caminho()));
    }
    {
        // Chosen as negative: no question.
        tela.opcoes.negativa = true;
        GravadorDeMensagens g;
        EXPECT_EQ(tela.gera(), QStringLiteral("Arquivo gerado em ") + tela.caminho());
        const std::vector<QString> textos = g->textos();
        EXPECT_EQ(std::count(textos.begin(), textos.end(), pergunta), 0);
        EXPECT_TRUE(QFile::exists(tela.caminho()));
    }
    // A year with workers asks nothing (AnoBaseResponsavelEMensagens).
}

TEST_F(TelaRaisTeste, TelaQtGeraNumaThread) {
    TFrmGeraRais tela;
    tela.sessao.conexao = nomeConexao();
    tela.sessao.empresa = empresa;
    tela.sessao.movimento = QDate(2024, 3, 1);
    tela.show();
    ASSERT_NE(tela.logica(), nullptr);
    tela.logica()->pasta = pasta();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("RAIS ano base 2023"));
    EXPECT_EQ(tela.DBLCBContador->currentIndex(), -1);
    EXPECT_EQ(tela.DbgFun->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(tela.EdtCnpjSind->isVisibleTo(&tela));
    // The caption's help button opens the help page, not the what's-this mode.
    QUrl aberto;
    tela.abreEndereco = [&](const QUrl& u) { aberto = u; };
    QEvent ajuda(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(&tela, &ajuda);
    EXPECT_EQ(aberto, QUrl(TelaRais::kAjudaRais));
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    tela.RGContSind->button(0)->click();
    EXPECT_TRUE(tela.EdtCnpjSind->isVisibleTo(&tela));
    tela.EdtCnpjSind->setText(QStringLiteral("99.888.777/0001-66"));
    tela.RGContSind->button(1)->click();
    EXPECT_FALSE(tela.EdtCnpjSind->isVisibleTo(&tela));
    EXPECT_TRUE(tela.EdtCnpjSind->text().isEmpty());
    tela.DBLCBContador->setCurrentIndex(tela.DBLCBContador->findData(8));
    tela.RgNegativa->button(1)->click();
    GravadorDeMensagens g;
    tela.gerarClick();
    ASSERT_EQ(g->registros.size(), 2u) << g->registros[0].texto.toStdString();
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Arquivo gerado em ") + tela.logica()->caminho());
    QFile arq(tela.logica()->caminho());
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arq.readAll();
    // Records 0, 1, 2 and 9 of 551 characters with CR LF.
    EXPECT_EQ(conteudo.size(), 4 * 553);
    EXPECT_EQ(conteudo.mid(553 + 282, 1), QByteArray("1"));  // negative declaration at 283
    tela.close();
}

TEST_F(TelaRaisTeste, ImportaLeGradesExcluiEImportaAPartirDaSelecionada) {
    rais::Opcoes o;
    o.anoBase = 2017;
    rais::Estabelecimento a, b;
    a.cnpj = QStringLiteral("44555666000177");
    a.razaoSocial = QStringLiteral("PRIMEIRA");
    b.cnpj = QStringLiteral("77888999000100");
    b.razaoSocial = QStringLiteral("SEGUNDA");
    rais::Trabalhador t;
    t.nacionalidade = QStringLiteral("10");
    t.admissao = QDate(2015, 6, 1);
    t.tipoSalario = QStringLiteral("1");
    QByteArray conteudo;
    int seq = 0;
    for (const auto& [e, pis] : {std::pair{a, QStringList{QStringLiteral("11111111111")}},
                                 std::pair{b, QStringList{QStringLiteral("22222222222"), QStringLiteral("33333333333")}}}) {
        conteudo += ParaWin1252(rais::Registro1(++seq, e, o)) + "\r\n";
        for (const QString& p : pis) {
            t.pis = p;
            t.nome = QStringLiteral("FUNC ") + p;
            conteudo += ParaWin1252(rais::Registro2(++seq, e.cnpj, t)) + "\r\n";
        }
    }
    const QString caminho = pasta() + QStringLiteral("/RAIS2017.DEC");
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(conteudo);
    arq.close();

    TfImportaRais tela;
    tela.sessao.conexao = nomeConexao();
    tela.show();
    tela.LeArquivoRais(caminho);
    ASSERT_EQ(tela.DGEmpresas->rowCount(), 2);
    EXPECT_EQ(tela.DGFuncionarios->rowCount(), 1);
    // Every field of both rows has its column, under its caption.
    const auto celulas = [](QTableWidget* grade) {
        QStringList r;
        for (int c = 0; c < grade->columnCount(); ++c)
            r << grade->horizontalHeaderItem(c)->text() + QLatin1Char('=') + (grade->item(0, c) ? grade->item(0, c)->text() : QString());
        return r;
    };
    EXPECT_EQ(celulas(tela.DGEmpresas).join(QLatin1Char('|')).toStdString(),
              std::string("CNPJ=44.555.666/0001-77|Razão social=PRIMEIRA|Endereço=|Número=000000|Complemento=|Bairro=|CEP=|"
                             "Cód. município=|Município=|UF=|DDD=|Fone=|E-mail=|CNAE=|Nat. jurídica=|Proprietários=0000|"
                             "Tipo inscrição=1|Porte=3|Simples=2|PAT=2|RAT=|FPAS=|Outras entidades=|Pag. GPS=|"
                             "Isenção filantrópica="));
    EXPECT_EQ(celulas(tela.DGFuncionarios).join(QLatin1Char('|')).toStdString(),
              std::string("CNPJ=44.555.666/0001-77|Categoria=01|PIS=11111111111|Nome=FUNC 11111111111|Nascimento=|"
                             "Nacionalidade=10|Ano chegada=0000|Grau instrução=00|CPF=|CTPS=00000000|Série=00000|"
                             "Admissão=01/06/2015|Salário=000000000|Tipo salário=1|CBO=|Vínculo=|Cód. desligamento=|"
                             "Data desligamento=|Raça/cor=|Deficiente=2|Alvará=2|Sexo=|Sindicalizado=2"));
    tela.DGEmpresas->setCurrentCell(1, 0);
    ASSERT_EQ(tela.DGFuncionarios->rowCount(), 2);
    tela.DGFuncionarios->setCurrentCell(0, 0);
    tela.excluiFuncionario();
    ASSERT_EQ(tela.DGFuncionarios->rowCount(), 1);
    EXPECT_EQ(tela.DGFuncionarios->item(0, 2)->text(), QStringLiteral("33333333333"));
    GravadorDeMensagens g;
    tela.BtnImportarClick();  // from the selected (second) company on
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Importação finalizada. Favor conferir e completar as informações.")});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPIS IN ('11111111111', '22222222222')").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPIS = '33333333333'").toInt(), 1);
    tela.DGEmpresas->setCurrentCell(0, 0);
    tela.excluiEmpresa();
    EXPECT_EQ(tela.DGEmpresas->rowCount(), 1);
    EXPECT_EQ(tela.DGEmpresas->item(0, 1)->text(), QStringLiteral("SEGUNDA"));
    tela.close();
}

// The DIRF screen's help button opens its page as the RAIS screen's does,
// and the two validators that do not start say so in their own words.
TEST(ProgramasDirfRaisTeste, AjudaDaDirfEValidadoresQueNaoAbrem) {
    garanteAplicacaoWidgets();
    TFrmGeraDirf dirf;
    EXPECT_TRUE(dirf.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QUrl aberto;
    dirf.abreEndereco = [&](const QUrl& u) { aberto = u; };
    QEvent ajuda(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(&dirf, &ajuda);
    EXPECT_EQ(aberto, QUrl(TelaDirf::kAjudaDirf));
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());

    const IniciaProcesso naoInicia = [](const QString&, const QStringList&, const QString&) { return false; };
    const ProgramaGoverno programa{QStringLiteral("/opt/governo/validador"), QString()};
    GravadorDeMensagens g;
    for (const char* tipo : {"DIRF", "RAIS", "SEFIP"})
        EXPECT_FALSE(AbreProgramaGoverno(QString::fromLatin1(tipo), programa, naoInicia));
    ASSERT_EQ(g->registros.size(), 3u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Não foi possível abrir o validador DIRF.\r\nVerifique se está instalado ou "
                                                    "tente direto pelo atalho do Windows."));
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Não foi possível abrir o validador RAIS.\r\nVerifique se está instalado ou "
                                                    "tente direto pelo atalho do Windows."));
    EXPECT_EQ(g->registros[2].titulo, QStringLiteral("Erro"));
}

}  // namespace
}  // namespace zorv::teste

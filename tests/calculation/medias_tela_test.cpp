// "Lançamento de Médias Anuais": the typed month stored as its first day,
// its checks and messages, one row per month and kind, the employee needed
// to include, the search of another employee, and the screen's two lists.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controlador_registro.h"
#include "frm_funcionarios_media.h"
#include "frm_medias.h"
#include "localizador.h"
#include "medias.h"
#include "mensagens.h"

#include "teste_widgets.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

using zorv::CadFuncionariosMedia;
using zorv::EstadoRegistro;
using zorv::GravadorDeMensagens;
using zorv::IconeMensagem;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;
using Registro = zorv::MensageiroGravador::Registro;

class TelaMedias : public FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.empresa = empresa;
        dados.sessao.movimento = QDate(2024, 4, 1);
        dados.DefineConexao(db());
    }
    void TearDown() override {
        zorv::LimpaContexto();
        FixtureCalculo::TearDown();
    }
    CadFuncionariosMedia& abre(int id) {
        regras = std::make_unique<CadFuncionariosMedia>(&dados);
        regras->pIdFuncionario = id;
        regras->Configura();
        EXPECT_TRUE(regras->Abre());
        return *regras;
    }
    bool lanca(const QString& mes, const char* tipo, const char* valor) {
        EXPECT_TRUE(regras->Incluir());
        regras->mesDigitado = mes;
        dados.DefineValor("TIPO_MOVIMENTO", QString::fromLatin1(tipo));
        dados.DefineMoeda("VALOR", M(valor));
        return regras->Gravar();
    }
    int linhas(int f) {
        return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ?", {f}).toInt();
    }
    GravadorDeMensagens msgs;
    zorv::ControladorRegistro dados;
    std::unique_ptr<CadFuncionariosMedia> regras;
};

// "Médias": the same rows with its own messages and lists.
class TelaMediasAnuais : public TelaMedias {
protected:
    zorv::CadMedias& abreMedias(int id) {
        medias = std::make_unique<zorv::CadMedias>(&dados);
        medias->pIdFuncionario = id;
        medias->Configura();
        EXPECT_TRUE(medias->Abre());
        return *medias;
    }
    std::unique_ptr<zorv::CadMedias> medias;
};

TEST_F(TelaMedias, MesDigitadoGuardadoComoPrimeiroDia) {
    const int f = admite();
    abre(f);
    ASSERT_TRUE(lanca(QStringLiteral("03/2024"), "D", "440"));
    EXPECT_EQ(escalar("SELECT DT_MOVIMENTO FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ?", {f}).toDate(),
              QDate(2024, 3, 1));
    EXPECT_GT(escalar("SELECT ID_FUNCIONARIOS_MEDIA FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 0);
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(TelaMedias, MesInvalidoEMediaRepetidaSaoRecusados) {
    const int f = admite();
    abre(f);
    for (const QString& mes : {QStringLiteral("13/2024"), QStringLiteral("00/2024"), QStringLiteral("  /    ")}) {
        SCOPED_TRACE(mes.toStdString());
        msgs->registros.clear();
        EXPECT_FALSE(lanca(mes, "D", "10"));
        EXPECT_EQ(msgs->registros,
                  (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "O mes e ano não são válidos. Favor verificar."}}));
        EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
        dados.CancelaEdicao();
    }
    EXPECT_EQ(linhas(f), 0);

    ASSERT_TRUE(lanca(QStringLiteral("02/2024"), "D", "10"));
    ASSERT_TRUE(lanca(QStringLiteral("02/2024"), "F", "20"));  // the other kind is another row
    msgs->registros.clear();
    EXPECT_FALSE(lanca(QStringLiteral("02/2024"), "D", "30"));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Esta média já foi lançada."}}));
    EXPECT_FALSE(dados.editando());  // the change is cancelled
    EXPECT_EQ(linhas(f), 2);
    // the database refuses the same row from anywhere else
    EXPECT_ANY_THROW(exec("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR) "
                          "VALUES (?, '2024-02-01', 'D', 1)",
                          {f}));
    // changing a row to its own month and kind is no repetition
    ASSERT_TRUE(dados.Localiza({{"TIPO_MOVIMENTO", "D"}}));
    ASSERT_TRUE(dados.Alterar());
    regras->mesDigitado = QStringLiteral("02/2024");
    dados.DefineMoeda("VALOR", M("15"));
    EXPECT_TRUE(regras->Gravar());
}

TEST_F(TelaMedias, IncluirPedeUmFuncionario) {
    abre(-1);
    EXPECT_FALSE(regras->Incluir());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                       "Para lançar os dados, um funcionário deve ser selecionado."}}));
    EXPECT_FALSE(dados.editando());
}

TEST_F(TelaMedias, LocalizarEscolheOutroFuncionarioDaEmpresa) {
    const int a = admite({.nome = QStringLiteral("ANA")});
    const int b = admite({.nome = QStringLiteral("BRUNO")});
    abre(a);
    ASSERT_TRUE(lanca(QStringLiteral("01/2024"), "F", "5"));
    zorv::Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = zorv::DeclaracaoFuncionariosMedia().busca.sql;
    l.vValores = regras->ValoresBusca();
    l.vCampo = zorv::DeclaracaoFuncionariosMedia().busca.campo;
    ASSERT_TRUE(l.Abrir());
    EXPECT_EQ(l.linhas(), 2);

    EXPECT_TRUE(regras->AplicaLocalizar(b));
    EXPECT_EQ(regras->Titulo(), QStringLiteral("Lançamento de Médias Anuais  - BRUNO"));
    EXPECT_EQ(dados.quantidade(), 0);
    EXPECT_FALSE(regras->AplicaLocalizar(-1));
    EXPECT_EQ(regras->pIdFuncionario, b);
}

TEST_F(TelaMedias, ListasDigitadaECalculadaNaTela) {
    const int f = admite({.nome = QStringLiteral("CARLA")});
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
         "VALUES ((SELECT COALESCE(MAX(ID_FUNC_FERIAS), 0) + 1 FROM FO_FUNCIONARIOS_FERIAS), ?, '2023-03-02', 0)",
         {f});
    grava(1, f, 18, 2024, 2, M("0"), M("150"));  // a commission in February
    exec("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR) VALUES (?, '2023-11-01', 'D', 99)",
         {f});

    zorv::TFrmFuncionariosMedia tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.cdsDados->sessao = dados.sessao;
    tela.pIdFuncionario = f;
    tela.FormShow();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Lançamento de Médias Anuais  - CARLA"));
    EXPECT_EQ(tela.pagDados->currentIndex(), 1);
    EXPECT_FALSE(tela.pagDados->isTabEnabled(0));

    auto* digitadas = tela.dbgLista->model();
    ASSERT_EQ(digitadas->rowCount(), 1);
    EXPECT_EQ(digitadas->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Falta em Hrs."));
    EXPECT_EQ(digitadas->index(0, 0).data().toString(), QStringLiteral("11/2023"));
    EXPECT_EQ(digitadas->index(0, 5).data().toString(), QStringLiteral("Décimo"));
    EXPECT_TRUE(digitadas->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush);

    // February's commission for the vacation (the period's months) and for
    // the 13th (January to March of the working year)
    auto* calculadas = tela.dbgCalculadas->model();
    ASSERT_EQ(calculadas->rowCount(), 2);
    EXPECT_EQ(calculadas->index(0, 0).data().toString(), QStringLiteral("02/2024"));
    EXPECT_EQ(calculadas->index(0, 3).data().toString(), QStringLiteral("150,00"));
    EXPECT_EQ(calculadas->index(0, 5).data().toString(), QStringLiteral("Décimo"));
    EXPECT_EQ(calculadas->index(1, 5).data().toString(), QStringLiteral("Férias"));
    EXPECT_TRUE(calculadas->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush);
    EXPECT_TRUE(calculadas->index(1, 0).data(Qt::BackgroundRole).isNull());

    // Incluir opens "Dados" with an empty month
    tela.BtIncluirClick();
    EXPECT_TRUE(tela.pagDados->isTabEnabled(0));
    EXPECT_EQ(tela.pagDados->currentIndex(), 0);
    tela.edtMesAno->setText(QStringLiteral("04/2024"));
    tela.BtGravarClick();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ? AND DT_MOVIMENTO = '2024-04-01'", {f})
                  .toInt(),
              1);
    EXPECT_EQ(tela.pagDados->currentIndex(), 1);
}

TEST_F(TelaMediasAnuais, MensagensProprias) {
    abreMedias(-1);
    EXPECT_FALSE(medias->Incluir());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação",
                                                       "Selecione um funcionário antes de incluir a média."}}));
    const int f = admite({.nome = QStringLiteral("DORA")});
    abreMedias(f);
    EXPECT_EQ(medias->Titulo(), QStringLiteral("Médias anuais  - DORA"));
    for (int vez = 0; vez < 2; ++vez) {
        msgs->registros.clear();
        ASSERT_TRUE(medias->Incluir());
        EXPECT_EQ(dados.valor("TIPO_MOVIMENTO").toString().trimmed(), QStringLiteral("D"));  // "13º salário" first
        medias->mesDigitado = QStringLiteral("07/2024");
        dados.DefineMoeda("VALOR", M("70"));
        EXPECT_EQ(medias->Gravar(), vez == 0);
    }
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                      "Este movimento já foi lançado, permitido apenas exclusão ou alteração."}}));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);  // kept for the clerk to mend
    medias->mesDigitado = QStringLiteral("08/2024");
    EXPECT_TRUE(medias->Gravar());
    EXPECT_EQ(linhas(f), 2);
}

TEST_F(TelaMediasAnuais, ListasPorTipoEDuploCliqueAltera) {
    const int f = admite({.nome = QStringLiteral("EDU")});
    for (auto [mes, tipo] : {std::pair{"2024-01-01", "F"}, {"2024-02-01", "D"}, {"2024-03-01", "D"}})
        exec("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR, HORAS) VALUES (?, ?, ?, 100, 2)",
             {f, QString::fromLatin1(mes), QString::fromLatin1(tipo)});
    zorv::TFrmMedias tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.idFuncionario = f;
    tela.FormShow();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Médias anuais  - EDU"));
    ASSERT_EQ(tela.dbgFerias->model()->rowCount(), 1);
    ASSERT_EQ(tela.dbgDecimo->model()->rowCount(), 2);
    EXPECT_EQ(tela.dbgDecimo->model()->index(0, 0).data().toString(), QStringLiteral("03/2024"));  // newest first
    EXPECT_EQ(tela.dbgDecimo->model()->index(0, 1).data().toString(), QStringLiteral("100,00"));

    tela.EditaDaLista(tela.dbgDecimo->model()->index(1, 0).data(Qt::UserRole));
    EXPECT_EQ(tela.cdsDados->estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(tela.edtMovimento->text(), QStringLiteral("02/2024"));
    tela.edtMovimento->setText(QStringLiteral("04/2024"));
    tela.BtGravarClick();
    EXPECT_FALSE(tela.cdsDados->editando());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ? AND DT_MOVIMENTO = '2024-04-01'", {f})
                  .toInt(),
              1);
    EXPECT_EQ(tela.dbgDecimo->model()->index(0, 0).data().toString(), QStringLiteral("04/2024"));
}

}  // namespace

// The "Contabilização" screen: its month, day and transfer button on
// opening, a generation shown in the grid, the text file, and the month,
// year and department switch kept per user.
#include "fixture_calculo.h"

#include "sessao.h"
#include "dm_conexao_sql.h"
#include "frm_gera_contabilidade.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace zorv::teste {
namespace {

class TelaContabil : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE FO_EVENTOS SET PROCCD = NULL, PROCCC = NULL WHERE ID_EMPRESA = ?", {empresa});
        exec("UPDATE FO_EVENTOS SET PROCCD = '125', PROCCC = '210', HISTORICO_CTB = 'FOLHA #MESANO#' "
             "WHERE ID_EMPRESA = ? AND PROCOD = 1",
             {empresa});
        sessao.conexao = nomeConexao();
        sessao.empresa = empresa;
        sessao.filial = filial;
        sessao.idUsuario = 7;
        sessao.movimento = QDate(2024, 2, 1);
    }
    GravadorDeMensagens msgs;
    Sessao sessao;
};

TEST_F(TelaContabil, AbreGeraMostraEGravaArquivo) {
    const int f = admite();
    grava(1, f, 1, 2024, 2, M("30"), M("2500.00"));
    TFrmGeraContabilidade tela;
    tela.sessao = sessao;
    tela.pPasta = pasta();
    tela.show();
    EXPECT_EQ(tela.CBMes->currentText(), "02 - Fevereiro");
    EXPECT_EQ(tela.SEAno->value(), 2024);
    EXPECT_EQ(tela.EdtDia->text(), "29");
    EXPECT_FALSE(tela.BtnTransferir->isVisible());  // no chart of accounts
    tela.SEAno->setValue(2023);
    EXPECT_EQ(tela.EdtDia->text(), "28");
    tela.SEAno->setValue(2024);
    tela.BtnGerar->click();
    ASSERT_EQ(tela.DBGrid->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid->item(0, 1)->text(), "29/02/2024");
    EXPECT_EQ(tela.DBGrid->item(0, 2)->text(), "125");
    EXPECT_EQ(tela.DBGrid->item(0, 4)->text(), "2.500,00");
    EXPECT_EQ(tela.DBGrid->item(0, 5)->text(), "FOLHA 02/2024");
    tela.RgTipoTxt->button(0)->click();
    tela.BtnArquivo->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(QFile::exists(QDir(pasta()).filePath("Contabilidade Folha 02_2024.txt")));
    // A day the month lacks goes back to the day field.
    tela.EdtDia->setText("30");
    tela.BtnGerar->click();
    EXPECT_EQ(msgs->registros.back().texto, "Dia de lançamento inválido");
    EXPECT_EQ(tela.DBGrid->rowCount(), 1);
    tela.close();
}

TEST_F(TelaContabil, TransferenciaEArquivoSaoDoLoteMostradoNaoDosControles) {
    // A chart of accounts, so that the screen offers the transfer.
    exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (1, 'PLANO PADRAO', '9.9.99')");
    exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, ?, 2024, 1)", {empresa, filial});
    exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
         "VALUES (125, 1, '3.1.01', 31, 'SALARIOS', 'A', 3)");
    exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
         "VALUES (210, 1, '2.1.05', 45, 'SALARIOS A PAGAR', 'A', 3)");
    const int f = admite();
    grava(1, f, 1, 2024, 2, M("30"), M("2500.00"));
    grava(132, f, 1, 2024, 2, M("12"), M("1000.00"));
    const auto diario = [&] {
        return escalar("SELECT LIST(EXTRACT(MONTH FROM DATA) || '/' || VALOR || '/' || ORIGEM, ';') FROM "
                       "(SELECT DATA, VALOR, ORIGEM FROM CO_LANCAMENTOS ORDER BY ORIGEM)")
            .toString();
    };

    TFrmGeraContabilidade tela;
    tela.sessao = sessao;
    tela.pPasta = pasta();
    tela.show();
    ASSERT_TRUE(tela.BtnTransferir->isVisible());
    tela.BtnGerar->click();  // February, monthly payroll
    ASSERT_EQ(tela.DBGrid->rowCount(), 1);
    tela.BtnTransferir->click();
    EXPECT_EQ(diario(), "2/2500.00/Folha");

    // The controls move to March and the 13th salary; the grid still shows
    // February's monthly batch: its transfer replaces February's "Folha"
    // after the question (No keeps it), and its file is February's.
    tela.CBMes->setCurrentIndex(2);
    tela.rgpFolha->button(1)->click();
    msgs->registros.clear();
    msgs->respostas = {false, true};
    tela.BtnTransferir->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto,
              "Todos os lançamentos deste movimento já\r\nexportados pela folha serão apagados.\r\nDeseja continuar ?");
    EXPECT_EQ(diario(), "2/2500.00/Folha");
    tela.BtnTransferir->click();
    EXPECT_EQ(msgs->registros.size(), 3u);  // the question, then "Lançamentos transferidos."
    EXPECT_EQ(diario(), "2/2500.00/Folha");
    tela.BtnArquivo->click();
    EXPECT_TRUE(QFile::exists(QDir(pasta()).filePath("Contabilidade Folha 02_2024.txt")));
    EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath("Contabilidade Folha 03_2024.txt")));

    // A 13th-salary batch stays "Folha-13" after the switch goes back to
    // the monthly payroll: nothing to ask, the monthly transfer is kept.
    tela.CBMes->setCurrentIndex(1);
    tela.BtnGerar->click();
    ASSERT_EQ(tela.DBGrid->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid->item(0, 4)->text(), "1.000,00");
    tela.rgpFolha->button(0)->click();
    msgs->registros.clear();
    msgs->respostas = {true};
    tela.BtnTransferir->click();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Lançamentos transferidos."});
    EXPECT_EQ(diario(), "2/2500.00/Folha;2/1000.00/Folha-13");
    tela.close();
}

TEST_F(TelaContabil, MesAnoEDepartamentoPorUsuario) {
    const QString ini = gravaIniConexao(pasta(), caminhoBanco());
    ASSERT_FALSE(ini.isEmpty());
    TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    {
        TFrmGeraContabilidade tela;
        tela.sessao = sessao;
        tela.pDm = &dm;
        tela.show();
        tela.CBMes->setCurrentIndex(4);
        tela.SEAno->setValue(2023);
        tela.ChbSeparaDep->setChecked(true);
        tela.reject();
    }
    TFrmGeraContabilidade tela;
    tela.sessao = sessao;
    tela.pDm = &dm;
    tela.show();
    EXPECT_EQ(tela.CBMes->currentIndex(), 4);
    EXPECT_EQ(tela.SEAno->value(), 2023);
    EXPECT_TRUE(tela.ChbSeparaDep->isChecked());
    EXPECT_EQ(tela.EdtDia->text(), "31");
    tela.reject();
}

}  // namespace
}  // namespace zorv::teste

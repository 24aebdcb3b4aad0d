// The holidays screen: the list from January to December, the checks
// before an insert, the type rules, the key "dd/mm" whatever the desktop's
// date format, values stored as typed, the delete after its question.
#include "teste_base.h"

#include "cad_feriado.h"
#include "frm_cad_feriado.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

constexpr int kSaoPaulo = 35;    // ID_ESTADO
constexpr int kCampinas = 3376;  // CMUCOD

class Feriados : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        logica = CadFeriado(db());
        ASSERT_TRUE(logica.AbreLista());
    }
    int total() { return escalar("SELECT COUNT(*) FROM FERIADO").toInt(); }
    QStringList dias() const {
        QStringList r;
        for (const CadFeriado::Linha& l : logica.linhas()) r << l.diaMes;
        return r;
    }
    GravadorDeMensagens msgs;
    CadFeriado logica;
};

TEST_F(Feriados, ListaDeJaneiroADezembroComALocalidade) {
    // The seed rows are national (20/11 from 2024, Lei 14.759/2023).
    ASSERT_EQ(logica.linhas().size(), 9u);
    for (const CadFeriado::Linha& l : logica.linhas()) EXPECT_EQ(l.localidade, "N - Nacional") << l.diaMes.toStdString();

    // Entered out of order: December, January, a state day in July, a
    // town's day in March, a day before Christmas.
    using R = CadFeriado::Resultado;
    EXPECT_EQ(logica.Inserir(QDate(2024, 12, 8), "Imaculada Conceição", CadFeriado::Municipal, kSaoPaulo, kCampinas),
              R::Inserido);
    EXPECT_EQ(logica.Inserir(QDate(2024, 1, 25), "Aniversário de São Paulo", CadFeriado::Estadual, kSaoPaulo, 0),
              R::Inserido);
    EXPECT_EQ(logica.Inserir(QDate(2025, 7, 9), "Revolução Constitucionalista", CadFeriado::Estadual, kSaoPaulo, 0),
              R::Inserido);
    EXPECT_EQ(logica.Inserir(QDate(2024, 3, 10), "Carnaval", CadFeriado::Nacional, kSaoPaulo, kCampinas), R::Inserido);
    EXPECT_EQ(logica.Inserir(QDate(2024, 12, 24), "Véspera de Natal", CadFeriado::Nacional, 0, 0), R::Inserido);
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(dias(), (QStringList{"01/01", "25/01", "10/03", "21/04", "01/05", "09/07", "07/09", "12/10", "02/11",
                                   "15/11", "20/11", "08/12", "24/12", "25/12"}));
    EXPECT_EQ(logica.atual, 12);  // on the day just inserted

    const auto localidade = [&](const char* dia) { return logica.linhas()[size_t(logica.Procura(dia))].localidade; };
    EXPECT_EQ(localidade("25/01"), "E - São Paulo");
    EXPECT_EQ(localidade("08/12"), "M - Campinas");
    EXPECT_EQ(localidade("10/03"), "N - Nacional");
    // The code follows the type: the state's, the town's, 0.
    EXPECT_EQ(escalar("SELECT ID_CODIGO FROM FERIADO WHERE DIAMES = '25/01'").toInt(), kSaoPaulo);
    EXPECT_EQ(escalar("SELECT ID_CODIGO FROM FERIADO WHERE DIAMES = '08/12'").toInt(), kCampinas);
    EXPECT_EQ(escalar("SELECT ID_CODIGO FROM FERIADO WHERE DIAMES = '10/03'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT TIPO FROM FERIADO WHERE DIAMES = '08/12'").toInt(), 2);
}

TEST_F(Feriados, InsercaoRecusadaNadaGrava) {
    using R = CadFeriado::Resultado;
    struct Caso {
        QDate data;
        QString descricao;
        int tipo, municipio;
        R resultado;
        QString aviso;
    } casos[] = {
        {QDate(2024, 9, 7), "Independência SP", CadFeriado::Estadual, 0, R::JaInformado, "Feriado já informado!"},
        {QDate(2024, 6, 13), "   ", CadFeriado::Nacional, 0, R::SemDescricao, "Informar Descrição válida!"},
        {QDate(2024, 6, 13), "Santo Antônio", CadFeriado::Municipal, 0, R::SemMunicipio, "Informar Município válido!"},
    };
    const int antes = total();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso.toStdString());
        msgs->registros.clear();
        EXPECT_EQ(logica.Inserir(c.data, c.descricao, c.tipo, kSaoPaulo, c.municipio), c.resultado);
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", c.aviso}}));
        EXPECT_EQ(total(), antes);
    }
    // A day another clerk inserted meanwhile: the database's refusal in an
    // "Erro" box.
    exec("INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('13/06', 'Santo Antônio', 0)");
    msgs->registros.clear();
    EXPECT_EQ(logica.Inserir(QDate(2024, 6, 13), "Santo Antônio", CadFeriado::Nacional, 0, 0), R::Erro);
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
}

TEST_F(Feriados, DescricaoGravadaComoDigitadaComValoresLigados) {
    const QString textos[] = {"Dia d'Ajuda", "x'); delete from feriado; --"};
    const QDate datas[] = {QDate(2024, 8, 15), QDate(2024, 8, 16)};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(logica.Inserir(datas[i], "  " + textos[i] + " ", CadFeriado::Nacional, 0, 0),
                  CadFeriado::Resultado::Inserido);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM FERIADO WHERE DIAMES = '15/08'").toString(), textos[0]);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM FERIADO WHERE DIAMES = '16/08'").toString(), textos[1]);
    EXPECT_EQ(total(), 11);
}

TEST_F(Feriados, ExclusaoSoDepoisDoSim) {
    const int linha = logica.Procura("12/10");
    ASSERT_GE(linha, 0);
    msgs->respostas = {false, true};
    EXPECT_FALSE(logica.Excluir(linha));
    EXPECT_EQ(total(), 9);
    EXPECT_TRUE(logica.Excluir(linha));
    EXPECT_EQ(total(), 8);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FERIADO WHERE DIAMES = '12/10'").toInt(), 0);
    EXPECT_EQ(logica.Procura("12/10"), -1);
    const Registro pergunta{IconeMensagem::Pergunta, "Confirmação", "Confirma a exclusão deste registro?"};
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{pergunta, pergunta}));
    EXPECT_FALSE(logica.Excluir(99));  // no such row: nothing asked
    EXPECT_EQ(msgs->registros.size(), 2u);
}

TEST_F(Feriados, RegrasDoTipoESiglaDoEstado) {
    using H = CadFeriado::Habilitados;
    EXPECT_EQ(CadFeriado::HabilitadosPara(CadFeriado::Nacional), (H{false, false}));
    EXPECT_EQ(CadFeriado::HabilitadosPara(CadFeriado::Estadual), (H{true, false}));
    EXPECT_EQ(CadFeriado::HabilitadosPara(CadFeriado::Municipal), (H{true, true}));
    EXPECT_EQ(CadFeriado::SiglaDoTexto("São Paulo(SP)"), "SP");
    EXPECT_EQ(CadFeriado::SiglaDoTexto("Sem sigla"), "");
}

// The screen with the desktop's short date starting with the year.
// A typed date is taken whole or refused naming the field: never completed
// with today's day or month.
TEST_F(Feriados, DataDigitadaInteiraOuRecusada) {
    exec("DELETE FROM FERIADO WHERE DIAMES IN ('25/01', '13/01', '13/02')");
    TFrmCadFeriado f;
    f.pConexao = db();
    f.Prepara();
    f.edDescricao->setText("Aniversário da cidade");
    const QString recusa = "Data inválida em \"Data\": informe a data completa no formato dd/mm/aaaa.";
    for (const char* digitado : {"2501", "250120", "31022018"}) {
        f.edData->selectAll();
        QTest::keyClicks(f.edData, digitado);
        msgs->registros.clear();
        f.btInserir->click();
        EXPECT_EQ(msgs->textos(), std::vector<QString>{recusa}) << digitado;
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FERIADO WHERE DIAMES IN ('25/01', '13/01', '13/02')").toInt(), 0);
    f.edData->selectAll();
    QTest::keyClicks(f.edData, "25/01/2018");
    msgs->registros.clear();
    f.btInserir->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM FERIADO WHERE DIAMES = '25/01'").toString().trimmed(),
              "Aniversário da cidade");
}

TEST_F(Feriados, TelaGravaDiaEMesComLocaleQueComecaPeloAno) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    struct Volta {
        QLocale l;
        ~Volta() { QLocale::setDefault(l); }
    } volta{antes};
    ASSERT_TRUE(QLocale().dateFormat(QLocale::ShortFormat).startsWith("yyyy"));
    exec("DELETE FROM FERIADO WHERE DIAMES = '07/09'");

    TFrmCadFeriado f;
    f.pConexao = db();
    QString ufPedida;
    f.escolheMunicipio = [&](const QString& uf, int& codigo, QString& nome) {
        ufPedida = uf;
        codigo = kCampinas;
        nome = "Campinas";
        return true;
    };
    f.Prepara();
    EXPECT_EQ(f.windowTitle(), "Feriado");
    EXPECT_EQ(f.cbEstado->currentIndex(), 0);
    EXPECT_EQ(f.cbEstado->currentText(), "Acre(AC)");
    EXPECT_EQ(f.edData->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(f.grdFeriados->rowCount(), 8);
    EXPECT_EQ(f.grdFeriados->item(0, 2)->text(), "N - Nacional");

    // Type rules: each change enables its controls and clears the town.
    EXPECT_FALSE(f.cbEstado->isEnabled());
    f.rgTipo[CadFeriado::Municipal]->click();
    EXPECT_TRUE(f.cbEstado->isEnabled());
    EXPECT_TRUE(f.btMunicipio->isEnabled());
    f.cbEstado->setCurrentIndex(f.cbEstado->findData(kSaoPaulo));
    f.btMunicipio->click();
    EXPECT_EQ(ufPedida, "SP");
    EXPECT_EQ(f.edCidade->text(), "Campinas");
    f.rgTipo[CadFeriado::Estadual]->click();
    EXPECT_TRUE(f.edCidade->text().isEmpty());
    EXPECT_FALSE(f.btMunicipio->isEnabled());
    f.rgTipo[CadFeriado::Nacional]->click();

    // A date typed over today's is taken whole.
    f.edData->selectAll();
    QTest::keyClicks(f.edData, "07092024");
    EXPECT_EQ(f.edData->text(), "07/09/2024");
    f.edDescricao->setText("Independência");
    f.btInserir->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FERIADO WHERE DIAMES = '07/09'").toInt(), 1);
    ASSERT_EQ(f.grdFeriados->rowCount(), 9);
    // After 01/01, 21/04 and 01/05, and the row made current.
    EXPECT_EQ(f.grdFeriados->item(3, 0)->text(), "07/09");
    EXPECT_EQ(f.grdFeriados->currentRow(), 3);
}

}  // namespace

// The manual termination: a departure recorded without calculation, with
// the departure's date in place of the notice, payment and projection,
// today's movement date and no amounts; it counts as a termination in the
// employee's condition, and only the reasons below 17 can be chosen.
#include "apoio_registros.h"

#include "cad_rescisao.h"
#include "frm_cad_rescisao.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class RescisaoManual : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.movimento = QDate(2024, 6, 1);
        dados.sessao.filial = filial;
    }
    CadRescisao* abre(int id) {
        auto* r = regras.emplace_back(std::make_unique<CadRescisao>(&dados)).get();
        r->pIdFuncionario = id;
        r->Configura();
        EXPECT_TRUE(r->Abre());
        return r;
    }
    bool desliga(QDate data, int motivo) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("DT_AFASTAMENTO", data);
        dados.DefineValor("MOTIVO", motivo);
        return dados.Gravar();
    }
    int condicao(int id, QDate data) { return escalar("SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(?, ?)", {data, id}).toInt(); }
    int rescisoes(int id) {
        return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ?", {id}).toInt();
    }
    std::vector<std::unique_ptr<CadRescisao>> regras;
};

TEST_F(RescisaoManual, DesligamentoDeMesAnteriorGravadoHojeSemValores) {
    const int f = admite();
    const int outro = admite();
    // Termination ids come from a generator that may be far past a SMALLINT.
    exec("SET GENERATOR GEN_ID_FO_RESCISAO TO 40000");
    abre(f)->hoje = [] { return QDate(2024, 6, 20); };
    ASSERT_TRUE(desliga(QDate(2024, 3, 12), 2));
    EXPECT_TRUE(msgs->registros.empty());

    QSqlQuery q = executar(db(),
                           "SELECT ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PAGAMENTO, DT_PROJECAO, "
                           "DT_MOVIMENTO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, ARTIGO_479_481 "
                           "FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ?",
                           {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 40001);
    EXPECT_EQ(q.value(1).toInt(), 2);
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(q.value(c).toDate(), QDate(2024, 3, 12)) << c;
    // The day it is typed, not the working month's first day: the undo of
    // the month's calculated termination leaves the row alone.
    EXPECT_EQ(q.value(6).toDate(), QDate(2024, 6, 20));
    for (int c = 7; c <= 11; ++c) EXPECT_EQ(q.value(c).toDouble(), 0.0) << c;
    EXPECT_FALSE(q.next());

    // A termination in its month, terminated before the months after it.
    EXPECT_EQ(condicao(f, QDate(2024, 2, 1)), 101);
    EXPECT_EQ(condicao(f, QDate(2024, 3, 1)), 108);
    EXPECT_EQ(condicao(f, QDate(2024, 4, 1)), 109);
    EXPECT_EQ(condicao(outro, QDate(2024, 4, 1)), 101);
    // The undo of a calculated termination, in the departure's month or in
    // the working month, leaves it.
    for (const QDate mes : {QDate(2024, 3, 1), QDate(2024, 6, 1)})
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_RESCISAO_APAGAR(?, 0, ?)", {f, mes});
    EXPECT_EQ(rescisoes(f), 1);

    // Changing the departure moves the dates that follow it.
    ASSERT_TRUE(dados.Edita());
    dados.DefineValor("DT_AFASTAMENTO", QDate(2024, 4, 5));
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT DT_PROJECAO FROM FO_FUNCIONARIOS_RESC WHERE ID_RESCISAO = 40001").toDate(),
              QDate(2024, 4, 5));
    EXPECT_EQ(condicao(f, QDate(2024, 4, 1)), 108);
}

TEST_F(RescisaoManual, SoMotivosAbaixoDe17) {
    const int f = admite();
    auto* r = abre(f);
    const auto motivos = r->Motivos();
    ASSERT_EQ(motivos.size(), 16u);
    for (size_t i = 0; i < motivos.size(); ++i) EXPECT_EQ(motivos[i].first, int(i) + 1);
    EXPECT_EQ(CadRescisao::TextoItem(motivos[6].first, motivos[6].second),
              "07 - Rescisão do contrato de trabalho por iniciativa do empregado");

    // A reason of the calculated termination only is refused, nothing written.
    msgs->respostaPadrao = true;  // the cancel's question
    for (int motivo : {17, 33}) {
        SCOPED_TRACE(motivo);
        msgs->registros.clear();
        EXPECT_FALSE(desliga(QDate(2024, 5, 10), motivo));
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                           "Informe um motivo de desligamento da lista."}}));
        EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
        ASSERT_TRUE(dados.Cancelar());
    }
    EXPECT_EQ(rescisoes(f), 0);
    // Date and reason are asked for.
    msgs->registros.clear();
    EXPECT_TRUE(dados.Incluir());
    EXPECT_FALSE(dados.Gravar());
    EXPECT_FALSE(msgs->registros.empty());
    ASSERT_TRUE(dados.Cancelar());
    EXPECT_EQ(rescisoes(f), 0);
}

TEST_F(RescisaoManual, Tela) {
    const int f = admite();
    // Two earlier departures, a calculated one among them: the list shows
    // both, newest first.
    const auto insere = [&](int id, int motivo, QDate data) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, ARTIGO_479_481, "
             "DT_MOVIMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?)",
             {id, f, motivo, data, data, data, data, data});
    };
    insere(7, 33, QDate(2021, 3, 10));
    insere(8, 2, QDate(2023, 8, 31));
    TFrmCadRescisao t;
    t.pCon = db();
    t.cdsDados->DefineConexao(db());
    t.pIdFuncionario = f;
    t.show();
    ASSERT_TRUE(t.dadosAbertos());
    EXPECT_EQ(t.windowTitle(), "Rescisão Manual");
    EXPECT_EQ(t.pagDados->tabText(0), "Rescisão");
    EXPECT_EQ(t.pagDados->tabText(1), "Lista");
    EXPECT_EQ(t.pagDados->currentIndex(), 1);
    EXPECT_FALSE(t.pagDados->isTabEnabled(0));
    ASSERT_EQ(t.cbMotivo->count(), 16);
    EXPECT_EQ(t.cbMotivo->itemText(0), "01 - Rescisão com justa causa, por iniciativa do empregador");

    t.BtIncluir->click();
    EXPECT_TRUE(t.pagDados->isTabEnabled(0));
    EXPECT_EQ(t.pagDados->currentIndex(), 0);
    t.cdsDados->DefineValor("DT_AFASTAMENTO", QDate(2024, 6, 10));
    t.cbMotivo->setCurrentIndex(t.cbMotivo->findData(7));
    emit t.cbMotivo->activated(t.cbMotivo->currentIndex());
    t.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(escalar("SELECT MOTIVO FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ? AND DT_AFASTAMENTO = ?",
                      {f, QDate(2024, 6, 10)})
                  .toInt(),
              7);
    EXPECT_FALSE(t.pagDados->isTabEnabled(0));
    EXPECT_EQ(t.pagDados->currentIndex(), 1);

    // The reason by its description; the opening order, newest first, with
    // the new row after them.
    QAbstractItemModel* m = t.dbgLista->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Motivo do desligamento");
    const std::pair<QString, QString> linhas[] = {
        {"31/08/2023", "Rescisão sem justa causa, por iniciativa do empregador"},
        {"10/03/2021", "Rescisão por acordo entre as partes (art. 484-A da CLT)"},
        {"10/06/2024", "Rescisão do contrato de trabalho por iniciativa do empregado"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->index(i, 0).data().toString(), linhas[i].first) << i;
        EXPECT_EQ(m->index(i, 1).data().toString(), linhas[i].second) << i;
    }
    t.BtSair->click();
}

}  // namespace

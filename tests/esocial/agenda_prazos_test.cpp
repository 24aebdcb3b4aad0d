// The eSocial deadline table's screen "Agendamento de eventos" on a private
// template copy and its shipped rows: the grid, the editing gated by the
// day's service code (a test secret, the date injected), the new id from
// the highest one, and the delete question with No as default.
#include "codigo_servico.h"
#include "frm_cad_esocial_agenda.h"
#include "teste_relatorios.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

using namespace zorv;
using namespace zorv::teste;

namespace {

const QByteArray kSegredo = "segredo-dos-testes-de-prazo";

// Records the default of each Yes/No question besides what the recorder keeps.
class GravadorComPadrao : public MensageiroGravador {
public:
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override {
        padroes.push_back(padraoSim);
        return MensageiroGravador::pergunta(titulo, texto, padraoSim);
    }
    std::vector<bool> padroes;
};

class AgendaPrazosTela : public RelatorioTeste {
protected:
    void SetUp() override {
        RelatorioTeste::SetUp();
        if (HasFatalFailure()) return;
        tela = std::make_unique<TFrmCadeSocialAgenda>();
        tela->dm = dm_.get();
        tela->segredo = kSegredo;
        ASSERT_TRUE(tela->Prepara());
        // The code is the database server's day's.
        hoje_ = escalar("select current_date from rdb$database").toDate();
    }
    void TearDown() override {
        tela.reset();
        RelatorioTeste::TearDown();
    }
    void digitaCodigo(const QString& codigo) { tela->edtCodigo->setText(codigo); }
    void vaiPara(const QString& evento) {
        const auto achados = tela->grdPrazos->findItems(evento, Qt::MatchStartsWith);
        ASSERT_EQ(achados.size(), 1) << evento.toStdString();
        tela->grdPrazos->selectRow(achados[0]->row());
    }
    int linhas() { return escalar("select count(*) from fo_es_tabela_prazo").toInt(); }
    QString texto(int linha, int coluna) {
        const QTableWidgetItem* i = tela->grdPrazos->item(linha, coluna);
        return i ? i->text() : QString();
    }
    bool editando() const { return tela->pnlInformacoes->isVisibleTo(tela.get()); }

    std::unique_ptr<TFrmCadeSocialAgenda> tela;
    QDate hoje_;
};

TEST_F(AgendaPrazosTela, GradeMostraEventoPrazoEDescricaoPorCodigo) {
    ASSERT_EQ(tela->grdPrazos->rowCount(), 17);
    EXPECT_EQ(texto(0, 0), QStringLiteral("S1000-Informações do empregador"));
    vaiPara("S2200-");
    const int r = tela->grdPrazos->currentRow();
    EXPECT_EQ(texto(r, 0), QStringLiteral("S2200-Cadastro de trabalhador"));
    // Counted from the admission: the day before it.
    EXPECT_EQ(texto(r, 1), QStringLiteral("-1"));
    // Every shipped deadline says what it is (the law's rule, in words).
    EXPECT_EQ(texto(r, 2), QStringLiteral("Até o dia anterior ao início do trabalho (com S-2190: dia 15 do mês seguinte)"));
    for (int i = 0; i < tela->grdPrazos->rowCount(); ++i) EXPECT_FALSE(texto(i, 2).trimmed().isEmpty()) << texto(i, 0).toStdString();
    EXPECT_EQ(tela->grdPrazos->height(), 330);
    EXPECT_FALSE(editando());
}

TEST_F(AgendaPrazosTela, SemOCodigoDoDiaSoSairAge) {
    msgs_->respostaPadrao = true;  // a question, were it asked, would delete
    const struct {
        const char* caso;
        QString codigo;
        QString aviso;
    } casos[] = {
        {"nenhum", QString(), kPrazoSemCodigo},
        {"errado", QStringLiteral("12345678"), kPrazoCodigoInvalido},
        {"de ontem", CodigoServicoDiario(hoje_.addDays(-1), kSegredo), kPrazoCodigoInvalido},
        {"de outro segredo", CodigoServicoDiario(hoje_, "outro segredo"), kPrazoCodigoInvalido},
    };
    vaiPara("S2200-");
    for (const auto& c : casos) {
        // Each case starts with no wrong code counted today (five lock the
        // code for the day).
        exec("delete from si_parametros where parametro starting with 'Tentativas_'");
        digitaCodigo(c.codigo);
        for (QPushButton* b : {tela->btnIncluir, tela->btnAlterar, tela->btnExcluir}) {
            msgs_->registros.clear();
            b->click();
            // Never a silent refusal: each button says what is missing.
            EXPECT_EQ(msgs_->textos(), std::vector<QString>{c.aviso}) << c.caso;
        }
        EXPECT_FALSE(editando()) << c.caso;
        EXPECT_EQ(linhas(), 17) << c.caso;
        // Without a code the field to type it shows.
        if (c.codigo.isEmpty()) {
            EXPECT_TRUE(tela->edtCodigo->isVisibleTo(tela.get()));
        }
    }
    msgs_->registros.clear();
    exec("delete from si_parametros where parametro starting with 'Tentativas_'");

    // Editing begun with the code goes neither to the database nor back
    // without it.
    digitaCodigo(CodigoServicoDiario(hoje_, kSegredo));
    tela->btnAlterar->click();
    ASSERT_TRUE(editando());
    tela->edtPrazoQtde->setText("9");
    digitaCodigo(QStringLiteral("12345678"));
    tela->btnGravar->click();
    tela->btnCancelar->click();
    EXPECT_TRUE(editando());
    EXPECT_EQ(escalar("select prazo_qtde from fo_es_tabela_prazo where eventos_cod = 'S2200'").toInt(), -1);

    // Without a secret there is no code at all.
    tela->btnSair->click();
    EXPECT_EQ(tela->result(), QDialog::Accepted);
    TFrmCadeSocialAgenda semSegredo;
    semSegredo.dm = dm_.get();
    ASSERT_TRUE(semSegredo.Prepara());
    semSegredo.edtCodigo->setText(CodigoServicoDiario(hoje_, kSegredo));
    msgs_->registros.clear();
    semSegredo.btnIncluir->click();
    EXPECT_FALSE(semSegredo.pnlInformacoes->isVisibleTo(&semSegredo));
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{kPrazoSemChave});
}

TEST_F(AgendaPrazosTela, IncluiComOMaiorIdMaisUm) {
    digitaCodigo(CodigoServicoDiario(hoje_, kSegredo));
    tela->btnIncluir->click();
    ASSERT_TRUE(editando());
    EXPECT_EQ(tela->grdPrazos->height(), 230);
    EXPECT_FALSE(tela->grdPrazos->isEnabled());
    EXPECT_FALSE(tela->btnIncluir->isEnabled());
    EXPECT_FALSE(tela->btnAlterar->isEnabled());
    EXPECT_FALSE(tela->btnExcluir->isEnabled());
    EXPECT_TRUE(tela->btnGravar->isEnabled());
    EXPECT_TRUE(tela->btnCancelar->isEnabled());
    EXPECT_TRUE(tela->edtEventosCod->text().isEmpty());

    tela->edtEventosCod->setText("S2298");
    tela->edtEventosDes->setText("Reintegração");
    tela->edtPrazoQtde->setText("10");
    tela->edtPrazoDes->setText("Dias após a decisão");
    tela->btnGravar->click();
    EXPECT_FALSE(editando());
    EXPECT_EQ(tela->grdPrazos->height(), 330);
    EXPECT_TRUE(tela->btnIncluir->isEnabled());
    EXPECT_FALSE(tela->btnGravar->isEnabled());

    // The shipped ids go up to 21.
    QSqlQuery q = executar(db(), "select id_fo_es_tabela_prazo, eventos_des, prazo_qtde, prazo_des "
                                 "from fo_es_tabela_prazo where eventos_cod = 'S2298'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 22);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Reintegração"));
    EXPECT_EQ(q.value(2).toInt(), 10);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Dias após a decisão"));
    const int r = tela->grdPrazos->currentRow();
    EXPECT_EQ(texto(r, 0), QStringLiteral("S2298-Reintegração"));
    EXPECT_EQ(texto(r, 2), QStringLiteral("Dias após a decisão"));
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(AgendaPrazosTela, AlteraGravaNaHoraEEscDescarta) {
    digitaCodigo(CodigoServicoDiario(hoje_, kSegredo));
    vaiPara("S2230i-");
    tela->btnAlterar->click();
    ASSERT_TRUE(editando());
    EXPECT_EQ(tela->edtEventosCod->text(), QStringLiteral("S2230i"));
    EXPECT_EQ(tela->edtPrazoQtde->text(), QStringLiteral("15"));
    tela->edtPrazoQtde->setText("");
    tela->edtPrazoDes->setText("Sem prazo");
    tela->setResult(42);
    tela->reject();  // Esc cancels the row and keeps the window open
    EXPECT_FALSE(editando());
    EXPECT_EQ(tela->result(), 42);
    EXPECT_EQ(escalar("select prazo_qtde from fo_es_tabela_prazo where eventos_cod = 'S2230i'").toInt(), 15);

    tela->btnAlterar->click();
    tela->edtPrazoQtde->setText("");  // a blank deadline is stored as null (0 days)
    tela->edtPrazoDes->setText("Sem prazo");
    tela->btnGravar->click();
    EXPECT_FALSE(editando());
    EXPECT_TRUE(escalar("select prazo_qtde from fo_es_tabela_prazo where eventos_cod = 'S2230i'").isNull());
    EXPECT_EQ(escalar("select prazo_des from fo_es_tabela_prazo where eventos_cod = 'S2230i'").toString(),
              QStringLiteral("Sem prazo"));
    EXPECT_EQ(texto(tela->grdPrazos->currentRow(), 1), QString());
    EXPECT_EQ(linhas(), 17);
}

TEST_F(AgendaPrazosTela, ExcluiSoComSimAPerguntaDePadraoNao) {
    auto gravador = std::make_shared<GravadorComPadrao>();
    auto anterior = InstalaMensageiro(gravador);
    digitaCodigo(CodigoServicoDiario(hoje_, kSegredo));
    vaiPara("S2250-");
    gravador->respostas = {false, true};
    tela->btnExcluir->click();
    EXPECT_EQ(linhas(), 17);
    tela->btnExcluir->click();
    InstalaMensageiro(anterior);

    EXPECT_EQ(linhas(), 16);
    EXPECT_FALSE(escalar("select 1 from fo_es_tabela_prazo where eventos_cod = 'S2250'").isValid());
    EXPECT_EQ(tela->grdPrazos->rowCount(), 16);
    const MensageiroGravador::Registro pergunta{IconeMensagem::Pergunta, QStringLiteral("Confirmação"),
                                                QStringLiteral("Confirma a exclusão deste registro?")};
    EXPECT_EQ(gravador->registros, (std::vector<MensageiroGravador::Registro>{pergunta, pergunta}));
    EXPECT_EQ(gravador->padroes, (std::vector<bool>{false, false}));
}

TEST_F(AgendaPrazosTela, CliqueNaBarraMostraEEscondeOCodigo) {
    const auto clica = [&] {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(tela->pnlBotoes, &e);
    };
    EXPECT_FALSE(tela->edtCodigo->isVisibleTo(tela.get()));
    clica();
    EXPECT_TRUE(tela->edtCodigo->isVisibleTo(tela.get()));
    EXPECT_EQ(tela->edtCodigo->maxLength(), 10);
    clica();
    EXPECT_FALSE(tela->edtCodigo->isVisibleTo(tela.get()));
}

}  // namespace

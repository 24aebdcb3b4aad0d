// The INSS and IRRF tables: a version saved with its brackets, listed by
// limit, deleted with them, a second version of the same month refused with
// the screen's own text; the search by year and month; Shift+Tab from the
// brackets grid; the INSS screen driven offscreen.
#include "teste_base.h"

#include "cad_inss_irrf.h"
#include "cadaux.h"
#include "contexto.h"
#include "frm_cad_inss_irrf.h"
#include "frm_cadaux.h"
#include "localizador.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class TabelasImposto : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        dados.DefineConexao(db());
    }
    int proximo(const QString& gerador) {
        return escalar(QStringLiteral("SELECT GEN_ID(%1, 0) + 1 FROM RDB$DATABASE").arg(gerador)).toInt();
    }
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

struct Tabela {
    const char* nome;
    std::function<std::unique_ptr<RegrasCadastro>(ControladorRegistro*)> cria;
    QString mes, faixas, id, gerador;
    QStringList cabecalho;       // header columns typed, in statement order
    QString obrigatorios;        // their captions as the required list gives them
    QList<QStringList> digitadas;  // brackets as typed: TETO, PERCENTUAL[, DEDUCAO]
    QList<QStringList> listadas;   // the same as the grid lists them
};

QList<Tabela> tabelas() {
    return {
        {"INSS", DeclaracaoInss().criaRegras, "INSS_MES", "INSS_TABELA", "ID_INSS_MES", "GEN_ID_INSS_MES",
         {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1", "INDSF2", "INDQT2"},
         // the family allowance's second tier is not required (a single tier since 2020)
         "Ano\rMês\rGuia mínima a recolher\rAté teto 1\rValor 1\r",
         {{"5645,80", "11"}, {"1693,72", "8"}, {"2822,90", "9"}},
         {{"1.693,72", "8,00"}, {"2.822,90", "9,00"}, {"5.645,80", "11,00"}}},
        {"IRRF", DeclaracaoIrrf().criaRegras, "IRRF_MES", "IRRF_TABELA", "ID_IRRF_MES", "GEN_ID_IRRF_MES",
         {"DEDUCAO_DEP", "GUIA_MINIMA_IRRF"}, "Ano\rMês\rDedução por dependente\rGuia mínima a recolher\r",
         {{"999999", "27,5", "896"}, {"2826,65", "7,5", "169,44"}, {"3751,05", "15", "381,44"}},
         {{"2.826,65", "7,50", "169,44"}, {"3.751,05", "15,00", "381,44"}, {"999.999,00", "27,50", "896,00"}}},
    };
}

// A new version of 03/2024 with its brackets typed in the given order.
void digitaVersao(ControladorRegistro& d, CadTabelaImposto& r, const QStringList& cabecalho,
                  const QList<QStringList>& faixas) {
    d.DefineValor("ANO", 2024);
    d.DefineValor("MES", 3);
    for (const QString& c : cabecalho) ASSERT_TRUE(d.DefineTexto(c, "10,00"));
    AcoesCadAux grade(r.faixas());
    for (const QStringList& f : faixas) {
        ASSERT_TRUE(grade.Incluir());
        ASSERT_TRUE(r.faixas()->DefineTexto("TETO", f[0]));
        ASSERT_TRUE(r.faixas()->DefineTexto("PERCENTUAL", f[1]));
        if (f.size() > 2) {
            ASSERT_TRUE(r.faixas()->DefineTexto("DEDUCAO", f[2]));
        }
        ASSERT_TRUE(grade.Gravar());
    }
}

TEST_F(TabelasImposto, VersaoGravadaComFaixasListadasPorTetoExcluidaComElasEDuplicadaRecusada) {
    for (const Tabela& t : tabelas()) {
        SCOPED_TRACE(t.nome);
        msgs->registros.clear();
        ControladorRegistro d;
        d.DefineConexao(db());
        auto regras = t.cria(&d);
        auto* r = dynamic_cast<CadTabelaImposto*>(regras.get());
        ASSERT_NE(r, nullptr);
        r->Configura();
        ASSERT_TRUE(r->Abre());
        EXPECT_EQ(d.quantidade(), 0);  // opened on no version
        const int faixasAntes = escalar("SELECT COUNT(*) FROM " + t.faixas).toInt();

        ASSERT_TRUE(d.Incluir());
        EXPECT_FALSE(d.Gravar());
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                           "O preenchimento dos seguintes campos é obrigatório:\r\r" +
                                                               t.obrigatorios}}));
        msgs->registros.clear();
        const int id = proximo(t.gerador);
        digitaVersao(d, *r, t.cabecalho, t.digitadas);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(d.Gravar());
        EXPECT_TRUE(msgs->registros.empty());
        EXPECT_EQ(d.valor(t.id).toInt(), id);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.faixas + " WHERE " + t.id + " = ?", {id}).toInt(), 3);

        // Listed by ascending limit, right after the save and when reopened.
        const auto listadas = [&] {
            QList<QStringList> l;
            for (int i = 0; i < r->faixas()->quantidade(); ++i) {
                QStringList linha;
                for (const QString& c : r->colunasGrade()) linha << r->faixas()->textoNaLinha(i, c);
                l << linha;
            }
            return l;
        };
        EXPECT_EQ(listadas(), t.listadas);
        ASSERT_TRUE(r->AplicaLocalizar(id));
        EXPECT_EQ(listadas(), t.listadas);

        // A second 03/2024: the screen's text, nothing written, the version
        // still on screen with its bracket.
        ASSERT_TRUE(d.Incluir());
        digitaVersao(d, *r, t.cabecalho, {t.digitadas.first()});
        if (HasFatalFailure()) return;
        EXPECT_FALSE(d.Gravar());
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                                           "Ano e mês já existente, verifique seu cadastro."}}));
        EXPECT_EQ(d.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(d.valor("MES").toInt(), 3);
        EXPECT_EQ(r->faixas()->quantidade(), 1);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.mes + " WHERE ANO = 2024 AND MES = 3").toInt(), 1);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.faixas).toInt(), faixasAntes + 3);

        // Deleting the version deletes its brackets.
        d.CancelaEdicao();
        ASSERT_TRUE(r->AplicaLocalizar(id));
        msgs->respostas = {true};
        ASSERT_TRUE(d.Excluir());
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.mes + " WHERE " + t.id + " = ?", {id}).toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.faixas + " WHERE " + t.id + " = ?", {id}).toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + t.faixas).toInt(), faixasAntes);
    }
}

// A month or year out of range is refused by the screen with a message that
// names the field, before the engine's English check; nothing is written.
TEST_F(TabelasImposto, MesOuAnoForaDaFaixaRecusadoComOCampo) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<RegrasCadastro>(ControladorRegistro*)> cria;
        QString tabela;
        QStringList cabecalho;
        int ano, mes;
        QString mensagem;
    } casos[] = {
        {"INSS mes 13", DeclaracaoInss().criaRegras, "INSS_MES", {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1"}, 2024, 13,
         CadTabelaImposto::kMesInvalido},
        {"INSS mes 0", DeclaracaoInss().criaRegras, "INSS_MES", {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1"}, 2024, 0,
         CadTabelaImposto::kMesInvalido},
        {"IRRF mes 13", DeclaracaoIrrf().criaRegras, "IRRF_MES", {"DEDUCAO_DEP", "GUIA_MINIMA_IRRF"}, 2024, 13,
         CadTabelaImposto::kMesInvalido},
        {"IRRF ano 1899", DeclaracaoIrrf().criaRegras, "IRRF_MES", {"DEDUCAO_DEP", "GUIA_MINIMA_IRRF"}, 1899, 5,
         CadTabelaImposto::kAnoInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs->registros.clear();
        ControladorRegistro d;
        d.DefineConexao(db());
        auto regras = c.cria(&d);
        regras->Configura();
        ASSERT_TRUE(regras->Abre());
        const int antes = escalar("SELECT COUNT(*) FROM " + c.tabela).toInt();
        ASSERT_TRUE(d.Incluir());
        d.DefineValor("ANO", c.ano);
        d.DefineValor("MES", c.mes);
        for (const QString& col : c.cabecalho) ASSERT_TRUE(d.DefineTexto(col, "10,00"));
        EXPECT_FALSE(d.Gravar());
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", c.mensagem}}));
        EXPECT_EQ(d.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM " + c.tabela).toInt(), antes);
    }
    EXPECT_EQ(CadTabelaImposto::kMesInvalido, "O campo \"Mês\" deve ser um mês de 1 a 12.");
}

// An INSS version of the single family-allowance tier saves its empty
// second tier as zero; an IRRF version keeps its simplified discount and
// monthly reduction, a reduction missing one of its values or with its
// limits out of order is refused.
TEST_F(TabelasImposto, SalarioFamiliaDeUmaFaixaEDescontoEReducaoDoIrrf) {
    {
        ControladorRegistro d;
        d.DefineConexao(db());
        CadInss r(&d);
        r.Configura();
        ASSERT_TRUE(r.Abre());
        ASSERT_TRUE(d.Incluir());
        d.DefineValor("ANO", 2030);
        d.DefineValor("MES", 1);
        for (const char* c : {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1"}) ASSERT_TRUE(d.DefineTexto(c, "10,00"));
        ASSERT_TRUE(d.Gravar());
        EXPECT_TRUE(msgs->registros.empty());
        EXPECT_EQ(escalar("SELECT INDSF2 || '/' || INDQT2 FROM INSS_MES WHERE ANO = 2030 AND MES = 1").toString(),
                  "0.00/0.00");
    }
    ControladorRegistro d;
    d.DefineConexao(db());
    CadIrrf r(&d);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(d.Incluir());
    d.DefineValor("ANO", 2030);
    d.DefineValor("MES", 1);
    for (const char* c : {"DEDUCAO_DEP", "GUIA_MINIMA_IRRF"}) ASSERT_TRUE(d.DefineTexto(c, "10,00"));
    ASSERT_TRUE(d.DefineTexto("DESCONTO_SIMPLIFICADO", "607,20"));
    ASSERT_TRUE(d.DefineTexto("REDUCAO_ISENTO_ATE", "5000,00"));
    ASSERT_TRUE(d.DefineTexto("REDUCAO_LIMITE", "7350,00"));
    ASSERT_TRUE(d.DefineTexto("REDUCAO_PARCELA", "978,62"));
    EXPECT_FALSE(d.Gravar());  // the percentage is missing
    ASSERT_TRUE(d.DefineTexto("REDUCAO_PERCENTUAL", "13,3145"));
    ASSERT_TRUE(d.DefineTexto("REDUCAO_LIMITE", "4999,99"));
    EXPECT_FALSE(d.Gravar());  // below the exempt limit
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", CadIrrf::kReducaoIncompleta},
                                     {IconeMensagem::Atencao, "Atenção", CadIrrf::kReducaoLimites}}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM IRRF_MES WHERE ANO = 2030").toInt(), 0);
    ASSERT_TRUE(d.DefineTexto("REDUCAO_LIMITE", "7350,00"));
    ASSERT_TRUE(d.Gravar());
    EXPECT_EQ(escalar("SELECT DESCONTO_SIMPLIFICADO || '/' || REDUCAO_ISENTO_ATE || '/' || REDUCAO_LIMITE || '/' || "
                      "REDUCAO_PARCELA || '/' || REDUCAO_PERCENTUAL FROM IRRF_MES WHERE ANO = 2030 AND MES = 1")
                  .toString(),
              "607.20/5000.00/7350.00/978.62/13.3145");
    EXPECT_EQ(d.texto("REDUCAO_PERCENTUAL"), "13,3145");
}

TEST_F(TabelasImposto, OutraTelaSemTextoProprioMostraCadastroDuplicado) {
    // The same table through a controller that names no text of its own.
    dados.DefineSql("select * from inss_mes where id_inss_mes = :p");
    dados.DefineParametro("p", -1);
    dados.DefineTabela("INSS_MES");
    dados.DefineGerador("ID_INSS_MES", "GEN_ID_INSS_MES");
    ASSERT_TRUE(dados.Abrir());
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("ANO", 2018);
    dados.DefineValor("MES", 1);
    for (const char* c : {"GUIA_MINIMA_INSS", "INDSF1", "INDQT1", "INDSF2", "INDQT2"}) dados.DefineValor(c, 1);
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Folha Corvanta", "Cadastro duplicado !"}}));
}

TEST_F(TabelasImposto, BuscaPorAnoEMesMaisNovoPrimeiro) {
    for (int mes : {9, 12, 10})
        exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
             "VALUES (GEN_ID(GEN_ID_INSS_MES, 1), 2030, ?, 0, 0, 0, 0, 0)",
             {mes});
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = DeclaracaoInss().busca.sql;
    l.vCampo = DeclaracaoInss().busca.campo;
    ASSERT_TRUE(l.Abrir()) << l.erro().toStdString();
    QStringList primeiros;
    for (int i = 0; i < 4; ++i) primeiros << l.valor(i, 1).toString();
    // then the newest shipped version
    EXPECT_EQ(primeiros, (QStringList{"2030/12", "2030/10", "2030/9", "2026/1"}));
}

TEST_F(TabelasImposto, ShiftTabDaGradeVoltaAoCabecalho) {
    CadInss inss(&dados);
    ControladorRegistro outro;
    CadIrrf irrf(&outro);
    struct Caso {
        const CadTabelaImposto* r;
        int linha, quantidade, coluna;
        bool volta;
    } casos[] = {
        {&inss, -1, 0, 0, true},  {&inss, 0, 3, 0, true},  {&inss, 0, 3, 1, false},
        {&inss, 1, 3, 0, false},  {&irrf, 0, 3, 1, true},  {&irrf, -1, 0, 1, true},
        {&irrf, 0, 3, 2, false},  {&irrf, 2, 3, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.r->campoVolta().toStdString() << " " << c.linha << "/" << c.coluna);
        EXPECT_EQ(c.r->VoltaAoCabecalho(c.linha, c.quantidade, c.coluna), c.volta);
    }
    EXPECT_EQ(inss.campoVolta(), "INDQT2");
    EXPECT_EQ(irrf.campoVolta(), "GUIA_MINIMA_IRRF");
}

TEST_F(TabelasImposto, TelaDoInssMostraAVersaoEAsFaixas) {
    TFrmCadInss f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Tabela e informações INSS");
    EXPECT_EQ(f.pagDados->tabText(0), "A partir de");
    auto* grupo = f.findChild<QGroupBox*>("grpSalarioFamilia");
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), " Salário família ");
    for (const char* c : {"INDSF1", "INDQT1", "INDSF2", "INDQT2"}) EXPECT_TRUE(grupo->isAncestorOf(f.editor(c))) << c;
    EXPECT_FALSE(grupo->isAncestorOf(f.editor("ANO")));

    // The seeded January 2018 version (8, 9 and 11 %).
    const int id = escalar("SELECT ID_INSS_MES FROM INSS_MES WHERE ANO = 2018 AND MES = 1").toInt();
    ASSERT_TRUE(f.regras.AplicaLocalizar(id));
    QTableView* grade = f.Frm_cadaux->DbGrid_aux;
    ASSERT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), "Teto");
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), "Percentual");
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), "1.693,72");
    EXPECT_EQ(grade->model()->index(2, 1).data().toString(), "11,00");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.editor("INDSF1"))->text(), f.cdsDados->texto("INDSF1"));

    // Shift+Tab on the grid's first row and column goes to "Valor 2".
    grade->setCurrentIndex(grade->model()->index(0, 0));
    QTest::keyClick(grade, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.focusWidget(), f.editor("INDQT2"));
    // From the second column it stays in the grid.
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 1));
    QTest::keyClick(grade, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(f.focusWidget(), f.editor("INDQT2"));
    f.BtSair->click();
}

}  // namespace

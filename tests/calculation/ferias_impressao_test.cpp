// The vacation documents printed from the calculation screen's vacation tab:
// the rows of FO_SP_REL_AVISO_FERIAS and the notice and receipt templates
// run through the report host into one preview.
#include "fixture_impressao.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QSqlQuery>

namespace {

using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::ImpressaoFerias;
using zorv::TRelatorios;
using zorv::teste::FixtureImpressao;
using zorv::teste::M;

class FeriasImpressao : public FixtureImpressao {
protected:
    void SetUp() override {
        FixtureImpressao::SetUp();
        if (HasFatalFailure()) return;
        f_ = admite({.admissao = QDate(2023, 3, 1), .salario = M("3600")});
        exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
             "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, '2023-03-01', 1)",
             {f_});
    }
    // 20 days from 03/06/2024 (with `abono` days sold after them), paid
    // 31/05/2024, calculated and loaded back into the tab.
    std::unique_ptr<ControleCalculo> calcula(int abono) {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, 6));
        EXPECT_TRUE(c->FormShow());
        c->MudaAba(ControleCalculo::AbaFerias);
        c->ferias.campos.inicio = QDate(2024, 6, 3);
        c->ferias.campos.dias = 20;
        c->ferias.SaiDias();
        c->ferias.campos.abono = abono;
        c->ferias.campos.pagamento = QDate(2024, 5, 31);
        GravadorDeMensagens g;
        EXPECT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
        for (const auto& r : g->registros) ADD_FAILURE() << r.texto.toStdString();
        return c;
    }

    int f_ = 0;
};

TEST_F(FeriasImpressao, LinhasDoAvisoSemEComOAbono) {
    calcula(0);
    // Without days sold the vacation document has every row; the allowance
    // document has none.
    auto linhas = [&](int abono) {
        std::map<int, std::pair<zorv::Moeda, zorv::Moeda>> r;
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_PROCOD, OUT_VLRPROV, OUT_VLRDESC FROM FO_SP_REL_AVISO_FERIAS(?, 6, 2024, ?)",
                                     {f_, abono});
        while (q.next())
            r[q.value(0).toInt()] = {zorv::lerMoedaOuZero(q, "OUT_VLRPROV"), zorv::lerMoedaOuZero(q, "OUT_VLRDESC")};
        return r;
    };
    auto r = linhas(0);
    EXPECT_EQ(r.at(9).first, M("2400.00"));
    // INSS 105.90 + 112.9212 + 533.32 x 12 % = 63.9984 -> 282.82; IRRF
    // (3200.00 - 282.82) x 15 % - 381.44 = 56.137 -> 56.14
    EXPECT_EQ(r.at(501).second, M("282.82"));
    EXPECT_EQ(r.at(903).first, M("3200.00"));
    EXPECT_EQ(r.at(904).second, M("338.96"));
    EXPECT_EQ(r.at(905).first, M("2861.04"));
    EXPECT_EQ(r.count(938), 0u);  // bases from 906 up are left out
    EXPECT_TRUE(linhas(1).empty());

    // The same employee with 10 days sold after the vacation (13 = 3600 /
    // 30 x 10 = 1200.00, 40 = 1200.00 / 3 = 400.00): the vacation document
    // leaves them out and lowers 903 and 905 by 1600.00; the allowance
    // document has 13, 40 and 903 = 1600.00.
    exec("DELETE FROM FO_FUNCIONARIOS_FERIAS_GOZO");
    exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    calcula(10);
    const zorv::Moeda total = valor(5, f_, 903, 2024, 6);
    const zorv::Moeda liquido = valor(5, f_, 905, 2024, 6);
    EXPECT_EQ(valor(5, f_, 13, 2024, 6), M("1200.00"));
    EXPECT_EQ(valor(5, f_, 40, 2024, 6), M("400.00"));
    r = linhas(0);
    EXPECT_EQ(r.count(13), 0u);
    EXPECT_EQ(r.count(40), 0u);
    EXPECT_EQ(r.at(903).first, total - M("1600.00"));
    EXPECT_EQ(r.at(905).first, liquido - M("1600.00"));
    auto a = linhas(1);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.at(13).first, M("1200.00"));
    EXPECT_EQ(a.at(40).first, M("400.00"));
    EXPECT_EQ(a.at(903).first, M("1600.00"));
}

TEST_F(FeriasImpressao, AmbosSemAbonoImprimeSoAsFerias) {
    auto c = calcula(0);
    GravadorDeMensagens g;
    c->ferias.Imprimir(ImpressaoFerias::Ambos, host_.get());
    EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(contem(QStringLiteral("04 de maio de 2024")));
    EXPECT_TRUE(contem(QStringLiteral("23/06/2024")));
    // the net 3200.00 - 282.82 (INSS) - 56.14 (IRRF) = 2861.04
    EXPECT_TRUE(contem(QStringLiteral("(DOIS MIL OITOCENTOS E SESSENTA E UM REAIS E QUATRO CENTAVOS)")));
    EXPECT_TRUE(contem(QStringLiteral("Aviso/Recibo de Férias")));
    EXPECT_FALSE(contem(QStringLiteral("Aviso/Recibo de Abono")));
    EXPECT_TRUE(contem(QStringLiteral("2.861,04")));

    // The notice alone has no receipt, the receipt no notice.
    c->ferias.Imprimir(ImpressaoFerias::AvisoFerias, host_.get());
    EXPECT_EQ(previews_, 2);
    EXPECT_TRUE(contem(QStringLiteral("04 de maio de 2024")));
    EXPECT_FALSE(contem(QStringLiteral("RECIBO")));
    EXPECT_FALSE(contem(QStringLiteral("2.861,04")));
    c->ferias.Imprimir(ImpressaoFerias::ReciboFerias, host_.get());
    EXPECT_EQ(previews_, 3);
    EXPECT_FALSE(contem(QStringLiteral("AVISO")));
    EXPECT_TRUE(contem(QStringLiteral("2.861,04")));
    EXPECT_TRUE(contem(QStringLiteral("31 de maio de 2024")));
    // The allowance items print nothing without days sold.
    c->ferias.Imprimir(ImpressaoFerias::ReciboAbono, host_.get());
    EXPECT_EQ(previews_, 3);
}

TEST_F(FeriasImpressao, ComAbonoOsDoisDocumentosNumaVisualizacao) {
    auto c = calcula(10);
    GravadorDeMensagens g;
    c->ferias.Imprimir(ImpressaoFerias::Ambos, host_.get());
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(previews_, 1);
    EXPECT_GE(paginas_, 2);
    EXPECT_TRUE(contem(QStringLiteral("Aviso/Recibo de Férias")));
    EXPECT_TRUE(contem(QStringLiteral("Aviso/Recibo de Abono")));
    EXPECT_EQ(conta(QStringLiteral("AVISO")), 2);  // the notice and the receipt of each
    EXPECT_EQ(conta(QStringLiteral("RECIBO")), 2);
    // The allowance receipt: 1600.00 in words.
    EXPECT_TRUE(contem(QStringLiteral("(MIL E SEISCENTOS REAIS)")));
}

TEST_F(FeriasImpressao, SemOModeloAvisaENadaMostra) {
    auto c = calcula(0);
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_aviso_recibo_ferias.fr3'");
    GravadorDeMensagens g;
    c->ferias.Imprimir(ImpressaoFerias::Ambos, host_.get());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Relatório não encontrado."));
    EXPECT_EQ(previews_, 0);
}

}  // namespace

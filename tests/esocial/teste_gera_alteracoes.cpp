// The worker events after the admission and before it: the preliminary
// registration (S-2190), the registration-data change (S-2205) and the
// contract change (S-2206), built from the sample company's employees.
#include "apoio_geradores.h"
#include "gera_s2190.h"

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class GeraAlteracoes : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        // Ana Paula Ferreira: admitted 01/03/2012, a son as dependant.
        ana = funcionario("1");
        ASSERT_GT(ana, 0);
    }

    int funcionario(const char* matricula) {
        return escalar("select id_funcionario from fo_funcionarios where id_empresa = ? and funmat = ?",
                       {empresa, matricula})
            .toInt();
    }
    void altera(int id, const QString& atribuicao, const QVariantList& valores = {}) {
        QVariantList v = valores;
        v << id;
        exec("update fo_funcionarios set " + atribuicao + " where id_funcionario = ?", v);
    }
    void prazo(const char* evento, int dias) {
        exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = ?", {dias, evento});
    }
    // The signed text of an event.
    static QString xml(TeSocialEvento& e) {
        EXPECT_TRUE(e.GerarXML());
        return QString::fromStdString(e.XML());
    }

    int ana = 0;
};

// --- S-2190

TEST_F(GeraAlteracoes, S2190ValidaEAssinaNoAmbienteDaEmpresa) {
    struct Caso {
        TpTpAmb ambiente;
        const char* tpAmb;
    } casos[] = {{TpTpAmb::taProducao, "<tpAmb>1</tpAmb>"}, {TpTpAmb::taProducaoRestrita, "<tpAmb>2</tpAmb>"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tpAmb);
        comp.Eventos().Clear();
        TGeraS2190 g;
        prepara(g, ana);
        g.ftipoAmbiente = c.ambiente;
        ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
        ASSERT_EQ(comp.Eventos().NaoPeriodicos.S2190.Count(), 1u);
        TEvtAdmPrelim& e = comp.Eventos().NaoPeriodicos.S2190[0].EvtAdmPrelim;
        EXPECT_EQ(e.Sequencial, g.fSequencia);
        const QString texto = xml(e);
        EXPECT_TRUE(texto.contains(c.tpAmb)) << texto.toStdString();
        EXPECT_TRUE(texto.contains("<cpfTrab>18609139034</cpfTrab>"));
        EXPECT_TRUE(texto.contains("<dtNascto>1978-09-23</dtNascto>"));
        EXPECT_TRUE(texto.contains("<dtAdm>2012-03-01</dtAdm>"));
        conferirOraculos(e, "evtAdmPrelim");
    }
}

// Always scheduled, whatever the phase, from two days before the admission.
TEST_F(GeraAlteracoes, S2190AgendadoDoisDiasAntesDaAdmissao) {
    struct Caso {
        const char* nome;
        QDate admissao;
        int fase;
        bool resultado;
        const char* status;
        QDate agenda;
    } casos[] = {
        // Admitted Monday 09/11: base Saturday 07/11, one day of deadline is
        // Sunday 08/11, back to Friday 06/11.
        {"admissão em 5 dias", hoje().addDays(5), 1, false, "GI", QDate(2026, 11, 6)},
        {"admissão em 5 dias, fase 4", hoje().addDays(5), 4, false, "GI", QDate(2026, 11, 6)},
        // The deadline long past: sent at once.
        {"admissão antiga", QDate(2012, 3, 1), 4, true, "EN", hoje()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        altera(ana, "funadm = ?", {c.admissao});
        TGeraS2190 g;
        prepara(g, ana);
        g.fTpProcesso = c.fase;
        EXPECT_EQ(g.GeraRegistro(), c.resultado);
        EXPECT_EQ(comp.Eventos().NaoPeriodicos.S2190.Count(), c.resultado ? 1u : 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.classe, "S2190");
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.agenda, c.agenda);
        EXPECT_EQ(l.tabela, "FO_FUNCIONARIOS");
        EXPECT_EQ(l.campo, "ID_FUNCIONARIO");
        EXPECT_EQ(l.idCampo, ana);
    }
}

TEST_F(GeraAlteracoes, S2190ItemDaMatricula) {
    struct Caso {
        const char* matricula;
        int item;  // 0: the employee id
    } casos[] = {{"1", 1}, {"A-12", 12}, {"ABC", 0}, {"", 0}, {"0", 0}, {"9999999999", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.matricula);
        altera(ana, "funmat = ?", {c.matricula});
        TGeraS2190 g;
        prepara(g, ana);
        ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
        EXPECT_EQ(linha(g.idRetorno()).idItem, c.item ? c.item : ana);
    }
}

TEST_F(GeraAlteracoes, S2190SemNascimentoFalhaSoOEvento) {
    const int carlos = funcionario("2");
    altera(ana, "funnct = null");
    TGeraS2190 g;
    prepara(g, ana);
    EXPECT_FALSE(g.GeraRegistro());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Falhou);
    EXPECT_EQ(g.erro(), QStringLiteral("Dado inválido para o evento S-2190: FO_FUNCIONARIOS.FUNNCT = '' - "
                                       "Cadastro funcionário -> Dados pessoais: Data de nascimento"));
    EXPECT_EQ(linha(g.idRetorno()).status, "ER");
    EXPECT_EQ(comp.Eventos().NaoPeriodicos.S2190.Count(), 0u);

    TGeraS2190 outro;
    prepara(outro, carlos);
    EXPECT_TRUE(outro.GeraRegistro());
    EXPECT_EQ(comp.Eventos().NaoPeriodicos.S2190.Count(), 1u);
}

}  // namespace

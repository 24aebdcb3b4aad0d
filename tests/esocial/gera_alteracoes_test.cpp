// The worker events after the admission and before it: the preliminary
// registration (S-2190), the registration-data change (S-2205) and the
// contract change (S-2206), built from the sample company's employees.
#include "apoio_geradores.h"
#include "gera_s2190.h"
#include "gera_s2205.h"
#include "gera_s2206.h"

#include <functional>
#include <memory>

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
    qint64 ultimoLog() { return escalar("select max(id) from log_es_tables").toLongLong(); }
    QVariant statusLog(qint64 id) { return escalar("select status from log_es_tables where id = ?", {id}); }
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

// Always scheduled, whatever the phase, counted from the admission and due by
// the end of the day before the work starts (eSocial orientation manual,
// S-2190: "até o final do dia imediatamente anterior ao do início da
// prestação do serviço").
TEST_F(GeraAlteracoes, S2190AgendadoAteODiaAnteriorAAdmissao) {
    struct Caso {
        const char* nome;
        QDate admissao;
        int fase;
        int prazo;  // the table's days for S2190
        bool resultado;
        const char* status;
        QDate agenda;
    } casos[] = {
        // Admitted Monday 09/11: -1 day is Sunday 08/11, back to Friday 06/11.
        {"admissão em 5 dias", hoje().addDays(5), 1, -1, false, "GI", QDate(2026, 11, 6)},
        {"admissão em 5 dias, fase 4", hoje().addDays(5), 4, -1, false, "GI", QDate(2026, 11, 6)},
        // A table that still says 1 day (09/11 + 1 = 10/11) never passes
        // Sunday 08/11: back to Friday 06/11.
        {"prazo antigo de 1 dia", hoje().addDays(5), 1, 1, false, "GI", QDate(2026, 11, 6)},
        // Admitted Thursday 12/11: -1 is Wednesday 11/11.
        {"admissão numa quinta", QDate(2026, 11, 12), 1, -1, false, "GI", QDate(2026, 11, 11)},
        // The deadline long past: sent at once.
        {"admissão antiga", QDate(2012, 3, 1), 4, -1, true, "EN", hoje()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = 'S2190'", {c.prazo});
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

// --- S-2205

TEST_F(GeraAlteracoes, S2205SoOEnderecoMudouLevaOCadastroInteiro) {
    prazo("S2205", 0);
    altera(ana,
           "funend = 'Rua Nova', funend_num = '77', fundef = '2', funrge = '12.345.678-9', rg_oem2 = 'SSP', "
           "funoem = 'PR'");
    TGeraS2205 g;
    prepara(g, ana);
    g.ftipoAmbiente = TpTpAmb::taProducao;
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    ASSERT_EQ(comp.Eventos().NaoPeriodicos.S2205.Count(), 1u);
    TEvtAltCadastral& e = comp.Eventos().NaoPeriodicos.S2205[0].EvtAltCadastral;
    EXPECT_EQ(e.Sequencial, g.fSequencia);
    const QString texto = xml(e);
    for (const char* trecho : {
             "<tpAmb>1</tpAmb>",
             "<ideTrabalhador><cpfTrab>18609139034</cpfTrab></ideTrabalhador>",
             "<dtAlteracao>2026-11-04</dtAlteracao>",
             "<nmTrab>Ana Paula Ferreira</nmTrab>",
             "<dscLograd>Rua Nova</dscLograd><nrLograd>77</nrLograd>",
             // What did not change still travels: documents, disability, dependants.
             "<CTPS><nrCtps>2345678</nrCtps>",
             "<RG><nrRg>123456789</nrRg><orgaoEmissor>SSP-PR</orgaoEmissor>",
             "<defFisica>N</defFisica><defVisual>N</defVisual><defAuditiva>S</defAuditiva>",
             "<nmDep>Gabriel Ferreira Campos</nmDep>",
         }) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    }
    conferirOraculos(e, "evtAltCadastral");

    const Linha l = linha(g.idRetorno());
    EXPECT_EQ(l.classe, "S2205");
    EXPECT_EQ(l.status, "EN");
    EXPECT_EQ(l.tabela, "FO_FUNCIONARIOS");
    EXPECT_EQ(l.idCampo, ana);
    EXPECT_EQ(l.idItem, 1);
}

TEST_F(GeraAlteracoes, S2205AmbienteItemEAgenda) {
    struct Caso {
        const char* nome;
        TpTpAmb ambiente;
        const char* matricula;
        int prazo;
        bool resultado;
        const char* status;
        QDate agenda;
        const char* tpAmb;
        int item;
    } casos[] = {
        {"produção, vence hoje", TpTpAmb::taProducao, "1", 0, true, "EN", hoje(), "<tpAmb>1</tpAmb>", 1},
        {"produção restrita, matrícula com letra", TpTpAmb::taProducaoRestrita, "A-12", 0, true, "EN", hoje(),
         "<tpAmb>2</tpAmb>", 12},
        // Two days from Wednesday: Friday.
        {"prazo de dois dias", TpTpAmb::taProducao, "1", 2, false, "GI", QDate(2026, 11, 6), nullptr, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        prazo("S2205", c.prazo);
        altera(ana, "funmat = ?", {c.matricula});
        TGeraS2205 g;
        prepara(g, ana);
        g.ftipoAmbiente = c.ambiente;
        EXPECT_EQ(g.GeraRegistro(), c.resultado) << g.erro().toStdString();
        EXPECT_EQ(comp.Eventos().NaoPeriodicos.S2205.Count(), c.resultado ? 1u : 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.agenda, c.agenda);
        EXPECT_EQ(l.idItem, c.item);
        if (c.tpAmb) {
            const QString texto = xml(comp.Eventos().NaoPeriodicos.S2205[0].EvtAltCadastral);
            EXPECT_TRUE(texto.contains(c.tpAmb)) << texto.toStdString();
        }
    }
}

TEST_F(GeraAlteracoes, S2205SemDependentes) {
    prazo("S2205", 0);
    // Juliana Martins Rocha has no dependants.
    const int juliana = funcionario("3");
    TGeraS2205 g;
    prepara(g, juliana);
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    const QString texto = xml(comp.Eventos().NaoPeriodicos.S2205[0].EvtAltCadastral);
    EXPECT_FALSE(texto.contains("<dependente>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<nmTrab>Juliana Martins Rocha</nmTrab>"));
}

// --- S-2206

TEST_F(GeraAlteracoes, S2206ValidaEAssina) {
    prazo("S2206", 0);
    altera(ana, "funmat = '12-3'");
    TGeraS2206 g;
    prepara(g, ana);
    g.ftipoAmbiente = TpTpAmb::taProducao;
    g.fMovimento = QDate(2018, 1, 1);
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    ASSERT_EQ(comp.Eventos().NaoPeriodicos.S2206.Count(), 1u);
    TEvtAltContratual& e = comp.Eventos().NaoPeriodicos.S2206[0].EvtAltContratual;
    EXPECT_EQ(e.Sequencial, g.fSequencia);
    const QString texto = xml(e);
    const QString cargo = "<codCargo>Zorv" +
                          escalar("select carcod from fo_f_funcao where id_funcionario = ?", {ana}).toString() +
                          "</codCargo>";
    for (const QString& trecho : {
             QStringLiteral("<tpAmb>1</tpAmb>"),
             // As the admission sent it: the government knows the bond by it.
             QStringLiteral("<ideVinculo><cpfTrab>18609139034</cpfTrab><nisTrab>19960308246</nisTrab>"
                            "<matricula>12-3</matricula></ideVinculo>"),
             QStringLiteral("<dtAlteracao>2026-11-04</dtAlteracao>"),
             QStringLiteral("<vinculo><tpRegPrev>1</tpRegPrev></vinculo>"),
             QStringLiteral("<dtBase>5</dtBase><cnpjSindCategProf>19345728000183</cnpjSindCategProf>"),
             cargo,
             QStringLiteral("<codCateg>101</codCateg>"),
             QStringLiteral("<vrSalFx>6800.00</vrSalFx>"),
             // Department of the collection code 115: the establishment.
             QStringLiteral("<localTrabGeral><tpInsc>1</tpInsc><nrInsc>27384615000115</nrInsc>"),
             // Five days of 480 minutes and a Saturday of 240: 2,640 minutes, 44 hours.
             QStringLiteral("<qtdHrsSem>44.00</qtdHrsSem>"),
         }) {
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    }
    conferirOraculos(e, "evtAltContratual");
    EXPECT_EQ(linha(g.idRetorno()).idItem, 123);
    EXPECT_EQ(linha(g.idRetorno()).classe, "S2206");
}

// The contract as in force on the change date: a raise after the company's
// start month that is in force today is sent, and an accepted event consumes
// its change; one dated in the future waits, and so does its change.
TEST_F(GeraAlteracoes, S2206SalarioEmVigorNaDataDaAlteracao) {
    prazo("S2206", 0);
    struct Caso {
        const char* nome;
        const char* matricula;
        QDate data;
        const char* enviado;
        bool consumido;
    } casos[] = {
        {"aumento em vigor", "1", QDate(2026, 10, 1), "<vrSalFx>7300.00</vrSalFx>", true},
        // Carlos Eduardo Souza keeps the 2,450.00 of May 2017.
        {"aumento futuro", "2", QDate(2026, 12, 1), "<vrSalFx>2450.00</vrSalFx>", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        const int id = funcionario(c.matricula);
        exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario, motivo_alt) "
             "values (gen_id(gen_id_fo_f_salario, 1), ?, ?, 7300.00, 'Aumento')",
             {id, c.data});
        const qint64 mudanca = ultimoLog();
        TGeraS2206 g;
        prepara(g, id);
        g.ftipoAmbiente = TpTpAmb::taProducao;
        g.fMovimento = QDate(2018, 1, 1);
        ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
        const QString texto = xml(comp.Eventos().NaoPeriodicos.S2206[0].EvtAltContratual);
        EXPECT_TRUE(texto.contains(c.enviado)) << texto.toStdString();

        DadosRetorno aceito;
        aceito.status = QStringLiteral("OK");
        ASSERT_EQ(TClassLote(db(), [] { return hoje(); }).pAlterarRE(g.idRetorno(), aceito), g.idRetorno());
        if (c.consumido)
            EXPECT_EQ(statusLog(mudanca).toInt(), g.idRetorno());
        else
            EXPECT_TRUE(statusLog(mudanca).isNull() || statusLog(mudanca).toInt() == 0);
    }
}

TEST_F(GeraAlteracoes, S2206HorarioContratual) {
    prazo("S2206", 0);
    // A grade whose days were recorded out of order: Saturday, Monday, Wednesday.
    const int grade = escalar("select gen_id(gen_id_fo_cad, 1) from rdb$database").toInt();
    exec("insert into fo_horario_grade (id_fo_horario_grade, id_empresa, tipo_jnd, resumo_horario, descricao) "
         "values (?, ?, 1, 'SEG QUA SAB', 'Três dias')",
         {grade, empresa});
    const int horario = escalar("select first 1 id_fo_horario from fo_horario where id_empresa = ? "
                                "and duracao = 480 order by id_fo_horario",
                                {empresa})
                            .toInt();
    for (int dia : {6, 1, 3})
        exec("insert into fo_horario_dias (id_fo_horario_dias, id_fo_horario_grade, dia, id_fo_horario) "
             "values (gen_id(gen_id_fo_cad, 1), ?, ?, ?)",
             {grade, dia, horario});
    exec("insert into fo_f_horario_grade (id_fo_f_horario_grade, id_funcionario, id_horario_grade, data) "
         "values (gen_id(gen_id_fo_cad, 1), ?, ?, '2026-10-01')",
         {ana, grade});
    const QString codigo = "<codHorContrat>Zorv" + QString::number(horario) + "</codHorContrat>";

    TGeraS2206 g;
    prepara(g, ana);
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    QString texto = xml(comp.Eventos().NaoPeriodicos.S2206[0].EvtAltContratual);
    // Three days of 480 minutes: 1,440 minutes, 24 hours.
    EXPECT_TRUE(texto.contains("<qtdHrsSem>24.00</qtdHrsSem>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<horario><dia>1</dia>" + codigo + "</horario><horario><dia>3</dia>" + codigo +
                               "</horario><horario><dia>6</dia>" + codigo + "</horario>"))
        << texto.toStdString();

    // Without a grade: no hours and no days.
    comp.Eventos().Clear();
    exec("delete from fo_f_horario_grade where id_funcionario = ?", {ana});
    TGeraS2206 sem;
    prepara(sem, ana);
    ASSERT_TRUE(sem.GeraRegistro()) << sem.erro().toStdString();
    TEvtAltContratual& e = comp.Eventos().NaoPeriodicos.S2206[0].EvtAltContratual;
    texto = xml(e);
    EXPECT_FALSE(texto.contains("<qtdHrsSem>")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("<horario>")) << texto.toStdString();
    conferirOraculos(e, "evtAltContratual");
}

// --- the three events

// A value the event cannot carry fails that employee's event alone, with the
// column and where the clerk fixes it; the next employee's event is built.
TEST_F(GeraAlteracoes, DadoInvalidoFalhaSoOEventoDoFuncionario) {
    prazo("S2205", 0);
    prazo("S2206", 0);
    const int carlos = funcionario("2");
    struct Caso {
        std::function<std::unique_ptr<TGeradorEvento>()> gerador;
        const char* atribuicao;
        const char* volta;  // the value of the sample
        const char* mensagem;
        std::function<std::size_t()> eventos;
    } casos[] = {
        {[] { return std::make_unique<TGeraS2190>(); }, "funnct = null", "funnct = '1978-09-23'",
         "Dado inválido para o evento S-2190: FO_FUNCIONARIOS.FUNNCT = '' - Cadastro funcionário -> Dados "
         "pessoais: Data de nascimento",
         [this] { return comp.Eventos().NaoPeriodicos.S2190.Count(); }},
        {[] { return std::make_unique<TGeraS2205>(); }, "funest = null", "funest = 'PR'",
         "Dado inválido para o evento S-2205: FO_FUNCIONARIOS.FUNEST = '' - Cadastro funcionário -> Dados "
         "pessoais: UF",
         [this] { return comp.Eventos().NaoPeriodicos.S2205.Count(); }},
        {[] { return std::make_unique<TGeraS2206>(); }, "tpregjor = null", "tpregjor = 1",
         "Dado inválido para o evento S-2206: FO_FUNCIONARIOS.TPREGJOR = '' - Cadastro funcionário -> Dados "
         "principais: Regime de jornada",
         [this] { return comp.Eventos().NaoPeriodicos.S2206.Count(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atribuicao);
        comp.Eventos().Clear();
        altera(ana, QString::fromLatin1(c.atribuicao));
        auto g = c.gerador();
        prepara(*g, ana);
        EXPECT_FALSE(g->GeraRegistro());
        EXPECT_EQ(g->resultado(), ResultadoGeracao::Falhou);
        EXPECT_EQ(g->erro().toStdString(), c.mensagem);
        const Linha l = linha(g->idRetorno());
        EXPECT_EQ(l.status, "ER");
        EXPECT_EQ(l.idCampo, ana);
        EXPECT_EQ(c.eventos(), 0u);

        auto outro = c.gerador();
        prepara(*outro, carlos);
        EXPECT_TRUE(outro->GeraRegistro()) << outro->erro().toStdString();
        EXPECT_EQ(c.eventos(), 1u);
        altera(ana, QString::fromLatin1(c.volta));
    }
}

}  // namespace

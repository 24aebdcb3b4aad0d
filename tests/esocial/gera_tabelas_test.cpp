// The table generators of rubrics (S-1010), tax lotations (S-1020), job
// positions (S-1030) and work schedules (S-1050): the event each registry row
// becomes, checked by the official schema and the signature, the row recorded
// for it and its schedule from phase 3 on, and the registry values that fail
// only their own event.
#include "apoio_geradores.h"
#include "erro_schema.h"
#include "gera_s1010.h"
#include "gera_s1020.h"
#include "gera_s1030.h"
#include "gera_s1050.h"
#include "linhas_log_esocial.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class GeraTabelas : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        auto primeiro = [this](const char* sql) { return escalar(sql, {empresa}).toInt(); };
        rubrica = primeiro("select first 1 id_fo_eventos from fo_eventos where id_empresa = ? order by procod");
        procod = escalar("select procod from fo_eventos where id_fo_eventos = ?", {rubrica}).toInt();
        lotacao = primeiro("select first 1 id_lotacao_tributaria from fo_lotacao_tributaria where id_empresa = ? "
                           "order by id_lotacao_tributaria");
        cargo = primeiro("select first 1 carcod from fo_funcoes where id_empresa = ? order by carcod");
        outroCargo = primeiro("select first 1 skip 1 carcod from fo_funcoes where id_empresa = ? order by carcod");
        // The weekday schedule (with its lunch break) and Saturday's (none).
        semana = primeiro("select first 1 h.id_fo_horario from fo_horario h where h.id_empresa = ? and exists "
                          "(select 1 from fo_horario_intv i where i.id_fo_horario = h.id_fo_horario)");
        sabado = primeiro("select first 1 h.id_fo_horario from fo_horario h where h.id_empresa = ? and not exists "
                          "(select 1 from fo_horario_intv i where i.id_fo_horario = h.id_fo_horario)");
        ASSERT_GT(rubrica, 0);
        ASSERT_GT(lotacao, 0);
        ASSERT_GT(cargo, 0);
        ASSERT_GT(semana, 0);
        ASSERT_GT(sabado, 0);
        gLinhas.clear();
        gAnterior = qInstallMessageHandler(guardaLinha);
    }
    void TearDown() override {
        qInstallMessageHandler(gAnterior);
        GeradoresTeste::TearDown();
    }

    static std::unique_ptr<TGeradorEvento> gerador(const QString& classe) {
        if (classe == "S1010") return std::make_unique<TGeraS1010>();
        if (classe == "S1020") return std::make_unique<TGeraS1020>();
        if (classe == "S1030") return std::make_unique<TGeraS1030>();
        return std::make_unique<TGeraS1050>();
    }
    std::size_t eventos(const QString& classe) {
        TTabelas& t = comp.Eventos().Tabelas;
        if (classe == "S1010") return t.S1010.Count();
        if (classe == "S1020") return t.S1020.Count();
        if (classe == "S1030") return t.S1030.Count();
        return t.S1050.Count();
    }
    // Runs the generator of `classe` for `registro` in a fresh component;
    // its result in `gerou`.
    std::unique_ptr<TGeradorEvento> gera(const QString& classe, int registro,
                                         TModoLancamento modo = TModoLancamento::mlInclusao, int fase = 2) {
        comp.Eventos().Clear();
        auto g = gerador(classe);
        prepara(*g, registro, modo);
        g->fTpProcesso = fase;
        gerou = g->GeraRegistro();
        return g;
    }
    TEvtTabRubrica& rubricaGerada() { return comp.Eventos().Tabelas.S1010[0].EvtTabRubrica; }
    TevtTabLotacao& lotacaoGerada() { return comp.Eventos().Tabelas.S1020[0].EvtTabLotacao; }
    TEvtTabCargo& cargoGerado() { return comp.Eventos().Tabelas.S1030[0].EvtTabCargo; }
    TEvtTabHorTur& horarioGerado() { return comp.Eventos().Tabelas.S1050[0].EvtTabHorContratual; }

    void prazo(const QString& classe, int dias) {
        exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = ?", {dias, classe});
    }

    // A lotation of a partial employer (type 2) on a works site: its works
    // department, the contractor (CNPJ) and the owner (CPF).
    int lotacaoParcial() {
        exec("insert into fo_lotacao_tributaria (id_lotacao_tributaria, descricao, id_empresa, tipo_lotacao, "
             "cod_fpas, cod_terceiros, tp_insc_contrat, nr_insc_contrat, tp_insc_prop, nr_insc_prop) "
             "values (9010, 'Obra Batel', ?, 2, '507', '0079', 1, '11.222.333/0001-81', 2, '186.091.390-34')",
             {empresa});
        exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, depmat, "
             "id_lotacao_tributaria) values (9010, ?, 9010, 'Obra Batel', 2, 155, '51.234.567.890-1', 9010)",
             {empresa});
        return 9010;
    }
    // The first position turned into a public one.
    void tornaPublico() {
        exec("update fo_funcoes set publico = 1, acumulacao = 2, contagem_esp = 1, dedic_exc = 'N', nr_lei = '8112', "
             "dt_lei = '1990-12-11', sit_cargo = 1 where carcod = ?",
             {cargo});
    }

    int rubrica = 0, procod = 0, lotacao = 0, cargo = 0, outroCargo = 0, semana = 0, sabado = 0;
    bool gerou = false;
};

// From a fixture company, an inclusion and an alteration of each table event
// as the component signs it: valid for the official schema, signature
// verified against the test CA. The alterations take the richer rows: a
// partial employer on a works site, a public position, a schedule without
// breaks.
TEST_F(GeraTabelas, InclusaoEAlteracaoValidamEAssinam) {
    const int parcial = lotacaoParcial();
    tornaPublico();
    // A variable break beside the lunch break: sent without its times.
    exec("insert into fo_horario_intv (id_fo_horario_intv, id_fo_horario, tipo, duracao) values (9020, ?, 2, 15)",
         {semana});
    struct Caso {
        const char* classe;
        int registro;
        TModoLancamento modo;
        const char* xsd;
    } casos[] = {
        {"S1010", rubrica, TModoLancamento::mlInclusao, "evtTabRubrica"},
        {"S1010", rubrica, TModoLancamento::mlAlteracao, "evtTabRubrica"},
        {"S1020", lotacao, TModoLancamento::mlInclusao, "evtTabLotacao"},
        {"S1020", parcial, TModoLancamento::mlAlteracao, "evtTabLotacao"},
        {"S1030", outroCargo, TModoLancamento::mlInclusao, "evtTabCargo"},
        {"S1030", cargo, TModoLancamento::mlAlteracao, "evtTabCargo"},
        {"S1050", semana, TModoLancamento::mlInclusao, "evtTabHorTur"},
        {"S1050", sabado, TModoLancamento::mlAlteracao, "evtTabHorTur"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + (c.modo == TModoLancamento::mlInclusao ? " inclusão" : " alteração"));
        auto g = gera(c.classe, c.registro, c.modo);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        ASSERT_EQ(eventos(c.classe), 1u);
        TeSocialEvento* e = nullptr;
        const QString classe = c.classe;
        if (classe == "S1010") e = &rubricaGerada();
        if (classe == "S1020") e = &lotacaoGerada();
        if (classe == "S1030") e = &cargoGerado();
        if (classe == "S1050") e = &horarioGerado();
        conferirOraculos(*e, c.xsd);
        const std::string xml = e->XML();
        EXPECT_NE(xml.find("<iniValid>2018-01</iniValid>"), std::string::npos);
        EXPECT_EQ(xml.find("<novaValidade><iniValid>2026-11</iniValid></novaValidade>") != std::string::npos,
                  c.modo == TModoLancamento::mlAlteracao);
    }
}

// The row of each event type, by phase, deadline and mode; the re-send of a
// scheduled row; a row that cannot be recorded.
TEST_F(GeraTabelas, RegistroEAgendamentoPorTipo) {
    struct Tipo {
        const char* classe;
        int registro;
        const char* tabela;
        const char* campo;
        int item;
    } tipos[] = {
        {"S1010", rubrica, "FO_EVENTOS", "ID_FO_EVENTOS", procod},
        {"S1020", lotacao, "FO_LOTACAO_TRIBUTARIA", "ID_LOTACAO_TRIBUTARIA", lotacao},
        {"S1030", cargo, "FO_FUNCOES", "CARCOD", cargo},
        {"S1050", semana, "FO_HORARIO", "ID_FO_HORARIO", semana},
    };
    struct Caso {
        const char* nome;
        int fase;
        int prazo;
        TModoLancamento modo;
        bool resultado;
        const char* status;
        QDate agenda;
    } casos[] = {
        {"fase 2, prazo de um dia: enviado já", 2, 1, TModoLancamento::mlInclusao, true, "EN", hoje()},
        {"fase 3, vence hoje", 3, 0, TModoLancamento::mlInclusao, true, "EN", hoje()},
        {"fase 3, inclusão que vence amanhã", 3, 1, TModoLancamento::mlInclusao, false, "GI", hoje().addDays(1)},
        {"fase 4, alteração que vence amanhã", 4, 1, TModoLancamento::mlAlteracao, false, "GA", hoje().addDays(1)},
    };
    for (const Tipo& t : tipos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(t.classe) + ": " + c.nome);
            prazo(t.classe, c.prazo);
            const qint64 marca = escalar("select max(id) from log_es_tables").toLongLong();
            auto g = gera(t.classe, t.registro, c.modo, c.fase);
            EXPECT_EQ(gerou, c.resultado);
            EXPECT_EQ(g->resultado(), c.resultado ? ResultadoGeracao::Gerado : ResultadoGeracao::Agendado)
                << g->erro().toStdString();
            EXPECT_EQ(eventos(t.classe), c.resultado ? 1u : 0u);
            const Linha l = linha(g->idRetorno());
            EXPECT_EQ(l.classe, t.classe);
            EXPECT_EQ(l.tabela, t.tabela);
            EXPECT_EQ(l.campo, t.campo);
            EXPECT_EQ(l.idCampo, t.registro);
            EXPECT_EQ(l.idItem, t.item);
            EXPECT_EQ(l.status, c.status);
            EXPECT_EQ(l.agenda, c.agenda);
            EXPECT_EQ(l.sequencia, g->fSequencia);
            EXPECT_GT(marca, 0);
            EXPECT_EQ(l.limite, marca);
        }

        // The scheduled row sent on its day: the event, and no new row.
        const int antes = linhas();
        comp.Eventos().Clear();
        auto reenvio = gerador(t.classe);
        prepara(*reenvio, t.registro, TModoLancamento::mlAlteracao);
        reenvio->fTpProcesso = 4;
        reenvio->fEHAgendamento = true;
        EXPECT_TRUE(reenvio->GeraRegistro()) << t.classe;
        EXPECT_EQ(linhas(), antes) << t.classe;
        EXPECT_EQ(eventos(t.classe), 1u) << t.classe;
    }

    // A row that cannot be recorded: the event does not travel either.
    exec("create exception e_teste_tabelas 'sem linha'");
    exec("create trigger t_teste_tabelas for fo_es_ret_lote_retorno before insert as "
         "begin if (new.classe starting with 'S10') then exception e_teste_tabelas; end");
    for (const Tipo& t : tipos) {
        auto g = gera(t.classe, t.registro);
        EXPECT_EQ(g->resultado(), ResultadoGeracao::Falhou) << t.classe;
        EXPECT_EQ(eventos(t.classe), 0u) << t.classe;
    }
}

TEST_F(GeraTabelas, RubricaTipoIncidenciasENatureza) {
    exec("update fo_eventos set pronom = 'SALARIO MENSAL', cod_nat_rubrica = 1000, proiap = 1, proirf = 0, "
         "profgt = 11, prosindlab = 0 where id_fo_eventos = ?",
         {rubrica});
    struct Tipo {
        const char* tipo;
        const char* tpRubr;
    } tipos[] = {{"I1", "3"}, {"B", "3"}, {"TC", "1"}, {"TD", "2"}, {"T", "1"}, {"C", "1"}, {"D", "2"}, {"X", "1"}};
    for (const Tipo& t : tipos) {
        exec("update fo_eventos set tipo = ? where id_fo_eventos = ?", {t.tipo, rubrica});
        auto g = gera("S1010", rubrica);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        EXPECT_EQ(TpRubrParaCodigo(rubricaGerada().InfoRubrica.DadosRubrica().tpRubr), t.tpRubr) << t.tipo;
    }

    TInfoRubrica& info = rubricaGerada().InfoRubrica;
    EXPECT_EQ(info.ideRubrica.CodRubr, "Zorv" + std::to_string(procod));
    // One rubric table per company: its id.
    EXPECT_EQ(info.ideRubrica.ideTabRubr, std::to_string(empresa));
    EXPECT_EQ(info.ideRubrica.iniValid, "2018-01");
    EXPECT_FALSE(info.has_novaValidade());
    TDadosRubrica& d = info.DadosRubrica();
    EXPECT_EQ(d.dscRubr, "SALARIO MENSAL");
    EXPECT_EQ(d.natRubr, 1000);
    // The stored numbers through their two-digit codes: 1 is "01", 0 is "00".
    EXPECT_EQ(CodIncCPParaCodigo(d.codIncCP), "01");
    EXPECT_EQ(CodIncIRRFParaCodigo(d.codIncIRRF), "00");
    EXPECT_EQ(CodIncFGTSParaCodigo(d.codIncFGTS), "11");
    EXPECT_EQ(CodIncSINDParaCodigo(d.codIncSIND), "00");

    // Without a nature the rubric is still built, with 0, which the schema
    // refuses when the event is signed.
    for (const QVariant& natureza : {QVariant(), QVariant(0), QVariant(-3)}) {
        exec("update fo_eventos set cod_nat_rubrica = ? where id_fo_eventos = ?", {natureza, rubrica});
        auto g = gera("S1010", rubrica);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << natureza.toString().toStdString();
        EXPECT_EQ(rubricaGerada().InfoRubrica.DadosRubrica().natRubr, 0);
        try {
            rubricaGerada().GerarXML();
            ADD_FAILURE() << "assinado com natRubr 0";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("natRubr"), std::string::npos) << e.what();
            // The clerk reads it in Portuguese: which rubric, which field
            // of which screen, what is wrong; none of the validator's English.
            const QString m = MensagemErroSchema(db(), "S1010", "FO_EVENTOS", rubrica, QString::fromUtf8(e.what()));
            EXPECT_EQ(m, QStringLiteral("O evento S-1010 da rubrica %1 - SALARIO MENSAL foi recusado pela validação do "
                                        "e-Social e não foi enviado: Natureza e-Social (Cadastro de rubrica/eventos) - "
                                        "o valor '0' não é aceito pelo e-Social. Corrija o cadastro e baixe este "
                                        "evento no gerenciador para gerá-lo de novo.")
                             .arg(procod));
        }
    }
}

// Every model rubric the send picks (each earning and deduction, and any
// other rubric with a nature), as a company receives it: its S-1010 is
// built and passes the official schema when signed, nature and incidence
// codes included.
TEST_F(GeraTabelas, RubricasDoModeloValidamNoSchema) {
    // The company's copy made equal to the model in what the event carries.
    exec("update fo_eventos e set "
         "pronom = (select m.pronom from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "tipo = (select m.tipo from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "cod_nat_rubrica = (select m.cod_nat_rubrica from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "proiap = (select m.proiap from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "proirf = (select m.proirf from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "profgt = (select m.profgt from fo_eventos_cad_modelo m where m.procod = e.procod), "
         "prosindlab = (select m.prosindlab from fo_eventos_cad_modelo m where m.procod = e.procod) "
         "where e.id_empresa = ? and exists (select 1 from fo_eventos_cad_modelo m where m.procod = e.procod)",
         {empresa});
    QSqlQuery q = executar(db(),
                           "select e.id_fo_eventos, e.procod from fo_eventos e where e.id_empresa = ? "
                           "and exists (select 1 from fo_eventos_cad_modelo m where m.procod = e.procod) "
                           "and (trim(e.tipo) in ('C', 'D') or coalesce(e.cod_nat_rubrica, 1) <> 0) order by e.procod",
                           {empresa});
    std::vector<std::pair<int, int>> rubricas;
    while (q.next()) rubricas.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    const int cd = escalar("select count(*) from fo_eventos_cad_modelo where trim(tipo) in ('C', 'D')").toInt();
    ASSERT_GE(int(rubricas.size()), cd);
    ASSERT_GT(cd, 100);
    QStringList recusadas;
    for (const auto& [id, codigo] : rubricas) {
        auto g = gera("S1010", id);
        if (g->resultado() != ResultadoGeracao::Gerado) {
            recusadas << QStringLiteral("%1: %2").arg(codigo).arg(g->erro());
            continue;
        }
        try {
            if (!rubricaGerada().GerarXML()) recusadas << QStringLiteral("%1: não gerou").arg(codigo);
        } catch (const std::exception& e) {
            recusadas << QStringLiteral("%1: %2").arg(codigo).arg(QString::fromUtf8(e.what()));
        }
    }
    EXPECT_TRUE(recusadas.isEmpty()) << recusadas.join(QLatin1Char('\n')).toStdString();
}

// The validator's messages as the clerk reads them.
TEST(ErroSchema, LeituraDasMensagensDoValidador) {
    const struct {
        const char* mensagem;
        const char* elemento;
        const char* valor;
        ErroSchema::Tipo tipo;
    } casos[] = {
        {"1839 - Element '{http://www.esocial.gov.br/schema/evt/evtTabRubrica/v_S_01_02_00}natRubr': [facet "
         "'pattern'] The value '0' is not accepted by the pattern '\\d{4}'.",
         "natRubr", "0", ErroSchema::Tipo::ValorRecusado},
        {"1840 - Element '{ns}codIncCP': [facet 'enumeration'] The value '77' is not an element of the set {'00'}.",
         "codIncCP", "77", ErroSchema::Tipo::ValorRecusado},
        {"1831 - Element '{ns}nmCtt': [facet 'maxLength'] The value 'ANA' has a length of '3'; this exceeds the "
         "allowed maximum length of '2'.",
         "nmCtt", "ANA", ErroSchema::Tipo::Longo},
        {"1830 - Element '{ns}cpfCtt': [facet 'minLength'] The value '' has a length of '0'.", "cpfCtt", "",
         ErroSchema::Tipo::Curto},
        {"1871 - Element '{ns}dadosRubrica': Missing child element(s). Expected is ( {ns}natRubr ).", "natRubr", "",
         ErroSchema::Tipo::Falta},
        {"1871 - Element '{ns}xpto': This element is not expected. Expected is ( {ns}natRubr ).", "xpto", "",
         ErroSchema::Tipo::NaoEsperado},
        {"1824 - Element '{ns}dtNascto': 'x' is not a valid value of the atomic type 'xs:date'.", "dtNascto", "x",
         ErroSchema::Tipo::ValorRecusado},
        // The length facets as libxml2 words them: the lengths, not the value.
        {"1831 - Element '{ns}nmTrab': [facet 'maxLength'] The value has a length of '75'; this exceeds the allowed "
         "maximum length of '70'.",
         "nmTrab", "", ErroSchema::Tipo::Longo},
        {"1831 - Element '{ns}cpfTrab': [facet 'length'] The value has a length of '12'; this differs from the "
         "allowed length of '11'.",
         "cpfTrab", "", ErroSchema::Tipo::Longo},
        {"1831 - Element '{ns}cpfTrab': [facet 'length'] The value has a length of '9'; this differs from the "
         "allowed length of '11'.",
         "cpfTrab", "", ErroSchema::Tipo::Curto},
        {"1831 - Element '{ns}nmCtt': [facet 'minLength'] The value has a length of '2'; this underruns the allowed "
         "minimum length of '3'.",
         "nmCtt", "", ErroSchema::Tipo::Curto},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const ErroSchema e = LeErroSchema(QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(e.lido);
        EXPECT_EQ(e.elemento, c.elemento);
        EXPECT_EQ(e.valor, c.valor);
        EXPECT_EQ(e.tipo, c.tipo);
    }
    EXPECT_FALSE(LeErroSchema("Erro: Schema inválido").lido);

    // What the clerk reads of a refused length: never "está vazio" for a
    // value that is there.
    const struct {
        const char* mensagem;
        const char* problema;
    } textos[] = {
        {"Element '{ns}xNome': [facet 'maxLength'] The value has a length of '75'; this exceeds the allowed maximum "
         "length of '70'.",
         "o valor tem 75 caracteres, mais do que os 70 que o e-Social aceita"},
        {"Element '{ns}xNr': [facet 'length'] The value has a length of '9'; this differs from the allowed length of "
         "'11'.",
         "o valor tem 9 caracteres, menos do que os 11 que o e-Social exige"},
        {"Element '{ns}xNr': [facet 'minLength'] The value has a length of '0'; this underruns the allowed minimum "
         "length of '1'.",
         "está vazio"},
    };
    for (const auto& t : textos) {
        SCOPED_TRACE(t.mensagem);
        const QString m = MensagemErroSchema(QSqlDatabase(), "S2200", QString(), 0, QString::fromUtf8(t.mensagem));
        EXPECT_TRUE(m.contains(QStringLiteral(" - ") + QString::fromUtf8(t.problema) + QStringLiteral(".")))
            << m.toStdString();
    }
}

TEST_F(GeraTabelas, LotacaoInscricaoDaObraEEmpregadorParcial) {
    // A department outside the works codes with a registration: never read.
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, depmat, "
         "id_lotacao_tributaria) values (9001, ?, 9001, 'Loja', 1, 115, '27.384.615/0001-15', ?)",
         {empresa, lotacao});
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, depmat, "
         "id_lotacao_tributaria) values (9002, ?, 9002, 'Obra', 2, 150, '51.234.567.890-1', ?)",
         {empresa, lotacao});
    struct Caso {
        const char* nome;
        int tipoLotacao;
        int deppri;   // of the works department
        int deptip;
        const char* tpLotacao;
        const char* tpInsc;  // "" when none is taken
        const char* nrInsc;
    } casos[] = {
        {"tipo 1 não busca inscrição", 1, 150, 2, "01", "", ""},
        {"tipo 21 não busca inscrição", 21, 150, 2, "21", "", ""},
        {"tipo 3, obra 150 com CNO", 3, 150, 2, "03", "4", "512345678901"},
        {"tipo 3, obra 155 com CPF", 3, 155, 3, "03", "2", "512345678901"},
        {"tipo 3, outro tipo de inscrição é CNPJ", 3, 155, 7, "03", "1", "512345678901"},
        {"tipo 3 sem departamento de obra", 3, 115, 2, "03", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_lotacao_tributaria set tipo_lotacao = ? where id_lotacao_tributaria = ?",
             {c.tipoLotacao, lotacao});
        exec("update fo_departamentos set deppri = ?, deptip = ? where id_departamentos = 9002", {c.deppri, c.deptip});
        auto g = gera("S1020", lotacao);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        TDadosLotacao& d = lotacaoGerada().infoLotacao.dadosLotacao();
        EXPECT_EQ(d.tpLotacao, c.tpLotacao);
        EXPECT_EQ(d.nrInsc, c.nrInsc);
        // Without an inscription the type stays at its initial CNPJ.
        EXPECT_EQ(TpInscParaCodigo(d.tpInsc), *c.tpInsc ? c.tpInsc : "1");
        EXPECT_TRUE(d.infoEmprParcial.NrInscContrat.empty());
    }
    TInfoLotacao& info = lotacaoGerada().infoLotacao;
    EXPECT_EQ(info.ideLotacao.codLotacao, "Zorv" + std::to_string(lotacao));
    EXPECT_EQ(info.dadosLotacao().fPasLotacao.Fpas, "515");
    EXPECT_EQ(info.dadosLotacao().fPasLotacao.codTercs, "0115");

    // A partial employer: contractor and owner, each only with its number.
    const int parcial = lotacaoParcial();
    auto g = gera("S1020", parcial);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    TDadosLotacao& d = lotacaoGerada().infoLotacao.dadosLotacao();
    EXPECT_EQ(d.tpLotacao, "02");
    EXPECT_EQ(TpInscParaCodigo(d.tpInsc), "4");
    EXPECT_EQ(d.nrInsc, "512345678901");
    EXPECT_EQ(TpInscContratParaCodigo(d.infoEmprParcial.tpInscContrat), "1");
    EXPECT_EQ(d.infoEmprParcial.NrInscContrat, "11222333000181");
    EXPECT_EQ(TpInscPropParaCodigo(d.infoEmprParcial.tpInscProp), "2");
    EXPECT_EQ(d.infoEmprParcial.nrInscProp, "18609139034");

    exec("update fo_lotacao_tributaria set tp_insc_contrat = null, nr_insc_contrat = ' ', tp_insc_prop = null, "
         "nr_insc_prop = null where id_lotacao_tributaria = ?",
         {parcial});
    g = gera("S1020", parcial);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    const TInfoEmprParcial& vazio = lotacaoGerada().infoLotacao.dadosLotacao().infoEmprParcial;
    EXPECT_TRUE(vazio.NrInscContrat.empty());
    EXPECT_TRUE(vazio.nrInscProp.empty());
    ASSERT_TRUE(lotacaoGerada().GerarXML());
    EXPECT_EQ(lotacaoGerada().XML().find("infoEmprParcial"), std::string::npos);
}

TEST_F(GeraTabelas, CargoPublicoSoComPublicoUm) {
    tornaPublico();
    struct Caso {
        QVariant publico;
        bool grupo;
    } casos[] = {{QVariant(), false}, {0, false}, {2, false}, {1, true}};
    for (const Caso& c : casos) {
        exec("update fo_funcoes set publico = ? where carcod = ?", {c.publico, cargo});
        auto g = gera("S1030", cargo);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        EXPECT_EQ(cargoGerado().InfoCargo.DadosCargo().has_cargoPublico(), c.grupo)
            << c.publico.toString().toStdString();
    }
    TInfoCargo& info = cargoGerado().InfoCargo;
    EXPECT_EQ(info.IdeCargo.CodCargo, "Zorv" + std::to_string(cargo));
    EXPECT_EQ(info.DadosCargo().nmCargo, "Gerente administrativo");
    EXPECT_EQ(info.DadosCargo().codCBO, "142105");
    const TCargoPublico& p = info.DadosCargo().cargoPublico();
    EXPECT_EQ(AcumCargoParaCodigo(p.acumCargo), "2");
    EXPECT_EQ(ContagemEspParaCodigo(p.contagemEsp), "1");
    EXPECT_EQ(SimNaoParaCodigo(p.dedicExcl), "N");
    EXPECT_EQ(p.leiCargo.nrLei, "8112");
    EXPECT_EQ(p.leiCargo.dtLei, DataHora::data(1990, 12, 11));
    EXPECT_EQ(SitCargoParaCodigo(p.leiCargo.sitCargo), "1");
}

// Positions are read within the company: another company's code is not
// found, and that company's pass sends it with its own prefix and row.
TEST_F(GeraTabelas, CargoDeOutraEmpresa) {
    exec("insert into empresas (id_empresa, cod_emp, nome, esocial_prefixo) values (77, 77, 'Outra Ltda', 'Out')");
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (77, 77, 1, 'Outra Ltda', 1, '11.222.333/0001-81')");
    exec("update empresas set id_empresa_matriz = 77 where id_empresa = 77");
    exec("insert into fo_funcoes (carcod, id_empresa, carnom, carmen, carsem, carcbo) "
         "values (9100, 77, 'Vigia', 220, 44, '517420')");

    const int antes = linhas();
    auto daOutra = gera("S1030", 9100);
    EXPECT_EQ(daOutra->resultado(), ResultadoGeracao::NaoEncontrado);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(eventos("S1030"), 0u);

    const int loteOutra = TClassLote(db(), [] { return hoje(); }).pInserirLote(77, 77);
    comp.Eventos().Clear();
    TGeraS1030 g;
    prepara(g, 9100);
    g.fIdEmpresa = 77;
    g.fidretLote = loteOutra;
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    EXPECT_EQ(cargoGerado().InfoCargo.IdeCargo.CodCargo, "Out9100");
    EXPECT_EQ(cargoGerado().ideEmpregador.NrInsc, "11222333000181");
    const int loteDaLinha =
        escalar("select id_fo_es_ret_lote from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?",
                {g.idRetorno()})
            .toInt();
    EXPECT_EQ(loteDaLinha, loteOutra);
    EXPECT_EQ(linha(g.idRetorno()).idCampo, 9100);
}

TEST_F(GeraTabelas, HorarioIntervalosEFlexibilidade) {
    // 08:00 to 17:48, no break rows.
    exec("insert into fo_horario (id_fo_horario, id_empresa, entrada, saida, duracao, flexivel, inicio_noturno, "
         "fim_noturno, duracao_noturno) values (9200, ?, '08:00', '17:48', 528, '', '22:00', '05:00', 0)",
         {empresa});
    auto g = gera("S1050", 9200);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    {
        TInfoHorContratual& info = horarioGerado().InfoHorContratual;
        EXPECT_EQ(info.ideHorContratual.codHorContrat, "Zorv9200");
        TDadosHorContratual& d = info.dadosHorContratual();
        EXPECT_EQ(d.hrEntr, "0800");
        EXPECT_EQ(d.hrSaida, "1748");
        EXPECT_EQ(d.durJornada, 528);
        ASSERT_EQ(d.horarioIntervalo.Count(), 1u);
        EXPECT_EQ(d.horarioIntervalo[0].tpInterv, tpTpIntervalo::tinHorarioFixo);
        EXPECT_EQ(d.horarioIntervalo[0].durInterv, 0);
        EXPECT_EQ(d.horarioIntervalo[0].iniInterv, "0000");
        EXPECT_EQ(d.horarioIntervalo[0].termInterv, "0000");
    }

    struct Flexivel {
        const char* coluna;
        tpSimNao esperado;
    } flexiveis[] = {{"", tpSimNao::tpNao}, {"N", tpSimNao::tpNao}, {"S", tpSimNao::tpSim}};
    for (const Flexivel& f : flexiveis) {
        exec("update fo_horario set flexivel = ? where id_fo_horario = 9200", {f.coluna});
        g = gera("S1050", 9200);
        EXPECT_EQ(horarioGerado().InfoHorContratual.dadosHorContratual().perHorFlexivel, f.esperado) << f.coluna;
    }

    // Breaks in the order of their ids, whatever their times; a type other
    // than 1 is a variable break.
    exec("insert into fo_horario_intv (id_fo_horario_intv, id_fo_horario, tipo, duracao, inicio, termino) "
         "values (9302, 9200, 1, 60, '12:00', '13:00')");
    exec("insert into fo_horario_intv (id_fo_horario_intv, id_fo_horario, tipo, duracao, inicio, termino) "
         "values (9301, 9200, 1, 15, '15:30', '15:45')");
    exec("insert into fo_horario_intv (id_fo_horario_intv, id_fo_horario, tipo, duracao) values (9303, 9200, 2, 10)");
    exec("insert into fo_horario_intv (id_fo_horario_intv, id_fo_horario, tipo, duracao) values (9304, 9200, 5, 5)");
    g = gera("S1050", 9200);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    const THorarioIntervaloCollection& i = horarioGerado().InfoHorContratual.dadosHorContratual().horarioIntervalo;
    ASSERT_EQ(i.Count(), 4u);
    EXPECT_EQ(i[0].durInterv, 15);
    EXPECT_EQ(i[0].iniInterv, "1530");
    EXPECT_EQ(i[0].termInterv, "1545");
    EXPECT_EQ(i[1].durInterv, 60);
    EXPECT_EQ(i[1].iniInterv, "1200");
    EXPECT_EQ(i[1].termInterv, "1300");
    EXPECT_EQ(i[0].tpInterv, tpTpIntervalo::tinHorarioFixo);
    EXPECT_EQ(i[1].tpInterv, tpTpIntervalo::tinHorarioFixo);
    EXPECT_EQ(i[2].tpInterv, tpTpIntervalo::tinHorarioVariavel);
    EXPECT_EQ(i[2].durInterv, 10);
    EXPECT_EQ(i[3].tpInterv, tpTpIntervalo::tinHorarioVariavel);
}

// A registry value the event cannot carry fails that event alone: the row
// turns ER with the column and the place to fix it, and nothing is posted.
TEST_F(GeraTabelas, DadoInvalidoFalhaSoOEvento) {
    const int parcial = lotacaoParcial();
    struct Caso {
        const char* classe;
        int registro;
        const char* estraga;  // one bound value: the registry key
        const char* conserta;
        const char* mensagem;
    } casos[] = {
        {"S1010", rubrica, "update fo_eventos set proirf = 5 where id_fo_eventos = ?",
         "update fo_eventos set proirf = 11 where id_fo_eventos = ?",
         "Dado inválido para o evento S-1010: FO_EVENTOS.PROIRF = '5' - Cadastro de rubrica/eventos: "
         "Forma base para IRRF"},
        {"S1010", rubrica, "update fo_eventos set profgt = 13 where id_fo_eventos = ?",
         "update fo_eventos set profgt = 11 where id_fo_eventos = ?",
         "Dado inválido para o evento S-1010: FO_EVENTOS.PROFGT = '13' - Cadastro de rubrica/eventos: "
         "Forma base para FGTS"},
        {"S1010", rubrica, "update fo_eventos set prosindlab = 12 where id_fo_eventos = ?",
         "update fo_eventos set prosindlab = 0 where id_fo_eventos = ?",
         "Dado inválido para o evento S-1010: FO_EVENTOS.PROSINDLAB = '12'"},
        {"S1020", lotacao, "update fo_lotacao_tributaria set cod_fpas = null where id_lotacao_tributaria = ?",
         "update fo_lotacao_tributaria set cod_fpas = '515' where id_lotacao_tributaria = ?",
         "Dado inválido para o evento S-1020: FO_LOTACAO_TRIBUTARIA.COD_FPAS = '' - Cadastro lotação: FPAS"},
        {"S1020", parcial, "update fo_lotacao_tributaria set tp_insc_contrat = 3 where id_lotacao_tributaria = ?",
         "update fo_lotacao_tributaria set tp_insc_contrat = 1 where id_lotacao_tributaria = ?",
         "Dado inválido para o evento S-1020: FO_LOTACAO_TRIBUTARIA.TP_INSC_CONTRAT = '3'"},
        {"S1030", cargo, "update fo_funcoes set carcbo = '' where carcod = ?",
         "update fo_funcoes set carcbo = '142105' where carcod = ?",
         "Dado inválido para o evento S-1030: FO_FUNCOES.CARCBO = '' - Cadastro de funções: "
         "CBO - Classif.Brasileira de Ocupação"},
        {"S1030", cargo, "update fo_funcoes set publico = 1, dedic_exc = '' where carcod = ?",
         "update fo_funcoes set publico = 0 where carcod = ?",
         "Dado inválido para o evento S-1030: FO_FUNCOES.DEDIC_EXC = ''"},
        {"S1030", cargo, "update fo_funcoes set publico = 1, dedic_exc = 'S', dt_lei = null where carcod = ?",
         "update fo_funcoes set publico = 0 where carcod = ?",
         "Dado inválido para o evento S-1030: FO_FUNCOES.DT_LEI = ''"},
        {"S1030", cargo,
         "update fo_funcoes set publico = 1, dedic_exc = 'S', dt_lei = '1990-12-11', sit_cargo = 7 where carcod = ?",
         "update fo_funcoes set publico = 0 where carcod = ?",
         "Dado inválido para o evento S-1030: FO_FUNCOES.SIT_CARGO = '7'"},
        {"S1050", semana, "update fo_horario_intv set inicio = null where id_fo_horario = ?",
         "update fo_horario_intv set inicio = '12:00' where id_fo_horario = ?",
         "Dado inválido para o evento S-1050: FO_HORARIO_INTV.INICIO = ''"},
    };
    exec("update fo_funcoes set acumulacao = 1, contagem_esp = 1, nr_lei = '8112', sit_cargo = 1 where carcod = ?",
         {cargo});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        exec(c.estraga, {c.registro});
        auto g = gera(c.classe, c.registro);
        EXPECT_EQ(g->resultado(), ResultadoGeracao::Falhou);
        EXPECT_FALSE(g->falhaDeBanco());
        EXPECT_EQ(g->erro(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(eventos(c.classe), 0u);
        const Linha l = linha(g->idRetorno());
        EXPECT_EQ(l.status, "ER");
        EXPECT_EQ(l.codigo, 401);
        EXPECT_EQ(l.idCampo, c.registro);
        EXPECT_EQ(l.envioRetorno, "401 - Erro ao enviar\r\n" + QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(gLinhas.join('\n').contains(QString::fromUtf8(c.mensagem)));

        // Fixed in the registry, the next pass sends it.
        exec(c.conserta, {c.registro});
        g = gera(c.classe, c.registro);
        EXPECT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    }
}

}  // namespace

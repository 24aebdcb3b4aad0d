// The employer information event (S-1000), the table events S-1005 to S-1050
// and the preliminary admission S-2190: every mode against the official
// schema and the xmlsec1 oracle, the reviewed golden events, and the rules
// of each event's groups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apoio_esocial.h"
#include "eventos_fixos.h"
#include "fixture_eventos.h"

namespace {

using namespace teste_esocial;

using EsocialEventosTabela = FixtureEventos;

// ---------------------------------------------------------------------------
// Schema and signature of every mode

TEST_F(EsocialEventosTabela, TodosOsModosValidamEVerificam) {
    using M = TModoLancamento;
    struct Caso {
        const char* xsd;
        std::function<std::unique_ptr<TeSocialEvento>(M)> criar;
    };
    const std::vector<Caso> casos = {
        {"evtInfoEmpregador", [this](M m) { auto e = std::make_unique<TevtInfoEmpregador>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"evtTabEstab", [this](M m) { auto e = std::make_unique<TEvtTabEstab>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"evtTabRubrica", [this](M m) { auto e = std::make_unique<TEvtTabRubrica>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"evtTabLotacao", [this](M m) { auto e = std::make_unique<TevtTabLotacao>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"evtTabCargo", [this](M m) { auto e = std::make_unique<TEvtTabCargo>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"evtTabHorTur", [this](M m) { auto e = std::make_unique<TEvtTabHorTur>(comp); preencher(*e, m); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
    };
    for (const Caso& c : casos) {
        for (M modo : {M::mlInclusao, M::mlAlteracao, M::mlExclusao}) {
            SCOPED_TRACE(std::string(c.xsd) + " modo " + std::to_string(int(modo)));
            comp.LimparIdentificadores();
            auto e = c.criar(modo);
            conferirOraculos(*e, c.xsd);
            const std::string xml = e->XML();
            const char* nomes[] = {"<inclusao>", "<alteracao>", "<exclusao>"};
            EXPECT_NE(xml.find(nomes[int(modo)]), std::string::npos);
            EXPECT_EQ(contar(xml, "<novaValidade>"), modo == M::mlAlteracao ? 1u : 0u);
        }
    }
    comp.LimparIdentificadores();
    TEvtAdmPrelim s2190(comp);
    preencher(s2190);
    conferirOraculos(s2190, "evtAdmPrelim");
}

// S-1000 inclusion, S-1005 inclusion and S-2190, reviewed by hand and frozen.
TEST_F(EsocialEventosTabela, EventosIguaisAosArquivosRevisados) {
    TevtInfoEmpregador s1000(comp);
    preencher(s1000);
    s1000.Id = kIdFixo;
    ASSERT_TRUE(s1000.GerarXML());
    EXPECT_EQ(s1000.XML(), lerTexto(fixture("evento_info_empregador_assinado.xml")));

    comp.LimparIdentificadores();
    TEvtTabEstab s1005(comp);
    preencher(s1005);
    s1005.Id = kIdFixo;
    ASSERT_TRUE(s1005.GerarXML());
    EXPECT_EQ(s1005.XML(), lerTexto(fixture("evento_estabelecimento_assinado.xml")));

    comp.LimparIdentificadores();
    TEvtAdmPrelim s2190(comp);
    preencher(s2190);
    s2190.Id = kIdFixo;
    ASSERT_TRUE(s2190.GerarXML());
    EXPECT_EQ(s2190.XML(), lerTexto(fixture("evento_adm_prelim_assinado.xml")));
}

// The real rubric writer gives the bytes of the golden S-1010 of the signing layer.
TEST_F(EsocialEventosTabela, RubricaIgualAoArquivoRevisadoDaAssinatura) {
    TEvtTabRubrica e(comp);
    preencher(e);
    e.Id = kIdFixo;
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.XML(), lerTexto(fixture("evento_rubrica_assinado.xml")));
}

TEST_F(EsocialEventosTabela, ColecoesCriamEventosComOComponente) {
    TS1000Collection s1000(comp);
    TS1005Collection s1005(comp);
    TS1010Collection s1010(comp);
    TS1020Collection s1020(comp);
    TS1030Collection s1030(comp);
    TS1050Collection s1050(comp);
    TS2190Collection s2190(comp);
    EXPECT_EQ(s1000.Add().TipoEvento, TTipoEvento::teS1000);
    EXPECT_EQ(s1005.Add().TipoEvento, TTipoEvento::teS1005);
    EXPECT_EQ(s1010.Add().TipoEvento, TTipoEvento::teS1010);
    EXPECT_EQ(s1020.Add().TipoEvento, TTipoEvento::teS1020);
    EXPECT_EQ(s1030.Add().TipoEvento, TTipoEvento::teS1030);
    EXPECT_EQ(s1050.Add().TipoEvento, TTipoEvento::teS1050);
    EXPECT_EQ(s2190.Add().TipoEvento, TTipoEvento::teS2190);
    EXPECT_EQ(s1010.Items(0).EvtTabRubrica.schema, TeSocialSchema::schevtTabRubrica);
    EXPECT_EQ(s2190[0].EvtAdmPrelim.schema, TeSocialSchema::schevtAdmPrelim);

    // Items keep their address while others are added.
    TEvtTabRubrica* primeiro = &s1010.Items(0).EvtTabRubrica;
    for (int i = 0; i < 50; ++i) s1010.Add();
    EXPECT_EQ(&s1010.Items(0).EvtTabRubrica, primeiro);
    preencher(*primeiro);
    EXPECT_TRUE(primeiro->GerarXML());
    EXPECT_EQ(s1010.Count(), 51u);
}

// ---------------------------------------------------------------------------
// The employer inscription

TEST_F(EsocialEventosTabela, EmpregadorCnpjComInscricaoQueNaoTem14DigitosERecusado) {
    for (const char* nr : {"52998224725", "1122233300018", "11222333000181X", "11.222.333/0001"}) {
        SCOPED_TRACE(nr);
        comp.LimparIdentificadores();
        TEvtAdmPrelim e(comp);
        preencher(e);
        e.IdeEmpregador.NrInsc = nr;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, std::string("ID: ") + kIdFixo + "\r\n" +
                              " Inscrição do empregador inválida para o tipo informado: " + nr);
        EXPECT_EQ(r.xml.find("<nrInsc>"), std::string::npos);
    }
    // The same number for an employer registered by CPF is written whole.
    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaFisica;
    comp.LimparIdentificadores();
    TEvtAdmPrelim e(comp);
    preencher(e);
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCPF;
    e.IdeEmpregador.NrInsc = "52998224725";
    const Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "ideEmpregador"), "<tpInsc>2</tpInsc><nrInsc>52998224725</nrInsc>");
}

// ---------------------------------------------------------------------------
// S-1000

TEST_F(EsocialEventosTabela, InfoEmpregador) {
    using M = TModoLancamento;
    {
        SCOPED_TRACE("exclusão só com idePeriodo");
        TevtInfoEmpregador e(comp);
        preencher(e, M::mlAlteracao);
        e.ModoLancamento = M::mlExclusao;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "infoEmpregador"),
                  "<exclusao><idePeriodo><iniValid>2018-09</iniValid></idePeriodo></exclusao>");
    }
    {
        SCOPED_TRACE("alteração sem novaValidade lida; lida uma vez, vazia");
        comp.LimparIdentificadores();
        TevtInfoEmpregador e(comp);
        preencher(e, M::mlInclusao);
        e.ModoLancamento = M::mlAlteracao;
        EXPECT_EQ(gerar(e).xml.find("novaValidade"), std::string::npos);
        comp.LimparIdentificadores();
        e.infoEmpregador.novaValidade();
        const Resultado r = gerar(e);
        EXPECT_NE(r.xml.find("</infoCadastro><novaValidade><iniValid/></novaValidade></alteracao>"), std::string::npos);
        EXPECT_EQ(r.erro.rfind(erroDeSchema("evtInfoEmpregador"), 0), 0u) << r.erro;
    }
    {
        SCOPED_TRACE("empregador CPF");
        comp.LimparIdentificadores();
        comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaFisica;
        TevtInfoEmpregador e(comp);
        preencher(e);
        e.ideEmpregador.TpInsc = tpTpInsc::tiCPF;
        e.ideEmpregador.NrInsc = "52998224725";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        for (const char* tag : {"natJurid", "indCoop", "indConstr", "indEntEd"})
            EXPECT_EQ(r.xml.find(std::string("<") + tag), std::string::npos) << tag;
        EXPECT_NE(r.xml.find("<classTrib>99</classTrib><indDesFolha>0</indDesFolha>"), std::string::npos);
        comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaJuridica;
    }
    {
        SCOPED_TRACE("infoComplementares sempre; datas zero omitidas; infoOP sem nrSiafi");
        comp.LimparIdentificadores();
        TevtInfoEmpregador e(comp);
        preencher(e);
        TInfoCadastro& c = e.infoEmpregador.infoCadastro();
        c.InfoComplementares = TInfoComplementares();
        c.DadosIsencao().DtProtRenov = DataHora();
        c.InfoOp.infoEFR.cnpjEFR = "11222333000181";
        c.InfoOp.infoEnte.nmEnte = "Municipio";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_NE(r.xml.find("<infoComplementares></infoComplementares>"), std::string::npos);
        EXPECT_EQ(grupo(r.xml, "dadosIsencao"),
                  "<ideMinLei>MINISTERIO DA SAUDE</ideMinLei><nrCertif>123456</nrCertif>"
                  "<dtEmisCertif>2017-03-10</dtEmisCertif><dtVencCertif>2020-03-09</dtVencCertif>"
                  "<nrProtRenov>98765</nrProtRenov>");
        EXPECT_EQ(r.xml.find("infoOP"), std::string::npos);
        EXPECT_EQ(r.xml.find("infoEFR"), std::string::npos);
        EXPECT_EQ(r.xml.find("infoEnte"), std::string::npos);
    }
    {
        SCOPED_TRACE("infoOP completo");
        comp.LimparIdentificadores();
        TevtInfoEmpregador e(comp);
        preencher(e);
        TInfoOP& op = e.infoEmpregador.infoCadastro().InfoOp;
        op.nrSiafi = "123456";
        op.infoEFR.ideEFR = tpSimNao::tpNao;
        op.infoEFR.cnpjEFR = "33000167000101";
        op.infoEnte.nmEnte = "Município de São Paulo";
        op.infoEnte.uf = tpuf::ufSP;
        op.infoEnte.codMunic = 3550308;
        op.infoEnte.indRPPS = tpSimNao::tpSim;
        op.infoEnte.subteto = tpIdeSubteto::isTodosPoderes;
        op.infoEnte.vrSubteto = zorv::Moeda::deCentavos(3926135);
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "infoOP"),
                  "<nrSiafi>123456</nrSiafi><infoEFR><ideEFR>N</ideEFR><cnpjEFR>33000167000101</cnpjEFR></infoEFR>"
                  "<infoEnte><nmEnte>Municipio de Sao Paulo</nmEnte><uf>SP</uf><codMunic>3550308</codMunic>"
                  "<indRPPS>S</indRPPS><subteto>4</subteto><vrSubteto>39261.35</vrSubteto></infoEnte>");
    }
}

TEST_F(EsocialEventosTabela, CemSoftwareHousesSaoEscritasComAlerta) {
    TevtInfoEmpregador e(comp);
    preencher(e);
    TSoftwareHouseCollection& lista = e.infoEmpregador.infoCadastro().SoftwareHouse;
    while (lista.Count() < 100) lista.Add() = lista[0];
    const Resultado r = gerar(e);
    EXPECT_EQ(contar(r.xml, "<softwareHouse>"), 100u);
    EXPECT_EQ(r.erro.rfind(erroDeSchema("evtInfoEmpregador"), 0), 0u) << r.erro;  // the layout allows 99
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    const std::string& alerta = e.Gerador.ListaDeAlertas[0];
    EXPECT_NE(alerta.find("/softwareHouse(Lista de Software House) - "
                          "Número de ocorrências maior que o máximo permitido - Máximo 99."),
              std::string::npos)
        << alerta;

    comp.LimparIdentificadores();
    const TSoftwareHouse item = lista[0];
    lista.Clear();
    for (int i = 0; i < 99; ++i) lista.Add() = item;
    EXPECT_EQ(gerar(e).erro, "");
    for (const std::string& a : e.Gerador.ListaDeAlertas) EXPECT_EQ(a.find("ocorrências"), std::string::npos) << a;
}

// ---------------------------------------------------------------------------
// S-1005

TEST_F(EsocialEventosTabela, Estabelecimento) {
    using M = TModoLancamento;
    {
        SCOPED_TRACE("exclusão");
        TEvtTabEstab e(comp);
        preencher(e, M::mlAlteracao);
        e.ModoLancamento = M::mlExclusao;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "exclusao"),
                  "<ideEstab><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><iniValid>2018-09</iniValid></ideEstab>");
    }
    {
        SCOPED_TRACE("empregador CPF: aliqRat só");
        comp.LimparIdentificadores();
        comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaFisica;
        TEvtTabEstab e(comp);
        preencher(e);
        e.ideEmpregador.TpInsc = tpTpInsc::tiCPF;
        e.ideEmpregador.NrInsc = "52998224725";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "aliqGilrat"), "<aliqRat>2</aliqRat>");
        comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaJuridica;
    }
    const struct {
        tpContApr contApr;
        const char* infoApr;
    } apr[] = {
        {tpContApr::caDispensado, "<contApr>0</contApr><infoEntEduc><nrInsc>33000167000101</nrInsc></infoEntEduc>"},
        {tpContApr::caDispensadoParcialmente,
         "<contApr>1</contApr><contEntEd>S</contEntEd><infoEntEduc><nrInsc>33000167000101</nrInsc></infoEntEduc>"},
        {tpContApr::caObrigado,
         "<contApr>2</contApr><contEntEd>S</contEntEd><infoEntEduc><nrInsc>33000167000101</nrInsc></infoEntEduc>"},
    };
    for (const auto& c : apr) {
        SCOPED_TRACE(c.infoApr);
        comp.LimparIdentificadores();
        TEvtTabEstab e(comp);
        preencher(e);
        e.infoEstab.DadosEstab().infoTrab.infoApr.contApr = c.contApr;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "infoApr"), c.infoApr);
    }
    {
        SCOPED_TRACE("dadosEstab nunca lido");
        comp.LimparIdentificadores();
        TEvtTabEstab e(comp);
        preencher(e, M::mlExclusao);
        e.ModoLancamento = M::mlInclusao;
        const Resultado r = gerar(e);
        EXPECT_EQ(grupo(r.xml, "dadosEstab"),
                  "<cnaePrep/><aliqGilrat><aliqRat>1</aliqRat></aliqGilrat><infoTrab><regPt>0</regPt>"
                  "<infoApr><contApr>0</contApr></infoApr></infoTrab>");
        EXPECT_EQ(r.erro.rfind(erroDeSchema("evtTabEstab"), 0), 0u) << r.erro;
        EXPECT_EQ(r.erro, std::string("ID: ") + kIdFixo + "\r\n " + e.ErroValidacaoCompleto);
    }
}

// ---------------------------------------------------------------------------
// S-1010

TEST_F(EsocialEventosTabela, Rubrica) {
    using M = TModoLancamento;
    for (M modo : {M::mlInclusao, M::mlAlteracao, M::mlExclusao}) {
        SCOPED_TRACE("sem ideTabRubr, modo " + std::to_string(int(modo)));
        comp.LimparIdentificadores();
        TEvtTabRubrica e(comp);
        preencher(e, modo);
        e.InfoRubrica.ideRubrica.ideTabRubr = "";
        const Resultado r = gerar(e);
        EXPECT_EQ(grupo(r.xml, "ideRubrica"), "<codRubr>001</codRubr><iniValid>2018-09</iniValid>");
        EXPECT_EQ(r.erro.rfind(erroDeSchema("evtTabRubrica"), 0), 0u) << r.erro;  // the layout requires it
    }
    {
        SCOPED_TRACE("exclusão");
        comp.LimparIdentificadores();
        TEvtTabRubrica e(comp);
        preencher(e, M::mlAlteracao);
        e.ModoLancamento = M::mlExclusao;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "exclusao"),
                  "<ideRubrica><codRubr>001</codRubr><ideTabRubr>FOLHA</ideTabRubr><iniValid>2018-09</iniValid>"
                  "</ideRubrica>");
    }
    {
        SCOPED_TRACE("processos: codSusp em branco, tamanhos, FGTS e sindical sem codSusp");
        comp.LimparIdentificadores();
        TEvtTabRubrica e(comp);
        preencher(e);
        TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
        TIdeProcessoCP& cp = d.IdeProcessoCP().Add();
        cp.tpProc = tpTpProc::tpJudicial;
        cp.nrProc = std::string(20, '1');
        cp.ExtDecisao = tpExtDecisao::edContribPatronaisSegurados;
        cp.codSusp = "   ";
        TProcesso& irrf = d.IdeProcessoIRRF().Add();
        irrf.nrProc = std::string(21, '2');
        irrf.codSusp = "123";
        TProcesso& fgts = d.IdeProcessoFGTS().Add();
        fgts.nrProc = std::string(21, '3');
        fgts.codSusp = "456";
        TProcesso& sind = d.IdeProcessoSIND().Add();
        sind.nrProc = "0004";
        sind.codSusp = "789";
        const Resultado r = gerar(e);
        EXPECT_NE(r.xml.find("<ideProcessoCP><tpProc>2</tpProc><nrProc>" + std::string(20, '1') +
                             "</nrProc><extDecisao>2</extDecisao></ideProcessoCP>"
                             "<ideProcessoIRRF><nrProc>" + std::string(21, '2') +
                             "</nrProc><codSusp>123</codSusp></ideProcessoIRRF>"
                             "<ideProcessoFGTS><nrProc>" + std::string(21, '3') + "</nrProc></ideProcessoFGTS>"
                             "<ideProcessoSIND><nrProc>0004</nrProc></ideProcessoSIND></dadosRubrica>"),
                  std::string::npos)
            << r.xml;
        EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty());
        // ideProcessoCP without codSusp is the only schema failure.
        EXPECT_NE(r.erro.find("codSusp"), std::string::npos) << r.erro;
        EXPECT_EQ(r.erro.find("ideProcessoIRRF"), std::string::npos) << r.erro;

        comp.LimparIdentificadores();
        cp.codSusp = "1";
        cp.nrProc = std::string(21, '1');
        d.IdeProcessoCP().Add() = cp;
        EXPECT_EQ(gerar(e).erro, "");
        ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 2u);
        EXPECT_NE(e.Gerador.ListaDeAlertas[0].find("/nrProc() - Tamanho maior que o máximo permitido [" +
                                                   std::string(21, '1') + "]."),
                  std::string::npos)
            << e.Gerador.ListaDeAlertas[0];
    }
}

// Decided mend: the layout has no codSusp under ideProcessoFGTS and
// ideProcessoSIND; a filled one no longer makes the event invalid.
TEST_F(EsocialEventosTabela, RubricaComCodSuspNoProcessoFgtsValida) {
    TEvtTabRubrica e(comp);
    preencher(e);
    TProcesso& fgts = e.InfoRubrica.DadosRubrica().IdeProcessoFGTS().Add();
    fgts.nrProc = "00012345620184036100";
    fgts.codSusp = "12";
    e.InfoRubrica.DadosRubrica().IdeProcessoSIND().Add() = fgts;
    conferirOraculos(e, "evtTabRubrica");
    EXPECT_EQ(grupo(e.XML(), "ideProcessoFGTS"), "<nrProc>00012345620184036100</nrProc>");
    EXPECT_EQ(e.XML().find("<codSusp>"), std::string::npos);
}

TEST_F(EsocialEventosTabela, RubricaComCemProcessosAlertaCadaLista) {
    TEvtTabRubrica e(comp);
    preencher(e);
    TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
    for (int i = 0; i < 100; ++i) {
        TIdeProcessoCP& cp = d.IdeProcessoCP().Add();
        cp.nrProc = "0001";
        cp.codSusp = "1";
        d.IdeProcessoIRRF().Add() = cp;
        d.IdeProcessoFGTS().Add() = cp;
        d.IdeProcessoSIND().Add() = cp;
    }
    const Resultado r = gerar(e);
    EXPECT_EQ(contar(r.xml, "<ideProcessoCP>"), 100u);
    EXPECT_EQ(contar(r.xml, "<ideProcessoSIND>"), 100u);
    const std::vector<std::string> descricoes = {"ideProcessoCP(Lista de Processos)",
                                                 "ideProcessoIRRF(Lista de Processos: ideProcessoIRRF)",
                                                 "ideProcessoFGTS(Lista de Processos: ideProcessoFGTS)",
                                                 "ideProcessoSIND(Lista de Processos: ideProcessoSIND)"};
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), descricoes.size());
    for (size_t i = 0; i < descricoes.size(); ++i)
        EXPECT_NE(e.Gerador.ListaDeAlertas[i].find("/" + descricoes[i] + " - " + kAlertaMaximoOcorrencias),
                  std::string::npos)
            << e.Gerador.ListaDeAlertas[i];
}

// Where the writer leaves codSusp out when it is blank while layout 2.4.02
// requires it, the schema refuses the event, naming the element that came
// in its place (or the group's end).
TEST_F(EsocialEventosTabela, CodSuspEmBrancoOndeOLayoutOExigeFalhaNoSchema) {
    const struct {
        const char* caso;
        std::function<std::unique_ptr<TeSocialEvento>()> criar;
    } casos[] = {
        {"procAdmJudRat", [this] {
             auto e = std::make_unique<TEvtTabEstab>(comp);
             preencher(*e);
             e->infoEstab.DadosEstab().aliqGilrat.ProcAdmJudRat().nrProc = "00012345620184036100";
             return std::unique_ptr<TeSocialEvento>(std::move(e));
         }},
        {"procAdmJudFap", [this] {
             auto e = std::make_unique<TEvtTabEstab>(comp);
             preencher(*e);
             e->infoEstab.DadosEstab().aliqGilrat.ProcAdmJudFap().nrProc = "00012345620184036100";
             return std::unique_ptr<TeSocialEvento>(std::move(e));
         }},
        {"ideProcessoIRRF", [this] {
             auto e = std::make_unique<TEvtTabRubrica>(comp);
             preencher(*e);
             e->InfoRubrica.DadosRubrica().IdeProcessoIRRF().Add().nrProc = "00012345620184036100";
             return std::unique_ptr<TeSocialEvento>(std::move(e));
         }},
        {"procJudTerceiro", [this] {
             auto e = std::make_unique<TevtTabLotacao>(comp);
             preencher(*e);
             TProcJudTerceiro& p = e->infoLotacao.dadosLotacao().fPasLotacao.infoProcJudTerceiros().procJudTerceiro.Add();
             p.codTerc = "0015";
             p.nrProc = "00012345620184036100";
             return std::unique_ptr<TeSocialEvento>(std::move(e));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        comp.LimparIdentificadores();
        auto e = c.criar();
        const Resultado r = gerar(*e);
        EXPECT_EQ(r.xml.find("<codSusp"), std::string::npos);
        EXPECT_NE(r.xml.find("<" + std::string(c.caso) + ">"), std::string::npos);
        EXPECT_EQ(r.erro.rfind(std::string("ID: ") + kIdFixo + "\r\n Falha na validação dos dados do evento: ", 0), 0u);
        EXPECT_NE(r.erro.find("codSusp"), std::string::npos) << r.erro;
    }
}

// ---------------------------------------------------------------------------
// S-1020

TEST_F(EsocialEventosTabela, LotacaoTipoDeInscricaoPeloTipoDeLotacao) {
    const struct {
        const char* tpLotacao;
        bool comTpInsc;
    } casos[] = {{"01", false}, {"02", true}, {"09", true}, {"10", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tpLotacao);
        comp.LimparIdentificadores();
        TevtTabLotacao e(comp);
        preencher(e);
        TDadosLotacao& d = e.infoLotacao.dadosLotacao();
        d.tpLotacao = c.tpLotacao;
        d.tpInsc = tpTpInsc::tiCNO;
        d.nrInsc = "123456789012";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_NE(r.xml.find(std::string("<tpLotacao>") + c.tpLotacao + "</tpLotacao>" +
                             (c.comTpInsc ? "<tpInsc>4</tpInsc>" : "") + "<nrInsc>123456789012</nrInsc>"),
                  std::string::npos)
            << r.xml;
    }
    TevtTabLotacao e(comp);
    preencher(e);
    e.infoLotacao.dadosLotacao().tpLotacao = "AB";
    comp.LimparIdentificadores();
    EXPECT_EQ(gerar(e).erro, std::string("ID: ") + kIdFixo + "\r\n 'AB' não é um valor inteiro válido para tpLotacao");
}

TEST_F(EsocialEventosTabela, LotacaoProcessosDeTerceirosEEmpregadorParcial) {
    {
        SCOPED_TRACE("grupo de terceiros lido e vazio; contratante sem número");
        TevtTabLotacao e(comp);
        preencher(e);
        TDadosLotacao& d = e.infoLotacao.dadosLotacao();
        d.fPasLotacao.infoProcJudTerceiros();
        d.infoEmprParcial.tpInscContrat = TptpInscContratante::icCPF;
        d.infoEmprParcial.tpInscProp = TpTpInscProp::tpCPF;
        d.infoEmprParcial.nrInscProp = "52998224725";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "fpasLotacao"), "<fpas>515</fpas><codTercs>0115</codTercs>");
        EXPECT_EQ(r.xml.find("infoEmprParcial"), std::string::npos);
    }
    {
        SCOPED_TRACE("preenchidos");
        comp.LimparIdentificadores();
        TevtTabLotacao e(comp);
        preencher(e);
        TDadosLotacao& d = e.infoLotacao.dadosLotacao();
        TProcJudTerceiro& p = d.fPasLotacao.infoProcJudTerceiros().procJudTerceiro.Add();
        p.codTerc = "0015";
        p.nrProcJud() = "00012345620184036100";
        p.codSusp = "0042";
        d.infoEmprParcial.NrInscContrat = "33000167000101";
        d.infoEmprParcial.tpInscProp = TpTpInscProp::tpCPF;
        d.infoEmprParcial.nrInscProp = "52998224725";
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "infoProcJudTerceiros"),
                  "<procJudTerceiro><codTerc>0015</codTerc><nrProcJud>00012345620184036100</nrProcJud>"
                  "<codSusp>42</codSusp></procJudTerceiro>");
        EXPECT_EQ(grupo(r.xml, "infoEmprParcial"),
                  "<tpInscContrat>1</tpInscContrat><nrInscContrat>33000167000101</nrInscContrat>"
                  "<tpInscProp>2</tpInscProp><nrInscProp>52998224725</nrInscProp>");
    }
}

// ---------------------------------------------------------------------------
// S-1030 and S-1050

TEST_F(EsocialEventosTabela, CargoPrivadoEPublico) {
    TEvtTabCargo e(comp);
    preencher(e);
    Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "dadosCargo"), "<nmCargo>Analista de Sistemas</nmCargo><codCBO>212405</codCBO>");

    comp.LimparIdentificadores();
    e.InfoCargo.DadosCargo().cargoPublico();  // read once, nothing set
    r = gerar(e);
    EXPECT_EQ(grupo(r.xml, "cargoPublico"),
              "<acumCargo>1</acumCargo><contagemEsp>1</contagemEsp><dedicExcl>S</dedicExcl>"
              "<leiCargo><nrLei/><dtLei/><sitCargo>1</sitCargo></leiCargo>");
    EXPECT_EQ(r.erro.rfind(erroDeSchema("evtTabCargo"), 0), 0u) << r.erro;

    comp.LimparIdentificadores();
    TCargoPublico& c = e.InfoCargo.DadosCargo().cargoPublico();
    c.acumCargo = tpAcumCargo::acProfessor;
    c.contagemEsp = tpContagemEsp::ceAtividadedeRisco;
    c.dedicExcl = tpSimNao::tpNao;
    c.leiCargo.nrLei = "8112/1990";
    c.leiCargo.dtLei = DataHora::data(1990, 12, 11);
    c.leiCargo.sitCargo = tpSitCargo::scReestruturacao;
    r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "cargoPublico"),
              "<acumCargo>3</acumCargo><contagemEsp>4</contagemEsp><dedicExcl>N</dedicExcl>"
              "<leiCargo><nrLei>8112/1990</nrLei><dtLei>1990-12-11</dtLei><sitCargo>3</sitCargo></leiCargo>");
}

TEST_F(EsocialEventosTabela, HorarioContratualEIntervalos) {
    TEvtTabHorTur e(comp);
    preencher(e);
    TDadosHorContratual& d = e.InfoHorContratual.dadosHorContratual();
    THorarioIntervaloCollectionItem& variavel = d.horarioIntervalo.Add();
    variavel.tpInterv = tpTpIntervalo::tinHorarioVariavel;
    variavel.durInterv = 15;
    variavel.iniInterv = "1500";
    variavel.termInterv = "1515";
    Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "dadosHorContratual"),
              "<hrEntr>0800</hrEntr><hrSaida>1800</hrSaida><durJornada>480</durJornada>"
              "<perHorFlexivel>N</perHorFlexivel>"
              "<horarioIntervalo><tpInterv>1</tpInterv><durInterv>60</durInterv><iniInterv>1200</iniInterv>"
              "<termInterv>1300</termInterv></horarioIntervalo>"
              "<horarioIntervalo><tpInterv>2</tpInterv><durInterv>15</durInterv></horarioIntervalo>");

    comp.LimparIdentificadores();
    const THorarioIntervaloCollectionItem copia = variavel;
    d.horarioIntervalo.Clear();
    r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "dadosHorContratual"),
              "<hrEntr>0800</hrEntr><hrSaida>1800</hrSaida><durJornada>480</durJornada>"
              "<perHorFlexivel>N</perHorFlexivel>");

    comp.LimparIdentificadores();
    for (int i = 0; i < 100; ++i) d.horarioIntervalo.Add() = copia;
    r = gerar(e);
    EXPECT_EQ(contar(r.xml, "<horarioIntervalo>"), 100u);
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(e.Gerador.ListaDeAlertas[0].find("(Lista de Horário de Intervalo) - " +
                                               std::string(kAlertaMaximoOcorrencias)),
              std::string::npos);
}

// ---------------------------------------------------------------------------
// S-2190

TEST_F(EsocialEventosTabela, AdmissaoPreliminarSemIndicadorDeRetificacao) {
    TEvtAdmPrelim e(comp);
    preencher(e);
    const Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(grupo(r.xml, "ideEvento"), "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>7.2.0</verProc>");
    EXPECT_EQ(grupo(r.xml, "infoRegPrelim"),
              "<cpfTrab>52998224725</cpfTrab><dtNascto>1990-05-20</dtNascto><dtAdm>2018-09-17</dtAdm>");
}

}  // namespace

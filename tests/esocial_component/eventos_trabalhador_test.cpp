// The worker events S-2200, S-2205 and S-2206: the fixed events against the
// official schema and the xmlsec1 oracle, the reviewed golden events, the
// presence rules of the worker and bond groups, the schema failures the
// writers leave to the validator and the occurrence alerts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "apoio_esocial.h"
#include "eventos_trabalhador.h"
#include "fixture_eventos.h"

namespace {

using namespace teste_esocial;

using EsocialEventosTrabalhador = FixtureEventos;

bool tem(const std::string& xml, const std::string& parte) { return xml.find(parte) != std::string::npos; }

// ---------------------------------------------------------------------------
// The fixed events

TEST_F(EsocialEventosTrabalhador, EventosFixosValidamEVerificam) {
    struct Caso {
        const char* nome;
        const char* xsd;
        std::function<std::unique_ptr<TeSocialEvento>()> criar;
    };
    const std::vector<Caso> casos = {
        {"admissão CLT", "evtAdmissao", [this] { auto e = std::make_unique<TEvtAdmissao>(comp); preencherAdmissaoCLT(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"admissão estatutária", "evtAdmissao", [this] { auto e = std::make_unique<TEvtAdmissao>(comp); preencherAdmissaoEstatutario(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"alteração cadastral", "evtAltCadastral", [this] { auto e = std::make_unique<TEvtAltCadastral>(comp); preencherAltCadastral(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"alteração contratual CLT", "evtAltContratual", [this] { auto e = std::make_unique<TEvtAltContratual>(comp); preencherAltContratualCLT(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"alteração contratual estatutária", "evtAltContratual", [this] { auto e = std::make_unique<TEvtAltContratual>(comp); preencherAltContratualEstatutario(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
        {"alteração contratual a prazo", "evtAltContratual", [this] { auto e = std::make_unique<TEvtAltContratual>(comp); preencherAltContratualPrazo(*e); return std::unique_ptr<TeSocialEvento>(std::move(e)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = c.criar();
        conferirOraculos(*e, c.xsd);
    }
}

// The CLT admission and the CLT contract change, reviewed by hand and frozen.
TEST_F(EsocialEventosTrabalhador, EventosIguaisAosArquivosRevisados) {
    TEvtAdmissao s2200(comp);
    preencherAdmissaoCLT(s2200);
    s2200.Id = kIdFixo;
    ASSERT_TRUE(s2200.GerarXML());
    EXPECT_EQ(s2200.XML(), lerTexto(fixture("evento_admissao_assinado.xml")));

    comp.LimparIdentificadores();
    TEvtAltContratual s2206(comp);
    preencherAltContratualCLT(s2206);
    s2206.Id = kIdFixo;
    ASSERT_TRUE(s2206.GerarXML());
    EXPECT_EQ(s2206.XML(), lerTexto(fixture("evento_alt_contratual_assinado.xml")));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The worker group

TEST_F(EsocialEventosTrabalhador, GruposDoTrabalhadorPresentesOuAusentes) {
    enum Evento { S2200, S2205 };
    struct Caso {
        const char* nome;
        Evento evento;
        std::function<void(TTrabalhador&)> mudar;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    };
    auto todas = [](TInfoDeficiencia& d, tpSimNao v) {
        d.DefFisica = d.DefVisual = d.DefAuditiva = d.DefMental = d.DefIntelectual = d.ReabReadap = v;
    };
    const std::vector<Caso> casos = {
        {"seis indicadores N", S2200, [&](TTrabalhador& t) { todas(t.InfoDeficiencia, tpSimNao::tpNao); t.InfoDeficiencia.DefMotora = tpSimNao::tpSim; },
         {}, {"<infoDeficiencia>"}},
        {"padrões de um objeto novo", S2200, [](TTrabalhador& t) { t.InfoDeficiencia = TInfoDeficiencia(); },
         {"<infoDeficiencia><defFisica>S</defFisica><defVisual>S</defVisual><defAuditiva>S</defAuditiva>"
          "<defMental>S</defMental><defIntelectual>S</defIntelectual><reabReadap>S</reabReadap>"
          "<infoCota>S</infoCota></infoDeficiencia>"}, {}},
        {"só reabilitado, na alteração cadastral", S2205, [&](TTrabalhador& t) { todas(t.InfoDeficiencia, tpSimNao::tpNao); t.InfoDeficiencia.ReabReadap = tpSimNao::tpSim; t.InfoDeficiencia.Observacao = "Reabilitado"; },
         {"<reabReadap>S</reabReadap><infoCota>N</infoCota><observacao>Reabilitado</observacao></infoDeficiencia>"}, {}},
        {"estado civil 0", S2200, [](TTrabalhador& t) { t.EstCiv = 0; }, {"<racaCor>1</racaCor><grauInstr>"}, {"<estCiv>"}},
        {"estado civil 6", S2200, [](TTrabalhador& t) { t.EstCiv = 6; }, {}, {"<estCiv>"}},
        {"estado civil 5", S2200, [](TTrabalhador& t) { t.EstCiv = 5; }, {"<racaCor>1</racaCor><estCiv>5</estCiv><grauInstr>"}, {}},
        {"endereço no exterior", S2200, [](TTrabalhador& t) {
             t.ExtrangeiroSN = true;
             t.Endereco.Exterior.PaisResid = "063";
             t.Endereco.Exterior.DscLograd = "Av. Corrientes";
             t.Endereco.Exterior.NrLograd = "1234";
             t.Endereco.Exterior.NmCid = "Buenos Aires";
         },
         {"<endereco><exterior><paisResid>063</paisResid><dscLograd>Av. Corrientes</dscLograd>"
          "<nrLograd>1234</nrLograd><nmCid>Buenos Aires</nmCid></exterior></endereco>"}, {"<brasil>"}},
        {"aposentado pelo padrão", S2200, [](TTrabalhador& t) { t.Aposentadoria = TAposentadoria(); },
         {"</dependente><aposentadoria><trabAposent>S</trabAposent></aposentadoria><contato>"}, {}},
        {"aposentado na alteração cadastral", S2205, [](TTrabalhador& t) { t.Aposentadoria.TrabAposent = tpSimNao::tpSim; },
         {"<aposentadoria><trabAposent>S</trabAposent></aposentadoria>"}, {}},
        {"não aposentado", S2200, [](TTrabalhador&) {}, {}, {"<aposentadoria>"}},
        {"contato vazio", S2200, [](TTrabalhador& t) { t.Contato = TContatoTrabalhador(); }, {"<contato></contato></trabalhador>"}, {}},
        {"documentos sem número", S2200, [](TTrabalhador& t) {
             t.Documentos.CTPS.NrCtps = "  ";
             t.Documentos.RG.NrRg.clear();
             t.Documentos.CNH.nrRegCnh.clear();
             t.Documentos.OC.OrgaoEmissor = "CRC";
         },
         {"<documentos></documentos>"}, {"<CTPS>", "<RG>", "<OC>", "<CNH>"}},
        {"estrangeiro com data de chegada", S2200, [](TTrabalhador& t) {
             t.TrabEstrangeiro.DtChegada = DataHora::data(2010, 1, 15);
             t.TrabEstrangeiro.ClassTrabEstrang = tpClassTrabEstrang::ctRefugiado;
             t.TrabEstrangeiro.CasadoBr = "N";
             t.TrabEstrangeiro.FilhosBr = "N";
         },
         {"</endereco><trabEstrangeiro><dtChegada>2010-01-15</dtChegada><classTrabEstrang>04</classTrabEstrang>"
          "<casadoBr>N</casadoBr><filhosBr>N</filhosBr></trabEstrangeiro><dependente>"}, {}},
        {"estrangeiro sem data de chegada", S2200, [](TTrabalhador& t) { t.TrabEstrangeiro.CasadoBr = "S"; }, {}, {"<trabEstrangeiro>"}},
        {"dadosTrabalhador sem cpfTrab nem indPriEmpr", S2205, [](TTrabalhador& t) { t.IndPriEmpr = tpSimNao::tpSim; },
         {"<dadosTrabalhador><nisTrab>12056412547</nisTrab>", "</grauInstr><nascimento>"}, {"<cpfTrab>52998224725</cpfTrab><nisTrab>", "<indPriEmpr>"}},
        {"trabalhador com cpfTrab e indPriEmpr", S2200, [](TTrabalhador& t) { t.IndPriEmpr = tpSimNao::tpSim; },
         {"<trabalhador><cpfTrab>52998224725</cpfTrab><nisTrab>", "<grauInstr>07</grauInstr><indPriEmpr>S</indPriEmpr><nascimento>"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string xml;
        if (c.evento == S2200) {
            TEvtAdmissao e(comp);
            preencherAdmissaoCLT(e);
            c.mudar(e.Trabalhador);
            xml = grupo(gerar(e).xml, "trabalhador");
        } else {
            TEvtAltCadastral e(comp);
            preencherAltCadastral(e);
            c.mudar(e.Trabalhador);
            xml = "<dadosTrabalhador>" + grupo(gerar(e).xml, "dadosTrabalhador") + "</dadosTrabalhador>";
        }
        if (c.evento == S2200) xml = "<trabalhador>" + xml + "</trabalhador>";
        for (const std::string& p : c.presentes) EXPECT_TRUE(tem(xml, p)) << p << "\n" << xml;
        for (const std::string& a : c.ausentes) EXPECT_FALSE(tem(xml, a)) << a << "\n" << xml;
    }
}

// The registration change carries the birth group only from layout 2.4.02 on.
TEST_F(EsocialEventosTrabalhador, NascimentoDaAlteracaoCadastralPelaVersao) {
    TEvtAltCadastral e(comp);
    preencherAltCadastral(e);
    Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_TRUE(tem(r.xml, "</grauInstr><nascimento><dtNascto>1990-05-20</dtNascto><codMunic>3550308</codMunic>"
                           "<uf>SP</uf><paisNascto>105</paisNascto><paisNac>105</paisNac>"
                           "<nmMae>Maria da Silva</nmMae></nascimento><documentos>"));

    comp.Configuracoes().Geral().VersaoDF = TVersaoeSocial::ve02_04_01;
    r = gerar(e);
    EXPECT_TRUE(tem(r.xml, "</grauInstr><documentos>")) << r.xml;
    EXPECT_FALSE(tem(r.xml, "<nascimento>"));
    // The admission writes it in either layout.
    TEvtAdmissao a(comp);
    preencherAdmissaoCLT(a);
    EXPECT_TRUE(tem(gerar(a).xml, "<nascimento><dtNascto>1990-05-20</dtNascto>"));
}

// Whatever the engine puts into the bond of a registration change, none of it is written.
TEST_F(EsocialEventosTrabalhador, AlteracaoCadastralNaoEscreveVinculo) {
    TEvtAltCadastral e(comp);
    preencherAltCadastral(e);
    e.Vinculo.Matricula = "MAT-0001";
    preencherCeletista(e.Vinculo.InfoRegimeTrab.InfoCeletista);
    preencherContrato(e.Vinculo.InfoContrato);
    const Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_FALSE(tem(r.xml, "vinculo"));
    EXPECT_FALSE(tem(r.xml, "MAT-0001"));
    EXPECT_TRUE(tem(r.xml, "<ideTrabalhador><cpfTrab>52998224725</cpfTrab></ideTrabalhador>"
                           "<alteracao><dtAlteracao>2018-10-01</dtAlteracao><dadosTrabalhador>"));
    EXPECT_TRUE(tem(r.xml, "</contato></dadosTrabalhador></alteracao></evtAltCadastral>"));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The bond and contract groups

TEST_F(EsocialEventosTrabalhador, GruposDoVinculoPresentesOuAusentes) {
    struct Caso {
        const char* nome;
        std::function<void(TVinculo&)> mudar;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    };
    const std::vector<Caso> casos = {
        {"sem sindicato da categoria", [](TVinculo& v) {
             TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
             c.cnpjSindCategProf.clear();
             c.TrabTemporario.hipLeg = 1;
             c.aprend.NrInsc = "11222333000181";
         },
         {"<cadIni>N</cadIni><infoRegimeTrab></infoRegimeTrab><infoContrato>"},
         {"<infoCeletista>", "<FGTS>", "<trabTemporario>", "<aprend>"}},
        {"jornada sem controle de horário", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.TpRegJor = tpTpRegJor::rjAtividadeExtEspecificadaIncisoIArt62CLT; },
         {"<tpRegJor>2</tpRegJor>", "</localTrabalho></infoContrato>"}, {"<horContratual>", "<horario>"}},
        {"prazo indeterminado com data de término", [](TVinculo& v) { v.InfoContrato.Duracao.dtTerm = DataHora::data(2019, 3, 16); },
         {"<duracao><tpContr>1</tpContr></duracao>"}, {"<dtTerm>", "<clauAssec>"}},
        {"prazo determinado na admissão", [](TVinculo& v) {
             v.InfoContrato.Duracao.TpContr = tpTpContr::PrazoDeterminado;
             v.InfoContrato.Duracao.dtTerm = DataHora::data(2019, 3, 16);
         },
         {"<duracao><tpContr>2</tpContr><dtTerm>2019-03-16</dtTerm><clauAssec>S</clauAssec></duracao>"}, {}},
        {"hipLeg 0", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.TrabTemporario.justContr = "Demanda"; }, {}, {"<trabTemporario>"}},
        {"trabalho temporário", [](TVinculo& v) {
             TTrabTemporario& t = v.InfoRegimeTrab.InfoCeletista.TrabTemporario;
             t.hipLeg = 2;
             t.justContr = "Demanda sazonal";
             t.tpinclContr = tpInclContr::icEstudoDeMercado;
             t.IdeTomadorServ.NrInsc = "33000167000101";
             t.IdeTrabSubstituido.Add().CpfTrabSubst = "11144477735";
             v.InfoRegimeTrab.InfoCeletista.aprend.NrInsc = "44555666000199";
         },
         {"</FGTS><trabTemporario><hipLeg>2</hipLeg><justContr>Demanda sazonal</justContr><tpInclContr>2</tpInclContr>"
          "<ideTomadorServ><tpInsc>1</tpInsc><nrInsc>33000167000101</nrInsc></ideTomadorServ>"
          "<ideTrabSubstituido><cpfTrabSubst>11144477735</cpfTrabSubst></ideTrabSubstituido></trabTemporario>"
          "<aprend><tpInsc>1</tpInsc><nrInsc>44555666000199</nrInsc></aprend></infoCeletista>"}, {"<ideEstabVinc>"}},
        {"salário mensal com descrição", [](TVinculo& v) { v.InfoContrato.Remuneracao.DscSalVar = "Comissões"; },
         {"<remuneracao><vrSalFx>1500.00</vrSalFx><undSalFixo>5</undSalFixo></remuneracao>"}, {"<dscSalVar>"}},
        {"salário por tarefa", [](TVinculo& v) {
             v.InfoContrato.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorTarefa;
             v.InfoContrato.Remuneracao.DscSalVar = "Por peça";
         },
         {"<undSalFixo>6</undSalFixo><dscSalVar>Por peca</dscSalVar></remuneracao>"}, {}},
        {"salário com centavos", [](TVinculo& v) { v.InfoContrato.Remuneracao.VrSalFx = zorv::Moeda::deCentavos(123456789); },
         {"<vrSalFx>1234567.89</vrSalFx>"}, {}},
        {"dtBase 0", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.dtBase = 0; }, {"<natAtividade>1</natAtividade><cnpjSindCategProf>"}, {"<dtBase>"}},
        {"dtBase 13", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.dtBase = 13; }, {}, {"<dtBase>"}},
        {"dtBase 3", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.dtBase = 3; }, {"<dtBase>3</dtBase>"}, {}},
        {"FGTS não optante", [](TVinculo& v) { v.InfoRegimeTrab.InfoCeletista.FGTS.OpcFGTS = tpOpcFGTS::ofNaoOptante; },
         {"<FGTS><opcFGTS>2</opcFGTS></FGTS>"}, {"<dtOpcFGTS>"}},
        {"estatutário com plano 0 e processo", [](TVinculo& v) {
             TInfoEstatutario& s = v.InfoRegimeTrab.InfoEstatutario;
             s.DtNomeacao = DataHora::data(2018, 9, 1);
             s.infoDecJud.nrProcJud = "0001234";
         },
         {"<infoEstatutario><indProvim>1</indProvim><tpProv>1</tpProv><dtNomeacao>2018-09-01</dtNomeacao>"
          "<infoDecJud><nrProcJud>0001234</nrProcJud></infoDecJud></infoEstatutario>"}, {"<tpPlanRP>"}},
        {"recibo preliminar, sucessão, transferência e desligamento", [](TVinculo& v) {
             v.NrRecInfPrelim = "1.2.0000000000000000001";
             v.SucessaoVinc.cnpjEmpregAnt = "33000167000101";
             v.SucessaoVinc.CnpjEmpSucessora = "44555666000199";
             v.SucessaoVinc.dtTransf = DataHora::data(2018, 9, 1);
             v.transfDom.cpfSubstituido = "11144477735";
             v.transfDom.dtTransf = DataHora::data(2018, 9, 2);
             v.Desligamento.DtDeslig = DataHora::data(2018, 12, 31);
         },
         {"<tpRegPrev>1</tpRegPrev><nrRecInfPrelim>1.2.0000000000000000001</nrRecInfPrelim><cadIni>",
          "</infoContrato><sucessaoVinc><cnpjEmpregAnt>33000167000101</cnpjEmpregAnt><dtTransf>2018-09-01</dtTransf>"
          "</sucessaoVinc><transfDom><cpfSubstituido>11144477735</cpfSubstituido><dtTransf>2018-09-02</dtTransf>"
          "</transfDom><desligamento><dtDeslig>2018-12-31</dtDeslig></desligamento></vinculo>"},
         {"44555666000199", "<afastamento>"}},
        {"local doméstico, sindicato, alvará e observação", [](TVinculo& v) {
             TInfoContrato& c = v.InfoContrato;
             c.LocalTrabalho.LocalTrabGeral.NrInsc.clear();
             TLocalTrabDom& d = c.LocalTrabalho.LocalTrabDom;
             d.TpLograd = "R";
             d.DscLograd = "das Flores";
             d.NrLograd = "100";
             d.Cep = "01001000";
             d.CodMunic = 3550308;
             d.Uf = tpuf::ufSP;
             c.FiliacaoSindical.Add().CnpjSindTrab = "33000167000101";
             c.AlvaraJudicial.NrProcJud = "0009876";
             c.observacoes.Add().observacao = "Contrato de experiência";
         },
         {"<localTrabalho><localTrabDom><tpLograd>R</tpLograd><dscLograd>das Flores</dscLograd><nrLograd>100</nrLograd>"
          "<cep>01001000</cep><codMunic>3550308</codMunic><uf>SP</uf></localTrabDom></localTrabalho>",
          "</horContratual><filiacaoSindical><cnpjSindTrab>33000167000101</cnpjSindTrab></filiacaoSindical>"
          "<alvaraJudicial><nrProcJud>0009876</nrProcJud></alvaraJudicial>"
          "<observacoes><observacao>Contrato de experiencia</observacao></observacoes></infoContrato>"},
         {"<localTrabGeral>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEvtAdmissao e(comp);
        preencherAdmissaoCLT(e);
        c.mudar(e.Vinculo);
        const std::string xml = "<vinculo>" + grupo(gerar(e).xml, "vinculo") + "</vinculo>";
        for (const std::string& p : c.presentes) EXPECT_TRUE(tem(xml, p)) << p << "\n" << xml;
        for (const std::string& a : c.ausentes) EXPECT_FALSE(tem(xml, a)) << a << "\n" << xml;
    }
}

// The two-digit leave code is written whole; the writer records that it
// passes the element's one-character limit.
TEST_F(EsocialEventosTrabalhador, MotivoDeAfastamentoEscritoInteiroComAlerta) {
    TEvtAdmissao e(comp);
    preencherAdmissaoCLT(e);
    e.Vinculo.Afastamento.DtIniAfast = DataHora::data(2018, 10, 1);
    e.Vinculo.Afastamento.codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
    const Resultado r = gerar(e);
    EXPECT_EQ(r.erro, "");
    EXPECT_TRUE(tem(r.xml, "</infoContrato><afastamento><dtIniAfast>2018-10-01</dtIniAfast>"
                           "<codMotAfast>01</codMotAfast></afastamento></vinculo>"));
    ASSERT_EQ(r.alertas.size(), 1u);
    EXPECT_TRUE(tem(r.alertas[0], "/codMotAfast()")) << r.alertas[0];
    EXPECT_TRUE(tem(r.alertas[0], "Tamanho maior que o máximo permitido [01]")) << r.alertas[0];
}

// ---------------------------------------------------------------------------
// S-2206

TEST_F(EsocialEventosTrabalhador, AlteracaoContratual) {
    {
        SCOPED_TRACE("vinculo só com tpRegPrev; ideVinculo sem codCateg");
        TEvtAltContratual e(comp);
        preencherAltContratualCLT(e);
        TVinculo& v = e.AltContratual.Vinculo;
        v.Matricula = "MAT-0001";
        v.TpRegPrev = tpTpRegPrev::rpRPPS;
        preencherCeletista(v.InfoRegimeTrab.InfoCeletista);
        preencherContrato(v.InfoContrato);
        v.Afastamento.DtIniAfast = DataHora::data(2018, 10, 1);
        const Resultado r = gerar(e);
        EXPECT_EQ(grupo(r.xml, "vinculo"), "<tpRegPrev>2</tpRegPrev>");
        EXPECT_EQ(grupo(r.xml, "ideVinculo"),
                  "<cpfTrab>52998224725</cpfTrab><nisTrab>12056412547</nisTrab><matricula>MAT-0001</matricula>");
        EXPECT_EQ(r.erro, "");
    }
    {
        SCOPED_TRACE("CLT nunca com infoEstatutario; dtBase acima de 12; prorrogação e aprendiz");
        TEvtAltContratual e(comp);
        preencherAltContratualCLT(e);
        TInfoRegimeTrab& reg = e.AltContratual.infoRegimeTrab;
        reg.InfoEstatutario.tpPlanRP = tpPlanRP::prpPlanoFinanceiro;
        reg.InfoEstatutario.DtNomeacao = DataHora::data(2018, 9, 1);
        reg.InfoCeletista.dtBase = 13;
        reg.InfoCeletista.TrabTemporario.justProrr = "Demanda prorrogada";
        reg.InfoCeletista.TrabTemporario.justContr = "Demanda";
        reg.InfoCeletista.aprend.NrInsc = "44555666000199";
        const Resultado r = gerar(e);
        EXPECT_EQ(grupo(r.xml, "infoRegimeTrab"),
                  "<infoCeletista><tpRegJor>1</tpRegJor><natAtividade>1</natAtividade><dtBase>13</dtBase>"
                  "<cnpjSindCategProf>33000167000101</cnpjSindCategProf>"
                  "<trabTemp><justProrr>Demanda prorrogada</justProrr></trabTemp>"
                  "<aprend><tpInsc>1</tpInsc><nrInsc>44555666000199</nrInsc></aprend></infoCeletista>");
    }
    {
        SCOPED_TRACE("estatutário com plano 0: infoRegimeTrab vazio e válido");
        TEvtAltContratual e(comp);
        preencherAltContratualEstatutario(e);
        e.AltContratual.infoRegimeTrab.InfoEstatutario.tpPlanRP = tpPlanRP::prpPlanoPrevidenciarioOuUnico;
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_TRUE(tem(r.xml, "</vinculo><infoRegimeTrab></infoRegimeTrab><infoContrato>"));
    }
    {
        SCOPED_TRACE("estatutário com plano 1");
        TEvtAltContratual e(comp);
        preencherAltContratualEstatutario(e);
        EXPECT_EQ(grupo(gerar(e).xml, "infoRegimeTrab"), "<infoEstatutario><tpPlanRP>1</tpPlanRP></infoEstatutario>");
    }
    {
        SCOPED_TRACE("prazo determinado: dtTerm sem clauAssec");
        TEvtAltContratual e(comp);
        preencherAltContratualPrazo(e);
        const Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(grupo(r.xml, "duracao"), "<tpContr>2</tpContr><dtTerm>2019-03-16</dtTerm>");
    }
    {
        SCOPED_TRACE("servPubl só quando lido");
        TEvtAltContratual e(comp);
        preencherAltContratualEstatutario(e);
        EXPECT_FALSE(e.AltContratual.infoContrato.has_servPubl());
        EXPECT_FALSE(tem(gerar(e).xml, "servPubl"));
        EXPECT_FALSE(e.AltContratual.infoContrato.has_servPubl());  // writing does not create it
        e.AltContratual.infoContrato.servPubl();
        Resultado r = gerar(e);
        EXPECT_EQ(r.erro, "");
        EXPECT_TRUE(tem(r.xml, "</horContratual><servPubl><mtvAlter>1</mtvAlter></servPubl></infoContrato>"));
        e.AltContratual.infoContrato.servPubl().mtvAlter = tpMtvAlt::maOutros;
        r = gerar(e);
        EXPECT_EQ(grupo(r.xml, "servPubl"), "<mtvAlter>9</mtvAlter>");
    }
}

// ---------------------------------------------------------------------------
// Failures left to the schema

TEST_F(EsocialEventosTrabalhador, AdmissaoSemRegimeOuSemPosseFalhaNoSchema) {
    {
        SCOPED_TRACE("nem sindicato nem nomeação");
        TEvtAdmissao e(comp);
        preencherAdmissaoCLT(e);
        e.Vinculo.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf.clear();
        const Resultado r = gerar(e);
        EXPECT_TRUE(tem(r.xml, "<infoRegimeTrab></infoRegimeTrab>"));
        EXPECT_EQ(r.erro.rfind(erroDeSchema("evtAdmissao"), 0), 0u) << r.erro;
        EXPECT_TRUE(tem(r.erro, "infoRegimeTrab")) << r.erro;
    }
    {
        SCOPED_TRACE("estatutário sem dtPosse");
        TEvtAdmissao e(comp);
        preencherAdmissaoEstatutario(e);
        e.Vinculo.InfoRegimeTrab.InfoEstatutario.DtPosse = DataHora();
        const Resultado r = gerar(e);
        EXPECT_TRUE(tem(r.xml, "<dtNomeacao>2018-09-01</dtNomeacao><dtExercicio>2018-09-17</dtExercicio>"));
        EXPECT_EQ(r.erro.rfind(erroDeSchema("evtAdmissao"), 0), 0u) << r.erro;
        EXPECT_TRUE(tem(r.erro, "dtPosse")) << r.erro;
    }
    {
        SCOPED_TRACE("sem ExibirErroSchema, só a mensagem da validação");
        comp.Configuracoes().Geral().ExibirErroSchema = false;
        TEvtAdmissao e(comp);
        preencherAdmissaoEstatutario(e);
        e.Vinculo.InfoRegimeTrab.InfoEstatutario.DtPosse = DataHora();
        EXPECT_EQ(gerar(e).erro, erroDeSchema("evtAdmissao"));
    }
}

// ---------------------------------------------------------------------------
// Occurrence alerts

TEST_F(EsocialEventosTrabalhador, OcorrenciasAcimaDoLimiteGeramAlertaEEscrevemTodas) {
    auto alertasCom = [](const Resultado& r, const std::string& texto) {
        size_t n = 0;
        for (const std::string& a : r.alertas) n += tem(a, texto) ? 1 : 0;
        return n;
    };
    const std::string max99 = "Número de ocorrências maior que o máximo permitido - Máximo 99";
    {
        TEvtAdmissao e(comp);
        preencherAdmissaoCLT(e);
        for (int i = 1; i < 99; ++i) e.Trabalhador.Dependente.Add(e.Trabalhador.Dependente[0]);
        Resultado r = gerar(e);
        EXPECT_EQ(contar(r.xml, "<dependente>"), 99u);
        EXPECT_EQ(alertasCom(r, "Lista de Dependentes"), 0u);
        e.Trabalhador.Dependente.Add(e.Trabalhador.Dependente[0]);
        r = gerar(e);
        EXPECT_EQ(contar(r.xml, "<dependente>"), 100u);
        ASSERT_EQ(alertasCom(r, "(Lista de Dependentes) - " + max99), 1u);
    }
    {
        TEvtAdmissao e(comp);
        preencherAdmissaoCLT(e);
        TInfoContrato& c = e.Vinculo.InfoContrato;
        for (const char* cnpj : {"33000167000101", "44555666000199"}) c.FiliacaoSindical.Add().CnpjSindTrab = cnpj;
        TTrabTemporario& t = e.Vinculo.InfoRegimeTrab.InfoCeletista.TrabTemporario;
        t.hipLeg = 1;
        t.justContr = "Demanda";
        t.IdeTomadorServ.NrInsc = "33000167000101";
        for (int i = 0; i < 9; ++i) t.IdeTrabSubstituido.Add().CpfTrabSubst = "11144477735";
        Resultado r = gerar(e);
        EXPECT_EQ(alertasCom(r, "Máximo 2"), 0u);
        EXPECT_EQ(alertasCom(r, "Máximo 9"), 0u);

        c.FiliacaoSindical.Add().CnpjSindTrab = "11222333000181";
        t.IdeTrabSubstituido.Add().CpfTrabSubst = "52998224725";
        for (int i = 0; i < 100; ++i) c.observacoes.Add().observacao = "Nota";
        for (int i = 0; i < 98; ++i) c.HorContratual.horario.Add().CodHorContrat = "HOR02";
        r = gerar(e);
        EXPECT_EQ(contar(r.xml, "<filiacaoSindical>"), 3u);
        EXPECT_EQ(contar(r.xml, "<ideTrabSubstituido>"), 10u);
        EXPECT_EQ(contar(r.xml, "<observacoes>"), 100u);
        EXPECT_EQ(contar(r.xml, "<horario>"), 100u);
        EXPECT_EQ(alertasCom(r, "/filiacaoSindical(Lista de Filiação Sindical) - Número de ocorrências maior que o "
                                "máximo permitido - Máximo 2."), 1u);
        EXPECT_EQ(alertasCom(r, "(Lista de Trabalhadores Substituido) - Número de ocorrências maior que o "
                                "máximo permitido - Máximo 9."), 1u);
        EXPECT_EQ(alertasCom(r, "(Lista de Observações) - " + max99), 1u);
        EXPECT_EQ(alertasCom(r, "(Lista de Diárias do Horário Contatual) - " + max99), 1u);
    }
}

TEST_F(EsocialEventosTrabalhador, ColecoesCriamEventosComOComponente) {
    TS2200Collection s2200(comp);
    TS2205Collection s2205(comp);
    TS2206Collection s2206(comp);
    EXPECT_EQ(s2200.Add().TipoEvento, TTipoEvento::teS2200);
    EXPECT_EQ(s2205.Add().TipoEvento, TTipoEvento::teS2205);
    EXPECT_EQ(s2206.Add().TipoEvento, TTipoEvento::teS2206);
    EXPECT_EQ(s2200[0].EvtAdmissao.schema, TeSocialSchema::schevtAdmissao);
    EXPECT_EQ(s2205[0].EvtAltCadastral.schema, TeSocialSchema::schevtAltCadastral);
    EXPECT_EQ(s2206[0].EvtAltContratual.schema, TeSocialSchema::schevtAltContratual);
    preencherAltCadastral(s2205[0].EvtAltCadastral);
    EXPECT_TRUE(s2205[0].EvtAltCadastral.GerarXML());
    EXPECT_TRUE(tem(s2205[0].EvtAltCadastral.XML(), "<Signature "));
}

}  // namespace

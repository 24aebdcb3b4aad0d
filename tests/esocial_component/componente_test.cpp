// The event containers, the batch, the answer readers and the component's
// calls with the post replaced by OnTransmit.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoio_componente.h"
#include "documentos.h"
#include "excecoes.h"
#include "retornos.h"

using namespace teste_esocial;

namespace {

constexpr const char* kRespostaEnvio =
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
    "<EnviarLoteEventosResponse xmlns=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0\">"
    "<EnviarLoteEventosResult><eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/"
    "v1_1_0\"><retornoEnvioLoteEventos><status><cdResposta>201</cdResposta><descResposta>Lote recebido com "
    "sucesso.</descResposta></status><dadosRecepcaoLote><dhRecepcao>2018-09-15T14:30:07</dhRecepcao>"
    "<versaoAplicativoRecepcao>1.4.1</versaoAplicativoRecepcao><protocoloEnvio>1.2.0000000000000000042"
    "</protocoloEnvio></dadosRecepcaoLote></retornoEnvioLoteEventos></eSocial></EnviarLoteEventosResult>"
    "</EnviarLoteEventosResponse></s:Body></s:Envelope>";

class EsocialComponente : public ComponenteTeste {
protected:
    // The post replaced: records the envelope, answers `resposta` with `http`.
    void responder(std::string resposta, int http = 200) {
        comp.OnTransmit = [this, resposta, http](const std::string& env, const std::string&, const std::string&,
                                                 const std::string&, std::string& r, int& h, int& i) {
            envelopes.push_back(env);
            r = resposta;
            h = http;
            i = 0;
        };
        comp.Configuracoes().Arquivos().setIniServicos(fixtureIni());
    }
    std::string fixtureIni() {
        const std::string p = salvar.str() + "enderecos.ini";
        gravarTexto(p, "[eSocial_H]\nEnviarLoteEventos=https://127.0.0.1:1/e\nConsultarLoteEventos=https://127.0.0.1:1/c\n");
        return p;
    }
    std::vector<std::string> envelopes;
};

TEST_F(EsocialComponente, SalvaCadaEventoComIndicePorColecao) {
    comp.Configuracoes().Geral().Salvar = true;
    s1000();
    comp.Eventos().Iniciais.S1005.Add();
    preencher(comp.Eventos().Iniciais.S1005[0].evtTabEstab);
    // Two admissions given the same identifier: only the index tells them apart.
    s2200().EvtAdmissao.Id = kIdFixo;
    s2200("11144477735").EvtAdmissao.Id = kIdFixo;
    EXPECT_EQ(comp.Eventos().Count(), 4u);
    comp.AssinarEventos();

    const std::string digitos = std::string(kIdFixo).substr(2);
    auto& gerados = comp.Eventos().Gerados;
    ASSERT_EQ(gerados.Count(), 4u);
    const std::string s1000Nome = SoDigitos(comp.Eventos().Iniciais.S1000[0].evtInfoEmpregador.Id) + "-S-1000-0";
    const std::string s1005Nome = SoDigitos(comp.Eventos().Iniciais.S1005[0].evtTabEstab.Id) + "-S-1005-0";
    const std::vector<std::string> esperados = {s1000Nome, s1005Nome, digitos + "-S-2200-0", digitos + "-S-2200-1"};
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(gerados[i].PathNome, salvar.str() + esperados[i]);
        const std::string arquivo = salvar.str() + esperados[i] + ".xml";
        ASSERT_TRUE(fs::exists(arquivo)) << arquivo;
        EXPECT_EQ(lerTexto(arquivo), gerados[i].XML);
    }
    EXPECT_EQ(gerados[0].TipoEvento, TTipoEvento::teS1000);
    EXPECT_EQ(gerados[3].TipoEvento, TTipoEvento::teS2200);

    comp.Eventos().Clear();
    EXPECT_EQ(comp.Eventos().Count(), 0u);
    EXPECT_EQ(comp.Eventos().Gerados.Count(), 0u);
    EXPECT_FALSE(comp.IdentificadorEmitido(kIdFixo));
}

TEST_F(EsocialComponente, EventoQueFalhaParaAGeracaoComOsDadosDoErro) {
    s1010("001");
    s1010("002").EvtTabRubrica.InfoRubrica.DadosRubrica().dscRubr = "";  // refused by the schema
    s1010("003");
    try {
        comp.AssinarEventos();
        FAIL() << "sem erro";
    } catch (const EeSocialEventoException& e) {
        TEvtTabRubrica& falho = comp.Eventos().Tabelas.S1010[1].EvtTabRubrica;
        EXPECT_EQ(std::string(e.what()), "ID: " + falho.Id + "\r\n" + " " + falho.ErroValidacaoCompleto);
        EXPECT_EQ(e.Id, falho.Id);
        EXPECT_EQ(e.TipoEvento, TTipoEvento::teS1010);
        EXPECT_EQ(e.Schema, "evtTabRubrica");
        EXPECT_NE(e.XMLAssinado.find("<Signature"), std::string::npos);
        EXPECT_EQ(e.XMLAssinado, falho.XMLAssinado);
        EXPECT_NE(e.ErroValidacaoCompleto.find("dscRubr"), std::string::npos) << e.ErroValidacaoCompleto;
    }
    EXPECT_FALSE(comp.Eventos().Tabelas.S1010[0].EvtTabRubrica.XML().empty());
    EXPECT_TRUE(comp.Eventos().Tabelas.S1010[2].EvtTabRubrica.XML().empty());
}

// A failed event leaves its collection; the others keep their place and
// their addresses, and the batch is built from what is left.
TEST_F(EsocialComponente, EventoRemovidoDaColecaoSaiDoLote) {
    TEvtTabRubrica& r1 = s1010("001").EvtTabRubrica;
    TEvtTabRubrica& r2 = s1010("002").EvtTabRubrica;
    TEvtTabRubrica& r3 = s1010("003").EvtTabRubrica;
    s1000();
    auto& tabelas = comp.Eventos().Tabelas.S1010;

    EXPECT_TRUE(comp.Eventos().Remover(r2));
    EXPECT_FALSE(comp.Eventos().Remover(r2));
    ASSERT_EQ(tabelas.Count(), 2u);
    EXPECT_EQ(&tabelas[0].EvtTabRubrica, &r1);
    EXPECT_EQ(&tabelas[1].EvtTabRubrica, &r3);
    EXPECT_EQ(comp.Eventos().Count(), 3u);

    EXPECT_TRUE(tabelas.Remove(tabelas[1]));
    tabelas.Delete(0);
    EXPECT_EQ(tabelas.Count(), 0u);
    EXPECT_THROW(tabelas.Delete(0), std::out_of_range);

    comp.AssinarEventos();  // the S-1000 alone is left
    std::vector<TTipoEvento> tipos;
    comp.Eventos().ParaCadaEvento([&](TTipoEvento t, TeSocialEvento&) { tipos.push_back(t); });
    EXPECT_EQ(tipos, std::vector<TTipoEvento>{TTipoEvento::teS1000});
}

TEST_F(EsocialComponente, LoteComEventosDeGruposDiferentesValidaEAssinaturasVerificam) {
    s2200();
    s1000();  // added after, but the batch order puts S-1000 first
    comp.AssinarEventos();
    TLoteEventos lote(comp);
    lote.IdeEmpregador.NrInsc = "11222333000181";
    lote.IdeTransmissor.NrInsc = "11222333000181";
    lote.GerarXML(2);
    const std::string& x = lote.XML;
    EXPECT_EQ(x.find('\n'), std::string::npos);
    EXPECT_NE(x.find("<envioLoteEventos grupo=\"2\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"),
              std::string::npos);
    const std::string idS1000 = comp.Eventos().Iniciais.S1000[0].evtInfoEmpregador.Id;
    const std::string idS2200 = comp.Eventos().NaoPeriodicos.S2200[0].EvtAdmissao.Id;
    const size_t p1 = x.find("<evento Id=\"" + idS1000 + "\"> <eSocial ");
    const size_t p2 = x.find("<evento Id=\"" + idS2200 + "\"> <eSocial ");
    ASSERT_NE(p1, std::string::npos);
    ASSERT_NE(p2, std::string::npos);
    EXPECT_LT(p1, p2);
    EXPECT_EQ(contar(x, "<?xml"), 0u);

    const std::string arq = salvar.str() + "lote.xml";
    gravarTexto(arq, x);
    const Saida v = executar("xmllint --noout --schema " + aspas(schemas.str() + "EnvioLoteEventos-v1_1_1.xsd") + " " +
                             aspas(arq));
    EXPECT_EQ(v.codigo, 0) << v.texto;
    for (int n = 1; n <= 2; ++n) {
        const std::string ev = salvar.str() + "evento" + std::to_string(n) + ".xml";
        const Saida e = executar("xmllint --xpath '(//*[local-name()=\"evento\"])[" + std::to_string(n) + "]/*' " +
                                 aspas(arq) + " > " + aspas(ev));
        ASSERT_EQ(e.codigo, 0) << e.texto;
        const Saida s = verificarComXmlSec(ev, pki("ca.pem"));
        EXPECT_EQ(s.codigo, 0) << n << ": " << s.texto;
    }
}

TEST_F(EsocialComponente, LoteRecusadoAntesDeQualquerEnvio) {
    responder(kRespostaEnvio);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        std::string esperado;
    } casos[] = {
        {"vazio", [] {}, "Houve erro na validação do Lote: "},
        {"Id repetido",
         [this] {
             s1010("001").EvtTabRubrica.Id = kIdFixo;
             s1010("002").EvtTabRubrica.Id = kIdFixo;
         },
         std::string("Id duplicado no lote: ") + kIdFixo},
        {"empregador CNPJ de 11 dígitos",
         [this] {
             s1010("001");
             comp.Configuracoes().Geral().IdEmpregador = "11222333000181";
             comp.AssinarEventos();
             comp.Configuracoes().Geral().IdEmpregador = "52998224725";
         },
         "Inscrição do empregador inválida para o tipo informado: 52998224725"},
        {"transmissor", [this] { s1010("001"); comp.Configuracoes().Geral().IdTransmissor = "123"; },
         "Inscrição do transmissor inválida: 123"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        comp.Configuracoes().Geral().IdEmpregador = "11222333000181";
        comp.Configuracoes().Geral().IdTransmissor = "11222333000181";
        c.preparar();
        if (comp.Eventos().Count() && comp.Eventos().Tabelas.S1010[0].EvtTabRubrica.XML().empty()) comp.AssinarEventos();
        const std::string erro = erroDe([this] { comp.Enviar(1); });
        EXPECT_EQ(erro.substr(0, c.esperado.size()), c.esperado) << erro;
        if (std::string(c.nome) != "vazio") { EXPECT_EQ(erro, c.esperado); }
        EXPECT_TRUE(envelopes.empty());
        EXPECT_EQ(comp.Status(), TStatuseSocial::stIdle);
    }
}

TEST_F(EsocialComponente, InscricaoDoEmpregadorNoCabecalhoDoLote) {
    responder(kRespostaEnvio);
    struct Caso {
        TEmpregador tipo;
        std::string numero, tpInsc, nrInsc;
    } casos[] = {
        {TEmpregador::tePessoaJuridica, "11222333000181", "1", "11222333"},
        {TEmpregador::tePessoaFisica, "52998224725", "2", "52998224725"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        comp.Eventos().Clear();
        envelopes.clear();
        comp.Configuracoes().Geral().IdEmpregador = "11222333000181";
        comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaJuridica;
        s1010("001");
        comp.AssinarEventos();
        comp.Configuracoes().Geral().IdEmpregador = c.numero;
        comp.Configuracoes().Geral().TipoEmpregador = c.tipo;
        ASSERT_TRUE(comp.Enviar(1));
        ASSERT_EQ(envelopes.size(), 1u);
        EXPECT_NE(envelopes[0].find("<ideEmpregador><tpInsc>" + c.tpInsc + "</tpInsc><nrInsc>" + c.nrInsc +
                                    "</nrInsc></ideEmpregador>"),
                  std::string::npos);
    }
}

TEST_F(EsocialComponente, RespostaDoEnvioLidaEEstadoEAvisos) {
    responder(kRespostaEnvio);
    s1010("001");
    comp.AssinarEventos();
    std::vector<TStatuseSocial> estados;
    comp.OnStatusChange = [&] { estados.push_back(comp.Status()); };
    std::vector<std::pair<TeSocialEventos, std::string>> transmissoes;
    comp.OnTransmissaoEventos = [&](const std::string& x, TeSocialEventos t) { transmissoes.emplace_back(t, x); };
    std::vector<std::string> log;
    comp.OnGerarLog = [&](const std::string& m) {
        log.push_back(m);
        return false;
    };

    ASSERT_TRUE(comp.Enviar(1));
    auto& ret = comp.WebServices().EnvioLote.RetEnvioLote();
    EXPECT_EQ(ret.Status.cdResposta, 201);
    EXPECT_EQ(ret.DadosRecLote.Protocolo, "1.2.0000000000000000042");
    EXPECT_EQ(estados, (std::vector<TStatuseSocial>{TStatuseSocial::stEnvLoteEventos, TStatuseSocial::stIdle}));
    ASSERT_EQ(transmissoes.size(), 2u);
    EXPECT_EQ(transmissoes[0].first, TeSocialEventos::eseEnvioLote);
    EXPECT_EQ(transmissoes[0].second, comp.WebServices().EnvioLote.DadosMsg());
    EXPECT_EQ(transmissoes[1].first, TeSocialEventos::eseRetornoLote);
    EXPECT_EQ(transmissoes[1].second.rfind("<eSocial xmlns=", 0), 0u);
    const std::string esperado =
        "Versão Layout: 02_04_02 \r\nAmbiente: 2 \r\nVersão Aplicativo: 1.4.1 \r\nStatus Código: 201 \r\n"
        "Status Descrição: Lote recebido com sucesso. \r\nRecebimento: 15/09/2018 14:30:07 \r\n";
    EXPECT_NE(std::find(log.begin(), log.end(), esperado), log.end());

    // A failed call also returns the status to idle.
    estados.clear();
    responder("<html>erro</html>", 502);
    const std::string erro = erroDe([this] { comp.Enviar(1); });
    EXPECT_EQ(estados, (std::vector<TStatuseSocial>{TStatuseSocial::stEnvLoteEventos, TStatuseSocial::stIdle}));
    EXPECT_EQ(erro, "WebService: " + comp.WebServices().EnvioLote.Servico() + "\r\n" +
                        "- Inativo ou Inoperante tente novamente.\r\nResposta inválida do WebService (HTTP 502)");
}

TEST_F(EsocialComponente, GravarArquivos) {
    comp.Configuracoes().Arquivos().setPathSalvar(salvar.str() + "novo/nivel");
    ASSERT_TRUE(comp.Gravar("a.xml", "<a>x<-><->y</a>", true));
    EXPECT_EQ(lerTexto(salvar.str() + "novo/nivel/a.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>xy</a>");
    const std::string comDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>";
    ASSERT_TRUE(comp.Gravar("b.xml", comDeclaracao, false, salvar.str() + "outra"));
    EXPECT_EQ(lerTexto(salvar.str() + "outra/b.xml"), comDeclaracao);
    EXPECT_EQ(erroDe([this] { comp.Gravar("", "<a/>"); }), "Nome de arquivo não informado");
}

TEST(EsocialRetornos, LeitoresDasRespostas) {
    auto carregar = [](auto& ret, const std::string& nome) {
        ret.Leitor.setArquivo(lerTexto(fixture(nome)));
        return ret.LerXml();
    };
    {
        TRetEnvioLote r;
        ASSERT_TRUE(carregar(r, "retorno_envio_lote_aceito.xml"));
        EXPECT_EQ(r.Status.cdResposta, 201);
        EXPECT_EQ(r.DadosRecLote.Protocolo, "1.1.0000000000000000042");
        EXPECT_EQ(r.IdeTransmissor.NrInsc, "12345678000190");
    }
    {
        TRetEnvioLote r;
        ASSERT_TRUE(carregar(r, "retorno_envio_lote_erro.xml"));
        EXPECT_EQ(r.Status.cdResposta, 401);
        ASSERT_EQ(r.Status.Ocorrencias.Count(), 3u);
        EXPECT_EQ(r.Status.Ocorrencias[0].Codigo, 129);
        EXPECT_EQ(r.Status.Ocorrencias[0].Descricao, "O certificado digital não pertence ao transmissor.");
        EXPECT_EQ(r.Status.Ocorrencias[1].Codigo, 142);
        EXPECT_EQ(r.Status.Ocorrencias[1].Localizacao, "");
        EXPECT_EQ(r.Status.Ocorrencias[2].Codigo, -7);
        EXPECT_EQ(r.Status.Ocorrencias[2].Tipo, 2);
        EXPECT_EQ(r.Status.Ocorrencias[2].Descricao, "Texto escapado duas vezes: &lt;tpInsc&gt;");
    }
    {
        TRetConsultaLote r;
        ASSERT_TRUE(carregar(r, "retorno_processamento_em_andamento.xml"));
        EXPECT_EQ(r.Status.cdResposta, 101);
        EXPECT_EQ(r.Status.tempoEstimadoConclusao, 30);
        EXPECT_EQ(r.RetEventos.Count(), 0u);
    }
    {
        TRetConsultaLote r;
        ASSERT_TRUE(carregar(r, "retorno_processamento_lote.xml"));
        EXPECT_EQ(r.DadosProcLote.versaoAplicProcLote, "2.1.0");
        ASSERT_EQ(r.RetEventos.Count(), 2u);
        auto& a = r.RetEventos[0];
        auto& b = r.RetEventos[1];
        EXPECT_EQ(a.IDEvento, "ID1123456780000002018091514300500001");
        EXPECT_TRUE(a.evtDupl);
        EXPECT_EQ(a.Recibo.nrRecibo, "1.2.0000000000000000001");
        EXPECT_EQ(a.Processamento.cdResposta, 201);
        EXPECT_EQ(a.Recepcao.tpAmb, TpTpAmb::taProducaoRestrita);
        EXPECT_EQ(a.Processamento.dhProcessamento, DataHora::dataHora(2018, 9, 15, 14, 35, 10));
        ASSERT_EQ(a.tot.Count(), 1u);
        EXPECT_EQ(a.tot[0].tipo, "S5001");
        EXPECT_EQ(a.tot[0].XML.rfind("<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtBasesTrab/", 0), 0u);
        EXPECT_EQ(b.IDEvento, "ID1123456780000002018091514300500002");
        EXPECT_FALSE(b.evtDupl);
        EXPECT_EQ(b.Recibo.nrRecibo, "");
        EXPECT_EQ(b.Processamento.cdResposta, 401);
        ASSERT_EQ(b.Processamento.Ocorrencias.Count(), 2u);
        EXPECT_EQ(b.Processamento.Ocorrencias[0].Codigo, 1050);
        EXPECT_EQ(b.tot.Count(), 0u);
    }
    for (const char* texto : {"", "<outro/>", "<retornoEnvioLoteEventos><status>", "texto solto"}) {
        SCOPED_TRACE(texto);
        TRetEnvioLote e;
        e.Leitor.setArquivo(texto);
        EXPECT_FALSE(e.LerXml());
        TRetConsultaLote c;
        c.Leitor.setArquivo(texto);
        EXPECT_FALSE(c.LerXml());
    }
}

TEST(EsocialSslTipos, NomesDasEscolhas) {
    EXPECT_EQ(NomeDe(TSSLLib::libCapicomDelphiSoap), "libCapicomDelphiSoap");
    EXPECT_EQ(NomeDe(TSSLCryptLib::cryOpenSSL), "cryOpenSSL");
    EXPECT_EQ(NomeDe(TSSLHttpLib::httpWinHttp), "httpWinHttp");
    EXPECT_EQ(NomeDe(TSSLXmlSignLib::xsLibXml2), "xsLibXml2");
    EXPECT_EQ(NomeDe(TSSLType::LT_TLSv1_2), "LT_TLSv1_2");
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(DeNome<TSSLType>(NomeDe(*DeOrdinal<TSSLType>(i))), DeOrdinal<TSSLType>(i));
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(DeNome<TSSLLib>(NomeDe(*DeOrdinal<TSSLLib>(i))), DeOrdinal<TSSLLib>(i));
    EXPECT_FALSE(DeNome<TSSLHttpLib>("httpwinhttp"));
}

}  // namespace

// The send and query calls over HTTPS with the client certificate, against
// the local imitation of the government's services.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "apoio_componente.h"
#include "excecoes.h"
#include "imitacao_esocial.h"

using namespace teste_esocial;
namespace im = imitacao_esocial;

namespace {

// A JSON field of a capture record ("inicio", "caminho", ...).
std::string campo(const std::string& json, const std::string& nome) {
    const std::string marca = "\"" + nome + "\": \"";
    const size_t p = json.find(marca);
    if (p == std::string::npos) return {};
    return json.substr(p + marca.size(), json.find('"', p + marca.size()) - p - marca.size());
}

std::vector<fs::path> capturas(const im::Imitacao& imitacao, const std::string& fim) {
    std::vector<fs::path> r;
    if (!fs::exists(imitacao.captura())) return r;
    for (const auto& e : fs::directory_iterator(imitacao.captura()))
        if (e.path().string().size() >= fim.size() &&
            e.path().string().compare(e.path().string().size() - fim.size(), fim.size(), fim) == 0)
            r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
}

// The certificate facade on OpenSSL with the test employer's certificate,
// trusting the test authority.
void comCertificadoDoEmpregador(TDFeSSL& ssl) {
    ssl.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.setSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    ssl.setArquivoPFX(pki("empregador.pfx"));
    ssl.setSenha("1234");
    ssl.CABundle = pki("ca.pem");
}

class EsocialWebServices : public ComponenteTeste {
protected:
    void apontar(TeSocialComp& c, const im::Imitacao& imitacao) {
        c.Configuracoes().Arquivos().setIniServicos(imitacao.iniEnderecos());
        c.SSL().CABundle = pki("ca.pem");
        c.Configuracoes().WebServices().setTimeOut(30000);
        c.Configuracoes().WebServices().Salvar = true;
    }
    void SetUp() override {
        ComponenteTeste::SetUp();
        apontar(comp, imitacao);
    }
    void assinarRubrica() {
        s1010("001");
        comp.AssinarEventos();
    }
    std::string prefixoErroEnvio() {
        return "WebService: " + comp.WebServices().EnvioLote.Servico() + "\r\n" +
               "- Inativo ou Inoperante tente novamente.\r\n";
    }

    im::Imitacao imitacao;
};

TEST_F(EsocialWebServices, EnvioEConsultaComArquivosEAvisos) {
    imitacao.gravarRoteiro(R"({"recusar": [{"tipo": "S-1010"}], "totalizador": [{"tipo": "S-1000"}]})");
    s1000();
    assinarRubrica();
    std::vector<std::pair<TeSocialEventos, std::string>> transmissoes;
    comp.OnTransmissaoEventos = [&](const std::string& x, TeSocialEventos t) { transmissoes.emplace_back(t, x); };

    ASSERT_TRUE(comp.Enviar(1));
    auto& envio = comp.WebServices().EnvioLote;
    EXPECT_EQ(envio.RetEnvioLote().Status.cdResposta, 201);
    const std::string protocolo = envio.RetEnvioLote().DadosRecLote.Protocolo;
    EXPECT_EQ(protocolo.rfind("1.2.", 0), 0u) << protocolo;
    ASSERT_EQ(transmissoes.size(), 2u);
    EXPECT_EQ(transmissoes[0].first, TeSocialEventos::eseEnvioLote);
    EXPECT_EQ(transmissoes[0].second, envio.DadosMsg());
    EXPECT_EQ(transmissoes[1].first, TeSocialEventos::eseRetornoLote);
    EXPECT_EQ(transmissoes[1].second, envio.RetWS());

    const std::regex nomeEnvio(R"(\d{14}-(env-lot|env-lot-soap|rec|rec-soap)\.xml)");
    int arquivosEnvio = 0;
    for (const std::string& n : arquivosSalvos()) arquivosEnvio += std::regex_match(n, nomeEnvio);
    EXPECT_EQ(arquivosEnvio, 4);

    auto pedidos = capturas(imitacao, ".json");
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string registro = lerTexto(pedidos[0]);
    EXPECT_NE(registro.find("\"soapaction\": \"\\\"" + std::string(im::kAcaoEnvio) + "\\\"\""), std::string::npos)
        << registro;
    EXPECT_EQ(campo(registro, "content_type"), "text/xml; charset=utf-8");
    const std::string corpo = lerTexto(capturas(imitacao, "-pedido.xml")[0]);
    EXPECT_EQ(corpo.rfind("<soap:Envelope  xmlns:soap=\"", 0), 0u);
    EXPECT_EQ(corpo.find("<?xml"), std::string::npos);

    comp.Configuracoes().Arquivos().Salvar = true;  // returned totalisers are saved
    ASSERT_TRUE(comp.Consultar(protocolo));
    auto& consulta = comp.WebServices().ConsultaLote;
    EXPECT_EQ(consulta.RetConsultaLote().Status.cdResposta, 101);
    const std::string sit101 = lerTexto(salvar.str() + "eSocial-sit.xml");
    ASSERT_TRUE(comp.Consultar(protocolo));
    auto& ret = consulta.RetConsultaLote();
    EXPECT_EQ(ret.Status.cdResposta, 201);
    ASSERT_EQ(ret.RetEventos.Count(), 2u);
    auto& aceito = ret.RetEventos[0];
    auto& recusado = ret.RetEventos[1];
    EXPECT_EQ(aceito.IDEvento, comp.Eventos().Iniciais.S1000[0].evtInfoEmpregador.Id);
    EXPECT_FALSE(aceito.Recibo.nrRecibo.empty());
    ASSERT_EQ(aceito.tot.Count(), 1u);
    EXPECT_EQ(aceito.tot[0].tipo, "S5001");
    EXPECT_EQ(recusado.IDEvento, comp.Eventos().Tabelas.S1010[0].EvtTabRubrica.Id);
    EXPECT_EQ(recusado.Processamento.cdResposta, 401);
    EXPECT_EQ(recusado.Recibo.nrRecibo, "");
    EXPECT_EQ(recusado.Processamento.Ocorrencias[0].Codigo, 9040);
    EXPECT_TRUE(fs::exists(salvar.str() + aceito.IDEvento + "-S5001.xml"));
    for (const char* n : {"eSocial-ped-sit.xml", "eSocial-ped-sit-soap.xml", "eSocial-sit.xml", "eSocial-sit-soap.xml"})
        EXPECT_TRUE(fs::exists(salvar.str() + n)) << n;
    EXPECT_NE(lerTexto(salvar.str() + "eSocial-sit.xml"), sit101);
    EXPECT_NE(lerTexto(salvar.str() + "eSocial-sit.xml").find(">201<"), std::string::npos);

    const auto corpos = capturas(imitacao, "-pedido.xml");
    ASSERT_EQ(corpos.size(), 3u);
    EXPECT_EQ(lerTexto(corpos[1]).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope  xmlns:soap=", 0),
              0u);
}

TEST_F(EsocialWebServices, LoteRecusadoComOcorrenciasNaoEErro) {
    imitacao.gravarRoteiro(R"({"ocorrencias_lote": 3})");
    assinarRubrica();
    ASSERT_TRUE(comp.Enviar(1));
    auto& st = comp.WebServices().EnvioLote.RetEnvioLote().Status;
    EXPECT_EQ(st.cdResposta, 401);
    ASSERT_EQ(st.Ocorrencias.Count(), 3u);
    EXPECT_EQ(st.Ocorrencias[0].Codigo, 9060);
    EXPECT_EQ(st.Ocorrencias[1].Codigo, 9061);
    EXPECT_EQ(st.Ocorrencias[2].Codigo, 9062);
}

TEST_F(EsocialWebServices, AmbienteEscolheOEndereco) {
    imitacao.gravarRoteiro(R"({"qualquer_tpamb": true})");
    assinarRubrica();
    comp.Configuracoes().WebServices().Ambiente = TpcnTipoAmbiente::taProducao;
    comp.Enviar(1);
    comp.Consultar("1.1.0000000000000000001");
    TeSocialComp restrito;
    configurar(restrito, pki("empregador.pfx"), schemas.str(), salvar.str());
    apontar(restrito, imitacao);
    restrito.Consultar("1.2.0000000000000000001");
    const auto pedidos = capturas(imitacao, ".json");
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(campo(lerTexto(pedidos[0]), "caminho").rfind("/producao/envio/", 0), 0u);
    EXPECT_EQ(campo(lerTexto(pedidos[1]), "caminho").rfind("/producao/consulta/", 0), 0u);
    EXPECT_EQ(campo(lerTexto(pedidos[2]), "caminho").rfind("/producaorestrita/", 0), 0u);
}

TEST_F(EsocialWebServices, SemEnderecoOuLoteVazioNadaSaiNemEGravado) {
    const std::string ini = salvar.str() + "../" + salvar.caminho().filename().string() + "_enderecos.ini";
    gravarTexto(ini, "[eSocial_H]\nEnviarLoteEventos=" + imitacao.url(im::Servico::Envio) + "\n");
    comp.Configuracoes().Arquivos().setIniServicos(ini);
    comp.Configuracoes().Geral().Salvar = true;
    comp.Configuracoes().WebServices().Ambiente = TpcnTipoAmbiente::taProducao;
    s1010("001");
    comp.Configuracoes().Geral().Salvar = false;
    comp.AssinarEventos();
    comp.Configuracoes().Geral().Salvar = true;
    EXPECT_EQ(erroDe([this] { comp.Enviar(1); }), "URL não definida para: TEnvioLote");
    EXPECT_TRUE(arquivosSalvos().empty());

    comp.Configuracoes().WebServices().Ambiente = TpcnTipoAmbiente::taHomologacao;
    comp.Eventos().Clear();
    const std::string erro = erroDe([this] { comp.Enviar(1); });
    EXPECT_EQ(erro.rfind("Houve erro na validação do Lote: ", 0), 0u) << erro;
    EXPECT_TRUE(capturas(imitacao, ".json").empty());
    fs::remove(ini);
}

TEST_F(EsocialWebServices, RespostasInvalidasELidasDeOutraForma) {
    assinarRubrica();
    imitacao.gravarRoteiro(R"({"http500": 1})");
    std::string erro = erroDe([this] { comp.Enviar(1); });
    EXPECT_EQ(erro, prefixoErroEnvio() + "Resposta inválida do WebService (HTTP 500): Erro interno simulado pelo roteiro.");
    imitacao.gravarRoteiro(R"({"corpo_vazio": 1})");
    erro = erroDe([this] { comp.Enviar(1); });
    EXPECT_EQ(erro, prefixoErroEnvio() + "Resposta inválida do WebService (HTTP 200)");
    try {
        imitacao.gravarRoteiro(R"({"http500": 1})");
        comp.Enviar(1);
        FAIL();
    } catch (const EDFeTransporteException& e) {
        EXPECT_EQ(e.Tipo, TTipoFalhaTransporte::FalhaSOAP);
        EXPECT_EQ(e.CodigoHTTP, 500);
    }

    for (const char* forma : {"escapado", "ns2"}) {
        SCOPED_TRACE(forma);
        imitacao.gravarRoteiro(std::string(R"({"resultado": ")") + forma + "\"}");
        ASSERT_TRUE(comp.Enviar(1));
        EXPECT_EQ(comp.WebServices().EnvioLote.RetEnvioLote().Status.cdResposta, 201);
        EXPECT_FALSE(comp.WebServices().EnvioLote.RetEnvioLote().DadosRecLote.Protocolo.empty());
    }
}

TEST_F(EsocialWebServices, CertificadoVencidoDepoisDeGravarOPedido) {
    assinarRubrica();
    comp.Configuracoes().Certificados().setArquivoPFX(pki("vencido.pfx"));
    const std::string erro = erroDe([this] { comp.Enviar(1); });
    const std::regex esperado(R"(Data de Validade do Certificado já expirou: \d\d/\d\d/20(20|21))");
    ASSERT_EQ(erro.rfind(prefixoErroEnvio(), 0), 0u) << erro;
    EXPECT_TRUE(std::regex_match(erro.substr(prefixoErroEnvio().size()), esperado)) << erro;
    int pedidos = 0;
    for (const std::string& n : arquivosSalvos()) pedidos += n.find("-env-lot") != std::string::npos;
    EXPECT_EQ(pedidos, 2);
    EXPECT_TRUE(capturas(imitacao, ".json").empty());
}

TEST_F(EsocialWebServices, TempoEsgotado) {
    imitacao.gravarRoteiro(R"({"dormir": 3})");
    comp.Configuracoes().WebServices().setTimeOut(1000);
    const auto inicio = std::chrono::steady_clock::now();
    try {
        comp.Consultar("1.2.0000000000000000001");
        FAIL();
    } catch (const EDFeTransporteException& e) {
        EXPECT_EQ(e.Tipo, TTipoFalhaTransporte::TempoEsgotado);
        // the transport's own sentence, with no empty line before it
        EXPECT_EQ(std::string(e.what()).rfind("Tempo de espera esgotado", 0), 0u) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
    EXPECT_EQ(comp.Status(), TStatuseSocial::stIdle);
}

TEST(EsocialTransporte, ServidorDeOutraAutoridadeESemCertificadoDoCliente) {
    im::Opcoes estrangeira;
    estrangeira.servidor = "estrangeira_servidor";
    im::Imitacao outra(estrangeira);
    im::Imitacao certa;
    struct Caso {
        const char* nome;
        std::string url;
        bool comCertificado;
    } casos[] = {
        {"servidor de outra autoridade", outra.url(im::Servico::Consulta), true},
        {"sem certificado do cliente", certa.url(im::Servico::Consulta), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TDFeSSL ssl;
        comCertificadoDoEmpregador(ssl);
        ssl.UseCertificateHTTP = c.comCertificado;
        EXPECT_THROW(ssl.Enviar(im::envelopeConsulta("1.2.1"), c.url, "text/xml", im::kAcaoConsulta),
                     EDFeTransporteException);
    }
    TDFeSSL ssl;
    ssl.setSSLHttpLib(TSSLHttpLib::httpWinHttp);
    ssl.SSLType = TSSLType::LT_SSLv3;
    ssl.UseCertificateHTTP = false;
    try {
        ssl.Enviar("<a/>", certa.url(im::Servico::Consulta));
        FAIL();
    } catch (const EDFeException& e) {
        EXPECT_STREQ(e.what(), "Tipo de SSL não suportado: LT_SSLv3");
    }
}

// A server whose authority is in the clerk's authorities file but expired:
// said as expired, with the authority's name and last day, not as a server
// of an unknown authority.
TEST(EsocialTransporte, AutoridadeVencidaDoArquivoDizQuandoVenceu) {
    im::Opcoes o;
    o.servidor = "ac_vencida_servidor";
    im::Imitacao servidor(o);
    TDFeSSL ssl;
    comCertificadoDoEmpregador(ssl);
    ssl.AutoridadesExtras = {pki("ac_vencida.pem")};
    try {
        ssl.Enviar(im::envelopeConsulta("1.2.1"), servidor.url(im::Servico::Consulta), "text/xml", im::kAcaoConsulta);
        FAIL();
    } catch (const EDFeTransporteException& e) {
        EXPECT_EQ(e.Tipo, TTipoFalhaTransporte::ServidorNaoConfiavel);
        const std::string texto = e.what();
        EXPECT_NE(texto.find("a autoridade \"AC ZORV VENCIDA\" do arquivo de autoridades \"" + pki("ac_vencida.pem") +
                             "\" venceu em 01/01/2021"),
                  std::string::npos)
            << texto;
        EXPECT_EQ(texto.find("nenhuma autoridade conhecida"), std::string::npos) << texto;
    }
}

TEST_F(EsocialWebServices, DoisComponentesNaoPostamAoMesmoTempo) {
    imitacao.gravarRoteiro(R"({"dormir": 1})");
    TeSocialComp outro;
    configurar(outro, pki("empregador.pfx"), schemas.str(), salvar.str());
    apontar(outro, imitacao);
    std::thread t([&outro] { outro.Consultar("1.2.0000000000000000001"); });
    comp.Consultar("1.2.0000000000000000002");
    t.join();
    const auto pedidos = capturas(imitacao, ".json");
    ASSERT_EQ(pedidos.size(), 2u);
    const std::string a = lerTexto(pedidos[0]), b = lerTexto(pedidos[1]);
    EXPECT_LE(campo(a, "fim"), campo(b, "inicio")) << a << b;
}

}  // namespace

// The stop of the program while a post is under way: the hook hears whether
// the request went out whole. A post still connecting is ended at once; one
// whose request went out is asked about as it waits for the answer.
TEST_F(EsocialWebServices, ParadaSabeSeOPedidoSaiu) {
    struct Caso {
        const char* nome;
        bool servidorMudo;  // else the imitation sleeps before answering
        bool pedidoEnviado;
    };
    im::PortaMuda muda;
    for (const Caso& c : {Caso{"conexão que não se completa", true, false},
                          Caso{"pedido enviado, resposta demorada", false, true}}) {
        SCOPED_TRACE(c.nome);
        imitacao.gravarRoteiro(R"({"dormir": 20})");
        std::atomic_bool parar = false;
        std::atomic_bool viuEnviado = false;
        TDFeSSL ssl;
        comCertificadoDoEmpregador(ssl);
        ssl.TimeOut = 30000;
        ssl.Interromper = [&](bool pedidoEnviado) {
            if (pedidoEnviado) viuEnviado = true;
            return parar.load();
        };
        const std::string url = c.servidorMudo ? "https://127.0.0.1:" + std::to_string(muda.porta) + "/consulta"
                                               : imitacao.url(im::Servico::Consulta);
        std::thread paraDepois([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            parar = true;
        });
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_THROW(ssl.Enviar(im::envelopeConsulta("1.2.1"), url, "text/xml", im::kAcaoConsulta),
                     EDFeTransporteException);
        paraDepois.join();
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2500));
        EXPECT_EQ(viuEnviado.load(), c.pedidoEnviado);
    }
}

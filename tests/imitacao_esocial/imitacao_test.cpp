// The imitation of the eSocial web services, driven over HTTPS with curl
// and checked with xmllint against the government's return schemas.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "imitacao_esocial.h"

using namespace imitacao_esocial;

namespace {

const char* kIdS1000 = "ID1112223330000002018091514300500001";
const char* kIdS1010 = "ID1112223330000002018091514300500002";
const char* kIdS1010Alt = "ID1112223330000002018091514300500003";

std::string fixture(const std::string& nome) { return lerTexto(std::string(ZORV_FIXTURES_IMITACAO) + "/" + nome); }

std::string trocar(std::string s, const std::string& de, const std::string& para) {
    const size_t p = s.find(de);
    if (p == std::string::npos) throw std::runtime_error("trecho ausente: " + de);
    return s.replace(p, de.size(), para);
}

// A fixture signed with the employer certificate of the test PKI, without
// its XML declaration, as it stands inside a batch.
std::string assinado(const std::string& xml) {
    PastaTemporaria t;
    const std::string ent = (t.caminho() / "e.xml").string(), sai = (t.caminho() / "s.xml").string();
    gravarTexto(ent, xml);
    const Saida s = executar("xmlsec1 --sign --privkey-pem " + aspas(pki("titular.key") + "," + pki("empregador.pem")) +
                             " --output " + aspas(sai) + " " + aspas(ent));
    if (s.codigo != 0) throw std::runtime_error("xmlsec1 --sign: " + s.texto);
    std::string r = lerTexto(sai);
    if (r.rfind("<?xml", 0) == 0) r = r.substr(r.find("?>") + 2);
    r.erase(std::remove(r.begin(), r.end(), '\n'), r.end());
    return r;
}

// A small unsigned event for the fast mode, where only its content counts.
std::string evento(const std::string& nome, const std::string& id, const std::string& corpo, int tpAmb = 2,
                   const std::string& nrInsc = "11222333") {
    return "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/" + nome + "/v02_04_02\"><" + nome + " Id=\"" + id +
           "\"><ideEvento><tpAmb>" + std::to_string(tpAmb) +
           "</tpAmb><procEmi>1</procEmi><verProc>1</verProc></ideEvento><ideEmpregador><tpInsc>1</tpInsc><nrInsc>" +
           nrInsc + "</nrInsc></ideEmpregador>" + corpo + "</" + nome + "></eSocial>";
}

std::string id(int n) {
    char b[8];
    snprintf(b, sizeof b, "%05d", n);
    return std::string("ID11122233300000020180915143005") + b;
}

std::string s1000(int n, const std::string& modo = "inclusao", const std::string& razao = "EMPRESA", int tpAmb = 2) {
    return evento("evtInfoEmpregador", id(n),
                  "<infoEmpregador><" + modo + "><idePeriodo><iniValid>2018-09</iniValid></idePeriodo><infoCadastro>"
                  "<nmRazao>" + razao + "</nmRazao></infoCadastro></" + modo + "></infoEmpregador>",
                  tpAmb);
}

std::string s1010(int n, const std::string& modo, const std::string& cod) {
    return evento("evtTabRubrica", id(n),
                  "<infoRubrica><" + modo + "><ideRubrica><codRubr>" + cod +
                      "</codRubr><ideTabRubr>FOLHA</ideTabRubr><iniValid>2018-09</iniValid></ideRubrica></" + modo +
                      "></infoRubrica>");
}

std::string s2200(int n, const std::string& cpf, const std::string& mat) {
    return evento("evtAdmissao", id(n),
                  "<trabalhador><cpfTrab>" + cpf + "</cpfTrab></trabalhador><vinculo><matricula>" + mat +
                      "</matricula></vinculo>");
}

std::string s2205(int n, const std::string& cpf) {
    return evento("evtAltCadastral", id(n), "<ideTrabalhador><cpfTrab>" + cpf + "</cpfTrab></ideTrabalhador>");
}

std::string s2206(int n, const std::string& cpf, const std::string& mat) {
    return evento("evtAltContratual", id(n),
                  "<ideVinculo><cpfTrab>" + cpf + "</cpfTrab><matricula>" + mat + "</matricula></ideVinculo>");
}

RespostaHttp enviar(const Imitacao& im, const std::string& loteXml, const std::string& consulta = "",
                    Ambiente a = Ambiente::ProducaoRestrita) {
    return postar(im.url(Servico::Envio, a, consulta), envelopeEnvio(loteXml), kAcaoEnvio);
}

RespostaHttp consultar(const Imitacao& im, const std::string& protocolo, const std::string& consulta = "",
                       Ambiente a = Ambiente::ProducaoRestrita) {
    return postar(im.url(Servico::Consulta, a, consulta), envelopeConsulta(protocolo), kAcaoConsulta);
}

// Sends a batch and returns its protocol, failing the test when refused.
std::string protocoloDe(const RespostaHttp& r) {
    EXPECT_EQ(r.http, "200") << r.corpo;
    EXPECT_EQ(valor(r.corpo, "cdResposta"), "201") << r.corpo;
    return valor(r.corpo, "protocoloEnvio");
}

// Queries until the result (past the 101 answers); at most 5 queries.
std::string resultado(const Imitacao& im, const std::string& protocolo) {
    for (int i = 0; i < 5; ++i) {
        RespostaHttp r = consultar(im, protocolo);
        if (valor(r.corpo, "cdResposta") != "101") return r.corpo;
    }
    return {};
}

// cdResposta of each event of a query answer (the first is the batch's).
std::vector<std::string> codigosEventos(const std::string& corpo) {
    auto v = valores(corpo, "cdResposta");
    if (!v.empty()) v.erase(v.begin());
    return v;
}

const std::regex kProtocolo(R"(^[12]\.[12]\.\d{19}$)");

}  // namespace

// ---------------------------------------------------------------- TLS

TEST(ImitacaoTls, ClienteSoComCertificadoDaCaDeTesteEServidorSoComOSeu) {
    Imitacao im({.oraculo = false});
    Imitacao estrangeiro({.oraculo = false, .servidor = "estrangeira_servidor"});
    struct Caso {
        const char* nome;
        const Imitacao* servidor;
        std::string cert, chave;
        bool atende;
    } casos[] = {
        {"sem certificado do cliente", &im, "", "", false},
        {"certificado do empregador", &im, pki("empregador.pem"), pki("titular.key"), true},
        {"certificado da CA estrangeira", &im, pki("estrangeira_cliente.pem"), pki("estrangeira_cliente.key"), false},
        {"servidor da CA estrangeira", &estrangeiro, pki("empregador.pem"), pki("titular.key"), false},
    };
    for (const auto& c : casos) {
        Cliente cli;
        cli.certificado = c.cert;
        cli.chave = c.chave;
        const RespostaHttp r =
            postar(c.servidor->url(Servico::Consulta), envelopeConsulta("1.2.0000000000000000001"), kAcaoConsulta, cli);
        if (c.atende) {
            EXPECT_EQ(r.http, "200") << c.nome;
            EXPECT_EQ(r.curl, 0) << c.nome;
        } else {
            EXPECT_NE(r.curl, 0) << c.nome;
            EXPECT_EQ(r.http, "000") << c.nome;
        }
    }
}

// ---------------------------------------------------------------- life cycle (oracle mode)

TEST(ImitacaoCiclo, LoteAssinadoRecebidoAguardandoProcessadoEReenviadoComoDuplicado) {
    Imitacao im;
    const std::string loteXml = lote({{kIdS1000, assinado(fixture("s1000_inclusao.xml"))}});

    const std::string prot = protocoloDe(enviar(im, loteXml));
    EXPECT_TRUE(std::regex_match(prot, kProtocolo)) << prot;
    EXPECT_EQ(prot.substr(0, 4), "1.2.");  // restricted production

    RespostaHttp r = consultar(im, prot);
    EXPECT_EQ(valor(r.corpo, "cdResposta"), "101");
    EXPECT_EQ(valor(r.corpo, "descResposta"), "Lote Aguardando Processamento");
    EXPECT_FALSE(valor(r.corpo, "tempoEstimadoConclusao").empty());
    EXPECT_EQ(r.corpo.find("<retornoEventos>"), std::string::npos);

    r = consultar(im, prot);
    EXPECT_EQ(valor(r.corpo, "cdResposta"), "201");
    ASSERT_EQ(contar(r.corpo, "<evento "), 1u);
    EXPECT_NE(r.corpo.find(std::string("<evento Id=\"") + kIdS1000 + "\">"), std::string::npos);
    EXPECT_EQ(codigosEventos(r.corpo), std::vector<std::string>{"201"});
    const std::string recibo = valor(r.corpo, "nrRecibo");
    EXPECT_FALSE(recibo.empty());
    EXPECT_FALSE(valor(r.corpo, "hash").empty());
    EXPECT_EQ(valor(r.corpo, "protocoloEnvioLote"), prot);

    const std::string prot2 = protocoloDe(enviar(im, loteXml));
    EXPECT_NE(prot2, prot);
    const std::string r2 = resultado(im, prot2);
    EXPECT_NE(r2.find(std::string("<evento Id=\"") + kIdS1000 + "\" evtDupl=\"true\">"), std::string::npos) << r2;
    EXPECT_EQ(valor(r2, "nrRecibo"), recibo);
    EXPECT_EQ(codigosEventos(r2), std::vector<std::string>{"201"});  // not refused as a second inclusion
}

TEST(ImitacaoCiclo, ByteAlteradoDeValorAssinadoRecusaOLoteNomeandoOEvento) {
    Imitacao im;
    const std::string bom = assinado(fixture("s1010_inclusao.xml"));
    const std::string ruim = trocar(bom, "SALARIO BASE", "SALARIO BASF");
    const RespostaHttp r = enviar(im, lote({{kIdS1000, assinado(fixture("s1000_inclusao.xml"))}, {kIdS1010, ruim}}));
    EXPECT_EQ(r.http, "200");
    EXPECT_EQ(valor(r.corpo, "cdResposta"), "401");
    EXPECT_TRUE(valor(r.corpo, "protocoloEnvio").empty());
    const auto locais = valores(r.corpo, "localizacao");
    ASSERT_EQ(locais.size(), 1u) << r.corpo;  // only the altered event, only its signature
    EXPECT_NE(locais[0].find(kIdS1010), std::string::npos);
    EXPECT_EQ(valor(r.corpo, "codigo"), "9003");
    EXPECT_EQ(valor(r.corpo, "tipo"), "1");
}

TEST(ImitacaoCiclo, RemocaoDoEmpregadorNaProducaoRestritaApagaSuasTabelas) {
    Imitacao im;
    const std::string s1000Xml = assinado(fixture("s1000_inclusao.xml"));
    const std::string incl = assinado(fixture("s1010_inclusao.xml"));
    std::string p = protocoloDe(enviar(im, lote({{kIdS1000, s1000Xml}, {kIdS1010, incl}})));
    EXPECT_EQ(codigosEventos(resultado(im, p)), (std::vector<std::string>{"201", "201"}));

    // The same code again, under a new identifier: duplicity, code 170.
    const std::string idNovo = "ID1112223330000002018091514300500009";
    p = protocoloDe(enviar(im, lote({{idNovo, assinado(trocar(fixture("s1010_inclusao.xml"), kIdS1010, idNovo))}})));
    std::string res = resultado(im, p);
    EXPECT_EQ(codigosEventos(res), std::vector<std::string>{"401"});
    EXPECT_EQ(valor(res, "codigo"), "170");

    const std::string idRem = "ID1112223330000002018091514300500010";
    const std::string remocao = assinado(trocar(trocar(fixture("s1000_inclusao.xml"), kIdS1000, idRem),
                                                "EMPRESA TESTE LTDA", "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita"));
    res = resultado(im, protocoloDe(enviar(im, lote({{idRem, remocao}}))));
    EXPECT_EQ(codigosEventos(res), std::vector<std::string>{"201"});
    EXPECT_NE(valor(res, "descricao").find("removido"), std::string::npos) << res;

    res = resultado(im, protocoloDe(enviar(im, lote({{kIdS1010Alt, assinado(fixture("s1010_alteracao.xml"))}}))));
    EXPECT_EQ(codigosEventos(res), std::vector<std::string>{"401"});
    EXPECT_TRUE(valor(res, "nrRecibo").empty());
}

// ---------------------------------------------------------------- wire contract

TEST(ImitacaoPedido, PedidoForaDoContratoRecebeFalhaSoap) {
    Imitacao im({.oraculo = false});
    const std::string envio = envelopeEnvio(lote({{id(1), s1000(1)}}));
    struct Caso {
        const char* nome;
        Servico servico;
        std::string corpo, acao, contentType = "text/xml; charset=utf-8", metodo = "POST";
    } casos[] = {
        {"SOAPAction da consulta no envio", Servico::Envio, envio, kAcaoConsulta},
        {"SOAPAction sem o caminho", Servico::Envio, envio, "EnviarLoteEventos"},
        {"Content-Type SOAP 1.2", Servico::Envio, envio, kAcaoEnvio, "application/soap+xml; charset=utf-8"},
        {"GET", Servico::Envio, envio, kAcaoEnvio, "text/xml", "GET"},
        {"envio com declaração", Servico::Envio, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + envio, kAcaoEnvio},
        {"consulta sem declaração", Servico::Consulta, envelopeConsulta("1").substr(38), kAcaoConsulta},
        {"consulta no elemento do envio", Servico::Consulta,
         trocar(trocar(envelopeConsulta("1"), "v1:ConsultarLoteEventos>", "v1:EnviarLoteEventos>"),
                "/v1:ConsultarLoteEventos>", "/v1:EnviarLoteEventos>"),
         kAcaoConsulta},
        {"lote fora de v1:loteEventos", Servico::Envio,
         trocar(trocar(envio, "<v1:loteEventos>", ""), "</v1:loteEventos>", ""), kAcaoEnvio},
        {"cabeçalho SOAP", Servico::Envio, trocar(envio, "<soap:Body>", "<soap:Header/><soap:Body>"), kAcaoEnvio},
    };
    for (const auto& c : casos) {
        Cliente cli;
        cli.contentType = c.contentType;
        cli.metodo = c.metodo;
        const RespostaHttp r = postar(im.url(c.servico), c.corpo, c.acao, cli);
        EXPECT_EQ(r.http, "500") << c.nome;
        EXPECT_NE(r.corpo.find("<soap:Fault>"), std::string::npos) << c.nome;
        EXPECT_FALSE(valor(r.corpo, "faultstring").empty()) << c.nome;
    }
    // The query of an unknown protocol is a batch-level error, not a fault.
    const RespostaHttp r = consultar(im, "1.2.0000000000000000999");
    EXPECT_EQ(r.http, "200");
    EXPECT_EQ(valor(r.corpo, "cdResposta"), "501");
    EXPECT_EQ(valores(r.corpo, "ocorrencia").size(), 1u);
    EXPECT_EQ(valor(r.corpo, "codigo"), "9050");
}

TEST(ImitacaoPedido, ProducaoTemEnderecosProprios) {
    Imitacao im({.oraculo = false});
    const std::string ini = lerTexto(im.iniEnderecos());
    EXPECT_NE(ini.find("[eSocial_H]"), std::string::npos);
    EXPECT_NE(ini.find("EnviarLoteEventos=" + im.url(Servico::Envio, Ambiente::Producao)), std::string::npos);
    EXPECT_NE(ini.find("ConsultarLoteEventos=" + im.url(Servico::Consulta, Ambiente::Producao)), std::string::npos);

    const std::string p = protocoloDe(enviar(im, lote({{id(1), s1000(1, "inclusao", "E", 1)}}), "", Ambiente::Producao));
    EXPECT_EQ(p.substr(0, 4), "1.1.");
    // The production send "host" serves no query, and restricted production
    // does not know production's protocols.
    const std::string consultaNoHostDeEnvio =
        "https://127.0.0.1:" + std::to_string(im.porta()) +
        "/producao/envio/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc";
    EXPECT_EQ(postar(consultaNoHostDeEnvio, envelopeConsulta(p), kAcaoConsulta).http, "404");
    EXPECT_EQ(valor(consultar(im, p).corpo, "cdResposta"), "501");
    EXPECT_EQ(valor(consultar(im, p, "", Ambiente::Producao).corpo, "cdResposta"), "101");
}

// ---------------------------------------------------------------- batch checks (fast mode)

TEST(ImitacaoLote, LoteComProblemaRecebe401ComUmaOcorrenciaPorProblema) {
    Imitacao im({.oraculo = false});
    std::vector<std::pair<std::string, std::string>> excesso;
    for (int i = 1; i <= 51; ++i) excesso.push_back({id(i), s1010(i, "inclusao", std::to_string(i))});
    struct Caso {
        const char* nome;
        std::string lote, consulta;
        std::vector<std::string> codigos;
    } casos[] = {
        {"tpAmb de produção na produção restrita", lote({{id(1), s1000(1, "inclusao", "E", 1)}}), "", {"9007"}},
        {"evento de grupo 1 em lote de grupo 2", lote({{id(1), s1000(1)}}, 2), "", {"9008"}},
        {"51 eventos", lote(excesso), "", {"9004"}},
        {"Id repetido", lote({{id(1), s1000(1)}, {id(1), s1010(1, "inclusao", "1")}}), "", {"9005"}},
        {"outro empregador no evento", lote({{id(1), evento("evtTabRubrica", id(1), "", 2, "99888777")}}), "",
         {"9006"}},
        {"dois problemas num evento", lote({{id(1), s1000(1, "inclusao", "E", 1)}}, 2), "", {"9007", "9008"}},
        {"lote recusado pelo roteiro", lote({{id(1), s1000(1)}}), "ocorrencias_lote=3", {"9060", "9061", "9062"}},
    };
    for (const auto& c : casos) {
        const RespostaHttp r = enviar(im, c.lote, c.consulta);
        EXPECT_EQ(valor(r.corpo, "cdResposta"), "401") << c.nome;
        EXPECT_EQ(valores(r.corpo, "codigo"), c.codigos) << c.nome << "\n" << r.corpo;
        EXPECT_TRUE(valor(r.corpo, "protocoloEnvio").empty()) << c.nome;
    }
    // The tpAmb check switched off; nothing of the refused batches was kept.
    const std::string p = protocoloDe(enviar(im, lote({{id(1), s1000(1, "inclusao", "E", 1)}}), "qualquer_tpamb=1"));
    EXPECT_EQ(codigosEventos(resultado(im, p)), std::vector<std::string>{"201"});
}

TEST(ImitacaoEstado, TrabalhadoresPorCpfEMatricula) {
    Imitacao im({.oraculo = false});
    resultado(im, protocoloDe(enviar(im, lote({{id(1), s1000(1)}}))));
    im.gravarRoteiro(R"({"recusar": [{"cpf": "11111111111", "ocorrencia": 1234, "descricao": "CPF bloqueado."}]})");
    const std::string p = protocoloDe(enviar(im, lote({{id(2), s2200(2, "52998224725", "M1")},
                                                       {id(3), s2200(3, "52998224725", "M2")},
                                                       {id(4), s2205(4, "52998224725")},
                                                       {id(5), s2205(5, "12345678909")},
                                                       {id(6), s2206(6, "52998224725", "M1")},
                                                       {id(7), s2206(7, "52998224725", "M9")},
                                                       {id(8), s2200(8, "11111111111", "M3")}},
                                                      2)));
    const std::string res = resultado(im, p);
    EXPECT_EQ(codigosEventos(res), (std::vector<std::string>{"201", "401", "201", "401", "201", "401", "401"})) << res;
    EXPECT_EQ(valores(res, "codigo"), (std::vector<std::string>{"9022", "9023", "9023", "1234"}));
    EXPECT_EQ(valores(res, "nrRecibo").size(), 3u);
}

TEST(ImitacaoEstado, TabelaSemEmpregadorECodigoInexistente) {
    Imitacao im({.oraculo = false});
    std::string res = resultado(im, protocoloDe(enviar(im, lote({{id(1), s1010(1, "inclusao", "A")}}))));
    EXPECT_EQ(valor(res, "codigo"), "9021");
    res = resultado(im, protocoloDe(enviar(im, lote({{id(2), s1000(2)},
                                                    {id(3), s1010(3, "alteracao", "A")},
                                                    {id(4), s1010(4, "inclusao", "A")},
                                                    {id(5), s1010(5, "exclusao", "A")},
                                                    {id(6), s1010(6, "exclusao", "A")}}))));
    EXPECT_EQ(codigosEventos(res), (std::vector<std::string>{"201", "401", "201", "201", "401"}));
    EXPECT_EQ(valores(res, "codigo"), (std::vector<std::string>{"9020", "9020"}));
}

// ---------------------------------------------------------------- connection and concurrency

TEST(ImitacaoConexao, RespostaPerdidaEReenvioDevolveOPrimeiroRecibo) {
    Imitacao im({.oraculo = false});
    im.gravarRoteiro(R"({"fechar": 1})");
    const std::string loteXml = lote({{id(1), s1000(1)}, {id(2), s1010(2, "inclusao", "A")}});
    const RespostaHttp perdida = enviar(im, loteXml);
    EXPECT_NE(perdida.curl, 0);
    EXPECT_EQ(perdida.http, "000");

    const std::string p = protocoloDe(enviar(im, loteXml));
    const std::string res = resultado(im, p);
    EXPECT_EQ(contar(res, "evtDupl=\"true\""), 2u) << res;
    EXPECT_EQ(codigosEventos(res), (std::vector<std::string>{"201", "201"}));
    // The receipts were issued when the lost batch was processed.
    EXPECT_EQ(valores(res, "nrRecibo"),
              (std::vector<std::string>{"1.2.0000000000000000001", "1.2.0000000000000000002"}));
    EXPECT_NE(valor(res, "protocoloEnvioLote"), p);
}

TEST(ImitacaoConexao, DoisClientesAoMesmoTempoSaoAtendidosEmParalelo) {
    Imitacao im({.oraculo = false});
    im.gravarRoteiro(R"({"dormir": 1})");
    RespostaHttp a, b;
    std::thread ta([&] { a = enviar(im, lote({{id(1), s1000(1)}})); });
    std::thread tb([&] { b = consultar(im, "1.2.0000000000000000001"); });
    ta.join();
    tb.join();
    EXPECT_EQ(a.http, "200");
    EXPECT_EQ(b.http, "200");
    std::vector<std::string> inicios, fins, sujeitos;
    for (const auto& e : fs::directory_iterator(im.captura())) {
        if (e.path().extension() != ".json") continue;
        const std::string j = lerTexto(e.path());
        auto campo = [&](const std::string& k) {
            const size_t p = j.find("\"" + k + "\": \"") + k.size() + 5;
            return j.substr(p, j.find('"', p) - p);
        };
        inicios.push_back(campo("inicio"));
        fins.push_back(campo("fim"));
        sujeitos.push_back(campo("sujeito"));
    }
    ASSERT_EQ(inicios.size(), 2u);
    EXPECT_LT(inicios[0], fins[1]);
    EXPECT_LT(inicios[1], fins[0]);
    EXPECT_NE(sujeitos[0].find("CN=EMPRESA TESTE LTDA:11222333000181"), std::string::npos);
}

// ---------------------------------------------------------------- every answer against the schemas

namespace {

// The eSocial answer inside the SOAP Result, unescaped when it came as text.
std::string extrairResultado(const std::string& resposta, const std::string& metodo, const fs::path& pasta) {
    const std::string arq = (pasta / "soap.xml").string();
    gravarTexto(arq, resposta);
    const std::string result = "//*[local-name()='" + metodo + "Result']";
    Saida s = executar("xmllint --xpath " + aspas("count(" + result + "/*)") + " " + aspas(arq), false);
    if (s.texto.rfind("0", 0) == 0)
        s = executar("xmllint --xpath " + aspas("string(" + result + ")") + " " + aspas(arq), false);
    else
        s = executar("xmllint --xpath " + aspas(result + "/*") + " " + aspas(arq), false);
    return s.texto;
}

std::string validar(const std::string& xml, const std::string& schema, const fs::path& pasta) {
    const std::string arq = (pasta / "r.xml").string();
    gravarTexto(arq, xml);
    const Saida s = executar("xmllint --noout --nonet --schema " + aspas(pastaSchemas() + schema) + " " + aspas(arq));
    return s.codigo == 0 ? "" : s.texto;
}

}  // namespace

TEST(ImitacaoRespostas, TodaRespostaDeTodoCenarioValidaPelosSchemasDoGoverno) {
    Imitacao im({.oraculo = false, .aguardar = 0});
    PastaTemporaria t;
    std::vector<std::pair<std::string, RespostaHttp>> envios, consultas;

    envios.push_back({"recusado", enviar(im, lote({{id(1), s1000(1, "inclusao", "E", 1)}}))});
    envios.push_back({"recusado pelo roteiro", enviar(im, lote({{id(1), s1000(1)}}), "ocorrencias_lote=2")});
    envios.push_back({"ns2", enviar(im, lote({{id(1), s1000(1)}}), "resultado=ns2")});
    const std::string p1 = valor(envios.back().second.corpo, "protocoloEnvio");
    im.gravarRoteiro(R"({"recusar": [{"tipo": "S-1010", "codigo": "B|FOLHA"}],
                         "advertir": [{"tipo": "S-1010", "codigo": "A|FOLHA", "modo": "202"},
                                      {"tipo": "S-1010", "codigo": "C|FOLHA"}],
                         "totalizador": [{"tipo": "S-1010"}]})");
    envios.push_back({"escapado", enviar(im, lote({{id(2), s1010(2, "inclusao", "A")},
                                                   {id(3), s1010(3, "inclusao", "B")},
                                                   {id(4), s1010(4, "inclusao", "C")},
                                                   {id(5), s1010(5, "inclusao", "C")}}),
                                          "resultado=escapado")});
    const std::string p2 =
        valor(extrairResultado(envios.back().second.corpo, "EnviarLoteEventos", t.caminho()), "protocoloEnvio");
    im.gravarRoteiro("{}");
    envios.push_back({"duplicados", enviar(im, lote({{id(1), s1000(1)}, {id(2), s1010(2, "inclusao", "A")}}))});
    const std::string p3 = valor(envios.back().second.corpo, "protocoloEnvio");
    ASSERT_FALSE(p1.empty() || p2.empty() || p3.empty())
        << p1 << "|" << p2 << "|" << p3 << "\n" << envios[2].second.corpo << "\n" << envios[3].second.corpo;

    consultas.push_back({"101", consultar(im, p1, "aguardar=5")});
    consultas.push_back({"201 ns2", consultar(im, p1, "resultado=ns2")});
    consultas.push_back({"201 com advertências, recusa e totalizador", consultar(im, p2)});
    consultas.push_back({"201 escapado", consultar(im, p2, "resultado=escapado")});
    consultas.push_back({"evtDupl", consultar(im, p3)});
    consultas.push_back({"301", consultar(im, p3, "consulta_lote=301")});
    consultas.push_back({"402", consultar(im, p3, "consulta_lote=402")});
    consultas.push_back({"protocolo desconhecido", consultar(im, "9.9.0000000000000000000")});

    // The scenarios above produce what they claim.
    const std::string r2 = extrairResultado(consultas[2].second.corpo, "ConsultarLoteEventos", t.caminho());
    EXPECT_EQ(codigosEventos(r2), (std::vector<std::string>{"202", "401", "201", "401"}));
    EXPECT_EQ(contar(r2, "<tot tipo=\"S5001\">"), 2u);
    EXPECT_EQ(contar(consultas[4].second.corpo, "evtDupl=\"true\""), 2u);
    EXPECT_EQ(valor(consultas[5].second.corpo, "cdResposta"), "301");
    EXPECT_EQ(valor(consultas[0].second.corpo, "cdResposta"), "101");

    int internos = 0;
    for (const auto& [nome, r] : envios) {
        ASSERT_EQ(r.http, "200") << nome;
        const std::string x = extrairResultado(r.corpo, "EnviarLoteEventos", t.caminho());
        ASSERT_NE(x.find("retornoEnvioLoteEventos"), std::string::npos) << nome << "\n" << r.corpo;
        EXPECT_EQ(validar(x, "RetornoEnvioLoteEventos-v1_1_0.xsd", t.caminho()), "") << nome << "\n" << x;
    }
    for (const auto& [nome, r] : consultas) {
        ASSERT_EQ(r.http, "200") << nome;
        const std::string x = extrairResultado(r.corpo, "ConsultarLoteEventos", t.caminho());
        ASSERT_NE(x.find("retornoProcessamentoLoteEventos"), std::string::npos) << nome << "\n" << r.corpo;
        EXPECT_EQ(validar(x, "RetornoProcessamentoLote-v1_3_0.xsd", t.caminho()), "") << nome << "\n" << x;
        const std::string arq = (t.caminho() / "c.xml").string();
        gravarTexto(arq, x);
        const std::string caminho = "//*[local-name()='evento']/*[local-name()='retornoEvento']/*";
        const int n = std::stoi("0" + executar("xmllint --xpath " + aspas("count(" + caminho + ")") + " " + aspas(arq), false).texto);
        for (int i = 1; i <= n; ++i) {
            const std::string ev = executar(
                "xmllint --xpath " + aspas("(" + caminho + ")[" + std::to_string(i) + "]") + " " + aspas(arq), false).texto;
            EXPECT_EQ(validar(ev, "RetornoEvento-v1_2_0.xsd", t.caminho()), "") << nome << "\n" << ev;
            ++internos;
        }
    }
    EXPECT_EQ(internos, 1 + 4 + 4 + 2);
}

TEST(ImitacaoRoteiro, FalhasContadasPorVersaoDoRoteiro) {
    Imitacao im({.oraculo = false});
    im.gravarRoteiro(R"({"http500": {"vezes": 2, "em": "consulta"}, "corpo_vazio": {"vezes": 1, "em": "consulta"}})");
    const std::string p = protocoloDe(enviar(im, lote({{id(1), s1000(1)}})));  // not a query: served
    std::vector<std::string> codigos;
    for (int i = 0; i < 3; ++i) {
        const RespostaHttp r = consultar(im, p);
        codigos.push_back(r.http);
        if (r.http == "500") { EXPECT_EQ(valor(r.corpo, "faultstring"), "Erro interno simulado pelo roteiro."); }
        if (i == 2) { EXPECT_NE(r.corpo.find("<s:Body></s:Body>"), std::string::npos) << r.corpo; }
    }
    EXPECT_EQ(codigos, (std::vector<std::string>{"500", "500", "200"}));
    EXPECT_EQ(valor(consultar(im, p).corpo, "cdResposta"), "201");  // the empty answer stood for the 101
    // A rewritten script starts its counts again.
    im.gravarRoteiro(R"({"http500": 1})");
    EXPECT_EQ(consultar(im, p).http, "500");
    EXPECT_EQ(consultar(im, p).http, "200");
}

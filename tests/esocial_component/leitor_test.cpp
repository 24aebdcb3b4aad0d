// XML reader: levels, fields, attributes, the "missing reads empty" rule,
// and the component's errors.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "excecoes.h"
#include "leitor.h"

using namespace zorv::esocial;
using zorv::Moeda;

namespace {

std::string fixture(const std::string& nome) { return std::string(ZORV_FIXTURES_ESOCIAL) + "/" + nome; }

void carregar(TLeitor& l, const std::string& nome) {
    std::ifstream f(fixture(nome), std::ios::binary);
    ASSERT_TRUE(f) << nome;
    ASSERT_TRUE(l.CarregarArquivo(f));
}

TEST(EsocialLeitor, RespostaDeEnvioAceita) {
    TLeitor l;
    carregar(l, "retorno_envio_lote_aceito.xml");
    EXPECT_NE(l.rExtrai(1, "retornoEnvioLoteEventos"), "");
    l.rExtrai(2, "status");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 201);
    EXPECT_EQ(l.rCampo(tcStr, "descResposta").texto(), "Lote Recebido com Sucesso.");
    // Field names are compared without case.
    EXPECT_EQ(l.rCampo(tcInt, "CDRESPOSTA").inteiro(), 201);
    l.rExtrai(3, "ocorrencias");
    EXPECT_EQ(l.Grupo(), "");
    l.rExtrai(2, "dadosRecepcaoLote");
    EXPECT_EQ(l.rCampo(tcDatHor, "dhRecepcao").dataHora(), DataHora::dataHora(2018, 9, 15, 14, 30, 7));
    EXPECT_EQ(l.rCampo(tcStr, "protocoloEnvio").texto(), "1.1.0000000000000000042");
    l.rExtrai(2, "ideTransmissor");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc").texto(), "12345678000190");
}

TEST(EsocialLeitor, OcorrenciasEmOrdemComEntidadesDecodificadasUmaVez) {
    TLeitor l;
    carregar(l, "retorno_envio_lote_erro.xml");
    l.rExtrai(1, "retornoEnvioLoteEventos");
    l.rExtrai(2, "status");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 401);
    l.rExtrai(3, "ocorrencias");
    struct Esperada {
        int64_t codigo;
        const char* descricao;
        int64_t tipo;
        const char* localizacao;
    } esperadas[] = {
        {129, "O certificado digital não pertence ao transmissor.", 1, "/eSocial/envioLoteEventos/ideTransmissor"},
        {142, "Valor de <nrInsc> diferente do empregador & do transmissor.", 1, ""},
        {-7, "Texto escapado duas vezes: &lt;tpInsc&gt;", 2, "/eSocial/envioLoteEventos/ideEmpregador/tpInsc"},
    };
    int i = 0;
    while (!l.rExtrai(4, "ocorrencia", "", i + 1).empty()) {
        ASSERT_LT(i, 3);
        SCOPED_TRACE(i);
        EXPECT_EQ(l.rCampo(tcInt, "codigo").inteiro(), esperadas[i].codigo);
        EXPECT_EQ(l.rCampo(tcStr, "descricao").texto(), esperadas[i].descricao);
        EXPECT_EQ(l.rCampo(tcInt, "tipo").inteiro(), esperadas[i].tipo);
        EXPECT_EQ(l.rCampo(tcStr, "localizacao").texto(), esperadas[i].localizacao);
        ++i;
    }
    EXPECT_EQ(i, 3);
    // The raw content keeps the text as the answer wrote it.
    l.rExtrai(4, "ocorrencia", "", 3);
    EXPECT_EQ(l.rCampo(tcEsp, "descricao").texto(), "Texto escapado duas vezes: &amp;lt;tpInsc&amp;gt;");
}

TEST(EsocialLeitor, RespostaDeConsultaComEventosAninhados) {
    TLeitor l;
    carregar(l, "retorno_processamento_lote.xml");
    ASSERT_NE(l.rExtrai(1, "retornoProcessamentoLoteEventos"), "");
    l.rExtrai(2, "dadosProcessamentoLote");
    EXPECT_EQ(l.rCampo(tcStr, "versaoAplicativoProcessamentoLote").texto(), "2.1.0");
    ASSERT_NE(l.rExtrai(2, "retornoEventos"), "");

    // First event: accepted, with a receipt and a totaliser.
    ASSERT_NE(l.rExtrai(3, "evento", "", 1), "");
    EXPECT_EQ(l.rAtributo("Id="), "ID1123456780000002018091514300500001");
    EXPECT_EQ(l.rAtributo("evtDupl="), "true");
    // The wrapper retornoEvento holds an eSocial with another retornoEvento:
    // the group taken out is the whole wrapper.
    const std::string envoltorio = l.rExtrai(4, "retornoEvento");
    EXPECT_TRUE(std::regex_search(envoltorio, std::regex("</eSocial>\\s*</retornoEvento>$"))) << envoltorio;
    ASSERT_NE(l.rExtrai(4, "eSocial"), "");
    ASSERT_NE(l.rExtrai(5, "retornoEvento"), "");
    EXPECT_EQ(l.rAtributo("Id="), "ID1123456780000002018091514300700009");
    l.rExtrai(6, "recepcao");
    EXPECT_EQ(l.rCampo(tcStr, "tpAmb").texto(), "2");
    EXPECT_EQ(l.rCampo(tcStr, "protocoloEnvioLote").texto(), "1.1.201809.0000000000000000042");
    l.rExtrai(6, "processamento");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 201);
    EXPECT_EQ(l.rCampo(tcDatHor, "dhProcessamento").dataHora(), DataHora::dataHora(2018, 9, 15, 14, 35, 10));
    EXPECT_EQ(l.rExtrai(7, "ocorrencias"), "");
    l.rExtrai(6, "recibo");
    EXPECT_EQ(l.rCampo(tcStr, "nrRecibo").texto(), "1.2.0000000000000000001");
    const std::string tot = l.rExtrai(4, "tot", "", 1);
    ASSERT_FALSE(tot.empty());
    EXPECT_EQ(l.rAtributo("tipo"), "S5001");
    EXPECT_NE(tot.find("<evtBasesTrab Id=\"ID1123456780000002018091514351000001\"/>"), std::string::npos);
    EXPECT_EQ(l.rExtrai(4, "tot", "", 2), "");

    // Second event: rejected, two occurrences, no receipt, not a duplicate.
    ASSERT_NE(l.rExtrai(3, "evento", "", 2), "");
    EXPECT_EQ(l.rAtributo("Id="), "ID1123456780000002018091514300500002");
    EXPECT_EQ(l.rAtributo("evtDupl="), "");
    l.rExtrai(4, "eSocial");
    l.rExtrai(5, "retornoEvento");
    l.rExtrai(6, "processamento");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 401);
    l.rExtrai(7, "ocorrencias");
    EXPECT_NE(l.rExtrai(8, "ocorrencia", "", 2), "");
    EXPECT_EQ(l.rCampo(tcStr, "descricao").texto(), "Salário informado: 1234,56.");
    EXPECT_EQ(l.rExtrai(8, "ocorrencia", "", 3), "");
    l.rExtrai(8, "ocorrencia", "", 1);
    EXPECT_EQ(l.rCampo(tcStr, "descricao").texto(), "Data de admissão posterior à data de recepção.");
    EXPECT_EQ(l.rExtrai(6, "recibo"), "");
    EXPECT_EQ(l.rCampo(tcStr, "nrRecibo").texto(), "");

    EXPECT_EQ(l.rExtrai(3, "evento", "", 3), "");
}

TEST(EsocialLeitor, ConsultaEmAndamento) {
    TLeitor l;
    carregar(l, "retorno_processamento_em_andamento.xml");
    ASSERT_NE(l.rExtrai(1, "retornoProcessamentoLoteEventos"), "");
    l.rExtrai(2, "status");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 101);
    EXPECT_EQ(l.rCampo(tcInt, "tempoEstimadoConclusao").inteiro(), 30);
    EXPECT_EQ(l.rExtrai(2, "retornoEventos"), "");
    EXPECT_EQ(l.rExtrai(2, "ideEmpregador"), "");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc").texto(), "");
}

TEST(EsocialLeitor, ContratoDeAdmissao) {
    TLeitor l;
    carregar(l, "retorno_evento_admissao.xml");
    l.rExtrai(1, "retornoEvento");
    // The event's employer comes first; the contract has its own.
    l.rExtrai(2, "ideEmpregador");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc").texto(), "12345678");
    l.rExtrai(2, "recibo");
    l.rExtrai(3, "contrato");
    l.rExtrai(4, "ideEmpregador");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc").texto(), "12345678000190");
    l.rExtrai(4, "trabalhador");
    EXPECT_EQ(l.rCampo(tcStr, "nmTrab").texto(), "José D'Ávila & Filhos");
    l.rExtrai(4, "infoCeletista");
    EXPECT_EQ(l.rCampo(tcDat, "dtAdm").dataHora(), DataHora::data(2018, 3, 5));
    l.rExtrai(4, "infoContrato");
    EXPECT_EQ(l.rCampo(tcInt, "codCateg").inteiro(), 101);
    l.rExtrai(5, "funcao");
    EXPECT_EQ(l.rCampo(tcStr, "codCBO").texto(), "422105");
    l.rExtrai(5, "cargo");
    EXPECT_EQ(l.rCampo(tcStr, "codCBO").texto(), "411010");
    l.rExtrai(4, "remuneracao");
    EXPECT_EQ(l.rCampo(tcDe2, "vrSalFx").moeda(), Moeda::deCentavos(175435));
    l.rExtrai(4, "duracao");
    EXPECT_EQ(l.rCampo(tcDat, "dtTerm").dataHora(), DataHora{});
    l.rExtrai(4, "horContratual");
    int horarios = 0, intervalos = 0;
    while (!l.rExtrai(5, "horario", "", horarios + 1).empty()) {
        ++horarios;
        while (!l.rExtrai(6, "horarioIntervalo", "", intervalos + 1).empty()) {
            EXPECT_EQ(l.rCampo(tcInt, "durInterv").inteiro(), 60);
            ++intervalos;
        }
    }
    EXPECT_EQ(horarios, 2);
    EXPECT_EQ(intervalos, 1);
    l.rExtrai(5, "horario", "", 2);
    EXPECT_EQ(l.rCampo(tcInt, "durJornada").inteiro(), 240);
    EXPECT_EQ(l.rExtrai(6, "horarioIntervalo"), "");
}

TEST(EsocialLeitor, GruposAninhadosDeMesmoNome) {
    TLeitor l;
    l.setArquivo("<raiz><dados><item><dados>interno</dados></item><fim>1</fim></dados>"
                 "<dados><fim>2</fim></dados></raiz>");
    const std::string g = l.rExtrai(1, "dados");
    EXPECT_EQ(g, "<dados><item><dados>interno</dados></item><fim>1</fim></dados>");
    EXPECT_EQ(l.rCampo(tcInt, "fim").inteiro(), 1);
    // The inner group of the same name is not counted as the second one.
    l.rExtrai(1, "dados", "", 2);
    EXPECT_EQ(l.rCampo(tcInt, "fim").inteiro(), 2);
    EXPECT_EQ(l.rExtrai(1, "dados", "", 3), "");
    l.rExtrai(1, "item");
    EXPECT_EQ(l.rExtrai(2, "dados"), "<dados>interno</dados>");
    EXPECT_EQ(l.Nivel(1), "<item><dados>interno</dados></item>");
}

TEST(EsocialLeitor, GrupoAusenteEsvaziaNivelEGrupo) {
    TLeitor l;
    l.setArquivo("<a><b><c>1</c><d>2,5</d></b></a>");
    l.rExtrai(1, "a");
    l.rExtrai(2, "b");
    EXPECT_EQ(l.rCampo(tcInt, "c").inteiro(), 1);
    EXPECT_EQ(l.rExtrai(2, "x"), "");
    EXPECT_EQ(l.Grupo(), "");
    EXPECT_EQ(l.Nivel(2), "");
    EXPECT_EQ(l.rCampo(tcStr, "c").texto(), "");
    EXPECT_EQ(l.rCampo(tcInt, "c").inteiro(), 0);
    EXPECT_EQ(l.rCampo(tcDe2, "d").moeda(), Moeda{});
    EXPECT_EQ(l.rCampo(tcDat, "c").dataHora(), DataHora{});
    EXPECT_EQ(l.rAtributo("Id="), "");
    EXPECT_EQ(l.rExtrai(3, "c"), "");  // nothing below a missing level
    // Names of groups are compared with their case.
    EXPECT_EQ(l.rExtrai(2, "B"), "");
    // Levels outside 1..10 find nothing.
    EXPECT_EQ(l.rExtrai(11, "a"), "");
    EXPECT_EQ(l.rExtrai(0, "a"), "");
}

TEST(EsocialLeitor, Campos) {
    TLeitor l;
    l.setGrupo("<g><neg>-12</neg><vazio></vazio><txt>abc</txt>"
               "<dv>1234,56</dv><dp> 1234.56 </dp><dn>-0,5</dn><dx>1.2.3</dx>"
               "<dt>2018-09-15</dt><dh>2018-09-15T14:30:05.123-03:00</dh><hr>07:05:09</hr>"
               "<dc>20180915</dc><dvc>15/09/2018</dvc><dm>2018-02-30</dm><dl>20x8-09-15</dl>"
               "<ent>&amp;lt;a&amp;gt; &#xE7;&#39;</ent></g>");
    struct Inteiro {
        const char* tag;
        int64_t valor;
    } inteiros[] = {{"neg", -12}, {"vazio", 0}, {"txt", 0}, {"ausente", 0}};
    for (const auto& c : inteiros) EXPECT_EQ(l.rCampo(tcInt, c.tag).inteiro(), c.valor) << c.tag;

    struct Dec {
        const char* tag;
        const char* texto;
    } decimais[] = {{"dv", "1234.56"}, {"dp", "1234.56"}, {"dn", "-0.5"}, {"dx", "0"}, {"vazio", "0"}};
    for (const auto& c : decimais) {
        const Valor v = l.rCampo(tcDe2, c.tag);
        EXPECT_EQ(v, Valor(Decimal{c.texto})) << c.tag;
    }
    EXPECT_EQ(l.rCampo(tcDe2, "dv").moeda(), Moeda::deCentavos(123456));
    EXPECT_EQ(l.rCampo(tcDe4, "dn").moeda(), Moeda::deBruto(-5000));

    EXPECT_EQ(l.rCampo(tcDat, "dt").dataHora(), DataHora::data(2018, 9, 15));
    EXPECT_EQ(l.rCampo(tcDat, "dh").dataHora(), DataHora::data(2018, 9, 15));
    EXPECT_EQ(l.rCampo(tcDatHor, "dh").dataHora(), DataHora::dataHora(2018, 9, 15, 14, 30, 5));
    EXPECT_EQ(l.rCampo(tcHor, "hr").dataHora(), DataHora::horario(7, 5, 9));
    EXPECT_EQ(l.rCampo(tcDatCFe, "dc").dataHora(), DataHora::data(2018, 9, 15));
    EXPECT_EQ(l.rCampo(tcDatVcto, "dvc").dataHora(), DataHora::data(2018, 9, 15));
    EXPECT_EQ(l.rCampo(tcDat, "vazio").dataHora(), DataHora{});
    EXPECT_THROW(l.rCampo(tcDat, "dm"), std::invalid_argument);
    EXPECT_THROW(l.rCampo(tcDat, "dl"), std::invalid_argument);
    EXPECT_THROW(l.rCampo(tcDatHor, "dt"), std::invalid_argument);

    // Entities are decoded once: an escaped entity stays an entity.
    EXPECT_EQ(l.rCampo(tcStr, "ent").texto(), "&lt;a&gt; ç'");

    for (TpcnTipoCampo t : {tcBoolStr, tcStrOrig, tcNumStr}) {
        try {
            l.rCampo(t, "neg");
            ADD_FAILURE() << "aceitou o tipo " << t;
        } catch (const EDFeException& e) {
            EXPECT_STREQ(e.what(), "Tag <neg> com conteúdo inválido. -12");
        }
    }
}

TEST(EsocialLeitor, CampoDepoisDaTagDeParada) {
    TLeitor l;
    l.setGrupo("<evento><recepcao><protocolo>P1</protocolo></recepcao>"
               "<recibo><nrRecibo>R1</nrRecibo></recibo></evento>");
    EXPECT_EQ(l.rCampo(tcStr, "nrRecibo", "recibo").texto(), "");
    EXPECT_EQ(l.rCampo(tcStr, "nrRecibo", "outro").texto(), "R1");
    EXPECT_EQ(l.rCampo(tcStr, "protocolo", "recibo").texto(), "P1");
}

TEST(EsocialLeitor, Atributos) {
    TLeitor l;
    const std::string id = "ID1123456780000002018091514300500001";
    l.setGrupo("<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtAdmissao/v02_04_02\">"
               "<evtAdmissao Id=\"" + id + "\"><ideEvento/></evtAdmissao></eSocial>");
    EXPECT_EQ(l.rAtributo("Id="), id);
    EXPECT_EQ(l.rAtributo(" Id "), id);
    EXPECT_EQ(l.rAtributo("xmlns="), "http://www.esocial.gov.br/schema/evt/evtAdmissao/v02_04_02");
    EXPECT_EQ(l.rAtributo("Versao="), "");

    l.setGrupo("<lote><a Id='primeiro'/><b><c Id=\"segundo &amp; &#x41;\"/></b></lote>");
    EXPECT_EQ(l.rAtributo("Id="), "primeiro");
    EXPECT_EQ(l.rAtributo("Id=", "b"), "segundo & A");
    EXPECT_EQ(l.rAtributo("Id=", "<c"), "segundo & A");
    EXPECT_EQ(l.rAtributo("Id=", "inexistente"), "primeiro");
}

TEST(EsocialLeitor, FragmentoOuTextoSemMarcacao) {
    TLeitor l;
    // Several roots: read as a fragment.
    l.setArquivo("<a><x>1</x></a><a><x>2</x></a>");
    l.rExtrai(1, "a", "", 2);
    EXPECT_EQ(l.rCampo(tcInt, "x").inteiro(), 2);
    l.setArquivo("isto não é xml");
    EXPECT_EQ(l.rExtrai(1, "a"), "");
    l.setArquivo("");
    EXPECT_EQ(l.rExtrai(1, "a"), "");
}

// An answer that is not well-formed is a failed reading, never a status: a
// truncated send answer used to read as 201 with its protocol cut short.
TEST(EsocialLeitor, RespostaMalFormadaFalhaALeitura) {
    const auto ler = [](const std::string& nome) {
        std::ifstream f(fixture(nome), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    const std::string envio = ler("retorno_envio_lote_aceito.xml");
    const std::string consulta = ler("retorno_processamento_lote.xml");
    ASSERT_FALSE(envio.empty());
    ASSERT_FALSE(consulta.empty());
    const size_t statusDoEvento = consulta.find("<cdResposta>201", consulta.find("<processamento>"));
    ASSERT_NE(statusDoEvento, std::string::npos);
    const std::string paginaDeErro =
        "<!DOCTYPE html>\n"
        "<html>\n"
        "<head><meta charset=\"utf-8\"><title>503 Service Unavailable</title></head>\n"
        "<body><h1>Serviço indisponível</h1><p>Tente mais tarde.<br></p></body>\n"
        "</html>\n";
    struct Caso {
        const char* nome;
        std::string texto;
        const char* raiz;
        int linha;  // where the text breaks
    } casos[] = {
        {"envio cortado no protocolo", envio.substr(0, envio.find("0042</protocoloEnvio>")), "retornoEnvioLoteEventos", 19},
        {"envio sem a raiz fechada", envio.substr(0, envio.rfind("</eSocial>")), "retornoEnvioLoteEventos", 22},
        {"envio só com a declaração", envio.substr(0, envio.find("?>") + 2), "retornoEnvioLoteEventos", 1},
        {"consulta cortada no status de um evento", consulta.substr(0, statusDoEvento + 14),
         "retornoProcessamentoLoteEventos", 40},
        {"página de erro HTML", paginaDeErro, "retornoEnvioLoteEventos", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLeitor l;
        l.setArquivo(c.texto);
        try {
            l.rExtrai(1, c.raiz);
            FAIL() << "lido";
        } catch (const EDFeException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Erro ao interpretar o XML: texto mal formado na linha " + std::to_string(c.linha));
        }
        EXPECT_EQ(l.Grupo(), "");
        EXPECT_EQ(l.Nivel(1), "");
        // Every later extraction fails the same way; nothing reads as a status.
        EXPECT_THROW(l.rExtrai(2, "status"), EDFeException);
        EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 0);
        EXPECT_EQ(l.rCampo(tcStr, "protocoloEnvio").texto(), "");
    }

    // A group set directly is held to the same rule, and the previous group
    // is not read in its place.
    TLeitor l;
    l.setGrupo("<status><cdResposta>201</cdResposta></status>");
    EXPECT_THROW(l.setGrupo(envio.substr(0, envio.find("</status>"))), EDFeException);
    EXPECT_EQ(l.Grupo(), "");
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").inteiro(), 0);
}

TEST(EsocialLeitor, GrupoFechadoPorOutroNome) {
    TLeitor l;
    l.setArquivo("<r><ini>1</ini><meio>2</meio><fim>3</fim><ini>4</ini><fim>5</fim></r>");
    EXPECT_EQ(l.rExtrai(1, "ini", "fim"), "<ini>1</ini><meio>2</meio><fim>3</fim>");
    EXPECT_EQ(l.rCampo(tcInt, "meio").inteiro(), 2);
    EXPECT_EQ(l.rExtrai(1, "ini", "fim", 2), "<ini>4</ini><fim>5</fim>");
    // The cut need not balance its tags: it is a piece of a well-formed text.
    l.setArquivo("<r><ini><b>1</b></ini><c><fim>3</fim></c></r>");
    EXPECT_EQ(l.rExtrai(1, "ini", "fim"), "<ini><b>1</b></ini><c><fim>3</fim>");
    EXPECT_EQ(l.rCampo(tcInt, "b").inteiro(), 1);
    EXPECT_EQ(l.rCampo(tcInt, "fim").inteiro(), 3);
}

TEST(EsocialErros, HierarquiaEMensagem) {
    const std::string msg = "Falha na validação dos dados do evento: evtAdmissao-v02_04_02\r\n";
    try {
        throw EeSocialException(msg);
    } catch (const EDFeException& e) {
        EXPECT_EQ(e.what(), msg);
        EXPECT_NE(dynamic_cast<const EeSocialException*>(&e), nullptr);
    }
    try {
        throw EDFeExceptionNoPrivateKey("Chave privada não encontrada");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Chave privada não encontrada");
        EXPECT_NE(dynamic_cast<const EDFeException*>(&e), nullptr);
        EXPECT_EQ(dynamic_cast<const EeSocialException*>(&e), nullptr);
    }
}

}  // namespace

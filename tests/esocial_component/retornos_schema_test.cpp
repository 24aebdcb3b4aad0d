// The answer fixtures are real answers: they satisfy the government's return
// schemas, so the reader is tested on the shapes the web services send.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>

namespace {

// The repository's copy of the official files, in the package's layout: the
// event return schema imports the signature schema from ../xmldsig/.
std::string pastaSchemas() { return ZORV_SCHEMAS_ESOCIAL "/v02_04_02/"; }

std::string fixture(const std::string& nome) { return std::string(ZORV_FIXTURES_ESOCIAL) + "/" + nome; }

struct Schema {
    xmlSchemaPtr schema = nullptr;
    explicit Schema(const std::string& caminho) {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.c_str());
        if (p) {
            schema = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
        }
    }
    ~Schema() {
        if (schema) xmlSchemaFree(schema);
    }
    // 0 when valid.
    int validar(xmlDocPtr doc) const {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
        const int r = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
        return r;
    }
};

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Doc lerArquivo(const std::string& caminho) { return Doc(xmlReadFile(caminho.c_str(), nullptr, XML_PARSE_NONET), &xmlFreeDoc); }

Doc lerTexto(const std::string& t) {
    return Doc(xmlReadMemory(t.data(), int(t.size()), nullptr, "UTF-8", XML_PARSE_NONET), &xmlFreeDoc);
}

TEST(EsocialRetornosSchema, FixturesValidas) {
    struct Caso {
        const char* fixture;
        const char* schema;
    } casos[] = {
        {"retorno_envio_lote_aceito.xml", "RetornoEnvioLoteEventos-v1_1_0.xsd"},
        {"retorno_envio_lote_erro.xml", "RetornoEnvioLoteEventos-v1_1_0.xsd"},
        {"retorno_processamento_lote.xml", "RetornoProcessamentoLote-v1_3_0.xsd"},
        {"retorno_processamento_em_andamento.xml", "RetornoProcessamentoLote-v1_3_0.xsd"},
        {"retorno_evento_admissao.xml", "RetornoEvento-v1_2_0.xsd"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fixture);
        Schema s(pastaSchemas() + c.schema);
        ASSERT_NE(s.schema, nullptr) << c.schema;
        Doc d = lerArquivo(fixture(c.fixture));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(s.validar(d.get()), 0);
    }
}

// Inside the batch answer each event's return is not checked by the batch
// schema; it is checked here against the event return schema.
TEST(EsocialRetornosSchema, RetornoDeCadaEventoDoLote) {
    Schema s(pastaSchemas() + "RetornoEvento-v1_2_0.xsd");
    ASSERT_NE(s.schema, nullptr);
    Doc lote = lerArquivo(fixture("retorno_processamento_lote.xml"));
    ASSERT_NE(lote, nullptr);
    int eventos = 0;
    for (xmlNodePtr n = xmlDocGetRootElement(lote.get()); n;) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "eSocial") &&
            n != xmlDocGetRootElement(lote.get()) && n->parent &&
            xmlStrEqual(n->parent->name, BAD_CAST "retornoEvento")) {
            Doc d(xmlNewDoc(BAD_CAST "1.0"), &xmlFreeDoc);
            xmlDocSetRootElement(d.get(), xmlDocCopyNode(n, d.get(), 1));
            EXPECT_EQ(s.validar(d.get()), 0) << "evento " << eventos + 1;
            ++eventos;
        }
        // Document order.
        if (n->children) n = n->children;
        else {
            while (n && !n->next) n = n->parent;
            if (n) n = n->next;
        }
    }
    EXPECT_EQ(eventos, 2);
}

// The validation really checks: a status without its code is refused.
TEST(EsocialRetornosSchema, RespostaInvalidaRecusada) {
    Schema s(pastaSchemas() + "RetornoEnvioLoteEventos-v1_1_0.xsd");
    ASSERT_NE(s.schema, nullptr);
    Doc d = lerTexto(
        "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0\">"
        "<retornoEnvioLoteEventos><status><descResposta>x</descResposta></status>"
        "</retornoEnvioLoteEventos></eSocial>");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(s.validar(d.get()), 0);
}

}  // namespace

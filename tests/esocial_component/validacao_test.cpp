// Schema validation: the event's short and full messages, the error file,
// the missing schema and the validators' own messages.
#include <gtest/gtest.h>

#include <regex>

#include "apoio_esocial.h"
#include "excecoes.h"

namespace {

using namespace teste_esocial;

class EsocialValidacao : public ::testing::Test {
protected:
    void SetUp() override {
        configurar(comp, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    }

    PastaSchemas schemas;
    PastaTemporaria salvar;
    TeSocialComp comp;
};

// tpRubr left out: the validator names the element that came instead.
TEST_F(EsocialValidacao, FalhaDeSchemaDoEvento) {
    const std::string curta = "Falha na validação dos dados do evento: evtTabRubrica-v02_04_02\r\n";
    for (bool exibir : {false, true}) {
        SCOPED_TRACE(exibir);
        comp.Configuracoes().Geral().ExibirErroSchema = exibir;
        TEvtRubricaTeste e(comp);
        e.Id = kIdFixo;
        e.omitirTpRubr = true;
        std::string mensagem;
        try {
            e.GerarXML();
            FAIL() << "validou";
        } catch (const std::runtime_error& ex) {
            mensagem = ex.what();
        }
        EXPECT_EQ(e.ErroValidacao, curta);
        EXPECT_EQ(e.ErroValidacaoCompleto.rfind(curta + "\r\n", 0), 0u);
        const std::string validador = e.ErroValidacaoCompleto.substr(curta.size() + 2);
        EXPECT_TRUE(std::regex_search(validador, std::regex("^[0-9]+ - Element '\\{[^}]*\\}codIncCP'")))
            << validador;
        EXPECT_EQ(mensagem, std::string("ID: ") + kIdFixo + "\r\n " + (exibir ? e.ErroValidacaoCompleto : curta));

        // The error file: the signed event, then the full message as a comment.
        const std::string arquivo = lerTexto(salvar.str() + "evtTabRubrica-v02_04_02_error.xml");
        EXPECT_EQ(arquivo, e.XMLAssinado + "\r\n<!--" + e.ErroValidacaoCompleto + "-->");
        EXPECT_EQ(e.XMLAssinado.find("\r\n"), std::string::npos);
    }
}

// libxml2 quotes the refused value in its message; a "--" in it must not end
// the comment of the error file early, or the file is no longer XML.
TEST_F(EsocialValidacao, ArquivoDeErroContinuaXmlComHifensDuplos) {
    TEvtRubricaTeste e(comp);
    e.Id = kIdFixo;
    e.iniValid = "2018--09";
    std::string mensagem;
    try {
        e.GerarXML();
        FAIL() << "validou";
    } catch (const std::runtime_error& ex) {
        mensagem = ex.what();
    }
    EXPECT_NE(mensagem.find("'2018--09'"), std::string::npos) << mensagem;  // the raised text is untouched
    const std::string caminho = salvar.str() + "evtTabRubrica-v02_04_02_error.xml";
    const std::string arquivo = lerTexto(caminho);
    const size_t comentario = arquivo.find("\r\n<!--");
    ASSERT_NE(comentario, std::string::npos);
    EXPECT_EQ(arquivo.substr(0, comentario), e.XMLAssinado);
    EXPECT_NE(arquivo.find("'2018- -09'", comentario), std::string::npos);
    EXPECT_EQ(arquivo.find("--", comentario + 6), arquivo.size() - 3);  // only the comment's end
    const Saida bemFormado = executar("xmllint --noout --nonet " + aspas(caminho));
    EXPECT_EQ(bemFormado.codigo, 0) << bemFormado.texto;
}

// A required element the writer left empty (<observacao/>) reaches the
// schema check as a start and an end tag, and the check names it.
TEST_F(EsocialValidacao, ElementoObrigatorioVazioNoEvento) {
    TEvtRubricaTeste e(comp);
    e.Id = kIdFixo;
    e.observacaoVazia = true;
    EXPECT_THROW(e.GerarXML(), std::runtime_error);
    EXPECT_NE(e.XMLAssinado.find("<codIncSIND>11</codIncSIND><observacao></observacao></dadosRubrica>"),
              std::string::npos);
    EXPECT_TRUE(std::regex_search(e.ErroValidacaoCompleto, std::regex("[0-9]+ - Element '\\{[^}]*\\}observacao'")))
        << e.ErroValidacaoCompleto;
}

TEST_F(EsocialValidacao, SemSalvarNaoGravaArquivoDeErro) {
    comp.Configuracoes().Arquivos().Salvar = false;
    TEvtRubricaTeste e(comp);
    e.omitirTpRubr = true;
    EXPECT_THROW(e.GerarXML(), std::runtime_error);
    EXPECT_FALSE(fs::exists(salvar.str() + "evtTabRubrica-v02_04_02_error.xml"));
    EXPECT_FALSE(fs::exists(salvar.str() + "evtTabRubrica.xml"));
}

TEST_F(EsocialValidacao, SchemaAusente) {
    comp.Configuracoes().Geral().ExibirErroSchema = false;
    PastaTemporaria vazia;
    comp.Configuracoes().Arquivos().setPathSchemas(vazia.str());
    TEvtRubricaTeste e(comp);
    e.Id = kIdFixo;
    const std::string arquivo = vazia.str() + "evtTabRubrica-v02_04_02.xsd";
    try {
        e.GerarXML();
        FAIL() << "validou";
    } catch (const std::runtime_error& ex) {
        EXPECT_EQ(std::string(ex.what()), std::string("ID: ") + kIdFixo + "\r\n Arquivo \r\n" + arquivo +
                                              "\r\nNão encontrado");
    }
    std::string msg;
    EXPECT_THROW(comp.SSL().Validar("<a/>", "", msg), EDFeException);
    try {
        comp.SSL().Validar("<a/>", "  ", msg);
    } catch (const EDFeException& ex) {
        EXPECT_STREQ(ex.what(), "Arquivo de Schema não especificado");
    }
    try {
        comp.SSL().Validar("<a/>", vazia.str() + "EnvioLoteEventos-v1_1_1.xsd", msg);
        ADD_FAILURE();
    } catch (const EDFeException& ex) {
        EXPECT_EQ(std::string(ex.what()),
                  "Arquivo \r\n" + vazia.str() + "EnvioLoteEventos-v1_1_1.xsd\r\nNão encontrado");
    }
}

// The validators' messages, libxml2 and xmlsec1 variants.
TEST_F(EsocialValidacao, MensagensDosValidadores) {
    const std::string schema = schemas.str() + "evtTabRubrica-v02_04_02.xsd";
    PastaTemporaria t;
    gravarTexto(t.str() + "ruim.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>");
    gravarTexto(t.str() + "quebrado.xsd", "<xs:schema");

    struct Caso {
        TSSLXmlSignLib xs;
        std::string xml, schema, mensagem;
    } casos[] = {
        {TSSLXmlSignLib::xsLibXml2, "<eSocial><a>", schema, "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {TSSLXmlSignLib::xsXmlSec, "<eSocial><a>", schema, "Erro: unable to parse"},
        {TSSLXmlSignLib::xsLibXml2, "<a/>", t.str() + "ruim.xsd", "Erro: Schema inválido"},
        {TSSLXmlSignLib::xsXmlSec, "<a/>", t.str() + "ruim.xsd", "Error: the schema itself is not valid"},
        {TSSLXmlSignLib::xsLibXml2, "<a/>", t.str() + "quebrado.xsd", "Erro: Schema inválido"},
        {TSSLXmlSignLib::xsXmlSec, "<a/>", t.str() + "quebrado.xsd",
         "Erro: Schema não pode ser carregado ou está corrompido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        comp.Configuracoes().Geral().setSSLXmlSignLib(c.xs);
        std::string msg = "antes";
        EXPECT_FALSE(comp.SSL().Validar(c.xml, c.schema, msg));
        EXPECT_EQ(msg, c.mensagem);
    }

    // A valid document: true and an empty message, with either validator.
    const std::string valido = lerTexto(fixture("evento_rubrica_assinado.xml"));
    for (auto xs : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsXmlSec}) {
        comp.Configuracoes().Geral().setSSLXmlSignLib(xs);
        std::string msg = "antes";
        EXPECT_TRUE(comp.SSL().Validar(valido, schema, msg));
        EXPECT_EQ(msg, "");
    }
}

// A batch with its elements out of order: false and libxml2's code first.
TEST_F(EsocialValidacao, LoteForaDeOrdem) {
    const std::string lote =
        "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
        "<envioLoteEventos grupo=\"1\"><ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"
        "</ideTransmissor><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
        "<eventos></eventos></envioLoteEventos></eSocial>";
    std::string msg;
    EXPECT_FALSE(comp.SSL().Validar(lote, schemas.str() + "EnvioLoteEventos-v1_1_1.xsd", msg));
    EXPECT_TRUE(std::regex_search(msg, std::regex("^[0-9]+ - Element '\\{[^}]*\\}ideTransmissor'"))) << msg;
}

}  // namespace

// Signing of events: the reviewed golden event, the xmlsec1 and xmllint
// oracles, both back-ends, re-signing and the refusals of the event base.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "apoio_esocial.h"
#include "excecoes.h"

namespace {

using namespace teste_esocial;

class EsocialAssinatura : public ::testing::Test {
protected:
    // The fixed event signed with the fixed test key by the given back-end.
    std::string eventoFixo(TSSLXmlSignLib xs, const std::string& dscRubr = "SALARIO BASE") {
        TeSocialComp c;
        configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str(), xs);
        TEvtRubricaTeste e(c);
        e.Id = kIdFixo;
        e.dscRubr = dscRubr;
        EXPECT_TRUE(e.GerarXML());
        return e.XML();
    }

    std::string gravar(const std::string& nome, const std::string& texto) {
        const std::string caminho = salvar.str() + nome;
        gravarTexto(caminho, texto);
        return caminho;
    }

    PastaSchemas schemas;
    PastaTemporaria salvar;
};

TEST_F(EsocialAssinatura, EventoFixoIgualAoArquivoRevisadoNosDoisBackEnds) {
    const std::string esperado = lerTexto(fixture("evento_rubrica_assinado.xml"));
    ASSERT_FALSE(esperado.empty());
    EXPECT_EQ(eventoFixo(TSSLXmlSignLib::xsLibXml2), esperado);
    EXPECT_EQ(eventoFixo(TSSLXmlSignLib::xsXmlSec), esperado);
}

TEST_F(EsocialAssinatura, ArquivoRevisadoPassaNosOraculosEFalhaAposUmByte) {
    const std::string dourado = fixture("evento_rubrica_assinado.xml");
    const std::string ca = fixture("pki/ca.pem");
    const Saida ok = verificarComXmlSec(dourado, ca);
    EXPECT_EQ(ok.codigo, 0) << ok.texto;

    const Saida schema = executar("xmllint --noout --nonet --schema " +
                                  aspas(schemas.str() + "evtTabRubrica-v02_04_02.xsd") + " " + aspas(dourado));
    EXPECT_EQ(schema.codigo, 0) << schema.texto;

    std::string alterado = lerTexto(dourado);
    const size_t p = alterado.find("SALARIO BASE");
    ASSERT_NE(p, std::string::npos);
    alterado[p + 6] = 'A';  // SALARIA BASE
    const Saida falha = verificarComXmlSec(gravar("alterado.xml", alterado), ca);
    EXPECT_NE(falha.codigo, 0) << falha.texto;

    // The xmlsec1 back-end's own check (the key the signature carries).
    TDFeSSL ssl;
    ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec);
    std::string msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(lerTexto(dourado), msg)) << msg;
    EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg));
    EXPECT_EQ(msg, "Assinatura inválida");
}

// Components on different threads (the sending and the query threads) sign
// and validate at the same time: libxml2, xmlsec1 and OpenSSL are set up once
// and nothing process-wide changes per call, so every event is the same bytes.
TEST_F(EsocialAssinatura, ComponentesEmThreadsAoMesmoTempo) {
    const std::string esperado = lerTexto(fixture("evento_rubrica_assinado.xml"));
    constexpr int kThreads = 4, kEventos = 15;
    std::vector<std::vector<std::string>> resultados(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            try {
                TeSocialComp c;
                configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str(),
                           t % 2 ? TSSLXmlSignLib::xsXmlSec : TSSLXmlSignLib::xsLibXml2);
                c.Configuracoes().Arquivos().Salvar = false;
                for (int i = 0; i < kEventos; ++i) {
                    TEvtRubricaTeste e(c);
                    e.Id = kIdFixo;
                    e.GerarXML();
                    resultados[t].push_back(e.XML());
                }
            } catch (const std::exception& ex) {
                resultados[t].push_back(std::string("erro: ") + ex.what());
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(resultados[t].size(), size_t(kEventos)) << resultados[t].back();
        for (const std::string& x : resultados[t]) EXPECT_EQ(x, esperado);
    }
}

TEST_F(EsocialAssinatura, FormaDaAssinatura) {
    const std::string x = eventoFixo(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(x.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=", 0), 0u);
    EXPECT_EQ(x.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(x.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(x.find("xmldsig-more#rsa-sha256"), std::string::npos);
    EXPECT_NE(x.find("xmlenc#sha256"), std::string::npos);
    // The signature is the root's last child, after the event element.
    EXPECT_NE(x.find("</evtTabRubrica><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), std::string::npos);
    EXPECT_EQ(x.substr(x.size() - 22), "</Signature></eSocial>");
}

// The user's text may hold "ID=": the reference stays the whole document.
TEST_F(EsocialAssinatura, TextoComIDIgualAssinaEVerifica) {
    for (auto xs : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsXmlSec}) {
        SCOPED_TRACE(static_cast<int>(xs));
        const std::string x = eventoFixo(xs, "ADICIONAL ID=\"X1\" ID=7");
        EXPECT_NE(x.find("ID=\"X1\" ID=7"), std::string::npos);
        EXPECT_NE(x.find("<Reference URI=\"\">"), std::string::npos);
        const Saida v = verificarComXmlSec(gravar("id.xml", x), fixture("pki/ca.pem"));
        EXPECT_EQ(v.codigo, 0) << v.texto;
    }
}

TEST_F(EsocialAssinatura, AssinarDuasVezesDeixaUmaAssinatura) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    const std::string uma = eventoFixo(TSSLXmlSignLib::xsLibXml2);
    for (auto xs : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsXmlSec}) {
        c.Configuracoes().Geral().setSSLXmlSignLib(xs);
        const std::string duas = c.SSL().Assinar(uma, "eSocial", "evtTabRubrica", "", "", "", "ID",
                                                 TReferenciaAssinatura::Documento);
        EXPECT_EQ(contar(duas, "<Signature "), 1u);
        EXPECT_EQ(duas, uma);  // same key, same content: the same signature
    }
    // A signed text given to an event is stored as it is.
    TEvtRubricaTeste e(c);
    e.setXML(uma);
    EXPECT_EQ(e.XML(), uma);
}

TEST_F(EsocialAssinatura, TextoSemAssinaturaDadoAoEventoEAssinadoEValidado) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    const std::string assinado = eventoFixo(TSSLXmlSignLib::xsLibXml2);
    const std::string semAssinatura =
        assinado.substr(0, assinado.find("<Signature")) + "</eSocial>";
    TEvtRubricaTeste e(c);
    e.setXML(semAssinatura);
    EXPECT_EQ(e.XML(), assinado);
    EXPECT_EQ(e.Id, kIdFixo);
}

TEST_F(EsocialAssinatura, TagsVaziasEDeclaracao) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    TDFeSSL& ssl = c.SSL();
    const std::string corpo = "<eSocial xmlns=\"urn:x\"><evt Id=\"A1\"><a/><b>1</b></evt></eSocial>";
    auto assinar = [&](const std::string& t) { return ssl.Assinar(t, "eSocial", "evt", "", "", "", "ID"); };

    const std::string semDeclaracao = assinar(corpo);
    EXPECT_EQ(semDeclaracao.rfind("<eSocial xmlns=\"urn:x\"><evt Id=\"A1\"><a></a><b>1</b></evt><Signature", 0), 0u);

    const std::string minuscula = "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + corpo;
    EXPECT_EQ(assinar(minuscula).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><eSocial", 0), 0u);

    // An indented text comes out as one line that still verifies.
    const std::string identado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<eSocial xmlns=\"urn:x\">\r\n"
                                 "   <evt Id=\"A1\">\r\n      <b>1</b>\r\n   </evt>\r\n</eSocial>\r\n";
    const std::string linha = assinar(identado);
    EXPECT_EQ(linha.find_first_of("\r\n"), std::string::npos);
    const Saida v = verificarComXmlSec(gravar("identado.xml", linha), fixture("pki/ca.pem"));
    EXPECT_EQ(v.codigo, 0) << v.texto;
}

// A generic document signed by its identifier attribute (not the eSocial
// road) references "#" + the identifier and verifies too.
TEST_F(EsocialAssinatura, ReferenciaPorAtributo) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    const std::string doc = "<raiz><infDoc Id=\"DOC1\"><v>1</v></infDoc></raiz>";
    for (auto xs : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsXmlSec}) {
        c.Configuracoes().Geral().setSSLXmlSignLib(xs);
        const std::string x = c.SSL().Assinar(doc, "raiz", "infDoc");
        EXPECT_NE(x.find("<Reference URI=\"#DOC1\">"), std::string::npos);
        const Saida v = executar("xmlsec1 --verify --id-attr:Id infDoc --trusted-pem " +
                                 aspas(fixture("pki/ca.pem")) + " " + aspas(gravar("ref.xml", x)));
        EXPECT_EQ(v.codigo, 0) << v.texto;
    }
    EXPECT_THROW(
        {
            try {
                c.SSL().Assinar("<raiz><infDoc Id='DOC1'></infDoc></raiz>", "raiz", "infDoc");
            } catch (const EDFeException& e) {
                EXPECT_STREQ(e.what(), "Não encontrei inicio do URI: aspas inicial");
                throw;
            }
        },
        EDFeException);
}

TEST_F(EsocialAssinatura, BackEndsRecusadosPeloEvento) {
    struct Caso {
        TSSLCryptLib cry;
        TSSLXmlSignLib xs;
        const char* mensagem;
    } casos[] = {
        {TSSLCryptLib::cryNone, TSSLXmlSignLib::xsLibXml2,
         "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib."},
        {TSSLCryptLib::cryCapicom, TSSLXmlSignLib::xsLibXml2,
         "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib."},
        {TSSLCryptLib::cryWinCrypt, TSSLXmlSignLib::xsMsXml,
         "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib."},
        {TSSLCryptLib::cryOpenSSL, TSSLXmlSignLib::xsNone,
         "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib."},
    };
    for (const Caso& k : casos) {
        TeSocialComp c;
        configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
        c.Configuracoes().Geral().setSSLCryptLib(k.cry);
        c.Configuracoes().Geral().setSSLXmlSignLib(k.xs);
        TEvtRubricaTeste e(c);
        e.Id = kIdFixo;
        try {
            e.Assinar("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial/>", "evtTabRubrica");
            ADD_FAILURE() << k.mensagem;
        } catch (const EeSocialException& ex) {
            EXPECT_STREQ(ex.what(), k.mensagem);
        }
        // Through GerarXML the failure carries the event's identifier.
        try {
            e.GerarXML();
            ADD_FAILURE();
        } catch (const std::runtime_error& ex) {
            EXPECT_EQ(std::string(ex.what()), std::string("ID: ") + kIdFixo + "\r\n " + k.mensagem);
        }
    }
}

// A WinCrypt setting (a row made for the Windows program) signs with OpenSSL.
TEST_F(EsocialAssinatura, ConfiguracaoWindowsAssinaComOpenSSL) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    c.Configuracoes().Geral().setSSLLib(TSSLLib::libWinCrypt);
    EXPECT_EQ(c.SSL().SSLCryptClass().NomeClasse(), "TDFeOpenSSL");
    TEvtRubricaTeste e(c);
    e.Id = kIdFixo;
    EXPECT_TRUE(e.GerarXML());
    EXPECT_EQ(e.XML(), lerTexto(fixture("evento_rubrica_assinado.xml")));
}

TEST_F(EsocialAssinatura, GanchoAntesDeAssinar) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    std::string visto;
    c.setOnAntesDeAssinar([&](std::string& xml, auto...) { visto = xml; });
    const std::string doc = "<eSocial xmlns=\"urn:x\"><evt Id=\"A1\"/></eSocial>";
    EXPECT_NE(c.SSL().Assinar(doc, "eSocial", "evt").find("<SignatureValue>"), std::string::npos);
    EXPECT_EQ(visto, doc);
    // A hook that changes the text replaces the signature.
    c.setOnAntesDeAssinar([](std::string& xml, auto...) { xml = "<outro/>"; });
    EXPECT_EQ(c.SSL().Assinar(doc, "eSocial", "evt"), "<outro/>");
}

TEST_F(EsocialAssinatura, EventoSalvoComONomeDoElemento) {
    TeSocialComp c;
    configurar(c, fixture("pki/empregador.pfx"), schemas.str(), salvar.str() + "sub/pasta");
    TEvtRubricaTeste e(c);
    e.Id = kIdFixo;
    e.GerarXML();
    EXPECT_EQ(lerTexto(salvar.str() + "sub/pasta/evtTabRubrica.xml"), e.XML());
    e.SaveToFile(salvar.str() + "copia.tmp");
    EXPECT_EQ(lerTexto(salvar.str() + "copia.xml"), e.XML());
}

}  // namespace

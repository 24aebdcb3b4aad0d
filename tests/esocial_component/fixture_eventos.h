// The fixture of the event tests: a component configured with the test
// employer's certificate and the repository's schemas, the writing of an
// event with the fixed identifier, and the check of a signed event by the
// command-line oracles (xmllint against the official schema, xmlsec1
// against the test CA).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_esocial.h"

namespace teste_esocial {

class FixtureEventos : public ::testing::Test {
protected:
    void SetUp() override {
        configurar(comp, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
        comp.Configuracoes().Arquivos().Salvar = false;
        comp.Configuracoes().Geral().ExibirErroSchema = true;  // the validator's words in the message
    }

    // The unsigned text of the writer, the failure message when there is
    // one, and the writer's alerts.
    struct Resultado {
        std::string xml;
        std::string erro;
        std::vector<std::string> alertas;
    };
    Resultado gerar(TeSocialEvento& e) {
        comp.LimparIdentificadores();
        e.Id = kIdFixo;
        Resultado r;
        try {
            e.GerarXML();
        } catch (const std::exception& ex) {
            r.erro = ex.what();
        }
        r.xml = e.Gerador.ArquivoFormatoXML;
        r.alertas = e.Gerador.ListaDeAlertas;
        return r;
    }

    // The signed event checked by the command-line oracles.
    void conferirOraculos(TeSocialEvento& e, const std::string& xsd) {
        comp.LimparIdentificadores();
        e.Id = kIdFixo;
        ASSERT_TRUE(e.GerarXML());
        const std::string arquivo = salvar.str() + "evento.xml";
        gravarTexto(arquivo, e.XML());
        const Saida schema = executar("xmllint --noout --nonet --schema " +
                                      aspas(schemas.str() + xsd + "-v02_04_02.xsd") + " " + aspas(arquivo));
        EXPECT_EQ(schema.codigo, 0) << schema.texto;
        const Saida assinatura = verificarComXmlSec(arquivo, fixture("pki/ca.pem"));
        EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;
        EXPECT_EQ(contar(e.XML(), "<Signature "), 1u);
    }

    PastaSchemas schemas;
    PastaTemporaria salvar;
    TeSocialComp comp;
};

// The start of the message of an event the schema rejects.
inline std::string erroDeSchema(const std::string& evento) {
    return std::string("ID: ") + kIdFixo + "\r\n Falha na validação dos dados do evento: " + evento +
           "-v02_04_02\r\n";
}

}  // namespace teste_esocial

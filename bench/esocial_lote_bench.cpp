// Builds 20 batches of 50 signed S-2200 events, validates and envelopes
// each, and posts them to the local imitation of the web services in fast
// mode. Prints milliseconds per batch for the build (batch text, schema
// validation and envelope) and for the post.
#include <chrono>
#include <cstdio>
#include <string>

#include "esocial_comp.h"
#include "eventos_trabalhador.h"
#include "imitacao_esocial.h"
#include "pastas.h"

using namespace zorv::esocial;
namespace im = imitacao_esocial;
using Relogio = std::chrono::steady_clock;

int main() {
    im::Opcoes opcoes;
    opcoes.oraculo = false;
    im::Imitacao imitacao(opcoes);
    im::PastaTemporaria pasta;
    const std::string schemas = (pasta.caminho() / "schemas").string() + "/";
    PreencherPastaSchemas(schemas, im::pastaSchemas());

    TeSocialComp comp;
    auto& conf = comp.Configuracoes();
    conf.Geral().setSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().setSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Geral().VersaoDF = TVersaoeSocial::ve02_04_02;
    conf.Geral().IdEmpregador = "11222333000181";
    conf.Geral().IdTransmissor = "11222333000181";
    conf.Geral().Salvar = false;
    conf.Arquivos().Salvar = false;
    conf.Certificados().setArquivoPFX(im::pki("empregador.pfx"));
    conf.Certificados().setSenha("1234");
    conf.Arquivos().setPathSchemas(schemas);
    conf.Arquivos().setPathSalvar((pasta.caminho() / "docs").string());
    conf.Arquivos().setIniServicos(imitacao.iniEnderecos());
    conf.WebServices().setTimeOut(60000);
    comp.SSL().CABundle = im::pki("ca.pem");

    double construcao = 0, envio = 0;
    constexpr int kLotes = 20, kEventos = 50;
    for (int l = 0; l < kLotes; ++l) {
        comp.Eventos().Clear();
        for (int e = 0; e < kEventos; ++e) teste_esocial::preencherAdmissaoCLT(comp.Eventos().NaoPeriodicos.S2200.Add().EvtAdmissao);
        comp.AssinarEventos();
        // The build alone: the batch text, its validation and the envelope.
        const auto t0 = Relogio::now();
        comp.WebServices().EnvioLote.Clear();
        TLoteEventos lote(comp);
        lote.IdeEmpregador.NrInsc = conf.Geral().IdEmpregador;
        lote.IdeTransmissor.NrInsc = conf.Geral().IdTransmissor;
        lote.GerarXML(2);
        const std::string envelope = im::envelopeEnvio(lote.XML);
        const auto t1 = Relogio::now();
        comp.Enviar(2);
        const auto t2 = Relogio::now();
        construcao += std::chrono::duration<double, std::milli>(t1 - t0).count();
        envio += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (envelope.empty() || comp.WebServices().EnvioLote.RetEnvioLote().Status.cdResposta != 201) {
            std::printf("lote %d: resposta %d\n", l, comp.WebServices().EnvioLote.RetEnvioLote().Status.cdResposta);
            return 1;
        }
    }
    std::printf("lotes de %d eventos S-2200: %d\n", kEventos, kLotes);
    std::printf("montagem, validação e envelope: %.1f ms por lote (meta: abaixo de 100 ms)\n", construcao / kLotes);
    std::printf("envio completo à imitação (lote, envelope, HTTPS, resposta): %.1f ms por lote\n", envio / kLotes);
    return 0;
}

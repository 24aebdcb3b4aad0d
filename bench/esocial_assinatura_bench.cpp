// eSocial events per second: each event of the loop is an S-1010 filled and
// written by the rubric writer, given its identifier, signed (RSA-SHA256
// with the fixed test key) and validated against its official schema, all in this one process and
// thread, as the sending thread does.
//
//   zorv_bench_esocial_assinatura [events] [libxml2|xmlsec]
//
// The schema folder is filled in a temporary folder from the repository's
// copy of the official files, as the engine fills a company's folder.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "esocial_comp.h"
#include "evt_tab_rubrica.h"
#include "pastas.h"

namespace fs = std::filesystem;
using namespace zorv::esocial;

namespace {

// S-1010 rubric-table event from fixed data, filled as the engine fills it
// and written by the rubric writer.
void preencher(TEvtTabRubrica& e, int codigo) {
    e.ideEvento.TpAmb = TpTpAmb::taProducaoRestrita;
    e.ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.ideEvento.VerProc = "7.2.0";
    e.ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.ideEmpregador.NrInsc = "11222333000181";
    e.InfoRubrica.ideRubrica.CodRubr = std::to_string(codigo);
    e.InfoRubrica.ideRubrica.ideTabRubr = "FOLHA";
    e.InfoRubrica.ideRubrica.iniValid = "2018-09";
    TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
    d.dscRubr = "RUBRICA " + std::to_string(codigo) + " - HORAS EXTRAS 50%";
    d.natRubr = 1003;
    d.tpRubr = tpTpRubr::tpVencimento;
    bool ok = false;
    d.codIncCP = CodigoParaCodIncCP("11", ok);
    d.codIncIRRF = CodigoParaCodIncIRRF("11", ok);
    d.codIncFGTS = CodigoParaCodIncFGTS("11", ok);
    d.codIncSIND = CodigoParaCodIncSIND("11", ok);
    d.observacao = "Rubrica de teste de desempenho";
}

}  // namespace

int main(int argc, char** argv) {
    const int eventos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const bool xmlsec = argc > 2 && std::string(argv[2]) == "xmlsec";
    std::string modelo = (fs::temp_directory_path() / "zorv_bench_esocial_XXXXXX").string();
    if (!mkdtemp(modelo.data())) return 1;
    const fs::path pasta = modelo;

    int codigoSaida = 0;
    try {
        PreencherPastaSchemas(pasta.string(), ZORV_SCHEMAS_ESOCIAL "/v02_04_02/");
        TeSocialComp comp;
        auto& conf = comp.Configuracoes();
        conf.Geral().setSSLLib(TSSLLib::libOpenSSL);
        conf.Geral().setSSLXmlSignLib(xmlsec ? TSSLXmlSignLib::xsXmlSec : TSSLXmlSignLib::xsLibXml2);
        conf.Geral().VersaoDF = TVersaoeSocial::ve02_04_02;
        conf.Certificados().setArquivoPFX(ZORV_PFX_TESTE);
        conf.Certificados().setSenha("1234");
        conf.Arquivos().setPathSchemas(pasta.string());
        conf.Arquivos().setPathSalvar(pasta.string());
        conf.Arquivos().Salvar = false;
        comp.SSL().CarregarCertificado();  // the certificate load is not part of the figure

        size_t bytes = 0;
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < eventos; ++i) {
            TEvtTabRubrica e(comp);
            preencher(e, 1000 + i);
            e.GerarXML();
            bytes += e.XML().size();
        }
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("eSocial S-1010 (%s): %d eventos montados, assinados e validados em %.3f s\n",
                    xmlsec ? "xmlsec1" : "libxml2", eventos, segundos);
        std::printf("%.0f eventos por segundo (%.0f bytes por evento)\n", eventos / segundos,
                    double(bytes) / eventos);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        codigoSaida = 1;
    }
    std::error_code erro;
    fs::remove_all(pasta, erro);
    return codigoSaida;
}

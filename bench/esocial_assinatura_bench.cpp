// eSocial events per second: each event of the loop is built with the field
// writer, given its identifier, signed (RSA-SHA256 with the fixed test key)
// and validated against its official schema, all in this one process and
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
#include "evento.h"
#include "pastas.h"

namespace fs = std::filesystem;
using namespace zorv::esocial;

namespace {

// S-1010 rubric-table event from fixed data.
class TEvtRubrica : public TeSocialEvento {
public:
    explicit TEvtRubrica(TeSocialComp& c, int codigo) : TeSocialEvento(c), codigo_(codigo) {
        schema = TeSocialSchema::schevtTabRubrica;
    }
    bool GerarXML() override {
        return GerarEvento("evtTabRubrica", "11222333000181", [this] {
            TGerador& g = Gerador;
            g.wGrupo("ideEvento");
            g.wCampo(tcStr, "", "tpAmb", 1, 1, 1, "2");
            g.wCampo(tcStr, "", "procEmi", 1, 1, 1, "1");
            g.wCampo(tcStr, "", "verProc", 1, 20, 1, "7.2.0");
            g.wGrupo("/ideEvento");
            g.wGrupo("ideEmpregador");
            g.wCampo(tcStr, "", "tpInsc", 1, 1, 1, "1");
            g.wCampo(tcStr, "", "nrInsc", 8, 15, 1, "11222333");
            g.wGrupo("/ideEmpregador");
            g.wGrupo("infoRubrica");
            g.wGrupo("inclusao");
            g.wGrupo("ideRubrica");
            g.wCampo(tcStr, "", "codRubr", 1, 30, 1, std::to_string(codigo_));
            g.wCampo(tcStr, "", "ideTabRubr", 1, 8, 1, "FOLHA");
            g.wCampo(tcStr, "", "iniValid", 7, 7, 1, "2018-09");
            g.wGrupo("/ideRubrica");
            g.wGrupo("dadosRubrica");
            g.wCampo(tcStr, "", "dscRubr", 1, 100, 1, "RUBRICA " + std::to_string(codigo_) + " - HORAS EXTRAS 50%");
            g.wCampo(tcInt, "", "natRubr", 4, 4, 1, 1003);
            g.wCampo(tcInt, "", "tpRubr", 1, 1, 1, 1);
            g.wCampo(tcStr, "", "codIncCP", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncIRRF", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncFGTS", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncSIND", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "observacao", 3, 255, 0, "Rubrica de teste de desempenho");
            g.wGrupo("/dadosRubrica");
            g.wGrupo("/inclusao");
            g.wGrupo("/infoRubrica");
        });
    }

private:
    int codigo_;
};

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
            TEvtRubrica e(comp, 1000 + i);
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

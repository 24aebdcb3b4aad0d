// Support of the eSocial signing and validation tests: temporary folders,
// the test PKI, a schema folder with the versioned names the component
// opens, the rubric-table event of fixed data and the command-line oracles.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "esocial_comp.h"
#include "evento.h"
#include "evt_tab_rubrica.h"
#include "pastas.h"

namespace teste_esocial {

namespace fs = std::filesystem;
using namespace zorv::esocial;

inline std::string lerTexto(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void gravarTexto(const fs::path& p, const std::string& t) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << t;
}

// A new folder under the system's temporary folder, removed with the object.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (fs::temp_directory_path() / "zorv_esocial_XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code e;
        fs::remove_all(caminho_, e);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const fs::path& caminho() const { return caminho_; }
    std::string str() const { return caminho_.string() + "/"; }

private:
    fs::path caminho_;
};

struct Saida {
    int codigo = -1;
    std::string texto;  // stdout and stderr
};

// Runs a shell command line.
inline Saida executar(const std::string& comando) {
    Saida s;
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) s.texto.append(buf, n);
    const int st = pclose(p);
    s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

inline std::string aspas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// The test PKI made by scripts/pki_teste.sh. It is made once per version of
// the script in the temporary folder (built aside and renamed into place, so
// that parallel test processes never see half a PKI) and reused.
inline const fs::path& PastaPKI() {
    static const fs::path pasta = [] {
        const std::string script = ZORV_SCRIPT_PKI;
        const size_t marca = std::hash<std::string>{}(lerTexto(script));
        const fs::path destino =
            fs::temp_directory_path() / ("zorv_pki_teste_" + std::to_string(getuid()) + "_" + std::to_string(marca));
        if (fs::exists(destino / "ca.pem") && fs::exists(destino / "servidor.pem")) return destino;
        std::string modelo = (fs::temp_directory_path() / "zorv_pki_novo_XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        const Saida s = executar("bash " + aspas(script) + " " + aspas(modelo));
        if (s.codigo != 0) throw std::runtime_error("pki_teste.sh falhou: " + s.texto);
        std::error_code e;
        fs::rename(modelo, destino, e);
        if (e) fs::remove_all(modelo, e);  // another process was first
        return destino;
    }();
    return pasta;
}

inline std::string pki(const std::string& arquivo) { return (PastaPKI() / arquivo).string(); }

inline std::string fixture(const std::string& nome) { return std::string(ZORV_FIXTURES_ESOCIAL) + "/" + nome; }

// The repository's copy of the official schema files, under the package's names.
inline std::string pastaSchemasOficial() { return ZORV_SCHEMAS_ESOCIAL "/v02_04_02/"; }

// A temporary schema folder filled from the official files as the engine
// fills a company's folder: "evtTabRubrica-v02_04_02.xsd" for
// "evtTabRubrica.xsd", the other files under their own names.
class PastaSchemas {
public:
    PastaSchemas() { PreencherPastaSchemas(pasta_.str(), pastaSchemasOficial()); }
    std::string str() const { return pasta_.str(); }

private:
    PastaTemporaria pasta_;
};

// S-1010 rubric-table event from fixed data, written by the rubric writer.
// Two switches make documents that writer never makes, for the validation
// tests: tpRubr left out, and observacao as a required empty element.
class TEvtRubricaTeste : public TEvtTabRubrica {
public:
    explicit TEvtRubricaTeste(TeSocialComp& c) : TEvtTabRubrica(c) {}

    std::string nrInsc = "11222333000181";
    std::string codRubr = "001";
    std::string dscRubr = "SALARIO BASE";
    std::string iniValid = "2018-09";
    bool omitirTpRubr = false;    // breaks the schema
    bool observacaoVazia = false;  // a required-empty element written as <observacao/>

    bool GerarXML() override {
        ideEvento.TpAmb = TpTpAmb::taProducaoRestrita;
        ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
        ideEvento.VerProc = "7.2.0";
        ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
        ideEmpregador.NrInsc = nrInsc;
        InfoRubrica.ideRubrica.CodRubr = codRubr;
        InfoRubrica.ideRubrica.ideTabRubr = "FOLHA";
        InfoRubrica.ideRubrica.iniValid = iniValid;
        TDadosRubrica& d = InfoRubrica.DadosRubrica();
        d.dscRubr = dscRubr;
        d.natRubr = 1000;
        d.tpRubr = tpTpRubr::tpVencimento;
        bool ok = false;
        d.codIncCP = CodigoParaCodIncCP("11", ok);
        d.codIncIRRF = CodigoParaCodIncIRRF("11", ok);
        d.codIncFGTS = CodigoParaCodIncFGTS("11", ok);
        d.codIncSIND = CodigoParaCodIncSIND("11", ok);
        if (!omitirTpRubr && !observacaoVazia) return TEvtTabRubrica::GerarXML();

        return GerarEvento("evtTabRubrica", nrInsc, [this] {
            TGerador& g = Gerador;
            GerarIdeEvento(ideEvento);
            GerarIdeEmpregador(ideEmpregador);
            g.wGrupo("infoRubrica");
            g.wGrupo("inclusao");
            g.wGrupo("ideRubrica");
            g.wCampo(tcStr, "", "codRubr", 1, 30, 1, codRubr);
            g.wCampo(tcStr, "", "ideTabRubr", 1, 8, 1, "FOLHA");
            g.wCampo(tcStr, "", "iniValid", 7, 7, 1, iniValid);
            g.wGrupo("/ideRubrica");
            g.wGrupo("dadosRubrica");
            g.wCampo(tcStr, "", "dscRubr", 1, 100, 1, dscRubr);
            g.wCampo(tcInt, "", "natRubr", 4, 4, 1, 1000);
            if (!omitirTpRubr) g.wCampo(tcInt, "", "tpRubr", 1, 1, 1, 1);
            g.wCampo(tcStr, "", "codIncCP", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncIRRF", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncFGTS", 2, 2, 1, "11");
            g.wCampo(tcStr, "", "codIncSIND", 2, 2, 1, "11");
            if (observacaoVazia) g.wCampo(tcStr, "", "observacao", 0, 255, 1, "");
            g.wGrupo("/dadosRubrica");
            g.wGrupo("/inclusao");
            g.wGrupo("/infoRubrica");
        });
    }
};

// The identifier of the fixed event: CNPJ root 11222333, 15/09/2018 14:30:05, sequence 1.
inline constexpr const char* kIdFixo = "ID1112223330000002018091514300500001";

// A component ready to sign with `pfx` (password "1234"), validating against
// `schemas` and saving into `salvar`, with its clock fixed at 15/09/2018 14:30:05.
inline void configurar(TeSocialComp& c, const std::string& pfx, const std::string& schemas, const std::string& salvar,
                       TSSLXmlSignLib xmlSign = TSSLXmlSignLib::xsLibXml2) {
    auto& conf = c.Configuracoes();
    conf.Geral().setSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().setSSLXmlSignLib(xmlSign);
    conf.Geral().VersaoDF = TVersaoeSocial::ve02_04_02;
    conf.Geral().IdEmpregador = "11222333000181";
    conf.Certificados().setArquivoPFX(pfx);
    conf.Certificados().setSenha("1234");
    conf.Arquivos().setPathSchemas(schemas);
    conf.Arquivos().setPathSalvar(salvar);
    c.Relogio = [] { return DataHora::dataHora(2018, 9, 15, 14, 30, 5); };
}

// xmlsec1's verdict on a signed file, trusting the given authority.
inline Saida verificarComXmlSec(const std::string& arquivo, const std::string& ca) {
    return executar("xmlsec1 --verify --trusted-pem " + aspas(ca) + " " + aspas(arquivo));
}

inline size_t contar(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

}  // namespace teste_esocial

// The component's settings: back-end presets, clamps, the state code, the
// folders and what is pushed into the certificate facade.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "apoio_esocial.h"
#include "pastas.h"

namespace {

using namespace teste_esocial;

// Sets (or unsets) an environment variable for the life of the object.
class Ambiente {
public:
    Ambiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antigo_ = v;
        if (valor) setenv(nome, valor, 1);
        else unsetenv(nome);
    }
    ~Ambiente() {
        if (antigo_) setenv(nome_, antigo_->c_str(), 1);
        else unsetenv(nome_);
    }

private:
    const char* nome_;
    std::optional<std::string> antigo_;
};

TEST(EsocialConfiguracoes, PredefinicoesDosBackEnds) {
    struct Caso {
        TSSLLib lib;
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
    } casos[] = {
        {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
        {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
        {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
        {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
        {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
    };
    for (const Caso& c : casos) {
        TeSocialComp comp;
        auto& g = comp.Configuracoes().Geral();
        g.setSSLLib(TSSLLib::libCustom);  // leaves the back-ends
        g.setSSLLib(c.lib);
        EXPECT_EQ(g.SSLLib(), c.lib);
        EXPECT_EQ(comp.SSL().SSLCryptLib(), c.cry);
        EXPECT_EQ(comp.SSL().SSLHttpLib(), c.http);
        EXPECT_EQ(comp.SSL().SSLXmlSignLib(), c.xs);
    }

    TeSocialComp comp;
    auto& g = comp.Configuracoes().Geral();
    g.setSSLLib(TSSLLib::libWinCrypt);
    g.setSSLXmlSignLib(TSSLXmlSignLib::xsMsXml);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
    // Setting the three values of a preset one by one finds the preset.
    g.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    g.setSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    g.setSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL);
    g.setSSLLib(TSSLLib::libCustom);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(comp.SSL().SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
}

TEST(EsocialConfiguracoes, ValoresPadraoEDoComponente) {
    TeSocialComp comp;
    auto& conf = comp.Configuracoes();
    EXPECT_EQ(comp.SSL().SSLDgst, TSSLDgst::dgstSHA256);
    EXPECT_EQ(conf.WebServices().ResourceName, "eSocialServicos");
    EXPECT_EQ(conf.SecaoIni, "eSocial");
    EXPECT_EQ(conf.Geral().VersaoDF, TVersaoeSocial::ve02_04_01);
    EXPECT_EQ(conf.Geral().TipoEmpregador, TEmpregador::tePessoaJuridica);
    EXPECT_EQ(conf.WebServices().UF(), "SP");
    EXPECT_EQ(conf.WebServices().UFCodigo(), 35);
    EXPECT_EQ(conf.WebServices().Ambiente, TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(conf.WebServices().AmbienteCodigo(), "2");
    EXPECT_EQ(conf.WebServices().TimeOut(), 5000);
    EXPECT_TRUE(conf.Arquivos().Salvar);
    EXPECT_TRUE(conf.Geral().ExibirErroSchema);
    EXPECT_EQ(conf.Arquivos().IniServicos(), PastaPrograma() + "eSocialServicos.ini");
}

TEST(EsocialConfiguracoes, LimitesEEstado) {
    TeSocialComp comp;
    auto& ws = comp.Configuracoes().WebServices();
    ws.setTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.setTentativas(-3);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.setTentativas(2);
    EXPECT_EQ(ws.Tentativas(), 2);
    ws.setIntervaloTentativas(500);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    ws.setIntervaloTentativas(3000);
    EXPECT_EQ(ws.IntervaloTentativas(), 3000u);

    ws.setUF("rj ");
    EXPECT_EQ(ws.UF(), "RJ");
    EXPECT_EQ(ws.UFCodigo(), 33);
    ws.setUF("XX");
    ws.setUF("");
    EXPECT_EQ(ws.UF(), "RJ");
    EXPECT_EQ(ws.UFCodigo(), 33);
    ws.setUF("TO");
    EXPECT_EQ(ws.UFCodigo(), 17);

    ws.setTimeOut(20000);
    ws.setSSLType(TSSLType::LT_TLSv1_2);
    ws.setProxyHost("proxy.local");
    EXPECT_EQ(comp.SSL().TimeOut, 20000);
    EXPECT_EQ(comp.SSL().SSLType, TSSLType::LT_TLSv1_2);
    EXPECT_EQ(comp.SSL().ProxyHost, "proxy.local");
}

TEST(EsocialConfiguracoes, FormatoDeAlerta) {
    TeSocialComp comp;
    auto& g = comp.Configuracoes().Geral();
    const std::string padrao(TGeralConf::kFormatoAlertaPadrao);
    for (const char* sem : {"", "sem marcas", "%tag%"}) {
        g.setFormatoAlerta(sem);
        EXPECT_EQ(g.FormatoAlerta(), padrao) << sem;
    }
    g.setFormatoAlerta("%MSG%");
    EXPECT_EQ(g.FormatoAlerta(), "%MSG%");
}

TEST(EsocialConfiguracoes, CertificadoPassadoAoSSL) {
    TeSocialComp comp;
    auto& cert = comp.Configuracoes().Certificados();
    cert.setArquivoPFX(fixture("pki/empregador.pfx"));
    cert.setSenha("1234");
    cert.setNumeroSerie(" ab 12 cd ");
    EXPECT_EQ(comp.SSL().ArquivoPFX(), fixture("pki/empregador.pfx"));
    EXPECT_EQ(comp.SSL().Senha(), "1234");
    EXPECT_EQ(cert.Senha(), "1234");
    EXPECT_EQ(cert.NumeroSerie(), "AB12CD");
    EXPECT_TRUE(cert.VerificarValidade);

    // Configuring a certificate does not load it; the first use does.
    comp.Configuracoes().Geral().setSSLLib(TSSLLib::libOpenSSL);
    EXPECT_FALSE(comp.SSL().CertificadoLido());
    EXPECT_EQ(comp.SSL().CertCNPJ(), "11222333000181");
    EXPECT_TRUE(comp.SSL().CertificadoLido());
    cert.setSenha("1234");
    EXPECT_TRUE(comp.SSL().CertificadoLido());
    cert.setSenha("4321");
    EXPECT_FALSE(comp.SSL().CertificadoLido());
}

TEST(EsocialConfiguracoes, PastasPadraoNosDocumentos) {
    PastaTemporaria t;
    {
        Ambiente docs("XDG_DOCUMENTS_DIR", (t.str() + "Meus Documentos").c_str());
        TeSocialComp comp;
        auto& a = comp.Configuracoes().Arquivos();
        EXPECT_EQ(a.PathSalvar(), t.str() + "Meus Documentos/Arquivos Zorv/Folha/ESocial/");
        EXPECT_EQ(a.PathSchemas(), t.str() + "Meus Documentos/Arquivos Zorv/Folha/ESocial/Schemas/v2_04_02/");
    }
    {
        // The desktop's user-dirs file (a Portuguese desktop names it "Documentos").
        fs::create_directories(t.caminho() / "config");
        gravarTexto(t.str() + "config/user-dirs.dirs",
                    "# gerado\nXDG_DESKTOP_DIR=\"$HOME/Área de trabalho\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
        Ambiente docs("XDG_DOCUMENTS_DIR", nullptr);
        Ambiente config("XDG_CONFIG_HOME", (t.str() + "config").c_str());
        Ambiente home("HOME", (t.str() + "casa").c_str());
        EXPECT_EQ(PastaDocumentos(), t.str() + "casa/Documentos/");
        fs::remove(t.caminho() / "config/user-dirs.dirs");
        EXPECT_EQ(PastaDocumentos(), t.str() + "casa/Documents/");
    }
}

TEST(EsocialConfiguracoes, PastasAparadasComSeparador) {
    TeSocialComp comp;
    auto& a = comp.Configuracoes().Arquivos();
    a.setPathSalvar("  /tmp/zorv/salvar ");
    EXPECT_EQ(a.PathSalvar(), "/tmp/zorv/salvar/");
    a.setPathSchemas("/tmp/zorv/schemas/");
    EXPECT_EQ(a.PathSchemas(), "/tmp/zorv/schemas/");
}

TEST(EsocialConfiguracoes, PastaDosEventosSalvos) {
    PastaTemporaria t;
    TeSocialComp comp;
    auto& a = comp.Configuracoes().Arquivos();
    a.setPathSalvar(t.str());
    const DataHora data = DataHora::data(2018, 9, 15);
    // With no flag the folder is PathSalvar.
    EXPECT_EQ(a.GetPatheSocial("11222333000181", data), t.str());

    TeSocialComp outro;
    auto& b = outro.Configuracoes().Arquivos();
    b.setPathSalvar(t.str() + "base");
    b.SepararPorCNPJ = true;
    b.SepararPorModelo = true;
    b.SepararPorAno = true;
    b.setSepararPorDia(true);
    EXPECT_TRUE(b.SepararPorMes());
    b.AdicionarLiteral = true;
    // CNPJ, model, date, literal ("eSocial" again: the path ends with the day).
    EXPECT_EQ(b.GetPatheSocial("11.222.333/0001-81", data),
              t.str() + "base/11222333000181/eSocial/2018/09/15/eSocial/");
    EXPECT_TRUE(fs::is_directory(t.str() + "base/11222333000181/eSocial/2018/09/15/eSocial"));

    // The order is decided at the first call; later flag changes keep it.
    b.SepararPorCNPJ = false;
    b.SepararPorAno = false;
    b.setSepararPorMes(false);
    EXPECT_FALSE(b.SepararPorDia());
    EXPECT_EQ(b.GetPatheSocial("11222333000181", data), t.str() + "base/11222333000181/eSocial/");

    // Month without year: "yyyymm"; the literal is not doubled.
    TeSocialComp terceiro;
    auto& c = terceiro.Configuracoes().Arquivos();
    c.PatheSocial = t.str() + "eventos/eSocial";
    c.setSepararPorMes(true);
    c.AdicionarLiteral = true;
    EXPECT_EQ(c.GetPatheSocial("", data), t.str() + "eventos/eSocial/201809/eSocial/");
    TeSocialComp quarto;
    auto& d = quarto.Configuracoes().Arquivos();
    d.PatheSocial = t.str() + "eventos/eSocial";
    d.AdicionarLiteral = true;
    EXPECT_EQ(d.GetPatheSocial("", data), t.str() + "eventos/eSocial/");
}

}  // namespace

// Settings of the eSocial component, in four groups (Geral, WebServices,
// Certificados, Arquivos). Settings that the certificate facade needs are
// pushed into it the moment they are set, so the facade always reflects the
// configuration. Setters never fail: invalid values are ignored or clamped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversao_esocial.h"
#include "dfe_ssl.h"
#include "gerador.h"
#include "ssl_tipos.h"
#include "valor.h"

namespace zorv::esocial {

class TGeralConf {
public:
    static constexpr std::string_view kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

    explicit TGeralConf(TDFeSSL& ssl) : ssl_(ssl) {}

    // A preset of the three back-ends: libNone (none), libOpenSSL (OpenSSL,
    // OpenSSL, xmlsec1), libCapicom (CAPICOM, WinINet, MSXML+CAPICOM),
    // libCapicomDelphiSoap (CAPICOM, Indy, MSXML+CAPICOM), libWinCrypt
    // (WinCrypt, WinHTTP, libxml2); libCustom leaves them.
    TSSLLib SSLLib() const { return sslLib_; }
    void setSSLLib(TSSLLib lib);
    // Each passed to the facade at once; SSLLib then becomes the preset whose
    // three values match, else libCustom.
    TSSLCryptLib SSLCryptLib() const { return ssl_.SSLCryptLib(); }
    void setSSLCryptLib(TSSLCryptLib lib);
    TSSLHttpLib SSLHttpLib() const { return ssl_.SSLHttpLib(); }
    void setSSLHttpLib(TSSLHttpLib lib);
    TSSLXmlSignLib SSLXmlSignLib() const { return ssl_.SSLXmlSignLib(); }
    void setSSLXmlSignLib(TSSLXmlSignLib lib);

    TpcnTipoEmissao FormaEmissao = TpcnTipoEmissao::teNormal;  // not used by eSocial
    bool Salvar = true;             // save request/answer files and, after signing, every event
    bool ExibirErroSchema = true;   // schema errors carry the validator's full text
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

    // The stored pattern, or the default one when it is empty or holds none
    // of "%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%".
    std::string FormatoAlerta() const;
    void setFormatoAlerta(std::string_view formato) { formatoAlerta_ = formato; }

protected:
    void recalcularSSLLib();

    TDFeSSL& ssl_;
    TSSLLib sslLib_ = TSSLLib::libNone;
    bool aplicandoSSLLib_ = false;
    std::string formatoAlerta_{kFormatoAlertaPadrao};
};

class TGeralConfeSocial : public TGeralConf {
public:
    using TGeralConf::TGeralConf;

    TVersaoeSocial VersaoDF = TVersaoeSocial::ve02_04_01;
    std::string IdTransmissor;  // inscription number of the transmitter (digits)
    std::string IdEmpregador;   // inscription number of the employer (digits)
    TEmpregador TipoEmpregador = TEmpregador::tePessoaJuridica;
};

class TWebServicesConf {
public:
    explicit TWebServicesConf(TDFeSSL& ssl) : ssl_(ssl) {}

    std::string ResourceName = "DFeServicos";

    TSSLType SSLType() const { return ssl_.SSLType; }
    void setSSLType(TSSLType tipo) { ssl_.SSLType = tipo; }
    int TimeOut() const { return ssl_.TimeOut; }
    void setTimeOut(int ms) { ssl_.TimeOut = ms; }
    bool TimeOutPorThread() const { return ssl_.TimeOutPorThread; }
    void setTimeOutPorThread(bool v) { ssl_.TimeOutPorThread = v; }

    bool Visualizar = false;

    // One of the 27 state codes (trimmed, upper-cased); anything else is
    // ignored and keeps the previous state and number.
    const std::string& UF() const { return uf_; }
    int UFCodigo() const { return ufCodigo_; }
    void setUF(std::string_view uf);

    TpcnTipoAmbiente Ambiente = TpcnTipoAmbiente::taHomologacao;
    // "1" production, "2" restricted production.
    std::string AmbienteCodigo() const { return Ambiente == TpcnTipoAmbiente::taProducao ? "1" : "2"; }

    const std::string& ProxyHost() const { return ssl_.ProxyHost; }
    void setProxyHost(std::string_view v) { ssl_.ProxyHost = v; }
    const std::string& ProxyPort() const { return ssl_.ProxyPort; }
    void setProxyPort(std::string_view v) { ssl_.ProxyPort = v; }
    const std::string& ProxyUser() const { return ssl_.ProxyUser; }
    void setProxyUser(std::string_view v) { ssl_.ProxyUser = v; }
    const std::string& ProxyPass() const { return ssl_.ProxyPass; }
    void setProxyPass(std::string_view v) { ssl_.ProxyPass = v; }

    unsigned AguardarConsultaRet = 0;
    // 0 or less becomes 5.
    int Tentativas() const { return tentativas_; }
    void setTentativas(int n) { tentativas_ = n <= 0 ? 5 : n; }
    // Up to 1000 becomes 1000.
    unsigned IntervaloTentativas() const { return intervalo_; }
    void setIntervaloTentativas(unsigned ms) { intervalo_ = ms < 1000 ? 1000 : ms; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;  // save the SOAP envelopes
    std::vector<std::string> Params;  // the service INI text, filled on first use
    std::string QuebradeLinha = "|";
    TTimeZoneConf TimeZoneConf;

private:
    TDFeSSL& ssl_;
    std::string uf_ = "SP";
    int ufCodigo_ = 35;
    int tentativas_ = 5;
    unsigned intervalo_ = 1000;
};

class TCertificadosConf {
public:
    explicit TCertificadosConf(TDFeSSL& ssl) : ssl_(ssl) {}

    // Each passed to the facade when changed.
    const std::string& ArquivoPFX() const { return ssl_.ArquivoPFX(); }
    void setArquivoPFX(std::string_view arquivo) { ssl_.setArquivoPFX(arquivo); }
    const std::string& DadosPFX() const { return ssl_.DadosPFX(); }
    void setDadosPFX(std::string_view dados) { ssl_.setDadosPFX(dados); }
    // Kept scrambled; the same password again is ignored.
    std::string Senha() const { return senha_.Clara(); }
    void setSenha(std::string_view senha);
    // Blanks removed, upper-cased, trimmed.
    const std::string& NumeroSerie() const { return ssl_.NumeroSerie(); }
    void setNumeroSerie(std::string_view numero);

    bool VerificarValidade = true;

private:
    TDFeSSL& ssl_;
    TSenhaProtegida senha_;
};

enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };

class TArquivosConf {
public:
    TArquivosConf(TDFeSSL& ssl, const TWebServicesConf& webServices) : ssl_(ssl), webServices_(webServices) {}
    virtual ~TArquivosConf() = default;

    // Trimmed and ending with the separator. Empty means the default: the
    // user's Documents folder + "Arquivos Zorv/Folha/ESocial/" for the saved
    // files and + ".../Schemas/v2_04_02/" for the schema files.
    std::string PathSalvar() const;
    void setPathSalvar(std::string_view pasta) { pathSalvar_ = pasta; }
    std::string PathSchemas() const;
    void setPathSchemas(std::string_view pasta) { pathSchemas_ = pasta; }
    // Default: the program's folder + WebServices.ResourceName + ".ini".
    std::string IniServicos() const;
    void setIniServicos(std::string_view arquivo) { iniServicos_ = arquivo; }

    bool Salvar = true;  // events saved after signing; error files of failed validations
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool AdicionarLiteral = false;
    bool SepararPorMes() const { return porMes_; }
    void setSepararPorMes(bool v);  // off turns SepararPorDia off
    bool SepararPorDia() const { return porDia_; }
    void setSepararPorDia(bool v);  // on turns SepararPorMes on
    std::vector<TTagOrdenacaoPath> OrdenacaoPath;

protected:
    TDFeSSL& ssl_;
    const TWebServicesConf& webServices_;
    std::string pathSalvar_, pathSchemas_, iniServicos_;
    bool porMes_ = false, porDia_ = false;
};

class TArquivosConfeSocial : public TArquivosConf {
public:
    using TArquivosConf::TArquivosConf;

    std::string PatheSocial;  // base of the saved events; empty means PathSalvar
    bool EmissaoPatheSocial = false;

    // The folder of the saved events for an employer number and a date,
    // created when missing (with a trailing separator). The sub-folder order
    // is OrdenacaoPath, filled once from the separation flags when empty.
    std::string GetPatheSocial(std::string_view CNPJ, const DataHora& data);
};

class TConfiguracoeseSocial {
public:
    explicit TConfiguracoeseSocial(TDFeSSL& ssl);
    TConfiguracoeseSocial(const TConfiguracoeseSocial&) = delete;
    TConfiguracoeseSocial& operator=(const TConfiguracoeseSocial&) = delete;

    TGeralConfeSocial& Geral() { return geral_; }
    const TGeralConfeSocial& Geral() const { return geral_; }
    TWebServicesConf& WebServices() { return webServices_; }
    const TWebServicesConf& WebServices() const { return webServices_; }
    TCertificadosConf& Certificados() { return certificados_; }
    const TCertificadosConf& Certificados() const { return certificados_; }
    TArquivosConfeSocial& Arquivos() { return arquivos_; }
    const TArquivosConfeSocial& Arquivos() const { return arquivos_; }

    // Section of this component in a settings file.
    const std::string SecaoIni = "eSocial";

private:
    TGeralConfeSocial geral_;
    TWebServicesConf webServices_;
    TCertificadosConf certificados_;
    TArquivosConfeSocial arquivos_;
};

}  // namespace zorv::esocial

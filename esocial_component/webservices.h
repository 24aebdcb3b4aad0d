// The two SOAP calls of the component, the batch send (TEnvioLote) and the
// batch query (TConsultaLote), on one call frame (TDFeWebService) that fixes
// the order of the steps: address, message, envelope, saved request, post,
// answer, saved answer, log. TWebServices holds one of each per component.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "conversao_esocial.h"
#include "eventos.h"
#include "retornos.h"

namespace zorv::esocial {

class TeSocialComp;

enum class TStatuseSocial { stIdle, stEnvLoteEventos, stConsultaLote };

// The government's addresses of the batch send and the batch query, in
// restricted production (the test environment) and in production.
inline constexpr const char* kUrlEnvioProducaoRestrita =
    "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/enviarloteeventos/"
    "WsEnviarLoteEventos.svc";
inline constexpr const char* kUrlConsultaProducaoRestrita =
    "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/consultarloteeventos/"
    "WsConsultarLoteEventos.svc";
inline constexpr const char* kUrlEnvioProducao =
    "https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc";
inline constexpr const char* kUrlConsultaProducao =
    "https://webservices.consulta.esocial.gov.br/servicos/empregador/consultarloteeventos/"
    "WsConsultarLoteEventos.svc";

// The four addresses as a service table (the text of an address INI file):
// sections "eSocial_H" (restricted production) and "eSocial_P" (production).
std::string TabelaEnderecosESocial(const std::string& envioRestrita, const std::string& consultaRestrita,
                                   const std::string& envioProducao, const std::string& consultaProducao);

// The address table compiled into the program: the official addresses.
extern const char* const kEnderecosESocial;

class TDFeWebService {
public:
    explicit TDFeWebService(TeSocialComp& dono);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    virtual std::string NomeClasse() const = 0;

    // Runs the call; the result of TratarResposta. A failure of the post or
    // of the answer is raised wrapped in the call's error text.
    bool Executar();
    virtual void Clear();

    const std::string& DadosMsg() const { return FPDadosMsg; }
    const std::string& EnvelopeSoap() const { return FPEnvelopeSoap; }
    const std::string& RetornoWS() const { return FPRetornoWS; }
    const std::string& RetWS() const { return FPRetWS; }
    const std::string& Msg() const { return FPMsg; }
    const std::string& URL() const { return FPURL; }
    const std::string& Servico() const { return FPServico; }
    const std::string& SoapAction() const { return FPSoapAction; }
    const std::string& VersaoServico() const { return FPVersaoServico; }
    int HTTPResultCode() const { return codigoHTTP_; }
    int InternalErrorCode() const { return codigoInterno_; }

    std::string FPSoapVersion = "soap";
    std::string FPSoapEnvelopeAtributtes;
    std::string FPHeaderElement = "Header";
    std::string FPBodyElement = "Body";
    std::string FPMimeType;

protected:
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    virtual std::string GerarMsgLog() { return {}; }
    virtual std::string GerarMsgErro(const std::exception&) { return {}; }
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string GerarPrefixoArquivo() { return {}; }

    // The content of the first element named `nome` (any prefix, case
    // ignored) of the answer; raises "Resposta inválida do WebService
    // (HTTP n)" when the answer has none.
    std::string ExtrairResultado(const std::string& nome) const;

    TeSocialComp& FPDFeOwner;
    std::string FPCabMsg, FPDadosMsg, FPEnvelopeSoap, FPRetornoWS, FPRetWS, FPMsg, FPURL, FPVersaoServico;
    std::string FPArqEnv, FPArqResp, FPServico, FPSoapAction;
    int codigoHTTP_ = 0;
    int codigoInterno_ = 0;
};

class TeSocialWebService : public TDFeWebService {
public:
    explicit TeSocialWebService(TeSocialComp& dono);

    // The namespace bound to "v1" in both envelopes and the element that
    // holds the message inside the operation element.
    std::string NamespaceEnvelope = "http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1";
    std::string ElementoMensagem = "loteEventos";

    void Clear() override;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    std::string GerarPrefixoArquivo() override { return "eSocial"; }
    // soap:Envelope > soap:Body > v1:operacao > v1:ElementoMensagem > message.
    std::string Envelope(const std::string& operacao) const;
    // The status lines of the log.
    std::string TextoLog(const TStatus& status, const TDadosRecepcaoLote& recepcao) const;

    TStatuseSocial FPStatus = TStatuseSocial::stIdle;
    TLayOut FPLayout = TLayOut::LayEnvioLoteEventos;
};

class TEnvioLote : public TeSocialWebService {
public:
    explicit TEnvioLote(TeSocialComp& dono);
    std::string NomeClasse() const override { return "TEnvioLote"; }
    void Clear() override;

    int AGrupo = 0;
    TRetEnvioLote& RetEnvioLote() { return *ret_; }
    TLoteEventos& Lote() { return *lote_; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception&) override;
    std::string GerarPrefixoArquivo() override;

private:
    std::unique_ptr<TLoteEventos> lote_;
    std::unique_ptr<TRetEnvioLote> ret_;
};

class TConsultaLote : public TeSocialWebService {
public:
    explicit TConsultaLote(TeSocialComp& dono);
    std::string NomeClasse() const override { return "TConsultaLote"; }
    void Clear() override;

    std::string Protocolo;
    TRetConsultaLote& RetConsultaLote() { return *ret_; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;

private:
    std::unique_ptr<TRetConsultaLote> ret_;
};

class TWebServices {
public:
    explicit TWebServices(TeSocialComp& dono) : EnvioLote(dono), ConsultaLote(dono), dono_(dono) {}
    TEnvioLote EnvioLote;
    TConsultaLote ConsultaLote;

    // True, or an exception.
    bool Envia(int grupo);
    bool Consultar(const std::string& protocolo);

private:
    TeSocialComp& dono_;
};

}  // namespace zorv::esocial

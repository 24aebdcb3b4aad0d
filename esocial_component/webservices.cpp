#include "webservices.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "esocial_comp.h"
#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {

std::string TabelaEnderecosESocial(const std::string& envioRestrita, const std::string& consultaRestrita,
                                   const std::string& envioProducao, const std::string& consultaProducao) {
    return ";;;;;;;;;;;;;; ENDERECOS DO eSocial ;;;;;;;;;;;;;;;;\n"
           "[eSocial_H]\n"
           "EnviarLoteEventos=" + envioRestrita + "\n"
           "ConsultarLoteEventos=" + consultaRestrita + "\n"
           "\n"
           "[eSocial_P]\n"
           "EnviarLoteEventos=" + envioProducao + "\n"
           "ConsultarLoteEventos=" + consultaProducao + "\n";
}

namespace {
const std::string kTabelaOficial = TabelaEnderecosESocial(kUrlEnvioProducaoRestrita, kUrlConsultaProducaoRestrita,
                                                          kUrlEnvioProducao, kUrlConsultaProducao);
}  // namespace

const char* const kEnderecosESocial = kTabelaOficial.c_str();

namespace {

constexpr const char* kDeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char* kNamespaceSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kNamespaceConsulta =
    "http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0";
constexpr const char* kServicoConsulta =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0/"
    "ServicoConsultarLoteEventos/ConsultarLoteEventos";

std::string minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string escapar(std::string_view s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r.push_back(c);
        }
    }
    return r;
}

void acrescentarUtf8(std::string& r, unsigned long cp) {
    if (cp < 0x80) r.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        r.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        r.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        r.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        r.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Character entities replaced once: the five of XML, numeric references and
// the named accented letters.
std::string decodificarEntidades(std::string_view s) {
    static const std::pair<const char*, unsigned long> nomeadas[] = {
        {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
        {"aacute", 0xE1}, {"Aacute", 0xC1}, {"agrave", 0xE0}, {"Agrave", 0xC0}, {"acirc", 0xE2},
        {"Acirc", 0xC2},  {"atilde", 0xE3}, {"Atilde", 0xC3}, {"eacute", 0xE9}, {"Eacute", 0xC9},
        {"ecirc", 0xEA},  {"Ecirc", 0xCA},  {"iacute", 0xED}, {"Iacute", 0xCD}, {"oacute", 0xF3},
        {"Oacute", 0xD3}, {"ocirc", 0xF4},  {"Ocirc", 0xD4},  {"otilde", 0xF5}, {"Otilde", 0xD5},
        {"uacute", 0xFA}, {"Uacute", 0xDA}, {"uuml", 0xFC},   {"Uuml", 0xDC},   {"ccedil", 0xE7},
        {"Ccedil", 0xC7},
    };
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const size_t fim = s.find(';', i);
            if (fim != std::string_view::npos && fim - i <= 10) {
                const std::string_view nome = s.substr(i + 1, fim - i - 1);
                bool feito = false;
                if (nome.size() > 1 && nome[0] == '#') {
                    const bool hex = nome[1] == 'x' || nome[1] == 'X';
                    const std::string digitos(nome.substr(hex ? 2 : 1));
                    char* resto = nullptr;
                    const unsigned long cp = std::strtoul(digitos.c_str(), &resto, hex ? 16 : 10);
                    if (!digitos.empty() && resto && *resto == '\0' && cp > 0 && cp <= 0x10FFFF) {
                        acrescentarUtf8(r, cp);
                        feito = true;
                    }
                } else {
                    for (const auto& [n, cp] : nomeadas)
                        if (nome == n) {
                            acrescentarUtf8(r, cp);
                            feito = true;
                            break;
                        }
                }
                if (feito) {
                    i = fim;
                    continue;
                }
            }
        }
        r.push_back(s[i]);
    }
    return r;
}

// The content of the first element whose local name is `nome` (case ignored,
// any prefix); nothing when there is none. An empty element gives "".
std::optional<std::string> conteudoElemento(const std::string& xml, const std::string& nome) {
    const std::string baixo = minusculas(xml);
    const std::string alvo = minusculas(nome);
    for (size_t p = baixo.find('<'); p != std::string::npos; p = baixo.find('<', p + 1)) {
        size_t i = p + 1;
        if (i < baixo.size() && (baixo[i] == '/' || baixo[i] == '?' || baixo[i] == '!')) continue;
        size_t fimNome = i;
        while (fimNome < baixo.size() && !std::isspace(static_cast<unsigned char>(baixo[fimNome])) &&
               baixo[fimNome] != '>' && baixo[fimNome] != '/')
            ++fimNome;
        const std::string qualificado = baixo.substr(i, fimNome - i);
        const size_t dois = qualificado.find(':');
        const std::string local = dois == std::string::npos ? qualificado : qualificado.substr(dois + 1);
        if (local != alvo) continue;
        const size_t fimTag = baixo.find('>', fimNome);
        if (fimTag == std::string::npos) return std::nullopt;
        if (baixo[fimTag - 1] == '/') return std::string();
        const std::string fecho = "</" + qualificado;
        const size_t f = baixo.find(fecho, fimTag + 1);
        if (f == std::string::npos) return std::nullopt;
        return xml.substr(fimTag + 1, f - fimTag - 1);
    }
    return std::nullopt;
}

std::string comZeros(int v, int largura) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", largura, v);
    return b;
}

std::string carimboArquivo() {
    const DataHora a = AgoraLocal();
    return comZeros(a.ano, 4) + comZeros(a.mes, 2) + comZeros(a.dia, 2) + comZeros(a.hora, 2) + comZeros(a.minuto, 2) +
           comZeros(a.segundo, 2);
}

std::string dataBR(const DataHora& d) { return comZeros(d.dia, 2) + "/" + comZeros(d.mes, 2) + "/" + comZeros(d.ano, 4); }

}  // namespace

// --- frame

TDFeWebService::TDFeWebService(TeSocialComp& dono) : FPDFeOwner(dono) {}

void TDFeWebService::Clear() {
    FPDadosMsg.clear();
    FPEnvelopeSoap.clear();
    FPRetornoWS.clear();
    FPRetWS.clear();
    FPMsg.clear();
    codigoHTTP_ = 0;
    codigoInterno_ = 0;
}

void TDFeWebService::DefinirServicoEAction() {
    throw EDFeException("DefinirServicoEAction não implementado para: " + NomeClasse());
}
void TDFeWebService::DefinirURL() { throw EDFeException("DefinirURL não implementado para: " + NomeClasse()); }
void TDFeWebService::DefinirDadosMsg() { throw EDFeException("DefinirDadosMsg não implementado para: " + NomeClasse()); }
bool TDFeWebService::TratarResposta() { throw EDFeException("TratarResposta não implementado para: " + NomeClasse()); }
std::string TDFeWebService::GerarVersaoDadosSoap() {
    throw EDFeException("GerarVersaoDadosSoap não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirEnvelopeSoap() {}

void TDFeWebService::InicializarServico() {
    Clear();
    DefinirURL();
    if (FPURL.empty()) throw EDFeException("URL não definida para: " + NomeClasse());
    DefinirServicoEAction();
    if (FPServico.empty()) throw EDFeException("Servico não definido para: " + NomeClasse());
    if (FPSoapAction.empty()) throw EDFeException("SoapAction não definido para: " + NomeClasse());
    if (FPSoapAction == "*") FPSoapAction.clear();
}

void TDFeWebService::SalvarEnvio() {
    const std::string prefixo = GerarPrefixoArquivo();
    auto& conf = FPDFeOwner.Configuracoes();
    if (conf.Geral().Salvar)
        FPDFeOwner.Gravar(prefixo + "-" + FPArqEnv + ".xml", FPDadosMsg,
                          minusculas(FPDadosMsg).find("<signature") != std::string::npos);
    if (conf.WebServices().Salvar) FPDFeOwner.Gravar(prefixo + "-" + FPArqEnv + "-soap.xml", FPEnvelopeSoap);
}

void TDFeWebService::SalvarResposta() {
    const std::string prefixo = GerarPrefixoArquivo();
    auto& conf = FPDFeOwner.Configuracoes();
    if (conf.Geral().Salvar) FPDFeOwner.Gravar(prefixo + "-" + FPArqResp + ".xml", FPRetWS);
    if (conf.WebServices().Salvar) FPDFeOwner.Gravar(prefixo + "-" + FPArqResp + "-soap.xml", FPRetornoWS);
}

void TDFeWebService::EnviarDados() {
    FPRetWS.clear();
    FPRetornoWS.clear();
    TDFeSSL& ssl = FPDFeOwner.SSL();
    auto& certificados = FPDFeOwner.Configuracoes().Certificados();
    const bool configurado = !certificados.NumeroSerie().empty() || !certificados.DadosPFX().empty() ||
                             !certificados.ArquivoPFX().empty();
    if (configurado && certificados.VerificarValidade) {
        const DataHora vencimento = ssl.CertDataVenc();
        if (AgoraLocal() > vencimento)
            throw EDFeException("Data de Validade do Certificado já expirou: " + dataBR(vencimento));
    }

    const std::string mime = minusculas(FPMimeType);
    if ((mime.empty() || mime.find("xml") != std::string::npos) &&
        minusculas(FPEnvelopeSoap).find("<signature") == std::string::npos &&
        FPEnvelopeSoap.rfind(kDeclaracaoUtf8, 0) != 0)
        FPEnvelopeSoap = kDeclaracaoUtf8 + FPEnvelopeSoap;

    if (FPDFeOwner.OnTransmit) {
        FPDFeOwner.OnTransmit(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, FPRetornoWS, codigoHTTP_,
                              codigoInterno_);
    } else {
        try {
            FPRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPMimeType, FPSoapAction);
        } catch (...) {
            codigoHTTP_ = ssl.HTTPResultCode();
            codigoInterno_ = ssl.InternalErrorCode();
            throw;
        }
        codigoHTTP_ = ssl.HTTPResultCode();
        codigoInterno_ = ssl.InternalErrorCode();
    }

    // A fault or another status than 200 is never a served answer.
    const auto falha = conteudoElemento(FPRetornoWS, "Fault");
    if (codigoHTTP_ != 200 || falha) {
        std::string mensagem = "Resposta inválida do WebService (HTTP " + std::to_string(codigoHTTP_) + ")";
        if (falha) {
            const auto texto = conteudoElemento(*falha, "faultstring");
            if (texto) mensagem += ": " + std::string(texto::Aparar(decodificarEntidades(*texto)));
        }
        throw EDFeTransporteException(mensagem, falha ? TTipoFalhaTransporte::FalhaSOAP
                                                      : TTipoFalhaTransporte::RespostaHTTP,
                                      codigoHTTP_);
    }
}

std::string TDFeWebService::ExtrairResultado(const std::string& nome) const {
    const auto conteudo = conteudoElemento(FPRetornoWS, nome);
    if (!conteudo || texto::Aparar(*conteudo).empty())
        throw EDFeTransporteException("Resposta inválida do WebService (HTTP " + std::to_string(codigoHTTP_) + ")",
                                      TTipoFalhaTransporte::RespostaHTTP, codigoHTTP_);
    const std::string_view c = texto::Aparar(*conteudo);
    // Element content is XML already; escaped text becomes XML once decoded.
    if (c.front() == '<') return std::string(c);
    return std::string(texto::Aparar(decodificarEntidades(c)));
}

bool TDFeWebService::Executar() {
    FPDFeOwner.FazerLog("Inicio " + NomeClasse());
    InicializarServico();
    bool resultado = false;
    try {
        DefinirDadosMsg();
        DefinirEnvelopeSoap();
        SalvarEnvio();
        try {
            EnviarDados();
            resultado = TratarResposta();
            FPDFeOwner.FazerLog(GerarMsgLog());
            SalvarResposta();
        } catch (const std::exception& e) {
            resultado = false;
            FPDFeOwner.GerarException(GerarMsgErro(e), &e);
        }
    } catch (...) {
        FinalizarServico();
        throw;
    }
    FinalizarServico();
    return resultado;
}

// --- eSocial layer

TeSocialWebService::TeSocialWebService(TeSocialComp& dono) : TDFeWebService(dono) {
    FPMimeType = "text/xml";
    FPSoapEnvelopeAtributtes =
        std::string(" xmlns:soap=\"") + kNamespaceSoap + "\"  xmlns:v1=\"" + NamespaceEnvelope + "\"";
}

void TeSocialWebService::Clear() {
    TDFeWebService::Clear();
    FPStatus = TStatuseSocial::stIdle;
    FPDFeOwner.SSL().UseCertificateHTTP = true;
}

void TeSocialWebService::InicializarServico() {
    TDFeWebService::InicializarServico();
    FPDFeOwner.setStatus(FPStatus);
}

void TeSocialWebService::FinalizarServico() { FPDFeOwner.setStatus(TStatuseSocial::stIdle); }

std::string TeSocialWebService::GerarVersaoDadosSoap() {
    if (FPVersaoServico.empty()) FPVersaoServico = "v2.1.0";
    return {};
}

void TeSocialWebService::DefinirURL() {
    auto& conf = FPDFeOwner.Configuracoes();
    const std::string secao = conf.WebServices().Ambiente == TpcnTipoAmbiente::taHomologacao ? "eSocial_H" : "eSocial_P";
    FPURL = FPDFeOwner.EnderecoServico(secao, LayOutParaServico(FPLayout));
    // The layout version as a number with two places: "2.04".
    const std::string versao = VersaoeSocialParaNumero(conf.Geral().VersaoDF).texto(4);
    FPVersaoServico = versao.substr(0, versao.size() - 2);
}

std::string TeSocialWebService::Envelope(const std::string& operacao) const {
    const std::string& s = FPSoapVersion;
    std::string attrs = FPSoapEnvelopeAtributtes;
    // The v1 namespace is data: a change of NamespaceEnvelope reaches the attributes.
    const std::string marca = "xmlns:v1=\"";
    const size_t p = attrs.find(marca);
    if (p != std::string::npos) {
        const size_t f = attrs.find('"', p + marca.size());
        attrs.replace(p + marca.size(), f - p - marca.size(), NamespaceEnvelope);
    }
    return "<" + s + ":Envelope " + attrs + "><" + s + ":" + FPBodyElement + "><v1:" + operacao + "><v1:" +
           ElementoMensagem + ">" + FPDadosMsg + "</v1:" + ElementoMensagem + "></v1:" + operacao + "></" + s + ":" +
           FPBodyElement + "></" + s + ":Envelope>";
}

std::string TeSocialWebService::TextoLog(const TStatus& status, const TDadosRecepcaoLote& recepcao) const {
    auto& conf = FPDFeOwner.Configuracoes();
    std::string r = "Versão Layout: " + VersaoeSocialParaCodigo(conf.Geral().VersaoDF) + " \r\n" +
                    "Ambiente: " + conf.WebServices().AmbienteCodigo() + " \r\n" +
                    "Versão Aplicativo: " + recepcao.versaoAplicRecepcao + " \r\n" +
                    "Status Código: " + std::to_string(status.cdResposta) + " \r\n" +
                    "Status Descrição: " + status.descResposta + " \r\n";
    const DataHora& d = recepcao.dhRecepcao;
    r += "Recebimento: " +
         (d.dataZero() ? std::string()
                       : dataBR(d) + " " + comZeros(d.hora, 2) + ":" + comZeros(d.minuto, 2) + ":" +
                             comZeros(d.segundo, 2)) +
         " \r\n";
    return r;
}

// --- send

TEnvioLote::TEnvioLote(TeSocialComp& dono) : TeSocialWebService(dono) { Clear(); }

void TEnvioLote::Clear() {
    TeSocialWebService::Clear();
    FPLayout = TLayOut::LayEnvioLoteEventos;
    FPStatus = TStatuseSocial::stEnvLoteEventos;
    FPArqEnv = "env-lot";
    FPArqResp = "rec";
    FPVersaoServico.clear();
    lote_ = std::make_unique<TLoteEventos>(FPDFeOwner);
    ret_ = std::make_unique<TRetEnvioLote>();
}

void TEnvioLote::DefinirServicoEAction() {
    FPServico = FPDFeOwner.GetNameSpaceURI() + "/ServicoEnviarLoteEventos/EnviarLoteEventos";
    FPSoapAction = std::string(texto::Aparar(FPServico));
}

void TEnvioLote::DefinirDadosMsg() {
    auto& geral = FPDFeOwner.Configuracoes().Geral();
    TLoteEventos& lote = *lote_;
    lote.IdeEmpregador.NrInsc = geral.IdEmpregador;
    lote.IdeEmpregador.TpInsc = geral.IdEmpregador.size() != 14 && geral.TipoEmpregador == TEmpregador::tePessoaFisica
                                    ? tpTpInsc::tiCPF
                                    : tpTpInsc::tiCNPJ;
    lote.IdeTransmissor.NrInsc = geral.IdTransmissor;
    lote.IdeTransmissor.TpInsc = geral.IdTransmissor.size() == 14 ? tpTpInsc::tiCNPJ : tpTpInsc::tiCPF;
    lote.GerarXML(AGrupo);
    FPDadosMsg = lote.XML;
    if (FPDFeOwner.OnTransmissaoEventos) FPDFeOwner.OnTransmissaoEventos(FPDadosMsg, TeSocialEventos::eseEnvioLote);
}

void TEnvioLote::DefinirEnvelopeSoap() { FPEnvelopeSoap = Envelope("EnviarLoteEventos"); }

bool TEnvioLote::TratarResposta() {
    FPRetWS = ExtrairResultado("EnviarLoteEventosResult");
    ret_->Leitor.setArquivo(FPRetWS);
    ret_->LerXml();
    if (FPDFeOwner.OnTransmissaoEventos) FPDFeOwner.OnTransmissaoEventos(FPRetWS, TeSocialEventos::eseRetornoLote);
    return true;
}

std::string TEnvioLote::GerarMsgLog() { return TextoLog(ret_->Status, ret_->DadosRecLote); }

std::string TEnvioLote::GerarMsgErro(const std::exception& e) {
    // A server this computer does not trust is no service out of order: its
    // own message says what to do.
    if (const auto* t = dynamic_cast<const EDFeTransporteException*>(&e);
        t && t->Tipo == TTipoFalhaTransporte::ServidorNaoConfiavel)
        return {};
    return "WebService: " + FPServico + "\r\n" + "- Inativo ou Inoperante tente novamente.";
}

std::string TEnvioLote::GerarPrefixoArquivo() { return carimboArquivo(); }

// --- query

TConsultaLote::TConsultaLote(TeSocialComp& dono) : TeSocialWebService(dono) { Clear(); }

void TConsultaLote::Clear() {
    TeSocialWebService::Clear();
    FPLayout = TLayOut::LayConsultaLoteEventos;
    FPStatus = TStatuseSocial::stConsultaLote;
    FPArqEnv = "ped-sit";
    FPArqResp = "sit";
    ret_ = std::make_unique<TRetConsultaLote>();
}

void TConsultaLote::DefinirServicoEAction() {
    FPServico = kServicoConsulta;
    FPSoapAction = FPServico;
}

void TConsultaLote::DefinirDadosMsg() {
    FPDadosMsg = std::string("<eSocial xmlns=\"") + kNamespaceConsulta +
                 "\"><consultaLoteEventos><protocoloEnvio>" + escapar(Protocolo) +
                 "</protocoloEnvio></consultaLoteEventos></eSocial>";
    if (FPDFeOwner.OnTransmissaoEventos) FPDFeOwner.OnTransmissaoEventos(FPDadosMsg, TeSocialEventos::eseEnvioConsulta);
}

void TConsultaLote::DefinirEnvelopeSoap() { FPEnvelopeSoap = Envelope("ConsultarLoteEventos"); }

bool TConsultaLote::TratarResposta() {
    FPRetWS = ExtrairResultado("ConsultarLoteEventosResult");
    ret_->Leitor.setArquivo(FPRetWS);
    ret_->LerXml();
    if (FPDFeOwner.Configuracoes().Arquivos().Salvar) {
        for (TRetEventosCollectionItem& ev : ret_->RetEventos)
            for (TtotCollectionItem& t : ev.tot)
                if (!t.XML.empty()) FPDFeOwner.Gravar(ev.IDEvento + "-" + t.tipo + ".xml", t.XML, true);
    }
    if (FPDFeOwner.OnTransmissaoEventos)
        FPDFeOwner.OnTransmissaoEventos(FPRetWS, TeSocialEventos::eseRetornoConsulta);
    return true;
}

std::string TConsultaLote::GerarMsgLog() { return TextoLog(ret_->Status, ret_->DadosRecLote); }

// --- holder

bool TWebServices::Envia(int grupo) {
    EnvioLote.Clear();
    EnvioLote.AGrupo = grupo;
    if (!EnvioLote.Executar()) dono_.GerarException(EnvioLote.Msg());
    return true;
}

bool TWebServices::Consultar(const std::string& protocolo) {
    ConsultaLote.Protocolo = protocolo;
    if (!ConsultaLote.Executar()) dono_.GerarException(ConsultaLote.Msg());
    return true;
}

}  // namespace zorv::esocial

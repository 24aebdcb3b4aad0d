/*
 * Applies the rules behind the settings: SSL presets, state codes, certificate data and the
 * folders for files. The groups share one TDFeSSL reference, and the SSL and certificate setters
 * write straight into it, so that object must outlive them. Path getters work out their defaults
 * at each call and so follow later changes. GetPatheSocial builds on them: its base falls back to
 * PathSalvar, and its employer number to the one in the certificate.
 */
#include "configuracoes.h"

#include <cstdio>

#include "documentos.h"
#include "pastas.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

// setSSLLib reads a row from lib to the three back-ends and recalcularSSLLib the other way round,
// so both lib and the trio must stay unique in the table.
struct Predefinicao {
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};

// In the order the recomputation checks them.
constexpr Predefinicao kPredefinicoes[] = {
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

struct Estado {
    const char* sigla;
    int codigo;
};

constexpr Estado kEstados[] = {
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
};

}  // namespace

// ---------------------------------------------------------------- Geral

void TGeralConf::setSSLLib(TSSLLib lib) {
    // Each setter below ends in recalcularSSLLib, which would see a half-applied trio; the flag
    // makes it return at once.
    aplicandoSSLLib_ = true;
    for (const Predefinicao& p : kPredefinicoes) {
        if (p.lib != lib) continue;
        setSSLCryptLib(p.cry);
        setSSLHttpLib(p.http);
        setSSLXmlSignLib(p.xs);
    }
    aplicandoSSLLib_ = false;
    // libCustom has no row, so it changes only this name and leaves the back-ends as they are.
    sslLib_ = lib;
}

void TGeralConf::setSSLCryptLib(TSSLCryptLib lib) {
    ssl_.setSSLCryptLib(lib);
    recalcularSSLLib();
}

void TGeralConf::setSSLHttpLib(TSSLHttpLib lib) {
    ssl_.setSSLHttpLib(lib);
    recalcularSSLLib();
}

void TGeralConf::setSSLXmlSignLib(TSSLXmlSignLib lib) {
    ssl_.setSSLXmlSignLib(lib);
    recalcularSSLLib();
}

// Compares what the facade now reports, not what was asked for. With cryWinCrypt, httpIndy and
// xsLibXml2 no row matches, which gives libCustom; with httpWinHttp in place of httpIndy it is
// libWinCrypt.
void TGeralConf::recalcularSSLLib() {
    if (aplicandoSSLLib_) return;
    for (const Predefinicao& p : kPredefinicoes) {
        if (p.cry == ssl_.SSLCryptLib() && p.http == ssl_.SSLHttpLib() && p.xs == ssl_.SSLXmlSignLib()) {
            sslLib_ = p.lib;
            return;
        }
    }
    sslLib_ = TSSLLib::libCustom;
}

std::string TGeralConf::FormatoAlerta() const {
    for (std::string_view marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (formatoAlerta_.find(marca) != std::string::npos) return formatoAlerta_;
    return std::string(kFormatoAlertaPadrao);
}

// ---------------------------------------------------------------- WebServices

void TWebServicesConf::setUF(std::string_view uf) {
    std::string sigla(texto::Aparar(uf));
    for (char& c : sigla) c = texto::MaiusculaAscii(c);
    for (const Estado& e : kEstados) {
        // Code and number change together or not at all: "sp" gives "SP" and 35, while "XX" leaves
        // both untouched.
        if (sigla == e.sigla) {
            uf_ = sigla;
            ufCodigo_ = e.codigo;
            return;
        }
    }
}

// ---------------------------------------------------------------- Certificados

void TCertificadosConf::setSenha(std::string_view senha) {
    if (senha_.Definir(senha)) ssl_.setSenha(senha);
}

void TCertificadosConf::setNumeroSerie(std::string_view numero) {
    std::string n;
    for (char c : numero)
        if (c != ' ') n.push_back(texto::MaiusculaAscii(c));
    ssl_.setNumeroSerie(texto::Aparar(n));
}

// ---------------------------------------------------------------- Arquivos

std::string TArquivosConf::PathSalvar() const {
    const std::string p = IncluirSeparador(pathSalvar_);
    return p.empty() ? PastaESocialPadrao() : p;
}

std::string TArquivosConf::PathSchemas() const {
    const std::string p = IncluirSeparador(pathSchemas_);
    return p.empty() ? PastaSchemasPadrao() : p;
}

std::string TArquivosConf::IniServicos() const {
    const std::string_view p = texto::Aparar(iniServicos_);
    return p.empty() ? PastaPrograma() + webServices_.ResourceName + ".ini" : std::string(p);
}

// Together with setSepararPorDia this keeps porDia_ from being true while porMes_ is false, so a
// day folder is not made without its month.
void TArquivosConf::setSepararPorMes(bool v) {
    porMes_ = v;
    if (!v) porDia_ = false;
}

void TArquivosConf::setSepararPorDia(bool v) {
    porDia_ = v;
    if (v) porMes_ = true;
}

std::string TArquivosConfeSocial::GetPatheSocial(std::string_view CNPJ, const DataHora& data) {
    std::string pasta = IncluirSeparador(PatheSocial);
    if (pasta.empty()) pasta = PathSalvar();
    // The list is kept once filled, so later changes to the CNPJ, model or literal flags have no
    // effect until it is cleared. The year, month and day flags are still read at each call, under
    // opData.
    if (OrdenacaoPath.empty()) {
        if (SepararPorCNPJ) OrdenacaoPath.push_back(TTagOrdenacaoPath::opCNPJ);
        if (SepararPorModelo) OrdenacaoPath.push_back(TTagOrdenacaoPath::opModelo);
        if (SepararPorAno || SepararPorMes() || SepararPorDia()) OrdenacaoPath.push_back(TTagOrdenacaoPath::opData);
        if (AdicionarLiteral) OrdenacaoPath.push_back(TTagOrdenacaoPath::opLiteral);
    }
    auto acrescentar = [&pasta](const std::string& parte) { pasta = IncluirSeparador(pasta + parte); };
    for (TTagOrdenacaoPath item : OrdenacaoPath) {
        switch (item) {
        case TTagOrdenacaoPath::opCNPJ: {
            std::string numero = SoDigitos(CNPJ);
            if (numero.empty()) numero = SoDigitos(ssl_.CertCNPJ());
            if (!numero.empty()) acrescentar(numero);
            break;
        }
        case TTagOrdenacaoPath::opModelo:
            acrescentar("eSocial");
            break;
        case TTagOrdenacaoPath::opData: {
            char ano[8];
            std::snprintf(ano, sizeof ano, "%04d", data.ano);
            if (SepararPorAno) acrescentar(ano);
            // For 5 March 2024 with all three flags the levels are 2024, 03 and 05; without
            // SepararPorAno the month carries the year, giving 202403 and 05.
            if (SepararPorMes()) acrescentar(SepararPorAno ? texto::DoisDigitos(data.mes) : ano + texto::DoisDigitos(data.mes));
            if (SepararPorDia()) acrescentar(texto::DoisDigitos(data.dia));
            break;
        }
        case TTagOrdenacaoPath::opLiteral: {
            // Views the path without its trailing separator, so pasta must not be empty here.
            // After opModelo the path already ends in "eSocial" and no second level is added. The
            // view is not used once acrescentar has changed pasta.
            const std::string_view sem(pasta.data(), pasta.size() - 1);
            if (sem.size() < 7 || sem.substr(sem.size() - 7) != "eSocial") acrescentar("eSocial");
            break;
        }
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    CriarPasta(pasta);
    return pasta;
}

// ---------------------------------------------------------------- configuration

TConfiguracoeseSocial::TConfiguracoeseSocial(TDFeSSL& ssl)
    : geral_(ssl), webServices_(ssl), certificados_(ssl), arquivos_(ssl, webServices_) {
    webServices_.ResourceName = "eSocialServicos";
}

}  // namespace zorv::esocial

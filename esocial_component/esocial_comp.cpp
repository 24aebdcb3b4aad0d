#include "esocial_comp.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "excecoes.h"
#include "pastas.h"
#include "texto.h"

namespace zorv::esocial {

DataHora AgoraLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    return DataHora::dataHora(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
}

TeSocialComp::TeSocialComp()
    : ssl_(std::make_unique<TDFeSSL>()),
      configuracoes_(std::make_unique<TConfiguracoeseSocial>(*ssl_)),
      aleatorio_(std::random_device{}()) {
    ssl_->SSLDgst = TSSLDgst::dgstSHA256;
    Relogio = AgoraLocal;
    SorteioSequencial = [this] { return std::uniform_int_distribution<int>(0, 99998)(aleatorio_); };
    eventos_ = std::make_unique<TEventos>(*this);
    webServices_ = std::make_unique<TWebServices>(*this);
}

TeSocialComp::~TeSocialComp() {
    webServices_.reset();
    eventos_.reset();
}

void TeSocialComp::AssinarEventos() {
    eventos_->GerarXMLs();
    if (configuracoes_->Geral().Salvar) eventos_->SaveToFiles();
}

bool TeSocialComp::Enviar(int grupo) {
    webServices_->EnvioLote.Clear();
    return webServices_->Envia(grupo);
}

bool TeSocialComp::Consultar(const std::string& protocolo) { return webServices_->Consultar(protocolo); }

void TeSocialComp::setStatus(TStatuseSocial s) {
    if (s == status_) return;
    status_ = s;
    if (OnStatusChange) OnStatusChange();
}

bool TeSocialComp::FazerLog(const std::string& mensagem) {
    if (mensagem.empty() || !OnGerarLog) return false;
    return OnGerarLog(mensagem);
}

void TeSocialComp::GerarException(const std::string& mensagem, const std::exception* erro) {
    std::string texto = mensagem;
    if (erro) texto += (texto.empty() ? std::string() : std::string("\r\n")) + erro->what();
    if (FazerLog("ERRO: " + texto)) return;
    if (const auto* t = dynamic_cast<const EDFeTransporteException*>(erro))
        throw EDFeTransporteException(texto, t->Tipo, t->CodigoHTTP);
    throw EDFeException(texto);
}

bool TeSocialComp::Gravar(const std::string& nome, const std::string& conteudo, bool utf8, const std::string& pasta) {
    namespace fs = std::filesystem;
    const fs::path caminho(nome);
    const std::string arquivo = caminho.filename().string();
    if (std::string(texto::Aparar(arquivo)).empty()) throw EDFeException("Nome de arquivo não informado");
    try {
        std::string destino = caminho.parent_path().string();
        if (destino.empty()) destino = pasta;
        if (destino.empty()) destino = configuracoes_->Arquivos().PathSalvar();
        destino = IncluirSeparador(destino);

        std::string texto = conteudo;
        for (size_t p = texto.find("<-><->"); p != std::string::npos; p = texto.find("<-><->", p)) texto.erase(p, 6);
        // The component's texts are UTF-8 throughout, flagged or not: the
        // file only needs the declaration when the text has none.
        (void)utf8;
        std::string inicio = texto.substr(0, 60);
        for (char& c : inicio) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!(inicio.rfind("<?xml", 0) == 0 && inicio.find("utf-8") != std::string::npos))
            texto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto;

        CriarPasta(destino);
        GravarArquivo(destino + arquivo, texto);
        return true;
    } catch (const std::exception& e) {
        GerarException("Erro ao salvar.", &e);
        return false;
    }
}

std::string TeSocialComp::GetNameSpaceURI() const {
    return " http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0";
}

void TeSocialComp::carregarIniServicos() {
    auto& params = configuracoes_->WebServices().Params;
    // Loaded once, and again when the table was given anew (a company's own
    // addresses) or emptied (back to the file or the compiled-in table).
    if (iniCarregado_ && params == paramsCarregados_) return;
    if (params.empty()) {
        std::string texto;
        const std::string arquivo = configuracoes_->Arquivos().IniServicos();
        std::error_code e;
        if (!(std::filesystem::is_regular_file(arquivo, e) && LerArquivo(arquivo, texto))) texto = kEnderecosESocial;
        std::istringstream linhas(texto);
        for (std::string l; std::getline(linhas, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            params.push_back(l);
        }
    }
    std::string secao;
    enderecos_.clear();
    for (const std::string& bruta : params) {
        const std::string l(texto::Aparar(bruta));
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '[' && l.back() == ']') {
            secao = l.substr(1, l.size() - 2);
            enderecos_[secao];
            continue;
        }
        const size_t igual = l.find('=');
        if (igual == std::string::npos || secao.empty()) continue;
        enderecos_[secao][std::string(texto::Aparar(l.substr(0, igual)))] = std::string(texto::Aparar(l.substr(igual + 1)));
    }
    paramsCarregados_ = params;
    iniCarregado_ = true;
}

std::string TeSocialComp::EnderecoServico(const std::string& secao, const std::string& servico) {
    carregarIniServicos();
    for (const auto& [nome, chaves] : enderecos_) {
        if (!texto::IguaisSemCaixa(nome, secao)) continue;
        for (const auto& [chave, valor] : chaves)
            if (texto::IguaisSemCaixa(chave, servico)) return valor;
    }
    return {};
}

}  // namespace zorv::esocial

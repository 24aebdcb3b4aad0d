// Starts and stops the local imitation of the eSocial web services
// (imitacao_esocial.py) for a test, and gives the test PKI, curl and the
// command-line oracles. Header only; a test target gets the paths it needs
// by linking the CMake target zorv_imitacao_esocial.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace imitacao_esocial {

namespace fs = std::filesystem;

inline std::string lerTexto(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void gravarTexto(const fs::path& p, const std::string& t) {
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << t;
    }
    fs::rename(tmp, p);  // read at every request: never seen half written
}

struct Saida {
    int codigo = -1;
    std::string texto;
};

// Runs a shell command line; stdout (and stderr when `juntarErros`).
inline Saida executar(const std::string& comando, bool juntarErros = true) {
    Saida s;
    FILE* p = popen((comando + (juntarErros ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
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

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (fs::temp_directory_path() / "zorv_imitacao_XXXXXX").string();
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

private:
    fs::path caminho_;
};

// The test PKI of scripts/pki_teste.sh, made once per version of the script
// in the temporary folder (built aside and renamed into place).
inline const fs::path& PastaPKI() {
    static const fs::path pasta = [] {
        const std::string script = ZORV_SCRIPT_PKI;
        const size_t marca = std::hash<std::string>{}(lerTexto(script));
        const fs::path destino =
            fs::temp_directory_path() / ("zorv_pki_teste_" + std::to_string(getuid()) + "_" + std::to_string(marca));
        if (fs::exists(destino / "estrangeira_cliente.pfx")) return destino;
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

// Official schema folder of the repository copy (v02_04_02/).
inline std::string pastaSchemas() { return std::string(ZORV_SCHEMAS_ESOCIAL) + "/v02_04_02/"; }

enum class Servico { Envio, Consulta };
enum class Ambiente { ProducaoRestrita, Producao };

inline const char* kAcaoEnvio =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/ServicoEnviarLoteEventos/EnviarLoteEventos";
inline const char* kAcaoConsulta =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0/"
    "ServicoConsultarLoteEventos/ConsultarLoteEventos";

struct Opcoes {
    bool oraculo = true;   // false: fast mode, without the command-line oracles
    int aguardar = 1;      // queries answered 101 before the result
    std::string servidor = "servidor";  // certificate of the server in the PKI
};

// An HTTPS post with curl: the HTTP code ("000" when no answer came), curl's
// exit code and the answer body.
struct RespostaHttp {
    int curl = -1;
    std::string http;
    std::string corpo;
};

struct Cliente {
    std::string certificado = pki("empregador.pem");  // empty: no client certificate
    std::string chave = pki("titular.key");
    std::string ca = pki("ca.pem");
    std::string contentType = "text/xml; charset=utf-8";
    std::string metodo = "POST";
    int limiteSegundos = 60;
    bool confereServidor = true;  // false: any server certificate (curl -k)
};

inline RespostaHttp postar(const std::string& url, const std::string& corpo, const std::string& acao,
                           const Cliente& c = {}) {
    PastaTemporaria t;
    const std::string arq = (t.caminho() / "pedido.xml").string();
    const std::string saida = (t.caminho() / "resposta.xml").string();
    gravarTexto(arq, corpo);
    std::string cmd = "curl -sS --max-time " + std::to_string(c.limiteSegundos) + " -X " + c.metodo + " --cacert " + aspas(c.ca);
    if (!c.confereServidor) cmd += " -k";
    if (!c.certificado.empty()) cmd += " --cert " + aspas(c.certificado) + " --key " + aspas(c.chave);
    cmd += " -H " + aspas("Content-Type: " + c.contentType) + " -H " + aspas("SOAPAction: \"" + acao + "\"");
    cmd += " --data-binary @" + aspas(arq) + " -o " + aspas(saida) + " -w '%{http_code}' " + aspas(url);
    const Saida s = executar(cmd, false);
    RespostaHttp r;
    r.curl = s.codigo;
    r.http = s.texto;
    if (fs::exists(saida)) r.corpo = lerTexto(saida);
    return r;
}

// One running imitation, stopped with the object.
class Imitacao {
public:
    explicit Imitacao(const Opcoes& o = {}) {
        const fs::path& d = pasta_.caminho();
        const std::string porta = (d / "porta").string();
        std::vector<std::string> args = {"python3",
                                         ZORV_IMITACAO_ESOCIAL_PY,
                                         "--pki",
                                         PastaPKI().string(),
                                         "--schemas",
                                         pastaSchemas(),
                                         "--porta-arquivo",
                                         porta,
                                         "--roteiro",
                                         roteiro(),
                                         "--captura",
                                         captura(),
                                         "--modo",
                                         o.oraculo ? "oraculo" : "rapido",
                                         "--aguardar",
                                         std::to_string(o.aguardar),
                                         "--servidor",
                                         o.servidor,
                                         "--vida-maxima",
                                         "900"};
        // Ready when a real request over TLS, with the test's client
        // certificate, is answered; a failed start is tried once more (the
        // imitation picks a new port of its own).
        std::string relatos;
        for (int vez = 1; vez <= 2; ++vez) {
            const std::string falha = iniciar(args, porta);
            if (falha.empty()) return;
            const std::string linha = "imitação do eSocial: a tentativa " + std::to_string(vez) + " de iniciar falhou: " + falha;
            std::fprintf(stderr, "%s\n", linha.c_str());
            std::fflush(stderr);
            relatos += linha + "\n";
        }
        throw std::runtime_error(relatos);
    }
    ~Imitacao() { parar(); }
    Imitacao(const Imitacao&) = delete;
    Imitacao& operator=(const Imitacao&) = delete;

    int porta() const { return porta_; }

    std::string url(Servico s, Ambiente a = Ambiente::ProducaoRestrita, const std::string& consulta = "") const {
        std::string prefixo = a == Ambiente::ProducaoRestrita ? "/producaorestrita"
                              : s == Servico::Envio            ? "/producao/envio"
                                                               : "/producao/consulta";
        std::string caminho = s == Servico::Envio
                                  ? "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc"
                                  : "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc";
        return "https://127.0.0.1:" + std::to_string(porta_) + prefixo + caminho +
               (consulta.empty() ? "" : "?" + consulta);
    }

    // The address table that points the component's IniServicos here.
    std::string iniEnderecos() const { return (pasta_.caminho() / "enderecos.ini").string(); }
    // The JSON script, read by the imitation at every request.
    std::string roteiro() const { return (pasta_.caminho() / "roteiro.json").string(); }
    void gravarRoteiro(const std::string& json) const { gravarTexto(roteiro(), json); }
    // Every request and answer, with its .json record (subject, start, end).
    std::string captura() const { return (pasta_.caminho() / "captura").string(); }

    void parar() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int st = 0;
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &st, 0);
        pid_ = -1;
    }

private:
    // One start; empty when the imitation answered the probe, else why not.
    std::string iniciar(std::vector<std::string> args, const std::string& arquivoPorta) {
        std::error_code e;
        fs::remove(arquivoPorta, e);
        pid_ = fork();
        if (pid_ < 0) return "fork falhou";
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string ultima = "não informou a porta";
        for (;;) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return "terminou ao iniciar";
            }
            if (fs::exists(arquivoPorta)) {
                porta_ = std::stoi(lerTexto(arquivoPorta));
                Cliente c;
                c.metodo = "GET";
                c.limiteSegundos = 5;
                c.confereServidor = false;  // the negative tests' server has a foreign certificate
                const RespostaHttp r = postar("https://127.0.0.1:" + std::to_string(porta_) + "/pronto", "", "", c);
                if (r.http == "200" && r.corpo == "pronto") return {};
                ultima = "não atendeu na porta " + std::to_string(porta_) + " (curl " + std::to_string(r.curl) +
                         ", HTTP " + r.http + ")";
            }
            if (std::chrono::steady_clock::now() > limite) {
                parar();
                return ultima;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    PastaTemporaria pasta_;
    pid_t pid_ = -1;
    int porta_ = 0;
};

// The envelopes as the component writes them.
inline std::string envelopeEnvio(const std::string& lote) {
    return "<soap:Envelope  xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
           "xmlns:v1=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\"><soap:Body>"
           "<v1:EnviarLoteEventos><v1:loteEventos>" +
           lote + "</v1:loteEventos></v1:EnviarLoteEventos></soap:Body></soap:Envelope>";
}

inline std::string envelopeConsulta(const std::string& protocolo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope  xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
           "xmlns:v1=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\"><soap:Body>"
           "<v1:ConsultarLoteEventos><v1:loteEventos><eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/"
           "envio/consulta/retornoProcessamento/v1_0_0\"><consultaLoteEventos><protocoloEnvio>" +
           protocolo +
           "</protocoloEnvio></consultaLoteEventos></eSocial></v1:loteEventos></v1:ConsultarLoteEventos>"
           "</soap:Body></soap:Envelope>";
}

// A batch of events (each an eSocial element without declaration) of the
// employer root 11222333.
inline std::string lote(const std::vector<std::pair<std::string, std::string>>& eventosPorId, int grupo = 1,
                        const std::string& nrInsc = "11222333") {
    std::string s = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
                    "<envioLoteEventos grupo=\"" +
                    std::to_string(grupo) + "\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>" + nrInsc +
                    "</nrInsc></ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"
                    "</ideTransmissor><eventos>";
    for (const auto& [id, xml] : eventosPorId) s += "<evento Id=\"" + id + "\">" + xml + "</evento>";
    return s + "</eventos></envioLoteEventos></eSocial>";
}

// Text of every element named `tag` (no attributes on it), in order.
inline std::vector<std::string> valores(const std::string& xml, const std::string& tag) {
    std::vector<std::string> r;
    const std::string a = "<" + tag + ">", f = "</" + tag + ">";
    for (size_t p = xml.find(a); p != std::string::npos; p = xml.find(a, p + 1)) {
        const size_t i = p + a.size(), j = xml.find(f, i);
        if (j == std::string::npos) break;
        r.push_back(xml.substr(i, j - i));
    }
    return r;
}

inline size_t contar(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

inline std::string valor(const std::string& xml, const std::string& tag) {
    auto v = valores(xml, tag);
    return v.empty() ? std::string() : v.front();
}

// A loopback port that takes connections into its backlog and never
// accepts them: a TLS handshake with it never ends, so nothing of a request
// goes out. For the stop of a post that is still connecting.
struct PortaMuda {
    int fd = -1;
    int porta = 0;
    PortaMuda() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd, 4) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("porta muda: não foi possível escutar em 127.0.0.1");
        porta = ntohs(a.sin_port);
    }
    ~PortaMuda() {
        if (fd >= 0) ::close(fd);
    }
    PortaMuda(const PortaMuda&) = delete;
    PortaMuda& operator=(const PortaMuda&) = delete;
};

}  // namespace imitacao_esocial

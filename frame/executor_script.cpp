#include "executor_script.h"

#include "sinais_encerramento.h"

#include <ibase.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace zorv {
namespace {

std::string maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The statement's words with comments removed and blanks folded, for
// recognising client-side commands.
std::string semComentarios(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
            r.push_back(' ');
        } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
            ++i;
            r.push_back(' ');
        } else if (s[i] == '\'' || s[i] == '"') {
            char q = s[i];
            r.push_back(s[i++]);
            while (i < s.size()) {
                r.push_back(s[i]);
                if (s[i] == q) {
                    if (i + 1 < s.size() && s[i + 1] == q) { r.push_back(s[++i]); ++i; continue; }
                    break;
                }
                ++i;
            }
        } else {
            r.push_back(espaco(s[i]) ? ' ' : s[i]);
        }
    }
    std::string f;
    for (char c : r) {
        if (c == ' ' && (f.empty() || f.back() == ' ')) continue;
        f.push_back(c);
    }
    while (!f.empty() && f.back() == ' ') f.pop_back();
    return f;
}

std::vector<std::string> palavras(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> v;
    for (std::string w; in >> w;) v.push_back(w);
    return v;
}

}  // namespace

std::vector<ComandoScript> dividirScript(std::string_view s) {
    std::vector<ComandoScript> saida;
    std::string term = ";";
    std::string atual;
    int linha = 1, linhaInicio = 0;
    size_t i = 0;
    auto fecha = [&]() {
        std::string limpo = semComentarios(atual);
        if (!limpo.empty()) {
            auto w = palavras(limpo);
            if (w.size() == 3 && maiusculas(w[0]) == "SET" && maiusculas(w[1]) == "TERM") {
                term = w[2];
            } else {
                // Trim blanks around the statement but keep its inner layout.
                size_t a = 0, b = atual.size();
                while (a < b && espaco(atual[a])) ++a;
                while (b > a && espaco(atual[b - 1])) --b;
                saida.push_back({atual.substr(a, b - a), linhaInicio});
            }
        }
        atual.clear();
        linhaInicio = 0;
    };
    auto marcaInicio = [&]() { if (linhaInicio == 0) linhaInicio = linha; };
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') { ++linha; atual.push_back(c); ++i; continue; }
        if (espaco(c)) { atual.push_back(c); ++i; continue; }
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') atual.push_back(s[i++]);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            atual += "/*";
            i += 2;
            while (i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/')) {
                if (s[i] == '\n') ++linha;
                atual.push_back(s[i++]);
            }
            if (i < s.size()) { atual += "*/"; i += 2; }
            continue;
        }
        if (c == '\'' || c == '"') {
            marcaInicio();
            atual.push_back(c);
            ++i;
            while (i < s.size()) {
                if (s[i] == '\n') ++linha;
                atual.push_back(s[i]);
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) { atual.push_back(s[i + 1]); i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (s.compare(i, term.size(), term) == 0) {
            i += term.size();
            fecha();
            continue;
        }
        marcaInicio();
        atual.push_back(c);
        ++i;
    }
    fecha();
    return saida;
}

ErroScript::ErroScript(std::string arquivo, int linha, std::string mensagem, int sqlcode)
    : std::runtime_error(arquivo + ":" + std::to_string(linha) + ": " + mensagem),
      arquivo_(std::move(arquivo)), linha_(linha), mensagem_(std::move(mensagem)), sqlcode_(sqlcode) {}

std::string TextoStatusFirebird(const intptr_t* status, const char* separador) {
    std::string msg;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.empty()) msg += separador;
        msg += buf;
    }
    return msg;
}

namespace {

std::string textoStatus(const ISC_STATUS* status) { return TextoStatusFirebird(status, "\n"); }

std::string dpb(const ParametrosBanco& p) {
    std::string d;
    d.push_back(char(isc_dpb_version1));
    auto add = [&](char tag, const std::string& v) {
        d.push_back(tag);
        d.push_back(char(v.size()));
        d += v;
    };
    add(char(isc_dpb_user_name), p.usuario);
    add(char(isc_dpb_password), p.senha);
    add(char(isc_dpb_lc_ctype), p.charset);
    return d;
}

bool ehDdl(const std::string& limpo) {
    auto w = palavras(maiusculas(limpo.substr(0, 64)));
    if (w.empty()) return false;
    static const char* ddl[] = {"CREATE", "ALTER", "DROP", "RECREATE", "COMMENT", "GRANT", "REVOKE", "DECLARE"};
    for (auto k : ddl)
        if (w[0] == k) return true;
    return false;
}

}  // namespace

struct ExecutorScript::Impl {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    unsigned short dialeto = 3;
    bool umaTransacao = false;

    void iniciaTransacao() {
        if (tr) return;
        ISC_STATUS_ARRAY st;
        if (isc_start_transaction(st, &tr, 1, &db, 0, nullptr))
            throw ErroScript("", 0, textoStatus(st), isc_sqlcode(st));
    }
    void fim(bool confirma) {
        if (!tr) return;
        ISC_STATUS_ARRAY st;
        if (confirma ? isc_commit_transaction(st, &tr) : isc_rollback_transaction(st, &tr))
            throw ErroScript("", 0, textoStatus(st), isc_sqlcode(st));
        tr = 0;
    }
};

ExecutorScript::ExecutorScript(const ParametrosBanco& p) : d(std::make_unique<Impl>()) {
    ISC_STATUS_ARRAY st;
    std::string b = dpb(p);
    const bool falhou = isc_attach_database(st, 0, p.banco.c_str(), &d->db, short(b.size()), b.data()) != 0;
    ReinstalaTratadorDeSinais();  // the engine's first attachment installs its own
    if (falhou) throw ErroScript(p.banco, 0, textoStatus(st), isc_sqlcode(st));
}

ExecutorScript::~ExecutorScript() {
    ISC_STATUS_ARRAY st;
    if (d->tr) isc_rollback_transaction(st, &d->tr);
    if (d->db) isc_detach_database(st, &d->db);
}

void ExecutorScript::criarBanco(const ParametrosBanco& p, int tamanhoPagina, const std::string& charsetPadrao) {
    for (char c : p.banco + p.usuario + p.senha + charsetPadrao)
        if (c == '\'') throw ErroScript(p.banco, 0, "Nome inválido para o banco de dados.");
    std::string sql = "CREATE DATABASE '" + p.banco + "' USER '" + p.usuario + "' PASSWORD '" + p.senha +
                      "' PAGE_SIZE " + std::to_string(tamanhoPagina) + " DEFAULT CHARACTER SET " + charsetPadrao;
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const bool falhou = isc_dsql_execute_immediate(st, &db, &tr, 0, sql.c_str(), 3, nullptr) != 0;
    ReinstalaTratadorDeSinais();
    if (falhou) throw ErroScript(p.banco, 0, textoStatus(st), isc_sqlcode(st));
    isc_detach_database(st, &db);
}

void ExecutorScript::umaTransacao(bool ativa) { d->umaTransacao = ativa; }
void ExecutorScript::commit() { d->fim(true); }
void ExecutorScript::rollback() { d->fim(false); }

void ExecutorScript::executarTexto(std::string_view script, const std::string& nomeArquivo) {
    for (const auto& cmd : dividirScript(script)) {
        const std::string limpo = semComentarios(cmd.texto);
        const auto w = palavras(maiusculas(limpo));
        if (w.empty()) continue;
        if (w[0] == "SET" && w.size() >= 2 && w[1] == "SQL") {
            if (w.size() == 4 && w[2] == "DIALECT") {
                d->dialeto = static_cast<unsigned short>(std::stoi(w[3]));
                continue;
            }
        }
        if (w[0] == "SET" && w.size() >= 2 && (w[1] == "AUTODDL" || w[1] == "NAMES" || w[1] == "ECHO"))
            continue;
        if ((w[0] == "COMMIT" || w[0] == "ROLLBACK") && (w.size() == 1 || (w.size() == 2 && w[1] == "WORK"))) {
            if (d->umaTransacao)
                throw ErroScript(nomeArquivo, cmd.linha, w[0] + " não é aceito: o conjunto é gravado de uma vez.");
            try {
                d->fim(w[0] == "COMMIT");
            } catch (const ErroScript& e) {
                throw ErroScript(nomeArquivo, cmd.linha, e.mensagem(), e.sqlcode());
            }
            continue;
        }
        try {
            d->iniciaTransacao();
        } catch (const ErroScript& e) {
            throw ErroScript(nomeArquivo, cmd.linha, e.mensagem(), e.sqlcode());
        }
        ISC_STATUS_ARRAY st;
        if (isc_dsql_execute_immediate(st, &d->db, &d->tr, 0, cmd.texto.c_str(), d->dialeto, nullptr)) {
            std::string msg = textoStatus(st);
            int code = isc_sqlcode(st);
            ISC_STATUS_ARRAY st2;
            if (d->tr) { isc_rollback_transaction(st2, &d->tr); d->tr = 0; }
            throw ErroScript(nomeArquivo, cmd.linha, msg, code);
        }
        if (ehDdl(limpo) && !d->umaTransacao) {
            try {
                d->fim(true);
            } catch (const ErroScript& e) {
                throw ErroScript(nomeArquivo, cmd.linha, e.mensagem(), e.sqlcode());
            }
        }
    }
    if (d->umaTransacao) return;
    try {
        d->fim(true);
    } catch (const ErroScript& e) {
        throw ErroScript(nomeArquivo, 0, e.mensagem(), e.sqlcode());
    }
}

void ExecutorScript::executarArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw ErroScript(caminho, 0, "Arquivo não encontrado.");
    std::stringstream ss;
    ss << in.rdbuf();
    executarTexto(ss.str(), caminho);
}

void ExecutorScript::executarManifesto(const std::string& caminho, bool comExemplo) {
    std::ifstream in(caminho);
    if (!in) throw ErroScript(caminho, 0, "Arquivo não encontrado.");
    std::string pasta = caminho.substr(0, caminho.find_last_of('/') + 1);
    std::string linha;
    while (std::getline(in, linha)) {
        if (auto p = linha.find('#'); p != std::string::npos) linha.erase(p);
        bool exemplo = false;
        if (auto p = linha.find("[exemplo]"); p != std::string::npos) {
            exemplo = true;
            linha.erase(p, 9);
        }
        auto a = linha.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        auto b = linha.find_last_not_of(" \t\r");
        std::string rel = linha.substr(a, b - a + 1);
        if (exemplo && !comExemplo) continue;
        executarArquivo(rel.front() == '/' ? rel : pasta + rel);
    }
}

}  // namespace zorv

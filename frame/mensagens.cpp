#include "mensagens.h"

#include "log_folha.h"

#include <mutex>
#include <stdexcept>

namespace zorv {

namespace {
std::mutex& trava() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Mensageiro>& atual() {
    static std::shared_ptr<Mensageiro> m = std::make_shared<MensageiroConsole>();
    return m;
}
}  // namespace

namespace {
// A copy, so that a messenger replaced meanwhile lives until its box closes.
std::shared_ptr<Mensageiro> instalado() {
    std::lock_guard<std::mutex> g(trava());
    return atual();
}
}  // namespace

Mensageiro& mensageiro() { return *instalado(); }

std::shared_ptr<Mensageiro> InstalaMensageiro(std::shared_ptr<Mensageiro> m) {
    std::lock_guard<std::mutex> g(trava());
    if (!m) m = std::make_shared<MensageiroConsole>();
    std::swap(atual(), m);
    return m;
}

void Mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) {
    instalado()->mensagem(icone, titulo, texto);
}
void MostraAviso(const QString& texto) { Mensagem(IconeMensagem::Informacao, QStringLiteral("Aviso"), texto); }
void MostraAtencao(const QString& texto) { Mensagem(IconeMensagem::Atencao, QStringLiteral("Atenção"), texto); }
void MostraErro(const QString& texto) { Mensagem(IconeMensagem::Erro, QStringLiteral("Erro"), texto); }
void MostraInformacao(const QString& texto) {
    Mensagem(IconeMensagem::Informacao, QStringLiteral("Informação"), texto);
}
bool Pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim) {
    return instalado()->pergunta(icone, titulo, texto, padraoSim);
}
QString Escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao, const QString& texto,
                const QStringList& botoes, const QString& padrao) {
    return instalado()->escolha(icone, titulo, instrucao, texto, botoes, padrao);
}
bool Aguarde(const QString& texto, const std::function<bool()>& espera) { return instalado()->aguarde(texto, espera); }
bool Confirma(const QString& texto, bool padraoSim) {
    return instalado()->pergunta(QStringLiteral("Confirmação"), texto, padraoSim);
}

void MensageiroConsole::mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) {
    if (icone == IconeMensagem::Erro) qCCritical(lcFolha).noquote() << titulo << ":" << texto;
    else qCWarning(lcFolha).noquote() << titulo << ":" << texto;
}

bool MensageiroConsole::pergunta(const QString& titulo, const QString& texto, bool padraoSim) {
    qCWarning(lcFolha).noquote() << titulo << ":" << texto << (padraoSim ? "(Sim)" : "(Não)");
    return padraoSim;
}

void MensageiroGravador::mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) {
    registros.push_back({icone, titulo, texto});
}

bool MensageiroGravador::aguarde(const QString& texto, const std::function<bool()>& espera) {
    aguardes.push_back(texto);
    return espera();
}

bool MensageiroGravador::pergunta(const QString& titulo, const QString& texto, bool) {
    registros.push_back({IconeMensagem::Pergunta, titulo, texto});
    if (respostas.empty()) return respostaPadrao;
    const bool r = respostas.front();
    respostas.pop_front();
    return r;
}

bool MensageiroGravador::pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim) {
    const bool r = pergunta(titulo, texto, padraoSim);
    registros.back().icone = icone;
    return r;
}

QString MensageiroGravador::escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao,
                                   const QString& texto, const QStringList& botoes, const QString& padrao) {
    registros.push_back({icone, titulo, instrucao.isEmpty() ? texto : instrucao + QLatin1Char('\n') + texto});
    botoesEscolhas.push_back(botoes);
    if (escolhas.empty()) return padrao;
    const QString r = escolhas.front();
    escolhas.pop_front();
    if (!botoes.contains(r)) throw std::logic_error("resposta fora dos botões: " + r.toStdString());
    return r;
}

std::vector<QString> MensageiroGravador::textos() const {
    std::vector<QString> r;
    for (const auto& x : registros) r.push_back(x.texto);
    return r;
}

GravadorDeMensagens::GravadorDeMensagens()
    : gravador_(std::make_shared<MensageiroGravador>()), anterior_(InstalaMensageiro(gravador_)) {}

GravadorDeMensagens::~GravadorDeMensagens() { InstalaMensageiro(anterior_); }

}  // namespace zorv

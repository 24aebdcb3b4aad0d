#include "servicos.h"

#include "banco.h"
#include "sessao.h"
#include "mensagens.h"
#include "registro_telas.h"

namespace zorv {

void MostraEmConstrucao() { MostraAviso(kEmConstrucao); }

Sessao ServicosRelatorios::SessaoAtual() const { return {}; }

SessaoDosRelatorios::SessaoDosRelatorios(const Sessao& s)
    : anterior_(std::make_unique<Sessao>(ServicoRelatorios().SessaoAtual())) {
    ServicoRelatorios().DefineSessao(s);
}

SessaoDosRelatorios::~SessaoDosRelatorios() { ServicoRelatorios().DefineSessao(*anterior_); }

GanchosAgendaESocial& GanchosDaAgendaESocial() {
    static GanchosAgendaESocial g;
    return g;
}

bool PausaPassagensESocial::Pausa(int limiteMs) {
    if (pausada_) return true;
    const GanchosAgendaESocial g = GanchosDaAgendaESocial();
    if (!g.pausarEAguardar) return true;
    pausada_ = true;
    const bool parou = Aguarde(kAguardePassagens, [&] { return g.pausarEAguardar(limiteMs); });
    if (!parou) MostraAviso(kPassagemEmAndamento);
    return parou;
}

void ReiniciaRetornosESocial(QSqlDatabase db, int empresa) {
    executar(db, QStringLiteral("delete from fo_es_ret_lote where id_empresa = ?"), {empresa});
    executar(db, QStringLiteral("update empresas set esocial_carga_inicial = 0 where id_empresa = ?"), {empresa});
}

void PausaPassagensESocial::Retoma() {
    if (!pausada_) return;
    pausada_ = false;
    if (const auto retomar = GanchosDaAgendaESocial().retomar) retomar();
}

GanchosManutencao& GanchosDaManutencao() {
    static GanchosManutencao g;
    return g;
}

namespace {
EnvioEmailLogin& envioInstalado() {
    static EnvioEmailLogin e;
    return e;
}
}  // namespace

void InstalaEnvioEmailLogin(EnvioEmailLogin envio) { envioInstalado() = std::move(envio); }

const EnvioEmailLogin& EnvioEmailLoginInstalado() { return envioInstalado(); }

namespace {
template <class T>
std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> s = std::make_unique<T>();
    return s;
}
template <class T>
std::unique_ptr<T> instala(std::unique_ptr<T> s) {
    if (!s) s = std::make_unique<T>();
    std::swap(slot<T>(), s);
    return s;
}
}  // namespace

ServicosESocial& ServicoESocial() { return *slot<ServicosESocial>(); }
ServicosRelatorios& ServicoRelatorios() { return *slot<ServicosRelatorios>(); }
ServicosManutencao& ServicoManutencao() { return *slot<ServicosManutencao>(); }

std::unique_ptr<ServicosESocial> InstalaServicosESocial(std::unique_ptr<ServicosESocial> s) { return instala(std::move(s)); }
std::unique_ptr<ServicosRelatorios> InstalaServicosRelatorios(std::unique_ptr<ServicosRelatorios> s) {
    return instala(std::move(s));
}
std::unique_ptr<ServicosManutencao> InstalaServicosManutencao(std::unique_ptr<ServicosManutencao> s) {
    return instala(std::move(s));
}

}  // namespace zorv

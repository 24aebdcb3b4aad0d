#include "servicos.h"

#include "banco.h"
#include "sessao.h"
#include "mensagens.h"
#include "registro_telas.h"

#include <vector>

namespace zorv {

void MostraEmConstrucao() { MostraAviso(kEmConstrucao); }

Sessao ServicosRelatorios::SessaoAtual() const { return {}; }

SessaoDosRelatorios::SessaoDosRelatorios(const Sessao& s)
    : anterior_(std::make_unique<Sessao>(ServicoRelatorios().SessaoAtual())) {
    ServicoRelatorios().DefineSessao(s);
}

SessaoDosRelatorios::~SessaoDosRelatorios() { ServicoRelatorios().DefineSessao(*anterior_); }

namespace {

// The schedulers alive, the newest last.
std::vector<AgendaESocial*>& agendas() {
    static std::vector<AgendaESocial*> a;
    return a;
}

// The scheduler before the engine is installed: its passes never come.
class AgendaSemPassagens : public AgendaESocial {
public:
    bool Inicia(int) override { return false; }
    bool Encerra(int) override {
        encerrada_ = true;
        return true;
    }
    bool encerrada() const override { return encerrada_; }
    bool pausarEAguardar(int) override {
        ++pausas_;
        return true;
    }
    void retomar() override {
        if (pausas_ > 0) --pausas_;
    }
    bool pausada() const override { return pausas_ > 0; }
    void arma(TipoPassagemESocial, int) override {}
    void desarma() override {}
    int etiqueta(TipoPassagemESocial) const override { return 0; }

private:
    bool encerrada_ = false;
    int pausas_ = 0;
};

}  // namespace

AgendaESocial::AgendaESocial() { agendas().push_back(this); }

AgendaESocial::~AgendaESocial() { std::erase(agendas(), this); }

AgendaESocial* AgendaESocial::Atual() { return agendas().empty() ? nullptr : agendas().back(); }

std::unique_ptr<AgendaESocial> ServicosESocial::CriaAgendaPassagens(TDmConexaoSql&, std::function<Sessao()>) {
    return std::make_unique<AgendaSemPassagens>();
}

bool PausaPassagensESocial::Pausa(int limiteMs) {
    if (pausada_) return true;
    AgendaESocial* agenda = AgendaESocial::Atual();
    if (!agenda) return true;
    pausada_ = true;
    const bool parou = Aguarde(kAguardePassagens, [&] { return agenda->pausarEAguardar(limiteMs); });
    if (!parou) MostraAviso(kPassagemEmAndamento);
    return parou;
}

bool ParaPassagensESocial(int limiteMs) {
    AgendaESocial* agenda = AgendaESocial::Atual();
    if (!agenda) return true;
    return Aguarde(kAguardePassagens, [&] { return agenda->pausarEAguardar(limiteMs); });
}

void RetomaPassagensESocial() {
    if (AgendaESocial* agenda = AgendaESocial::Atual()) agenda->retomar();
}

void ReiniciaRetornosESocial(QSqlDatabase db, int empresa) {
    executar(db, QStringLiteral("delete from fo_es_ret_lote where id_empresa = ?"), {empresa});
    executar(db, QStringLiteral("update empresas set esocial_carga_inicial = 0 where id_empresa = ?"), {empresa});
}

void PausaPassagensESocial::Retoma() {
    if (!pausada_) return;
    pausada_ = false;
    if (AgendaESocial* agenda = AgendaESocial::Atual()) agenda->retomar();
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

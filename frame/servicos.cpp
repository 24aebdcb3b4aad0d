#include "servicos.h"

#include "contexto.h"
#include "mensagens.h"
#include "registro_telas.h"

namespace zorv {

void MostraEmConstrucao() { MostraAviso(kEmConstrucao); }

void ServicosESocial::AbreTela(const QString&, const ParametrosTela&) { MostraEmConstrucao(); }

void ServicosRelatorios::Inicia(TDmConexaoSql&) { vIdFilial = -1; }
void ServicosRelatorios::AbreTela(const QString& tela, const ParametrosTela& p) {
    RegistroTelas::AbreModal(tela, p, {}, nullptr);
}

void ServicosArquivos::AbreTela(const QString&, const ParametrosTela&) { MostraEmConstrucao(); }

void ServicosManutencao::AbreTela(const QString&, const ParametrosTela&) { MostraEmConstrucao(); }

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
ServicosArquivos& ServicoArquivos() { return *slot<ServicosArquivos>(); }
ServicosManutencao& ServicoManutencao() { return *slot<ServicosManutencao>(); }

std::unique_ptr<ServicosESocial> InstalaServicosESocial(std::unique_ptr<ServicosESocial> s) { return instala(std::move(s)); }
std::unique_ptr<ServicosRelatorios> InstalaServicosRelatorios(std::unique_ptr<ServicosRelatorios> s) {
    return instala(std::move(s));
}
std::unique_ptr<ServicosArquivos> InstalaServicosArquivos(std::unique_ptr<ServicosArquivos> s) { return instala(std::move(s)); }
std::unique_ptr<ServicosManutencao> InstalaServicosManutencao(std::unique_ptr<ServicosManutencao> s) {
    return instala(std::move(s));
}

}  // namespace zorv

#include "revenda.h"

#include "arquivo_ini.h"

#include <QFile>

namespace zorv {

namespace {
const QString kSecao = QStringLiteral("REVENDA");

bool numeroAcimaDeZero(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok && n > 0;
}

QString categoria(int codigoSistema) {
    switch (codigoSistema) {
    case 2: return QStringLiteral("gerenciador");
    case 4: return QStringLiteral("fiscal");
    case 6: return QStringLiteral("contabilidade");
    default: return QStringLiteral("folha");
    }
}

void leEnderecos(const ArquivoIni& ini, EnderecosSistema& e) {
    const auto le = [&](const char* chave, QString& destino) {
        const QString v = ini.valor(QStringLiteral("ENDERECOS"), QString::fromLatin1(chave));
        if (!v.isEmpty()) destino = v;
    };
    le("SITE", e.site);
    le("INICIO", e.inicio);
    le("DESKTOP", e.desktop);
    le("GUIA", e.guia);
    le("CHAT", e.chat);
    le("SITE_REVENDA1", e.siteRevenda1);
    le("SITE_REVENDA2", e.siteRevenda2);
    le("INSTALADOR_REMOTO", e.instaladorRemoto);
    le("CEP", e.cep);
    le("CBO", e.cbo);
    le("AJUDA_EVENTOS", e.ajudaEventos);
    le("AJUDA_RELATORIOS", e.ajudaRelatorios);
    le("AJUDA_CERTIFICADOS", e.ajudaCertificados);
    le("SEGURO_DESEMPREGO", e.seguroDesemprego);
    le("VALIDADOR_SEGURO_DESEMPREGO", e.validadorSeguroDesemprego);
    le("SITE_QUALIFICACAO", e.siteQualificacao);
    le("AJUDA_QUALIFICACAO", e.ajudaQualificacao);
    le("AJUDA_ESOCIAL", e.ajudaESocial);
    e.comandoRemoto = ini.valor(QStringLiteral("SUPORTE"), QStringLiteral("COMANDO"));
}

ConfiguracaoRevenda& atual() {
    static ConfiguracaoRevenda c = [] {
        ConfiguracaoRevenda r;
        r.vNomeRevenda = QStringLiteral("Corvanta");
        r.paginaDesktop = r.enderecos.desktop + categoria(7);
        r.paginaInicio = r.enderecos.inicio;
        return r;
    }();
    return c;
}
}  // namespace

QString ConfiguracaoRevenda::site() const {
    if (vRevenda == QStringLiteral("1")) return enderecos.siteRevenda1;
    if (vRevenda == QStringLiteral("2")) return enderecos.siteRevenda2;
    return enderecos.site;
}

ConfiguracaoRevenda CarregaRevenda(const QString& pasta, int codigoSistema) {
    ConfiguracaoRevenda c;
    const QString config = pasta + QStringLiteral("Config.ini");
    const QString logo = pasta + QStringLiteral("logo.jpg");
    const bool temLogo = QFile::exists(logo);

    // A logo without settings is a reseller-1 installation.
    if (temLogo && !QFile::exists(config)) {
        ArquivoIni novo;
        novo.defineValor(kSecao, QStringLiteral("CODIGO"), QStringLiteral("1"));
        novo.gravar(config);
    }

    ArquivoIni ini;
    const bool temConfig = QFile::exists(config) && ini.carregar(config);
    if (temConfig) leEnderecos(ini, c.enderecos);

    if (temLogo && temConfig) {
        if (ini.valor(kSecao, QStringLiteral("NOME")).toUpper() == QStringLiteral("VELDANA") &&
            ini.valor(kSecao, QStringLiteral("CODIGO")).isEmpty()) {
            ini.defineValor(kSecao, QStringLiteral("CODIGO"), QStringLiteral("1"));
            ini.gravar(config);
        }
        c.vRevenda = ini.valor(kSecao, QStringLiteral("CODIGO"), QStringLiteral("0"));
        if (c.vRevenda.isEmpty()) c.vRevenda = QStringLiteral("0");
        if (numeroAcimaDeZero(c.vRevenda)) {
            c.mostraLogo = true;
            c.logo = logo;
        }
    }
    if (!c.mostraLogo) {
        c.vRevenda = QStringLiteral("0");
        c.vNomeRevenda = QStringLiteral("Corvanta");
        c.paginaInicio = c.enderecos.inicio;
    }

    if (c.vRevenda == QStringLiteral("1")) {
        c.vNomeRevenda = QStringLiteral("Veldana");
        c.paginaDesktop = c.enderecos.siteRevenda1;
    } else if (c.vRevenda == QStringLiteral("2")) {
        c.vNomeRevenda = QStringLiteral("Brumestal");
        c.paginaDesktop = c.enderecos.siteRevenda2;
        if (QFile::exists(pasta + QStringLiteral("brumestal_icon.ico"))) c.icone = pasta + QStringLiteral("brumestal_icon.ico");
    } else {
        c.paginaDesktop = c.enderecos.desktop + categoria(codigoSistema);
    }
    return c;
}

const ConfiguracaoRevenda& RevendaAtual() { return atual(); }
void DefineRevendaAtual(const ConfiguracaoRevenda& c) { atual() = c; }

}  // namespace zorv

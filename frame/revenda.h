// Reseller branding and the addresses the main window opens.
//
// "Config.ini" beside the program (section REVENDA, keys CODIGO and NOME)
// and "logo.jpg" choose the branding: "0" the maker's own installation,
// "1" reseller Veldana, "2" reseller Brumestal. The web addresses and the
// remote-support command are deployment settings: built-in defaults,
// replaced by the keys of section ENDERECOS (SITE, INICIO, DESKTOP, GUIA,
// CHAT, SITE_REVENDA1, SITE_REVENDA2, INSTALADOR_REMOTO, CEP, CBO, AJUDA_EVENTOS,
// AJUDA_RELATORIOS, AJUDA_CERTIFICADOS, SEGURO_DESEMPREGO, VALIDADOR_SEGURO_DESEMPREGO,
// SITE_QUALIFICACAO, AJUDA_QUALIFICACAO, AJUDA_ESOCIAL) and SUPORTE
// (COMANDO) of the same file.
#pragma once

#include <QString>

namespace zorv {

struct EnderecosSistema {
    QString site = QStringLiteral("https://www.corvanta.com.br/");
    QString inicio = QStringLiteral("https://www.corvanta.com.br/inicio/");
    // The maker's "Active Desktop" page; its category is appended.
    QString desktop = QStringLiteral("https://www.corvanta.com.br/desktop/?cat=geral+");
    QString guia = QStringLiteral("https://www.corvanta.com.br/guia/folha/");
    QString chat = QStringLiteral("https://www.corvanta.com.br/chat/");
    QString siteRevenda1 = QStringLiteral("https://www.veldana.com.br/");
    QString siteRevenda2 = QStringLiteral("https://www.brumestal.com.br/");
    QString instaladorRemoto = QStringLiteral("https://www.corvanta.com.br/downloads/suporte-remoto/");
    // The postal-code service of the registries' CEP buttons; "%1" takes the
    // eight digits and the reply is JSON (registries/servico_cep_web.h).
    QString cep = QStringLiteral("https://viacep.com.br/ws/%1/json/");
    // The public CBO search page that the functions screen's "Site CBO"
    // opens.
    QString cbo = QStringLiteral("https://cbo.mte.gov.br/cbosite/pages/pesquisas/BuscaPorTitulo.jsf");
    // The help page of the rubrics registry (its caption's help button).
    QString ajudaEventos = QStringLiteral("https://www.corvanta.com.br/ajuda/Cadastro_de_eventos");
    // The help page about digital certificates (the eSocial certificates
    // screen's "&Ajuda"; blank disables the button).
    QString ajudaCertificados = QStringLiteral("https://www.corvanta.com.br/ajuda/Certificados_digitais");
    // The help page of the document merge ("Relatório personalizado").
    QString ajudaRelatorios = QStringLiteral("https://www.corvanta.com.br/ajuda/Relatorio_personalizado");
    // The government's unemployment-insurance pages the termination tab
    // opens: the employer's request site and its file validator.
    QString seguroDesemprego = QStringLiteral("https://sd.maisemprego.mte.gov.br/sdweb/empregadorweb/index.jsf");
    QString validadorSeguroDesemprego =
        QStringLiteral("https://www.gov.br/trabalho-e-emprego/pt-br/servicos/empregador/empregadorweb");
    // The registration-data check screen: the government's batch-check page
    // ("Site e-social") and the screen's help page ("&Ajuda"); a blank one
    // disables its button. The government page is to be confirmed before
    // each release (its address has changed before).
    QString siteQualificacao = QStringLiteral("https://consultacadastral.inss.gov.br/Esocial/pages/index.xhtml");
    QString ajudaQualificacao = QStringLiteral("https://www.corvanta.com.br/ajuda/Qualificacao_cadastral");
    // The help page on eSocial (the eSocial manager's "&Ajuda"; blank
    // disables the button).
    QString ajudaESocial = QStringLiteral("https://www.corvanta.com.br/ajuda/eSocial");
    // Command line of the remote-support program (empty: the default path,
    // PastaProgramasX86() + "Corvanta SQL/Zederare/suporte remoto").
    QString comandoRemoto;
};

struct ConfiguracaoRevenda {
    QString vRevenda = QStringLiteral("0");
    QString vNomeRevenda;
    bool mostraLogo = false;  // the reseller's logo page replaces the start page
    QString logo;             // path of "logo.jpg" when it shows
    QString icone;            // reseller 2's application icon, when present
    QString paginaDesktop;    // the "Active Desktop" link
    QString paginaInicio;     // the start page's side link (the maker's branding only)
    EnderecosSistema enderecos;

    // The site that act_site_zorv opens.
    QString site() const;
};

// Reads (and, as the rules say, completes) "Config.ini" in `pasta` (with a
// trailing separator). `codigoSistema` picks the category of the maker's
// desktop page: 7 "folha", 2 "gerenciador", 4 "fiscal", 6 "contabilidade".
ConfiguracaoRevenda CarregaRevenda(const QString& pasta, int codigoSistema = 7);

// The settings of the program's reseller-settings holder (set at start-up;
// the maker's defaults before).
const ConfiguracaoRevenda& RevendaAtual();
void DefineRevendaAtual(const ConfiguracaoRevenda& c);

}  // namespace zorv

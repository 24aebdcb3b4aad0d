// The eSocial component of a pass configured for one company from its
// certificate row (FO_CERTIFICADOS, through EMPRESAS.ESOCIAL_ID_CERTIFICADO)
// and its head-office establishment, and the company's phase. The functions
// work only on the attachment and the component they are given, so the send
// and query passes call them on their own threads.
#pragma once

#include "classe_lote.h"
#include "conversao_esocial.h"

#include <QDate>
#include <QString>

#include <string>

namespace zorv::esocial {

class TeSocialComp;

// The phase of a company: 1 test load (test environment, or production with
// the initial load set while today is before 09/10/2018), 2 official
// environment before the initial load (tables only), 3 continuous operation
// from 09/10/2018, 4 the same from 01/11/2018.
int FaseEmpresa(int ambiente, bool cargaInicial, const QDate& hoje);

// The maker of the system as the employer event reports it (the
// softwareHouse group of S-1000): section [SOFTWARE_HOUSE] of "Config.ini".
struct DadosSoftwareHouse {
    std::string cnpj;      // CNPJ: 14 digits (punctuation allowed in the file)
    std::string nmRazao;   // RAZAO_SOCIAL
    std::string nmCont;    // CONTATO
    std::string telefone;  // TELEFONE: digits
    std::string email;     // EMAIL
};
inline const QString kSecaoSoftwareHouse = QStringLiteral("SOFTWARE_HOUSE");
// The ICP-Brasil chain of the government's servers, when shipped beside the
// program (PEM); trusted besides the system's authorities.
inline const QString kArquivoCadeiaICPBrasil = QStringLiteral("icp-brasil.pem");

// Section [ESOCIAL] of "Config.ini": both absent by default; and the
// maker's data of section [SOFTWARE_HOUSE] (empty when absent).
struct OpcoesESocial {
    // INI_SERVICOS: a services file that overrides the addresses of the
    // certificate row (empty: the row's, blank ones the official addresses;
    // a row without any: the file beside the program or the compiled-in table).
    QString iniServicos;
    QString caBundle;     // CA_BUNDLE: the authorities file (empty: the system's)
    DadosSoftwareHouse softwareHouse;
};
// The keys of the file (nothing when it cannot be read).
OpcoesESocial LeOpcoesESocial(const QString& arquivoConfig);

// The longest a post may take (WEBSERVICE_TIMEOUT above it is cut to it).
inline constexpr int kTempoMaximoPostagemMs = 120000;

// What a configuration takes besides the company.
struct ContextoConfiguracao {
    Relogio hoje = relogioDoSistema();  // the day that decides the phase
    OpcoesESocial opcoes;
    QString origemSchemas;  // the shipped schema files (empty: beside the program)
};

// The result of a configuration, besides its Boolean.
struct EstadoConfiguracao {
    int fase = 0;                  // 0 when the company was not read
    TpcnTipoAmbiente ambiente = TpcnTipoAmbiente::taProducao;  // the environment the component was given
};

// Configures the sending component for the company: true when the
// certificate could be loaded. A null WEBSERVICE_AGUARDAR, _TENTATIVAS or
// _INTERVALO keeps the component's default, never a previous company's value.
// On any failure (no head office, no certificate row, an ordinal out of
// range, a certificate that cannot be loaded, a save or schema folder that
// cannot be written) gives false after one "esocial" log line naming the
// company and the reason. In both cases FO_ES_ENVIO.CERTIFICADO of the
// company becomes 1 or 0.
bool pConfigurarEnvio(const QString& conexao, TeSocialComp& comp, int empresa,
                      const ContextoConfiguracao& contexto = {}, EstadoConfiguracao* estado = nullptr);
// The same for the query component; its environment ignores the phase.
bool pConfigurarConsulta(const QString& conexao, TeSocialComp& comp, int empresa,
                         const ContextoConfiguracao& contexto = {}, EstadoConfiguracao* estado = nullptr);

// One "esocial" log line: "Empresa 3, configuração: ..." (the row when not 0),
// a warning: for what went wrong.
void LogESocial(int empresa, const QString& etapa, const QString& mensagem, qint64 linha = 0);
// The same at info level, for the routine lines of a pass.
void LogESocialInfo(int empresa, const QString& etapa, const QString& mensagem);

}  // namespace zorv::esocial

#include "configuracao_envio.h"

#include "arquivo_ini.h"
#include "configuracoes.h"
#include "esocial_comp.h"
#include "log_folha.h"
#include "contexto_passagem.h"
#include "banco.h"
#include "pastas.h"
#include "rotinas.h"
#include "ssl_tipos.h"
#include "webservices.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zorv::esocial {

namespace {

const QDate kInicioFase03(2018, 10, 9);
const QDate kInicioFase04(2018, 11, 1);

enum class Finalidade { Envio, Consulta };

// One statement: the company, its head office and its certificate row. The
// left joins tell which of them is missing.
const QString kSqlConfiguracao = QStringLiteral(
    "select first 1 e.id_empresa, e.esocial_ambiente, e.esocial_carga_inicial, e.id_empresa_matriz, "
    "e.esocial_id_certificado, f.id_filial, f.cnpj_cpf, f.tipo_inscricao, f.nome_filial, "
    "c.id_fo_certificados, c.certificado_caminho, c.certificado_senha, c.certificado_numserie, "
    "c.certificado_ssllib, c.certificado_cryptlib, c.certificado_httplib, c.certificado_xmlsignlib, "
    "c.geral_exibirerroschema, c.geral_retiraracentos, c.geral_formatoalerta, c.geral_versaodf, "
    "c.geral_salvar, c.webservice_uf, c.webservice_aguardar, c.webservice_tentativas, "
    "c.webservice_intervalo, c.webservice_timeout, c.webservice_ssltype, c.transmissor_cnpjcpf, "
    "c.url_envio_restrita, c.url_consulta_restrita, c.url_envio_producao, c.url_consulta_producao, "
    "c.arquivo_autoridades "
    "from empresas e "
    "left join filiais f on f.id_empresa = e.id_empresa and f.id_filial = e.id_empresa_matriz "
    "left join fo_certificados c on c.id_fo_certificados = e.esocial_id_certificado "
    "where e.id_empresa = :pEmp");

// A refusal of the configuration, with the reason the log names.
struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Digitos(const QString& texto) {
    std::string r;
    for (QChar c : texto)
        if (c.isDigit()) r += char(c.toLatin1());
    return r;
}

// An ordinal column of FO_CERTIFICADOS (null counts as 0).
template <class E>
E Ordinal(const QSqlQuery& q, const char* coluna) {
    const int v = q.value(QString::fromLatin1(coluna)).toInt();
    if (const std::optional<E> e = DeOrdinal<E>(v)) return *e;
    throw Recusa(QStringLiteral("Valor inválido em FO_CERTIFICADOS.%1: %2")
                     .arg(QString::fromLatin1(coluna).toUpper())
                     .arg(v)
                     .toStdString());
}

TVersaoeSocial Versao(const QSqlQuery& q) {
    const int v = q.value(QStringLiteral("geral_versaodf")).toInt();
    if (v == 0) return TVersaoeSocial::ve02_04_01;
    if (v == 1) return TVersaoeSocial::ve02_04_02;
    throw Recusa(QStringLiteral("Valor inválido em FO_CERTIFICADOS.GERAL_VERSAODF: %1").arg(v).toStdString());
}

bool Ligado(const QSqlQuery& q, const char* coluna) { return q.value(QString::fromLatin1(coluna)).toInt() != 0; }

// The settings that a null column leaves alone, as a new component has them.
struct PadroesWebServices {
    unsigned aguardar;
    int tentativas;
    unsigned intervalo;
    std::string uf;
};
const PadroesWebServices& Padroes() {
    static const PadroesWebServices p = [] {
        TDFeSSL ssl;
        TWebServicesConf w(ssl);
        return PadroesWebServices{w.AguardarConsultaRet, w.Tentativas(), w.IntervaloTentativas(), w.UF()};
    }();
    return p;
}

// The service table of the row's addresses, a blank one the official
// address; nothing when the row names none (the services file beside the
// program, when there is one, or the compiled-in table).
std::vector<std::string> TabelaDaLinha(const QSqlQuery& q) {
    bool algum = false;
    const auto endereco = [&](const char* coluna, const char* oficial) {
        const QString v = q.value(QString::fromLatin1(coluna)).toString().trimmed();
        algum = algum || !v.isEmpty();
        return v.isEmpty() ? std::string(oficial) : v.toStdString();
    };
    const std::string texto = TabelaEnderecosESocial(
        endereco("url_envio_restrita", kUrlEnvioProducaoRestrita),
        endereco("url_consulta_restrita", kUrlConsultaProducaoRestrita),
        endereco("url_envio_producao", kUrlEnvioProducao), endereco("url_consulta_producao", kUrlConsultaProducao));
    if (!algum) return {};
    std::vector<std::string> linhas;
    for (const QString& l : QString::fromStdString(texto).split(QLatin1Char('\n'))) linhas.push_back(l.toStdString());
    return linhas;
}

// Reads the row and applies it. Throws Recusa or the component's errors.
void Aplica(QSqlQuery& q, TeSocialComp& comp, int empresa, Finalidade finalidade,
            const ContextoConfiguracao& contexto, EstadoConfiguracao& estado) {
    q.setForwardOnly(true);
    q.prepare(kSqlConfiguracao);
    q.bindValue(QStringLiteral(":pEmp"), empresa);
    if (!q.exec()) throw Recusa("Erro ao ler a configuração: " + q.lastError().text().toStdString());
    if (!q.next()) throw Recusa("Empresa não encontrada");
    if (q.value(QStringLiteral("id_filial")).isNull())
        throw Recusa("Estabelecimento matriz não informado ou inexistente no cadastro da empresa");
    if (q.value(QStringLiteral("id_fo_certificados")).isNull())
        throw Recusa("Certificado digital não informado ou inexistente no cadastro da empresa");

    const int ambienteEmpresa = q.value(QStringLiteral("esocial_ambiente")).toInt();
    estado.fase = FaseEmpresa(ambienteEmpresa, Ligado(q, "esocial_carga_inicial"),
                              contexto.hoje ? contexto.hoje() : QDate::currentDate());

    // Every ordinal is checked before anything is applied; a choice this
    // platform does not run (a Windows library) takes the working default.
    const EscolhasSSL escolhas = EscolhasDestaPlataforma(
        {Ordinal<TSSLLib>(q, "certificado_ssllib"), Ordinal<TSSLCryptLib>(q, "certificado_cryptlib"),
         Ordinal<TSSLHttpLib>(q, "certificado_httplib"), Ordinal<TSSLXmlSignLib>(q, "certificado_xmlsignlib"),
         Ordinal<TSSLType>(q, "webservice_ssltype")});
    const TVersaoeSocial versao = Versao(q);

    TConfiguracoeseSocial& conf = comp.Configuracoes();
    TGeralConfeSocial& geral = conf.Geral();
    TWebServicesConf& web = conf.WebServices();
    const PadroesWebServices& padrao = Padroes();

    geral.IdEmpregador = Digitos(q.value(QStringLiteral("cnpj_cpf")).toString());
    geral.TipoEmpregador = q.value(QStringLiteral("tipo_inscricao")).toString().trimmed() == QLatin1String("1")
                               ? TEmpregador::tePessoaJuridica
                               : TEmpregador::tePessoaFisica;
    conf.Certificados().setArquivoPFX(q.value(QStringLiteral("certificado_caminho")).toString().toStdString());
    conf.Certificados().setSenha(q.value(QStringLiteral("certificado_senha")).toString().toLatin1().toStdString());
    conf.Certificados().setNumeroSerie(q.value(QStringLiteral("certificado_numserie")).toString().toStdString());
    comp.SSL().DescarregarCertificado();
    geral.setSSLLib(escolhas.lib);
    geral.setSSLCryptLib(escolhas.cry);
    geral.setSSLHttpLib(escolhas.http);
    geral.setSSLXmlSignLib(escolhas.xs);
    geral.ExibirErroSchema = Ligado(q, "geral_exibirerroschema");
    geral.RetirarAcentos = Ligado(q, "geral_retiraracentos");
    geral.setFormatoAlerta(q.value(QStringLiteral("geral_formatoalerta")).toString().toStdString());
    geral.VersaoDF = versao;
    geral.Salvar = Ligado(q, "geral_salvar");

    // A state that is null or not one of the 27 leaves the default one.
    web.setUF(padrao.uf);
    web.setUF(q.value(QStringLiteral("webservice_uf")).toString().toStdString());
    const bool restrita = ambienteEmpresa != 0 || (finalidade == Finalidade::Envio && estado.fase == 1);
    web.Ambiente = restrita ? TpcnTipoAmbiente::taHomologacao : TpcnTipoAmbiente::taProducao;
    estado.ambiente = web.Ambiente;
    web.Visualizar = false;
    web.Salvar = true;
    web.AjustaAguardaConsultaRet = true;

    const QVariant aguardar = q.value(QStringLiteral("webservice_aguardar"));
    web.AguardarConsultaRet = aguardar.isNull() ? padrao.aguardar
                                                : (aguardar.toInt() < 1000 ? 2000u : unsigned(aguardar.toInt()));
    const QVariant tentativas = q.value(QStringLiteral("webservice_tentativas"));
    web.setTentativas(tentativas.isNull() ? padrao.tentativas : std::max(1, tentativas.toInt()));
    const QVariant intervalo = q.value(QStringLiteral("webservice_intervalo"));
    web.setIntervaloTentativas(intervalo.isNull() ? padrao.intervalo
                                                  : (intervalo.toInt() < 1000 ? 3000u : unsigned(intervalo.toInt())));
    const int timeout = q.value(QStringLiteral("webservice_timeout")).toInt();
    // Bounded: a post never holds a pass (and the program's exit) longer.
    web.setTimeOut(timeout < 10000 ? 20000 : std::min(timeout, kTempoMaximoPostagemMs));
    web.setSSLType(escolhas.tipo);

    // The services: the file named by Config.ini, else the row's addresses.
    conf.Arquivos().setIniServicos(contexto.opcoes.iniServicos.toStdString());
    web.Params = contexto.opcoes.iniServicos.trimmed().isEmpty() ? TabelaDaLinha(q) : std::vector<std::string>{};
    // The authorities of the server's certificate: the system's (or
    // Config.ini's CA_BUNDLE), the ICP-Brasil chain shipped beside the
    // program when there is one, and the file the certificates screen names.
    comp.SSL().CABundle = contexto.opcoes.caBundle.toStdString();
    comp.SSL().AutoridadesExtras.clear();
    if (const QString cadeia = QString::fromStdString(PastaPrograma()) + kArquivoCadeiaICPBrasil; QFile::exists(cadeia))
        comp.SSL().AutoridadesExtras.push_back(cadeia.toStdString());
    if (const QString arquivo = q.value(QStringLiteral("arquivo_autoridades")).toString().trimmed(); !arquivo.isEmpty())
        comp.SSL().AutoridadesExtras.push_back(arquivo.toStdString());

    const std::string salvar =
        PastaESocialPadrao() + SemPontuacao(q.value(QStringLiteral("nome_filial")).toString()).trimmed().toStdString();
    CriarPasta(salvar);
    conf.Arquivos().setPathSalvar(salvar);
    const std::string schemas = PastaSchemasPadrao();
    if (contexto.origemSchemas.isEmpty()) PreencherPastaSchemas(schemas);
    else PreencherPastaSchemas(schemas, contexto.origemSchemas.toStdString());
    conf.Arquivos().setPathSchemas(schemas);

    // Reading the holder's number loads the certificate.
    const std::string transmissor = Digitos(q.value(QStringLiteral("transmissor_cnpjcpf")).toString().trimmed());
    const std::string doCertificado = Digitos(QString::fromStdString(comp.SSL().CertCNPJ()));
    geral.IdTransmissor = transmissor.empty() ? doCertificado : transmissor;
}

bool Configura(const QString& conexao, TeSocialComp& comp, int empresa, Finalidade finalidade,
               const ContextoConfiguracao& contexto, EstadoConfiguracao* saida) {
    QSqlDatabase db = QSqlDatabase::database(conexao, false);
    EstadoConfiguracao estado;
    bool ok = false;
    QString senha;
    {
        QSqlQuery q(db);
        try {
            Aplica(q, comp, empresa, finalidade, contexto, estado);
            ok = true;
        } catch (const std::exception& e) {
            senha = comp.Configuracoes().Certificados().Senha().empty()
                        ? QString()
                        : QString::fromLatin1(comp.Configuracoes().Certificados().Senha().c_str());
            QString motivo = QString::fromStdString(e.what());
            // The password never reaches the log, whatever the message says.
            if (!senha.isEmpty()) motivo.replace(senha, QStringLiteral("***"));
            LogESocial(empresa, QStringLiteral("configuração"), motivo);
        }
    }
    // One statement, committed at once (or inside the caller's transaction).
    GravaComNovaTentativa(empresa, QStringLiteral("configuração"), [&] {
        executar(db, QStringLiteral("update fo_es_envio set certificado = :c where id_empresa = :pEmp"),
                 QVariantMap{{QStringLiteral("c"), ok ? 1 : 0}, {QStringLiteral("pEmp"), empresa}});
    });
    if (saida) *saida = estado;
    return ok;
}

}  // namespace

int FaseEmpresa(int ambiente, bool cargaInicial, const QDate& hoje) {
    if (ambiente != 0) return 1;
    if (!cargaInicial) return 2;
    if (hoje < kInicioFase03) return 1;
    return hoje < kInicioFase04 ? 3 : 4;
}

OpcoesESocial LeOpcoesESocial(const QString& arquivoConfig) {
    OpcoesESocial o;
    ArquivoIni ini;
    if (!ini.carregar(arquivoConfig)) return o;
    o.iniServicos = ini.valor(QStringLiteral("ESOCIAL"), QStringLiteral("INI_SERVICOS"));
    o.caBundle = ini.valor(QStringLiteral("ESOCIAL"), QStringLiteral("CA_BUNDLE"));
    auto casa = [&](const char* chave) {
        return ini.valor(kSecaoSoftwareHouse, QString::fromLatin1(chave)).trimmed().toStdString();
    };
    o.softwareHouse.cnpj = SoNumeros(QString::fromStdString(casa("CNPJ"))).toStdString();
    o.softwareHouse.nmRazao = casa("RAZAO_SOCIAL");
    o.softwareHouse.nmCont = casa("CONTATO");
    o.softwareHouse.telefone = SoNumeros(QString::fromStdString(casa("TELEFONE"))).toStdString();
    o.softwareHouse.email = casa("EMAIL");
    return o;
}

bool pConfigurarEnvio(const QString& conexao, TeSocialComp& comp, int empresa, const ContextoConfiguracao& contexto,
                      EstadoConfiguracao* estado) {
    return Configura(conexao, comp, empresa, Finalidade::Envio, contexto, estado);
}

bool pConfigurarConsulta(const QString& conexao, TeSocialComp& comp, int empresa,
                         const ContextoConfiguracao& contexto, EstadoConfiguracao* estado) {
    return Configura(conexao, comp, empresa, Finalidade::Consulta, contexto, estado);
}

void LogESocial(int empresa, const QString& etapa, const QString& mensagem, qint64 linha) {
    QString texto = QStringLiteral("Empresa %1, %2").arg(empresa).arg(etapa);
    if (linha != 0) texto += QStringLiteral(", linha %1").arg(linha);
    qCWarning(lcESocial).noquote() << texto + QStringLiteral(": ") + mensagem;
}

void LogESocialInfo(int empresa, const QString& etapa, const QString& mensagem) {
    qCInfo(lcESocial).noquote() << QStringLiteral("Empresa %1, %2: %3").arg(empresa).arg(etapa, mensagem);
}

}  // namespace zorv::esocial

// A pass's component configured from the company's certificate row: the
// clamps and defaults of the web-service settings, the save and schema
// folders, the refusals (logged once, without the password), the transmitter
// and the environment by phase.
#include "configuracao_envio.h"
#include "linhas_log_esocial.h"
#include "configuracoes.h"
#include "esocial_comp.h"
#include "imitacao_esocial.h"
#include "pastas.h"
#include "teste_base.h"
#include "webservices.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;
using imitacao_esocial::pastaSchemas;
using imitacao_esocial::pki;

namespace {


const char* kSenha = "1234";

class ConfiguracaoEnvio : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        documentos_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DOCUMENTS_DIR", documentos_->path().toUtf8());
        gLinhas.clear();
        gAnterior = qInstallMessageHandler(guardaLinha);
        // Company 1 of the template, its head office 1 and one certificate
        // row with the test PKCS#12 (the screen's defaults).
        exec("insert into fo_certificados (id_fo_certificados, certificado_ssllib, certificado_cryptlib, "
             "certificado_httplib, certificado_xmlsignlib, certificado_caminho, certificado_senha, "
             "geral_exibirerroschema, geral_retiraracentos, geral_versaodf, geral_salvar, webservice_uf, "
             "webservice_aguardar, webservice_tentativas, webservice_intervalo, webservice_timeout, "
             "webservice_ssltype) values (1, 4, 3, 2, 4, ?, ?, 1, 1, 1, 1, 'PR', 2000, 2, 3000, 20000, 0)",
             {QString::fromStdString(pki("empregador.pfx")), QString::fromLatin1(kSenha)});
        exec("update empresas set esocial_id_certificado = 1, id_empresa_matriz = 1, esocial_ambiente = 1 "
             "where id_empresa = 1");
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado) values (1, 1, 1, 0)");
    }
    void TearDown() override {
        qInstallMessageHandler(gAnterior);
        qunsetenv("XDG_DOCUMENTS_DIR");
        BancoTeste::TearDown();
    }

    ContextoConfiguracao contexto(QDate hoje = QDate(2026, 11, 2)) const {
        ContextoConfiguracao c;
        c.hoje = [hoje] { return hoje; };
        c.origemSchemas = QString::fromStdString(pastaSchemas());
        return c;
    }
    bool envio(TeSocialComp& comp, EstadoConfiguracao* estado = nullptr, QDate hoje = QDate(2026, 11, 2)) {
        return pConfigurarEnvio(nomeConexao(), comp, 1, contexto(hoje), estado);
    }
    int certificado() { return escalar("select certificado from fo_es_envio where id_empresa = 1").toInt(); }
    QString documentos() const { return documentos_->path() + QStringLiteral("/"); }

    std::unique_ptr<QTemporaryDir> documentos_;
};

// One component through a series of rows: a null column gives the default
// of a new component, never the value of the row before.
TEST_F(ConfiguracaoEnvio, LimitesDoServico) {
    TeSocialComp novo;
    const TWebServicesConf& padrao = novo.Configuracoes().WebServices();
    struct Caso {
        const char* nome;
        QVariant aguardar, tentativas, intervalo, timeout;
        unsigned eAguardar;
        int eTentativas;
        unsigned eIntervalo;
        int eTimeout;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"valores acima dos limites", 5000, 4, 4000, 30000, 5000, 4, 4000, 30000},
        {"espera abaixo de 1000", 500, 4, 1000, 10000, 2000, 4, 1000, 10000},
        {"nulos voltam ao padrão", nulo, nulo, nulo, nulo, padrao.AguardarConsultaRet, padrao.Tentativas(),
         padrao.IntervaloTentativas(), 20000},
        {"zero tentativas, intervalo 999", 1000, 0, 999, 9999, 1000, 1, 3000, 20000},
        // A time-out of an hour would hold the program's exit as long.
        {"tempo acima do limite", 1000, 1, 1000, 3600000, 1000, 1, 1000, kTempoMaximoPostagemMs},
    };
    TeSocialComp comp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_certificados set webservice_aguardar = ?, webservice_tentativas = ?, "
             "webservice_intervalo = ?, webservice_timeout = ?",
             {c.aguardar, c.tentativas, c.intervalo, c.timeout});
        ASSERT_TRUE(envio(comp));
        const TWebServicesConf& w = comp.Configuracoes().WebServices();
        EXPECT_EQ(w.AguardarConsultaRet, c.eAguardar);
        EXPECT_EQ(w.Tentativas(), c.eTentativas);
        EXPECT_EQ(w.IntervaloTentativas(), c.eIntervalo);
        EXPECT_EQ(w.TimeOut(), c.eTimeout);
        EXPECT_TRUE(w.AjustaAguardaConsultaRet);
        EXPECT_TRUE(w.Salvar);
        EXPECT_FALSE(w.Visualizar);
    }
    EXPECT_TRUE(gLinhas.isEmpty()) << gLinhas.join('\n').toStdString();
}

TEST_F(ConfiguracaoEnvio, PastasDaEmpresa) {
    exec("update filiais set nome_filial = 'Loja 1 - Centro (S.A.)' where id_filial = 1");
    TeSocialComp comp;
    ASSERT_TRUE(envio(comp));
    const QString salvar = documentos() + QStringLiteral("Arquivos Zorv/Folha/ESocial/Loja 1 Centro SA/");
    EXPECT_EQ(QString::fromStdString(comp.Configuracoes().Arquivos().PathSalvar()), salvar);
    EXPECT_TRUE(QDir(salvar).exists());

    // The empty Documents folder got the shipped schemas under the names the
    // component opens.
    const QString schemas = documentos() + QStringLiteral("Arquivos Zorv/Folha/ESocial/Schemas/v2_04_02/");
    EXPECT_EQ(QString::fromStdString(comp.Configuracoes().Arquivos().PathSchemas()), schemas);
    const std::string arquivo = SchemaeSocialParaArquivo(TeSocialSchema::schevtAdmissao, TVersaoeSocial::ve02_04_02);
    EXPECT_TRUE(QFile::exists(schemas + QString::fromStdString(arquivo))) << arquivo;
    EXPECT_EQ(QDir(schemas).entryList(QDir::Files).size(), QDir(QString::fromStdString(pastaSchemas())).entryList(QDir::Files).size());

    // A schema folder that cannot be written: false, the path in the log.
    QDir(schemas).removeRecursively();
    QFile(documentos() + QStringLiteral("Arquivos Zorv/Folha/ESocial/Schemas/v2_04_02")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(envio(comp));
    EXPECT_EQ(certificado(), 0);
    ASSERT_EQ(gLinhas.size(), 1);
    EXPECT_TRUE(gLinhas[0].contains(QStringLiteral("Schemas/v2_04_02"))) << gLinhas[0].toStdString();
}

// Each refusal: false, CERTIFICADO 0, one log line with the company and the
// reason, never the password.
TEST_F(ConfiguracaoEnvio, Recusas) {
    const QString senhaErrada = QStringLiteral("Segredo-9182");
    struct Caso {
        const char* nome;
        QString ajuste;
        QVariantList valores;
        QString motivo;
    };
    const Caso casos[] = {
        {"sem matriz", "update empresas set id_empresa_matriz = null", {}, "matriz"},
        {"matriz de outra empresa", "update empresas set id_empresa_matriz = 99", {}, "matriz"},
        {"sem certificado", "update empresas set esocial_id_certificado = null", {}, "Certificado digital"},
        {"senha errada", "update fo_certificados set certificado_senha = ?", {senhaErrada}, "Senha incorreta"},
        {"arquivo ausente", "update fo_certificados set certificado_caminho = ?", {"/nao/existe/empregador.pfx"},
         "não encontrado"},
        {"só número de série", "update fo_certificados set certificado_caminho = null, certificado_numserie = 'A1B2C3'",
         {}, ""},
        {"ordinal fora da faixa", "update fo_certificados set certificado_httplib = 9", {},
         "Valor inválido em FO_CERTIFICADOS.CERTIFICADO_HTTPLIB: 9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().transaction();
        exec(c.ajuste, c.valores);
        exec("update fo_es_envio set certificado = 1");
        gLinhas.clear();
        TeSocialComp comp;
        EXPECT_FALSE(envio(comp));
        EXPECT_EQ(certificado(), 0);
        ASSERT_EQ(gLinhas.size(), 1);
        const QString& linha = gLinhas[0];
        EXPECT_TRUE(linha.startsWith(QStringLiteral("Empresa 1, configuração: "))) << linha.toStdString();
        EXPECT_TRUE(linha.contains(c.motivo)) << linha.toStdString();
        EXPECT_FALSE(linha.contains(senhaErrada)) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral(": 1234"))) << linha.toStdString();
        db().rollback();
    }

    // The test PKCS#12 is loaded: 1.
    TeSocialComp comp;
    EXPECT_TRUE(envio(comp));
    EXPECT_EQ(certificado(), 1);
    EXPECT_TRUE(pConfigurarConsulta(nomeConexao(), comp, 1, contexto()));
    EXPECT_EQ(certificado(), 1);
}

TEST_F(ConfiguracaoEnvio, EmpregadorETransmissor) {
    struct Caso {
        QVariant coluna;
        std::string esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("22.333.444/0001-55"), "22333444000155"},  // the column's digits
        {QStringLiteral("11.222.333/0001-81"), "11222333000181"},
        {QStringLiteral("   "), "11222333000181"},  // blank: the certificate's CNPJ
        {QVariant(), "11222333000181"},
    };
    TeSocialComp comp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        exec("update fo_certificados set transmissor_cnpjcpf = ?", {c.coluna});
        ASSERT_TRUE(envio(comp));
        EXPECT_EQ(comp.Configuracoes().Geral().IdTransmissor, c.esperado);
    }
    // The head office's number, digits only; inscription type 1 is a company.
    EXPECT_EQ(comp.Configuracoes().Geral().IdEmpregador, "27384615000115");
    EXPECT_EQ(comp.Configuracoes().Geral().TipoEmpregador, TEmpregador::tePessoaJuridica);
    // The row's WinHTTP is served by OpenSSL's client on this platform.
    EXPECT_EQ(comp.Configuracoes().Geral().SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(comp.Configuracoes().Geral().VersaoDF, TVersaoeSocial::ve02_04_02);
    EXPECT_EQ(comp.Configuracoes().WebServices().UF(), "PR");
    exec("update filiais set tipo_inscricao = 3");
    ASSERT_TRUE(envio(comp));
    EXPECT_EQ(comp.Configuracoes().Geral().TipoEmpregador, TEmpregador::tePessoaFisica);
}

// Sending: restricted production in the test environment or in phase 1;
// querying only in the test environment.
TEST_F(ConfiguracaoEnvio, AmbientePorFase) {
    const auto restrita = TpcnTipoAmbiente::taHomologacao;
    const auto producao = TpcnTipoAmbiente::taProducao;
    struct Caso {
        const char* nome;
        int ambiente;
        int carga;
        QDate hoje;
        int fase;
        TpcnTipoAmbiente envio, consulta;
    };
    const Caso casos[] = {
        {"ambiente de testes", 1, 0, QDate(2026, 11, 2), 1, restrita, restrita},
        {"carga inicial antes de 09/10/2018", 0, 1, QDate(2018, 10, 8), 1, restrita, producao},
        {"oficial sem carga inicial", 0, 0, QDate(2018, 10, 8), 2, producao, producao},
        {"carga inicial em 09/10/2018", 0, 1, QDate(2018, 10, 9), 3, producao, producao},
        {"carga inicial em 01/11/2018", 0, 1, QDate(2018, 11, 1), 4, producao, producao},
    };
    TeSocialComp envioComp, consultaComp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update empresas set esocial_ambiente = ?, esocial_carga_inicial = ?", {c.ambiente, c.carga});
        EstadoConfiguracao e;
        ASSERT_TRUE(envio(envioComp, &e, c.hoje));
        EXPECT_EQ(e.fase, c.fase);
        EXPECT_EQ(e.ambiente, c.envio);
        EXPECT_EQ(envioComp.Configuracoes().WebServices().Ambiente, c.envio);
        ASSERT_TRUE(pConfigurarConsulta(nomeConexao(), consultaComp, 1, contexto(c.hoje), &e));
        EXPECT_EQ(consultaComp.Configuracoes().WebServices().Ambiente, c.consulta);
    }
}

// [ESOCIAL] of Config.ini reaches the component; absent keys leave the
// defaults.
TEST_F(ConfiguracaoEnvio, ChavesDoConfigIni) {
    const QString ini = pasta() + QStringLiteral("/Config.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[REVENDA]\r\nCODIGO=0\r\n[ESOCIAL]\r\nINI_SERVICOS=/opt/zorv/servicos.ini\r\nCA_BUNDLE=/opt/zorv/ac.pem\r\n");
    }
    ContextoConfiguracao c = contexto();
    c.opcoes = LeOpcoesESocial(ini);
    TeSocialComp comp;
    ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, 1, c));
    EXPECT_EQ(comp.Configuracoes().Arquivos().IniServicos(), "/opt/zorv/servicos.ini");
    EXPECT_EQ(comp.SSL().CABundle, "/opt/zorv/ac.pem");

    c.opcoes = LeOpcoesESocial(pasta() + QStringLiteral("/nao_existe.ini"));
    ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, 1, c));
    EXPECT_EQ(comp.Configuracoes().Arquivos().IniServicos(), PastaPrograma() + "eSocialServicos.ini");
    EXPECT_EQ(comp.SSL().CABundle, "");
}

// [SOFTWARE_HOUSE] of Config.ini: the maker's data of S-1000, the CNPJ and
// the phone as their digits; absent, every field is empty.
TEST_F(ConfiguracaoEnvio, EmpresaDeSoftwareDoConfigIni) {
    const QString ini = pasta() + QStringLiteral("/Config.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[REVENDA]\r\nCODIGO=0\r\n[SOFTWARE_HOUSE]\r\nCNPJ=11.222.333/0001-81\r\n"
                "RAZAO_SOCIAL=Casa de Sistemas Ltda\r\nCONTATO=Beatriz Lima\r\nTELEFONE=(41) 3030-4040\r\n"
                "EMAIL=suporte@casa.com.br\r\n");
    }
    const DadosSoftwareHouse casa = LeOpcoesESocial(ini).softwareHouse;
    EXPECT_EQ(casa.cnpj, "11222333000181");
    EXPECT_EQ(casa.nmRazao, "Casa de Sistemas Ltda");
    EXPECT_EQ(casa.nmCont, "Beatriz Lima");
    EXPECT_EQ(casa.telefone, "4130304040");
    EXPECT_EQ(casa.email, "suporte@casa.com.br");
    const DadosSoftwareHouse nada = LeOpcoesESocial(pasta() + QStringLiteral("/nao_existe.ini")).softwareHouse;
    EXPECT_TRUE(nada.cnpj.empty() && nada.nmRazao.empty() && nada.email.empty());
}

// The addresses of the certificate row reach the component, a blank one as
// the official address; a row without any keeps the compiled-in table; a
// services file named by Config.ini overrides them. One component through
// the series: each configuration's table replaces the one before.
TEST_F(ConfiguracaoEnvio, EnderecosDaLinhaDoCertificado) {
    const QString arquivo = pasta() + QStringLiteral("/servicos.ini");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[eSocial_H]\nEnviarLoteEventos=https://arquivo.test/envio\n"
                "ConsultarLoteEventos=https://arquivo.test/consulta\n");
    }
    struct Caso {
        const char* nome;
        QVariant envioRestrita, consultaProducao;
        QString ini;
        std::string eEnvioRestrita, eConsultaRestrita, eConsultaProducao;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"sem endereços: os oficiais", nulo, nulo, {}, kUrlEnvioProducaoRestrita, kUrlConsultaProducaoRestrita,
         kUrlConsultaProducao},
        {"endereços do escriturário", QStringLiteral(" https://127.0.0.1:8443/envio "),
         QStringLiteral("https://127.0.0.1:8443/consulta"), {}, "https://127.0.0.1:8443/envio",
         kUrlConsultaProducaoRestrita, "https://127.0.0.1:8443/consulta"},
        {"um em branco: o oficial", QStringLiteral("   "), QStringLiteral("https://127.0.0.1:8443/consulta"), {},
         kUrlEnvioProducaoRestrita, kUrlConsultaProducaoRestrita, "https://127.0.0.1:8443/consulta"},
        {"Config.ini prevalece", QStringLiteral("https://127.0.0.1:8443/envio"), nulo, arquivo,
         "https://arquivo.test/envio", "https://arquivo.test/consulta", ""},
        {"de volta aos oficiais", nulo, nulo, {}, kUrlEnvioProducaoRestrita, kUrlConsultaProducaoRestrita,
         kUrlConsultaProducao},
    };
    TeSocialComp comp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_certificados set url_envio_restrita = ?, url_consulta_producao = ?",
             {c.envioRestrita, c.consultaProducao});
        ContextoConfiguracao ctx = contexto();
        ctx.opcoes.iniServicos = c.ini;
        ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, 1, ctx));
        EXPECT_EQ(comp.EnderecoServico("eSocial_H", "EnviarLoteEventos"), c.eEnvioRestrita);
        EXPECT_EQ(comp.EnderecoServico("eSocial_H", "ConsultarLoteEventos"), c.eConsultaRestrita);
        EXPECT_EQ(comp.EnderecoServico("eSocial_P", "ConsultarLoteEventos"), c.eConsultaProducao);
    }
}

// Back-ends this platform does not run reach the component as the working
// ones: OpenSSL's cryptography and client, xmlsec (libxml2 stays), an SSL
// type libcurl speaks.
TEST_F(ConfiguracaoEnvio, EscolhasDoWindowsViramAsDestaPlataforma) {
    struct Caso {
        int ssl, cry, http, xs, tipo;
        TSSLLib eSsl;
        TSSLXmlSignLib eXs;
        TSSLType eTipo;
    };
    const Caso casos[] = {
        {4, 3, 2, 4, 0, TSSLLib::libCustom, TSSLXmlSignLib::xsLibXml2, TSSLType::LT_all},
        {2, 2, 1, 3, 2, TSSLLib::libOpenSSL, TSSLXmlSignLib::xsXmlSec, TSSLType::LT_all},
        {3, 2, 4, 2, 5, TSSLLib::libOpenSSL, TSSLXmlSignLib::xsXmlSec, TSSLType::LT_TLSv1_2},
    };
    TeSocialComp comp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ssl);
        exec("update fo_certificados set certificado_ssllib = ?, certificado_cryptlib = ?, certificado_httplib = ?, "
             "certificado_xmlsignlib = ?, webservice_ssltype = ?",
             {c.ssl, c.cry, c.http, c.xs, c.tipo});
        ASSERT_TRUE(envio(comp));
        const TGeralConfeSocial& g = comp.Configuracoes().Geral();
        EXPECT_EQ(g.SSLLib(), c.eSsl);
        EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
        EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
        EXPECT_EQ(g.SSLXmlSignLib(), c.eXs);
        EXPECT_EQ(comp.Configuracoes().WebServices().SSLType(), c.eTipo);
    }
}

}  // namespace

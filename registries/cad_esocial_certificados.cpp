#include "cad_esocial_certificados.h"

#include "arquivo_autoridades.h"
#include "banco.h"
#include "configuracoes.h"
#include "contexto.h"
#include "esocial_comp.h"
#include "mensagens.h"
#include "pastas.h"
#include "ssl_tipos.h"
#include "webservices.h"

#include <QUrl>

#include <exception>
#include <optional>

namespace zorv {

using namespace esocial;

namespace {

const QString kSslLib = QStringLiteral("CERTIFICADO_SSLLIB");
const QString kCryptLib = QStringLiteral("CERTIFICADO_CRYPTLIB");
const QString kHttpLib = QStringLiteral("CERTIFICADO_HTTPLIB");
const QString kXmlSignLib = QStringLiteral("CERTIFICADO_XMLSIGNLIB");
const QString kSslType = QStringLiteral("WEBSERVICE_SSLTYPE");

// The names of the choices of an enumeration that run on this platform, their
// ordinals as the codes.
template <class E>
std::vector<OpcaoCampo> OpcoesDe() {
    std::vector<OpcaoCampo> r;
    for (int i = 0;; ++i) {
        const std::optional<E> v = DeOrdinal<E>(i);
        if (!v) break;
        if (FuncionaAqui(*v)) r.push_back({QString::number(i), QString::fromStdString(NomeDe(*v))});
    }
    return r;
}

CampoTela Lista(const QString& coluna, const QString& rotulo, std::vector<OpcaoCampo> opcoes, int pagina) {
    CampoTela c{coluna, rotulo, EditorCampo::Lista, false, QString(), pagina, 0, std::move(opcoes)};
    return c;
}

// A folder of the component without its trailing separator.
QString SemSeparador(std::string pasta) {
    while (pasta.size() > 1 && pasta.back() == kSeparadorPasta) pasta.pop_back();
    return QString::fromStdString(pasta);
}

QString Digitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// Waits and intervals: above 999 milliseconds, otherwise seconds.
unsigned Milissegundos(int valor) { return valor > 999 ? unsigned(valor) : unsigned(valor) * 1000u; }

}  // namespace

const QString CadESocialCertificados::kSemArquivo = QStringLiteral(
    "Escolha o arquivo do certificado digital A1 (.pfx ou .p12) em \"Caminho\", pelo botão ao lado do campo, e "
    "digite a \"Senha\" do certificado.");
const QString CadESocialCertificados::kSemArquivoA3 = QStringLiteral(
    "Certificados A3 (cartão ou token, pelo \"Número de Série\") não podem ser usados neste sistema. Escolha o "
    "arquivo do certificado digital A1 (.pfx ou .p12) em \"Caminho\" e digite a \"Senha\" do certificado.");

namespace {

// Why the row cannot be read as a certificate file: empty when it can.
QString FaltaArquivo(const ControladorRegistro& d) {
    if (!d.valor(QStringLiteral("CERTIFICADO_CAMINHO")).toString().trimmed().isEmpty()) return {};
    return d.valor(QStringLiteral("CERTIFICADO_NUMSERIE")).toString().trimmed().isEmpty()
               ? CadESocialCertificados::kSemArquivo
               : CadESocialCertificados::kSemArquivoA3;
}

}  // namespace

const DeclaracaoTela& DeclaracaoESocialCertificados() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmESocial_Certificados");
        d.titulo = QStringLiteral("Cadastro E-Social certificados");
        d.abertaPor = {QStringLiteral("TFrmCadEmpresa")};
        d.tabela = QStringLiteral("FO_CERTIFICADOS");
        d.sql = QStringLiteral("select * from FO_CERTIFICADOS where id_fo_certificados = :pID");
        d.parametros = {{QStringLiteral("pID"), -1}};
        d.parametroChave = QStringLiteral("pID");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FO_CERTIFICADOS");
        d.gerador = QStringLiteral("GEN_ID_FO_CAD");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Configurações avançadas"),
                     QStringLiteral("Endereços eSocial")};
        std::vector<OpcaoCampo> estados;
        for (const QString& uf : CadESocialCertificados::Estados()) estados.push_back({uf, uf});
        d.campos = {
            {QStringLiteral("DESCRICAO"), QStringLiteral("Certificado"), EditorCampo::Texto, false, QString(), 0, 50, {}},
            {QStringLiteral("CERTIFICADO_CAMINHO"), QStringLiteral("Caminho"), EditorCampo::Texto, false, QString(), 0,
             200, {}},
            {QStringLiteral("CERTIFICADO_SENHA"), QStringLiteral("Senha"), EditorCampo::Texto, false, QString(), 0, 30, {}},
            {QStringLiteral("CERTIFICADO_NUMSERIE"), QStringLiteral("Número de Série"), EditorCampo::Texto, false,
             QString(), 0, 50, {}},
            Lista(QStringLiteral("WEBSERVICE_UF"), QStringLiteral("Selecione UF de Destino:"), estados, 0),
            {QStringLiteral("CERTIFICADO_VALIDADE"), QStringLiteral("Data de validade"), EditorCampo::Data, false,
             QStringLiteral("dd/mm/yyyy"), 0, 10, {}},
            Lista(kSslLib, QStringLiteral("SSLLib"), OpcoesDe<TSSLLib>(), 1),
            Lista(kCryptLib, QStringLiteral("CryptLib"), OpcoesDe<TSSLCryptLib>(), 1),
            Lista(kHttpLib, QStringLiteral("HttpLib"), OpcoesDe<TSSLHttpLib>(), 1),
            Lista(kXmlSignLib, QStringLiteral("XMLSignLib"), OpcoesDe<TSSLXmlSignLib>(), 1),
            Lista(kSslType, QStringLiteral("SSType"), OpcoesDe<TSSLType>(), 1),
            Lista(QStringLiteral("GERAL_EXIBIRERROSCHEMA"), QStringLiteral("Exibir Erro Schema"),
                  {{QStringLiteral("1"), QStringLiteral("Sim")}, {QStringLiteral("0"), QStringLiteral("Não")}}, 1),
        };
        for (const EnderecoESocial& e : CadESocialCertificados::Enderecos())
            d.campos.push_back({e.coluna, e.rotulo, EditorCampo::Texto, false, QString(), 2, 300, {}});
        // The authorities of the government's servers that this computer
        // lacks (a PEM file), trusted besides the system's.
        d.campos.push_back({QStringLiteral("ARQUIVO_AUTORIDADES"), QStringLiteral("Arquivo de autoridades"),
                            EditorCampo::Texto, false, QString(), 2, 300, {}});
        d.busca.sql = QStringLiteral("select id_fo_certificados as codigo, descricao  from fo_certificados");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Descrição")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft};
        d.busca.campo = QStringLiteral("descricao");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadESocialCertificados>(c); };
        return d;
    }();
    return d;
}

CadESocialCertificados::CadESocialCertificados(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoESocialCertificados()), comp_(std::make_unique<TeSocialComp>()) {}

CadESocialCertificados::~CadESocialCertificados() { QObject::disconnect(conexaoRegistro_); }

void CadESocialCertificados::Configura() {
    RegrasRegistro::Configura();
    QObject::disconnect(conexaoRegistro_);
    conexaoRegistro_ = QObject::connect(dados(), &ControladorRegistro::registroMudou, dados(), [this] {
        AplicaConfiguracao();
        AtualizaCombos();
    });
}

const std::vector<EnderecoESocial>& CadESocialCertificados::Enderecos() {
    static const std::vector<EnderecoESocial> e = {
        {QStringLiteral("URL_ENVIO_RESTRITA"), QStringLiteral("Envio de lotes"), QString::fromLatin1(kUrlEnvioProducaoRestrita),
         true},
        {QStringLiteral("URL_CONSULTA_RESTRITA"), QStringLiteral("Consulta de lotes"),
         QString::fromLatin1(kUrlConsultaProducaoRestrita), true},
        {QStringLiteral("URL_ENVIO_PRODUCAO"), QStringLiteral("Envio de lotes"), QString::fromLatin1(kUrlEnvioProducao),
         false},
        {QStringLiteral("URL_CONSULTA_PRODUCAO"), QStringLiteral("Consulta de lotes"),
         QString::fromLatin1(kUrlConsultaProducao), false},
    };
    return e;
}

bool CadESocialCertificados::RestauraEnderecos() {
    ControladorRegistro& d = *dados();
    if (!d.temRegistro() || (!d.editando() && !d.Edita())) return false;
    for (const EnderecoESocial& e : Enderecos()) d.DefineValor(e.coluna, e.oficial);
    return true;
}

QString CadESocialCertificados::AmbienteDaEmpresa() const {
    if (pEmpresa <= 0) return {};
    try {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select nome, esocial_ambiente from empresas where id_empresa = ?"),
                               {pEmpresa});
        if (!q.next()) return {};
        const bool teste = q.value(1).isNull() || q.value(1).toInt() != 0;
        return QStringLiteral("A empresa %1 está no ambiente \"%2\": os lotes vão para os endereços de %3. O ambiente "
                              "é escolhido no cadastro da empresa, aba Folha, em \"Selecione o Ambiente\".")
            .arg(q.value(0).toString().trimmed(), teste ? QStringLiteral("Teste") : QStringLiteral("Oficial"),
                 teste ? QStringLiteral("produção restrita") : QStringLiteral("produção"));
    } catch (const ErroBanco&) {
        return {};
    }
}

int CadESocialCertificados::ConverteEscolhas(const QSqlDatabase& db) {
    // The same conversion as the version script 102.sql.
    try {
        return executar(db, QStringLiteral(
                                "update FO_CERTIFICADOS set CERTIFICADO_CRYPTLIB = 1, CERTIFICADO_HTTPLIB = 3, "
                                "CERTIFICADO_XMLSIGNLIB = iif(CERTIFICADO_XMLSIGNLIB = 4, 4, 1), "
                                "WEBSERVICE_SSLTYPE = iif(WEBSERVICE_SSLTYPE in (3, 4, 5), WEBSERVICE_SSLTYPE, 0), "
                                "CERTIFICADO_SSLLIB = iif(CERTIFICADO_XMLSIGNLIB = 4, 5, 1) "
                                "where CERTIFICADO_CRYPTLIB is distinct from 1 or CERTIFICADO_HTTPLIB is distinct from 3 "
                                "or CERTIFICADO_XMLSIGNLIB is distinct from 1 and CERTIFICADO_XMLSIGNLIB is distinct from 4 "
                                "or WEBSERVICE_SSLTYPE is distinct from 0 and WEBSERVICE_SSLTYPE not in (3, 4, 5) "
                                "or CERTIFICADO_SSLLIB is distinct from iif(CERTIFICADO_XMLSIGNLIB = 4, 5, 1)"))
            .numRowsAffected();
    } catch (const ErroBanco&) {
        return 0;  // the screen shows the rows as they are
    }
}

QStringList CadESocialCertificados::Estados() {
    return QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO")
        .split(QLatin1Char(' '));
}

QString CadESocialCertificados::FormataInscricao(const QString& numero) {
    const QString d = Digitos(numero);
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}

void CadESocialCertificados::NovoRegistro() {
    ControladorRegistro& d = *dados();
    atualizando_ = true;
    // The back-ends this platform runs: OpenSSL, libcurl and xmlsec.
    d.DefineValor(kSslLib, int(TSSLLib::libOpenSSL));
    d.DefineValor(kCryptLib, int(TSSLCryptLib::cryOpenSSL));
    d.DefineValor(kHttpLib, int(TSSLHttpLib::httpOpenSSL));
    d.DefineValor(kXmlSignLib, int(TSSLXmlSignLib::xsXmlSec));
    d.DefineValor(QStringLiteral("GERAL_EXIBIRERROSCHEMA"), 1);
    d.DefineValor(QStringLiteral("GERAL_FORMATOALERTA"), QString::fromUtf8(TGeralConf::kFormatoAlertaPadrao.data(),
                                                                           qsizetype(TGeralConf::kFormatoAlertaPadrao.size())));
    d.DefineValor(QStringLiteral("GERAL_VERSAODF"), int(TVersaoeSocial::ve02_04_02));
    d.DefineValor(QStringLiteral("GERAL_RETIRARACENTOS"), 1);
    d.DefineValor(QStringLiteral("GERAL_SALVAR"), 1);
    d.DefineValor(QStringLiteral("GERAL_PATHSALVAR"), SemSeparador(PastaESocialPadrao()));
    d.DefineValor(QStringLiteral("GERAL_PATHSCHEMAS"), SemSeparador(PastaSchemasPadrao()));
    try {
        QSqlQuery q = executar(d.conexao(), QStringLiteral("select uf from filiais where id_filial = ?"), {pFilial});
        if (q.next() && !q.value(0).isNull()) d.DefineValor(QStringLiteral("WEBSERVICE_UF"), q.value(0).toString().trimmed());
    } catch (const ErroBanco&) {
        // The state is a default the clerk can choose.
    }
    d.DefineValor(QStringLiteral("WEBSERVICE_VISUALIZAR"), 0);
    d.DefineValor(QStringLiteral("WEBSERVICE_SALVARSOAP"), 0);
    d.DefineValor(QStringLiteral("WEBSERVICE_AJUSTARAUT"), 1);
    d.DefineValor(QStringLiteral("WEBSERVICE_AGUARDAR"), 2000);
    d.DefineValor(QStringLiteral("WEBSERVICE_TENTATIVAS"), 2);
    d.DefineValor(QStringLiteral("WEBSERVICE_INTERVALO"), 3000);
    d.DefineValor(QStringLiteral("WEBSERVICE_TIMEOUT"), 20000);
    d.DefineValor(kSslType, int(TSSLType::LT_all));
    for (const EnderecoESocial& e : Enderecos()) d.DefineValor(e.coluna, e.oficial);
    atualizando_ = false;
    AplicaConfiguracao();
}

QString CadESocialCertificados::TextoTipo() const {
    return dados()->valor(QStringLiteral("WEBSERVICE_SALVARSOAP")).toInt() != 0 ? QStringLiteral("Certificado A3")
                                                                               : QStringLiteral("Certificado A1");
}

void CadESocialCertificados::AplicaConfiguracao() {
    const ControladorRegistro& d = *dados();
    if (!d.temRegistro()) return;
    const auto v = [&](const char* c) { return d.valor(QString::fromLatin1(c)); };
    const auto ligado = [&](const char* c) { return v(c).toInt() != 0; };
    TConfiguracoeseSocial& conf = comp_->Configuracoes();
    conf.Certificados().setArquivoPFX(v("CERTIFICADO_CAMINHO").toString().toStdString());
    conf.Certificados().setSenha(v("CERTIFICADO_SENHA").toString().toLatin1().toStdString());
    conf.Certificados().setNumeroSerie(v("CERTIFICADO_NUMSERIE").toString().toStdString());
    comp_->SSL().DescarregarCertificado();

    // The preset first, then the explicit choices over it.
    TGeralConfeSocial& g = conf.Geral();
    if (auto e = DeOrdinal<TSSLLib>(v("CERTIFICADO_SSLLIB").toInt())) g.setSSLLib(*e);
    if (auto e = DeOrdinal<TSSLCryptLib>(v("CERTIFICADO_CRYPTLIB").toInt())) g.setSSLCryptLib(*e);
    if (auto e = DeOrdinal<TSSLHttpLib>(v("CERTIFICADO_HTTPLIB").toInt())) g.setSSLHttpLib(*e);
    if (auto e = DeOrdinal<TSSLXmlSignLib>(v("CERTIFICADO_XMLSIGNLIB").toInt())) g.setSSLXmlSignLib(*e);
    g.ExibirErroSchema = ligado("GERAL_EXIBIRERROSCHEMA");
    g.RetirarAcentos = ligado("GERAL_RETIRARACENTOS");
    g.Salvar = ligado("GERAL_SALVAR");
    g.setFormatoAlerta(v("GERAL_FORMATOALERTA").toString().toStdString());
    g.VersaoDF = v("GERAL_VERSAODF").toInt() == 0 ? TVersaoeSocial::ve02_04_01 : TVersaoeSocial::ve02_04_02;

    TWebServicesConf& w = conf.WebServices();
    w.setUF(v("WEBSERVICE_UF").toString().toStdString());
    w.Visualizar = false;
    w.Salvar = true;
    w.AjustaAguardaConsultaRet = true;
    if (!v("WEBSERVICE_AGUARDAR").isNull()) w.AguardarConsultaRet = Milissegundos(v("WEBSERVICE_AGUARDAR").toInt());
    if (!v("WEBSERVICE_TENTATIVAS").isNull()) w.setTentativas(v("WEBSERVICE_TENTATIVAS").toInt());
    if (!v("WEBSERVICE_INTERVALO").isNull())
        w.setIntervaloTentativas(Milissegundos(v("WEBSERVICE_INTERVALO").toInt()));
    w.setTimeOut(v("WEBSERVICE_TIMEOUT").toInt());
    if (auto e = DeOrdinal<TSSLType>(v("WEBSERVICE_SSLTYPE").toInt())) w.setSSLType(*e);
}

void CadESocialCertificados::AtualizaCombos() {
    ControladorRegistro& d = *dados();
    if (!d.editando()) return;
    const TConfiguracoeseSocial& conf = comp_->Configuracoes();
    atualizando_ = true;
    d.DefineValor(kSslLib, int(conf.Geral().SSLLib()));
    d.DefineValor(kCryptLib, int(conf.Geral().SSLCryptLib()));
    d.DefineValor(kHttpLib, int(conf.Geral().SSLHttpLib()));
    d.DefineValor(kXmlSignLib, int(conf.Geral().SSLXmlSignLib()));
    d.DefineValor(kSslType, int(conf.WebServices().SSLType()));
    atualizando_ = false;
}

bool CadESocialCertificados::SSTypeHabilitado() const {
    const TSSLHttpLib h = comp_->Configuracoes().Geral().SSLHttpLib();
    return h == TSSLHttpLib::httpWinHttp || h == TSSLHttpLib::httpOpenSSL;
}

void CadESocialCertificados::CampoMudou(const QString& coluna) {
    if (atualizando_) return;
    const QString c = coluna.toUpper();
    const int v = dados()->valor(c).toInt();
    TConfiguracoeseSocial& conf = comp_->Configuracoes();
    if (c == kSslLib) {
        if (auto e = DeOrdinal<TSSLLib>(v)) conf.Geral().setSSLLib(*e);
    } else if (c == kCryptLib) {
        if (auto e = DeOrdinal<TSSLCryptLib>(v)) conf.Geral().setSSLCryptLib(*e);
    } else if (c == kHttpLib) {
        if (auto e = DeOrdinal<TSSLHttpLib>(v)) conf.Geral().setSSLHttpLib(*e);
    } else if (c == kXmlSignLib) {
        if (auto e = DeOrdinal<TSSLXmlSignLib>(v)) conf.Geral().setSSLXmlSignLib(*e);
    } else if (c == kSslType) {
        if (auto e = DeOrdinal<TSSLType>(v)) conf.WebServices().setSSLType(*e);
    } else {
        if ((c == QLatin1String("CERTIFICADO_CAMINHO") || c == QLatin1String("CERTIFICADO_NUMSERIE")) &&
            dados()->editando()) {
            atualizando_ = true;
            dados()->DefineValor(QStringLiteral("CERTIFICADO_VALIDADE"), QVariant());
            atualizando_ = false;
        }
        return;
    }
    AtualizaCombos();
}

bool CadESocialCertificados::DefineArquivo(const QString& arquivo) {
    ControladorRegistro& d = *dados();
    if (!d.temRegistro() || !d.Edita()) return false;
    d.DefineValor(QStringLiteral("CERTIFICADO_CAMINHO"), arquivo);
    d.DefineValor(QStringLiteral("CERTIFICADO_VALIDADE"), QVariant());
    return true;
}

QString CadESocialCertificados::ArquivoAutoridadesRecusado(const QString& arquivo, QString* vencidas) {
    if (vencidas) vencidas->clear();
    const QString caminho = arquivo.trimmed();
    if (caminho.isEmpty()) return {};
    const ArquivoAutoridades lido = LeArquivoAutoridades(caminho.toStdString(), std::time(nullptr));
    switch (lido.estado) {
    case EstadoArquivoAutoridades::NaoExiste:
        return QStringLiteral("O arquivo de autoridades \"%1\" não existe.").arg(caminho);
    case EstadoArquivoAutoridades::Pasta:
        return QStringLiteral("\"%1\" é uma pasta: indique o arquivo de autoridades (certificados PEM).").arg(caminho);
    case EstadoArquivoAutoridades::Ilegivel:
        return QStringLiteral("O arquivo de autoridades \"%1\" não pôde ser aberto: verifique a permissão de leitura.")
            .arg(caminho);
    case EstadoArquivoAutoridades::SemCertificado:
        return QStringLiteral("O arquivo \"%1\" não contém nenhum certificado PEM: indique o arquivo com as "
                              "autoridades (raiz e intermediárias) do servidor do e-Social.")
            .arg(caminho);
    case EstadoArquivoAutoridades::Lido: break;
    }
    QStringList lista;
    for (const AutoridadeDoArquivo& a : lido.autoridades)
        if (a.vencida)
            lista << QStringLiteral("\"%1\" venceu em %2")
                         .arg(QString::fromStdString(a.nome), QString::fromStdString(DataDaValidade(a)));
    if (lido.todasVencidas())
        return QStringLiteral("As autoridades do arquivo \"%1\" estão vencidas (%2): indique um arquivo com as "
                              "autoridades em vigor.")
            .arg(caminho, lista.join(QStringLiteral("; ")));
    if (vencidas && !lista.isEmpty())
        *vencidas = QStringLiteral("Autoridades vencidas no arquivo \"%1\" (%2); as demais continuam valendo.")
                        .arg(caminho, lista.join(QStringLiteral("; ")));
    return {};
}

bool CadESocialCertificados::DefineArquivoAutoridades(const QString& arquivo) {
    ControladorRegistro& d = *dados();
    if (!d.temRegistro()) return false;
    QString vencidas;
    if (const QString recusa = ArquivoAutoridadesRecusado(arquivo, &vencidas); !recusa.isEmpty()) {
        MostraAviso(recusa);
        return false;
    }
    if (!d.editando() && !d.Edita()) return false;
    d.DefineValor(QStringLiteral("ARQUIVO_AUTORIDADES"), arquivo);
    if (!vencidas.isEmpty()) MostraAviso(vencidas);
    return true;
}

bool CadESocialCertificados::Informacoes(QStringList& linhas, QString& erro) {
    erro = FaltaArquivo(*dados());
    if (!erro.isEmpty()) return false;
    AplicaConfiguracao();
    TDFeSSL& ssl = comp_->SSL();
    QString numero, nome, serie, certificadora;
    DataHora vence;
    TSSLTipoCertificado tipo = TSSLTipoCertificado::tpcDesconhecido;
    try {
        numero = QString::fromStdString(ssl.CertCNPJ());
        nome = QString::fromStdString(ssl.CertRazaoSocial());
        vence = ssl.CertDataVenc();
        serie = QString::fromStdString(ssl.CertNumeroSerie());
        certificadora = QString::fromStdString(ssl.CertCertificadora());
        tipo = ssl.CertTipo();
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
        return false;
    }
    const QString d = Digitos(numero);
    const QString inscricao = d.size() == 14   ? QStringLiteral("- CNPJ: ") + FormataInscricao(d)
                              : d.size() == 11 ? QStringLiteral("- CPF: ") + FormataInscricao(d)
                                               : QStringLiteral("- ") + d;
    const bool a1 = tipo == TSSLTipoCertificado::tpcA1;
    linhas = {inscricao,
              QStringLiteral("- Nome: ") + nome,
              QStringLiteral("- Data de validade: ") + QDate(vence.ano, vence.mes, vence.dia).toString(QStringLiteral("dd/MM/yyyy")),
              QStringLiteral("- Número série: ") + serie,
              QStringLiteral("- Certificadora: ") + certificadora,
              a1 ? QStringLiteral("- Certificado A1") : QStringLiteral("- Certificado A3")};
    if (dados()->editando()) {
        if (dados()->valor(QStringLiteral("DESCRICAO")).toString().trimmed().isEmpty())
            dados()->DefineValor(QStringLiteral("DESCRICAO"), (FormataInscricao(d) + QStringLiteral(" - ") + nome).left(50));
        dados()->DefineValor(QStringLiteral("WEBSERVICE_SALVARSOAP"), a1 ? 0 : 1);
    }
    return true;
}

QString CadESocialCertificados::EnderecoInvalido() const {
    for (const EnderecoESocial& e : Enderecos()) {
        const QString v = dados()->valor(e.coluna).toString().trimmed();
        if (v.isEmpty()) continue;  // the official address
        const QUrl url(v, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return QStringLiteral("O endereço \"%1\" de %2 não é um endereço https válido: digite o endereço "
                                  "completo, começando por \"https://\", ou deixe-o em branco para usar o oficial.")
                .arg(e.rotulo, e.restrita ? QStringLiteral("produção restrita") : QStringLiteral("produção"));
    }
    return {};
}

bool CadESocialCertificados::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QString falta = FaltaArquivo(d);
    if (!falta.isEmpty()) {
        MostraAviso(falta);
        return false;
    }
    if (const QString invalido = EnderecoInvalido(); !invalido.isEmpty()) {
        MostraAviso(invalido);
        return false;
    }
    // A path typed in the field is read as one chosen with the button.
    if (const QString recusa = ArquivoAutoridadesRecusado(d.valor(QStringLiteral("ARQUIVO_AUTORIDADES")).toString());
        !recusa.isEmpty()) {
        MostraAviso(recusa);
        return false;
    }
    AplicaConfiguracao();
    TDFeSSL& ssl = comp_->SSL();
    // An expiry that cannot be read stays unknown here; the holder's number
    // below gives the reason.
    try {
        const DataHora vence = ssl.CertDataVenc();
        if (!vence.dataZero()) d.DefineValor(QStringLiteral("CERTIFICADO_VALIDADE"), QDate(vence.ano, vence.mes, vence.dia));
    } catch (const std::exception&) {
    }
    QString numero, nome;
    TSSLTipoCertificado tipo = TSSLTipoCertificado::tpcDesconhecido;
    try {
        numero = FormataInscricao(QString::fromStdString(ssl.CertCNPJ()));
        nome = QString::fromStdString(ssl.CertRazaoSocial());
        tipo = ssl.CertTipo();
    } catch (const std::exception& e) {
        MostraErro(QString::fromStdString(e.what()));
        return false;
    }
    // The eSocial takes the employer's own certificate (the CNPJ root, its
    // first eight digits) or an attorney's: another root is asked about.
    const QString raizCertificado = Digitos(numero).left(8);
    if (pEmpresa > 0 && Digitos(numero).size() == 14) {
        QString cnpjEmpresa;
        try {
            QSqlQuery q = executar(d.conexao(),
                                   QStringLiteral("select coalesce(m.CNPJ_CPF, (select first 1 f.CNPJ_CPF from FILIAIS f "
                                                  "where f.ID_EMPRESA = e.ID_EMPRESA order by f.COD_FILIAL)), e.NOME "
                                                  "from EMPRESAS e left join FILIAIS m on m.ID_FILIAL = e.ID_EMPRESA_MATRIZ "
                                                  "where e.ID_EMPRESA = ?"),
                                   {pEmpresa});
            if (q.next()) cnpjEmpresa = Digitos(q.value(0).toString());
        } catch (const ErroBanco&) {
            cnpjEmpresa.clear();  // nothing to compare with
        }
        if (cnpjEmpresa.size() == 14 && cnpjEmpresa.left(8) != raizCertificado &&
            !Pergunta(IconeMensagem::Atencao, QStringLiteral("Atenção"),
                      QStringLiteral("O certificado é do CNPJ %1 (%2), cuja raiz %3 não é a do empregador, CNPJ %4.\r\n"
                                     "O eSocial só aceita os eventos assinados com o certificado do próprio empregador "
                                     "ou de um procurador com procuração eletrônica cadastrada no eSocial.\r\n\r\n"
                                     "Deseja gravar este certificado assim mesmo?")
                          .arg(numero, nome, raizCertificado.left(2) + QLatin1Char('.') + raizCertificado.mid(2, 3) +
                                              QLatin1Char('.') + raizCertificado.mid(5, 3),
                               FormataInscricao(cnpjEmpresa)),
                      false))
            return false;
    }
    if (Digitos(d.valor(QStringLiteral("TRANSMISSOR_CNPJCPF")).toString()).isEmpty())
        d.DefineValor(QStringLiteral("TRANSMISSOR_CNPJCPF"), numero);
    d.DefineValor(QStringLiteral("DESCRICAO"), (numero + QStringLiteral(" - ") + nome).left(50));
    d.DefineValor(QStringLiteral("WEBSERVICE_SALVARSOAP"), tipo == TSSLTipoCertificado::tpcA1 ? 0 : 1);
    return true;
}

}  // namespace zorv

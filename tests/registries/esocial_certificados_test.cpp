// The eSocial certificates screen driven offscreen with the test PKI: a new
// row's defaults, the library combos and their presets, the save that reads
// the certificate, the refusal of an unreadable one, "Informações", the
// waits the component gets, the row it opens on and the help button.
#include "apoio_registros.h"

#include "banco.h"

#include "cad_esocial_certificados.h"
#include "configuracoes.h"
#include "esocial_comp.h"
#include "frm_esocial_certificados.h"
#include "imitacao_esocial.h"
#include "pastas.h"
#include "revenda.h"
#include "webservices.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace zorv;
using imitacao_esocial::pki;

namespace {

using Registro = MensageiroGravador::Registro;

const QString kPfx = QString::fromStdString(pki("empregador.pfx"));

class ESocialCertificados : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        documentos_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DOCUMENTS_DIR", documentos_->path().toUtf8());
        exec("UPDATE FILIAIS SET UF = 'MG' WHERE ID_FILIAL = ?", {filial});
    }
    void TearDown() override {
        qunsetenv("XDG_DOCUMENTS_DIR");
        FixtureRegistros::TearDown();
    }
    std::unique_ptr<TFrmESocial_Certificados> tela(int codigo = -1) {
        auto f = std::make_unique<TFrmESocial_Certificados>();
        f->pCon = db();
        f->cdsDados->DefineConexao(db());
        f->pCodigo = codigo;
        f->regras.pFilial = filial;
        f->show();
        return f;
    }
    static QComboBox* combo(TFrmESocial_Certificados& f, const char* coluna) {
        return qobject_cast<QComboBox*>(f.editor(QString::fromLatin1(coluna)));
    }
    static void escolhe(QComboBox* cb, const QString& texto) {
        const int i = cb->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        cb->setCurrentIndex(i);
        emit cb->activated(i);
    }
    // A stored row with the test certificate; its key.
    int linhaGravada(const QString& senha = QStringLiteral("1234")) {
        const int id = proximo("GEN_ID_FO_CAD");
        exec("SET GENERATOR GEN_ID_FO_CAD TO " + QString::number(id));
        exec("INSERT INTO FO_CERTIFICADOS (ID_FO_CERTIFICADOS, DESCRICAO, CERTIFICADO_SSLLIB, CERTIFICADO_CRYPTLIB, "
             "CERTIFICADO_HTTPLIB, CERTIFICADO_XMLSIGNLIB, CERTIFICADO_CAMINHO, CERTIFICADO_SENHA, WEBSERVICE_UF, "
             "WEBSERVICE_AGUARDAR, WEBSERVICE_INTERVALO, WEBSERVICE_TIMEOUT, WEBSERVICE_SSLTYPE, WEBSERVICE_SALVARSOAP) "
             "VALUES (?, 'GRAVADO', 1, 1, 3, 1, ?, ?, 'SP', 5, 1000, 20000, 5, 0)",
             {id, kPfx, senha});
        return id;
    }
    std::unique_ptr<QTemporaryDir> documentos_;
};

TEST_F(ESocialCertificados, NovaLinhaTemOsPadroes) {
    auto f = tela();
    EXPECT_EQ(f->windowTitle(), "Cadastro E-Social certificados");
    EXPECT_EQ(f->pagDados->tabText(0), "Dados");
    EXPECT_EQ(f->pagDados->tabText(1), "Configurações avançadas");
    EXPECT_EQ(f->cdsDados->quantidade(), 0);  // from the main window: no row
    EXPECT_FALSE(f->sbtnGetCert->isVisibleTo(f.get()));
    // Only the back-ends that run on this platform are offered.
    const std::pair<const char*, QStringList> ofertas[] = {
        {"CERTIFICADO_SSLLIB", {"libOpenSSL", "libCustom"}},
        {"CERTIFICADO_CRYPTLIB", {"cryOpenSSL"}},
        {"CERTIFICADO_HTTPLIB", {"httpOpenSSL"}},
        {"CERTIFICADO_XMLSIGNLIB", {"xsXmlSec", "xsLibXml2"}},
        {"WEBSERVICE_SSLTYPE", {"LT_all", "LT_TLSv1", "LT_TLSv1_1", "LT_TLSv1_2"}},
    };
    for (const auto& [coluna, itens] : ofertas) {
        QStringList oferecidos;
        for (int i = 0; i < combo(*f, coluna)->count(); ++i) oferecidos << combo(*f, coluna)->itemText(i);
        EXPECT_EQ(oferecidos, itens) << coluna;
    }
    EXPECT_EQ(combo(*f, "WEBSERVICE_UF")->count(), 27);

    f->BtIncluir->click();
    const QString esocial = documentos_->path() + "/Arquivos Zorv/Folha/ESocial";
    const std::pair<const char*, QVariant> esperados[] = {
        // The OpenSSL preset: what runs on this platform.
        {"CERTIFICADO_SSLLIB", 1}, {"CERTIFICADO_CRYPTLIB", 1}, {"CERTIFICADO_HTTPLIB", 3},
        {"CERTIFICADO_XMLSIGNLIB", 1}, {"GERAL_EXIBIRERROSCHEMA", 1},
        {"GERAL_FORMATOALERTA", "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."}, {"GERAL_VERSAODF", 1},
        {"GERAL_RETIRARACENTOS", 1}, {"GERAL_SALVAR", 1}, {"GERAL_PATHSALVAR", esocial},
        {"GERAL_PATHSCHEMAS", esocial + "/Schemas/v2_04_02"}, {"WEBSERVICE_UF", "MG"}, {"WEBSERVICE_VISUALIZAR", 0},
        {"WEBSERVICE_SALVARSOAP", 0}, {"WEBSERVICE_AJUSTARAUT", 1}, {"WEBSERVICE_AGUARDAR", 2000},
        {"WEBSERVICE_TENTATIVAS", 2}, {"WEBSERVICE_INTERVALO", 3000}, {"WEBSERVICE_TIMEOUT", 20000},
        {"WEBSERVICE_SSLTYPE", 0},
        // The government's addresses of both environments.
        {"URL_ENVIO_RESTRITA",
         "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/enviarloteeventos/"
         "WsEnviarLoteEventos.svc"},
        {"URL_CONSULTA_RESTRITA",
         "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/consultarloteeventos/"
         "WsConsultarLoteEventos.svc"},
        {"URL_ENVIO_PRODUCAO",
         "https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc"},
        {"URL_CONSULTA_PRODUCAO",
         "https://webservices.consulta.esocial.gov.br/servicos/empregador/consultarloteeventos/"
         "WsConsultarLoteEventos.svc"},
    };
    for (const auto& [coluna, valor] : esperados)
        EXPECT_EQ(f->cdsDados->valor(coluna).toString(), valor.toString()) << coluna;
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->currentText(), "libOpenSSL");
    EXPECT_EQ(combo(*f, "CERTIFICADO_CRYPTLIB")->currentText(), "cryOpenSSL");
    EXPECT_EQ(combo(*f, "CERTIFICADO_HTTPLIB")->currentText(), "httpOpenSSL");
    EXPECT_EQ(combo(*f, "WEBSERVICE_UF")->currentText(), "MG");
    EXPECT_EQ(f->lblTipo->text(), "Certificado A1");
    EXPECT_TRUE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());
}

// A signature back-end that is not the preset's turns it into libCustom and
// back; "SSType" stays enabled (the HTTP back-end is OpenSSL's).
TEST_F(ESocialCertificados, CombosSeguemOComponente) {
    const int id = linhaGravada();
    auto f = tela(id);
    ASSERT_EQ(f->cdsDados->quantidade(), 1);
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);

    escolhe(combo(*f, "CERTIFICADO_XMLSIGNLIB"), "xsLibXml2");
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Alterando);  // a browsed row goes into edit
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->currentText(), "libCustom");
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_SSLLIB").toInt(), 5);
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_XMLSIGNLIB").toInt(), 4);
    EXPECT_TRUE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());

    escolhe(combo(*f, "CERTIFICADO_XMLSIGNLIB"), "xsXmlSec");
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->currentText(), "libOpenSSL");
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_SSLLIB").toInt(), 1);
    EXPECT_EQ(combo(*f, "CERTIFICADO_HTTPLIB")->currentText(), "httpOpenSSL");
    EXPECT_TRUE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());
    escolhe(combo(*f, "WEBSERVICE_SSLTYPE"), "LT_TLSv1_1");
    EXPECT_EQ(f->cdsDados->valor("WEBSERVICE_SSLTYPE").toInt(), 4);
    EXPECT_EQ(f->regras.componente().Configuracoes().WebServices().SSLType(), esocial::TSSLType::LT_TLSv1_1);
}

// Rows kept with Windows back-ends (or none, or a retired SSL version) are
// converted once, when the screen opens, to what runs here; libxml2's
// signature and TLS versions stay. The screen then shows them.
TEST_F(ESocialCertificados, EscolhasDoWindowsSaoConvertidasUmaVez) {
    struct Caso {
        int id, ssl, cry, http, xs, tipo;       // stored
        int eSsl, eCry, eHttp, eXs, eTipo;      // after the conversion
    };
    const Caso casos[] = {
        {901, 4, 3, 2, 4, 0, 5, 1, 3, 4, 0},  // WinCrypt preset: libxml2 signature kept, so custom
        {902, 2, 2, 1, 3, 2, 1, 1, 3, 1, 0},  // CAPICOM, WinINet, SSLv3
        {903, 3, 2, 4, 2, 6, 1, 1, 3, 1, 0},  // CAPICOM with Indy, MSXML, SSHv2
        {904, 0, 0, 0, 0, 5, 1, 1, 3, 1, 5},  // none: nothing could be sent
        {905, 1, 1, 3, 1, 3, 1, 1, 3, 1, 3},  // already OpenSSL: untouched
    };
    for (const Caso& c : casos)
        exec("INSERT INTO FO_CERTIFICADOS (ID_FO_CERTIFICADOS, DESCRICAO, CERTIFICADO_SSLLIB, CERTIFICADO_CRYPTLIB, "
             "CERTIFICADO_HTTPLIB, CERTIFICADO_XMLSIGNLIB, WEBSERVICE_SSLTYPE, CERTIFICADO_CAMINHO, CERTIFICADO_SENHA) "
             "VALUES (?, 'ANTIGO', ?, ?, ?, ?, ?, ?, '1234')",
             {c.id, c.ssl, c.cry, c.http, c.xs, c.tipo, kPfx});
    auto f = tela(901);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        QSqlQuery q = executar(db(), "SELECT CERTIFICADO_SSLLIB, CERTIFICADO_CRYPTLIB, CERTIFICADO_HTTPLIB, "
                                     "CERTIFICADO_XMLSIGNLIB, WEBSERVICE_SSLTYPE FROM FO_CERTIFICADOS "
                                     "WHERE ID_FO_CERTIFICADOS = ?", {c.id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ((std::vector<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                    q.value(4).toInt()}),
                  (std::vector<int>{c.eSsl, c.eCry, c.eHttp, c.eXs, c.eTipo}));
    }
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->currentText(), "libCustom");
    EXPECT_EQ(combo(*f, "CERTIFICADO_CRYPTLIB")->currentText(), "cryOpenSSL");
    EXPECT_EQ(combo(*f, "CERTIFICADO_HTTPLIB")->currentText(), "httpOpenSSL");
    EXPECT_EQ(combo(*f, "CERTIFICADO_XMLSIGNLIB")->currentText(), "xsLibXml2");
    EXPECT_EQ(CadESocialCertificados::ConverteEscolhas(db()), 0);  // once
}

// The addresses of both environments on their page: the official ones on a
// new row, an address the clerk types is saved, "Restaurar endereços
// oficiais" puts the government's back; the page says where the company's
// batches go and where its environment is chosen.
TEST_F(ESocialCertificados, EnderecosDosAmbientes) {
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 1, NOME = 'PADARIA BOA VISTA' WHERE ID_EMPRESA = ?", {empresa});
    exec("UPDATE FILIAIS SET CNPJ_CPF = '11.222.333/0001-81' WHERE ID_EMPRESA = ?", {empresa});
    auto f = tela();
    f->regras.pEmpresa = empresa;
    f->FormShow();
    EXPECT_EQ(f->pagDados->tabText(2), "Endereços eSocial");
    EXPECT_EQ(f->lblAmbiente->text(),
              "A empresa PADARIA BOA VISTA está no ambiente \"Teste\": os lotes vão para os endereços de produção "
              "restrita. O ambiente é escolhido no cadastro da empresa, aba Folha, em \"Selecione o Ambiente\".");
    f->BtIncluir->click();
    f->escolheArquivo = [](const QString&, const QString&, const QString&) { return kPfx; };
    f->sbtnCaminhoCert->click();
    QTest::keyClicks(qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_SENHA")), "1234");
    auto* envio = qobject_cast<QLineEdit*>(f->editor("URL_ENVIO_RESTRITA"));
    ASSERT_NE(envio, nullptr);
    EXPECT_TRUE(envio->text().startsWith("https://webservices.producaorestrita.esocial.gov.br/"));
    f->pagDados->setCurrentIndex(2);
    // An address that cannot be posted to is refused naming it.
    for (const char* errado : {"webservices.producaorestrita.esocial.gov.br/envio", "http://127.0.0.1/envio"}) {
        msgs->registros.clear();
        envio->selectAll();
        QTest::keyClicks(envio, errado);
        f->BtGravar->click();
        ASSERT_EQ(msgs->registros.size(), 1u) << errado;
        EXPECT_EQ(msgs->registros[0].texto,
                  "O endereço \"Envio de lotes\" de produção restrita não é um endereço https válido: digite o "
                  "endereço completo, começando por \"https://\", ou deixe-o em branco para usar o oficial.");
        EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Inserindo);
    }
    msgs->registros.clear();
    envio->selectAll();
    QTest::keyClicks(envio, "https://127.0.0.1:8443/envio");
    f->BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    ASSERT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);
    const int id = f->cdsDados->valor("ID_FO_CERTIFICADOS").toInt();
    EXPECT_EQ(escalar("SELECT URL_ENVIO_RESTRITA FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "https://127.0.0.1:8443/envio");
    EXPECT_EQ(escalar("SELECT URL_ENVIO_PRODUCAO FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              QString::fromLatin1(esocial::kUrlEnvioProducao));

    f->btnEnderecosOficiais->click();
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Alterando);
    f->BtGravar->click();
    EXPECT_EQ(escalar("SELECT URL_ENVIO_RESTRITA FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              QString::fromLatin1(esocial::kUrlEnvioProducaoRestrita));
}

TEST_F(ESocialCertificados, GravarLeOCertificado) {
    auto f = tela();
    f->BtIncluir->click();
    QString titulo, filtro;
    f->escolheArquivo = [&](const QString& t, const QString&, const QString& fl) {
        titulo = t;
        filtro = fl;
        return kPfx;
    };
    f->sbtnCaminhoCert->click();
    EXPECT_EQ(titulo, "Selecione o Certificado");
    EXPECT_EQ(filtro, "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*");
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_CAMINHO").toString(), kPfx);
    auto* senha = qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_SENHA"));
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    QTest::keyClicks(senha, "1234");
    const int id = proximo("GEN_ID_FO_CAD");
    f->BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    ASSERT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(f->cdsDados->valor("ID_FO_CERTIFICADOS").toInt(), id);
    // The test certificate: CN "EMPRESA TESTE LTDA:11222333000181", notAfter
    // 31/12/2099 23:59:59 GMT, a PKCS#12 file (A1).
    const QDate vence = QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), QTimeZone::utc()).toLocalTime().date();
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "11.222.333/0001-81 - EMPRESA TESTE LTDA");
    EXPECT_EQ(escalar("SELECT CERTIFICADO_VALIDADE FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toDate(),
              vence);
    EXPECT_EQ(escalar("SELECT WEBSERVICE_SALVARSOAP FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toInt(), 0);
    EXPECT_EQ(escalar("SELECT TRANSMISSOR_CNPJCPF FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "11.222.333/0001-81");

    // A transmitter already named stays; the description is written again.
    exec("UPDATE FO_CERTIFICADOS SET TRANSMISSOR_CNPJCPF = '99.888.777/0001-66', DESCRICAO = 'X' "
         "WHERE ID_FO_CERTIFICADOS = ?", {id});
    ASSERT_TRUE(f->regras.AbreChave(id));
    f->BtEditar->click();
    f->BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(escalar("SELECT TRANSMISSOR_CNPJCPF FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "99.888.777/0001-66");
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "11.222.333/0001-81 - EMPRESA TESTE LTDA");
}

TEST_F(ESocialCertificados, CertificadoIlegivelNaoGrava) {
    auto f = tela();
    f->BtIncluir->click();
    f->escolheArquivo = [](const QString&, const QString&, const QString&) { return kPfx; };
    f->sbtnCaminhoCert->click();
    QTest::keyClicks(qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_SENHA")), "errada");
    f->BtGravar->click();
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Erro, "Erro",
                                      "Erro ao carregar o certificado: Senha incorreta ou arquivo do certificado "
                                      "danificado."}}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CERTIFICADOS").toInt(), 0);

    // "Informações" shows the same error and changes nothing.
    msgs->registros.clear();
    f->BitBtn1->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
    EXPECT_TRUE(f->cdsDados->valor("DESCRICAO").isNull());
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Inserindo);
}

// The authorities file is read when it is chosen: a path that does not
// exist, a folder, a file that holds no certificate and a file whose every
// authority expired are refused saying why (the row keeps its file); expired
// authorities among valid ones are told with their last day; a path typed in
// the field is refused at the save the same way.
TEST_F(ESocialCertificados, ArquivoDeAutoridadesLidoAoEscolher) {
    QTemporaryDir pasta;
    const QString texto = pasta.filePath("leia-me.pem");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é um certificado\n");
    }
    const QString valida = QString::fromStdString(pki("ca.pem"));
    const QString vencida = QString::fromStdString(pki("ac_vencida.pem"));
    const QString mista = pasta.filePath("mista.pem");
    {
        QFile f(mista), a(valida), b(vencida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        f.write(a.readAll() + b.readAll());
    }
    const QString inexistente = pasta.filePath("nao_existe.pem");
    struct Caso {
        const char* nome;
        QString arquivo;
        QString aviso;
        bool guarda;
    };
    // "AC ZORV VENCIDA" of the test PKI: valid 01/01/2020 to 01/01/2021.
    const Caso casos[] = {
        {"não existe", inexistente, "O arquivo de autoridades \"" + inexistente + "\" não existe.", false},
        {"uma pasta", pasta.path(),
         "\"" + pasta.path() + "\" é uma pasta: indique o arquivo de autoridades (certificados PEM).", false},
        {"sem certificado", texto,
         "O arquivo \"" + texto + "\" não contém nenhum certificado PEM: indique o arquivo com as autoridades (raiz "
         "e intermediárias) do servidor do e-Social.",
         false},
        {"todas vencidas", vencida,
         "As autoridades do arquivo \"" + vencida + "\" estão vencidas (\"AC ZORV VENCIDA\" venceu em 01/01/2021): "
         "indique um arquivo com as autoridades em vigor.",
         false},
        {"uma vencida entre válidas", mista,
         "Autoridades vencidas no arquivo \"" + mista + "\" (\"AC ZORV VENCIDA\" venceu em 01/01/2021); as demais "
         "continuam valendo.",
         true},
        {"válida", valida, QString(), true},
    };
    const int id = linhaGravada();
    exec("UPDATE FO_CERTIFICADOS SET ARQUIVO_AUTORIDADES = 'antigo.pem' WHERE ID_FO_CERTIFICADOS = ?", {id});
    auto f = tela(id);
    f->FormShow();
    ASSERT_NE(f->sbtnAutoridades, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(f->regras.AbreChave(id));
        msgs->registros.clear();
        f->escolheArquivo = [&c](const QString&, const QString&, const QString&) { return c.arquivo; };
        f->sbtnAutoridades->click();
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
        } else {
            ASSERT_EQ(msgs->registros.size(), 1u);
            EXPECT_EQ(msgs->registros[0].texto, c.aviso);
        }
        EXPECT_EQ(f->cdsDados->valor("ARQUIVO_AUTORIDADES").toString(), c.guarda ? c.arquivo : "antigo.pem");
        EXPECT_EQ(f->cdsDados->editando(), c.guarda);
        if (f->cdsDados->editando()) f->BtCancelar->click();
    }

    // Typed instead of chosen: refused at the save, the row stays in edit.
    ASSERT_TRUE(f->regras.AbreChave(id));
    f->BtEditar->click();
    f->pagDados->setCurrentIndex(2);
    auto* campo = qobject_cast<QLineEdit*>(f->editor("ARQUIVO_AUTORIDADES"));
    ASSERT_NE(campo, nullptr);
    campo->selectAll();
    QTest::keyClicks(campo, inexistente);
    msgs->registros.clear();
    f->BtGravar->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, "O arquivo de autoridades \"" + inexistente + "\" não existe.");
    EXPECT_TRUE(f->cdsDados->editando());
    EXPECT_EQ(escalar("SELECT ARQUIVO_AUTORIDADES FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {id}).toString(),
              "antigo.pem");
}

// A save without a certificate file says what to fill, in the clerk's words
// (never the component's own names), and saves nothing; a serial number
// alone (A3) is refused the same way.
TEST_F(ESocialCertificados, GravarSemArquivoDizOQuePreencher) {
    auto f = tela();
    f->BtIncluir->click();
    f->BtGravar->click();
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Inserindo);
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Aviso");
    EXPECT_EQ(msgs->registros[0].texto, CadESocialCertificados::kSemArquivo);
    EXPECT_TRUE(msgs->registros[0].texto.contains("\"Caminho\""));
    EXPECT_FALSE(msgs->registros[0].texto.contains("PFX,"));

    msgs->registros.clear();
    QTest::keyClicks(qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_NUMSERIE")), "1A2B3C");
    f->BtGravar->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, CadESocialCertificados::kSemArquivoA3);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CERTIFICADOS").toInt(), 0);
}

// The certificate of another CNPJ root than the employer's is saved only
// after a question (default no); the employer's own root asks nothing.
TEST_F(ESocialCertificados, RaizDoCnpjDeOutroEmpregadorPergunta) {
    struct Caso {
        const char* cnpjEmpregador;
        bool pergunta, resposta, grava;
    };
    const Caso casos[] = {
        {"99.888.777/0001-66", true, false, false},
        {"99.888.777/0001-66", true, true, true},
        {"11.222.333/0002-62", false, false, true},  // a branch of the same root
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnpjEmpregador);
        exec("DELETE FROM FO_CERTIFICADOS");
        exec("UPDATE FILIAIS SET CNPJ_CPF = ? WHERE ID_EMPRESA = ?", {QString::fromLatin1(c.cnpjEmpregador), empresa});
        msgs->registros.clear();
        msgs->respostas = {c.resposta};
        auto f = tela();
        f->regras.pEmpresa = empresa;
        f->BtIncluir->click();
        f->escolheArquivo = [](const QString&, const QString&, const QString&) { return kPfx; };
        f->sbtnCaminhoCert->click();
        QTest::keyClicks(qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_SENHA")), "1234");
        f->BtGravar->click();
        if (c.pergunta) {
            ASSERT_EQ(msgs->registros.size(), 1u);
            EXPECT_EQ(msgs->registros[0].titulo, "Atenção");
            EXPECT_TRUE(msgs->registros[0].texto.startsWith(
                "O certificado é do CNPJ 11.222.333/0001-81 (EMPRESA TESTE LTDA), cuja raiz 11.222.333 não é a do "
                "empregador, CNPJ " + QString::fromLatin1(c.cnpjEmpregador) + "."))
                << msgs->registros[0].texto.toStdString();
        } else {
            EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
        }
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CERTIFICADOS").toInt(), c.grava ? 1 : 0);
        EXPECT_EQ(f->cdsDados->estado(), c.grava ? EstadoRegistro::Consultando : EstadoRegistro::Inserindo);
    }
}

TEST_F(ESocialCertificados, InformacoesDoCertificado) {
    auto f = tela();
    f->BtIncluir->click();
    f->escolheArquivo = [](const QString&, const QString&, const QString&) { return kPfx; };
    f->sbtnCaminhoCert->click();
    QTest::keyClicks(qobject_cast<QLineEdit*>(f->editor("CERTIFICADO_SENHA")), "1234");
    f->BitBtn2->click();  // the second page's button does the same
    ASSERT_EQ(msgs->registros.size(), 1u);
    const QStringList linhas = msgs->registros[0].texto.split('\n');
    ASSERT_EQ(linhas.size(), 6) << msgs->registros[0].texto.toStdString();
    EXPECT_EQ(linhas[0], "- CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(linhas[1], "- Nome: EMPRESA TESTE LTDA");
    EXPECT_TRUE(linhas[2].startsWith("- Data de validade: ")) << linhas[2].toStdString();
    EXPECT_TRUE(linhas[3].startsWith("- Número série: ")) << linhas[3].toStdString();
    EXPECT_TRUE(linhas[4].startsWith("- Certificadora: ")) << linhas[4].toStdString();
    EXPECT_EQ(linhas[5], "- Certificado A1");
    // While inserting, a blank description is filled.
    EXPECT_EQ(f->cdsDados->valor("DESCRICAO").toString(), "11.222.333/0001-81 - EMPRESA TESTE LTDA");
}

// Waits and intervals of 999 or less are seconds.
TEST_F(ESocialCertificados, EsperasChegamAoComponente) {
    const int id = linhaGravada();
    auto f = tela(id);  // as the company registry opens it: on the company's row
    ASSERT_EQ(f->cdsDados->quantidade(), 1);
    EXPECT_EQ(f->cdsDados->valor("DESCRICAO").toString(), "GRAVADO");
    const esocial::TWebServicesConf& w = f->regras.componente().Configuracoes().WebServices();
    EXPECT_EQ(w.AguardarConsultaRet, 5000u);
    EXPECT_EQ(w.IntervaloTentativas(), 1000u);
    exec("UPDATE FO_CERTIFICADOS SET WEBSERVICE_AGUARDAR = 1000, WEBSERVICE_INTERVALO = 3 WHERE ID_FO_CERTIFICADOS = ?",
         {id});
    ASSERT_TRUE(f->cdsDados->Reabrir());
    f->regras.AplicaConfiguracao();
    EXPECT_EQ(w.AguardarConsultaRet, 1000u);
    EXPECT_EQ(w.IntervaloTentativas(), 3000u);
    EXPECT_EQ(w.UF(), "SP");
    EXPECT_EQ(f->regras.componente().Configuracoes().Geral().SSLHttpLib(), esocial::TSSLHttpLib::httpOpenSSL);
}

TEST_F(ESocialCertificados, AjudaAbreAPaginaDosCertificados) {
    auto f = tela();
    QUrl aberta;
    f->abreEndereco = [&](const QUrl& u) { aberta = u; };
    ASSERT_TRUE(f->btnGuia->isEnabled());
    EXPECT_EQ(f->btnGuia->text(), "&Ajuda");
    f->btnGuia->click();
    EXPECT_EQ(aberta, QUrl(RevendaAtual().enderecos.ajudaCertificados));

    const ConfiguracaoRevenda antes = RevendaAtual();
    ConfiguracaoRevenda semAjuda = antes;
    semAjuda.enderecos.ajudaCertificados.clear();
    DefineRevendaAtual(semAjuda);
    EXPECT_FALSE(tela()->btnGuia->isEnabled());
    DefineRevendaAtual(antes);
}

}  // namespace

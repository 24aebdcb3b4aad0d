// The eSocial certificates screen driven offscreen with the test PKI: a new
// row's defaults, the library combos and their presets, the save that reads
// the certificate, the refusal of an unreadable one, "Informações", the
// waits the component gets, the row it opens on and the help button.
#include "apoio_registros.h"

#include "cad_esocial_certificados.h"
#include "configuracoes.h"
#include "esocial_comp.h"
#include "frm_esocial_certificados.h"
#include "imitacao_esocial.h"
#include "pastas.h"
#include "revenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->count(), 6);
    EXPECT_EQ(combo(*f, "CERTIFICADO_HTTPLIB")->itemText(2), "httpWinHttp");
    EXPECT_EQ(combo(*f, "WEBSERVICE_SSLTYPE")->itemText(5), "LT_TLSv1_2");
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

// A preset sets the other three back-ends; one back-end that no longer
// matches turns the preset into libCustom; "SSType" only for WinHTTP and
// OpenSSL.
TEST_F(ESocialCertificados, CombosSeguemOComponente) {
    const int id = linhaGravada();
    auto f = tela(id);
    ASSERT_EQ(f->cdsDados->quantidade(), 1);
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Consultando);

    escolhe(combo(*f, "CERTIFICADO_SSLLIB"), "libWinCrypt");
    EXPECT_EQ(f->cdsDados->estado(), EstadoRegistro::Alterando);  // a browsed row goes into edit
    EXPECT_EQ(combo(*f, "CERTIFICADO_CRYPTLIB")->currentText(), "cryWinCrypt");
    EXPECT_EQ(combo(*f, "CERTIFICADO_HTTPLIB")->currentText(), "httpWinHttp");
    EXPECT_EQ(combo(*f, "CERTIFICADO_XMLSIGNLIB")->currentText(), "xsLibXml2");
    EXPECT_TRUE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());

    escolhe(combo(*f, "CERTIFICADO_XMLSIGNLIB"), "xsXmlSec");
    EXPECT_EQ(combo(*f, "CERTIFICADO_SSLLIB")->currentText(), "libCustom");
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_SSLLIB").toInt(), 5);
    EXPECT_EQ(f->cdsDados->valor("CERTIFICADO_XMLSIGNLIB").toInt(), 1);

    escolhe(combo(*f, "CERTIFICADO_HTTPLIB"), "httpWinINet");
    EXPECT_FALSE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());
    escolhe(combo(*f, "CERTIFICADO_HTTPLIB"), "httpOpenSSL");
    EXPECT_TRUE(f->editor("WEBSERVICE_SSLTYPE")->isEnabled());
    escolhe(combo(*f, "WEBSERVICE_SSLTYPE"), "LT_TLSv1_1");
    EXPECT_EQ(f->cdsDados->valor("WEBSERVICE_SSLTYPE").toInt(), 4);
    EXPECT_EQ(f->regras.componente().Configuracoes().WebServices().SSLType(), esocial::TSSLType::LT_TLSv1_1);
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

// The satisfaction form: the empty message refused, the recipients by
// reseller, subject and body lines, a refused connection keeping the form
// open with its text, the settings of "Config.ini" and the support page.
#include "frm_satisfacao.h"
#include "mensagens.h"
#include "satisfacao.h"
#include "servidor_smtp.h"
#include "teste_widgets.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::teste;

namespace {

class SatisfacaoTeste : public ::testing::Test {
protected:
    void SetUp() override { garanteAplicacaoWidgets(); }
    ConfiguracaoSatisfacao local(int porta) {
        ConfiguracaoSatisfacao c;
        c.servidor = "127.0.0.1";
        c.porta = porta;
        c.remetente = "formulario@fabricante.test";
        c.suporte = "suporte@fabricante.test";
        c.suporteRevenda1 = "suporte@revenda1.test";
        c.suporteRevenda2 = "suporte@revenda2.test";
        return c;
    }
    GravadorDeMensagens msgs;
};

TEST_F(SatisfacaoTeste, EmptyMessageIsRefusedThenSentToTheResellersMailboxes) {
    ServidorSmtp servidor;
    ASSERT_GT(servidor.porta(), 0);
    TFrmSatisfacao f;
    f.vTipo = 1;
    f.vRevenda = "2";
    f.logica.configuracao = local(servidor.porta());
    f.Prepara();
    EXPECT_EQ(f.windowTitle(), "Tenho uma sugestão");
    EXPECT_EQ(f.lbl_texto->text(),
              "Suas sugestões são bem vindas, essa é a forma de fazer um sistema cada vez melhor.");
    f.show();
    f.edt_nome->setText("Ana");
    f.edt_empresa->setText("Padaria Sol");
    f.edt_email->setText("ana@sol.test");
    f.edt_telefone->setText("(11) 5555-1234");
    f.mmo_texto->setPlainText("   ");
    f.btn_enviarClick();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, "Informe os dados necessários \r\npara que possamos analisar sua solicitação.");
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.btn_enviar->isEnabled());
    EXPECT_TRUE(servidor.mensagens().empty());

    f.mmo_texto->setPlainText("Gostaria de um relatório\npor departamento.");
    f.btn_enviarClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1].titulo, "Aviso");
    EXPECT_EQ(msgs->registros[1].texto, "Mensagem enviada, entraremos em contato !");

    const auto m = servidor.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].de, "<formulario@fabricante.test>");
    EXPECT_EQ(m[0].para, QStringList({"<suporte@fabricante.test>", "<suporte@revenda2.test>"}));
    const QString corpo = QString::fromUtf8(m[0].dados);
    for (const char* linha : {"Nome: Ana\r\n", "Empresa: Padaria Sol\r\n", "Telefone: (11) 5555-1234\r\n",
                              "Email: ana@sol.test\r\n", "\r\nMensagem:\r\n\r\nGostaria de um relat"})
        EXPECT_TRUE(corpo.contains(linha) || m[0].dados.contains(QByteArray(linha))) << linha;
}

TEST_F(SatisfacaoTeste, RecipientsAndSubjectByResellerAndKind) {
    struct Caso {
        int tipo;
        QString revenda;
        QStringList para;
        QString assunto;
    } casos[] = {
        {0, "0", {"suporte@fabricante.test"}, "Formulário de satisfação - Tenho uma dúvida"},
        {1, "1", {"suporte@fabricante.test", "suporte@revenda1.test"}, "Formulário de satisfação - Tenho uma sugestão"},
        {1, "2", {"suporte@fabricante.test", "suporte@revenda2.test"}, "Formulário de satisfação - Tenho uma sugestão"},
    };
    for (const Caso& c : casos) {
        Satisfacao s;
        s.vTipo = c.tipo;
        s.vRevenda = c.revenda;
        s.configuracao = local(25);
        rel::MensagemEmail enviada;
        s.envia = [&](const rel::ContaEmail&, const rel::MensagemEmail& m) { enviada = m; };
        EXPECT_EQ(s.Envia({"Ana", "Sol", "a@b.test", "1", "Oi"}), Satisfacao::Resultado::Enviada);
        EXPECT_EQ(enviada.destinatarios, c.para);
        EXPECT_EQ(enviada.assunto, c.assunto);
        EXPECT_EQ(enviada.texto, "Nome: Ana\nEmpresa: Sol\nTelefone: 1\nEmail: a@b.test\n\nMensagem:\n\nOi");
    }
}

TEST_F(SatisfacaoTeste, RefusedConnectionKeepsTheFormOpenWithItsText) {
    int porta = 0;
    {
        ServidorSmtp fechado;
        porta = fechado.porta();
    }
    TFrmSatisfacao f;
    f.vTipo = 0;
    f.vRevenda = "0";
    f.logica.configuracao = local(porta);
    f.Prepara();
    f.show();
    f.mmo_texto->setPlainText("Minha dúvida");
    f.btn_enviarClick();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs->registros[0].texto.startsWith("Erro ao enviar o e-mail:")) << msgs->registros[0].texto.toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.btn_enviar->isEnabled());
    EXPECT_EQ(f.mmo_texto->toPlainText(), "Minha dúvida");
    f.close();
}

TEST_F(SatisfacaoTeste, SettingsAndSupportPageComeFromConfigIni) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    // Without the file: the built-in defaults.
    EXPECT_EQ(LeConfiguracaoSatisfacao(pasta).porta, 587);
    EXPECT_EQ(EnderecoSuporteWeb(pasta), "https://www.corvanta.com.br/suporte/");

    QFile f(pasta + "Config.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[REVENDA]\r\nCODIGO=2\r\n[SATISFACAO]\r\nSERVIDOR=mail.exemplo.test\r\nPORTA=2525\r\nLOGIN=form\r\n"
            "SENHA=s3gr3do\r\nSUPORTE_REVENDA2=ajuda@revenda2.test\r\n[ENDERECOS]\r\nSUPORTE_WEB=https://ajuda.exemplo.test/\r\n");
    f.close();
    const ConfiguracaoSatisfacao c = LeConfiguracaoSatisfacao(pasta);
    EXPECT_EQ(c.servidor, "mail.exemplo.test");
    EXPECT_EQ(c.porta, 2525);
    EXPECT_EQ(c.login, "form");
    EXPECT_EQ(c.senha, "s3gr3do");
    EXPECT_EQ(c.suporteRevenda2, "ajuda@revenda2.test");
    EXPECT_EQ(c.suporte, "suporte@corvanta.com.br");  // not set: the default

    TFrmWeb web;
    web.endereco = EnderecoSuporteWeb(pasta);
    QUrl aberta;
    web.abre = [&](const QUrl& u) {
        aberta = u;
        return true;
    };
    EXPECT_TRUE(web.Executar());
    EXPECT_EQ(aberta, QUrl("https://ajuda.exemplo.test/"));
}

}  // namespace

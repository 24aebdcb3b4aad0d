// E-mail of reports through the small SMTP server of servidor_smtp.h on the
// loopback, started by the test on a free port and stopped after it.
#include "rotinas.h"
#include "servidor_smtp.h"
#include "teste_relatorios.h"

#include <QFile>
#include <QRegularExpression>

using namespace zorv;
using namespace zorv::teste;

namespace {

QString cabecalho(const QByteArray& dados, const QByteArray& nome) {
    for (const QByteArray& l : dados.split('\n'))
        if (l.startsWith(nome + ":")) return QString::fromUtf8(l.mid(nome.size() + 1)).trimmed();
    return {};
}

QString decodificaAssunto(const QString& s) {
    static const QRegularExpression re("^=\\?UTF-8\\?B\\?(.*)\\?=$");
    const auto m = re.match(s);
    return m.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1())) : s;
}

class RelatorioEmail : public RelatorioTeste {};

TEST_F(RelatorioEmail, DoisRelatoriosSeguidosDuasMensagensCadaUmaComSeuAnexo) {
    ServidorSmtp servidor;
    ASSERT_GT(servidor.porta(), 0);
    exec("insert into SI_CONTAS_EMAIL (ID_USUARIO, FROMNAME, FROMMAIL, LOGIN, PASSWORD, SMTPHOST, SMTPPORT) "
         "values (1, 'Depto Pessoal', 'dp@exemplo.com.br', '', '', '127.0.0.1', ?)",
         {servidor.porta()});
    int id = 1;
    for (const char* e : {"joana@cliente.com.br", "ana@cliente.com.br", "joana@cliente.com.br", "JOANA@cliente.com.br"})
        exec("insert into SI_AGENDA_EMAIL (ID_AGENDA_EMAIL, EMAIL, ID_EMPRESA) values (?, ?, ?)", {id++, e, idEmpresa_});
    gravaModelo("doc.fr3", R"(<?xml version="1.0"?>
<relatorio pai="Modelo Zorv.fr3"><bandas><sumario altura="6"><texto largura="100" altura="6">Conteúdo [Titulo1]</texto></sumario></bandas></relatorio>)");

    const QStringList titulos = {"Folha Analítica 03/2024", "Recibo de pagamento"};
    for (const QString& titulo : titulos) {
        ASSERT_TRUE(folha_->AbreRelatorio("doc.fr3"));
        folha_->Variavel("Titulo1", titulo);
        ASSERT_TRUE(folha_->PrepareReport());
        folha_->PreparaPadroesPreview();
        EXPECT_TRUE(folha_->EnviaEmail(folha_->ContaEmail, folha_->EnderecosEmail, folha_->AssuntoEmail,
                                       folha_->TextoEmail));
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Relatório enviado via email.", "Relatório enviado via email."}));
    EXPECT_EQ(msgs_->registros[0].titulo, "Informação");

    const auto msgs = servidor.mensagens();
    ASSERT_EQ(msgs.size(), 2u);
    const QStringList anexos = {"Folha Analitica 03-2024.pdf", "Recibo de pagamento.pdf"};
    for (int i = 0; i < 2; ++i) {
        const auto& m = msgs[static_cast<size_t>(i)];
        EXPECT_EQ(m.de, "<dp@exemplo.com.br>");
        EXPECT_EQ(m.para, QStringList({"<joana@cliente.com.br>", "<ana@cliente.com.br>"}));
        EXPECT_EQ(decodificaAssunto(cabecalho(m.dados, "Subject")), titulos[i]);
        EXPECT_EQ(m.dados.count("Content-Disposition: attachment"), 1) << m.dados.left(2000).toStdString();
        EXPECT_TRUE(m.dados.contains(("filename=\"" + anexos[i] + "\"").toUtf8())) << m.dados.left(2000).toStdString();
        EXPECT_FALSE(m.dados.contains(("filename=\"" + anexos[1 - i] + "\"").toUtf8()));
        EXPECT_TRUE(cabecalho(m.dados, "From").endsWith("<dp@exemplo.com.br>"));
    }
    EXPECT_TRUE(msgs[1].dados.contains("Segue Recibo de pagamento em anexo.\r\n\r\n\r\nAtenciosamente,\r\nDepto Pessoal"))
        << msgs[1].dados.left(3000).toStdString();
    // The attachment is the report's PDF.
    const QByteArray d = msgs[1].dados;
    const int ini = d.indexOf("\r\n\r\n", d.indexOf("Content-Disposition: attachment")) + 4;
    const int fim = d.indexOf("\r\n--", ini);
    EXPECT_TRUE(QByteArray::fromBase64(d.mid(ini, fim - ini)).startsWith("%PDF"));
    // Without a login, a server that does not offer STARTTLS is not asked
    // for it, and nothing is authenticated.
    EXPECT_FALSE(servidor.comandos().contains("STARTTLS"));
    EXPECT_FALSE(servidor.comandos().contains("AUTH"));
}

// This server never completes TLS: it either does not offer STARTTLS or
// refuses it. Without a login the message goes in the clear; with one it is
// not sent, and neither the AUTH command nor the password (plain or in
// base64) ever reaches the server.
TEST_F(RelatorioEmail, SenhaNuncaVaiSemConexaoSegura) {
    gravaModelo("doc.fr3", R"(<?xml version="1.0"?>
<relatorio><bandas><sumario altura="6"><texto largura="100" altura="6">x</texto></sumario></bandas></relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("doc.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    const QString recusa =
        "Erro ao enviar o e-mail: O servidor de e-mail não ofereceu conexão segura (STARTTLS). O e-mail não foi "
        "enviado para não expor o usuário e a senha na rede; use um servidor com conexão segura ou a porta 465.";
    struct Caso {
        bool ofereceStartTls;
        bool comLogin;
        bool enviado;
    } casos[] = {{false, false, true}, {true, false, true}, {false, true, false}, {true, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "STARTTLS " << c.ofereceStartTls << " login " << c.comLogin);
        ServidorSmtp servidor;
        ASSERT_GT(servidor.porta(), 0);
        servidor.ofereceStartTls = c.ofereceStartTls;
        rel::ContaEmail conta;
        conta.servidor = "127.0.0.1";
        conta.porta = servidor.porta();
        conta.remetente = "dp@exemplo.com.br";
        if (c.comLogin) {
            conta.login = "dp";
            conta.senha = "Segredo-9x7";
        }
        conta.tempoLimite = 10;
        msgs_->registros.clear();
        EXPECT_EQ(folha_->EnviaEmail(conta, "a@b.com", "Assunto", "Texto"), c.enviado);
        EXPECT_EQ(servidor.mensagens().size(), c.enviado ? 1u : 0u);
        const QStringList cmds = servidor.comandos();
        // STARTTLS, when offered, comes right after the greeting.
        if (c.ofereceStartTls) {
            ASSERT_GE(cmds.size(), 2);
            EXPECT_EQ(cmds[0], "EHLO");
            EXPECT_EQ(cmds[1], "STARTTLS");
        } else {
            EXPECT_FALSE(cmds.contains("STARTTLS"));
        }
        EXPECT_FALSE(cmds.contains("AUTH")) << cmds.join(' ').toStdString();
        const QByteArray bruto = servidor.recebido();
        EXPECT_FALSE(bruto.contains("Segredo-9x7"));
        EXPECT_FALSE(bruto.contains(QByteArray("Segredo-9x7").toBase64()));
        EXPECT_FALSE(bruto.contains(QByteArray("dp\0dp\0Segredo-9x7", 17).toBase64().left(16)));
        if (!c.enviado) {
            ASSERT_EQ(msgs_->registros.size(), 1u);
            EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
            EXPECT_EQ(msgs_->registros[0].texto, recusa);
        }
    }
}

TEST_F(RelatorioEmail, FalhaDoServidorMostraOErroEGuardaOAnexo) {
    int porta = 0;
    {
        ServidorSmtp fechado;  // a port nobody listens on once it is gone
        porta = fechado.porta();
    }
    gravaModelo("doc.fr3", R"(<?xml version="1.0"?>
<relatorio><bandas><sumario altura="6"><texto largura="100" altura="6">x</texto></sumario></bandas></relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("doc.fr3"));
    folha_->Variavel("Titulo1", QStringLiteral("Sem servidor"));
    ASSERT_TRUE(folha_->PrepareReport());
    folha_->PreparaPadroesPreview();
    rel::ContaEmail conta;
    conta.servidor = "127.0.0.1";
    conta.porta = porta;
    conta.remetente = "dp@exemplo.com.br";
    conta.tempoLimite = 5;
    EXPECT_FALSE(folha_->EnviaEmail(conta, "a@b.com", "x", "y"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs_->registros[0].texto.startsWith("Erro ao enviar o e-mail:")) << msgs_->registros[0].texto.toStdString();
    EXPECT_TRUE(QFile::exists(PastaTemporaria() + "zorv_email/Sem servidor.pdf"));
}

}  // namespace

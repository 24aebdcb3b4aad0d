// The e-mail side of the frame: the account row the login triggers keep, the
// account and address-book screens, the log of the e-mails the report host
// sends with its report, and the login's e-mails (notices and the one-time
// code of "Esqueci a senha") through the loopback SMTP server.
#include "cad_email.h"
#include "contexto.h"
#include "controle_usuarios.h"
#include "email_login.h"
#include "envio_email_login.h"
#include "frm_login.h"
#include "login.h"
#include "exportacao.h"
#include "frm_cad_email.h"
#include "frm_rel_log_email.h"
#include "localizador.h"
#include "log_folha.h"
#include "log_email.h"
#include "servidor_smtp.h"
#include "teste_relatorios.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace zorv;
using namespace zorv::teste;

namespace {

class Email : public RelatorioTeste {
protected:
    void insereUsuario(int id, const QVariant& nome, const QVariant& email, const QString& tipo = "U") {
        exec("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCEMAIL, UCTYPEREC) values (?, ?, ?, ?, ?)",
             {id, nome, QStringLiteral("L%1").arg(id), email, tipo});
    }
    int contas(int id) { return escalar("select count(*) from SI_CONTAS_EMAIL where ID_USUARIO = ?", {id}).toInt(); }
};

TEST_F(Email, TriggersKeepOneAccountRowPerLoginUser) {
    insereUsuario(5, "ANA SOUZA", "ana@exemplo.com.br");
    insereUsuario(6, "GERENTES", QVariant(), "P");  // a profile
    insereUsuario(7, QVariant(), QVariant());       // a user with neither name nor address
    EXPECT_EQ(escalar("select FROMNAME || '|' || FROMMAIL from SI_CONTAS_EMAIL where ID_USUARIO = 5").toString(),
              "ANA SOUZA|ana@exemplo.com.br");
    EXPECT_EQ(contas(6), 0);
    EXPECT_EQ(escalar("select FROMNAME || '|' || FROMMAIL from SI_CONTAS_EMAIL where ID_USUARIO = 7").toString(), "|");

    exec("delete from UCTABUSERS where UCIDUSER in (5, 7)");
    EXPECT_EQ(contas(5), 0);
    EXPECT_EQ(contas(7), 0);
}

TEST_F(Email, AccountScreenChangesTheUsersRowAndNeverInserts) {
    insereUsuario(5, "ANA SOUZA", "ana@exemplo.com.br");
    {
        TFrmCadEmailUsuario f;
        f.cdsDados->DefineConexao(db());  // as Executar binds pCon
        f.pUsuario = 5;
        f.show();
        ASSERT_TRUE(f.dadosAbertos());
        EXPECT_FALSE(f.BtIncluir->isVisible());
        EXPECT_FALSE(f.BtExcluir->isVisible());
        EXPECT_EQ(qobject_cast<QLineEdit*>(f.editor("FROMNAME"))->text(), "ANA SOUZA");
        EXPECT_EQ(f.pagDados->tabText(0), "Dados da conta de email");
        EXPECT_EQ(f.pagDados->tabText(1), "Dados do cadastro do usuário");

        // Name and e-mail are required.
        ASSERT_TRUE(f.cdsDados->Alterar());
        f.cdsDados->DefineValor("FROMNAME", "");
        f.cdsDados->DefineValor("FROMMAIL", "");
        EXPECT_FALSE(f.cdsDados->Gravar());
        // In the statement's column order.
        EXPECT_EQ(msgs_->textos(),
                  std::vector<QString>{"O preenchimento dos seguintes campos é obrigatório:\r\rE-mail\rNome\r"});
        f.cdsDados->DefineValor("FROMNAME", "Ana - DP");
        f.cdsDados->DefineValor("FROMMAIL", "dp@exemplo.com.br");
        f.cdsDados->DefineValor("SMTPHOST", "smtp.exemplo.com.br");
        f.cdsDados->DefineTexto("SMTPPORT", "587");
        ASSERT_TRUE(f.cdsDados->Gravar());
        f.close();
    }
    EXPECT_EQ(escalar("select FROMNAME || '|' || FROMMAIL || '|' || SMTPHOST || '|' || SMTPPORT from SI_CONTAS_EMAIL "
                      "where ID_USUARIO = 5")
                  .toString(),
              "Ana - DP|dp@exemplo.com.br|smtp.exemplo.com.br|587");

    // A user from before the triggers has no row: an empty screen, still
    // without Incluir.
    exec("delete from SI_CONTAS_EMAIL");
    TFrmCadEmailUsuario f;
    f.cdsDados->DefineConexao(db());
    f.pUsuario = 5;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.cdsDados->quantidade(), 0);
    EXPECT_FALSE(f.BtIncluir->isVisible());
    EXPECT_FALSE(f.cdsDados->Alterar());
    f.close();
    EXPECT_EQ(escalar("select count(*) from SI_CONTAS_EMAIL").toInt(), 0);
}

TEST(EnderecoEmail, OnlyWholeAddressesPass) {
    for (const char* bom : {"dp@exemplo.com.br", " ana.souza@exemplo.com ", "a+b@mail.exemplo.org"})
        EXPECT_TRUE(EnderecoEmailValido(QString::fromLatin1(bom))) << bom;
    for (const char* bom : {"dp@sub-dominio.exemplo.com.br", "a1@x9.com", "ana_souza@e-mail.org.br"})
        EXPECT_TRUE(EnderecoEmailValido(QString::fromLatin1(bom))) << bom;
    // A comma or a label that starts or ends with a hyphen, an underscore in
    // the domain, two dots in a row: no address.
    for (const char* ruim : {"foo", "foo@", "@exemplo.com", "foo@exemplo", "foo@exemplo.", "ana souza@exemplo.com",
                             "a@b@exemplo.com", "foo@.com", "a,b@x.com", "a@-.com", "a@-x.com", "a@x-.com",
                             "a@x.-com", "a@x_y.com", "a@x..com", "a..b@x.com", ".a@x.com", "a;b@x.com"})
        EXPECT_FALSE(EnderecoEmailValido(QString::fromLatin1(ruim))) << ruim;
}

// The SMTP password is never shown, and an address that is no address is
// refused naming the field, the row left as it was.
TEST_F(Email, AccountScreenHidesThePasswordAndRefusesABadAddress) {
    insereUsuario(5, "ANA SOUZA", "ana@exemplo.com.br");
    TFrmCadEmailUsuario f;
    f.cdsDados->DefineConexao(db());
    f.pUsuario = 5;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    auto* senha = qobject_cast<QLineEdit*>(f.editor("PASSWORD"));
    ASSERT_TRUE(senha);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);

    ASSERT_TRUE(f.cdsDados->Alterar());
    f.cdsDados->DefineValor("FROMMAIL", "foo");
    msgs_->registros.clear();
    EXPECT_FALSE(f.cdsDados->Gravar());
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{
                                   "O \"E-mail\" \"foo\" não é um endereço válido: informe-o completo, como dp@empresa.com.br."});
    f.cdsDados->DefineValor("FROMMAIL", "dp@exemplo.com.br");
    EXPECT_TRUE(f.cdsDados->Gravar());
    f.close();
    EXPECT_EQ(escalar("select FROMMAIL from SI_CONTAS_EMAIL where ID_USUARIO = 5").toString(), "dp@exemplo.com.br");
}

TEST_F(Email, AddressBookDrawsItsKeyTakesTheWorkingCompanyAndFindsOrphans) {
    TFrmCadEmailAgenda f;
    f.cdsDados->DefineConexao(db());
    f.cdsDados->sessao.empresa = idEmpresa_;  // as Executar hands it over
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    auto* empresas = qobject_cast<QComboBox*>(f.editor("ID_EMPRESA"));
    ASSERT_TRUE(empresas);
    EXPECT_GE(empresas->findData(idEmpresa_), 0);

    const int proximo = escalar("select gen_id(GEN_ID_SI_AGENDA_EMAIL, 0) + 1 from RDB$DATABASE").toInt();
    ASSERT_TRUE(f.cdsDados->Incluir());
    EXPECT_FALSE(f.cdsDados->Gravar());
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{"O preenchimento dos seguintes campos é obrigatório:\r\rNome\rE-mail\r"});
    f.cdsDados->DefineValor("NOME", "JOANA");
    f.cdsDados->DefineValor("EMAIL", "joana@cliente.com.br");
    ASSERT_TRUE(f.cdsDados->Gravar());
    EXPECT_EQ(f.cdsDados->valor("ID_AGENDA_EMAIL").toInt(), proximo);
    EXPECT_EQ(escalar("select ID_EMPRESA from SI_AGENDA_EMAIL where ID_AGENDA_EMAIL = ?", {proximo}).toInt(), idEmpresa_);
    f.close();

    // A contact whose company is gone (null) is still found.
    exec("insert into SI_AGENDA_EMAIL (ID_AGENDA_EMAIL, NOME, EMAIL, ID_EMPRESA) values (900, 'ORFAO', 'o@x.com', null)");
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = DeclaracaoEmailAgenda().busca.sql;
    l.vCampo = DeclaracaoEmailAgenda().busca.campo;
    l.Abrir();
    QStringList nomes;
    for (int i = 0; i < l.linhas(); ++i) nomes << l.valor(i, 2).toString().trimmed();
    EXPECT_TRUE(nomes.contains("JOANA"));
    EXPECT_TRUE(nomes.contains("ORFAO"));
}

// ---- The e-mail log ---------------------------------------------------------

TEST_F(Email, LogPeriodRules) {
    const auto d = [](const char* s) { return QDate::fromString(s, "dd/MM/yyyy"); };
    struct Caso {
        const char *inicio, *fim;
        QString mensagem;  // empty: accepted
    } casos[] = {
        {"15/12/2024", "10/01/2025", "Não são permitidos anos diferentes."},
        {"20/03/2024", "10/03/2024", "Data final menor que data inicial."},
        {"01/01/2024", "31/12/2024", ""},
        {"10/03/2024", "10/03/2024", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        msgs_->registros.clear();
        EXPECT_EQ(RelLogEmail::ConfereDatas(d(c.inicio), d(c.fim)), c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(msgs_->registros.empty());
        } else {
            ASSERT_EQ(msgs_->registros.size(), 1u);
            EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
            EXPECT_EQ(msgs_->registros[0].texto, c.mensagem);
        }
    }
    // Leaving a later start date moves the end to a month after it less a
    // day; an earlier one leaves the end alone.
    EXPECT_EQ(RelLogEmail::FimAposInicio(d("20/03/2024"), d("10/03/2024")), d("19/04/2024"));
    EXPECT_EQ(RelLogEmail::FimAposInicio(d("31/01/2024"), d("10/01/2024")), d("28/02/2024"));
    EXPECT_EQ(RelLogEmail::FimAposInicio(d("05/03/2024"), d("10/03/2024")), d("10/03/2024"));

    // The same through the screen.
    TFrmRelLogEmail f(*relatorios_, *dm_);
    f.Prepara();
    EXPECT_EQ(f.edInicio->date(), QDate::currentDate());
    EXPECT_EQ(f.edFim->date(), QDate::currentDate());
    f.edFim->setDate(d("10/03/2024"));
    f.edInicio->setDate(d("20/03/2024"));
    f.edInicioExit();
    EXPECT_EQ(f.edFim->date(), d("19/04/2024"));
}

TEST_F(Email, UserListKeepsEachIdWhole) {
    insereUsuario(12, "DOZE", QVariant());
    insereUsuario(99, "NOVENTA E NOVE", QVariant());
    insereUsuario(123, "CENTO E VINTE E TRES", QVariant());
    const std::vector<RelLogEmail::Item> u = RelLogEmail::Usuarios(db());
    ASSERT_EQ(u.size(), 4u);
    EXPECT_EQ(u[0].texto, "99 - Todos");
    EXPECT_EQ(u[0].id, -1);
    EXPECT_EQ(u[1].texto, "12 - DOZE");
    EXPECT_EQ(u[2].id, 99);
    EXPECT_EQ(u[3].texto, "123 - CENTO E VINTE E TRES");
    EXPECT_EQ(u[3].id, 123);
}

class LogEmail : public Email {
protected:
    void SetUp() override {
        Email::SetUp();
        if (HasFatalFailure()) return;
        TRelatorios::GanchoPreview = [](TRelatorios&) {};
    }
    // The log for 2024 (or the given period) on the establishment and user;
    // the printed text, one entry per page.
    QStringList log(int filial, int usuario, QDate inicio = QDate(2024, 1, 1), QDate fim = QDate(2024, 12, 31)) {
        RelLogEmail l(idEmpresa_);
        if (!l.Executa(*relatorios_, filial, usuario, inicio, fim)) return {"(recusado)"};
        const QString arquivo = pasta() + "/log.pdf";
        rel::ExportaPdf(relatorios_->Paginas(), arquivo);
        return paginasPdf(arquivo);
    }
    void linhaLog(int usuario, const QString& assunto, int filial = -2, QDate data = QDate(2024, 3, 15)) {
        exec("insert into SI_LOG_EMAIL (ID_LOG_EMAIL, SISTEMA, ID_USUARIO, ID_EMPRESA, ID_FILIAL, DATA, HORA, "
             "DESTINATARIOS, ASSUNTO, ANEXO) values (gen_id(GEN_SI_LOG_EMAIL, 1), 7, ?, ?, ?, ?, '10:30:00', "
             "'a@b.com', ?, 'x.pdf')",
             {usuario, idEmpresa_, filial == -2 ? idFilial_ : filial, data, assunto});
    }
};

TEST_F(LogEmail, ReportEmailedToTwoRecipientsIsLoggedAndListed) {
    ServidorSmtp servidor;
    ASSERT_GT(servidor.porta(), 0);
    gravaModelo("doc.fr3", R"(<?xml version="1.0"?>
<relatorio><bandas><sumario altura="6"><texto largura="100" altura="6">x</texto></sumario></bandas></relatorio>)");
    rel::ContaEmail conta;
    conta.servidor = "127.0.0.1";
    conta.porta = servidor.porta();
    conta.remetente = "dp@exemplo.com.br";
    conta.tempoLimite = 10;

    ASSERT_TRUE(folha_->AbreRelatorio("doc.fr3"));
    folha_->Variavel("Titulo1", QStringLiteral("Recibo de março"));
    ASSERT_TRUE(folha_->PrepareReport());
    folha_->PreparaPadroesPreview();
    ASSERT_TRUE(folha_->EnviaEmail(conta, "joana@cliente.com.br; ana@cliente.com.br", "Recibo de março", "Segue."));
    ASSERT_EQ(servidor.mensagens().size(), 1u);

    EXPECT_EQ(escalar("select count(*) from SI_LOG_EMAIL").toInt(), 1);
    EXPECT_EQ(escalar("select SISTEMA || '|' || ID_USUARIO || '|' || ID_EMPRESA || '|' || ID_FILIAL || '|' || "
                      "DESTINATARIOS || '|' || ASSUNTO || '|' || ANEXO || '|' || trim(iif(DATA = current_date, 'hoje', 'outro dia')) "
                      "from SI_LOG_EMAIL")
                  .toString(),
              QStringLiteral("7|1|%1|%2|joana@cliente.com.br; ana@cliente.com.br|Recibo de março|Recibo de marco.pdf|hoje")
                  .arg(idEmpresa_)
                  .arg(idFilial_));

    // A send the server refuses writes nothing.
    servidor.recusaMensagens = true;
    EXPECT_FALSE(folha_->EnviaEmail(conta, "joana@cliente.com.br", "Outro", "Segue."));
    EXPECT_EQ(escalar("select count(*) from SI_LOG_EMAIL").toInt(), 1);

    // The log of today lists it, for every user and for user 1.
    const QDate hoje = QDate::currentDate();
    for (int usuario : {-1, 1}) {
        const QString texto = log(-1, usuario, QDate(hoje.year(), 1, 1), hoje).join('\n');
        EXPECT_TRUE(texto.contains("Recibo de março")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Recibo de marco.pdf"));
        EXPECT_FALSE(texto.contains("Outro"));
    }
}

TEST_F(LogEmail, FiltersByWholeUserIdEstablishmentAndPeriod) {
    insereUsuario(12, "DOZE", QVariant());
    insereUsuario(123, "CENTO VINTE TRES", QVariant());
    const int segunda = idFilial_ + 1000;  // the log keeps no reference to it
    linhaLog(12, "Assunto do doze");
    linhaLog(123, "Assunto do cento e vinte e tres");
    linhaLog(123, "Assunto de outro ano", -2, QDate(2023, 12, 20));
    linhaLog(123, "Assunto de outra filial", segunda);

    const QString cento = log(-1, 123).join('\n');
    EXPECT_TRUE(cento.contains("Assunto do cento e vinte e tres")) << cento.toStdString();
    EXPECT_TRUE(cento.contains("Assunto de outra filial"));  // consolidated
    EXPECT_FALSE(cento.contains("Assunto do doze"));
    EXPECT_FALSE(cento.contains("outro ano"));
    EXPECT_TRUE(cento.contains("Log Email de 01/01/2024 a 31/12/2024"));

    const QString todos = log(-1, -1).join('\n');
    EXPECT_TRUE(todos.contains("Assunto do doze"));
    EXPECT_TRUE(todos.contains("Assunto do cento e vinte e tres"));

    const QString daFilial = log(idFilial_, -1).join('\n');
    EXPECT_TRUE(daFilial.contains("Assunto do doze"));
    EXPECT_FALSE(daFilial.contains("Assunto de outra filial"));

    // A refused period runs nothing.
    msgs_->registros.clear();
    EXPECT_EQ(log(-1, -1, QDate(2024, 12, 15), QDate(2025, 1, 10)), QStringList{"(recusado)"});
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{"Não são permitidos anos diferentes."});
}

TEST_F(LogEmail, MissingTemplateIsSaid) {
    exec("delete from SI_RELATORIOS where NOME = 'si_logemail.fr3'");
    EXPECT_EQ(log(-1, -1), QStringList{"(recusado)"});
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, "Relatório não encontrado.");
}

// ---- The login's e-mails ----------------------------------------------------

QString cabecalho(const QByteArray& dados, const QByteArray& nome) {
    for (const QByteArray& l : dados.split('\n'))
        if (l.startsWith(nome + ":")) return QString::fromUtf8(l.mid(nome.size() + 1)).trimmed();
    return {};
}

QString assunto(const teste::ServidorSmtp::Mensagem& m) {
    static const QRegularExpression re("^=\\?UTF-8\\?B\\?(.*)\\?=$");
    const QString s = cabecalho(m.dados, "Subject");
    const auto r = re.match(s);
    return r.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(r.captured(1).toLatin1())) : s;
}

// The text part of a message, its quoted-printable undone, with plain line
// breaks.
QString corpo(const teste::ServidorSmtp::Mensagem& m) {
    const QByteArray& d = m.dados;
    const int ini = d.indexOf("\r\n\r\n", d.indexOf("Content-Type: text/plain")) + 4;
    const int fim = d.indexOf("\r\n--", ini);
    const QByteArray qp = d.mid(ini, fim - ini);
    QByteArray r;
    for (int i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            r += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2;  // soft line break
        } else {
            r += static_cast<char>(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return QString::fromUtf8(r).replace("\r\n", "\n");
}

QString codigoDe(const QString& texto) {
    static const QRegularExpression re("Código: (\\d+)");
    return re.match(texto).captured(1);
}

// The refusal of `acao` (ErroUsuarios), or "(aceito)".
QString recusa(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ErroUsuarios& e) {
        return e.mensagem();
    }
    return "(aceito)";
}

const QString kPecaNovo = "Clique em \"Enviar código\" para receber um novo código.";

class EmailLogin : public Email {
protected:
    void SetUp() override {
        Email::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_GT(servidor_.porta(), 0);
        uc_ = std::make_unique<TControleUsuarios>(nomeConexao(), kAplicacaoFolha, "estacao1");
        uc_->iteracoes = 1000;
        uc_->agora = [this] { return agora_; };
        InstalaEmailLogin();
        admin_ = novoUsuario("admin", "Adm-1", "admin@exemplo.com.br", true);
        configuraConta(admin_, "dp@exemplo.com.br");
        ana_ = novoUsuario("ana", "Ana-1", "ana@cliente.com.br");
    }
    void TearDown() override {
        // No code's send outlives the test's database.
        EXPECT_TRUE(TEmailLogin::ConcluiEnviosCodigo(60000));
        InstalaEnvioEmailLogin(nullptr);
        Email::TearDown();
    }
    // The codes asked so far have gone (or failed and been undone).
    static void enviados() { ASSERT_TRUE(TEmailLogin::ConcluiEnviosCodigo(60000)); }
    int novoUsuario(const QString& login, const QString& senha, const QString& email, bool privilegiado = false) {
        UsuarioUC u;
        u.nome = login.toUpper();
        u.login = login;
        u.email = email;
        u.privilegiado = privilegiado;
        return uc_->Inclui(u, senha);
    }
    // The user's account on the loopback server (without login: no TLS).
    void configuraConta(int id, const QString& remetente) {
        exec("update SI_CONTAS_EMAIL set FROMMAIL = ?, LOGIN = '', SMTPHOST = '127.0.0.1', SMTPPORT = ? "
             "where ID_USUARIO = ?",
             {remetente, servidor_.porta(), id});
    }
    // The login's mails, answering "Esqueci a senha" as fast as the work
    // allows.
    TEmailLogin semEspera() {
        TEmailLogin e(*uc_);
        e.tempoMinimoCodigo = {};
        return e;
    }
    // "bia" without e-mail and "caio" inactive.
    void semEmailEInativo() {
        novoUsuario("bia", "Bia-1", "");
        UsuarioUC c = uc_->Usuario(novoUsuario("caio", "Caio-1", "caio@cliente.com.br"));
        c.inativo = true;
        uc_->Altera(c);
    }
    // Asks ana's code and reads it from the mail.
    QString pedeCodigo(TEmailLogin& e) {
        const size_t antes = servidor_.mensagens().size();
        e.EnviaCodigo("ana");
        enviados();
        const auto msgs = servidor_.mensagens();
        if (msgs.size() != antes + 1) return {};
        return codigoDe(corpo(msgs.back()));
    }
    static QString outro(const QString& codigo) {
        return QStringLiteral("%1").arg((codigo.toInt() + 1) % 1000000, 6, 10, QLatin1Char('0'));
    }

    teste::ServidorSmtp servidor_;
    QDateTime agora_{QDate(2018, 1, 15), QTime(9, 30, 5)};
    std::unique_ptr<TControleUsuarios> uc_;
    int admin_ = 0, ana_ = 0;
};

TEST_F(EmailLogin, EsqueciASenhaMandaUmCodigoQueValeUmaSoVez) {
    TEmailLogin e = semEspera();
    e.EnviaCodigo(" ANA ");
    enviados();
    auto msgs = servidor_.mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    // Ana has no account of her own: the privileged user's goes.
    EXPECT_EQ(msgs[0].de, "<dp@exemplo.com.br>");
    EXPECT_EQ(msgs[0].para, QStringList{"<ana@cliente.com.br>"});
    EXPECT_EQ(assunto(msgs[0]), "Esqueci a senha");
    EXPECT_TRUE(cabecalho(msgs[0].dados, "From").endsWith("<dp@exemplo.com.br>"));
    const QString texto = corpo(msgs[0]);
    const QString codigo = codigoDe(texto);
    ASSERT_EQ(codigo.size(), 6) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith("Olá, ANA.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("vale por 15 minutos e uma única vez"));
    EXPECT_FALSE(texto.contains("Ana-1"));
    // Kept only as a hash, valid for 15 minutes.
    const QString guardado = escalar("select CODIGO from SI_CODIGOS_SENHA where ID_USUARIO = ?", {ana_}).toString();
    EXPECT_TRUE(guardado.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(guardado.contains(codigo));
    EXPECT_EQ(escalar("select VALIDADE from SI_CODIGOS_SENHA where ID_USUARIO = ?", {ana_}).toDateTime(),
              QDateTime(QDate(2018, 1, 15), QTime(9, 45, 5)));

    // A wrong code, or a new password the rules refuse, leaves the code unspent.
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", outro(codigo), "Ana-2-nova", "Ana-2-nova"); }),
              "Código inválido. Confira o código recebido por e-mail.");
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", codigo, "Ana-2-nova", "Ana-3-nova"); }),
              "A confirmação não confere com a nova senha.");
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", codigo, "x", "x"); }), "Senha fraca. " + kTextoRegraSenha);
    ResultadoAviso aviso;
    EXPECT_EQ(recusa([&] { aviso = e.RedefineComCodigo("ana", " " + codigo + " ", "Ana-2-nova", "Ana-2-nova"); }), "(aceito)");
    EXPECT_EQ(aviso.situacao, ResultadoAviso::Enviado);
    // Her first password was to be changed; the one she set herself is not.
    EXPECT_EQ(uc_->Autentica("ana", "Ana-2-nova").resultado, ResultadoLogin::Ok);
    EXPECT_EQ(uc_->Autentica("ana", "Ana-1").resultado, ResultadoLogin::Invalido);

    // The notice of the change, without the password.
    msgs = servidor_.mensagens();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(assunto(msgs[1]), "Alteração de senha");
    EXPECT_EQ(msgs[1].para, QStringList{"<ana@cliente.com.br>"});
    EXPECT_TRUE(corpo(msgs[1]).contains("A senha do seu login \"ana\" no sistema Folha de Pagamento foi alterada em "
                                        "15/01/2018 às 09:30."))
        << corpo(msgs[1]).toStdString();
    EXPECT_FALSE(corpo(msgs[1]).contains("Ana-2-nova"));

    // Once only.
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", codigo, "Ana-3-nova", "Ana-3-nova"); }),
              "Este código já foi usado. " + kPecaNovo);
    EXPECT_EQ(uc_->Autentica("ana", "Ana-2-nova").resultado, ResultadoLogin::Ok);
}

TEST_F(EmailLogin, CodigoVenceEmQuinzeMinutosEMorreNaQuintaTentativaErrada) {
    TEmailLogin e = semEspera();
    const QDateTime inicio = agora_;
    const QString vencido = pedeCodigo(e);
    ASSERT_FALSE(vencido.isEmpty());
    agora_ = inicio.addSecs(15 * 60);
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", vencido, "Ana-2-nova", "Ana-2-nova"); }),
              "O código expirou: ele vale por 15 minutos. " + kPecaNovo);

    // A new request replaces the last code, but not within a minute of it
    // (answered as any request is, with nothing sent); one second before its
    // end it still works.
    const QString primeiro = pedeCodigo(e);
    agora_ = agora_.addSecs(59);
    const size_t enviadas = servidor_.mensagens().size();
    EXPECT_EQ(recusa([&] { e.EnviaCodigo("ana"); }), "(aceito)");
    EXPECT_EQ(servidor_.mensagens().size(), enviadas);
    agora_ = agora_.addSecs(1);
    const QString segundo = pedeCodigo(e);
    ASSERT_FALSE(segundo.isEmpty());
    if (primeiro != segundo) {
        EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", primeiro, "Ana-2-nova", "Ana-2-nova"); }),
                  "Código inválido. Confira o código recebido por e-mail.");
    }
    agora_ = agora_.addSecs(15 * 60 - 1);
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", segundo, "Ana-2-nova", "Ana-2-nova"); }), "(aceito)");

    // Five wrong codes kill it: the right one is then refused too.
    const QString certo = pedeCodigo(e);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", outro(certo), "Ana-3-nova", "Ana-3-nova"); }),
                  "Código inválido. Confira o código recebido por e-mail.");
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", outro(certo), "Ana-3-nova", "Ana-3-nova"); }),
              "Código inválido. Depois de 5 tentativas erradas o código foi bloqueado. " + kPecaNovo);
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", certo, "Ana-3-nova", "Ana-3-nova"); }),
              "Este código foi bloqueado depois de 5 tentativas erradas. " + kPecaNovo);
    EXPECT_EQ(uc_->Autentica("ana", "Ana-2-nova").resultado, ResultadoLogin::Ok);
}

// At most five codes a day per login: 25 wrong tries a day instead of 7,200
// (one code a minute). A send that failed is not counted; the next day
// starts again.
TEST_F(EmailLogin, NoMaximoCincoCodigosPorDia) {
    TEmailLogin e = semEspera();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 2) {
            // A refused send in between counts nothing.
            servidor_.recusaMensagens = true;
            EXPECT_EQ(recusa([&] { e.EnviaCodigo("ana"); }), "(aceito)");
            enviados();
            servidor_.recusaMensagens = false;
            agora_ = agora_.addSecs(61);
        }
        EXPECT_FALSE(pedeCodigo(e).isEmpty());
        agora_ = agora_.addSecs(61);
    }
    const size_t enviadas = servidor_.mensagens().size();
    EXPECT_EQ(recusa([&] { e.EnviaCodigo("ana"); }), "(aceito)");
    EXPECT_EQ(servidor_.mensagens().size(), enviadas);
    agora_ = QDateTime(QDate(2018, 1, 16), QTime(8, 0));
    EXPECT_FALSE(pedeCodigo(e).isEmpty());
}

TEST_F(EmailLogin, SemContaSemEmailOuSemServidorNadaFicaPendente) {
    semEmailEInativo();
    TEmailLogin e = semEspera();
    EXPECT_EQ(recusa([&] { e.EnviaCodigo(""); }), "Informe o usuário.");
    // An unknown login, one without e-mail and an inactive one get the
    // answer of a sent code, and nothing is sent or kept; the second step
    // answers them as a wrong code, as for a login that asked none.
    for (const char* login : {"ninguem", "bia", "caio"}) {
        SCOPED_TRACE(login);
        EXPECT_EQ(recusa([&] { e.EnviaCodigo(login); }), "(aceito)");
        EXPECT_EQ(recusa([&] { e.RedefineComCodigo(login, "123456", "Nova-2-senha", "Nova-2-senha"); }),
                  "Código inválido. Confira o código recebido por e-mail.");
    }
    EXPECT_EQ(recusa([&] { e.RedefineComCodigo("ana", "123456", "Ana-2-nova", "Ana-2-nova"); }),
              "Código inválido. Confira o código recebido por e-mail.");
    EXPECT_TRUE(servidor_.mensagens().empty());
    EXPECT_EQ(escalar("select count(*) from SI_CODIGOS_SENHA").toInt(), 0);
    EXPECT_EQ(TEmailLogin::MensagemCodigoEnviado(), "Se o usuário existir e tiver e-mail cadastrado, o código foi enviado.");

    // No account with a server or no sender at all (the same for every
    // login): said. A server that refuses the message: answered as a sent
    // code (the failure is logged). No code is left waiting.
    exec("update SI_CONTAS_EMAIL set SMTPHOST = ''");
    EXPECT_EQ(recusa([&] { e.EnviaCodigo("ana"); }), TEmailLogin::MensagemSemConta());
    EXPECT_EQ(TEmailLogin::MensagemSemConta(),
              "Nenhuma conta de e-mail está configurada para o envio. Configure a conta (servidor SMTP e e-mail do "
              "remetente) em Ferramentas > Conta de email.");
    configuraConta(admin_, "dp@exemplo.com.br");
    servidor_.recusaMensagens = true;
    EXPECT_EQ(recusa([&] { e.EnviaCodigo("ana"); }), "(aceito)");
    enviados();
    EXPECT_EQ(escalar("select count(*) from SI_CODIGOS_SENHA").toInt(), 0);
    InstalaEnvioEmailLogin(nullptr);
    TEmailLogin semEnvio = semEspera();
    EXPECT_EQ(recusa([&] { semEnvio.EnviaCodigo("ana"); }), "O envio de e-mail não está disponível neste programa.");
    EXPECT_EQ(escalar("select count(*) from SI_CODIGOS_SENHA").toInt(), 0);
    EXPECT_TRUE(servidor_.mensagens().empty());
}

// Whoever types a login in "Esqueci a senha" learns nothing of it: a real
// account whose code goes, one whose mail fails, an unknown, an inactive and
// one without e-mail all get the same box, none sooner than the least time
// (the hash of a code is drawn for each), and a failed mail shows nothing.
TEST_F(EmailLogin, EsqueciASenhaMesmaRespostaParaQualquerLogin) {
    semEmailEInativo();
    const std::chrono::milliseconds minimo{400};
    const struct {
        const char* login;
        bool recusaServidor;
    } casos[] = {{"ana", false}, {"admin", true}, {"ninguem", false}, {"caio", false}, {"bia", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.login);
        servidor_.recusaMensagens = k.recusaServidor;
        msgs_->registros.clear();
        TFrmEsqueciSenha f(*uc_, QString::fromLatin1(k.login));
        f.logica().tempoMinimoCodigo = minimo;
        f.show();
        QElapsedTimer relogio;
        relogio.start();
        f.BtEnviaCodigo->click();
        EXPECT_GE(relogio.elapsed(), minimo.count());
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Informação");
        EXPECT_EQ(msgs_->registros[0].texto, TEmailLogin::MensagemCodigoEnviado());
    }
    enviados();
    servidor_.recusaMensagens = false;
    // Only ana's code went; admin's failed one is not left waiting.
    EXPECT_EQ(servidor_.mensagens().size(), 1u);
    EXPECT_EQ(escalar("select count(*) from SI_CODIGOS_SENHA").toInt(), 1);
}

// A mail server that keeps silent: the answer for a real login still comes
// in the least time, as for an unknown one, and the code goes once the
// server speaks; a server that refuses it leaves the failure in the log and
// no code waiting.
TEST_F(EmailLogin, EsqueciASenhaNaoEsperaOServidorDeEmail) {
    const QString log = pasta() + "/folha.log";
    ASSERT_EQ(InstalaLogArquivo(log), log);
    const std::chrono::milliseconds minimo{400};
    const int conexoes = servidor_.conexoes();
    servidor_.calado = true;
    const auto tempo = [&](const char* login) {
        TEmailLogin e(*uc_);
        e.tempoMinimoCodigo = minimo;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(recusa([&] { e.EnviaCodigo(QString::fromLatin1(login)); }), "(aceito)");
        return relogio.elapsed();
    };
    const qint64 real = tempo("ana");
    const qint64 desconhecido = tempo("ninguem");
    // The client's own limit is 30 s: an answer inside the send would take
    // that long.
    EXPECT_GE(real, minimo.count());
    EXPECT_LT(real, minimo.count() + 1500);
    EXPECT_GE(desconhecido, minimo.count());
    EXPECT_LT(desconhecido, minimo.count() + 1500);
    EXPECT_TRUE(servidor_.mensagens().empty());
    // The code's send is connected, waiting for the server.
    ASSERT_TRUE(teste::esperaAte([&] { return servidor_.conexoes() == conexoes + 1; }, 10000));
    servidor_.calado = false;
    enviados();
    ASSERT_EQ(servidor_.mensagens().size(), 1u);
    EXPECT_EQ(servidor_.mensagens()[0].para, QStringList{"<ana@cliente.com.br>"});
    EXPECT_EQ(codigoDe(corpo(servidor_.mensagens()[0])).size(), 6);

    // Refused after the answer: logged, and the code is not left waiting.
    agora_ = agora_.addSecs(61);
    servidor_.recusaMensagens = true;
    servidor_.calado = true;
    EXPECT_LT(tempo("ana"), minimo.count() + 1500);
    servidor_.calado = false;
    enviados();
    EXPECT_EQ(escalar("select CODIGO from SI_CODIGOS_SENHA where ID_USUARIO = ?", {ana_}).toString(), "-");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("Esqueci a senha: o código de ana não foi enviado:"));
}

TEST_F(EmailLogin, AvisosDeInclusaoTrocaForcadaEAlteracaoSemSenha) {
    uc_->AbreSessao(uc_->Usuario(admin_));
    UsuarioUC perfil;
    perfil.nome = "Consulta";
    perfil.perfil = true;
    uc_->Inclui(perfil);
    const QStringList senhas = {"Provisoria-7", "Provisoria-8", "Rui-Nova-9"};

    // A new user, by the administrator, through the administrator's account.
    TFrmUsuarios f(*uc_);
    f.pedeSenha = [&](const QString&) { return senhas[0]; };
    f.BtNovoUsuario->click();
    f.EdtNome->setText("Rui Barbosa");
    f.EdtLogin->setText("rui");
    f.EdtEmail->setText("rui@cliente.com.br");
    f.CbPerfil->setCurrentIndex(f.CbPerfil->findText("Consulta"));
    f.BtGravar->click();
    EXPECT_TRUE(msgs_->registros.empty());
    const int rui = uc_->UsuarioDoLogin("rui").id;
    ASSERT_GT(rui, 0);
    // A forced change, by the administrator.
    f.pedeSenha = [&](const QString&) { return senhas[1]; };
    f.BtSenha->click();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{"Senha redefinida: o usuário deverá trocá-la no próximo acesso."});
    // Rui's own change at the login, through his own account.
    configuraConta(rui, "rui.envio@cliente.com.br");
    TLogin login(*uc_);
    ASSERT_EQ(login.Tenta("rui", senhas[1]), TLogin::Passo::TrocarSenha);
    ASSERT_EQ(login.TrocaSenha(senhas[2], senhas[2]), TLogin::Passo::Entrou);

    const auto msgs = servidor_.mensagens();
    ASSERT_EQ(msgs.size(), 3u);
    const QStringList assuntos = {"Inclusão de usuário", "Troca de senha forçada", "Alteração de senha"};
    const QStringList remetentes = {"<dp@exemplo.com.br>", "<dp@exemplo.com.br>", "<rui.envio@cliente.com.br>"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(assuntos[i].toStdString());
        const auto& m = msgs[static_cast<size_t>(i)];
        EXPECT_EQ(assunto(m), assuntos[i]);
        EXPECT_EQ(m.de, remetentes[i]);
        EXPECT_EQ(m.para, QStringList{"<rui@cliente.com.br>"});
        EXPECT_TRUE(corpo(m).startsWith("Olá, Rui Barbosa.")) << corpo(m).toStdString();
        for (const QString& s : senhas) EXPECT_FALSE(corpo(m).contains(s)) << s.toStdString();
    }
    EXPECT_TRUE(corpo(msgs[0]).contains("Login: rui\nE-mail: rui@cliente.com.br\nPerfil: Consulta\n"))
        << corpo(msgs[0]).toStdString();
    EXPECT_TRUE(corpo(msgs[1]).contains("foi redefinida pelo administrador em 15/01/2018 às 09:30"));

    // Without an account the change is made and the clerk is told that its
    // notice did not go.
    exec("update SI_CONTAS_EMAIL set SMTPHOST = null");
    msgs_->registros.clear();
    f.BtSenha->click();
    EXPECT_EQ(msgs_->textos(),
              (std::vector<QString>{"Senha redefinida: o usuário deverá trocá-la no próximo acesso.",
                                    "O aviso \"Troca de senha forçada\" não foi enviado por e-mail ao usuário.\n" +
                                        TEmailLogin::MensagemSemConta()}));
    EXPECT_EQ(msgs_->registros[1].titulo, "Aviso");
    EXPECT_EQ(uc_->Autentica("rui", senhas[1]).resultado, ResultadoLogin::TrocaObrigatoria);
    EXPECT_EQ(servidor_.mensagens().size(), 3u);
}

TEST_F(EmailLogin, TelaEsqueciASenhaEnviaEConfirmaOCodigo) {
    TFrmLogin l(*uc_);
    ASSERT_TRUE(l.BtEsqueci);
    EXPECT_EQ(l.BtEsqueci->text(), "Esqueci a &senha");

    TFrmEsqueciSenha f(*uc_, " ana ");
    EXPECT_EQ(f.EditUsuario->text(), "ana");
    EXPECT_EQ(f.EditNova->echoMode(), QLineEdit::Password);
    f.show();
    f.BtEnviaCodigo->click();
    enviados();
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].texto, "Se o usuário existir e tiver e-mail cadastrado, o código foi enviado.");
    EXPECT_EQ(msgs_->registros[0].titulo, "Informação");
    ASSERT_EQ(servidor_.mensagens().size(), 1u);
    const QString codigo = codigoDe(corpo(servidor_.mensagens()[0]));
    f.EditCodigo->setText(codigo);
    f.EditNova->setText("Ana-5-nova");
    f.EditConfirma->setText("Ana-5-nova");
    f.BtOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(msgs_->textos().back(), "Senha alterada com sucesso!");
    EXPECT_EQ(uc_->Autentica("ana", "Ana-5-nova").resultado, ResultadoLogin::Ok);

    // The same code again: refused, the dialog stays.
    msgs_->registros.clear();
    TFrmEsqueciSenha g(*uc_, "ana");
    g.show();
    g.EditCodigo->setText(codigo);
    g.EditNova->setText("Ana-6-nova");
    g.EditConfirma->setText("Ana-6-nova");
    g.BtOK->click();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{"Este código já foi usado. " + kPecaNovo});
    EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
    EXPECT_TRUE(g.isVisible());
}

}  // namespace


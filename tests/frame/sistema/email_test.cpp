// The e-mail side of the frame: the account row the login triggers keep, the
// account and address-book screens, and the log of the e-mails the report
// host sends with its report.
#include "cad_email.h"
#include "contexto.h"
#include "exportacao.h"
#include "frm_cad_email.h"
#include "frm_rel_log_email.h"
#include "localizador.h"
#include "log_email.h"
#include "servidor_smtp.h"
#include "teste_relatorios.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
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

TEST_F(Email, AddressBookDrawsItsKeyTakesTheWorkingCompanyAndFindsOrphans) {
    TFrmCadEmailAgenda f;
    f.cdsDados->DefineConexao(db());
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
        RelLogEmail l;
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

}  // namespace

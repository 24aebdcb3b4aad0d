// The support console behind the day's access code: what runs, what is
// refused, what reaches the database and which box the clerk sees.
#include "banco.h"
#include "codigo_servico.h"
#include "console_sql.h"
#include "frm_execute_script.h"
#include "mensagens.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zorv;

namespace {

const QByteArray kSegredo = "segredo-de-teste";

class ConsoleSqlTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        codigo_ = CodigoServicoDiario(escalar("select current_date from rdb$database").toDate(), kSegredo);
        ASSERT_EQ(codigo_.size(), 8);
        console_ = std::make_unique<TConsoleSql>(db(), kSegredo);
    }
    void TearDown() override {
        console_.reset();
        BancoTeste::TearDown();
    }
    QString nome(int id) { return escalar("select FUNNOM from FO_FUNCIONARIOS where ID_FUNCIONARIO = ?", {id}).toString(); }

    GravadorDeMensagens msgs_;
    QString codigo_;
    std::unique_ptr<TConsoleSql> console_;
};

TEST_F(ConsoleSqlTest, CodigoErradoNaoExecutaNemMostra) {
    const int id = escalar("select min(ID_FUNCIONARIO) from FO_FUNCIONARIOS").toInt();
    const QString antes = nome(id);
    for (const QString& codigo : {QString(), QStringLiteral("00000000"), codigo_.left(7)}) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(console_->Executa(QStringLiteral("update fo_funcionarios set funnom = 'x' where id_funcionario = %1").arg(id),
                                    codigo),
                  TConsoleSql::Resultado::CodigoInvalido);
    }
    EXPECT_EQ(nome(id), antes);
    EXPECT_TRUE(msgs_->registros.empty());
    EXPECT_TRUE(console_->historico().isEmpty());
}

// Five wrong codes lock the console for the rest of the day, even for the
// right code and across consoles (the count is in the database), until the
// server's next day.
TEST_F(ConsoleSqlTest, CincoCodigosErradosBloqueiamODia) {
    const int id = escalar("select min(ID_FUNCIONARIO) from FO_FUNCIONARIOS").toInt();
    const QString antes = nome(id);
    const QString update = QStringLiteral("update fo_funcionarios set funnom = 'x' where id_funcionario = %1").arg(id);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(console_->Executa(update, QStringLiteral("0000000%1").arg(i)), TConsoleSql::Resultado::CodigoInvalido);
    EXPECT_TRUE(msgs_->registros.empty());
    EXPECT_EQ(console_->Executa(update, QStringLiteral("00000005")), TConsoleSql::Resultado::Bloqueado);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto,
              "O código de acesso está bloqueado até amanhã: foram digitados 5 códigos errados hoje.");

    TConsoleSql outro(db(), kSegredo);
    EXPECT_EQ(outro.Executa(update, codigo_), TConsoleSql::Resultado::Bloqueado);
    EXPECT_EQ(nome(id), antes);

    // The day is the server's: a desktop whose date moves to another day
    // (and types that day's right code) finds the lock as it was, and the
    // count does not move, however often the date changes.
    TentativasCodigoServico tentativas(db());
    const QDate hoje = escalar("select current_date from RDB$DATABASE").toDate();
    for (const int dias : {1, -1, 1, 2}) {
        const QDate outro = hoje.addDays(dias);
        SCOPED_TRACE(outro.toString(Qt::ISODate).toStdString());
        EXPECT_FALSE(tentativas.Confere(CodigoServicoDiario(outro, kSegredo), kSegredo));
        EXPECT_FALSE(tentativas.Confere(QStringLiteral("00000009"), kSegredo));
        EXPECT_TRUE(tentativas.Bloqueado());
        EXPECT_EQ(tentativas.Erradas(), kLimiteTentativasCodigo);
    }
    // The next day is a day apart: its count starts at none.
    EXPECT_EQ(tentativas.Erradas(hoje.addDays(1)), 0);
}

// Each day is counted apart: another day's locked count neither locks today
// nor is rewritten by today's tries.
TEST_F(ConsoleSqlTest, CadaDiaContadoAParte) {
    const QDate hoje = escalar("select current_date from RDB$DATABASE").toDate();
    const QDate ontem = hoje.addDays(-1);
    exec("insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?)",
         {ChaveTentativasCodigo(ontem), QString::number(kLimiteTentativasCodigo)});
    TentativasCodigoServico tentativas(db());
    EXPECT_FALSE(tentativas.Bloqueado());
    EXPECT_FALSE(tentativas.Confere(QStringLiteral("00000001"), kSegredo));
    EXPECT_FALSE(tentativas.Confere(QStringLiteral("00000002"), kSegredo));
    EXPECT_EQ(tentativas.Erradas(), 2);
    // A right code takes back its try.
    EXPECT_TRUE(tentativas.Confere(codigo_, kSegredo));
    EXPECT_EQ(tentativas.Erradas(), 2);
    EXPECT_EQ(tentativas.Erradas(ontem), kLimiteTentativasCodigo);
}

// In the embedded installation the engine's date is the desktop's clock: set
// back, it would bring an earlier day's code back. The latest day the check
// has seen stays in the database, and no code is taken while today is
// before it (that earlier day's right code included), on any desktop, until
// the clock is right again. The clock is faked.
TEST_F(ConsoleSqlTest, RelogioAtrasadoNaoTrazCodigoDeOutroDia) {
    const QDate hoje = escalar("select current_date from RDB$DATABASE").toDate();
    QDate relogio = hoje;
    const auto relogioFalso = [&relogio](QSqlDatabase) { return relogio; };
    TentativasCodigoServico t(db());
    t.hoje = relogioFalso;
    EXPECT_TRUE(t.Confere(CodigoServicoDiario(hoje, kSegredo), kSegredo));
    for (const int dias : {1, 3, 30, 365}) {
        relogio = hoje.addDays(-dias);
        SCOPED_TRACE(dias);
        msgs_->registros.clear();
        EXPECT_FALSE(t.ConfereComAviso(CodigoServicoDiario(relogio, kSegredo), kSegredo));
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
        EXPECT_EQ(msgs_->registros[0].texto,
                  kMensagemRelogioAtrasado.arg(relogio.toString("dd/MM/yyyy"), hoje.toString("dd/MM/yyyy")));
        // Refused before any try is counted.
        EXPECT_EQ(t.Erradas(relogio), 0);
    }
    // Another desktop set back finds the same day in the database.
    TentativasCodigoServico outro(db());
    outro.hoje = [&hoje](QSqlDatabase) { return hoje.addDays(-1); };
    EXPECT_FALSE(outro.Confere(CodigoServicoDiario(hoje.addDays(-1), kSegredo), kSegredo));
    EXPECT_EQ(outro.diaVistoRecusado(), hoje);

    // The clock right again: today's code works; a later day moves the mark.
    relogio = hoje;
    EXPECT_TRUE(t.Confere(CodigoServicoDiario(hoje, kSegredo), kSegredo));
    relogio = hoje.addDays(1);
    EXPECT_TRUE(t.Confere(CodigoServicoDiario(relogio, kSegredo), kSegredo));
    EXPECT_EQ(escalar("select VALOR from SI_PARAMETROS where PARAMETRO = ?", {kParametroUltimoDiaCodigo}).toString(),
              relogio.toString("yyyyMMdd"));
    relogio = hoje;
    EXPECT_FALSE(t.Confere(CodigoServicoDiario(hoje, kSegredo), kSegredo));
}

TEST_F(ConsoleSqlTest, ComandosRecusados) {
    const int empresas = escalar("select count(*) from EMPRESAS").toInt();
    const char* comandos[] = {
        "delete from empresas",
        "select id_empresa as createdate from empresas",
        "execute block as begin insert into si_parametros (parametro) values ('x'); end",
        "alter table empresas add x integer",
        "update empresas set nome = 'drop'",
        "  merge into empresas e using rdb$database r on 1 = 0 when not matched then insert (id_empresa) values (1)",
    };
    for (const char* c : comandos) {
        SCOPED_TRACE(c);
        msgs_->registros.clear();
        EXPECT_EQ(console_->Executa(QString::fromUtf8(c), codigo_), TConsoleSql::Resultado::Recusado);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
        EXPECT_EQ(msgs_->registros[0].texto, "Comando não permitido");
    }
    EXPECT_EQ(escalar("select count(*) from EMPRESAS").toInt(), empresas);
    EXPECT_TRUE(console_->historico().isEmpty());
}

TEST_F(ConsoleSqlTest, ConsultaPreencheGradeEHistorico) {
    const int empresas = escalar("select count(*) from EMPRESAS").toInt();
    EXPECT_EQ(console_->Executa("select * from empresas", codigo_), TConsoleSql::Resultado::Consulta);
    EXPECT_EQ(console_->resultado()->rowCount(), empresas);
    EXPECT_EQ(console_->historico(), QStringList{"select * from empresas"});
    EXPECT_TRUE(msgs_->registros.empty());
    console_->FechaResultado();
    EXPECT_EQ(console_->resultado()->rowCount(), 0);
}

TEST_F(ConsoleSqlTest, AtualizacoesComoDigitadasExecutadasUmaVez) {
    const int id = escalar("select min(ID_FUNCIONARIO) from FO_FUNCIONARIOS").toInt();
    EXPECT_EQ(console_->Executa(QStringLiteral("update fo_funcionarios set funnom = 'joão' where id_funcionario = %1").arg(id),
                                codigo_),
              TConsoleSql::Resultado::Executado);
    // Typed values keep their case.
    EXPECT_EQ(nome(id), "joão");
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
    EXPECT_EQ(msgs_->registros[0].texto, "Executado");

    // INSERT ... SELECT of two rows inserts two rows, not four.
    exec("create table T_CONSOLE (N integer, T varchar(20))");
    msgs_->registros.clear();
    EXPECT_EQ(console_->Executa("insert into t_console (n, t) select first 2 id_funcionario, 'a' from fo_funcionarios",
                                codigo_),
              TConsoleSql::Resultado::Executado);
    EXPECT_EQ(escalar("select count(*) from T_CONSOLE").toInt(), 2);
    EXPECT_EQ(escalar("select count(*) from T_CONSOLE where T = 'a'").toInt(), 2);

    // An update with a sub-select runs once: N + 1, not N + 2.
    msgs_->registros.clear();
    EXPECT_EQ(console_->Executa("update t_console set n = n + 1 where n in (select id_funcionario from fo_funcionarios)",
                                codigo_),
              TConsoleSql::Resultado::Executado);
    EXPECT_EQ(escalar("select count(*) from T_CONSOLE c where exists "
                      "(select 1 from FO_FUNCIONARIOS f where f.ID_FUNCIONARIO + 1 = c.N)").toInt(),
              2);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].texto, "Executado");
    EXPECT_EQ(console_->historico().size(), 3);
}

TEST_F(ConsoleSqlTest, ErroDoBancoNaCaixaErro) {
    for (const char* c : {"select nada from empresas", "update empresas set nada = 1"}) {
        SCOPED_TRACE(c);
        msgs_->registros.clear();
        EXPECT_EQ(console_->Executa(c, codigo_), TConsoleSql::Resultado::Erro);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
        EXPECT_TRUE(msgs_->registros[0].texto.contains("NADA")) << msgs_->registros[0].texto.toStdString();
    }
    // The history keeps what was tried.
    EXPECT_EQ(console_->historico().size(), 2);
}

TEST(ConsoleSqlMemo, CliquesDuplos) {
    EXPECT_EQ(TConsoleSql::ComTabela("", "EMPRESAS"), "SELECT * FROM EMPRESAS");
    EXPECT_EQ(TConsoleSql::ComTabela("SELECT NOME", "EMPRESAS"), "SELECT NOME FROM EMPRESAS");
    EXPECT_EQ(TConsoleSql::ComTabela("SELECT * FROM FILIAIS", "EMPRESAS"), "SELECT * FROM EMPRESAS");
    EXPECT_EQ(TConsoleSql::ComCampo("", "NOME"), "SELECT NOME");
    EXPECT_EQ(TConsoleSql::ComCampo("SELECT NOME", "COD_EMP"), "SELECT NOME, COD_EMP");
}

TEST_F(ConsoleSqlTest, JanelaListaTabelasCamposEHistorico) {
    TFrmExecuteScript f(db(), kSegredo);
    f.show();
    ASSERT_GT(f.lbTables->count(), 50);
    const auto achadas = f.lbTables->findItems("EMPRESAS", Qt::MatchExactly);
    ASSERT_EQ(achadas.size(), 1);
    f.lbTables->setCurrentItem(achadas[0]);
    EXPECT_FALSE(f.lbFields->findItems("COD_EMP", Qt::MatchExactly).isEmpty());
    emit f.lbTables->itemDoubleClicked(achadas[0]);
    EXPECT_EQ(f.MemScript->toPlainText(), "SELECT * FROM EMPRESAS");
    QTest::keyClicks(f.EdtValida, codigo_);
    f.BtnExecutar->click();
    ASSERT_EQ(f.lbLog->count(), 1);
    f.BitBtn2->click();
    EXPECT_TRUE(f.MemScript->toPlainText().isEmpty());
    emit f.lbLog->itemDoubleClicked(f.lbLog->item(0));
    EXPECT_EQ(f.MemScript->toPlainText(), "SELECT * FROM EMPRESAS");
}

}  // namespace

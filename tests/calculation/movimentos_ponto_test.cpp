// The time sheet: the time-clock import (positions, duplicate touches,
// years, slots, period, encoding, the one transaction), the month filled
// from the shift, and a day typed by the clerk.
#include "fixture_calculo.h"

#include "banco.h"
#include "banco_horas.h"
#include "execucao_thread.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QFile>

#include <atomic>
#include <QSqlQuery>

namespace {

using zorv::BancoHoras;
using zorv::GravadorDeMensagens;
using zorv::LeiauteRelogio;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

// card 1-6, day 8-9, month 10-11, year 12-15, hour 16-17, minute 18-19
const LeiauteRelogio kLeiaute{1, 6, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19};

class Ponto : public FixtureCalculo {
protected:
    // The time card is drawn with fonts: a widgets application first.
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        f = admite();
        alteraFuncionario(f, "FUNCRT", QStringLiteral("123"));
        turno("08:00", "12:00");
    }
    // The employee's shift: Monday to Friday 08:00-12:00 13:00-17:00 unless
    // told otherwise; no Saturday or Sunday times.
    void turno(const char* entrada, const char* almoco, bool semana = true) {
        exec("DELETE FROM FO_TURNOS WHERE TURCOD = 901");
        const QString e = QString::fromLatin1(entrada), a = QString::fromLatin1(almoco);
        const QString s = semana ? e : QString(), al = semana ? a : QString();
        const QString r = semana ? QStringLiteral("13:00") : QString(), x = semana ? QStringLiteral("17:00") : QString();
        exec("INSERT INTO FO_TURNOS (TURCOD, TURGER, TURMAN, TURALM, TURTDE, TURSDA, "
             "SEGENT, SEGALM, SEGTDE, SEGSDA, TERENT, TERALM, TERTDE, TERSDA, QUAENT, QUAALM, QUATDE, QUASDA, "
             "QUIENT, QUIALM, QUITDE, QUISDA, SEXENT, SEXALM, SEXTDE, SEXSDA) "
             "VALUES (901, 'TURNO TESTE', ?, ?, '13:00', '17:00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {e, a, s, al, r, x, s, al, r, x, s, al, r, x, s, al, r, x, s, al, r, x});
        alteraFuncionario(f, "FUNTUR", 901);
    }
    BancoHoras tela(const QByteArray& arquivo, const LeiauteRelogio& l = kLeiaute) {
        BancoHoras b(db(), filial, 2024, 3);
        b.AbreConfig();
        b.config.arquivo = pasta() + QStringLiteral("/relogio.txt");
        QFile a(b.config.arquivo);
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(arquivo);
        a.close();
        b.config.leiaute = l;
        b.DefineFuncionarios({{f, QStringLiteral("FUNCIONARIO TESTE"), QStringLiteral("123")}});
        b.DefinePeriodo(1, 3, 2024);
        b.DefineFuncionario(f);
        return b;
    }
    QStringList batidas() {
        QStringList r;
        QSqlQuery q = zorv::executar(db(), "SELECT DATA, HORA FROM FO_FUNCIONARIOS_BP_IMP WHERE ID_FUNCIONARIO = ? ORDER BY DATA, HORA", {f});
        while (q.next())
            r << q.value(0).toDate().toString("dd/MM/yyyy") + " " + q.value(1).toTime().toString("hh:mm");
        return r;
    }
    // A day of the sheet as "kind|ent1|sai1|ent2|sai2|ent3|sai3".
    QString dia(const QDate& d) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT BHOESP, BHOENT1, BHOSAI1, BHOENT2, BHOSAI2, BHOENT3, BHOSAI3 "
                                     "FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ? AND BHODIA = ?",
                                     {f, d});
        if (!q.next()) return QStringLiteral("-");
        QStringList p{q.value(0).toString().trimmed()};
        for (int i = 1; i <= 6; ++i) p << (q.value(i).isNull() ? QString() : q.value(i).toTime().toString("hh:mm"));
        return p.join('|');
    }
    int f = 0;
    GravadorDeMensagens g;
};

TEST_F(Ponto, ImportacaoDeArquivosPequenos) {
    const LeiauteRelogio ano2{1, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};  // year in 12-13
    // An accented name of 2 bytes in Windows-1252 before the card.
    const LeiauteRelogio comNome{3, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21};
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        LeiauteRelogio leiaute;
        QStringList esperadas;
        QString aviso = QStringLiteral("Importação finalizada!");
    } casos[] = {
        {"cartao sobre 6 caracteres e toque repetido",
         "000123X050320240800\r\n000123Y050320240801\r\n000124X050320240900\r\n", kLeiaute,
         {"05/03/2024 08:00"}},
        {"ano de dois digitos", "000123 0503240800\n000123 0603000703\n", ano2, {"05/03/2024 08:00", "06/03/2024 07:03"}},
        {"batida fora do periodo", "000123 050320240800\n000123 290220240800\n000123 010420240800\n", kLeiaute,
         {"05/03/2024 08:00"}},
        // With "adicionar" the lines that cannot be read are skipped and counted.
        {"linha curta ignorada", "000123 05032024080\n000123 050320240810\n", kLeiaute, {"05/03/2024 08:10"},
         QStringLiteral("Importação finalizada!\r\n1 de 2 linhas do arquivo não pôde ser lida e foi ignorada (linha 1).")},
        {"data impossivel e ultima linha sem quebra",
         "000123 050320240810\n\n000123 310220240800\n000123 300320240900\n000123 3103202410", kLeiaute,
         {"05/03/2024 08:10", "30/03/2024 09:00"},
         QStringLiteral("Importação finalizada!\r\n2 de 4 linhas do arquivo não puderam ser lidas e foram ignoradas "
                        "(a primeira é a linha 3).\r\nA última linha não termina com quebra de linha: o arquivo pode "
                        "ter sido cortado.")},
        {"byte acentuado antes do cartao", QByteArray("\xC3\x87") + "000123 050320240800\r\n", comNome,
         {"05/03/2024 08:00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM FO_FUNCIONARIOS_BP_IMP");
        BancoHoras b = tela(c.arquivo, c.leiaute);
        g->registros.clear();
        ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
        EXPECT_EQ(batidas(), c.esperadas);
        EXPECT_EQ(g->textos(), std::vector<QString>{c.aviso});
    }
}

// "Substituir" with a file that cannot be read whole, or that holds no punch
// of a listed employee in the period, stops before deleting anything: the
// clerk sees the counts and every punch and day of the period stays.
TEST_F(Ponto, SubstituirRecusaArquivoIlegivelOuCortado) {
    Admissao x;
    x.nome = QStringLiteral("SEGUNDO");
    const int s = admite(x);
    const std::vector<zorv::FuncionarioPonto> lista{{f, QStringLiteral("FUNCIONARIO TESTE"), QStringLiteral("123")},
                                                    {s, QStringLiteral("SEGUNDO"), QStringLiteral("777")}};
    const QByteArray bom = "000123 050320240800\r\n000123 050320241200\r\n000777 050320240700\r\n";
    BancoHoras b = tela(bom);
    b.DefineFuncionarios(lista);
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
    const QString antes = dia(QDate(2024, 3, 5));
    ASSERT_EQ(antes, QStringLiteral("0|08:00|12:00||||"));
    const auto doSegundo = [&] {
        return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP_IMP WHERE ID_FUNCIONARIO = ?", {s}).toInt() +
               escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ?", {s}).toInt();
    };
    ASSERT_EQ(doSegundo(), 2);  // one punch, one day

    // The same punches (on the 6th) saved as UTF-16 with its byte order mark.
    const QString texto = QStringLiteral("000123 060320240800\r\n000777 060320240700\r\n");
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : texto) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QString cortado = QStringLiteral("\r\nA última linha não termina com quebra de linha: o arquivo pode ter sido cortado.");
    const QString confira = QStringLiteral("\r\nConfira se o arquivo está completo e gravado como texto ANSI (Windows-1252) "
                                           "e se as posições do leiaute estão corretas.");
    const QString nenhuma = QStringLiteral("Erro na importação.\r\nO arquivo não foi importado e nenhuma batida foi apagada: "
                                           "nenhuma linha do arquivo traz batida de 01/03/2024 a 31/03/2024 com o cartão "
                                           "de um funcionário listado.");
    const QString ilegivel = QStringLiteral("Erro na importação.\r\nO arquivo não foi importado e nenhuma batida foi apagada.\r\n");
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString mensagem;
    } casos[] = {
        {"UTF-16", utf16,
         ilegivel + QStringLiteral("2 de 2 linhas do arquivo não puderam ser lidas e foram ignoradas (a primeira é a linha 1).") +
             confira},
        // The second employee's line cut in the middle of the record.
        {"cortado no meio de um registro", "000123 060320240800\r\n000777 06032024",
         ilegivel + QStringLiteral("1 de 2 linhas do arquivo não pôde ser lida e foi ignorada (linha 2).") + cortado + confira},
        {"ultima linha sem quebra", "000123 060320240800\r\n000777 060320240700",
         ilegivel + QStringLiteral("1 de 2 linhas do arquivo não pôde ser lida e foi ignorada (linha 2).") + cortado + confira},
        {"linha com caractere de controle", "000123 060320240800\r\n000777 060320240700\x01\r\n",
         ilegivel + QStringLiteral("1 de 2 linhas do arquivo não pôde ser lida e foi ignorada (linha 2).") + confira},
        {"nenhum cartao listado", "000999 060320240800\r\n",
         nenhuma + QStringLiteral("\r\nConfira o arquivo, o período da importação e as posições do cartão.")},
        {"nenhuma batida no periodo", "000123 060420240800\r\n000777 290220240700\r\n",
         nenhuma + QStringLiteral("\r\nConfira o arquivo, o período da importação e as posições do cartão.")},
        {"arquivo vazio", "",
         nenhuma + QStringLiteral("\r\nConfira o arquivo, o período da importação e as posições do cartão.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BancoHoras n = tela(c.arquivo);
        n.DefineFuncionarios(lista);
        g->registros.clear();
        EXPECT_FALSE(n.Importa(BancoHoras::Importacao::Substituir));
        EXPECT_EQ(g->textos(), std::vector<QString>{c.mensagem});
        EXPECT_EQ(batidas(), (QStringList{"05/03/2024 08:00", "05/03/2024 12:00"}));
        EXPECT_EQ(dia(QDate(2024, 3, 5)), antes);
        EXPECT_EQ(dia(QDate(2024, 3, 6)), QStringLiteral("-"));
        EXPECT_EQ(doSegundo(), 2);
    }

    // A file cut exactly at a line end reads as a whole, shorter file: it
    // replaces the day it covers of the employee it holds, and the one it
    // leaves out keeps everything.
    BancoHoras n = tela("000123 060320240800\r\n");
    n.DefineFuncionarios(lista);
    g->registros.clear();
    EXPECT_TRUE(n.Importa(BancoHoras::Importacao::Substituir));
    EXPECT_EQ(g->textos(), (std::vector<QString>{QStringLiteral(
                               "Importação finalizada!\r\nBatidas substituídas de 1 funcionário em 1 dia (06/03); os "
                               "demais dias do período foram mantidos.\r\n1 funcionário listado não tem batida no "
                               "arquivo e manteve as suas.")}));
    EXPECT_EQ(batidas(), (QStringList{"05/03/2024 08:00", "05/03/2024 12:00", "06/03/2024 08:00"}));
    EXPECT_EQ(dia(QDate(2024, 3, 5)), antes);
    EXPECT_EQ(doSegundo(), 2);
}

// "Substituir" replaces only the days the file covers, and only of the
// employees with a punch in it: the days after the last one it reaches, a
// day the clerk marked as an absence, and every punch of an employee the
// file leaves out, stay; nothing is asked, and the closing message names
// how many employees and days were replaced.
TEST_F(Ponto, SubstituirTrocaSoOsDiasDoArquivo) {
    Admissao x;
    x.nome = QStringLiteral("SEGUNDO");
    const int s = admite(x);
    const std::vector<zorv::FuncionarioPonto> lista{{f, QStringLiteral("FUNCIONARIO TESTE"), QStringLiteral("123")},
                                                    {s, QStringLiteral("SEGUNDO"), QStringLiteral("777")}};
    BancoHoras b = tela("000123 050320240800\n000123 050320241200\n000777 050320240700\n"
                        "000123 200320240800\n000123 200320241200\n000777 200320240700\n");
    b.DefineFuncionarios(lista);
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
    // The clerk marks the 6th an unjustified absence and types the 7th by
    // hand; "Adicionar" of a later file keeps both.
    exec("INSERT INTO FO_FUNCIONARIOS_BP (ID_FUNCIONARIO, BHODIA, BHOESP, BHODIA1) VALUES (?, '2024-03-06', '1', '2024-03-06')", {f});
    exec("INSERT INTO FO_FUNCIONARIOS_BP (ID_FUNCIONARIO, BHODIA, BHOESP, BHODIA1, BHOENT1) "
         "VALUES (?, '2024-03-07', '0', '2024-03-07', '09:00')", {f});
    BancoHoras a = tela("000123 080320240800\n");
    a.DefineFuncionarios(lista);
    ASSERT_TRUE(a.Importa(BancoHoras::Importacao::Adicionar));
    EXPECT_EQ(dia(QDate(2024, 3, 6)), QStringLiteral("1||||||"));
    EXPECT_EQ(dia(QDate(2024, 3, 7)), QStringLiteral("0|09:00|||||"));
    EXPECT_EQ(dia(QDate(2024, 3, 8)), QStringLiteral("0|08:00|||||"));

    // A file of the first employee alone, on the 5th to the 7th.
    BancoHoras n = tela("000123 050320240900\n000123 050320241300\n000123 070320241000\n");
    n.DefineFuncionarios(lista);
    g->registros.clear();
    ASSERT_TRUE(n.Importa(BancoHoras::Importacao::Substituir));
    EXPECT_EQ(g->textos(),
              (std::vector<QString>{QStringLiteral("Importação finalizada!\r\nBatidas substituídas de 1 funcionário em 2 "
                                                   "dias, de 05/03 a 07/03; os demais dias do período foram mantidos."
                                                   "\r\n1 funcionário listado não tem batida no arquivo e manteve as "
                                                   "suas.")}));
    EXPECT_EQ(batidas(), (QStringList{"05/03/2024 09:00", "05/03/2024 13:00", "07/03/2024 10:00", "08/03/2024 08:00",
                                      "20/03/2024 08:00", "20/03/2024 12:00"}));
    EXPECT_EQ(dia(QDate(2024, 3, 5)), QStringLiteral("0|09:00|13:00||||"));
    EXPECT_EQ(dia(QDate(2024, 3, 6)), QStringLiteral("1||||||"));  // not covered: the file has no punch that day
    EXPECT_EQ(dia(QDate(2024, 3, 7)), QStringLiteral("0|10:00|||||"));
    EXPECT_EQ(dia(QDate(2024, 3, 20)), QStringLiteral("0|08:00|12:00||||"));
    // The second employee, left out of the file, keeps every punch and day,
    // the covered 5th too.
    QSqlQuery q = zorv::executar(db(), "SELECT DATA FROM FO_FUNCIONARIOS_BP_IMP WHERE ID_FUNCIONARIO = ? ORDER BY DATA", {s});
    QStringList doSegundo;
    while (q.next()) doSegundo << q.value(0).toDate().toString("dd/MM");
    EXPECT_EQ(doSegundo, (QStringList{"05/03", "20/03"}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ? AND BHODIA IN ('2024-03-05', "
                      "'2024-03-20')", {s}).toInt(), 2);
}

// Overtime punched at the clock reaches the payroll without the clerk
// saving a day by hand.
TEST_F(Ponto, HorasExtrasDaImportacaoVaoParaAFolha) {
    // Tuesday 5 March: 08:00-12:00 13:00-18:00, an hour beyond the shift's
    // 17:00; Wednesday 6 as scheduled.
    BancoHoras b = tela("000123 050320240800\n000123 050320241200\n000123 050320241300\n000123 050320241800\n"
                        "000123 060320240800\n000123 060320241200\n000123 060320241300\n000123 060320241700\n");
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Substituir));
    const auto dias = b.Dias();
    ASSERT_EQ(dias.size(), 2u);
    EXPECT_EQ(dias[0].verba, QStringLiteral("50"));
    EXPECT_EQ(dias[0].situacao, QStringLiteral("S"));
    EXPECT_EQ(dias[1].verba, QString());
    EXPECT_EQ(dias[1].situacao, QStringLiteral("S"));

    calculaMensal({f}, 2024, 3);
    // 1 hour at 150 % of 3000.00 / 220 = 20.4545... -> 20.45
    const auto extra = linha(1, f, 50, 2024, 3);
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->referencia, M("1.00"));
    EXPECT_EQ(extra->valor, M("20.45"));
    // Its weekly rest: 20.45 / 26 working days * 5 rest days = 3.9326... -> 3.93
    const auto dsr = linha(1, f, 31, 2024, 3);
    ASSERT_TRUE(dsr.has_value());
    EXPECT_EQ(dsr->valor, M("3.93"));
}

// The card's final position is inclusive as every other field's: card 1-6
// reads a 6-digit card. A layout stored with the old exclusive end (1-7) is
// converted once, when the screen first opens on a database without the
// mark.
TEST_F(Ponto, CartaoComFinalInclusivoELeiauteAntigoConvertido) {
    BancoHoras b = tela("000123 050320240800\n");
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
    EXPECT_EQ(batidas(), QStringList{"05/03/2024 08:00"});

    exec("DELETE FROM SI_PARAMETROS WHERE PARAMETRO = 'Leiaute_Ponto_Incl'");
    exec("UPDATE FO_CONFIG_RELOGIO_PONTO SET CODIGO_I = 1, CODIGO_F = 7, DIA_I = 8, DIA_F = 9 WHERE ID_FILIAL = ?", {filial});
    BancoHoras c(db(), filial, 2024, 3);
    c.AbreConfig();
    EXPECT_EQ(c.config.leiaute.codigoI, 1);
    EXPECT_EQ(c.config.leiaute.codigoF, 6);
    EXPECT_EQ(c.config.leiaute.diaF, 9);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SI_PARAMETROS WHERE PARAMETRO = 'Leiaute_Ponto_Incl'").toInt(), 1);
    // Once: a layout saved afterwards stays as saved.
    exec("UPDATE FO_CONFIG_RELOGIO_PONTO SET CODIGO_F = 7 WHERE ID_FILIAL = ?", {filial});
    BancoHoras d(db(), filial, 2024, 3);
    d.AbreConfig();
    EXPECT_EQ(d.config.leiaute.codigoF, 7);
}

TEST_F(Ponto, SeteBatidasEVagaInicial) {
    QByteArray arquivo;
    for (const char* h : {"0700", "1100", "1200", "1500", "1600", "1800", "1900"})
        arquivo += "000123 05032024" + QByteArray(h) + "\n";
    BancoHoras b = tela(arquivo);
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
    // The seventh punch goes back to entry 1.
    EXPECT_EQ(dia(QDate(2024, 3, 5)), QStringLiteral("0|19:00|11:00|12:00|15:00|16:00|18:00"));

    // A night shift ("22:00" is not before "06:00" as text) starts at exit 1.
    turno("22:00", "06:00");
    BancoHoras n = tela("000123 050320240600\n000123 050320242200\n");
    ASSERT_TRUE(n.Importa(BancoHoras::Importacao::Substituir));
    EXPECT_EQ(dia(QDate(2024, 3, 5)), QStringLiteral("0||06:00|22:00|||"));
}

TEST_F(Ponto, OpcaoArquivoEErroNoMeio) {
    BancoHoras b = tela("000123 050320240800\n000123 050320241200\n");
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));
    const QString antes = dia(QDate(2024, 3, 5));
    EXPECT_EQ(antes, QStringLiteral("0|08:00|12:00||||"));

    g->registros.clear();
    EXPECT_FALSE(b.Importa(BancoHoras::Importacao::Nenhuma));
    const QString arquivo = b.config.arquivo;
    b.config.arquivo = pasta() + "/nao_existe.txt";
    EXPECT_FALSE(b.Importa(BancoHoras::Importacao::Adicionar));
    EXPECT_EQ(g->textos(), (std::vector<QString>{
                               QStringLiteral("Selecione uma das opções de importação: substituir ou adicionar batidas"),
                               "Arquivo " + pasta() + "/nao_existe.txt não localizado"}));
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));

    // An impossible date in the middle: with "substituir" nothing of the
    // period is lost.
    BancoHoras c = tela("000123 060320240800\n000123 310220240800\n000123 300220240900\n000123 070320240800\n");
    g->registros.clear();
    EXPECT_FALSE(c.Importa(BancoHoras::Importacao::Substituir));
    ASSERT_EQ(g->textos().size(), 1u);
    EXPECT_TRUE(g->textos()[0].startsWith(QStringLiteral("Erro na importação.\r\n"))) << g->textos()[0].toStdString();
    EXPECT_EQ(batidas(), (QStringList{"05/03/2024 08:00", "05/03/2024 12:00"}));
    EXPECT_EQ(dia(QDate(2024, 3, 5)), antes);
    EXPECT_EQ(dia(QDate(2024, 3, 6)), QStringLiteral("-"));
    (void)arquivo;
}

TEST_F(Ponto, MesPeloTurno) {
    // No Saturday or Sunday times in the shift; an employee admitted on the
    // 4th has no earlier days.
    alteraFuncionario(f, "FUNADM", QDate(2024, 3, 4));
    BancoHoras b = tela("");
    g->respostas = {true};
    ASSERT_TRUE(b.LancaTurno(3, 2024, false));
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Gravação do mês"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Todas as datas lançadas serão substituidas! Prosseguir?"));
    EXPECT_EQ(dia(QDate(2024, 3, 1)), QStringLiteral("-"));
    EXPECT_EQ(dia(QDate(2024, 3, 4)), QStringLiteral("0|08:00|12:00|13:00|17:00||"));  // Monday
    // Saturday, no times in the Monday-to-Friday shift: a day off, not a
    // working day of 00:00 hours.
    EXPECT_EQ(dia(QDate(2024, 3, 9)), QStringLiteral("3||||||"));
    EXPECT_EQ(dia(QDate(2024, 3, 10)), QStringLiteral("3||||||"));                     // Sunday: rest day
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 28);

    // A month wholly before the admission: said, nothing asked or written.
    g->registros.clear();
    g->respostas = {true};
    EXPECT_FALSE(b.LancaTurno(2, 2024, false));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("O funcionário foi admitido em 04/03/2024: o mês 02/2024 é "
                                                               "anterior à admissão e não tem dias para lançar.")});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 28);

    // A night shift: exit 1 earlier than entry 1 falls on the next day.
    exec("UPDATE FO_TURNOS SET SEGENT = '22:00', SEGALM = NULL, SEGTDE = NULL, SEGSDA = '06:00' WHERE TURCOD = 901");
    g->respostas = {true};
    ASSERT_TRUE(b.LancaTurno(3, 2024, false));
    EXPECT_EQ(dia(QDate(2024, 3, 4)), QStringLiteral("0|22:00|06:00||||"));
    EXPECT_EQ(escalar("SELECT BHODIA2 FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ? AND BHODIA = ?", {f, QDate(2024, 3, 4)})
                  .toDate(),
              QDate(2024, 3, 5));
    EXPECT_EQ(b.Dias().front().total(), QStringLiteral("08:00:00"));

    // Without a shift; with a shift of no weekday times.
    g->registros.clear();
    turno("08:00", "12:00", false);
    g->respostas = {true};
    EXPECT_FALSE(b.LancaTurno(3, 2024, false));
    alteraFuncionario(f, "FUNTUR", 77);
    g->respostas = {true};
    EXPECT_FALSE(b.LancaTurno(3, 2024, false));
    EXPECT_EQ(g->textos()[1], QStringLiteral("Favor ajustar turno de segunda a sexta-feira.  (Lançamento não gravado)"));
    EXPECT_EQ(g->textos()[3], QStringLiteral("Turno do funcionário não localizado"));
    EXPECT_EQ(dia(QDate(2024, 3, 4)), QStringLiteral("0|22:00|06:00||||"));
}

// A holiday filled from the shift is a holiday ("Feriado", no times), as the
// payroll counts it a rest day: Christmas 2026 (a Friday); 20 November,
// a national holiday from 2024 (Lei 14.759/2023), on Wednesday 20/11/2024
// but not on Monday 20/11/2023; a day of the absence register stays an
// absence.
TEST_F(Ponto, FeriadoPeloTurnoEFeriado) {
    BancoHoras b = tela("");
    struct Caso {
        int mes, ano;
        QDate dia;
        const char* esperado;
    };
    const Caso casos[] = {
        {12, 2026, QDate(2026, 12, 25), "4||||||"},
        {12, 2026, QDate(2026, 12, 24), "0|08:00|12:00|13:00|17:00||"},
        {11, 2024, QDate(2024, 11, 20), "4||||||"},
        {11, 2024, QDate(2024, 11, 15), "4||||||"},
        {11, 2023, QDate(2023, 11, 20), "0|08:00|12:00|13:00|17:00||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dia.toString("dd/MM/yyyy").toStdString());
        g->respostas = {true};
        ASSERT_TRUE(b.LancaTurno(c.mes, c.ano, false));
        EXPECT_EQ(dia(c.dia), QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(BancoHoras::Especies()[4], QStringLiteral("Feriado"));

    exec("INSERT INTO FO_MOVIMENTO_FALTAS (ID_MOVIMENTO_FALTAS, ID_FUNCIONARIO, DATA) "
         "VALUES (GEN_ID(GEN_ID_FO_MOV, 1), ?, DATE '2026-12-25')",
         {f});
    g->respostas = {true};
    ASSERT_TRUE(b.LancaTurno(12, 2026, false));
    EXPECT_EQ(dia(QDate(2026, 12, 25)), QStringLiteral("1||||||"));
}

// A day entered in "Faltas" is an absence on the sheet: shown so before
// the month is filled, and written so (no times, no overtime) by the shift.
TEST_F(Ponto, FaltaDoMovimentoApareceComoFaltaNaFolha) {
    for (const QDate& d : {QDate(2024, 3, 5), QDate(2024, 3, 12)})
        exec("INSERT INTO FO_MOVIMENTO_FALTAS (ID_MOVIMENTO_FALTAS, ID_FUNCIONARIO, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_MOV, 1), ?, ?)",
             {f, d});
    BancoHoras b = tela("");
    const auto especies = [&] {
        QStringList r;
        for (const BancoHoras::Dia& d : b.Dias()) r << d.data.toString("dd") + ":" + QString::number(d.especie);
        return r;
    };
    EXPECT_EQ(especies(), QStringList({"05:1", "12:1"}));

    g->respostas = {true};
    ASSERT_TRUE(b.LancaTurno(3, 2024, false));
    EXPECT_EQ(dia(QDate(2024, 3, 4)), QStringLiteral("0|08:00|12:00|13:00|17:00||"));  // Monday
    EXPECT_EQ(dia(QDate(2024, 3, 5)), QStringLiteral("1||||||"));                      // the absence
    EXPECT_EQ(dia(QDate(2024, 3, 12)), QStringLiteral("1||||||"));
    const std::vector<BancoHoras::Dia> dias = b.Dias();
    ASSERT_EQ(dias.size(), 31u);
    EXPECT_EQ(dias[4].especie, 1);
    EXPECT_EQ(dias[4].total(), QStringLiteral("00:00:00"));
    EXPECT_EQ(BancoHoras::Especies()[dias[4].especie], QStringLiteral("Falta injustificada"));

    // A normal day saved over a registered absence still reads as one.
    exec("UPDATE FO_FUNCIONARIOS_BP SET BHOESP = '0' WHERE ID_FUNCIONARIO = ? AND BHODIA = ?", {f, QDate(2024, 3, 12)});
    EXPECT_EQ(b.Dias()[11].especie, 1);
}

TEST_F(Ponto, DiaDigitado) {
    alteraFuncionario(f, "FUNADM", QDate(2024, 3, 4));
    BancoHoras b = tela("");
    b.DefineFuncionario(f);

    // The shift's times of the weekday for a day not typed yet.
    const auto d = b.CarregaDia(5);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->dias[3], 5);
    EXPECT_EQ(d->horas[0], QStringLiteral("08:00"));
    EXPECT_EQ(d->horas[3], QStringLiteral("17:00"));
    ASSERT_TRUE(b.GravaDia(*d));
    ASSERT_EQ(b.Dias().size(), 1u);
    EXPECT_EQ(b.Dias()[0].total(), QStringLiteral("08:00:00"));
    EXPECT_EQ(BancoHoras::DiaDaSemana(b.Dias()[0].data), QStringLiteral("Ter"));

    BancoHoras::Digitacao antes = *d;
    antes.dias.fill(1);
    EXPECT_FALSE(b.GravaDia(antes));
    EXPECT_EQ(g->textos().back(), QStringLiteral("Data para lançamento anterior a admissão do funcionário!"));

    EXPECT_EQ(BancoHoras::NormalizaHora("8:5"), std::optional<QString>(QStringLiteral("08:05")));
    EXPECT_EQ(BancoHoras::NormalizaHora("25:70"), std::nullopt);
    EXPECT_EQ(g->textos().back(), QStringLiteral("Não é uma hora válida!"));

    b.DefinePeriodo(1, 6, 2024);
    EXPECT_FALSE(b.ConfereDia(31));
    EXPECT_EQ(g->textos().back(), QStringLiteral("Não é um dia válido!"));
    EXPECT_TRUE(b.ConfereDia(30));

    b.DefinePeriodo(1, 3, 2024);
    g->respostas = {true};
    EXPECT_TRUE(b.ExcluiDia(QDate(2024, 3, 5)));
    EXPECT_TRUE(b.Dias().empty());
}

// A new employee follows a schedule grade of the schedule registry (no
// legacy shift): the month is filled from the grade, and a week typed with
// an hour more a day reaches the monthly payroll as overtime.
TEST_F(Ponto, GradeDeHorariosLevaHorasExtrasAFolha) {
    Admissao a;
    a.nome = QStringLiteral("NOVO");
    a.admissao = QDate(2024, 3, 1);
    const int n = admite(a);
    // 08:00-17:00 with a fixed break 12:00-13:00, Monday to Friday.
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, "
         "FIM_NOTURNO, DURACAO_NOTURNO) VALUES (9901, '08:00', '17:00', 480, 'N', ?, '22:00', '05:00', 0)",
         {empresa});
    exec("INSERT INTO FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
         "VALUES (9901, 9901, 1, 60, '12:00', '13:00')");
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
         "VALUES (9901, ?, 1, 'SEG A SEX', 'SEG A SEX')",
         {empresa});
    for (int d = 1; d <= 5; ++d)
        exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) VALUES (?, 9901, ?, 9901)",
             {9900 + d, d});
    exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
         "VALUES (9901, ?, 9901, '2024-03-01')",
         {n});

    BancoHoras b(db(), filial, 2024, 3);
    b.DefinePeriodo(1, 3, 2024);
    b.DefineFuncionario(n);
    EXPECT_EQ(b.horarioPadrao(), (std::array<QString, 4>{"08:00", "12:00", "13:00", "17:00"}));
    g->respostas = {true};
    ASSERT_TRUE(b.LancaTurno(3, 2024, false)) << (g->textos().empty() ? std::string() : g->textos().back().toStdString());
    QSqlQuery q = zorv::executar(db(), "SELECT BHOESP, BHOENT1, BHOSAI1, BHOENT2, BHOSAI2 FROM FO_FUNCIONARIOS_BP "
                                       "WHERE ID_FUNCIONARIO = ? AND BHODIA = ?",
                                 {n, QDate(2024, 3, 4)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toTime(), QTime(8, 0));
    EXPECT_EQ(q.value(4).toTime(), QTime(17, 0));
    // The schedule's own hours are no overtime.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ?", {n}).toInt(), 0);

    // Monday 4 to Friday 8: out at 18:00, an hour after the schedule.
    for (int dia = 4; dia <= 8; ++dia) {
        auto d = b.CarregaDia(dia);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->horas[0], QStringLiteral("08:00"));
        d->horas[3] = QStringLiteral("18:00");
        ASSERT_TRUE(b.GravaDia(*d)) << (g->textos().empty() ? std::string() : g->textos().back().toStdString());
    }
    EXPECT_EQ(b.Dias()[3].verba, QStringLiteral("50"));  // Monday 4
    EXPECT_EQ(b.Dias()[3].situacao, QStringLiteral("S"));
    EXPECT_EQ(b.Dias()[10].verba, QString());  // Monday 11, as scheduled

    calculaMensal({n}, 2024, 3);
    // 5 hours at 150 % of 3000.00 / 220: 3000 * 5 * 1.5 / 220 = 102.2727...
    const auto extra = linha(1, n, 50, 2024, 3);
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->referencia, M("5.00"));
    EXPECT_EQ(extra->valor, M("102.27"));

    // Back to the schedule on Friday: 4 hours.
    auto sexta = b.CarregaDia(8);
    sexta->horas[3] = QStringLiteral("17:00");
    ASSERT_TRUE(b.GravaDia(*sexta));
    EXPECT_EQ(escalar("SELECT CAST(DIGREF AS VARCHAR(20)) FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 50",
                      {n}).toString(),
              QStringLiteral("4.00"));
}

// On a worker with its own attachment, the progress reaching the screen's
// thread; and a cancel after the first employee that keeps nothing.
TEST_F(Ponto, ImportacaoNoTrabalhadorComCancelamento) {
    Admissao x;
    x.nome = QStringLiteral("SEGUNDO");
    const int s = admite(x);
    BancoHoras b = tela("000123 050320240800\n000777 060320240730\n");
    b.DefineFuncionarios({{f, QStringLiteral("FUNCIONARIO TESTE"), QStringLiteral("123")}, {s, QStringLiteral("SEGUNDO"), QStringLiteral("777")}});

    zorv::ExecucaoThread t(nomeConexao(), QStringLiteral("ponto"));
    QStringList relatos;
    QObject::connect(&t, &zorv::ExecucaoThread::progresso, [&](int, int, const QString& texto) { relatos << texto; });
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar, &t));
    EXPECT_EQ(relatos.last(), QStringLiteral("Funcionários: 2 de 2 - batidas: 2"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP_IMP").toInt(), 2);

    // A cancel read between two employees rolls the whole import back.
    std::atomic<bool> cancelar{false};
    const zorv::ArquivoPonto arquivo("000123 070320240800\n000777 080320240730\n", kLeiaute);
    EXPECT_THROW(zorv::emTransacao(db(),
                                   [&] {
                                       zorv::ImportaBatidas(db(), arquivo, kLeiaute, b.funcionarios, QDate(2024, 3, 1),
                                                            QDate(2024, 3, 31), 2024, true,
                                                            [&](int feitos, int, int) { cancelar = feitos == 1; },
                                                            &cancelar);
                                   }),
                 zorv::ImportacaoCancelada);
    EXPECT_EQ(batidas(), QStringList{"05/03/2024 08:00"});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP_IMP").toInt(), 2);
    EXPECT_EQ(dia(QDate(2024, 3, 5)), QStringLiteral("0|08:00|||||"));
}

// The shipped time card, one document per listed employee in one preview.
TEST_F(Ponto, CartaoPontoDoPeriodo) {
    Admissao x;
    x.nome = QStringLiteral("SEGUNDO");
    const int s = admite(x);
    BancoHoras b = tela("000123 050320240800\n000123 050320241201\n000777 060320240730\n");
    b.DefineFuncionarios({{f, QStringLiteral("FUNCIONARIO TESTE"), QStringLiteral("123")}, {s, QStringLiteral("SEGUNDO"), QStringLiteral("777")}});
    ASSERT_TRUE(b.Importa(BancoHoras::Importacao::Adicionar));

    const QString ini = zorv::teste::gravaIniConexao(pasta(), caminhoBanco());
    zorv::TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    zorv::TRelatorios host(dm);
    QString tudo;
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        QStringList t;
        for (const auto& p : r.Paginas().paginas)
            for (const auto& i : p.itens) t << i.texto;
        tudo = t.join('|');
    };
    ASSERT_TRUE(b.CartaoPonto(host));
    zorv::TRelatorios::GanchoPreview = nullptr;
    EXPECT_TRUE(tudo.contains(QStringLiteral("Folha Ponto"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QString::number(f) + QStringLiteral(" - FUNCIONARIO TESTE")));
    EXPECT_TRUE(tudo.contains(QString::number(s) + QStringLiteral(" - SEGUNDO")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("05/03/2024|Ter|08:00|12:01")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("06/03/2024|Qua|07:30")));
}

}  // namespace

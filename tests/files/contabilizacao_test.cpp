// The payroll's accounting entries: the month's generation by rubric and
// department with its histories and movements, the fixed entries of the
// integration rows, the text file's two kinds and the transfer into the
// accounting journal with its numbering, its question and its locked dates.
#include "fixture_calculo.h"

#include "contabilizacao.h"
#include "mensagens.h"

#include <QFile>

namespace zorv::teste {
namespace {

using Registro = MensageiroGravador::Registro;

class Contabil : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE FO_EVENTOS SET PROCCD = NULL, PROCCC = NULL, HISTORICO_CTB = NULL WHERE ID_EMPRESA = ?", {empresa});
        contas(1, "125", "210", "FOLHA #MESANO#");
    }
    void contas(int codigo, const QVariant& debito, const QVariant& credito, const QVariant& historico) {
        exec("UPDATE FO_EVENTOS SET PROCCD = ?, PROCCC = ?, HISTORICO_CTB = ? WHERE ID_EMPRESA = ? AND PROCOD = ?",
             {debito, credito, historico, empresa, codigo});
    }
    void integracao(int tipo, const char* valor, int movimento, int debito, int credito, const char* historico) {
        exec("INSERT INTO FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, ID_DEBITO, ID_CREDITO, VALOR, "
             "HISTORICO, MOVIMENTO) VALUES (GEN_ID(GEN_ID_FO_INT_CONTABIL, 1), ?, ?, ?, ?, ?, ?, ?)",
             {empresa, tipo, debito, credito, QString::fromLatin1(valor), QString::fromLatin1(historico), movimento});
    }
    // "debit;credit;value;history" of each entry shown.
    static QStringList linhas(const Contabilizacao& c) {
        QStringList r;
        for (const LancamentoContabil& l : c.Lancamentos())
            r << QStringLiteral("%1;%2;%3;%4").arg(l.codDebito, l.codCredito, QString::fromStdString(l.valor.textoBr(2)),
                                                   l.historico);
        return r;
    }
    int departamentoVendas() {
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'VENDAS', 1)",
             {id, empresa});
        return id;
    }
    GravadorDeMensagens msgs;
};

TEST_F(Contabil, GeracaoPorRubricaMovimentoEDepartamento) {
    const int ana = admite();
    Admissao a;
    a.nome = "BRUNO VENDEDOR";
    const int bruno = admite(a);
    exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {departamentoVendas(), bruno});
    grava(1, ana, 1, 2024, 3, M("30"), M("3000.00"));
    grava(2, ana, 1, 2024, 3, M("15"), M("1200.00"));
    grava(5, ana, 1, 2024, 3, M("10"), M("500.00"));
    grava(131, ana, 1, 2024, 3, M("6"), M("1000.00"));
    grava(132, ana, 1, 2024, 3, M("6"), M("800.00"));
    grava(1, bruno, 1, 2024, 3, M("30"), M("2000.00"));
    // A rubric whose accounts are empty or "0" takes no part.
    contas(2, "0", "", "NADA");
    grava(1, ana, 2, 2024, 3, M("0"), M("77.00"));

    Contabilizacao c(db(), empresa, filial);
    struct Caso {
        FolhaContabil folha;
        bool separa;
        QStringList esperado;
    } casos[] = {
        {FolhaContabil::Mensal, false, {"125;210;6.700,00;FOLHA 03/2024"}},
        {FolhaContabil::Decimo, false, {"125;210;1.800,00;FOLHA 03/2024"}},
        {FolhaContabil::Mensal, true, {"125;210;4.700,00;FOLHA 03/2024 - PRODUCAO", "125;210;2.000,00;FOLHA 03/2024 - VENDAS"}},
    };
    for (const Caso& k : casos) {
        ASSERT_TRUE(c.Gera(31, 3, 2024, k.folha, k.separa));
        EXPECT_EQ(linhas(c), k.esperado);
        EXPECT_EQ(c.Lancamentos().front().data, QDate(2024, 3, 31));
        EXPECT_EQ(c.Lancamentos().front().movimento, "Folha");
    }
    // A history of 3 characters gives way to the rubric's name.
    contas(1, "125", "210", "ABC");
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Decimo, false));
    const QString nome = escalar("SELECT PRONOM FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1", {empresa}).toString();
    EXPECT_EQ(linhas(c), QStringList{"125;210;1.800,00;" + nome});
    // April's batch replaces March's; April has nothing.
    ASSERT_TRUE(c.Gera(30, 4, 2024, FolhaContabil::Mensal, false));
    EXPECT_TRUE(linhas(c).isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_LANC_CONTABIL WHERE ID_FILIAL = ?", {filial}).toInt(), 0);
    EXPECT_TRUE(msgs->registros.empty());

    // A day April lacks; an account that is no number keeps nothing.
    EXPECT_FALSE(c.Gera(31, 4, 2024, FolhaContabil::Mensal, false));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Dia de lançamento inválido"}}));
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Mensal, false));
    const int lote = c.idTemp();
    contas(1, "12A", "210", "FOLHA");
    msgs->registros.clear();
    EXPECT_FALSE(c.Gera(31, 3, 2024, FolhaContabil::Mensal, false));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
    EXPECT_EQ(c.idTemp(), lote);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_LANC_CONTABIL WHERE ID_TEMP = ?", {lote}).toInt(), 1);
}

TEST_F(Contabil, LancamentosFixosDaIntegracao) {
    integracao(1, "600.00", 1, 300, 400, "INSS EMPRESA #MESANO#");
    integracao(2, "0.00", 1, 301, 401, "TERCEIROS");
    integracao(3, "60.00", 132, 302, 402, "SAT 13");
    // No rubric carries accounts this month, the INSS entry still comes.
    Contabilizacao c(db(), empresa, filial);
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Mensal, false));
    EXPECT_EQ(linhas(c), QStringList{"300;400;600,00;INSS EMPRESA 03/2024"});
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Decimo, false));
    EXPECT_EQ(linhas(c), QStringList{"302;402;60,00;SAT 13"});
}

TEST_F(Contabil, ArquivoTextoNosDoisTipos) {
    LancamentoContabil l;
    l.data = QDate(2024, 3, 31);
    l.valor = M("1234.5");
    l.codDebito = "125";
    l.codCredito = "210";
    l.historico = "FOLHA 03/2024";
    // 13 (5 blanks + date) + 21 (value) + 12 + 12 (codes) + 300 (history:
    // 13 characters + 287 blanks) = 358 characters
    EXPECT_EQ(Contabilizacao::LinhaTamanhoFixo(l), QString(5, ' ') + "31032024" + QString(14, ' ') + "1234,50" +
                                                       QString(9, ' ') + "125" + QString(9, ' ') + "210" + "FOLHA 03/2024" +
                                                       QString(287, ' '));
    EXPECT_EQ(Contabilizacao::LinhaSeparador(l), "31032024|1234,50|125|210|FOLHA 03/2024|");
    // A "|" of a history or a code typed by the clerk adds no field.
    LancamentoContabil barra = l;
    barra.historico = "FOLHA | 03/2024|";
    barra.codDebito = "1|25";
    EXPECT_EQ(Contabilizacao::LinhaSeparador(barra), "31032024|1234,50|1 25|210|FOLHA   03/2024 |");
    // Whatever the history and the codes, a fixed-width line has one length.
    for (const QString& historico : {QString(), QString("INSS"), QString(300, 'H'), QString(301, 'H')}) {
        LancamentoContabil outro = l;
        outro.historico = historico;
        outro.codCredito.clear();  // no code: its column blank
        EXPECT_EQ(Contabilizacao::LinhaTamanhoFixo(outro).size(), 358) << historico.size();
    }
    // A code wider than its column is found before the file is written.
    LancamentoContabil largo = l;
    largo.codDebito = "1234567890123";
    EXPECT_TRUE(Contabilizacao::CodigoForaDoTamanhoFixo({l}).isEmpty());
    EXPECT_EQ(Contabilizacao::CodigoForaDoTamanhoFixo({l, largo}), "1234567890123");

    // Without a chart the codes are the keys typed in the rubrics.
    const int f = admite();
    grava(1, f, 1, 2024, 3, M("30"), M("1234.50"));
    Contabilizacao c(db(), empresa, filial);
    EXPECT_TRUE(c.GeraArquivo(TipoTextoContabil::Separador, pasta()).isEmpty());  // no batch yet
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Mensal, false));
    const QString caminho = c.GeraArquivo(TipoTextoContabil::Separador, pasta());
    EXPECT_TRUE(caminho.endsWith("/Contabilidade Folha 03_2024.txt")) << caminho.toStdString();
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_EQ(arq.readAll(), QByteArray("31032024|1234,50|125|210|FOLHA 03/2024|\r\n"));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, "Arquivo gerado em " + QDir::toNativeSeparators(caminho));
    arq.close();
    ASSERT_EQ(c.GeraArquivo(TipoTextoContabil::TamanhoFixo, pasta()), caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_EQ(arq.readAll().size(), 358 + 2);  // one line of 358 and its CR LF
}

TEST_F(Contabil, TransferenciaNumeraPerguntaEDataBloqueada) {
    // A chart: the rubric's accounts are keys of CO_PLANO_CONTAS.
    exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (1, 'PLANO PADRAO', '9.9.99')");
    exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, ?, 2024, 1)", {empresa, filial});
    exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
         "VALUES (125, 1, '3.1.01', 31, 'SALARIOS', 'A', 3)");
    exec("INSERT INTO CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, NIVEL) "
         "VALUES (210, 1, '2.1.05', 45, 'SALARIOS A PAGAR', 'A', 3)");
    for (int i = 1; i <= 57; ++i)
        exec("INSERT INTO CO_LANCAMENTOS (ID_CO_LANCAMENTOS, ID_EMPRESA, ID_FILIAL, LANCAMENTO, LOTE, DATA, VALOR, ORIGEM) "
             "VALUES (GEN_ID(GEN_ID_CO_LANCAMENTOS, 1), 0, ?, ?, ?, '2024-02-10', 1, 'Manual')",
             {filial, i, i});
    const int f = admite();
    grava(1, f, 1, 2024, 3, M("30"), M("3000.00"));
    grava(2, f, 1, 2024, 3, M("15"), M("1200.00"));
    Contabilizacao c(db(), empresa, filial);
    ASSERT_TRUE(c.TemPlano());
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Mensal, false));
    const auto ls = c.Lancamentos();
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].debito, "3.1.01 - SALARIOS");
    EXPECT_EQ(ls[0].credito, "2.1.05 - SALARIOS A PAGAR");
    EXPECT_EQ(ls[0].codDebito, "31");
    EXPECT_EQ(ls[0].codCredito, "45");

    const auto diario = [&] {
        return escalar("SELECT LIST(LANCAMENTO || '/' || LOTE || '/' || ID_EMPRESA || '/' || ID_DEBITO || '/' || VALOR || '/' "
                       "|| ORIGEM, ';') FROM CO_LANCAMENTOS WHERE ORIGEM STARTING WITH 'Folha'")
            .toString();
    };
    ASSERT_TRUE(c.Transfere());
    EXPECT_EQ(diario(), QStringLiteral("58/58/%1/125/4200.00/Folha").arg(empresa));
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Lançamentos transferidos."});

    // Again: the question; No keeps everything, Yes replaces the month and
    // numbers on from the year's highest after the deletion.
    msgs->registros.clear();
    msgs->respostas = {false, true};
    EXPECT_FALSE(c.Transfere());
    ASSERT_TRUE(c.Transfere());
    EXPECT_EQ(diario(), QStringLiteral("58/58/%1/125/4200.00/Folha").arg(empresa));
    ASSERT_GE(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs->registros[0].texto,
              "Todos os lançamentos deste movimento já\r\nexportados pela folha serão apagados.\r\nDeseja continuar ?");

    // A locked date stops the transfer with the journal as it was.
    exec("INSERT INTO SI_BLOQUEIO_LANCAMENTO (ID_EMPRESA, ID_SISTEMA, DATA) VALUES (?, 6, '2024-03-31')", {empresa});
    msgs->registros.clear();
    msgs->respostas = {true};
    EXPECT_FALSE(c.Transfere());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1].titulo, "Erro");
    EXPECT_TRUE(msgs->registros[1].texto.contains("Lançamento não permitido, esta data está bloqueada."))
        << msgs->registros[1].texto.toStdString();
    EXPECT_EQ(diario(), QStringLiteral("58/58/%1/125/4200.00/Folha").arg(empresa));

    // The 13th salary goes under its own origin.
    exec("DELETE FROM SI_BLOQUEIO_LANCAMENTO");
    grava(132, f, 1, 2024, 3, M("12"), M("3000.00"));
    ASSERT_TRUE(c.Gera(31, 3, 2024, FolhaContabil::Decimo, false));
    ASSERT_TRUE(c.Transfere());
    EXPECT_EQ(escalar("SELECT LANCAMENTO || '/' || ORIGEM FROM CO_LANCAMENTOS WHERE ORIGEM = 'Folha-13'").toString(),
              "59/Folha-13");
}

}  // namespace
}  // namespace zorv::teste

// The RAIS file from the database: the worker procedure over a year of
// calculated rows written directly, and the run over two establishments.
// Amounts and expected fields are hand-computed.
#include "fixture_calculo.h"

#include "banco.h"
#include "campos_gravados.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "rais.h"
#include "rais_tela.h"
#include "texto_ansi.h"

#include <QDir>
#include <QFile>

#include <map>

namespace zorv::teste {
namespace {

using namespace zorv::rais;

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

class RaisBanco : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        // Rubric 1 enters the RAIS remuneration.
        alteraRubrica(1, QStringLiteral("PRORAI"), 1);
        alteraRubrica(1, QStringLiteral("TIPO"), QStringLiteral("C"));
    }

    // A calculated row of 2023 (or of the year given), dated the first day
    // of its month.
    void rubrica(int funcionario, int codigo, int mes, const char* valor, int movimento = 1, int ano = 2023,
                 const char* referencia = "0") {
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
             "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), f.ID_FUNCIONARIO, e.PROCOD, ?, ?, ?, e.ID_FO_EVENTOS, "
             "f.ID_EMPRESA, f.ID_FILIAL, 0, " + QString::fromLatin1(kNum) + ", " + QString::fromLatin1(kNum) +
                 ", ? FROM FO_FUNCIONARIOS f JOIN FO_EVENTOS e ON e.ID_EMPRESA = f.ID_EMPRESA AND e.PROCOD = ? "
                 "WHERE f.ID_FUNCIONARIO = ?",
             {ano, mes, movimento, texto(M(referencia)), texto(M(valor)), QDate(ano, mes, 1), codigo, funcionario});
    }

    void rescisao(int funcionario, int motivo, QDate data) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481, "
             "COMPLEMENTAR) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0)",
             {funcionario, funcionario + 100000, motivo, data, data, data, data, data});
    }

    void afasta(int funcionario, QDate inicio, QDate fim, int tipo) {
        exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) VALUES (?, ?, ?, ?)",
             {funcionario, inicio, fim.isValid() ? QVariant(fim) : QVariant(QMetaType(QMetaType::QDate)), tipo});
    }

    int admiteNome(const char* nome) {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        return admite(a);
    }

    std::map<int, Trabalhador> declarados(int ano = 2023) {
        std::map<int, Trabalhador> m;
        for (Trabalhador& t : LeTrabalhadores(db(), filial, ano)) m[t.id] = t;
        return m;
    }
};

TEST_F(RaisBanco, QuemEhDeclaradoEDesligamento) {
    const int demitido = admiteNome("A DEMITIDO");
    rescisao(demitido, 2, QDate(2023, 3, 15));
    rubrica(demitido, 1, 1, "1000.00");
    const int depois = admiteNome("B DEMITIDO DEPOIS");
    rescisao(depois, 2, QDate(2024, 1, 10));
    rubrica(depois, 1, 6, "1000.00");
    // Only vacation and 13th-salary calculations: no movement.
    const int ferias = admiteNome("C SO FERIAS");
    rubrica(ferias, 1, 7, "1000.00", 5);
    rubrica(ferias, 1, 11, "500.00", 131);
    rubrica(ferias, 1, 12, "500.00", 132);
    // Paid only in another year.
    const int outroAno = admiteNome("D OUTRO ANO");
    rubrica(outroAno, 1, 1, "1000.00", 1, 2024);
    const int morte = admiteNome("E FALECIDO");
    rescisao(morte, 10, QDate(2023, 8, 31));
    rubrica(morte, 1, 8, "900.00");
    const int indireta = admiteNome("F INDIRETA");
    rescisao(indireta, 17, QDate(2023, 9, 30));
    rubrica(indireta, 1, 9, "900.00");

    const auto d = declarados();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_FALSE(d.count(ferias));
    EXPECT_FALSE(d.count(outroAno));
    const QString l1 = Registro2(3, {}, d.at(demitido));
    EXPECT_EQ(campo(l1, 157, 162), QStringLiteral("111503"));
    const QString l2 = Registro2(3, {}, d.at(depois));
    EXPECT_EQ(campo(l2, 157, 162), b(6));
    EXPECT_EQ(campo(l2, 208, 216), QStringLiteral("000100000"));  // June
    EXPECT_EQ(campo(Registro2(3, {}, d.at(morte)), 157, 162), QStringLiteral("603108"));
    EXPECT_EQ(campo(Registro2(3, {}, d.at(indireta)), 157, 162), QStringLiteral("203009"));
}

TEST_F(RaisBanco, ValoresDoAnoDecimoTerceiroEExclusoes) {
    const int f = admite();
    alteraFuncionario(f, QStringLiteral("FUNPIS"), QStringLiteral("123.45678.90-1"));
    rubrica(f, 1, 1, "0.50");
    rubrica(f, 1, 12, "1234.56");
    rubrica(f, 12, 12, "99.00");   // excluded code in the month
    rubrica(f, 1, 3, "10.00", 5);  // vacation movement, excluded
    // Advance: 41 in movement 131 (250.00), month 11. The 13th's gross:
    // 41 in movement 132 (500.00) + 12 of January next (100.00) = 600.00;
    // its final instalment is the gross less the advance, 600.00 - 250.00
    // = 350.00, month 12 (the advance's deduction 509, 30.00, is not used).
    rubrica(f, 41, 12, "500.00", 132);
    rubrica(f, 41, 11, "250.00", 131);
    rubrica(f, 12, 1, "100.00", 132, 2024);
    rubrica(f, 509, 12, "30.00", 132);
    rubrica(f, 26, 12, "3000.00", 1);
    rubrica(f, 539, 4, "12.00");
    rubrica(f, 933, 12, "450.10");
    // Overtime hours: 10.5 + 2 in March round to 13 (half away from zero).
    rubrica(f, 50, 3, "100.00", 1, 2023, "10.50");
    rubrica(f, 51, 3, "20.00", 1, 2023, "2.00");

    const auto d = declarados();
    ASSERT_EQ(d.size(), 1u);
    const Trabalhador& t = d.at(f);
    const QString l = Registro2(3, QStringLiteral("11.222.333/0001-81"), t);
    EXPECT_EQ(campo(l, 137, 145), QStringLiteral("000300000"));
    EXPECT_EQ(campo(l, 163, 171), QStringLiteral("000000050"));
    // March: the overtime (100.00 + 20.00), not the vacation's 10.00.
    EXPECT_EQ(campo(l, 181, 189), QStringLiteral("000012000"));
    // December: 1,234.56 + the notice's 3,000.00; rubric 12 (99.00) is out.
    EXPECT_EQ(campo(l, 262, 270), QStringLiteral("000423456"));
    EXPECT_EQ(campo(l, 271, 292), QStringLiteral("0000250001100003500012"));
    EXPECT_EQ(campo(l, 297, 305), QStringLiteral("000300000"));
    EXPECT_EQ(campo(l, 378, 385), QStringLiteral("00045010"));
    EXPECT_EQ(campo(l, 400, 407), QStringLiteral("00001200"));
    EXPECT_EQ(campo(l, 509, 511), QStringLiteral("013"));
}

TEST_F(RaisBanco, AfastamentosESindicato) {
    const int quatro = admiteNome("A QUATRO AFASTAMENTOS");
    rubrica(quatro, 1, 1, "1000.00");
    afasta(quatro, QDate(2023, 2, 10), QDate(2023, 2, 14), 6);
    afasta(quatro, QDate(2023, 4, 1), QDate(2023, 4, 11), 2);
    afasta(quatro, QDate(2023, 6, 1), QDate(2023, 6, 6), 3);
    afasta(quatro, QDate(2023, 9, 1), QDate(2023, 9, 30), 6);
    const int virada = admiteNome("B VIRADA DO ANO");
    rubrica(virada, 1, 1, "1000.00");
    afasta(virada, QDate(2023, 12, 20), QDate(2024, 2, 10), 6);
    alteraFuncionario(virada, QStringLiteral("FUNSIN"), QVariant(QMetaType(QMetaType::Int)));

    const auto d = declarados();
    // The stored end is the return date: the leave's last day is the day
    // before it, and the days run from the start to it, both included:
    // 10-13/02 4, 01-10/04 10, 01-05/06 5: 19.
    const QString l = Registro2(3, {}, d.at(quatro));
    EXPECT_EQ(campo(l, 307, 339), QStringLiteral("3010021302") + QStringLiteral("7001041004") +
                                      QStringLiteral("1001060506") + QStringLiteral("019"));
    // Still on leave at the year's end: no end, 20-31/12 is 12 days.
    const QString v = Registro2(3, {}, d.at(virada));
    EXPECT_EQ(campo(v, 307, 316), QStringLiteral("302012") + b(4));
    EXPECT_EQ(campo(v, 337, 339), QStringLiteral("012"));
    EXPECT_EQ(campo(v, 539, 539), QStringLiteral("2"));
    EXPECT_EQ(campo(v, 386, 399) + campo(v, 452, 465) + campo(v, 474, 487), QString(42, QLatin1Char('0')));
}

TEST_F(RaisBanco, ArquivoComDoisEstabelecimentosENenhum) {
    const int municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
    exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, RAIS) "
         "VALUES (1, 'Ana Contadora', '123.456.789-09', ?, 1)",
         {municipio});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (903, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    for (const char* nome : {"A", "B", "C"}) rubrica(admiteNome(nome), 1, 5, "1500.00");

    Pedido p;
    p.opcoes.anoBase = 2023;
    p.opcoes.dataGeracao = QDate(2024, 3, 1);
    p.responsavel = 1;
    p.filiais = {filial, 903};
    p.caminho = pasta() + QLatin1Char('/') + NomeArquivo(2023);
    Resultado r = GeraArquivo(db(), p);
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
    QFile arq(p.caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QStringList linhas = DeWin1252(arq.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 7);
    const char* tipos = "0122219";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(linhas[i].size(), 551);
        EXPECT_EQ(linhas[i].left(6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(linhas[i].mid(22, 1), QString(QLatin1Char(tipos[i])));
    }
    EXPECT_EQ(campo(linhas[0], 7, 20), QStringLiteral("11222333000181"));
    EXPECT_EQ(campo(linhas[1], 298, 301), QStringLiteral("2023"));
    EXPECT_EQ(campo(linhas[2], 7, 20), QStringLiteral("11222333000181"));
    EXPECT_EQ(linhas[6], QStringLiteral("000007") + QStringLiteral("11222333000262") + QStringLiteral("009") +
                             QStringLiteral("000002000003") + b(516));

    p.filiais.clear();
    r = GeraArquivo(db(), p);
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado);
    arq.close();
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QStringList vazio = DeWin1252(arq.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(vazio.size(), 2);
    EXPECT_EQ(campo(vazio[0], 1, 23), QStringLiteral("000001") + QString(14, QLatin1Char('0')) + QStringLiteral("000"));
    EXPECT_EQ(vazio[1], QStringLiteral("000002") + QString(14, QLatin1Char('0')) + QStringLiteral("009") +
                            QString(12, QLatin1Char('0')) + b(516));
}

// Another desktop renames a worker after the run has read the
// establishment: his record 2 still shows the name as the run began.
TEST_F(RaisBanco, ArquivoDeUmSoMomento) {
    const int municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
    exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, RAIS) "
         "VALUES (1, 'Ana Contadora', '123.456.789-09', ?, 1)",
         {municipio});
    const int f = admiteNome("ANA ANTES");
    rubrica(f, 1, 5, "1500.00");
    int chamadas = 0;
    GanchoEntreLeituras = [&](const char* registro) {
        ASSERT_STREQ(registro, "2");
        ++chamadas;
        QSqlDatabase outra = abrirBanco(caminhoBanco(), QStringLiteral("rais_outra"));
        executar(outra, QStringLiteral("UPDATE FO_FUNCIONARIOS SET FUNNOM = 'BEATRIZ DEPOIS' WHERE ID_FUNCIONARIO = ?"), {f});
        outra = QSqlDatabase();
        fecharBanco(QStringLiteral("rais_outra"));
    };
    Pedido p;
    p.opcoes.anoBase = 2023;
    p.opcoes.dataGeracao = QDate(2024, 3, 1);
    p.responsavel = 1;
    p.filiais = {filial};
    p.caminho = pasta() + QLatin1Char('/') + NomeArquivo(2023);
    const Resultado r = GeraArquivo(db(), p);
    GanchoEntreLeituras = nullptr;
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
    EXPECT_EQ(chamadas, 1);
    QFile arq(p.caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QStringList linhas = DeWin1252(arq.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("ANA ANTES"))) << linhas[2].toStdString();
    EXPECT_FALSE(linhas[2].contains(QStringLiteral("BEATRIZ")));
}

TEST_F(RaisBanco, ArquivoGravadoPelaTelaCampoACampo) {
    const int municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
    exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, FONE, RAIS) "
         "VALUES (1, 'Ana Contadora', '123.456.789-09', ?, '(41) 3322-1100', 1)",
         {municipio});
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 0");
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    exec("UPDATE FILIAIS SET FONE1 = '(41) 3322-1100' WHERE ID_FILIAL = ?", {filial});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (903, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});

    // MATRIZ: ANA on a sick leave from 03/04 back at work on 02/06; BRUNO
    // admitted on 02/05 with the 13th salary in two instalments.
    Admissao a;
    a.nome = QStringLiteral("ANA AFASTADA");
    const int ana = admite(a);
    rubrica(ana, 1, 3, "2000.00");
    afasta(ana, QDate(2023, 4, 3), QDate(2023, 6, 2), 6);
    a.nome = QStringLiteral("BRUNO ADMITIDO");
    a.admissao = QDate(2023, 5, 2);
    const int bruno = admite(a);
    alteraFuncionario(bruno, QStringLiteral("FUNPIS"), QStringLiteral("123.45678.90-1"));
    alteraFuncionario(bruno, QStringLiteral("FUNSER"), QStringLiteral("12"));
    rubrica(bruno, 1, 5, "6800.00");
    // The advance paid in November is 3,116.67; December's 13th is 6,800.00
    // and deducts 3,117.00 (the advance's net pay, rounded up). Final
    // instalment: 6,800.00 - 3,116.67 = 3,683.33, so that 3,116.67 +
    // 3,683.33 = 6,800.00.
    rubrica(bruno, 10, 11, "3116.67", 131);
    rubrica(bruno, 11, 12, "6800.00", 132);
    rubrica(bruno, 509, 12, "3117.00", 132);
    // FILIAL: CARLA, without union, dismissed on 15/08 (reason 2).
    a.nome = QStringLiteral("CARLA DEMITIDA");
    a.admissao = QDate(2020, 1, 2);
    a.filial = 903;
    const int carla = admite(a);
    alteraFuncionario(carla, QStringLiteral("FUNSIN"), QVariant(QMetaType(QMetaType::Int)));
    rubrica(carla, 1, 8, "1500.00");
    rescisao(carla, 2, QDate(2023, 8, 15));

    // The screen's logic as the screen runs it.
    TelaRais tela(db(), QDate(2024, 3, 1));
    tela.pasta = pasta();
    tela.inicia(empresa);
    ASSERT_EQ(tela.grade.linhas().size(), 2u);
    for (int i = 0; i < 2; ++i) tela.grade.define(i, true);
    tela.responsavel = 1;
    tela.opcoes.dataGeracao = QDate(2024, 3, 1);
    {
        GravadorDeMensagens g;
        ASSERT_EQ(tela.gera(), QStringLiteral("Arquivo gerado em ") + tela.caminho());
    }
    const QList<QByteArray> l = LinhasGravadas(tela.caminho());
    // 0, 1 MATRIZ, 2 ANA, 2 BRUNO, 1 FILIAL, 2 CARLA, 9.
    ASSERT_EQ(l.size(), 7);
    for (const QByteArray& linha : l) EXPECT_EQ(linha.size(), 551);
    ConfereCampos(l[0], {
        {"0 DDD", 213, 214, "41"},
        {"0 telefone", 215, 223, "033221100"},
        {"0 CPF do responsável", 362, 372, "12345678909"},
        {"0 nascimento não cadastrado", 385, 392, EmZeros(8)},
    });
    ConfereCampos(l[1], {
        {"1 MATRIZ inscrição e tipo", 7, 23, "11222333000181" "001"},
        {"1 DDD", 209, 210, "41"},
        {"1 telefone", 211, 219, "033221100"},
    });
    ConfereCampos(l[2], {
        {"2 ANA nome", 35, 46, "ANA AFASTADA"},
        {"2 ANA afastamento 1: causa, início, último dia", 307, 316, "30" "0304" "0106"},
        {"2 ANA afastamentos 2 e 3", 317, 336, EmBranco(20)},
        {"2 ANA dias de afastamento", 337, 339, "060"},
    });
    ConfereCampos(l[3], {
        {"2 BRUNO PIS", 24, 34, "12345678901"},
        {"2 BRUNO CPF não cadastrado", 103, 113, EmZeros(11)},
        {"2 BRUNO série da CTPS", 122, 126, "00012"},
        {"2 BRUNO admissão", 127, 134, "02052023"},
        {"2 BRUNO sem desligamento", 157, 162, EmBranco(6)},
        {"2 BRUNO 13º adiantamento e mês", 271, 281, "000311667" "11"},
        {"2 BRUNO 13º parcela final e mês", 282, 292, "000368333" "12"},
        {"2 BRUNO sem afastamento", 307, 339, EmBranco(30) + "000"},
    });
    ConfereCampos(l[4], {
        {"1 FILIAL inscrição e tipo", 7, 23, "11222333000262" "001"},
        {"1 FILIAL sem telefone", 209, 219, EmZeros(11)},
    });
    ConfereCampos(l[5], {
        {"2 CARLA desligamento", 157, 162, "11" "1508"},
        {"2 CARLA sem sindicato: CNPJ associativa", 386, 399, EmZeros(14)},
        {"2 CARLA município de trabalho", 496, 502, EmZeros(7)},
        {"2 CARLA não sindicalizada", 539, 539, "2"},
    });
    ConfereCampos(l[6], {{"9 último estabelecimento, tipo, totais", 7, 35, "11222333000262" "009" "000002" "000003"}});
}

TEST_F(RaisBanco, CancelamentoNaoGravaEResponsavelCurtoAvisa) {
    const QString caminho = pasta() + QStringLiteral("/RAIS2023.DEC");
    rubrica(admite(), 1, 5, "1500.00");
    Pedido p;
    p.opcoes.anoBase = 2023;
    p.responsavel = 99;  // no such person: empty record 0
    p.filiais = {filial};
    p.caminho = caminho;
    std::atomic<bool> cancelar{true};
    EXPECT_EQ(GeraArquivo(db(), p, {}, &cancelar).situacao, Resultado::Situacao::Cancelado);
    EXPECT_FALSE(QFile::exists(caminho));
    const Resultado r = GeraArquivo(db(), p);
    EXPECT_EQ(r.situacao, Resultado::Situacao::Gerado);
    EXPECT_TRUE(r.responsavelIncompleto);
}

}  // namespace
}  // namespace zorv::teste

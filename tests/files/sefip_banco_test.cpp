// The SEFIP file from the database: the procedures' rows, the run over a
// small payroll (two establishments, service takers) and its failures.
// Expected lines are hand-made from the layout tables.
#include "fixture_sefip.h"

#include "banco.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "sefip.h"
#include "tela_sefip.h"
#include "texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace zorv::teste {
namespace {

using namespace zorv::sefip;

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

class SefipBanco : public FixtureSefip {
protected:
    void SetUp() override {
        FixtureSefip::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, FONE, SEFIP, LOGRADOURO, NUMERO) "
             "VALUES (1, 'Márcia (Contadora)', '123.456.789-09', ?, '(11) 3333-4444', 1, 'Rua A', '10')",
             {municipio});
        pasta_ = pasta() + QStringLiteral("/saida");
        QDir().mkpath(pasta_);
    }

    Opcoes opcoes(int codigo = 115) {
        Opcoes o;
        o.ano = 2024;
        o.mes = 3;
        o.codigoRecolhimento = codigo;
        o.cnpjFornecedor = QStringLiteral("99888777000166");
        return o;
    }

    // Calculated rows written as they stand (no rule of the calculation
    // touches them).
    void bases(int funcionario, std::initializer_list<std::pair<int, const char*>> valores, int movimento = 1) {
        for (const auto& [codigo, valor] : valores)
            exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
                 "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) "
                 "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), f.ID_FUNCIONARIO, e.PROCOD, 2024, 3, ?, e.ID_FO_EVENTOS, "
                 "f.ID_EMPRESA, f.ID_FILIAL, 0, 0, " + QString::fromLatin1(kNum) +
                     " FROM FO_FUNCIONARIOS f JOIN FO_EVENTOS e ON e.ID_EMPRESA = f.ID_EMPRESA AND e.PROCOD = ? "
                     "WHERE f.ID_FUNCIONARIO = ?",
                 {movimento, texto(M(valor)), codigo, funcionario});
    }

    int admiteCom(const QString& nome, const QString& pis, int filialId = 0) {
        Admissao a;
        a.nome = nome;
        a.filial = filialId;
        const int id = admite(a);
        alteraFuncionario(id, QStringLiteral("FUNPIS"), pis);
        return id;
    }

    void rescisao(int funcionario, QDate data, int motivo) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0)",
             {funcionario, funcionario, motivo, data, data, data, data, QDate(data.year(), data.month(), 1)});
    }

    Resultado gera(const Opcoes& o, std::vector<int> filiais) {
        Pedido p;
        p.opcoes = o;
        p.responsavel = 1;
        for (int f : filiais) p.filiais.push_back({f, false});
        p.caminho = caminhoArquivo();
        return GeraArquivo(db(), p);
    }

    QString caminhoArquivo() const { return pasta_ + QStringLiteral("/SEFIP.RE"); }

    // The file's lines, checking the encoding and the line ends.
    QStringList linhas() {
        QFile f(caminhoArquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("*\r\n"));
        QStringList l = DeWin1252(bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(l.takeLast(), QString());
        for (const QString& s : l) {
            EXPECT_EQ(s.size(), 360) << s.left(2).toStdString();
            EXPECT_FALSE(s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')));
        }
        return l;
    }

    static QString tipos(const QStringList& l) {
        QStringList t;
        for (const QString& s : l) t << s.left(2);
        return t.join(QLatin1Char(' '));
    }

    QString pasta_;
};

TEST_F(SefipBanco, ProcedimentosDoResponsavelEDoEstabelecimento) {
    const Responsavel r = LeResponsavel(db(), 1);
    EXPECT_EQ(r.nome, QStringLiteral("Márcia Contadora"));  // the brackets are dropped
    EXPECT_EQ(r.cpf, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(LeResponsavel(db(), 999).cpf, QString());

    exec("UPDATE FILIAIS SET NOME_FILIAL = 'Loja (Centro) - Matriz', COD_FPAS = '507', PERC_ACIDENTE_TRABALHO = 2 "
         "WHERE ID_FILIAL = ?",
         {filial});
    const int f1 = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    const int f2 = admiteCom(QStringLiteral("BIA"), QStringLiteral("22222222222"));
    grava(1, f1, 4, 2024, 3, Moeda{}, M("62.04"));
    grava(131, f2, 4, 2024, 3, Moeda{}, M("10.00"));
    grava(1, f1, 6, 2024, 3, Moeda{}, M("1500.00"));
    const Estabelecimento e = LeEstabelecimento(db(), filial, opcoes());
    EXPECT_EQ(e.nome, QStringLiteral("Loja Centro Matriz"));
    EXPECT_EQ(e.codFpas, QStringLiteral("507"));
    EXPECT_EQ(e.percRat, M("2"));
    EXPECT_EQ(e.salarioFamilia, M("72.04"));
    EXPECT_EQ(e.salarioMaternidade, M("1500.00"));
    Opcoes decimo = opcoes();
    decimo.folha = DeclaracaoInss13;
    EXPECT_EQ(LeEstabelecimento(db(), filial, decimo).salarioFamilia, Moeda{});
    // A department of another collection code does not count.
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 150 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    EXPECT_EQ(LeEstabelecimento(db(), filial, opcoes()).salarioFamilia, Moeda{});
}

TEST_F(SefipBanco, LimpezaDeTextoECategoriaAntiga) {
    const std::vector<std::pair<const char*, const char*>> textos{
        {"Rua (A) - n. 1/2, sala: 3\\x", "Rua A n 12 sala 3x"}, {"A   B", "A B"}, {"", ""}};
    for (const auto& [entrada, saida] : textos)
        EXPECT_EQ(escalar("SELECT OUT_TEXTO FROM FU_APAGAR_CARACTER_ESP(?)", {QString::fromUtf8(entrada)}).toString(),
                  QString::fromUtf8(saida))
            << entrada;
    const std::vector<std::pair<const char*, const char*>> categorias{
        {"101", "01"}, {"201", "02"}, {"105", "04"}, {"721", "05"}, {"104", "06"}, {"103", "07"}, {"722", "11"},
        {"304", "12"}, {"701", "13"}, {"711", "15"}, {"731", "17"}, {"734", "18"}, {"901", "99"}, {"999", "01"}};
    for (const auto& [entrada, saida] : categorias)
        EXPECT_EQ(escalar("SELECT OUT_FUNCAT FROM FO_SP_RET_FUNCAT_ANTIGA(?)", {QString::fromLatin1(entrada)}).toString(),
                  QString::fromLatin1(saida));
}

TEST_F(SefipBanco, BasesPorTipoDeFolha) {
    const int f = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    bases(f, {{19, "100.00"}, {501, "10.00"}, {909, "1000.00"}, {910, "900.00"}});
    bases(f, {{19, "200.00"}, {43, "20.00"}, {501, "11.00"}, {509, "5.00"}, {916, "300.00"}, {919, "310.00"}}, 131);
    bases(f, {{19, "400.00"}, {43, "40.00"}, {501, "13.00"}, {509, "7.00"}, {916, "600.00"}, {919, "610.00"}}, 132);
    struct Caso {
        int folha;
        const char *b010, *b019, *b043, *b501, *b509, *b909, *b916, *b919;
    };
    const std::vector<Caso> casos{
        {0, "0", "100", "0", "10", "0", "1000", "0", "0"},
        {1, "200", "300", "20", "21", "5", "1000", "300", "310"},
        {2, "400", "500", "40", "10", "7", "1000", "600", "610"},
        {3, "200", "200", "20", "0", "5", "0", "300", "310"},
        {4, "400", "400", "40", "0", "7", "0", "600", "610"},
        {5, "0", "0", "0", "0", "0", "0", "600", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.folha);
        Opcoes o = opcoes();
        o.folha = c.folha;
        const auto lista = LeTrabalhadores(db(), filial, o, -1);
        ASSERT_EQ(lista.size(), 1u);
        const Bases& b = lista[0].bases;
        EXPECT_EQ(b.b010, M(c.b010));
        EXPECT_EQ(b.b019, M(c.b019));
        EXPECT_EQ(b.b043, M(c.b043));
        EXPECT_EQ(b.b501, M(c.b501));
        EXPECT_EQ(b.b509, M(c.b509));
        EXPECT_EQ(b.b909, M(c.b909));
        EXPECT_EQ(b.b916, M(c.b916));
        EXPECT_EQ(b.b919, M(c.b919));
    }
}

TEST_F(SefipBanco, QuemOProcedimentoDosTrabalhadoresDeixaDeFora) {
    const int ativo = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    const int antes = admiteCom(QStringLiteral("BIA"), QStringLiteral("22222222222"));
    rescisao(antes, QDate(2024, 2, 10), 2);  // 109: terminated before the month
    const int futuro = admiteCom(QStringLiteral("CAIO"), QStringLiteral("33333333333"));
    alteraFuncionario(futuro, QStringLiteral("FUNADM"), QDate(2024, 4, 1));
    const int autonomo = admiteCom(QStringLiteral("DANI"), QStringLiteral("44444444444"));
    alteraFuncionario(autonomo, QStringLiteral("FUNCAT"), QStringLiteral("201"));  // not declared
    const int diretor = admiteCom(QStringLiteral("EDU"), QStringLiteral("55555555555"));
    alteraFuncionario(diretor, QStringLiteral("FUNCAT"), QStringLiteral("722"));
    alteraFuncionario(diretor, QStringLiteral("FUNCTP"), QStringLiteral("1234567"));
    alteraFuncionario(diretor, QStringLiteral("FUNNCT"), QDate(1970, 1, 1));
    const auto lista = LeTrabalhadores(db(), filial, opcoes(), -1);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].id, ativo);
    EXPECT_EQ(lista[0].condicao, 101);
    EXPECT_EQ(lista[0].cbo, QStringLiteral("411005"));
    EXPECT_EQ(lista[1].id, diretor);
    EXPECT_EQ(lista[1].categoria, QStringLiteral("11"));
    EXPECT_EQ(lista[1].ctps, QString());
    EXPECT_FALSE(lista[1].nascimento.isValid());
    // Another department: nobody for the establishment's code 115.
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 150 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    EXPECT_TRUE(LeTrabalhadores(db(), filial, opcoes(), -1).empty());
    EXPECT_EQ(LeTrabalhadores(db(), filial, opcoes(), departamento).size(), 2u);
}

TEST_F(SefipBanco, Registro12CompensacaoCalculadaDoRegime5) {
    exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = 5 WHERE ID_EMPRESA = ?", {empresa});
    const int f1 = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    const int f2 = admiteCom(QStringLiteral("BIA"), QStringLiteral("22222222222"));
    bases(f1, {{909, "6000.00"}});
    bases(f2, {{909, "4000.00"}});
    Opcoes o = opcoes();
    o.movimento = QDate(2024, 3, 1);
    const QString linha = Registro12(LeComplemento(db(), filial, o), o);
    EXPECT_EQ(campo(linha, 147, 161), QStringLiteral("000000000170000"));
    EXPECT_EQ(campo(linha, 162, 173), QStringLiteral("202403202403"));

    o.compensacao = M("100");
    o.compensacaoInicio = QStringLiteral("01/2018");
    o.compensacaoFim = QStringLiteral("02/2018");
    const QString digitada = Registro12(LeComplemento(db(), filial, o), o);
    EXPECT_EQ(campo(digitada, 147, 173), QStringLiteral("000000000010000201801201802"));
}

TEST_F(SefipBanco, Codigo115DoisEstabelecimentosNaOrdemDaInscricao) {
    const int ativo = admiteCom(QStringLiteral("José Ativo"), QStringLiteral("123.45678.90-1"));
    bases(ativo, {{909, "3000.00"}, {910, "3000.00"}, {501, "270.00"}});
    alteraFuncionario(ativo, QStringLiteral("FUNVEM"), QStringLiteral("05"));
    const int licenca = admiteCom(QStringLiteral("Luiza Licença"), QStringLiteral("22222222222"));
    bases(licenca, {{909, "1500.00"}, {910, "1400.00"}});
    afastamento(licenca, QDate(2024, 3, 10), QDate(2024, 3, 20), 3);
    const int demitido = admiteCom(QStringLiteral("Davi Demitido"), QStringLiteral("33333333333"));
    bases(demitido, {{909, "1000.00"}});
    rescisao(demitido, QDate(2024, 3, 15), 2);
    const int zerado = admiteCom(QStringLiteral("Zeca Zerado"), QStringLiteral("44444444444"));
    (void)zerado;
    const int outro = admiteCom(QStringLiteral("Otto Obra"), QStringLiteral("55555555555"), 902);
    bases(outro, {{909, "2000.00"}});

    // The grid shows AAA (the CEI, type 2) first; the file walks type 1 first.
    TelaSefip tela(db(), 2024, 3);
    tela.inicia(empresa);
    tela.grade.clicaBotao();
    ASSERT_EQ(tela.grade.linhas()[0].idFilial, 902);
    tela.responsavel = 1;
    tela.opcoes = opcoes();
    tela.pasta = pasta_;
    GravadorDeMensagens g;
    g->respostas = {true};  // the notice of a competence of the FGTS Digital
    tela.gera();
    ASSERT_EQ(tela.ultimoResultado.situacao, Resultado::Situacao::Gerado) << tela.ultimoResultado.mensagem.toStdString();
    const QStringList l = linhas();
    ASSERT_EQ(tipos(l), QStringLiteral("00 10 12 30 30 32 32 30 32 10 12 30 90")) << tipos(l).toStdString();

    EXPECT_EQ(campo(l[1], 3, 17), QStringLiteral("111222333000181"));
    // By PIS: the active worker, the leave, the termination.
    EXPECT_EQ(campo(l[3], 33, 43), QStringLiteral("12345678901"));
    EXPECT_EQ(campo(l[3], 168, 182), QStringLiteral("000000000300000"));
    EXPECT_EQ(campo(l[3], 200, 216), QStringLiteral("05000000000027000"));
    EXPECT_EQ(campo(l[3], 163, 167), QStringLiteral("04110"));

    EXPECT_EQ(campo(l[4], 33, 43), QStringLiteral("22222222222"));  // leave "03": 910, and 909 as the base
    EXPECT_EQ(campo(l[4], 168, 182), QStringLiteral("000000000140000"));
    EXPECT_EQ(campo(l[4], 217, 231), QStringLiteral("000000000150000"));
    EXPECT_EQ(campo(l[5], 124, 134), QStringLiteral("O109032024 "));
    EXPECT_EQ(campo(l[6], 124, 134), QStringLiteral("Z219032024 "));

    EXPECT_EQ(campo(l[7], 33, 43), QStringLiteral("33333333333"));  // "08": pay without 13th = 909
    EXPECT_EQ(campo(l[7], 168, 182), QStringLiteral("000000000100000"));
    EXPECT_EQ(campo(l[8], 1, 2) + campo(l[8], 124, 134), QStringLiteral("32I115032024S"));

    EXPECT_EQ(campo(l[9], 1, 17), QStringLiteral("10200123456789012"));
    EXPECT_EQ(campo(l[11], 1, 17), QStringLiteral("30200123456789012"));
    EXPECT_EQ(campo(l[11], 33, 43), QStringLiteral("55555555555"));
}

TEST_F(SefipBanco, Codigo115SemTrabalhadorNaoDeixaEstabelecimento) {
    const int f = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    bases(f, {{909, "1000.00"}});
    const Resultado r = gera(opcoes(), {filial, 902});
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado);
    EXPECT_EQ(tipos(linhas()), QStringLiteral("00 10 12 30 90"));
}

TEST_F(SefipBanco, TomadoresDeServicoComRegistro20) {
    const int tomador = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP, DEPMAT, DEPPRI, DEPCPG) "
         "VALUES (?, ?, 2, 'Tomadora São José', 1, '44.555.666/0001-99', 150, '2631')",
         {tomador, empresa});
    exec("INSERT INTO FO_NOTAS_SERVICO (RETCOD, RETDEP, RETEMI, RETVBA, RETPRE, ID_EMPRESA) VALUES (1, 2, ?, 10000, 11, ?)",
         {QDate(2024, 3, 5), empresa});
    std::vector<int> ids;
    for (const char* pis : {"66666666666", "77777777777"}) {
        const int f = admiteCom(QStringLiteral("TRABALHADOR"), QString::fromLatin1(pis));
        exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, '2024-03-01')",
             {f, tomador});
        bases(f, {{909, "1000.00"}});
        ids.push_back(f);
    }
    grava(1, ids[0], 4, 2024, 3, Moeda{}, M("62.04"));

    const Resultado r = gera(opcoes(150), {filial, 902});
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
    const QStringList l = linhas();
    // The establishment without a service taker still gets 10 and 12.
    EXPECT_EQ(tipos(l), QStringLiteral("00 10 12 20 30 30 10 12 90"));
    const QString r20 = l[3];
    EXPECT_EQ(campo(r20, 1, 32), QStringLiteral("20") + "1" + "11222333000181" + "1" + "44555666000199");
    EXPECT_EQ(campo(r20, 54, 93), QStringLiteral("TOMADORA SAO JOSE") + b(23));
    EXPECT_EQ(campo(r20, 194, 197), b(4));
    EXPECT_EQ(campo(r20, 198, 212), QStringLiteral("000000000006204"));
    EXPECT_EQ(campo(r20, 243, 257), QStringLiteral("000000000110000"));
    for (int i : {4, 5}) EXPECT_EQ(campo(l[i], 18, 32), QStringLiteral("144555666000199"));
}

TEST_F(SefipBanco, SemMovimentoNaoGravaNada) {
    const int f = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    (void)f;
    EXPECT_EQ(gera(opcoes(), {filial}).situacao, Resultado::Situacao::SemMovimento);
    EXPECT_EQ(gera(opcoes(), {}).situacao, Resultado::Situacao::SemMovimento);
    EXPECT_FALSE(QFile::exists(caminhoArquivo()));
}

TEST_F(SefipBanco, ErroDeUmRegistroMantemOArquivoAnterior) {
    const int f = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    bases(f, {{909, "1000.00"}});
    {
        QFile antigo(caminhoArquivo());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("arquivo anterior\r\n");
    }
    emTransacao(db(), [&] {
        exec("CREATE OR ALTER PROCEDURE FO_SP_SEFIP_12 (IN_ID_FILIAL INTEGER) RETURNS (CNPJ VARCHAR(18)) AS "
             "BEGIN CNPJ = 1 / 0; SUSPEND; END");
    });
    TelaSefip tela(db(), 2024, 3);
    tela.inicia(empresa);
    tela.opcoes.cnpjFornecedor = QStringLiteral("99888777000166");
    tela.pasta = pasta_;
    GravadorDeMensagens g;
    g->respostas = {true};  // the notice of a competence of the FGTS Digital
    tela.gera();
    ASSERT_EQ(g->registros.size(), 2u);  // the notice, then the error
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Erro")) << g->registros[1].texto.toStdString();
    EXPECT_TRUE(g->registros[1].texto.startsWith(QStringLiteral("Erro ao gerar registro Tipo 12\r")))
        << g->registros[1].texto.toStdString();
    EXPECT_GT(g->registros[1].texto.size(), QStringLiteral("Erro ao gerar registro Tipo 12\r").size());
    QFile antigo(caminhoArquivo());
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("arquivo anterior\r\n"));
}

// Another desktop renames the worker between the read of the records 30 and
// that of his records 32: the whole file shows the name as it was when the
// run began.
TEST_F(SefipBanco, RegistrosDeUmTrabalhadorDeUmSoMomento) {
    const int f = admiteCom(QStringLiteral("ANA ANTES"), QStringLiteral("11111111111"));
    bases(f, {{909, "1000.00"}});
    rescisao(f, QDate(2024, 3, 15), 2);
    int chamadas = 0;
    GanchoEntreLeituras = [&](const char* registro) {
        ASSERT_STREQ(registro, "32");
        ++chamadas;
        QSqlDatabase outra = abrirBanco(caminhoBanco(), QStringLiteral("sefip_outra"));
        executar(outra, QStringLiteral("UPDATE FO_FUNCIONARIOS SET FUNNOM = 'BEATRIZ DEPOIS' WHERE ID_FUNCIONARIO = ?"), {f});
        outra = QSqlDatabase();
        fecharBanco(QStringLiteral("sefip_outra"));
    };
    const Resultado r = gera(opcoes(), {filial});
    GanchoEntreLeituras = nullptr;
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
    EXPECT_EQ(chamadas, 1);
    const QStringList l = linhas();
    ASSERT_EQ(tipos(l), QStringLiteral("00 10 12 30 32 90")) << tipos(l).toStdString();
    EXPECT_TRUE(l[3].contains(QStringLiteral("ANA ANTES"))) << l[3].toStdString();
    EXPECT_TRUE(l[4].contains(QStringLiteral("ANA ANTES"))) << l[4].toStdString();
    EXPECT_EQ(escalar("SELECT FUNNOM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {f}).toString(),
              QStringLiteral("BEATRIZ DEPOIS"));
}

TEST_F(SefipBanco, CancelarNaoGravaNada) {
    const int f = admiteCom(QStringLiteral("ANA"), QStringLiteral("11111111111"));
    bases(f, {{909, "1000.00"}});
    Pedido p;
    p.opcoes = opcoes();
    p.responsavel = 1;
    p.filiais = {{filial, false}};
    p.caminho = caminhoArquivo();
    std::atomic<bool> cancelar{true};
    EXPECT_EQ(GeraArquivo(db(), p, {}, &cancelar).situacao, Resultado::Situacao::Cancelado);
    EXPECT_FALSE(QFile::exists(caminhoArquivo()));
}

}  // namespace
}  // namespace zorv::teste

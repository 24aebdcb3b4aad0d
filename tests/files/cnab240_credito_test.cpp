// The credit file run over a calculated month: the fixture's file, one file
// per establishment with its own credits read by position, the refusals in
// their order, payees left out or missing their bank data, the
// file names of the 13th-salary instalments and a failing record that
// leaves an older file untouched.
#include "fixture_calculo.h"

#include "cnab240_credito.h"
#include "mensagens.h"

#include <QDir>
#include <QFile>

namespace zorv::teste {
namespace {

using namespace zorv::cnab240;

QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

class Cnab240Credito : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'Banco do Brasil', '001')");
        exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (901, 901, 'CENTRO', '1234')");
        exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (902, 901, 'PAULISTA', '4321')");
        const QVariant saoPaulo = escalar("SELECT CMUCOD FROM MUNICIPIOS WHERE COD_IBGE = '3550308'");
        exec("UPDATE FILIAIS SET TIPO_INSCRICAO = 1, CNPJ_CPF = '11.222.333/0001-81', NOME_FILIAL = 'Empresa Exemplo Ltda', "
             "BANCO_AGENCIA = 901, BANCO_CONTA = '98765-4', BANCO_CONVENIO = '123456', ENDERECO = 'Avenida Paulista', "
             "NUMERO = 12, CEP = '01310-100', UF = 'SP', COD_MUNICIPIO = ? WHERE ID_FILIAL = ?",
             {saoPaulo, filial});
        // Admitted out of name order: the file follows the names.
        carla = credito("CARLA", "0.01", "1111-2");
        ana = credito("ANA", "100.00", "123456");
        bruno = credito("BRUNO", "2500.50", "12345-6");
        pasta_ = pasta() + QStringLiteral("/saida");
    }

    int credito(const char* nome, const char* valor, const char* conta, int movimento = 1, int mes = 4) {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        const int id = admite(a);
        alteraFuncionario(id, QStringLiteral("FUNAGE"), 902);
        alteraFuncionario(id, QStringLiteral("FUNCCO"), QString::fromLatin1(conta));
        alteraFuncionario(id, QStringLiteral("FUNCCC"), 1);
        alteraFuncionario(id, QStringLiteral("FUNCPF"), QStringLiteral("111.444.777-35"));
        liquido(id, valor, movimento, mes);
        return id;
    }

    void liquido(int funcionario, const char* valor, int movimento = 1, int mes = 4) {
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) "
             "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), f.ID_FUNCIONARIO, 905, 2024, ?, ?, e.ID_FO_EVENTOS, "
             "f.ID_EMPRESA, f.ID_FILIAL, 0, 0, " + QString::fromLatin1(kNum) +
                 " FROM FO_FUNCIONARIOS f JOIN FO_EVENTOS e ON e.ID_EMPRESA = f.ID_EMPRESA AND e.PROCOD = 905 "
                 "WHERE f.ID_FUNCIONARIO = ?",
             {mes, movimento, texto(M(valor)), funcionario});
    }

    PedidoCredito pedido(int movimento = 1, int mes = 4) {
        PedidoCredito p;
        p.empresa = empresa;
        p.filial = filial;
        p.ano = 2024;
        p.mes = mes;
        p.movimento = movimento;
        p.pagamento = QDate(2024, 4, 5);
        p.pasta = pasta_;
        return p;
    }

    QStringList linhasDe(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QString t = QString::fromLatin1(f.readAll());
        QStringList l = t.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }

    QStringList arquivos() { return QDir(pasta_).entryList(QDir::Files); }

    int ana = 0, bruno = 0, carla = 0;
    QString pasta_;
};

TEST_F(Cnab240Credito, ArquivoDoMesComOsCreditosEmOrdemDeNome) {
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
    EXPECT_TRUE(r.imprimeLista());
    EXPECT_EQ(r.caminho, pasta_ + QStringLiteral("/CNAB_240_01042024_1_000001.TXT"));
    ASSERT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Arquivo gerado em:\r\n") + r.caminho});

    const QStringList l = linhasDe(r.caminho);
    ASSERT_EQ(l.size(), 7);
    for (const QString& x : l) EXPECT_EQ(x.size(), 240);
    EXPECT_EQ(campo(l[0], 18, 18), QStringLiteral("2"));
    EXPECT_EQ(campo(l[0], 19, 32), QStringLiteral("11222333000181"));
    EXPECT_EQ(campo(l[0], 33, 52), QStringLiteral("123456              "));
    EXPECT_EQ(campo(l[0], 53, 72), QStringLiteral("01234 0000000987654 "));
    EXPECT_EQ(campo(l[0], 73, 132), QStringLiteral("EMPRESA EXEMPLO LTDA          BANCO DO BRASIL               "));
    EXPECT_EQ(campo(l[0], 158, 166), QStringLiteral("000001089"));
    EXPECT_EQ(campo(l[1], 143, 222),
              QStringLiteral("AVENIDA PAULISTA              00012               SAO PAULO           01310100SP"));
    const char* nomes[] = {"ANA", "BRUNO", "CARLA"};
    const char* valores[] = {"000000000010000", "000000000250050", "000000000000001"};
    const char* contas[] = {"0000000123456", "0000000123456", "0000000011112"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nomes[i]);
        const QString& s = l[2 + i];
        EXPECT_EQ(campo(s, 1, 14), QStringLiteral("00100013%1A").arg(i + 1, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(campo(s, 21, 28), QStringLiteral("00104321"));
        EXPECT_EQ(campo(s, 30, 42), QString::fromLatin1(contas[i]));
        EXPECT_EQ(campo(s, 44, 73).trimmed(), QString::fromLatin1(nomes[i]));
        EXPECT_EQ(campo(s, 74, 93), QStringLiteral("11144477735         "));
        EXPECT_EQ(campo(s, 94, 101), QStringLiteral("05042024"));
        EXPECT_EQ(campo(s, 155, 162), QStringLiteral("05042024"));
        EXPECT_EQ(campo(s, 120, 134), QString::fromLatin1(valores[i]));
        EXPECT_EQ(campo(s, 163, 177), QString::fromLatin1(valores[i]));
        EXPECT_EQ(campo(s, 135, 154), QStringLiteral("123456              "));
    }
    EXPECT_EQ(campo(l[5], 18, 41), QStringLiteral("000005000000000000260051"));
    EXPECT_EQ(campo(l[6], 18, 29), QStringLiteral("000001000007"));
}

// The bank's name as the template ships it, whole up to 150 characters:
// the header's "nome do banco" (positions 103 to 132) takes its first 30,
// in capitals without accents, and nothing after it moves.
TEST_F(Cnab240Credito, NomeLongoDoBancoCortadoNoCabecalho) {
    exec("UPDATE FO_BANCOS SET BANNOM = 'Cooperativa Central de Crédito, Poupança e Investimento de Mato Grosso "
         "do Sul, Goiás, Distrito Federal e Tocantins - Central Sicredi Brasil Central' WHERE BANCOD = 901");
    ASSERT_GT(escalar("SELECT CHAR_LENGTH(BANNOM) FROM FO_BANCOS WHERE BANCOD = 901").toInt(), 140);
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
    const QStringList l = linhasDe(r.caminho);
    ASSERT_EQ(l.size(), 7);
    for (const QString& x : l) EXPECT_EQ(x.size(), 240);
    EXPECT_EQ(campo(l[0], 73, 132), QStringLiteral("EMPRESA EXEMPLO LTDA          COOPERATIVA CENTRAL DE CREDITO"));
    EXPECT_EQ(campo(l[0], 133, 143), QStringLiteral("          1"));
    EXPECT_EQ(campo(l[0], 158, 240),
              QStringLiteral("000001089") + QString(5, QLatin1Char('0')) + QString(69, QLatin1Char(' ')));
}

TEST_F(Cnab240Credito, CadaEstabelecimentoComSeusCreditosEASuaConta) {
    // A branch with its own account and address; DIEGO works there.
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, BANCO_AGENCIA, "
         "BANCO_CONTA, BANCO_CONVENIO, ENDERECO, NUMERO, CEP, UF) "
         "VALUES (902, ?, 2, 'Filial Sul', 1, '11.222.333/0002-62', 902, '55555-5', '654321', 'Rua do Porto', 7, "
         "'90010-000', 'RS')",
         {empresa});
    Admissao a;
    a.nome = QStringLiteral("DIEGO");
    a.filial = 902;
    const int diego = admite(a);
    alteraFuncionario(diego, QStringLiteral("FUNAGE"), 901);
    alteraFuncionario(diego, QStringLiteral("FUNCCO"), QStringLiteral("7777-7"));
    alteraFuncionario(diego, QStringLiteral("FUNCCC"), 1);
    alteraFuncionario(diego, QStringLiteral("FUNCPF"), QStringLiteral("222.333.444-05"));
    liquido(diego, "800.00");

    // Written for each establishment in turn, as the screen does with the
    // working establishment; with two establishments each name has its code.
    GravadorDeMensagens g;
    const ResultadoCredito matriz = GeraArquivoCredito(db(), pedido());
    PedidoCredito p = pedido();
    p.filial = 902;
    const ResultadoCredito sul = GeraArquivoCredito(db(), p);
    ASSERT_EQ(matriz.situacao, ResultadoCredito::Situacao::Gerado);
    ASSERT_EQ(sul.situacao, ResultadoCredito::Situacao::Gerado);
    // Both debit accounts at the same bank: one sequence for the company.
    EXPECT_EQ(QFileInfo(matriz.caminho).fileName(), QStringLiteral("CNAB_240_01042024_1_000001_EST1.TXT"));
    EXPECT_EQ(QFileInfo(sul.caminho).fileName(), QStringLiteral("CNAB_240_01042024_1_000002_EST2.TXT"));
    EXPECT_EQ(arquivos().size(), 2);
    EXPECT_EQ(matriz.creditos, 3);
    EXPECT_EQ(sul.creditos, 1);

    struct Caso {
        int linha, ini, fim;
        const char* esperado;
    };
    // The branch's file: its inscription, agency, account and agreement, its
    // address with the number zero-filled, DIEGO's credit alone and the
    // trailers' counts and total of that one credit.
    const QStringList l = linhasDe(sul.caminho);
    ASSERT_EQ(l.size(), 5);
    for (const Caso& k : std::vector<Caso>{
             {0, 19, 32, "11222333000262"},
             {0, 33, 52, "654321              "},
             {0, 53, 58, "04321 "},
             {0, 59, 71, "0000000555555"},
             {0, 73, 102, "FILIAL SUL                    "},
             {1, 19, 32, "11222333000262"},
             {1, 143, 172, "RUA DO PORTO                  "},
             {1, 173, 177, "00007"},
             {1, 213, 222, "90010000RS"},
             {2, 9, 14, "00001A"},
             {2, 21, 28, "00101234"},
             {2, 30, 42, "0000000077777"},
             {2, 44, 73, "DIEGO                         "},
             {2, 74, 93, "22233344405         "},
             {2, 120, 134, "000000000080000"},
             {2, 135, 154, "654321              "},
             {2, 163, 177, "000000000080000"},
             {3, 18, 23, "000003"},
             {3, 24, 41, "000000000000080000"},
             {4, 18, 29, "000001000005"},
         }) {
        SCOPED_TRACE(std::to_string(k.linha) + ": " + std::to_string(k.ini) + "-" + std::to_string(k.fim));
        EXPECT_EQ(campo(l[k.linha], k.ini, k.fim), QString::fromLatin1(k.esperado));
    }
    // The head office's file keeps its three credits, without DIEGO's.
    const QStringList m = linhasDe(matriz.caminho);
    ASSERT_EQ(m.size(), 7);
    for (const Caso& k : std::vector<Caso>{
             {0, 19, 32, "11222333000181"},
             {1, 173, 177, "00012"},
             {5, 18, 41, "000005000000000000260051"},
             {6, 18, 29, "000001000007"},
         }) {
        SCOPED_TRACE(std::to_string(k.linha) + ": " + std::to_string(k.ini) + "-" + std::to_string(k.fim));
        EXPECT_EQ(campo(m[k.linha], k.ini, k.fim), QString::fromLatin1(k.esperado));
    }
    for (const QString& x : m) EXPECT_FALSE(x.contains(QStringLiteral("DIEGO")));
}

// Each file takes the next sequence of its company and bank, in the header
// and in the name, so a second run no longer replaces the first; a failed
// run takes no number; another company's numbers are its own; a name that
// repeats (its row deleted) is replaced only after a yes.
TEST_F(Cnab240Credito, SequenciaPorEmpresaEBancoNoCabecalhoENoNome) {
    struct Execucao {
        const char* arquivo;
        const char* sequencia;  // header 158-163
    };
    for (const Execucao& e : {Execucao{"CNAB_240_01042024_1_000001.TXT", "000001"},
                              Execucao{"CNAB_240_01042024_1_000002.TXT", "000002"}}) {
        GravadorDeMensagens g;
        g->respostas = {true};  // another file of the month: yes
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(QFileInfo(r.caminho).fileName(), QString::fromLatin1(e.arquivo));
        EXPECT_EQ(campo(linhasDe(r.caminho)[0], 158, 163), QString::fromLatin1(e.sequencia));
    }
    EXPECT_EQ(arquivos().size(), 2);
    EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 2);
    EXPECT_EQ(UltimaSequencia(db(), empresa + 1, QStringLiteral("001")), 0);
    EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("237")), 0);

    // A run that writes no file takes no number.
    {
        GravadorDeMensagens g;
        EXPECT_EQ(GeraArquivoCredito(db(), pedido(1, 5)).situacao, ResultadoCredito::Situacao::SemCredito);
    }
    EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 2);

    // Its row gone, the number starts again at 1 and meets the first file:
    // "No" keeps it and takes no number, "Yes" replaces it.
    exec("DELETE FROM SI_PARAMETROS WHERE PARAMETRO = ?", {ParametroSequencia(empresa, QStringLiteral("001"))});
    const QString primeiro = pasta_ + QStringLiteral("/CNAB_240_01042024_1_000001.TXT");
    QFile::remove(primeiro);
    QFile::remove(pasta_ + QStringLiteral("/CNAB_240_01042024_1_000002.TXT"));
    {
        QFile f(primeiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("primeiro\r\n");
    }
    const QString pergunta = QStringLiteral("O arquivo ") + QDir::toNativeSeparators(primeiro) +
                             QStringLiteral(" já existe.\r\nDeseja substituí-lo?");
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::Cancelado);
        EXPECT_FALSE(r.imprimeLista());
        EXPECT_EQ(g->textos(), std::vector<QString>{pergunta});
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(linhasDe(primeiro), QStringList{QStringLiteral("primeiro")});
        EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 0);
    }
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(r.caminho, primeiro);
        EXPECT_EQ(linhasDe(primeiro).size(), 7);
        EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 1);
    }
}

TEST_F(Cnab240Credito, RecusasNaOrdemSemArquivo) {
    // The refusal names the screens, tab and box where the bank data is kept.
    const QString menu = QStringLiteral(
        "\r\nEm Cadastro -> Empresas, aba \"1 - Geral\", dê um duplo clique no estabelecimento em \"Estabelecimentos da "
        "empresa\" e preencha, na aba \"3 - Folha\", o quadro \"Banco pagamento salário\" (agência, C.Corrente/DV e "
        "convênio).");
    struct Caso {
        const char* nome;
        const char* sql;  // applied to the establishment
        int filial;       // 0: the fixture's
        bool semData;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        // The date first, even with the bank missing too.
        {"data", "UPDATE FILIAIS SET BANCO_AGENCIA = NULL WHERE ID_FILIAL = ?", 0, true,
         QStringLiteral("Informe a data de pagamento!")},
        {"banco", "UPDATE FILIAIS SET BANCO_AGENCIA = NULL, BANCO_CONTA = NULL WHERE ID_FILIAL = ?", 0, false,
         QStringLiteral("Cadastre o banco!") + menu},
        {"conta", "UPDATE FILIAIS SET BANCO_CONTA = '  ', BANCO_CONVENIO = NULL WHERE ID_FILIAL = ?", 0, false,
         QStringLiteral("Cadastre a conta do banco!") + menu},
        {"convênio", "UPDATE FILIAIS SET BANCO_CONVENIO = ' ' WHERE ID_FILIAL = ?", 0, false,
         QStringLiteral("Cadastre o convênio do banco!") + menu},
        {"todos os estabelecimentos", nullptr, -1, false,
         QStringLiteral("O arquivo de crédito é gerado por estabelecimento, a débito da conta bancária de cada um.\r\n"
                        "Selecione o estabelecimento e gere o arquivo; depois repita para cada um dos outros.")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("UPDATE FILIAIS SET BANCO_AGENCIA = 901, BANCO_CONTA = '98765-4', BANCO_CONVENIO = '123456' "
             "WHERE ID_FILIAL = ?", {filial});
        if (k.sql) exec(QString::fromUtf8(k.sql), {filial});
        PedidoCredito p = pedido();
        if (k.filial) p.filial = k.filial;
        if (k.semData) p.pagamento = QDate();
        GravadorDeMensagens g;
        const ResultadoCredito r = GeraArquivoCredito(db(), p);
        EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::Recusado);
        EXPECT_FALSE(r.imprimeLista());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(g->registros[0].texto, k.mensagem);
        EXPECT_TRUE(arquivos().isEmpty());
    }
}

TEST_F(Cnab240Credito, SemCreditoAvisaEImprimeALista) {
    // Nothing for the fortnightly advance of April.
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido(Adiantamento));
    EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::SemCredito);
    EXPECT_TRUE(r.imprimeLista());
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral(
                               "Movimento sem cálculos ou funcionário não gera crédito!\r\n"
                               "Em Cadastro -> Funcionários, aba \"3 - Dados pessoais\", quadro \"Conta corrente\": marque \"Gera crédito em "
                             "conta corrente\" e informe o número da conta e o banco/agência.")});
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(Cnab240Credito, OutrasFormasFicamForaEFavorecidoSemContaRecusaOArquivo) {
    // Paid another way: never in the file.
    const int davi = credito("DAVI", "700.00", "5555-5");
    alteraFuncionario(davi, QStringLiteral("FUNCCC"), 0);
    {
        GravadorDeMensagens g;
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        const QStringList l = linhasDe(r.caminho);
        ASSERT_EQ(l.size(), 7);
        for (const QString& x : l) EXPECT_FALSE(x.contains(QStringLiteral("DAVI")));
        QFile::remove(r.caminho);
    }
    // Credited but without account or agency: all of them in one box.
    const int edu = credito("EDU", "10.00", "5555-5");
    exec("UPDATE FO_FUNCIONARIOS SET FUNCCO = NULL WHERE ID_FUNCIONARIO = ?", {edu});
    exec("UPDATE FO_FUNCIONARIOS SET FUNAGE = NULL WHERE ID_FUNCIONARIO = ?", {ana});
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::Pendente);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("Funcionários sem banco, agência ou conta corrente:\r\nANA\r\nEDU\r\n\r\n"
                             "Em Cadastro -> Funcionários, aba \"3 - Dados pessoais\", quadro \"Conta corrente\": marque \"Gera crédito em "
                             "conta corrente\" e informe o número da conta e o banco/agência."));
    EXPECT_TRUE(arquivos().isEmpty());
}

// A second file of the same month, movement and establishment is written
// only after a question whose default is no; a file of another company (its
// header names another account) in the same folder asks nothing.
TEST_F(Cnab240Credito, SegundoArquivoDoMesSoDepoisDePergunta) {
    QString primeiro;
    {
        GravadorDeMensagens g;
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        primeiro = r.caminho;
        EXPECT_EQ(g->registros.size(), 1u);  // only "Arquivo gerado em"
    }
    {
        GravadorDeMensagens g;  // the default answer: no
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::Cancelado);
        EXPECT_FALSE(r.imprimeLista());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(g->registros[0].texto,
                  QStringLiteral("Já foi gerado arquivo de crédito deste estabelecimento para Abril/2024 neste cálculo:\r\n"
                                 "CNAB_240_01042024_1_000001.TXT\r\n\r\nUm novo arquivo, CNAB_240_01042024_1_000002.TXT, "
                                 "pagará de novo os mesmos créditos se os dois forem enviados ao banco.\r\n"
                                 "Deseja gerar outro arquivo?"));
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("CNAB_240_01042024_1_000001.TXT")});
        EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 1);
    }
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("CNAB_240_01042024_1_000002.TXT"));
        EXPECT_EQ(g->registros.size(), 2u);
    }
    // Only another company's file of the month in the folder: no question.
    QStringList l = linhasDe(primeiro);
    for (const QString& nome : arquivos()) QFile::remove(pasta_ + QLatin1Char('/') + nome);
    l[0].replace(18, 14, QStringLiteral("99888777000166"));
    {
        QFile f(pasta_ + QStringLiteral("/CNAB_240_01042024_1_000007.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(l.join(QStringLiteral("\r\n")).toLatin1());
    }
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Arquivo gerado em:\r\n") + r.caminho});
}

// Employees with a net pay who are not paid by credit are named, with
// matrícula and amount, after the file is written (and in the refusal when
// no one is credited).
TEST_F(Cnab240Credito, FuncionariosForaDoArquivoListadosNoFim) {
    const int davi = credito("DAVI", "700.00", "5555-5");
    alteraFuncionario(davi, QStringLiteral("FUNCCC"), 0);
    alteraFuncionario(davi, QStringLiteral("FUNMAT"), QStringLiteral("0042"));
    const int eva = credito("EVA", "1234.5", "");
    exec("UPDATE FO_FUNCIONARIOS SET FUNCCC = 0, FUNMAT = NULL WHERE ID_FUNCIONARIO = ?", {eva});
    const QString fora = QStringLiteral(
        "Funcionários com líquido a receber que não geram crédito em conta corrente e ficaram fora do arquivo (pague-os "
        "por outra forma):\r\nDAVI (matrícula 0042): R$ 700,00\r\nEVA: R$ 1.234,50\r\n\r\nPara incluí-los: Em "
        "Cadastro -> Funcionários, aba \"3 - Dados pessoais\", quadro \"Conta corrente\": marque \"Gera crédito em "
        "conta corrente\" e informe o número da conta e o banco/agência.");
    {
        GravadorDeMensagens g;
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(r.creditos, 3);
        ASSERT_EQ(g->registros.size(), 2u);
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Arquivo gerado em:\r\n") + r.caminho);
        EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(g->registros[1].texto, fora);
    }
    // No one credited: the refusal names them too.
    for (int f : {ana, bruno, carla}) alteraFuncionario(f, QStringLiteral("FUNCCC"), 0);
    exec("UPDATE FO_FUNCIONARIOS SET FUNMAT = NULL WHERE ID_FUNCIONARIO IN (?, ?, ?)", {ana, bruno, carla});
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::SemCredito);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_TRUE(g->registros[0].texto.startsWith(
        QStringLiteral("Movimento sem cálculos ou funcionário não gera crédito!\r\nFuncionários com líquido a receber")));
    for (const char* n : {"ANA: R$ 100,00", "BRUNO: R$ 2.500,50", "CARLA: R$ 0,01", "DAVI (matrícula 0042): R$ 700,00"})
        EXPECT_TRUE(g->registros[0].texto.contains(QString::fromUtf8(n))) << n;
}

TEST_F(Cnab240Credito, ParcelasDoDecimoTerceiroDeMarco) {
    EXPECT_EQ(NomeArquivo(2024, 3, 131, 7), QStringLiteral("CNAB_240_01032024_131_000007.TXT"));
    EXPECT_EQ(NomeArquivo(2024, 3, 131, 7, 2), QStringLiteral("CNAB_240_01032024_131_000007_EST2.TXT"));
    struct Caso {
        int opcao;
        const char* arquivo;
    };
    for (const Caso& k :
         std::vector<Caso>{{2, "CNAB_240_01032024_131_000001.TXT"}, {3, "CNAB_240_01032024_132_000002.TXT"}}) {
        const int movimento = MovimentoDaOpcao(k.opcao);
        liquido(bruno, movimento == 131 ? "1500.00" : "1250.25", movimento, 3);
        GravadorDeMensagens g;
        const ResultadoCredito r = GeraArquivoCredito(db(), pedido(movimento, 3));
        ASSERT_EQ(r.situacao, ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(QFileInfo(r.caminho).fileName(), QString::fromLatin1(k.arquivo));
        const QStringList l = linhasDe(r.caminho);
        ASSERT_EQ(l.size(), 5);
        EXPECT_EQ(campo(l[2], 120, 134),
                  QString::fromLatin1(movimento == 131 ? "000000000150000" : "000000000125025"));
    }
}

TEST_F(Cnab240Credito, SegmentoQueFalhaDeixaArquivoAnteriorIntacto) {
    QDir().mkpath(pasta_);
    const QString caminho = pasta_ + QStringLiteral("/CNAB_240_01042024_1_000001.TXT");
    const QByteArray anterior("arquivo anterior\r\n");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
    }
    // BRUNO's agency has six digits: the five of the field would credit
    // another agency.
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (903, 901, 'NOVA', '123456')");
    alteraFuncionario(bruno, QStringLiteral("FUNAGE"), 903);
    GravadorDeMensagens g;
    const ResultadoCredito r = GeraArquivoCredito(db(), pedido());
    EXPECT_EQ(r.situacao, ResultadoCredito::Situacao::Erro);
    EXPECT_FALSE(r.imprimeLista());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("Segmento A do arquivo não gerado!\r\nAgência do favorecido com mais de 5 dígitos: 123456."));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), anterior);
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("CNAB_240_01042024_1_000001.TXT")});
    EXPECT_EQ(UltimaSequencia(db(), empresa, QStringLiteral("001")), 0);
}

}  // namespace
}  // namespace zorv::teste

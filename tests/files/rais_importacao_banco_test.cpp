// The RAIS import into the database: a file written from the fixture's
// payroll imported back, new companies and establishments, employees found
// by PIS or, without one, by CPF and birth date, and the companies refused.
#include "fixture_calculo.h"

#include "mensagens.h"
#include "rais.h"
#include "rais_importacao.h"
#include "texto_ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zorv::teste {
namespace {

using namespace zorv::rais;

class ImportaRaisTeste : public FixtureCalculo {
protected:
    int conta(const char* tabela) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    static Trabalhador trabalhador(const char* pis, const char* nome) {
        Trabalhador t;
        t.pis = QString::fromLatin1(pis);
        t.nome = QString::fromLatin1(nome);
        t.nascimento = QDate(1990, 2, 3);
        t.nacionalidade = QStringLiteral("10");
        t.anoChegada = 2001;
        t.instrucao = QStringLiteral("7");
        t.cpf = QStringLiteral("52998224725");
        t.ctps = QStringLiteral("12345");
        t.serie = QStringLiteral("001");
        t.admissao = QDate(2015, 6, 1);
        t.tipoSalario = QStringLiteral("1");
        t.vinculo = QStringLiteral("10");
        t.cor = QStringLiteral("2");
        t.sexo = QStringLiteral("F");
        return t;
    }
    static QByteArray arquivo(const std::vector<std::pair<Estabelecimento, std::vector<Trabalhador>>>& dados) {
        Opcoes o;
        o.anoBase = 2017;
        QByteArray r = ParaWin1252(Registro0(1, {}, {}, o)) + "\r\n";
        int seq = 1;
        for (const auto& [e, ts] : dados) {
            r += ParaWin1252(Registro1(++seq, e, o)) + "\r\n";
            for (const Trabalhador& t : ts) r += ParaWin1252(Registro2(++seq, e.cnpj, t)) + "\r\n";
        }
        return r;
    }
};

TEST_F(ImportaRaisTeste, NovaEmpresaSimplesEstabelecimentoEFuncionarios) {
    Estabelecimento e;
    e.cnpj = QStringLiteral("44555666000177");
    e.razaoSocial = QStringLiteral("Oficina Beta");
    e.numero = QStringLiteral("12");
    // A mobile number fills the 9 digits of the field.
    e.telefone = QStringLiteral("41988887777");
    e.simples = 4;  // written "1"
    Trabalhador semSexo = trabalhador("10987654321", "CARLOS");
    semSexo.sexo = QString();
    LeituraRais l;
    l.le(arquivo({{e, {trabalhador("12345678901", "ANA"), semSexo}}}));
    const int empresasAntes = conta("EMPRESAS");
    GravadorDeMensagens g;
    const ResultadoImportacao r = ImportaRais(db(), l);
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Importação finalizada. Favor conferir e completar as informações.")});
    EXPECT_EQ(r.empresas, 1);
    EXPECT_EQ(r.funcionarios, 2);
    EXPECT_EQ(conta("EMPRESAS"), empresasAntes + 1);
    const int filial = escalar("SELECT ID_FILIAL FROM FILIAIS WHERE CNPJ_CPF = '44.555.666/0001-77'").toInt();
    ASSERT_GT(filial, 0);
    EXPECT_EQ(escalar("SELECT E.FEDTIPOTRIBUTACAO || ';' || F.PERC_FPAS || ';' || F.COD_GPS || ';' || F.FONE1 || ';' || F.NUMERO "
                      "FROM FILIAIS F JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA WHERE F.ID_FILIAL = ?",
                      {filial})
                  .toString(),
              QStringLiteral("4;0.00;2003;(41)988887777;12"));
    EXPECT_EQ(escalar("SELECT FUNNOM || ';' || FUNNCT || ';' || FUNCHE || ';' || FUNCPF || ';' || FUNCTP || ';' || FUNSER || ';' "
                      "|| FUNADM || ';' || FUNSEX || ';' || FUNESC || ';' || FUNCAT FROM FO_FUNCIONARIOS WHERE FUNPIS = '12345678901'")
                  .toString(),
              QStringLiteral("ANA;1990-02-03;2001-01-01;529.982.247-25;00012345;00001;2015-06-01;F;07;101"));
    EXPECT_EQ(escalar("SELECT TRIM(FUNSEX) FROM FO_FUNCIONARIOS WHERE FUNPIS = '10987654321'").toString(), QString());
}

TEST_F(ImportaRaisTeste, RaizConhecidaPisConhecidoEEmpresaRecusada) {
    // The fixture's establishment is 11.222.333/0001-81.
    const int movido = admite();
    alteraFuncionario(movido, QStringLiteral("FUNPIS"), QStringLiteral("12345678901"));
    Estabelecimento nova;
    nova.cnpj = QStringLiteral("11222333000262");  // same root, new establishment
    nova.razaoSocial = QStringLiteral("Filial Dois");
    Estabelecimento mesma;
    mesma.cnpj = QStringLiteral("11222333000181");
    mesma.razaoSocial = QStringLiteral("Matriz");
    Estabelecimento recusada;
    recusada.cnpj = QStringLiteral("77888999000100");
    recusada.razaoSocial = QStringLiteral("Recusada");
    Trabalhador semNacionalidade = trabalhador("55555555555", "SEM NACIONALIDADE");
    semNacionalidade.nacionalidade.clear();  // a new employee without it is refused
    Estabelecimento depois;
    depois.cnpj = QStringLiteral("12121212000112");
    depois.razaoSocial = QStringLiteral("Depois");
    QByteArray conteudo = arquivo({{nova, {trabalhador("12345678901", "MOVIDO")}},
                                   {mesma, {trabalhador("22222222222", "NOVO NA MATRIZ")}},
                                   {recusada, {trabalhador("33333333333", "OK"), semNacionalidade}},
                                   {depois, {trabalhador("44444444444", "DEPOIS")}}});
    // Written, an empty nationality is "00"; a file from elsewhere may
    // leave positions 95-96 blank.
    const qsizetype inicio = conteudo.lastIndexOf('\n', conteudo.indexOf("SEM NACIONALIDADE")) + 1;
    conteudo.replace(inicio + 94, 2, "  ");
    LeituraRais l;
    l.le(conteudo);
    const int empresasAntes = conta("EMPRESAS");
    const int filiaisAntes = conta("FILIAIS");
    GravadorDeMensagens g;
    const ResultadoImportacao r = ImportaRais(db(), l);
    EXPECT_EQ(r.empresas, 3);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("77.888.999/0001-00 - Recusada")});
    ASSERT_EQ(g->registros.size(), 3u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    // The refused record by its line (0, 1, 2, 1, 2, 1, 2, 2), PIS and name.
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("77.888.999/0001-00 - Recusada:\r\nLinha 8, PIS 55555555555, SEM NACIONALIDADE: falta no arquivo: "
                             "nacionalidade. Corrija o arquivo ou exclua o funcionário da importação."));
    EXPECT_EQ(g->registros[2].texto, QStringLiteral("Importação finalizada. Favor conferir e completar as informações."));
    // The root's company got one establishment more; "Depois" is new.
    EXPECT_EQ(conta("EMPRESAS"), empresasAntes + 1);
    EXPECT_EQ(conta("FILIAIS"), filiaisAntes + 2);
    const int filialNova = escalar("SELECT ID_FILIAL FROM FILIAIS WHERE CNPJ_CPF = '11.222.333/0002-62'").toInt();
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM FILIAIS WHERE ID_FILIAL = ?", {filialNova}).toInt(), empresa);
    EXPECT_EQ(escalar("SELECT ID_FILIAL || ';' || FUNNOM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {movido}).toString(),
              QStringLiteral("%1;MOVIDO").arg(filialNova));
    EXPECT_EQ(escalar("SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE FUNPIS = '22222222222'").toInt(), filial);
    // Nothing of the refused company.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPIS = '33333333333'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FILIAIS WHERE CNPJ_CPF = '77.888.999/0001-00'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPIS = '44444444444'").toInt(), 1);
}

TEST_F(ImportaRaisTeste, SemPisCasaPorCpfENascimentoNoEstabelecimentoEReimportarNaoDuplica) {
    // The fixture's establishment 11.222.333/0001-81 and a second one of
    // the same company, each with an employee.
    const int filial2 = 902;
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 2, 'FILIAL CENTRO', 1, '11.222.333/0002-62')",
         {filial2, empresa});
    const int daMatriz = admite();
    alteraFuncionario(daMatriz, QStringLiteral("FUNPIS"), QStringLiteral("12312312312"));
    alteraFuncionario(daMatriz, QStringLiteral("FUNCPF"), QStringLiteral("52998224725"));  // stored without punctuation
    alteraFuncionario(daMatriz, QStringLiteral("FUNNCT"), QDate(1990, 2, 3));
    Admissao a;
    a.filial = filial2;
    const int daFilial = admite(a);
    alteraFuncionario(daFilial, QStringLiteral("FUNCPF"), QStringLiteral("111.444.777-35"));
    alteraFuncionario(daFilial, QStringLiteral("FUNNCT"), QDate(1992, 11, 30));

    Estabelecimento matriz;
    matriz.cnpj = QStringLiteral("11222333000181");
    matriz.razaoSocial = QStringLiteral("Matriz");
    Trabalhador mesmo = trabalhador("", "NOME NOVO");  // CPF 529.982.247-25, born 03/02/1990
    Trabalhador outroEstabelecimento = trabalhador("", "DE OUTRA FILIAL");
    outroEstabelecimento.cpf = QStringLiteral("11144477735");
    outroEstabelecimento.nascimento = QDate(1992, 11, 30);
    Trabalhador novo = trabalhador("", "NOVO SEM PIS");
    novo.cpf = QStringLiteral("39053344705");
    novo.nascimento = QDate(1978, 1, 2);
    LeituraRais l;
    l.le(arquivo({{matriz, {mesmo, outroEstabelecimento, novo}}}));
    ASSERT_EQ(l.funcionarios.size(), 3u);
    ASSERT_TRUE(l.funcionarios[0].pis.isEmpty());

    const int antes = conta("FO_FUNCIONARIOS");
    GravadorDeMensagens g;
    ASSERT_TRUE(ImportaRais(db(), l).falhas.isEmpty());
    // Only the matrix's employee matches: the one of the other
    // establishment does not, the third is new.
    EXPECT_EQ(conta("FO_FUNCIONARIOS"), antes + 2);
    EXPECT_EQ(escalar("SELECT FUNNOM || ';' || FUNPIS || ';' || ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?",
                      {daMatriz})
                  .toString(),
              QStringLiteral("NOME NOVO;12312312312;%1").arg(filial));
    EXPECT_EQ(escalar("SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {daFilial}).toInt(), filial2);

    // The same file again adds nobody.
    ASSERT_TRUE(ImportaRais(db(), l).falhas.isEmpty());
    EXPECT_EQ(conta("FO_FUNCIONARIOS"), antes + 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNCPF = '390.533.447-05'").toInt(), 1);
}

TEST_F(ImportaRaisTeste, EmpresaComCadastroIncompletoRecusadaComOTexto) {
    Estabelecimento semNome;
    semNome.cnpj = QStringLiteral("55666777000188");
    Estabelecimento semCnpj;
    semCnpj.razaoSocial = QStringLiteral("SEM CNPJ");
    Estabelecimento conhecida;  // the fixture's establishment: nothing to create, the name is not needed
    conhecida.cnpj = QStringLiteral("11222333000181");
    LeituraRais l;
    l.le(arquivo({{semNome, {trabalhador("10000000001", "DA SEM NOME")}},
                  {semCnpj, {trabalhador("10000000002", "DA SEM CNPJ")}},
                  {conhecida, {trabalhador("10000000003", "DA CONHECIDA")}}}));
    const int empresas = conta("EMPRESAS"), filiais = conta("FILIAIS");
    GravadorDeMensagens g;
    const ResultadoImportacao r = ImportaRais(db(), l);
    EXPECT_EQ(r.empresas, 1);
    ASSERT_EQ(g->registros.size(), 4u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("55.666.777/0001-88:\r\nCadastro da empresa incompleto, não é possível importar"
                                                    "\r\nFalta no registro da linha 2: razão social."));
    EXPECT_EQ(g->registros[1].texto,
              QStringLiteral("00.000.000/0000-00 - SEM CNPJ:\r\nCadastro da empresa incompleto, não é possível importar"
                             "\r\nFalta no registro da linha 4: CNPJ."));
    EXPECT_EQ(conta("EMPRESAS"), empresas);
    EXPECT_EQ(conta("FILIAIS"), filiais);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPIS IN ('10000000001', '10000000002')").toInt(), 0);
    EXPECT_EQ(escalar("SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE FUNPIS = '10000000003'").toInt(), filial);
}

TEST_F(ImportaRaisTeste, ArquivoDoProprioBancoReimportadoNaoAcrescentaNada) {
    alteraRubrica(1, QStringLiteral("PRORAI"), 1);
    alteraRubrica(1, QStringLiteral("TIPO"), QStringLiteral("C"));
    std::vector<int> ids;
    for (const char* pis : {"11111111111", "22222222222", "33333333333"}) {
        const int f = admite();
        alteraFuncionario(f, QStringLiteral("FUNPIS"), QString::fromLatin1(pis));
        alteraFuncionario(f, QStringLiteral("FUNVIN"), QStringLiteral("10"));
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
             "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, 1, 2023, 5, 1, ID_FO_EVENTOS, ?, ?, 0, 0, 1500, ? "
             "FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1",
             {f, empresa, filial, QDate(2023, 5, 1), empresa});
        ids.push_back(f);
    }
    Pedido p;
    p.opcoes.anoBase = 2023;
    p.filiais = {filial};
    p.caminho = pasta() + QStringLiteral("/RAIS2023.DEC");
    ASSERT_EQ(GeraArquivo(db(), p).situacao, Resultado::Situacao::Gerado);
    LeituraRais l;
    ASSERT_TRUE(l.leArquivo(p.caminho));
    ASSERT_EQ(l.funcionarios.size(), 3u);
    const int empresas = conta("EMPRESAS"), filiais = conta("FILIAIS"), funcionarios = conta("FO_FUNCIONARIOS");
    GravadorDeMensagens g;
    const ResultadoImportacao r = ImportaRais(db(), l);
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_EQ(conta("EMPRESAS"), empresas);
    EXPECT_EQ(conta("FILIAIS"), filiais);
    EXPECT_EQ(conta("FO_FUNCIONARIOS"), funcionarios);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(escalar("SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {ids[i]}).toInt(), filial);
}

// The acceptance round trip: one company with two establishments and three
// employees written to a file, imported into a copy of the template without
// the sample company, and imported again into the source database.
TEST_F(ImportaRaisTeste, IdaEVoltaParaBancoVazioEDeVoltaAoProprio) {
    alteraRubrica(1, QStringLiteral("PRORAI"), 1);
    alteraRubrica(1, QStringLiteral("TIPO"), QStringLiteral("C"));
    const int filial2 = 902;
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 2, 'FILIAL CENTRO', 1, '11.222.333/0002-62')",
         {filial2, empresa});
    struct Pessoa {
        const char* nome;
        const char* pis;
        const char* cpf;
        QDate nascimento;
        QDate admissao;
        const char* sexo;
        const char* cor;
        const char* ctps;
        const char* serie;
        int filial;
    };
    const std::vector<Pessoa> pessoas = {
        {"JOAO DA SILVA", "12011122233", "529.982.247-25", QDate(1985, 4, 12), QDate(2019, 3, 1), "M", "2", "0012345", "00012", filial},
        {"MARIA SOUZA", "12022233344", "111.444.777-35", QDate(1992, 11, 30), QDate(2021, 7, 5), "F", "8", "0098765", "00003", filial},
        {"PEDRO ALVES", "12033344455", "390.533.447-05", QDate(1978, 1, 2), QDate(2016, 10, 17), "M", "4", "0055555", "00200", filial2},
    };
    std::vector<int> ids;
    for (const Pessoa& p : pessoas) {
        Admissao a;
        a.nome = QString::fromLatin1(p.nome);
        a.admissao = p.admissao;
        a.filial = p.filial;
        const int f = admite(a);
        alteraFuncionario(f, QStringLiteral("FUNPIS"), QString::fromLatin1(p.pis));
        alteraFuncionario(f, QStringLiteral("FUNCPF"), QString::fromLatin1(p.cpf));
        alteraFuncionario(f, QStringLiteral("FUNNCT"), p.nascimento);
        alteraFuncionario(f, QStringLiteral("FUNSEX"), QString::fromLatin1(p.sexo));
        alteraFuncionario(f, QStringLiteral("FUNCOR"), QString::fromLatin1(p.cor));
        alteraFuncionario(f, QStringLiteral("FUNCTP"), QString::fromLatin1(p.ctps));
        alteraFuncionario(f, QStringLiteral("FUNSER"), QString::fromLatin1(p.serie));
        alteraFuncionario(f, QStringLiteral("FUNVIN"), QStringLiteral("10"));
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
             "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, 1, 2023, 5, 1, ID_FO_EVENTOS, ?, ?, 0, 0, 2000, ? "
             "FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1",
             {f, empresa, p.filial, QDate(2023, 5, 1), empresa});
        ids.push_back(f);
    }
    Pedido pedido;
    pedido.opcoes.anoBase = 2023;
    pedido.filiais = {filial, filial2};
    pedido.caminho = pasta() + QStringLiteral("/RAIS2023.DEC");
    ASSERT_EQ(GeraArquivo(db(), pedido).situacao, Resultado::Situacao::Gerado);
    LeituraRais leitura;
    ASSERT_TRUE(leitura.leArquivo(pedido.caminho));
    ASSERT_EQ(leitura.funcionarios.size(), 3u);

    // Into the empty template.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vazio = QFileInfo(caminhoTemplate()).absolutePath() + QStringLiteral("/corvanta_vazio.fdb");
    const QString copia = dir.path() + QStringLiteral("/vazio.fdb");
    ASSERT_TRUE(QFile::copy(vazio, copia)) << vazio.toStdString();
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    const QString conexao = QStringLiteral("rais_ida_volta");
    {
        QSqlDatabase destino = abrirBanco(copia, conexao);
        GravadorDeMensagens g;
        const ResultadoImportacao r = ImportaRais(destino, leitura);
        EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('|')).toStdString();
        auto texto = [&](const QString& sql, const QVariantList& params = {}) {
            QSqlQuery q = executar(destino, sql, params);
            QStringList linhas;
            while (q.next()) linhas << q.value(0).toString();
            return linhas;
        };
        EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM EMPRESAS")), QStringList{QStringLiteral("1")});
        EXPECT_EQ(texto(QStringLiteral("SELECT CNPJ_CPF FROM FILIAIS ORDER BY CNPJ_CPF")),
                  (QStringList{QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.222.333/0002-62")}));
        for (const Pessoa& p : pessoas) {
            const QStringList linha = texto(
                QStringLiteral("SELECT F.FUNNOM || ';' || F.FUNNCT || ';' || F.FUNCPF || ';' || F.FUNADM || ';' || TRIM(F.FUNSEX) "
                               "|| ';' || TRIM(F.FUNCOR) || ';' || F.FUNCTP || ';' || F.FUNSER || ';' || L.CNPJ_CPF "
                               "FROM FO_FUNCIONARIOS F JOIN FILIAIS L ON L.ID_FILIAL = F.ID_FILIAL WHERE F.FUNPIS = ?"),
                {QString::fromLatin1(p.pis)});
            ASSERT_EQ(linha.size(), 1) << p.nome;
            const FuncionarioLido* lido = nullptr;
            for (const FuncionarioLido& t : leitura.funcionarios)
                if (t.pis == QLatin1String(p.pis)) lido = &t;
            ASSERT_NE(lido, nullptr) << p.nome;
            const QString cnpj = p.filial == filial ? QStringLiteral("11.222.333/0001-81") : QStringLiteral("11.222.333/0002-62");
            EXPECT_EQ(linha[0], QStringList({QString::fromLatin1(p.nome), p.nascimento.toString(Qt::ISODate),
                                             QString::fromLatin1(p.cpf), p.admissao.toString(Qt::ISODate),
                                             QString::fromLatin1(p.sexo), QString::fromLatin1(p.cor), lido->ctps,
                                             lido->serie, cnpj})
                                    .join(QLatin1Char(';')))
                << p.nome;
        }
    }
    fecharBanco(conexao);

    // Back into the source: nothing added, every key kept.
    const int empresas = conta("EMPRESAS"), filiais = conta("FILIAIS"), funcionarios = conta("FO_FUNCIONARIOS");
    GravadorDeMensagens g;
    EXPECT_TRUE(ImportaRais(db(), leitura).falhas.isEmpty());
    EXPECT_EQ(conta("EMPRESAS"), empresas);
    EXPECT_EQ(conta("FILIAIS"), filiais);
    EXPECT_EQ(conta("FO_FUNCIONARIOS"), funcionarios);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(escalar("SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {ids[i]}).toInt(), pessoas[i].filial);
}

}  // namespace
}  // namespace zorv::teste

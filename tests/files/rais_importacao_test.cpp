// Reading a RAIS file for the import: a file written by the record
// builders, read back into the rows of the import screen.
#include "rais.h"
#include "rais_importacao.h"
#include "texto_ansi.h"

#include <gtest/gtest.h>

namespace zorv::rais {
namespace {

class LeituraRaisTeste : public ::testing::Test {
protected:
    void SetUp() override {
        Opcoes o;
        o.anoBase = 2017;
        Estabelecimento a;
        a.cnpj = QStringLiteral("11222333000181");
        a.razaoSocial = QStringLiteral("Padaria São José");
        a.cep = QStringLiteral("80010-000");
        a.telefone = QStringLiteral("4133334444");
        a.proprietarios = 12;
        a.tipoInscricao = 2;  // no linked CNPJ: "3"
        a.simples = 4;
        Estabelecimento b;
        b.cnpj = QStringLiteral("44555666000177");
        b.razaoSocial = QStringLiteral("Oficina Beta");
        b.tipoInscricao = 1;
        Trabalhador t;
        t.pis = QStringLiteral("12345678901");
        t.nome = QStringLiteral("João Araújo");
        t.nascimento = QDate(1990, 2, 3);
        t.cpf = QStringLiteral("52998224725");
        t.ctps = QStringLiteral("12345");
        t.serie = QStringLiteral("001");
        t.admissao = QDate(2015, 6, 1);
        t.sexo = QStringLiteral("F");
        t.sindicato = 2;
        Trabalhador u = t;
        u.pis = QStringLiteral("10987654321");
        u.sexo = QStringLiteral("x");
        QString linha1b = Registro1(5, b, o);
        linha1b[279] = QLatin1Char('A');  // 280: a letter inside the base month
        linha1b[281] = QLatin1Char('X');  // 282: a letter as inscription type
        const QStringList linhas{Registro0(1, a.cnpj, {}, o), Registro1(2, a, o), Registro2(3, a.cnpj, t),
                                 Registro2(4, a.cnpj, u), linha1b, Registro2(6, b.cnpj, t),
                                 Registro9(7, b.cnpj, 2, 3)};
        for (const QString& l : linhas) arquivo += ParaWin1252(l) + "\r\n";
    }
    QByteArray arquivo;
};

TEST_F(LeituraRaisTeste, DuasEmpresasCadaUmaComSeusFuncionarios) {
    LeituraRais r;
    r.le(arquivo);
    ASSERT_EQ(r.empresas.size(), 2u);
    ASSERT_EQ(r.funcionarios.size(), 3u);
    const EmpresaLida& a = r.empresas[0];
    EXPECT_EQ(a.cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(a.razaoSocial, QStringLiteral("Padaria Sao Jose"));  // trimmed
    EXPECT_EQ(a.cep, QStringLiteral("80010-000"));
    // The writer zero-fills the number: 8 digits in a field of 9.
    EXPECT_EQ(a.ddd + a.fone, QStringLiteral("41033334444"));
    EXPECT_EQ(a.proprietarios, QStringLiteral("0012"));
    EXPECT_EQ(a.tipoInscricao, QStringLiteral("1"));  // "3" is above 2
    EXPECT_EQ(a.simples, QStringLiteral("1"));
    // Letters at 280 and 282 are shown as read and the reading goes on.
    EXPECT_EQ(r.empresas[1].tipoInscricao, QStringLiteral("X"));
    EXPECT_EQ(r.funcionariosDa(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(r.funcionariosDa(1), (std::vector<int>{2}));

    const FuncionarioLido& f = r.funcionarios[0];
    EXPECT_EQ(f.cnpj, a.cnpj);
    EXPECT_EQ(f.pis, QStringLiteral("12345678901"));
    EXPECT_EQ(f.nome, QStringLiteral("Joao Araujo"));
    EXPECT_EQ(f.nascimento, QStringLiteral("03/02/1990"));
    EXPECT_EQ(f.cpf, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(f.ctps, QStringLiteral("00012345"));
    EXPECT_EQ(f.serie, QStringLiteral("00001"));
    EXPECT_EQ(f.admissao, QStringLiteral("01/06/2015"));
    EXPECT_EQ(f.sexo, QStringLiteral("2"));
    EXPECT_EQ(f.sindicalizado, QStringLiteral("1"));
    EXPECT_EQ(f.categoria, QStringLiteral("01"));
    EXPECT_EQ(r.funcionarios[1].sexo, QString());  // neither M nor F: blank
}

// A TAB or NUL inside a name of a file from elsewhere is stored as a blank,
// never as a character that would later break a fixed-width file.
TEST_F(LeituraRaisTeste, NomeSemCaracteresDeControle) {
    QByteArray comControle = arquivo;
    const qsizetype inicio = comControle.indexOf("Joao Araujo");
    ASSERT_GE(inicio, 0);
    comControle[inicio + 4] = '\t';
    comControle[inicio + 11] = '\0';
    LeituraRais r;
    r.le(comControle);
    ASSERT_FALSE(r.funcionarios.empty());
    EXPECT_EQ(r.funcionarios[0].nome, QStringLiteral("Joao Araujo"));
}

TEST_F(LeituraRaisTeste, ExcluirEmpresaLevaSeusFuncionariosEReleituraSubstitui) {
    LeituraRais r;
    r.le(arquivo);
    r.excluiFuncionario(1);
    EXPECT_EQ(r.funcionariosDa(0), (std::vector<int>{0}));
    r.excluiEmpresa(0);
    ASSERT_EQ(r.empresas.size(), 1u);
    EXPECT_EQ(r.empresas[0].cnpj, QStringLiteral("44.555.666/0001-77"));
    ASSERT_EQ(r.funcionarios.size(), 1u);
    EXPECT_EQ(r.funcionariosDa(0), (std::vector<int>{0}));
    r.excluiEmpresa(5);  // nothing there: nothing happens
    r.excluiFuncionario(-1);
    EXPECT_EQ(r.funcionarios.size(), 1u);
    r.le(arquivo);
    EXPECT_EQ(r.empresas.size(), 2u);
    EXPECT_FALSE(r.leArquivo(QStringLiteral("/nao/existe/RAIS2017.DEC")));
    EXPECT_EQ(r.empresas.size(), 2u);
}

// A record of another length would be read with its fields out of place:
// the file is refused, naming the line and its length, and the rows read
// before stay.
TEST_F(LeituraRaisTeste, RegistroDeOutroTamanhoRecusaOArquivo) {
    LeituraRais r;
    ASSERT_TRUE(r.le(arquivo));
    QList<QByteArray> linhas = arquivo.split('\n');
    struct Caso {
        const char* nome;
        int indice;  // 0-based line
        QByteArray linha;
        QString erro;
    } casos[] = {
        {"registro 2 cortado", 3, linhas[3].left(300) + "\r",
         QStringLiteral("A linha 4 do arquivo tem 300 caracteres, e cada registro da RAIS tem 551. O arquivo não foi "
                        "lido: confira se é o arquivo da RAIS, completo e sem alterações.")},
        {"registro 1 com um caractere a mais", 1, linhas[1].left(551) + "X\r",
         QStringLiteral("A linha 2 do arquivo tem 552 caracteres, e cada registro da RAIS tem 551. O arquivo não foi "
                        "lido: confira se é o arquivo da RAIS, completo e sem alterações.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<QByteArray> outro = linhas;
        outro[c.indice] = c.linha;
        EXPECT_FALSE(r.le(outro.join('\n')));
        EXPECT_EQ(r.erro(), c.erro);
        EXPECT_EQ(r.empresas.size(), 2u);
        EXPECT_EQ(r.funcionarios.size(), 3u);
    }
}

// Two records of one PIS become one employee in the import: the reading
// says which lines.
TEST_F(LeituraRaisTeste, PisRepetidoAvisado) {
    LeituraRais r;
    ASSERT_TRUE(r.le(arquivo));
    EXPECT_EQ(r.aviso(), QStringLiteral("Registros com o mesmo PIS serão importados como um só funcionário, com os dados "
                                        "do último registro:\r\nPIS 12345678901: linhas 3 e 6\r\nConfira o arquivo ou "
                                        "exclua da importação os registros que não devem ficar."));
    // Without the repeated record: no warning.
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas.removeAt(5);
    ASSERT_TRUE(r.le(linhas.join('\n')));
    EXPECT_EQ(r.aviso(), QString());
}

}  // namespace
}  // namespace zorv::rais

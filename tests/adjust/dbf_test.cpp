// The dBase reader against dbfread, on a file written by the Python script
// and on one written by the tests' own writer (CP437), plus what the reader
// refuses.
#include "leitor_dbf.h"
#include "plenvik_teste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace zorv;
using namespace zorv::plenvik;
using namespace zorv::teste;

namespace {

QByteArray python(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(ZORV_PYTHON_DBF), QStringList{QStringLiteral(ZORV_VERBAS_PY)} + argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString()
                               << " (o python3-dbfread de scripts/install-deps.sh está instalado?)";
    return p.readAllStandardOutput();
}

// Both readers give the same fields and the same live records.
std::vector<QStringList> confere(const QString& arquivo) {
    const QJsonObject outro = QJsonDocument::fromJson(python({QStringLiteral("le"), arquivo})).object();
    TabelaDbf t;
    QString erro;
    EXPECT_TRUE(t.abrir(arquivo, &erro)) << erro.toStdString();
    const QJsonArray campos = outro.value(QStringLiteral("campos")).toArray();
    EXPECT_EQ(size_t(campos.size()), t.campos().size());
    for (int i = 0; i < campos.size() && size_t(i) < t.campos().size(); ++i)
        EXPECT_EQ(t.campos()[size_t(i)].nome, campos[i].toString());
    const QJsonArray registros = outro.value(QStringLiteral("registros")).toArray();
    EXPECT_EQ(size_t(registros.size()), t.registros().size());
    for (int r = 0; r < registros.size() && size_t(r) < t.registros().size(); ++r) {
        const QJsonArray linha = registros[r].toArray();
        for (int c = 0; c < linha.size(); ++c)
            EXPECT_EQ(t.registros()[size_t(r)].value(c), linha[c].toString()) << "registro " << r << " campo " << c;
    }
    return t.registros();
}

}  // namespace

TEST(LeitorDbf, ConcordaComDbfreadNoArquivoDoScript) {
    garanteAplicacao();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("VERBAS.DBF"));
    python({QStringLiteral("escreve"), arquivo});
    const auto registros = confere(arquivo);
    // The deleted record is gone; CP850 text decoded, trailing blanks off,
    // leading ones kept, numbers without their padding.
    ASSERT_EQ(registros.size(), 4u);
    EXPECT_EQ(registros[0], (QStringList{"GRATIFICAÇÃO", "S", "N", "S", "N", "7", "50,00", "12"}));
    EXPECT_EQ(registros[1][0], QStringLiteral("D'ÁGUA"));
    EXPECT_EQ(registros[2][0], QStringLiteral("  SALÁRIO FAMÍLIA"));
    EXPECT_EQ(registros[2][7], QStringLiteral("1044"));
    EXPECT_EQ(registros[3], (QStringList{"ÚLTIMA ÇÕES ñ º ª", "", "", "", "", "", "", ""}));
}

TEST(LeitorDbf, ConcordaComDbfreadEmCp437) {
    garanteAplicacao();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("verbas.dbf"));
    EscreveVerbas(arquivo,
                  {{"AVISO PRÉVIO", "S", "S", "S", "S", "1", "", false},
                   {"APAGADA", "S", "S", "S", "S", "1", "", true},
                   {"13º FÉRIAS ½ ¢", "N", "N", "N", "N", "", "8,33", false}},
                  0x01);
    const auto registros = confere(arquivo);
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[1][0], QStringLiteral("13º FÉRIAS ½ ¢"));
    // Where the two code pages part.
    EXPECT_EQ(DeCp437(QByteArray("\x9B")), QStringLiteral("¢"));
    EXPECT_EQ(DeCp850(QByteArray("\x9B")), QStringLiteral("ø"));
    EXPECT_EQ(DeCp850(QByteArray("\xC7\xE4\x80")), QStringLiteral("ÃõÇ"));
}

TEST(LeitorDbf, RecusaOQueNaoEDbase) {
    garanteAplicacao();
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    QByteArray semCampos(33, '\0');
    semCampos[0] = 0x03;
    semCampos[8] = 33;
    semCampos[10] = 1;
    semCampos[32] = '\r';
    const std::vector<Caso> casos = {{"vazio", QByteArray()},
                                     {"texto", QByteArray("NOMVER;IIRRF\nGRATIFICACAO;S\n").repeated(4)},
                                     {"sem campos", semCampos}};
    for (const Caso& c : casos) {
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        TabelaDbf t;
        QString erro;
        EXPECT_FALSE(t.abrir(arquivo, &erro)) << c.nome;
        EXPECT_TRUE(erro.contains(QStringLiteral("não é uma tabela dBase"))) << c.nome;
    }
}

// A file cut in its records is refused with the header's count and what is
// there, and keeps no record: the adjustment never runs on a part of it.
TEST(LeitorDbf, ArquivoCortadoRecusadoComAsContagens) {
    garanteAplicacao();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("VERBAS.DBF"));
    EscreveVerbas(arquivo, {{"UM", "S", "S", "S", "S", "1", "", false},
                            {"DOIS", "S", "S", "S", "S", "1", "", false},
                            {"TRES", "S", "S", "S", "S", "1", "", false}});
    TabelaDbf inteiro;
    ASSERT_TRUE(inteiro.abrir(arquivo));
    ASSERT_EQ(inteiro.registros().size(), 3u);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray d = f.readAll();
    const int cabecalho = static_cast<unsigned char>(d[8]) | (static_cast<unsigned char>(d[9]) << 8);
    const int registro = static_cast<unsigned char>(d[10]) | (static_cast<unsigned char>(d[11]) << 8);
    // One and a half records left.
    ASSERT_TRUE(f.resize(cabecalho + registro + registro / 2));
    f.close();

    TabelaDbf t;
    QString erro;
    EXPECT_FALSE(t.abrir(arquivo, &erro));
    EXPECT_TRUE(t.incompleto());
    EXPECT_TRUE(t.registros().empty());
    EXPECT_TRUE(erro.contains(QStringLiteral("está incompleto: o cabeçalho indica 3 registros, mas só 1 estão no arquivo")))
        << erro.toStdString();
}

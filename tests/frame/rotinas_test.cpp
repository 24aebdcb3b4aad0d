// The shared routines, the Windows-1252 writer and the line-preserving INI.
#include "arquivo_ini.h"
#include "rotinas.h"
#include "texto_ansi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace zorv;

namespace {

TEST(FormataCampo, CortaPreencheEAcrescentaSufixo) {
    struct Caso {
        QString texto;
        bool esquerda;
        int largura;
        QChar pad;
        QString sufixo, esperado;
    } casos[] = {
        {"123", false, 5, u'0', "", "00123"},
        {"ABCDEF", true, 4, u' ', "", "ABCD"},
        {"ABCDEF", false, 4, u'0', "", "ABCD"},  // cut at the right also when right-aligned
        {"", true, 3, u' ', "", "   "},
        {"XYZ", true, 0, u' ', "|", "|"},
        {"AB", true, 4, u' ', "|", "AB  |"},
        {" A ", true, 3, u'*', "", " A "},  // nothing trimmed
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataCampo(c.texto, c.esquerda, c.largura, c.pad, c.sufixo), c.esperado) << c.texto.toStdString();
}

TEST(RotinasTexto, Limpezas) {
    EXPECT_EQ(SoNumeros("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(SoNumeros("sem dígitos"), "");
    EXPECT_EQ(SemAcentos("ÃãÁáÀàÄäÂâÉéÈèËëÊêÍíÌìÏïÎîÕõÓóÒòÖöÔôÚúÙùÜüÛûÇçÑñºª'"),
              "AaAaAaAaAaEeEeEeEeIiIiIiIiOoOoOoOoOoUuUuUuUuCcNn..'");
    EXPECT_EQ(AcentosMaiusculos("ação são joão ñ"), "aÇÃo sÃo joÃo Ñ");
    EXPECT_EQ(SemPontuacao("SILVA - ME"), "SILVA ME");
    EXPECT_EQ(SemPontuacao("a   b"), "a  b");  // one pass: three blanks become two
    EXPECT_EQ(SemPontuacao("(11) 3.456-78:9/0\\"), "11 34567890");
    EXPECT_EQ(SemQuebraLinha("a\r\nb\nc\rd"), "abcd");
    EXPECT_EQ(SemCaracteresControle(QString::fromUtf8("a\r\nb\tc\0d\x7f", 9)), "a  b c d ");
    EXPECT_EQ(LimpaNomeArquivo("a/b\\c\"d'e.pdf"), "abcde.pdf");
    EXPECT_EQ(TrocaTexto("aAaA", "a", "x"), "xAxA");
    EXPECT_EQ(TrocaTexto("abc", "", "x"), "abc");
    EXPECT_EQ(PrimeirasMaiusculas("  JOÃO DA SILVA  "), "João Da Silva");
    EXPECT_EQ(PrimeirasMaiusculas("ÉDIO ávila"), "édio ávila");  // accented initials stay lower-case
}

TEST(RotinasTexto, FormataCodigoConta) {
    const std::pair<QString, QString> casos[] = {
        {"1.1.01.001", "1.1.01.001"},
        {"1.1. 1.  1", "1.1.01.001"},
        {"1.01.   .   ", "1.01"},  // stops at the first blank group
        {"  .  ", ""},
        {"", ""},
        {"1.x.2", "1.0.2"},  // a group of one non-digit becomes a zero
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(FormataCodigoConta(entrada), esperado) << entrada.toStdString();
}

TEST(RotinasTexto, UFValidaSoNasUnidadesEEx) {
    for (const char* uf : {"SP", "sp", "Rs", "EX", "TO", "DF"}) EXPECT_TRUE(UFValida(uf)) << uf;
    for (const char* uf : {"", "S", "XX", "SPX", "/", "SP/", "P/"}) EXPECT_FALSE(UFValida(uf)) << uf;
}

TEST(RotinasDatas, MesesEDias) {
    EXPECT_EQ(PrimeiroDiaMes(2, 2024), QDate(2024, 2, 1));
    EXPECT_EQ(UltimoDiaMes(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMes(2, 2023), QDate(2023, 2, 28));
    EXPECT_EQ(UltimoDiaMes(QDate(2024, 12, 15)), QDate(2024, 12, 31));
    EXPECT_EQ(PrimeiroDiaMes(QDate(2024, 12, 15)), QDate(2024, 12, 1));
    EXPECT_THROW(PrimeiroDiaMes(13, 2024), std::invalid_argument);
    EXPECT_THROW(UltimoDiaMes(0, 2024), std::invalid_argument);

    EXPECT_EQ(NomeMes(0), "Dezembro");
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_EQ(NomeMes(13), "");
    EXPECT_EQ(NomeMes(-1), "");
    EXPECT_EQ(NomeMes(QDate(2024, 3, 31)), "Março");
}

// A typed date is taken whole: never completed from another day.
TEST(RotinasDatas, DataDigitadaInteiraOuNenhuma) {
    const struct {
        const char* texto;
        QDate esperada;
    } casos[] = {
        {"25/01/2018", QDate(2018, 1, 25)}, {"25012018", QDate(2018, 1, 25)}, {"29/02/2024", QDate(2024, 2, 29)},
        {"25/01/", QDate()},  {"25/01/____", QDate()}, {"25/1/2018", QDate()}, {"31/02/2018", QDate()},
        {"", QDate()},        {"  /  /    ", QDate()}, {"ab/cd/efgh", QDate()}, {"250120180", QDate()},
    };
    for (const auto& c : casos) EXPECT_EQ(DataDigitada(QString::fromLatin1(c.texto)), c.esperada) << c.texto;
    EXPECT_EQ(TextoDataInvalida("Data do aviso"),
              "Data inválida em \"Data do aviso\": informe a data completa no formato dd/mm/aaaa.");
}

TEST(RotinasDatas, ArredondaMultiplo) {
    struct Caso {
        const char *multiplo, *valor, *esperado;
    } casos[] = {
        {"10", "1234.56", "1240.00"},
        {"10", "1230.01", "1240.00"},  // one cent above a multiple goes to the next one
        {"10", "1230.00", "1230.00"},
        {"100", "1200.05", "1300.00"},
        {"1", "12.34", "13.00"},
        {"0.50", "12.34", "12.50"},
        {"5", "12.344", "15.00"},
        {"5", "10.004", "10.00"},   // taken to whole cents first
        {"0", "12.34", "12.34"},    // no multiple: unchanged
        {"-5", "12.34", "12.34"},
    };
    for (const auto& c : casos) {
        const Moeda r = ArredondaMultiplo(*Moeda::deTexto(c.multiplo, 2), *Moeda::deTexto(c.valor, 4));
        EXPECT_EQ(r.arredondado(2, Arredondamento::MeioAcima).texto(2), c.esperado) << c.multiplo << " " << c.valor;
    }
}

TEST(RotinasPrograma, PastasVersaoEParametros) {
    // Documents as the desktop's user-dirs.dirs names it.
    QTemporaryDir casa;
    QFile dirs(casa.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + casa.filePath("Documentos").toUtf8() + "\"\n");
    dirs.close();
    const QByteArray configAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", casa.path().toUtf8());
    const QString saida = PastaArquivosFolha();
    EXPECT_EQ(saida, casa.path() + "/Documentos/Arquivos Zorv/Folha");
    EXPECT_TRUE(QDir(saida).exists());
    EXPECT_FALSE(PastaDocumentos().endsWith('/'));
    if (configAnterior.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", configAnterior);

    EXPECT_TRUE(PastaTemporaria().endsWith('/'));
    EXPECT_TRUE(PastaProgramasX86().endsWith('/'));

    EXPECT_EQ(DataHoraArquivo(casa.path() + "/nao-existe.txt"), "");
    QFile f(casa.path() + "/x.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(DataHoraArquivo(f.fileName()).size(), 19);

    const TVersaoInfo v = VersaoExe();
    EXPECT_EQ(v.versao(), QStringLiteral(ZORV_VERSAO));
    EXPECT_EQ(v.numero(), SoNumeros(ZORV_VERSAO).toInt());

    EXPECT_TRUE(TemParametro({"folha", "/at", "/config"}, "/config"));
    EXPECT_FALSE(TemParametro({"folha", "/CONFIG"}, "/config"));
    EXPECT_FALSE(TemParametro({"folha", "/config2"}, "/config"));
}

// ---- Windows-1252 --------------------------------------------------------

TEST(TextoAnsi, CodificaDecodificaESubstitui) {
    EXPECT_EQ(ParaWin1252(QString::fromUtf8("Ação Nº 5 – ok")),
              QByteArray("A\xE7\xE3o N\xBA 5 \x96 ok"));
    EXPECT_EQ(ParaWin1252(QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•—˜™š›œžŸ")),
              QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"));
    // Outside the code page, also outside the basic plane: one "?" each.
    EXPECT_EQ(TextoWin1252(QString::fromUtf8("a日b😀c\u0081")), "a?b?c?");
    const QString volta = DeWin1252(ParaWin1252(QString::fromUtf8("ÇÃO – “x” €")));
    EXPECT_EQ(volta, QString::fromUtf8("ÇÃO – “x” €"));
}

TEST(TextoAnsi, CampoTemTantosBytesQuantosCaracteres) {
    // The emoji is two UTF-16 units: replaced before the cut, it takes one place.
    const QString campo = FormataCampoAnsi(QString::fromUtf8("😀ÁB日CDEF"), true, 6, u' ');
    EXPECT_EQ(campo, QString::fromUtf8("?ÁB?CD"));
    EXPECT_EQ(ParaWin1252(campo).size(), 6);
    EXPECT_EQ(ParaWin1252(FormataCampoAnsi(QString::fromUtf8("日本"), false, 5, u'0')), QByteArray("000??"));
}

TEST(TextoAnsi, EscritorUsaCrlfEGravaSoAoConcluir) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("SEFIP.RE");
    EscritorAnsi w;
    ASSERT_TRUE(w.abrir(caminho));
    w.linha(QString::fromUtf8("Ação"));
    w.linha(QString::fromUtf8("quebra\ninterna"));
    // A record whose name field holds CR LF, TAB and NUL keeps its 20
    // columns: the amount after the name stays where a reader expects it.
    w.linha(FormataCampo(QString::fromUtf8("JOSE\r\nSILVA\t\0X", 13), true, 10, u' ') +
            FormataCampo(QStringLiteral("123456"), false, 10, u'0'));
    w.linha(QString::fromUtf8("A\r\nB"));
    EXPECT_FALSE(QFile::exists(caminho));
    ASSERT_TRUE(w.concluir()) << w.erro().toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xE7\xE3o\r\nquebra interna\r\n"
                                      "JOSE  SILV0000123456\r\n"
                                      "A  B\r\n"));
    EXPECT_EQ(w.linhas(), 4);

    EscritorAnsi falha;
    EXPECT_FALSE(falha.abrir(dir.filePath("sem/pasta/x.txt")));
    EXPECT_FALSE(falha.concluir());
}

// ---- INI kept line by line ---------------------------------------------

TEST(ArquivoIni, AlteraSoAsLinhasPedidas) {
    const QByteArray original =
        "; instalador\r\n[OUTRA]\r\nDatabase=outra.fdb\r\n\r\n[zederare_corvanta]\r\n"
        "DriverName=Firebird\r\n;Database=comentada\r\n Database = a.fdb\r\nPassword=mydatabase\r\n"
        "DATABASE=b.fdb\r\n\r\n[FIM]\r\nx=1";
    ArquivoIni ini;
    ini.deTexto(original);
    EXPECT_EQ(ini.texto(), original);
    EXPECT_TRUE(ini.temSecao("ZEDERARE_CORVANTA"));
    EXPECT_EQ(ini.linhasSecao("ZEDERARE_CORVANTA"),
              QStringList({"DriverName=Firebird", "Database = a.fdb", "Password=mydatabase", "DATABASE=b.fdb"}));
    EXPECT_EQ(ini.valor("ZEDERARE_CORVANTA", "database"), "a.fdb");

    const int n = ini.substituiLinhas("ZEDERARE_CORVANTA",
                                      [](const QString& k) { return k.compare("Database", Qt::CaseInsensitive) == 0; },
                                      "Database= novo");
    EXPECT_EQ(n, 2);
    QByteArray esperado = original;
    esperado.replace(" Database = a.fdb", "Database= novo").replace("DATABASE=b.fdb", "Database= novo");
    EXPECT_EQ(ini.texto(), esperado);

    ini.defineValor("ZEDERARE_CORVANTA", "User_Name", "sysdba");
    ini.defineValor("NOVA", "k", "v");
    // The new key goes after the section's last line, before the blank
    // separator; the new section at the end (the last line gets its end).
    esperado.replace("Database= novo\r\n\r\n[FIM]", "Database= novo\r\nUser_Name=sysdba\r\n\r\n[FIM]");
    EXPECT_EQ(ini.texto(), esperado + "\r\n[NOVA]\r\nk=v\r\n");
}

TEST(ArquivoIni, GuardaCodificacaoEProtegeOArquivo) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("fb_con.ini");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\nCaminho=C:\\Dados\\Folha S\xE3o Jo\xE3o\\x.fdb\n");  // Windows-1252 file, LF ends
    f.close();
    ArquivoIni ini;
    ASSERT_TRUE(ini.carregar(caminho));
    EXPECT_EQ(ini.valor("S", "Caminho"), QString::fromUtf8("C:\\Dados\\Folha São João\\x.fdb"));
    ini.defineValor("S", "Nome", QString::fromUtf8("Ação"));
    ASSERT_TRUE(ini.gravar(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[S]\nCaminho=C:\\Dados\\Folha S\xE3o Jo\xE3o\\x.fdb\nNome=A\xE7\xE3o\n"));
    f.close();
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(caminho) & outros) << "group and others must have no access";

    ArquivoIni faltando;
    QString erro;
    EXPECT_FALSE(faltando.carregar(dir.filePath("nao-existe.ini"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

}  // namespace

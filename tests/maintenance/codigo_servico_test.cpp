// The day's access code: a fixed value for a fixed date and secret (worked
// out with an independent HMAC-SHA256), another date another code, no code
// without a secret, and the support script printing the same digits.
#include "codigo_servico.h"
#include "teste_base.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace zorv;

namespace {

TEST(CodigoServico, ValorFixoPorDataESegredo) {
    teste::garanteAplicacao();
    struct Caso {
        QDate data;
        const char* segredo;
        const char* codigo;
    };
    // Python: hmac.new(segredo, b"yyyymmdd", sha256), dynamic truncation mod 10^8.
    const Caso casos[] = {
        {QDate(2021, 3, 5), "abc123", "96466567"},
        {QDate(2021, 3, 6), "abc123", "58331326"},
        {QDate(2021, 3, 5), "outro-segredo", "97053298"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodigoServicoDiario(c.data, QByteArray(c.segredo)), QString::fromLatin1(c.codigo));
        EXPECT_TRUE(CodigoServicoValido(QString::fromLatin1(c.codigo), QByteArray(c.segredo), c.data));
    }
    EXPECT_FALSE(CodigoServicoValido("96466567", "abc123", QDate(2021, 3, 6)));
    // Without a secret there is no code, and nothing (not even blank) opens.
    EXPECT_TRUE(CodigoServicoDiario(QDate(2021, 3, 5), QByteArray()).isEmpty());
    EXPECT_FALSE(CodigoServicoValido("", QByteArray(), QDate(2021, 3, 5)));
}

TEST(CodigoServico, SegredoDoConfigIniEScriptDeSuporte) {
    teste::garanteAplicacao();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path() + "/";
    EXPECT_TRUE(SegredoCodigoServico(pasta).isEmpty()) << "sem Config.ini";
    {
        QFile f(pasta + "Config.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[REVENDA]\r\nCODIGO=0\r\n[suporte]\r\nCOMANDO=/opt/remoto\r\nchave_codigo = abc123\r\n");
    }
    EXPECT_EQ(SegredoCodigoServico(pasta), QByteArray("abc123"));

    for (const char* data : {"20210305", "20210306"}) {
        QProcess p;
        p.start("bash", {ZORV_SCRIPT_CODIGO, pasta + "Config.ini", data});
        ASSERT_TRUE(p.waitForFinished(20000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QDate d = QDate::fromString(data, "yyyyMMdd");
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), CodigoServicoDiario(d, "abc123")) << data;
    }
}

}  // namespace

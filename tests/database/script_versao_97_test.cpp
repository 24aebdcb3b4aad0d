// Schema script 97 brings an installed database to the progressive INSS and
// the IRRF's simplified discount and monthly reduction: it runs on a
// database that already has them (a new one) without changing anything, and
// on one without the tables from 2019 on it adds them, filling the law's
// discount into a version the clerk registered without it.
#include "teste_base.h"

#include "banco.h"
#include "executor_script.h"

#include <QFile>
#include <QSqlQuery>

namespace {

class ScriptVersao97 : public zorv::teste::BancoTeste {
protected:
    QString script() {
        QFile f(zorv::teste::pastaFonte() + "/maintenance/scripts_banco/97.sql");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return QString::fromUtf8(f.readAll());
    }
    // Runs the script on the test database through the engine's script
    // runner, with the test's own connection closed meanwhile.
    void executa() {
        const QString texto = script();
        db().close();
        zorv::ParametrosBanco p;
        p.banco = caminhoBanco().toStdString();
        {
            zorv::ExecutorScript e(p);
            e.executarTexto(texto.toStdString(), "97.sql");
            e.commit();
        }
        ASSERT_TRUE(db().open());
    }
    QString textoDe(const QString& sql) { return escalar(sql).toString(); }
    QString retrato() {
        return textoDe("SELECT COUNT(*) || '/' || SUM(ANO * 100 + MES) FROM INSS_MES") + " " +
               textoDe("SELECT COUNT(*) || '/' || SUM(TETO * PERCENTUAL) FROM INSS_TABELA") + " " +
               textoDe("SELECT COUNT(*) || '/' || SUM(ANO * 100 + MES) || '/' || SUM(COALESCE(DESCONTO_SIMPLIFICADO, 0)) "
                       "FROM IRRF_MES") +
               " " + textoDe("SELECT COUNT(*) || '/' || SUM(TETO * PERCENTUAL + DEDUCAO) FROM IRRF_TABELA");
    }
};

TEST_F(ScriptVersao97, BancoNovoFicaComoEstava) {
    const QString antes = retrato();
    executa();
    if (HasFatalFailure()) return;
    executa();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), antes);
}

TEST_F(ScriptVersao97, BancoInstaladoRecebeAsTabelasEODesconto) {
    // As an installed database stands: the versions shipped up to 2018, and
    // the clerk's own May 2025 IRRF version, without the new values.
    const QString esperado = retrato();
    exec("DELETE FROM INSS_TABELA WHERE ID_INSS_MES IN (SELECT ID_INSS_MES FROM INSS_MES WHERE ANO >= 2019)");
    exec("DELETE FROM INSS_MES WHERE ANO >= 2019");
    exec("DELETE FROM IRRF_TABELA WHERE ID_IRRF_MES IN "
         "(SELECT ID_IRRF_MES FROM IRRF_MES WHERE ANO >= 2019 AND NOT (ANO = 2025 AND MES = 5))");
    exec("DELETE FROM IRRF_MES WHERE ANO >= 2019 AND NOT (ANO = 2025 AND MES = 5)");
    exec("UPDATE IRRF_MES SET DESCONTO_SIMPLIFICADO = NULL");
    ASSERT_EQ(escalar("SELECT COUNT(*) FROM INSS_MES").toInt(), 10);
    ASSERT_EQ(escalar("SELECT COUNT(*) FROM IRRF_MES").toInt(), 7);

    executa();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), esperado);
    EXPECT_EQ(escalar("SELECT CAST(DESCONTO_SIMPLIFICADO AS VARCHAR(20)) FROM IRRF_MES WHERE ANO = 2025 AND MES = 5").toString(),
              "607.20");
    // New keys from the generators, above the old ones.
    EXPECT_GT(escalar("SELECT MIN(ID_INSS_MES) FROM INSS_MES WHERE ANO = 2019").toInt(), 10);
    // 2020/03, progressive: 1045.00 x 7.5 % = 78.375 + 1044.60 x 9 % = 94.014 +
    // 910.40 x 12 % = 109.248 -> 281.637
    EXPECT_EQ(escalar("SELECT CAST(OUT_VALOR AS VARCHAR(20)) FROM FO_SP_VALOR_INSS(2020, 3, 3000)").toString(), "281.64");
}

}  // namespace

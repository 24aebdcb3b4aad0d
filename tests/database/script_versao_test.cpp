// The numbered schema scripts after 97 bring an installed database's tables
// and data to what a new one has (its procedures come from the program,
// tests/maintenance/atualizacao_test.cpp): they run in order on a new
// database twice without changing it, and on a database without the
// password-code columns and the S-1005 pending-data rules they add them
// once.
#include "teste_base.h"

#include "banco.h"
#include "executor_script.h"
#include "objetos_banco.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

QString leFonte(const QString& relativo) {
    QFile f(zorv::teste::pastaFonte() + "/" + relativo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Every script of maintenance/scripts_banco/, in the order they run.
const int kScripts[] = {97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107,
                        108, 109, 110, 111, 112, 113, 114, 115, 116, 117};

class ScriptsVersao : public zorv::teste::BancoTeste {
protected:
    static QString script(int n) { return leFonte(QStringLiteral("maintenance/scripts_banco/%1.sql").arg(n)); }
    // Runs the scripts in order through the engine's script runner, with the
    // test's own connection closed meanwhile.
    void executa(std::initializer_list<int> numeros) { executa(std::vector<int>(numeros)); }
    void executaTodos() { executa(std::vector<int>(std::begin(kScripts), std::end(kScripts))); }
    void executa(const std::vector<int>& numeros) {
        db().close();
        zorv::ParametrosBanco p;
        p.banco = caminhoBanco().toStdString();
        for (int n : numeros) {
            SCOPED_TRACE(n);
            zorv::ExecutorScript e(p);
            ASSERT_NO_THROW(e.executarTexto(script(n).toStdString(), std::to_string(n) + ".sql"));
            e.commit();
        }
        ASSERT_TRUE(db().open());
    }
    // Runs a script's text through the engine's script runner.
    void executaTexto(const QString& texto) {
        db().close();
        zorv::ParametrosBanco p;
        p.banco = caminhoBanco().toStdString();
        zorv::ExecutorScript e(p);
        ASSERT_NO_THROW(e.executarTexto(texto.toStdString(), "teste.sql"));
        e.commit();
        ASSERT_TRUE(db().open());
    }
    // Applies template's procedure files as the update does after the
    // numbered scripts: in one transaction, in the manifest's order.
    void aplicaProcedimento(const QString& arquivo) { aplicaProcedimentos({arquivo}); }
    void aplicaProcedimentos(const QStringList& arquivos) {
        std::vector<zorv::ObjetoBanco> objetos;
        for (auto& o : zorv::ObjetosDoManifesto(zorv::teste::pastaFonte() + "/database"))
            if (arquivos.contains(o.arquivo)) objetos.push_back(o);
        ASSERT_EQ(objetos.size(), size_t(arquivos.size())) << arquivos.join(' ').toStdString();
        db().close();
        zorv::ParametrosBanco p;
        p.banco = caminhoBanco().toStdString();
        ASSERT_NO_THROW(zorv::AplicaObjetos(p, objetos));
        ASSERT_TRUE(db().open());
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // What the scripts touch, as one text.
    QString retrato() {
        return texto("SELECT RDB$CHARACTER_LENGTH FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'FONE'") + " " +
               texto("SELECT LIST(TRIM(RDB$FIELD_NAME) || ':' || TRIM(RDB$FIELD_SOURCE), ',') FROM "
                     "(SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                     "'SI_CODIGOS_SENHA' ORDER BY RDB$FIELD_NAME)") +
               " " +
               texto("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                     "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'SI_PARAMETROS' AND RF.RDB$FIELD_NAME = 'VALOR'") +
               " " + regras() + " " + rubricas() + " " + multas() + " " + direitos() + " " +
               texto("SELECT COUNT(*) || '/' || SUM(CHAR_LENGTH(RDB$PROCEDURE_SOURCE)) FROM RDB$PROCEDURES") + " " +
               texto("SELECT COUNT(*) || '/' || SUM(CHAR_LENGTH(BANNOM)) || '/' || MAX(CHAR_LENGTH(BANNOM)) FROM "
                     "FO_BANCOS") +
               " " + tamanhoNomeBanco() + " " + camposDaDobra() + " " + codigosRescisao() + " " +
               periodosDaRescisao() + " " +
               texto("SELECT VALOR FROM SI_PARAMETROS WHERE PARAMETRO = 'Versao_Banco'");
    }
    // The declared width of FO_BANCOS.BANNOM.
    QString tamanhoNomeBanco() {
        return texto("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                     "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'FO_BANCOS' AND "
                     "RF.RDB$FIELD_NAME = 'BANNOM'");
    }
    // Rubric 75's field of the termination form in the model (M) and in
    // each company's copy (E<company>).
    QString camposDaDobra() {
        return texto("SELECT LIST(E || ':' || COALESCE(CODRESCISAO, '-'), ',') FROM (SELECT 'M' AS E, CODRESCISAO "
                     "FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 75 UNION ALL SELECT 'E' || ID_EMPRESA, CODRESCISAO "
                     "FROM FO_EVENTOS WHERE PROCOD = 75 ORDER BY 1)");
    }
    // The type and width of CODRESCISAO in both rubric tables, and the
    // model's codes by rubric.
    QString codigosRescisao() {
        return texto("SELECT LIST(TRIM(RF.RDB$RELATION_NAME) || ':' || F.RDB$FIELD_TYPE || '/' || "
                     "COALESCE(F.RDB$CHARACTER_LENGTH, 0), ',') FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                     "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$FIELD_NAME = 'CODRESCISAO'") +
               " " +
               texto("SELECT LIST(PROCOD || ':' || COALESCE(CODRESCISAO, '-'), ',') FROM (SELECT PROCOD, CODRESCISAO "
                     "FROM FO_EVENTOS_CAD_MODELO ORDER BY PROCOD)");
    }
    // The table of the acquisition periods a termination pays: each column
    // (type, scale, not null, domain, default) in order, and its key and
    // foreign key (columns, the rule on the employee's deletion).
    QString periodosDaRescisao() {
        return texto("SELECT LIST(TRIM(RF.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_SCALE || "
                     "'/' || COALESCE(RF.RDB$NULL_FLAG, 0) || '/' || IIF(RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$', "
                     "'', TRIM(RF.RDB$FIELD_SOURCE)) || '/' || COALESCE(CAST(RF.RDB$DEFAULT_SOURCE AS "
                     "VARCHAR(40)), ''), ',') FROM (SELECT * FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                     "'FO_RESC_FERIAS_PERIODOS' ORDER BY RDB$FIELD_POSITION) RF JOIN RDB$FIELDS F ON "
                     "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE") +
               " " +
               texto("SELECT LIST(TRIM(RC.RDB$CONSTRAINT_NAME) || ':' || TRIM(RC.RDB$CONSTRAINT_TYPE) || ':' || "
                     "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), '+') FROM (SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS "
                     "WHERE RDB$INDEX_NAME = RC.RDB$INDEX_NAME ORDER BY RDB$FIELD_POSITION) S) || ':' || "
                     "COALESCE(TRIM(R.RDB$DELETE_RULE), '') || '/' || COALESCE(TRIM(R.RDB$UPDATE_RULE), ''), ',') "
                     "FROM (SELECT * FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                     "'FO_RESC_FERIAS_PERIODOS' AND RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY') ORDER BY "
                     "RDB$CONSTRAINT_NAME) RC LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                     "RC.RDB$CONSTRAINT_NAME");
    }
    // A template procedure cut to its signature, doing nothing (with
    // SET TERM ^): what stands in the place of one that reads a table a
    // script has still to create.
    static QString soAssinatura(const QString& arquivo) {
        const QString fonte = leFonte(QStringLiteral("database/") + arquivo);
        const qsizetype inicio = fonte.indexOf(QLatin1String("CREATE OR ALTER PROCEDURE"));
        const qsizetype corpo = fonte.indexOf(QLatin1String("\nAS\n"), inicio);
        EXPECT_TRUE(inicio >= 0 && corpo > inicio) << arquivo.toStdString();
        const QString assinatura = fonte.mid(inicio, corpo - inicio);
        return assinatura + QStringLiteral("\nAS\nBEGIN\n") +
               (assinatura.contains(QLatin1String("RETURNS")) ? QStringLiteral("SUSPEND;\n") : QString()) +
               QStringLiteral("END^\n");
    }
    // Every bank's name by its key.
    QMap<int, QString> nomesDosBancos() {
        QMap<int, QString> r;
        QSqlQuery q = zorv::executar(db(), "SELECT BANCOD, BANNOM FROM FO_BANCOS");
        while (q.next()) r.insert(q.value(0).toInt(), q.value(1).toString());
        return r;
    }
    // The model's and the companies' rubrics 16, 43, 94 and 95: company,
    // code, INSS, IRRF and FGTS incidences and eSocial nature.
    QString rubricas() {
        return texto("SELECT LIST(E || ':' || PROCOD || ':' || COALESCE(PROIAP, '-') || '/' || COALESCE(PROIRF, '-') || "
                     "'/' || COALESCE(PROFGT, '-') || '/' || COALESCE(COD_NAT_RUBRICA, '-'), ',') FROM ("
                     "SELECT 'M' AS E, PROCOD, PROIAP, PROIRF, PROFGT, COD_NAT_RUBRICA FROM FO_EVENTOS_CAD_MODELO "
                     "WHERE PROCOD IN (16, 43, 94, 95) UNION ALL SELECT 'E' || ID_EMPRESA, PROCOD, PROIAP, PROIRF, "
                     "PROFGT, COD_NAT_RUBRICA FROM FO_EVENTOS WHERE PROCOD IN (16, 43, 94, 95) ORDER BY 1, 2)");
    }
    // Every termination reason's FGTS rules: the fine's rate, the fines on
    // the deposits and on the balance, the termination's own FGTS.
    QString multas() {
        return texto("SELECT LIST(CODIGO || ':' || COALESCE(CAST(MULTA_PERCENTUAL AS INTEGER), '-') || ':' || "
                     "MULTA_DEPOSITOS || MULTA_SALDO || FGTS_RESCISAO, ',') FROM (SELECT * FROM FO_MOTIVOS_REGRAS "
                     "ORDER BY CODIGO)");
    }
    // What every termination reason pays: the notice (due, share), the
    // 13th's share, the complete and the proportional vacation.
    QString direitos() {
        return texto("SELECT LIST(CODIGO || ':' || AVISO_INDENIZADO || '/' || CAST(AVISO_PERCENTUAL AS INTEGER) || '/' "
                     "|| CAST(DECIMO_PERCENTUAL AS INTEGER) || '/' || FERIAS_VENCIDAS || '/' || "
                     "CAST(FERIAS_PROPORCIONAIS AS INTEGER), ',') FROM (SELECT * FROM FO_MOTIVOS_REGRAS ORDER BY CODIGO)");
    }
    // The establishment's S-1005 rules: column, required, check and events.
    QString regras() {
        return texto(
            "SELECT LIST(C.CAMPO || ':' || C.OBRIGATORIO || ':' || COALESCE(C.NOME_USUARIO, '') || ':' || "
            "COALESCE(C.VALIDACAO, '') || ':' || (SELECT COUNT(*) FROM LOG_ES_REGISTROS R WHERE R.ID_LOG_ES_CAMPOS = "
            "C.ID_LOG_ES_CAMPOS AND R.REGISTRO = '1005'), ',') FROM (SELECT * FROM LOG_ES_CAMPOS WHERE CAMPO IN "
            "('ESOCIAL_LIVROP', 'ESOCIAL_APR_ID') AND ID_LOG_ES_TABELAS = (SELECT ID_LOG_ES_TABELAS FROM "
            "LOG_ES_TABELAS WHERE TABELA = 'FILIAIS') ORDER BY CAMPO) C");
    }
};

TEST_F(ScriptsVersao, VersaoDoBancoNovoEOUltimoScript) {
    EXPECT_EQ(escalar("SELECT VALOR FROM SI_PARAMETROS WHERE PARAMETRO = 'Versao_Banco'").toString(),
              QString::number(std::end(kScripts)[-1]));
    // the numbers follow one another and no other file lies beside them
    QStringList esperados;
    for (int n : kScripts) esperados << QStringLiteral("%1.sql").arg(n);
    QDir pasta(zorv::teste::pastaFonte() + "/maintenance/scripts_banco");
    QStringList achados = pasta.entryList(QDir::Files);
    std::sort(achados.begin(), achados.end(), [](const QString& a, const QString& b) {
        return a.section('.', 0, 0).toInt() < b.section('.', 0, 0).toInt();
    });
    EXPECT_EQ(achados, esperados);
}

TEST_F(ScriptsVersao, BancoNovoFicaComoEstavaDuasVezes) {
    const QString antes = retrato();
    executaTodos();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), antes);
    executaTodos();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), antes);
}

TEST_F(ScriptsVersao, BancoInstaladoRecebeColunasERegras) {
    // As an installed database stands: the password codes without the daily
    // count; no time-record rule, and the apprentice column with a bare
    // change-log row of its own.
    exec("ALTER TABLE SI_CODIGOS_SENHA DROP ENVIOS, DROP DIA_ENVIOS");
    exec("DELETE FROM LOG_ES_REGISTROS WHERE ID_LOG_ES_CAMPOS IN (SELECT ID_LOG_ES_CAMPOS FROM LOG_ES_CAMPOS "
         "WHERE CAMPO IN ('ESOCIAL_LIVROP', 'ESOCIAL_APR_ID'))");
    exec("DELETE FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_LIVROP'");
    exec("UPDATE LOG_ES_CAMPOS SET OBRIGATORIO = 0, NOME_USUARIO = NULL, LOCAL = NULL, VALIDACAO = NULL "
         "WHERE CAMPO = 'ESOCIAL_APR_ID'");
    ASSERT_EQ(regras(), "ESOCIAL_APR_ID:0:::0");

    executa({99, 100});
    if (HasFatalFailure()) return;
    EXPECT_EQ(regras(), "ESOCIAL_APR_ID:1:Indicativo de aprendiz:=0,1,2:1,"
                        "ESOCIAL_LIVROP:1:Controle livro ponto:=0,1,2,3,4,5,6:1");
    // the new rows take keys above the old ones
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_LIVROP' AND ID_LOG_ES_CAMPOS > "
                      "(SELECT MAX(ID_LOG_ES_CAMPOS) FROM LOG_ES_CAMPOS WHERE CAMPO <> 'ESOCIAL_LIVROP')")
                  .toInt(),
              1);
    // once only, a second run
    executa({99, 100});
    if (HasFatalFailure()) return;
    EXPECT_EQ(regras(), "ESOCIAL_APR_ID:1:Indicativo de aprendiz:=0,1,2:1,"
                        "ESOCIAL_LIVROP:1:Controle livro ponto:=0,1,2,3,4,5,6:1");
    EXPECT_EQ(texto("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                    "WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' AND RDB$FIELD_NAME IN ('ENVIOS', 'DIA_ENVIOS') "
                    "ORDER BY RDB$FIELD_NAME)"),
              "DIA_ENVIOS,ENVIOS");
    EXPECT_EQ(escalar("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' "
                      "AND RDB$FIELD_NAME = 'ENVIOS'")
                  .toInt(),
              1);
}

TEST_F(ScriptsVersao, BancoInstaladoRecebeIncidenciasENaturezasDasRubricas) {
    // As an installed database of the previous version stands, in the model
    // and in the company's copy: 95 (sickness benefit paid by social
    // security) in the FGTS base, 43 (the 13th on the indemnified notice) in
    // no base, 16, 94 and 95 without a nature. In the company the clerk then
    // set 43's INSS to the monthly base and gave 16 a nature of her own,
    // which the script keeps.
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"}) {
        exec(QStringLiteral("UPDATE %1 SET PROFGT = 11, COD_NAT_RUBRICA = 0 WHERE PROCOD = 95").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET PROIAP = 0, PROIRF = 0 WHERE PROCOD = 43").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET COD_NAT_RUBRICA = 0 WHERE PROCOD = 94").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET COD_NAT_RUBRICA = NULL WHERE PROCOD = 16").arg(tabela));
    }
    exec("UPDATE FO_EVENTOS SET PROIAP = 11 WHERE PROCOD = 43 AND ID_EMPRESA = ?", {empresa});
    exec("UPDATE FO_EVENTOS SET COD_NAT_RUBRICA = 1000 WHERE PROCOD = 16 AND ID_EMPRESA = ?", {empresa});

    const QString e = QStringLiteral("E%1").arg(empresa);
    const QString esperado = e + ":16:11/11/11/1000," + e + ":43:11/0/0/6001," + e + ":94:0/0/11/9932," + e +
                             ":95:0/0/0/9933,M:16:11/11/11/1050,M:43:12/12/0/6001,M:94:0/0/11/9932,M:95:0/0/0/9933";
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({103});
        if (HasFatalFailure()) return;
        EXPECT_EQ(rubricas().toStdString(), esperado.toStdString());
    }
}

// A database of the version before 107: the eleven model earnings and
// deductions without an eSocial nature, in the model and in the company's
// copy (some null, some 0). In the company the clerk then gave 524 a nature
// of her own and renamed 68 to a meaning of hers, leaving its nature empty:
// the script keeps both as she left them and gives the others the shipped
// nature, once.
TEST_F(ScriptsVersao, BancoInstaladoRecebeNaturezasDasRubricasSemNatureza) {
    const QString codigos = QStringLiteral("20, 21, 29, 68, 91, 505, 511, 515, 524, 899, 900");
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"}) {
        exec(QStringLiteral("UPDATE %1 SET COD_NAT_RUBRICA = IIF(PROCOD < 100, NULL, 0) WHERE PROCOD IN (%2)")
                 .arg(QLatin1String(tabela), codigos));
    }
    exec("UPDATE FO_EVENTOS SET COD_NAT_RUBRICA = 9258 WHERE PROCOD = 524 AND ID_EMPRESA = ?", {empresa});
    exec("UPDATE FO_EVENTOS SET PRONOM = 'GRATIFICACAO DE FUNCAO' WHERE PROCOD = 68 AND ID_EMPRESA = ?", {empresa});
    const auto naturezas = [&](const QString& tabela, int dono) {
        return texto(QStringLiteral("SELECT LIST(PROCOD || ':' || COALESCE(COD_NAT_RUBRICA, '-'), ',') FROM (SELECT "
                                    "PROCOD, COD_NAT_RUBRICA FROM %1 WHERE ID_EMPRESA = %2 AND PROCOD IN (%3) "
                                    "ORDER BY PROCOD)")
                         .arg(tabela)
                         .arg(dono)
                         .arg(codigos));
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({107});
        if (HasFatalFailure()) return;
        EXPECT_EQ(naturezas("FO_EVENTOS_CAD_MODELO", 0),
                  "20:9905,21:1050,29:2920,68:1299,91:1001,505:9201,511:9214,515:5005,524:9299,899:9905,900:1050");
        EXPECT_EQ(naturezas("FO_EVENTOS", empresa),
                  "20:9905,21:1050,29:2920,68:-,91:1001,505:9201,511:9214,515:5005,524:9258,899:9905,900:1050");
    }
}

// A database of the version before 110: the alimony 510 without IRRF
// incidence and the vacation pay (9), its third (37), the 13th (11) and the
// 13th's average (41) out of the alimony base, in the model and in the
// company's copy. In the company the clerk then set 510's IRRF incidence to
// "suspended by a court decision" (91) and renamed 37 to a meaning of hers:
// the script keeps both as she left them and gives the others the incidence
// the law asks for, once.
TEST_F(ScriptsVersao, BancoInstaladoRecebePensaoNaBaseDoIrrfENoDecimoEFerias) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"}) {
        exec(QStringLiteral("UPDATE %1 SET PROIRF = 0 WHERE PROCOD = 510").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET PROPEN = 0 WHERE PROCOD IN (9, 11, 37, 41)").arg(tabela));
    }
    exec("UPDATE FO_EVENTOS SET PROIRF = 91 WHERE PROCOD = 510 AND ID_EMPRESA = ?", {empresa});
    exec("UPDATE FO_EVENTOS SET PRONOM = 'GRATIFICACAO DE FERIAS' WHERE PROCOD = 37 AND ID_EMPRESA = ?", {empresa});
    const auto incidencias = [&](const QString& tabela, int dono) {
        return texto(QStringLiteral("SELECT LIST(PROCOD || ':' || PROIRF || '/' || PROPEN, ',') FROM (SELECT PROCOD, "
                                    "PROIRF, PROPEN FROM %1 WHERE ID_EMPRESA = %2 AND PROCOD IN (9, 11, 37, 41, 510) "
                                    "ORDER BY PROCOD)")
                         .arg(tabela)
                         .arg(dono));
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({110});
        if (HasFatalFailure()) return;
        EXPECT_EQ(incidencias("FO_EVENTOS_CAD_MODELO", 0), "9:13/1,11:12/1,37:13/1,41:12/1,510:11/0");
        EXPECT_EQ(incidencias("FO_EVENTOS", empresa), "9:13/1,11:12/1,37:13/0,41:12/1,510:91/0");
    }
}

// A database of the version before 111: rubric 93 (the days of a leave
// without pay) in the FGTS base, in the model and in the company's copy.
// The script takes it out of both, once (Lei 8.036/1990 art. 15, Decreto
// 99.684/1990 art. 28: no deposit on a suspended contract's days); a copy
// the clerk renamed to a meaning of her own keeps its base.
TEST_F(ScriptsVersao, BancoInstaladoTiraOAfastamentoSemDireitoDoFgts) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"})
        exec(QStringLiteral("UPDATE %1 SET PROFGT = 11 WHERE PROCOD = 93").arg(QLatin1String(tabela)));
    const auto fgts = [&] {
        return texto("SELECT LIST(E || ':' || PROFGT, ',') FROM (SELECT 'M' AS E, PROFGT FROM FO_EVENTOS_CAD_MODELO "
                     "WHERE PROCOD = 93 UNION ALL SELECT 'E' || ID_EMPRESA, PROFGT FROM FO_EVENTOS WHERE PROCOD = 93 "
                     "ORDER BY 1)");
    };
    const QString e = QStringLiteral("E%1").arg(empresa);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({111});
        if (HasFatalFailure()) return;
        EXPECT_EQ(fgts(), e + ":0,M:0");
    }

    exec("UPDATE FO_EVENTOS SET PROFGT = 11, PRONOM = 'LICENCA REMUNERADA' WHERE PROCOD = 93 AND ID_EMPRESA = ?",
         {empresa});
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET PROFGT = 11 WHERE PROCOD = 93");
    executa({111});
    if (HasFatalFailure()) return;
    EXPECT_EQ(fgts(), e + ":11,M:0");
}

// A database of the version before 111 with the eSocial deadlines as they
// were shipped (S-2190 1 day, S-2200 5, a leave and the workers without a
// contract 31) and one a clerk set herself (S-2306 at 20): the script gives
// the others the days their rule texts say, once, and keeps hers.
TEST_F(ScriptsVersao, BancoInstaladoRecebePrazosESocialDaRegra) {
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = 1 WHERE EVENTOS_COD = 'S2190'");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = 5 WHERE EVENTOS_COD = 'S2200'");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = 31 WHERE EVENTOS_COD IN ('S2230i', 'S2300', 'S2399')");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = 20 WHERE EVENTOS_COD = 'S2306'");
    const auto prazos = [&] {
        return texto("SELECT LIST(EVENTOS_COD || ':' || PRAZO_QTDE, ',') FROM (SELECT EVENTOS_COD, PRAZO_QTDE "
                     "FROM FO_ES_TABELA_PRAZO WHERE EVENTOS_COD IN ('S2190', 'S2200', 'S2230i', 'S2300', "
                     "'S2306', 'S2399') ORDER BY EVENTOS_COD)");
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({111});
        if (HasFatalFailure()) return;
        EXPECT_EQ(prazos(), "S2190:-1,S2200:-1,S2230i:15,S2300:15,S2306:20,S2399:15");
    }
}

// A database of the version before 109: the doubled vacation (75) and its
// third (76) in the INSS (11) and FGTS (11) bases, in the model and in the
// company's copy. In the company the clerk then moved 76's FGTS to a code of
// her own (12): the script keeps it and takes the shipped incidences out,
// once. Their IRRF (13) stays.
TEST_F(ScriptsVersao, BancoInstaladoTiraADobraDeFeriasDoInssEDoFgts) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"})
        exec(QStringLiteral("UPDATE %1 SET PROIAP = 11, PROFGT = 11 WHERE PROCOD IN (75, 76)").arg(tabela));
    exec("UPDATE FO_EVENTOS SET PROFGT = 12 WHERE PROCOD = 76 AND ID_EMPRESA = ?", {empresa});
    const auto incidencias = [&](const QString& tabela, int dono) {
        return texto(QStringLiteral("SELECT LIST(PROCOD || ':' || PROIAP || '/' || PROIRF || '/' || PROFGT, ',') "
                                    "FROM (SELECT PROCOD, PROIAP, PROIRF, PROFGT FROM %1 WHERE ID_EMPRESA = %2 "
                                    "AND PROCOD IN (75, 76) ORDER BY PROCOD)")
                         .arg(tabela)
                         .arg(dono));
    };
    ASSERT_EQ(incidencias("FO_EVENTOS", empresa), "75:11/13/11,76:11/13/12");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({109});
        if (HasFatalFailure()) return;
        EXPECT_EQ(incidencias("FO_EVENTOS_CAD_MODELO", 0), "75:0/13/0,76:0/13/0");
        EXPECT_EQ(incidencias("FO_EVENTOS", empresa), "75:0/13/0,76:0/13/12");
    }
}

// A database of the version before 104: FERIADO without ANO_INICIO, no
// 20 November and the day counts that knew no first year. The script adds
// the column and the national holiday of Lei 14.759/2023 from 2024, and the
// counts take it in November 2024 (Sundays 3 ... 24 with Saturday 02/11,
// Friday 15/11 and Wednesday 20/11: 7; Wednesdays 3) and not in November
// 2023 (Mondays 6, 13, 20, 27: 4; Wednesdays 4) once the program's
// procedures follow the script, as an update applies them. A 20/11 a clerk
// kept as a municipal holiday stays.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOFeriadoDe20DeNovembro) {
    exec("CREATE OR ALTER PROCEDURE FU_DIA_SEMANA_NO_MES (IN_DATA_INICIAL DATE, IN_DATA_FINAL DATE) RETURNS "
         "(OUT_DOMINGO INTEGER, OUT_SEGUNDA INTEGER, OUT_TERCA INTEGER, OUT_QUARTA INTEGER, OUT_QUINTA INTEGER, "
         "OUT_SEXTA INTEGER, OUT_SABADO INTEGER) AS BEGIN SUSPEND; END");
    exec("ALTER TABLE FERIADO DROP ANO_INICIO");
    exec("DELETE FROM FERIADO WHERE DIAMES = '20/11'");
    const auto contagem = [&](const char* de, const char* ate) {
        return texto(QStringLiteral("SELECT OUT_DOMINGO || '/' || OUT_SEGUNDA || '/' || OUT_QUARTA FROM "
                                    "FU_DIA_SEMANA_NO_MES(DATE '%1', DATE '%2')")
                         .arg(QString::fromLatin1(de), QString::fromLatin1(ate)));
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({104});
        if (HasFatalFailure()) return;
        aplicaProcedimento("frame/fu_dia_semana_no_mes.sql");
        if (HasFatalFailure()) return;
        EXPECT_EQ(texto("SELECT DESCRICAO || '/' || TIPO || '/' || ANO_INICIO FROM FERIADO WHERE DIAMES = '20/11'"),
                  "Zumbi e da Consciência Negra/0/2024");
        EXPECT_EQ(contagem("2024-11-01", "2024-11-30"), "7/4/3");
        EXPECT_EQ(contagem("2023-11-01", "2023-11-30"), "6/4/4");
    }

    exec("DELETE FROM FERIADO WHERE DIAMES = '20/11'");
    exec("INSERT INTO FERIADO (DIAMES, DESCRICAO, ID_CODIGO, TIPO) VALUES ('20/11', 'Consciência Negra', 3550, 2)");
    executa({104});
    if (HasFatalFailure()) return;
    EXPECT_EQ(texto("SELECT DESCRICAO || '/' || TIPO || '/' || COALESCE(ANO_INICIO, 0) FROM FERIADO "
                    "WHERE DIAMES = '20/11'"),
              "Consciência Negra/2/0");
}

TEST_F(ScriptsVersao, BancoInstaladoRecebeAMultaDoFgtsDaLei) {
    // As an installed database stands: the fine's rate fixed only for the
    // agreement (20 %), every other reason left to a 50 % fallback, the fines
    // on the deposits only for 2 and 3, on the balance for all but 1, 4, 6
    // and 7, the termination's FGTS for 2, 3, 4 and 6.
    exec("UPDATE FO_MOTIVOS_REGRAS SET MULTA_PERCENTUAL = IIF(CODIGO = 33, 20, NULL), "
         "MULTA_DEPOSITOS = IIF(CODIGO IN (2, 3), 1, 0), MULTA_SALDO = IIF(CODIGO IN (1, 4, 6, 7), 0, 1), "
         "FGTS_RESCISAO = IIF(CODIGO IN (2, 3, 4, 6), 1, 0)");
    executa({106});
    if (HasFatalFailure()) return;
    // Lei 8.036/1990 art. 18: 40 % for a dismissal without cause (2, 3, 14,
    // 17 indirect, 26), 20 % for culpa recíproca (5), força maior (27) and
    // the agreement (33, CLT art. 484-A); no fine for any other reason.
    const auto linha = [](int codigo, const char* taxa, const char* flags) {
        return QStringLiteral("%1:%2:%3").arg(codigo).arg(QString::fromLatin1(taxa), QString::fromLatin1(flags));
    };
    QStringList esperado;
    for (int codigo = 1; codigo <= 34; ++codigo) {
        if (QList<int>{2, 3, 14, 17, 26}.contains(codigo)) esperado << linha(codigo, "40", "111");
        else if (QList<int>{5, 27, 33}.contains(codigo)) esperado << linha(codigo, "20", "111");
        else if (QList<int>{4, 6}.contains(codigo)) esperado << linha(codigo, "-", "001");
        else esperado << linha(codigo, "-", "000");
    }
    EXPECT_EQ(multas(), esperado.join(','));
    // once only, a second run
    executa({106});
    if (HasFatalFailure()) return;
    EXPECT_EQ(multas(), esperado.join(','));
}

// An installed database before this version: the banks it was shipped with
// (one renamed by the clerk, one of the list registered by hand under a key
// of the clerk's own), the pending-data rules of old, empty deadline texts
// and the certificates without the authorities' file.
TEST_F(ScriptsVersao, BancoInstaladoRecebeBancosRegrasEPrazos) {
    exec("DELETE FROM FO_BANCOS WHERE BANCOD NOT IN (1, 33, 104, 237, 260, 341)");
    exec("UPDATE FO_BANCOS SET BANNOM = 'BB - AGÊNCIA DA PRAÇA' WHERE BANCOD = 1");
    exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (757, 'MEU PAGSEGURO', '290')");
    exec("ALTER SEQUENCE GEN_BANCOD RESTART WITH 757");
    exec("UPDATE LOG_ES_CAMPOS SET LOCAL = 'Cadastro empresa->Folha->Dados', VALIDACAO = '=0,1' "
         "WHERE CAMPO = 'ESOCIAL_IND_CONST'");
    exec("DELETE FROM LOG_ES_REGISTROS WHERE ID_LOG_ES_CAMPOS IN (SELECT ID_LOG_ES_CAMPOS FROM LOG_ES_CAMPOS "
         "WHERE CAMPO = 'ESOCIAL_INT_ENT_ED')");
    exec("DELETE FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_INT_ENT_ED'");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_DES = NULL");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_DES = 'Combinado com o contador' WHERE EVENTOS_COD = 'S2299'");
    exec("ALTER TABLE FO_CERTIFICADOS DROP ARQUIVO_AUTORIDADES");
    // The 513 banks of the list less code 290 (the clerk's by its code) and
    // code 757 (its key taken by the clerk's row), plus the clerk's row.
    const int bancosEsperados = 512;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({105});
        if (HasFatalFailure()) return;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_BANCOS").toInt(), bancosEsperados);
        EXPECT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 1"), "BB - AGÊNCIA DA PRAÇA");
        EXPECT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 757"), "MEU PAGSEGURO");
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_BANCOS WHERE BANCOD = 290").toInt(), 0);
        EXPECT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 323"), "MERCADO PAGO IP LTDA.");
        EXPECT_EQ(texto("SELECT BANNUM FROM FO_BANCOS WHERE BANCOD = 77"), "077");
        // A new bank of the clerk's takes a key past every code.
        EXPECT_GE(escalar("SELECT GEN_ID(GEN_BANCOD, 0) FROM RDB$DATABASE").toInt(), 999);
        EXPECT_EQ(texto("SELECT LOCAL || '|' || VALIDACAO FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_IND_CONST'"),
                  "Empresa->Dados|=0,1 Marca");
        EXPECT_EQ(texto("SELECT C.OBRIGATORIO || '|' || C.LOCAL || '|' || C.VALIDACAO || '|' || R.REGISTRO "
                        "FROM LOG_ES_CAMPOS C JOIN LOG_ES_REGISTROS R ON R.ID_LOG_ES_CAMPOS = C.ID_LOG_ES_CAMPOS "
                        "WHERE C.CAMPO = 'ESOCIAL_INT_ENT_ED'"),
                  "1|Empresa->Dados|=S,N|1000");
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_ES_TABELA_PRAZO WHERE TRIM(COALESCE(PRAZO_DES, '')) = ''").toInt(), 0);
        EXPECT_EQ(texto("SELECT PRAZO_DES FROM FO_ES_TABELA_PRAZO WHERE EVENTOS_COD = 'S2299'"),
                  "Combinado com o contador");
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FO_CERTIFICADOS' "
                          "AND RDB$FIELD_NAME = 'ARQUIVO_AUTORIDADES'")
                      .toInt(),
                  1);
    }
}

// A database of the version before 112: the banks' names in 30 characters,
// as script 105 inserted them into the column of that width (cut, and two
// with the stray quote of the Central Bank's list). The clerk then renamed
// bank 11, gave bank 584 a name of her own and registered a bank of hers
// under the name 380 was shipped with. The script widens the column and
// gives every shipped bank still under its shipped name the whole name the
// template has, once; the clerk's names and her own bank stay.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOsNomesInteirosDosBancos) {
    const QMap<int, QString> inteiros = nomesDosBancos();
    ASSERT_EQ(inteiros.size(), 513);
    exec("DELETE FROM FO_BANCOS");
    exec("ALTER TABLE FO_BANCOS DROP BANNOM");
    exec("ALTER TABLE FO_BANCOS ADD BANNOM VARCHAR(30)");
    executa({105});
    if (HasFatalFailure()) return;
    ASSERT_EQ(tamanhoNomeBanco(), "30");
    ASSERT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 582"), "\"CCC POUP INV DE MS, GO, DF E");
    ASSERT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 380"), "PICPAY");
    exec("UPDATE FO_BANCOS SET BANNOM = 'UBS CORRETORA' WHERE BANCOD = 11");
    exec("UPDATE FO_BANCOS SET BANNOM = 'SICREDI CENTRAL PR/SP/RJ' WHERE BANCOD = 584");
    exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (1000, 'PICPAY', '999')");

    QMap<int, QString> esperado = inteiros;
    esperado[11] = QStringLiteral("UBS CORRETORA");
    esperado[584] = QStringLiteral("SICREDI CENTRAL PR/SP/RJ");
    esperado[1000] = QStringLiteral("PICPAY");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({112});
        if (HasFatalFailure()) return;
        EXPECT_EQ(tamanhoNomeBanco(), "150");
        const QMap<int, QString> nomes = nomesDosBancos();
        EXPECT_EQ(nomes.size(), esperado.size());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            EXPECT_EQ(nomes.value(it.key()).toStdString(), it.value().toStdString()) << it.key();
    }
    // The quoted names are whole and without the quote; a hand-chosen name
    // of the first banks stays.
    EXPECT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 582"),
              "COOPERATIVA CENTRAL DE CRÉDITO, POUPANÇA E INVESTIMENTO DE MATO GROSSO DO SUL, GOIÁS, DISTRITO "
              "FEDERAL E TOCANTINS - CENTRAL SICREDI BRASIL CENTRAL");
    EXPECT_EQ(texto("SELECT BANNOM FROM FO_BANCOS WHERE BANCOD = 260"), "Nu Pagamentos S.A.");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_BANCOS WHERE BANNOM STARTING WITH '\"'").toInt(), 0);
}

// A database of the version before 112: the doubled overdue vacation (75)
// without a field of the termination form (0 in the model, empty in the
// company's copy), and the termination documents' work rows without the
// field code, filled by procedures of that version's signatures (the row's
// procedure without the code, the documents' one calling it so). The script
// gives the rubric field 66 and the work rows their column, once; the
// program's procedures then replace the old ones over them, as an update
// applies them. A field the clerk chose, or a rubric she renamed, stays
// hers.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOCampoDaDobraDeFeriasNoTermo) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET CODRESCISAO = 0 WHERE PROCOD = 75");
    exec("UPDATE FO_EVENTOS SET CODRESCISAO = NULL WHERE PROCOD = 75");
    // Back to the old signatures: the documents' procedure calls the row's
    // with seven arguments (taken while the eighth has a default), then the
    // row's loses the code and its column goes.
    const QString linha = QStringLiteral(
        "ALTER PROCEDURE FO_SP_REL_TERMORESCICAO_INS (IN_ID_TEMP INTEGER, IN_SEQ SMALLINT, IN_RUBRICA MOEDA, "
        "IN_PROCOD SMALLINT, IN_NOME VARCHAR(100), IN_VALOR MOEDA, IN_TIPO CHAR(1)%1) AS BEGIN INSERT INTO "
        "FO_TEMP_RESCISAO (ID_TEMP, ID_SEQ, ID_RUBRICA, ID_PRODCOD, NOME, VALOR, TIPO) VALUES (:IN_ID_TEMP, :IN_SEQ, "
        ":IN_RUBRICA, :IN_PROCOD, :IN_NOME, :IN_VALOR, :IN_TIPO); END^\n");
    executaTexto(QStringLiteral("SET TERM ^ ;\n") + linha.arg(QStringLiteral(", IN_CAMPO VARCHAR(12) = NULL")) +
                 QStringLiteral("ALTER PROCEDURE FO_SP_REL_TERMORESCICAO (IN_ANO SMALLINT, IN_MES SMALLINT, "
                                "IN_ID_FUNCIONARIO INTEGER, IN_TIPO CHAR(1)) RETURNS (OUT_ID_TEMP INTEGER) AS BEGIN "
                                "OUT_ID_TEMP = GEN_ID(GEN_ID_TEMP, 1); EXECUTE PROCEDURE "
                                "FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, 1, 50, 1, 'SALARIO', 100, 'C'); SUSPEND; "
                                "END^\n") +
                 linha.arg(QString()) + QStringLiteral("SET TERM ; ^\n"));
    if (HasFatalFailure()) return;
    exec("ALTER TABLE FO_TEMP_RESCISAO DROP CAMPO");
    const QString e = QStringLiteral("E%1").arg(empresa);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({112});
        if (HasFatalFailure()) return;
        EXPECT_EQ(camposDaDobra(), e + ":66,M:66");
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FO_TEMP_RESCISAO' "
                          "AND RDB$FIELD_NAME = 'CAMPO'")
                      .toInt(),
                  1);
    }
    aplicaProcedimentos({QStringLiteral("reports/fo_sp_rel_termorescicao_ins.sql"),
                         QStringLiteral("reports/fo_sp_rel_termorescicao.sql")});
    if (HasFatalFailure()) return;
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = "
                      "'FO_SP_REL_TERMORESCICAO_INS' AND RDB$PARAMETER_NAME = 'IN_CAMPO'")
                  .toInt(),
              1);
    // The documents' procedure runs over the new column (no rows for an
    // employee that does not exist).
    const int temp = escalar("SELECT OUT_ID_TEMP FROM FO_SP_REL_TERMORESCICAO(2024, 6, -1, 'A')").toInt();
    EXPECT_GT(temp, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_TEMP_RESCISAO WHERE ID_TEMP = ?", {temp}).toInt(), 0);

    exec("UPDATE FO_EVENTOS SET CODRESCISAO = 95 WHERE PROCOD = 75 AND ID_EMPRESA = ?", {empresa});
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET CODRESCISAO = NULL, PRONOM = 'DOBRA DE FERIAS' WHERE PROCOD = 75");
    executa({112});
    if (HasFatalFailure()) return;
    EXPECT_EQ(camposDaDobra(), e + ":95,M:-");
}

// An installed database before the reasons' rights: the reasons' rules
// without the shares of the notice, the 13th and the vacation, the notice
// due on a dismissal for cause and on death, and a clerk's own rule (no
// indemnified notice on reason 8). The termination procedure that reads the
// new columns comes with the program after the scripts.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOsDireitosDeCadaMotivo) {
    exec("DROP PROCEDURE FO_SP_CALCULO_RECISAO");
    for (const char* coluna : {"AVISO_PERCENTUAL", "DECIMO_PERCENTUAL", "FERIAS_VENCIDAS", "FERIAS_PROPORCIONAIS"})
        exec(QStringLiteral("ALTER TABLE FO_MOTIVOS_REGRAS DROP ") + QString::fromLatin1(coluna));
    exec("UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = IIF(CODIGO IN (6, 8), 0, 1)");
    executa({108});
    if (HasFatalFailure()) return;
    // Half the notice for culpa recíproca (TST Súmula 14) and the agreement
    // (CLT art. 484-A I a); no notice, 13th nor proportional vacation for
    // cause (Lei 4.090/1962 art. 3, CLT art. 146 sole paragraph), half of
    // them for culpa recíproca; no notice on death; complete periods always.
    // Reasons 6 and 8 keep the notice as they had it.
    const auto esperado = [] {
        QStringList r;
        for (int codigo = 1; codigo <= 34; ++codigo) {
            const int aviso = (codigo == 1 || codigo == 6 || codigo == 8 || codigo == 10) ? 0 : 1;
            const int parte = codigo == 1 ? 0 : codigo == 5 ? 50 : 100;
            const int avisoParte = (codigo == 5 || codigo == 33) ? 50 : 100;
            r << QStringLiteral("%1:%2/%3/%4/1/%4").arg(codigo).arg(aviso).arg(avisoParte).arg(parte);
        }
        return r.join(',');
    };
    EXPECT_EQ(direitos(), esperado());
    aplicaProcedimento("calculation/fo_sp_calculo_recisao.sql");
    if (HasFatalFailure()) return;
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'FO_SP_CALCULO_RECISAO'").toInt(), 1);
    // A share the clerk sets afterwards stays through a second run.
    exec("UPDATE FO_MOTIVOS_REGRAS SET AVISO_PERCENTUAL = 100, AVISO_INDENIZADO = 1 WHERE CODIGO = 33");
    exec("UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = 1 WHERE CODIGO = 10");
    executa({108});
    if (HasFatalFailure()) return;
    EXPECT_EQ(texto("SELECT AVISO_INDENIZADO || '/' || CAST(AVISO_PERCENTUAL AS INTEGER) FROM FO_MOTIVOS_REGRAS "
                    "WHERE CODIGO = 33"),
              "1/100");
    EXPECT_EQ(texto("SELECT AVISO_INDENIZADO FROM FO_MOTIVOS_REGRAS WHERE CODIGO = 10"), "1");
}

// A database of the version before 113: the FAP of establishments and
// departments in two decimals, a clerk's 1.25 and 0.75 in them (the engine
// lets a column lose decimals only while it keeps its integer digits, so
// the columns go back to NUMERIC(16,2), not to MOEDA's NUMERIC(15,2); both
// have two decimals and fit the new type). The script gives both columns
// four decimals, keeping the values, once; the published factor 1.2345
// then fits (Decreto 3.048/1999 art. 202-A).
TEST_F(ScriptsVersao, BancoInstaladoRecebeOFapComQuatroCasas) {
    const auto escala = [&](const char* tabela) {
        return escalar("SELECT F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                       "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = 'PERC_FAP'",
                       {QString::fromLatin1(tabela)})
            .toInt();
    };
    ASSERT_EQ(escala("FILIAIS"), -4);
    ASSERT_EQ(escala("FO_DEPARTAMENTOS"), -4);
    exec("ALTER TABLE FILIAIS ALTER COLUMN PERC_FAP TYPE NUMERIC(16,2)");
    exec("ALTER TABLE FO_DEPARTAMENTOS ALTER COLUMN PERC_FAP TYPE NUMERIC(16,2)");
    ASSERT_EQ(escala("FILIAIS"), -2);
    ASSERT_EQ(escala("FO_DEPARTAMENTOS"), -2);
    const int filial = escalar("SELECT FIRST 1 ID_FILIAL FROM FILIAIS ORDER BY ID_FILIAL").toInt();
    const int departamento = escalar("SELECT FIRST 1 ID_DEPARTAMENTOS FROM FO_DEPARTAMENTOS ORDER BY 1").toInt();
    exec("UPDATE FILIAIS SET PERC_FAP = 1.25 WHERE ID_FILIAL = ?", {filial});
    exec("UPDATE FO_DEPARTAMENTOS SET PERC_FAP = 0.75 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({113});
        if (HasFatalFailure()) return;
        EXPECT_EQ(escala("FILIAIS"), -4);
        EXPECT_EQ(escala("FO_DEPARTAMENTOS"), -4);
        EXPECT_EQ(texto(QStringLiteral("SELECT CAST(PERC_FAP AS VARCHAR(20)) FROM FILIAIS WHERE ID_FILIAL = %1").arg(filial)), "1.2500");
        EXPECT_EQ(texto(QStringLiteral("SELECT CAST(PERC_FAP AS VARCHAR(20)) FROM FO_DEPARTAMENTOS WHERE ID_DEPARTAMENTOS = %1")
                            .arg(departamento)),
                  "0.7500");
    }
    exec("UPDATE FILIAIS SET PERC_FAP = 1.2345 WHERE ID_FILIAL = ?", {filial});
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(PERC_FAP AS VARCHAR(20)) FROM FILIAIS WHERE ID_FILIAL = %1").arg(filial)), "1.2345");
}

// A database of the version before 114: the notice due on reasons 8, 9,
// 11, 12, 13, 15, 16 and 34, and the 13th and every vacation on the void
// contract (16), as they were shipped; rubric 43 out of the alimony base.
// The script takes out what the law does not give (CLT arts. 483 §§ 1-2,
// 394, 433 I and § 2, 10 and 448; TST Súmula 363) and puts 43 in the base
// (STJ Tema 192), and gives rubric 72 (Lei 7.238/1984 art. 9) its field of
// the termination form, once; a clerk's own share (the void contract's 13th
// at 50 %) and a rubric 43 she renamed stay hers.
TEST_F(ScriptsVersao, BancoInstaladoTiraOsDireitosQueALeiNaoDa) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    const QString novo = direitos();
    exec("UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = 1 WHERE CODIGO IN (8, 9, 11, 12, 13, 15, 16, 34)");
    exec("UPDATE FO_MOTIVOS_REGRAS SET DECIMO_PERCENTUAL = 100, FERIAS_PROPORCIONAIS = 100, FERIAS_VENCIDAS = 1 "
         "WHERE CODIGO = 16");
    for (const char* tabela : {"FO_EVENTOS_CAD_MODELO", "FO_EVENTOS"}) {
        exec(QStringLiteral("UPDATE %1 SET PROPEN = 0 WHERE PROCOD = 43").arg(QLatin1String(tabela)));
        exec(QStringLiteral("UPDATE %1 SET CODRESCISAO = NULL WHERE PROCOD = 72").arg(QLatin1String(tabela)));
    }
    // rubric 72's field of the termination form, by company
    const auto campo72 = [&] {
        return texto("SELECT LIST(E || ':' || COALESCE(CODRESCISAO, '-'), ',') FROM (SELECT 'M' AS E, CODRESCISAO "
                     "FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 72 UNION ALL SELECT 'E' || ID_EMPRESA, CODRESCISAO "
                     "FROM FO_EVENTOS WHERE PROCOD = 72 ORDER BY 1)");
    };
    const auto pensao = [&] {
        return texto("SELECT LIST(E || ':' || PROPEN, ',') FROM (SELECT 'M' AS E, PROPEN FROM FO_EVENTOS_CAD_MODELO "
                     "WHERE PROCOD = 43 UNION ALL SELECT 'E' || ID_EMPRESA, PROPEN FROM FO_EVENTOS WHERE PROCOD = 43 "
                     "ORDER BY 1)");
    };
    const QString e = QStringLiteral("E%1").arg(empresa);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({114});
        if (HasFatalFailure()) return;
        EXPECT_EQ(direitos(), novo);
        EXPECT_EQ(pensao(), e + ":1,M:1");
        EXPECT_EQ(campo72(), e + ":95,M:95");
    }
    EXPECT_TRUE(direitos().contains(",16:0/100/0/0/0,")) << direitos().toStdString();
    EXPECT_TRUE(direitos().contains(",9:0/100/100/1/100,")) << direitos().toStdString();

    exec("UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = 1 WHERE CODIGO = 16");
    exec("UPDATE FO_MOTIVOS_REGRAS SET DECIMO_PERCENTUAL = 50 WHERE CODIGO = 16");
    exec("UPDATE FO_EVENTOS SET PROPEN = 0, PRONOM = 'INDENIZACAO ADICIONAL' WHERE PROCOD = 43 AND ID_EMPRESA = ?",
         {empresa});
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET PROPEN = 0 WHERE PROCOD = 43");
    executa({114});
    if (HasFatalFailure()) return;
    EXPECT_EQ(texto("SELECT AVISO_INDENIZADO || '/' || CAST(DECIMO_PERCENTUAL AS INTEGER) FROM FO_MOTIVOS_REGRAS "
                    "WHERE CODIGO = 16"),
              "0/50");
    EXPECT_EQ(pensao(), e + ":0,M:1");
}

// A database of the version before 115: the texts of S-2205, S-2206 and
// the end of a leave say "Até o dia 15 do mês seguinte" beside the 2, 2 and
// 5 days after which the schedule sends them (eSocial orientation manual:
// the registration and contract changes and the return from a leave are due
// by the 15th of the following month; sending sooner meets it): the texts
// now name that limit as the legal one. The days stay. The reasons 11 and 16
// were misspelt. A clerk wrote her own text for S-2206 and renamed reason 16
// herself: both stay hers.
TEST_F(ScriptsVersao, BancoInstaladoRecebeTextosDosPrazosENomesDosMotivos) {
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_DES = 'Até o dia 15 do mês seguinte ao da alteração' "
         "WHERE EVENTOS_COD = 'S2205'");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_DES = 'Combinado com o contador' WHERE EVENTOS_COD = 'S2206'");
    exec("UPDATE FO_ES_TABELA_PRAZO SET PRAZO_DES = 'Até o dia 15 do mês seguinte ao término do afastamento' "
         "WHERE EVENTOS_COD = 'S2230r'");
    exec("UPDATE FO_MOTIVOS_DESLIGAMENTO SET DESCRICAO = 'Tranferência de empregado empresa mesmo grupo sem "
         "rescisão contrato de trabalho', DESCRICAO_COMPLETA = 'Tranferência de empregado empresa mesmo grupo "
         "sem rescisão contrato de trabalho' WHERE CODIGO = 11");
    exec("UPDATE FO_MOTIVOS_DESLIGAMENTO SET DESCRICAO = 'Nulidade (art. 37 II CF)', DESCRICAO_COMPLETA = "
         "'Declaração de nulidade infrigência Inc.II Art.37 Constituição Federal' WHERE CODIGO = 16");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({115});
        if (HasFatalFailure()) return;
        EXPECT_EQ(texto("SELECT LIST(EVENTOS_COD || ':' || PRAZO_QTDE || ':' || PRAZO_DES, '|') FROM (SELECT "
                        "EVENTOS_COD, PRAZO_QTDE, PRAZO_DES FROM FO_ES_TABELA_PRAZO WHERE EVENTOS_COD IN ('S2205', "
                        "'S2206', 'S2230r') ORDER BY EVENTOS_COD)"),
                  "S2205:2:Prazo legal: até o dia 15 do mês seguinte ao da alteração (o envio é agendado antes)|"
                  "S2206:2:Combinado com o contador|"
                  "S2230r:5:Prazo legal: até o dia 15 do mês seguinte ao término do afastamento (o envio é agendado "
                  "antes)");
        EXPECT_EQ(texto("SELECT DESCRICAO || '|' || DESCRICAO_COMPLETA FROM FO_MOTIVOS_DESLIGAMENTO WHERE CODIGO = 11"),
                  "Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho|"
                  "Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho");
        EXPECT_EQ(texto("SELECT DESCRICAO || '|' || DESCRICAO_COMPLETA FROM FO_MOTIVOS_DESLIGAMENTO WHERE CODIGO = 16"),
                  "Nulidade (art. 37 II CF)|Declaração de nulidade infringência Inc.II Art.37 Constituição Federal");
    }
}

// A database of the version before 116: the field of the termination form
// (CODRESCISAO) a number, NUMERIC(15,2), in both rubric tables, where
// "66.10" and "66.1" were one value. The script makes it text: a whole
// number without decimals (7.00 is "7"), a decimal part without trailing
// zeros (66.10 is "66.1", the seed's 112.10 "112.1"), 0 no field (null);
// a clerk's own codes (95 on the overdue vacation's doubling, 66.25) keep
// their value. A second run changes nothing, a code typed as text after
// the first ("66.10") included; a run cut after the column became text
// (the numbers still in their work column) is finished by the next. The
// program's procedures then compile over the text column.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOCodigoDoTermoComoTexto) {
    const int empresa = escalar("SELECT MIN(ID_EMPRESA) FROM FO_EVENTOS").toInt();
    ASSERT_GT(empresa, 0);
    // The procedures that read the column, as stubs of the same signatures
    // (the old column cannot go while they read it).
    executaTexto(QStringLiteral(
        "SET TERM ^ ;\n"
        "ALTER PROCEDURE FO_SP_COPIA_EVENTOS (IN_ATUALIZA_CODRESCISAO VARCHAR(1), IN_EMPRESA_DESTINO INTEGER) AS "
        "BEGIN END^\n"
        "ALTER PROCEDURE FO_SP_REL_TERMORESCICAO (IN_ANO SMALLINT, IN_MES SMALLINT, IN_ID_FUNCIONARIO INTEGER, "
        "IN_TIPO CHAR(1)) RETURNS (OUT_ID_TEMP INTEGER) AS BEGIN SUSPEND; END^\n"
        "SET TERM ; ^\n"));
    if (HasFatalFailure()) return;
    for (const char* t : {"FO_EVENTOS", "FO_EVENTOS_CAD_MODELO"}) {
        const QString tabela = QString::fromLatin1(t);
        exec(QStringLiteral("ALTER TABLE %1 ADD T_CODIGO NUMERIC(15,2)").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET T_CODIGO = CODRESCISAO").arg(tabela));
        exec(QStringLiteral("ALTER TABLE %1 DROP CODRESCISAO").arg(tabela));
        exec(QStringLiteral("ALTER TABLE %1 ADD CODRESCISAO MOEDA").arg(tabela));
        exec(QStringLiteral("UPDATE %1 SET CODRESCISAO = T_CODIGO").arg(tabela));
        exec(QStringLiteral("ALTER TABLE %1 DROP T_CODIGO").arg(tabela));
    }
    const auto numero = [&](int procod, const char* valor) {
        exec("UPDATE FO_EVENTOS SET CODRESCISAO = ? WHERE PROCOD = ? AND ID_EMPRESA = ?",
             {QString::fromLatin1(valor), procod, empresa});
    };
    numero(27, "66.10");
    numero(3, "7.00");
    numero(5, "0.00");
    numero(75, "95.00");
    numero(76, "66.25");
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET CODRESCISAO = 0 WHERE PROCOD = 92");
    ASSERT_EQ(escalar("SELECT CAST(CODRESCISAO AS VARCHAR(21)) FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 501")
                  .toString(),
              "112.10");
    // The codes of rubrics 3, 5, 27, 75, 76, 92 and 501, by company.
    const auto codigos = [&] {
        return texto("SELECT LIST(E || ':' || PROCOD || '=' || COALESCE(CODRESCISAO, '-'), ',') FROM (SELECT 'M' AS "
                     "E, PROCOD, CODRESCISAO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD IN (3, 5, 27, 75, 76, 92, 501) "
                     "UNION ALL SELECT 'E' || ID_EMPRESA, PROCOD, CODRESCISAO FROM FO_EVENTOS WHERE ID_EMPRESA = " +
                     QString::number(empresa) + " AND PROCOD IN (3, 5, 27, 75, 76, 92, 501) ORDER BY 1, 2)");
    };
    const QString e = QStringLiteral("E%1:").arg(empresa);
    const QString esperado = e + "3=7," + e + "5=-," + e + "27=66.1," + e + "75=95," + e + "76=66.25," + e + "92=-," +
                             e + "501=112.1,M:3=58,M:5=-,M:27=66,M:75=66,M:76=68,M:92=-,M:501=112.1";
    const auto colunas = [&] {
        return texto("SELECT LIST(TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ':' || "
                     "F.RDB$FIELD_TYPE || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0), ',') FROM (SELECT * FROM "
                     "RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME STARTING WITH 'CODRESCISAO' ORDER BY "
                     "RDB$RELATION_NAME) RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE");
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({116});
        if (HasFatalFailure()) return;
        EXPECT_EQ(codigos(), esperado);
        EXPECT_EQ(colunas(), "FO_EVENTOS.CODRESCISAO:37/21,FO_EVENTOS_CAD_MODELO.CODRESCISAO:37/21");
        // typed as text after the update: the tenth sub-field of 66
        if (vez == 0) exec("UPDATE FO_EVENTOS SET CODRESCISAO = '66.10' WHERE PROCOD = 9 AND ID_EMPRESA = ?", {empresa});
        EXPECT_EQ(texto(QStringLiteral("SELECT CODRESCISAO FROM FO_EVENTOS WHERE PROCOD = 9 AND ID_EMPRESA = %1")
                            .arg(empresa)),
                  "66.10");
    }

    // Cut after the column became text: the numbers in the work column, the
    // text of 27 as the engine converted it.
    exec("ALTER TABLE FO_EVENTOS ADD CODRESCISAO_ANTIGO NUMERIC(15,2)");
    exec("UPDATE FO_EVENTOS SET CODRESCISAO_ANTIGO = CODRESCISAO");
    exec("UPDATE FO_EVENTOS SET CODRESCISAO = '66.10', CODRESCISAO_ANTIGO = 66.10 WHERE PROCOD = 27 AND ID_EMPRESA = ?",
         {empresa});
    executa({116});
    if (HasFatalFailure()) return;
    EXPECT_EQ(codigos(), esperado);
    EXPECT_EQ(colunas(), "FO_EVENTOS.CODRESCISAO:37/21,FO_EVENTOS_CAD_MODELO.CODRESCISAO:37/21");

    aplicaProcedimentos({QStringLiteral("calculation/fo_sp_copia_eventos.sql"),
                         QStringLiteral("reports/fo_sp_rel_termorescicao.sql")});
    if (HasFatalFailure()) return;
    const int temp = escalar("SELECT OUT_ID_TEMP FROM FO_SP_REL_TERMORESCICAO(2024, 6, -1, 'A')").toInt();
    EXPECT_GT(temp, 0);
}

// A database of the version before 117: no table of the acquisition periods
// a termination pays, and the procedures of that version, which read none
// (here the current ones cut to their signatures). The script creates the
// table as a new database has it (its key, and its rows deleted with the
// employee's), once; the program's procedures then apply over it, as an
// update applies them, and the undo of a month removes its periods.
TEST_F(ScriptsVersao, BancoInstaladoRecebeOsPeriodosDaRescisao) {
    const QString novo = periodosDaRescisao();
    ASSERT_TRUE(novo.contains("FK_FO_RESC_FERIAS_PERIODOS_1:FOREIGN KEY:ID_FUNCIONARIO:CASCADE/CASCADE"))
        << novo.toStdString();
    const QStringList leitores = {QStringLiteral("calculation/fo_sp_descalcular.sql"),
                                  QStringLiteral("calculation/fo_sp_calculo_rescisao_apagar.sql"),
                                  QStringLiteral("calculation/fo_sp_calculo_recisao.sql"),
                                  QStringLiteral("reports/fo_sp_rel_termorescicao_ferias.sql")};
    QString antigos = QStringLiteral("SET TERM ^ ;\n");
    for (const QString& a : leitores) antigos += soAssinatura(a);
    executaTexto(antigos + QStringLiteral("SET TERM ; ^\n"));
    if (HasFatalFailure()) return;
    exec("DROP TABLE FO_RESC_FERIAS_PERIODOS");
    ASSERT_EQ(periodosDaRescisao(), " ");

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        executa({117});
        if (HasFatalFailure()) return;
        EXPECT_EQ(periodosDaRescisao().toStdString(), novo.toStdString());
    }
    aplicaProcedimentos(leitores);
    if (HasFatalFailure()) return;
    const int funcionario = escalar("SELECT MIN(ID_FUNCIONARIO) FROM FO_FUNCIONARIOS").toInt();
    ASSERT_GT(funcionario, 0);
    exec("INSERT INTO FO_RESC_FERIAS_PERIODOS (ID_FUNCIONARIO, ANO, MES, INICIO, FIM, DIAS, VALOR, DOBRO) "
         "VALUES (?, 2024, 6, '2022-02-01', '2023-01-31', 30, 3000, 0)",
         {funcionario});
    exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(1, ?, 2024, 6)", {funcionario});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_RESC_FERIAS_PERIODOS").toInt(), 0);
}

}  // namespace

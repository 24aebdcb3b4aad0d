#include "teste_base.h"

#include "executor_script.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

using zorv::teste::BancoTeste;

class Esquema : public BancoTeste {
protected:
    // A company (id 900) with one establishment, one employee, one rubric.
    void criaEmpresa() {
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (900, 900, 'EMPRESA TESTE')");
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (900, 900, 1, 'MATRIZ', 1, '11.222.333/0001-81')");
        exec("INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT) "
             "VALUES (9000, 900, 900, 'JOSÉ DA SILVA', 10, 'M', '2020-01-02', '1', '101')");
        exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT) "
             "VALUES (90000, 900, 1, 'SALARIO', 100, 'C', 'S', 'S', 11, 11, 11)");
        exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (900, 900, 1, 'ADMINISTRAÇÃO', 1)");
        exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (900, 'AUXILIAR', 220, 44, 900)");
    }
    int conta(const QString& tabela, const QString& filtro) {
        return escalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + filtro).toInt();
    }
    // SQLCODE of a statement that must fail, 0 when it succeeds.
    int falha(const QString& sql) {
        try {
            exec(sql);
        } catch (const zorv::ErroBanco& e) {
            return e.sqlcode() ? e.sqlcode() : -1;
        }
        return 0;
    }
    // Runs schema script `numero` of maintenance/scripts_banco/ on the test's
    // database `vezes` times, with the test's own connection closed meanwhile.
    void rodaScript(int numero, int vezes = 1) {
        const QString script = zorv::teste::pastaFonte() + QStringLiteral("/maintenance/scripts_banco/%1.sql").arg(numero);
        ASSERT_TRUE(QFile::exists(script)) << script.toStdString();
        db().close();
        for (int vez = 0; vez < vezes; ++vez) {
            zorv::ParametrosBanco p;
            p.banco = QDir::toNativeSeparators(caminhoBanco()).toStdString();
            zorv::ExecutorScript e(p);
            ASSERT_NO_THROW(e.executarArquivo(script.toStdString()));
            e.commit();
        }
        ASSERT_TRUE(db().open());
    }
};

TEST_F(Esquema, TemplateTemTodasAsTabelasSemBooleanNativoEAViewCompila) {
    // 130 tables of the payroll model (the termination reasons' rules, the
    // acquisition periods a termination pays, the one-time codes of
    // "Esqueci a senha" and the applied procedures' digests among them) plus
    // the two stubs of the accounting side.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL").toInt(), 132);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "WHERE RF.RDB$SYSTEM_FLAG = 0 AND F.RDB$FIELD_TYPE = 23").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FO_FOLHAPAG' AND RDB$VIEW_BLR IS NOT NULL").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FOLHAPAG").toInt(), escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS").toInt());
    EXPECT_EQ(escalar("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(), "WIN1252");
    EXPECT_EQ(escalar("SELECT MON$PAGE_SIZE FROM MON$DATABASE").toInt(), 8192);
    EXPECT_EQ(escalar("SELECT MON$SQL_DIALECT FROM MON$DATABASE").toInt(), 3);
    EXPECT_EQ(escalar("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'DATA_BLOQUEADA'").toString(),
              QString::fromUtf8("Lançamento não permitido, esta data está bloqueada."));
}

TEST_F(Esquema, TabelasDeTrabalhoDosRelatoriosSaoPorConexao) {
    // Global temporary tables ON COMMIT PRESERVE ROWS (relation type 4): the
    // rows of one desktop's run are never printed on another's.
    const QStringList esperadas = {"FO_REL_FUNCIONARIOS", "FO_TEMP_CHEQUE", "FO_TEMP_RECIBOPAGTO",
                                   "FO_TEMP_REL_FOLHA_SINTETICO", "FO_TEMP_REL_PROVISAO_DECIMO",
                                   "FO_TEMP_REL_PROVISAO_FERIAS", "FO_TEMP_REL_VENCIMENTO_FERIAS",
                                   "FO_TEMP_RESCISAO", "SI_REL_EMPRESA"};
    QSqlQuery q = zorv::executar(db(), "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_TYPE IN (4, 5) "
                                       "ORDER BY 1");
    QStringList temporarias;
    while (q.next()) temporarias << q.value(0).toString();
    EXPECT_EQ(temporarias, esperadas);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_TYPE = 5").toInt(), 0);  // ON COMMIT DELETE

    // Two connections to the same file: each sees only its own rows, and a
    // committed row survives its commit.
    const QString outra = nomeConexao() + "_outra";
    {
        QSqlDatabase db2 = zorv::abrirBanco(caminhoBanco(), outra);
        zorv::emTransacao(db(), [&] {
            zorv::executar(db(), "INSERT INTO FO_TEMP_CHEQUE (ID_TEMP, FAVORECIDO) VALUES (1, 'PRIMEIRA')");
        });
        zorv::emTransacao(db2, [&] {
            zorv::executar(db2, "INSERT INTO FO_TEMP_CHEQUE (ID_TEMP, FAVORECIDO) VALUES (2, 'SEGUNDA')");
        });
        QSqlQuery a = zorv::executar(db(), "SELECT LIST(FAVORECIDO) FROM FO_TEMP_CHEQUE");
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toString(), "PRIMEIRA");
        QSqlQuery b = zorv::executar(db2, "SELECT LIST(FAVORECIDO) FROM FO_TEMP_CHEQUE");
        ASSERT_TRUE(b.next());
        EXPECT_EQ(b.value(0).toString(), "SEGUNDA");
    }
    zorv::fecharBanco(outra);
}

TEST_F(Esquema, DominiosERestricoesRecusamOQueDevem) {
    criaEmpresa();
    // Flags: default 0, 2 and null refused.
    EXPECT_EQ(escalar("SELECT EMP_ATIVA_FOLHA FROM EMPRESAS WHERE ID_EMPRESA = 900").toInt(), 0);
    struct Caso {
        const char* nome;
        const char* sql;
        int sqlcode;  // 0: accepted
    } casos[] = {
        {"flag 2", "UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 2 WHERE ID_EMPRESA = 900", -625},
        {"flag nula", "UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = NULL WHERE ID_EMPRESA = 900", -625},
        {"flag 1", "UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = 900", 0},
        {"ano 1899", "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) VALUES (901, 1899, 1, 0, 0, 0, 0, 0)", -625},
        {"ano 2101", "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) VALUES (902, 2101, 1, 0, 0, 0, 0, 0)", -625},
        {"mes 0", "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) VALUES (903, 2030, 0, 0, 0, 0, 0, 0)", -625},
        {"mes 13", "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) VALUES (904, 2030, 13, 0, 0, 0, 0, 0)", -625},
        {"ano e mes validos", "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) VALUES (905, 2100, 12, 0, 0, 0, 0, 0)", 0},
        // Keys drawn from ever-rising generators fit well past SMALLINT.
        {"usuario", "INSERT INTO UCTABUSERS (UCIDUSER, UCLOGIN) VALUES (1, 'ANA')", 0},
        {"selecao numero 40000", "INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (40000, 900, 1)", 0},
        {"selecao de usuario inexistente", "INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (40001, 900, 2)", -530},
        // Each uniqueness the calculation relies on.
        {"rubrica repetida na empresa", "INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT) VALUES (90001, 900, 1, 'OUTRA', 100, 'C', 'S', 'S', 0, 0, 0)", -803},
        {"calculado 1", "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) VALUES (900001, 9000, 1, 2024, 3, 1, 90000, 900, 900, 0, 30, 3000)", 0},
        {"calculado em dobro", "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) VALUES (900002, 9000, 1, 2024, 3, 1, 90000, 900, 900, 0, 30, 3000)", -803},
        {"calculado outro movimento", "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) VALUES (900003, 9000, 1, 2024, 3, 2, 90000, 900, 900, 0, 30, 3000)", 0},
        {"salario 1", "INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (900001, 9000, '2024-01-01', 3000)", 0},
        {"salario mesma data", "INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (900002, 9000, '2024-01-01', 3100)", -803},
        {"funcao mesma data", "INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) SELECT 900001, 9000, 900, '2024-01-01' FROM RDB$DATABASE UNION ALL SELECT 900002, 9000, 900, '2024-01-01' FROM RDB$DATABASE", -803},
        {"departamento mesma data", "INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) SELECT 900001, 9000, 900, '2024-01-01' FROM RDB$DATABASE UNION ALL SELECT 900002, 9000, 900, '2024-01-01' FROM RDB$DATABASE", -803},
        {"grade mesma data", "INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, DATA) SELECT 900001, 9000, '2024-01-01' FROM RDB$DATABASE UNION ALL SELECT 900002, 9000, '2024-01-01' FROM RDB$DATABASE", -803},
        {"lotacao mesma data", "INSERT INTO FO_F_LOTACAO_TRIB (ID_FO_F_LOTACAO_TRIB, ID_FUNCIONARIO, DATA) SELECT 900001, 9000, '2024-01-01' FROM RDB$DATABASE UNION ALL SELECT 900002, 9000, '2024-01-01' FROM RDB$DATABASE", -803},
        {"periodo aquisitivo repetido", "INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS) SELECT 900001, 9000, '2024-01-02' FROM RDB$DATABASE UNION ALL SELECT 900002, 9000, '2024-01-02' FROM RDB$DATABASE", -803},
    };
    for (const auto& c : casos) {
        // -625: a domain check or a not-null column refused the value; -803: duplicate key;
        // -530: foreign key.
        EXPECT_EQ(falha(c.sql), c.sqlcode) << c.nome;
    }
}

TEST_F(Esquema, ApagarEmpresaLevaFiliaisFuncionariosEMovimentosMasNaoHistoricos) {
    criaEmpresa();
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO) VALUES (900, 900, 1, 'SEG-SEX')");
    // Rows that hang on the employee through a cascading foreign key.
    const char* movimentos[] = {
        "INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON) VALUES (9000, 1, 'ANA', 'F', '2015-01-01', 1, 1)",
        "INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_EMPRESA, DIGVAL) VALUES (900001, 9000, 1, 2024, 3, 1, 900, 10)",
        "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) VALUES (900001, 9000, 1, 2024, 3, 1, 90000, 900, 900, 0, 30, 3000)",
        "INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS) VALUES (900001, 9000, '2020-01-02')",
    };
    // The effective-dated histories: no foreign key to the employee.
    const char* historicos[] = {
        "INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (900001, 9000, '2024-01-01', 3000)",
        "INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (900001, 9000, 900, '2024-01-01')",
        "INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) VALUES (900001, 9000, 900, '2024-01-01')",
        "INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) VALUES (900001, 9000, 900, '2024-01-01')",
        "INSERT INTO FO_F_LOTACAO_TRIB (ID_FO_F_LOTACAO_TRIB, ID_FUNCIONARIO, DATA) VALUES (900001, 9000, '2024-01-01')",
    };
    for (auto s : movimentos) exec(s);
    for (auto s : historicos) exec(s);
    struct Caso {
        const char* tabela;
        const char* filtro;
        int resta;
    };
    auto confere = [&](const char* etapa, std::initializer_list<Caso> casos) {
        for (const auto& c : casos) EXPECT_EQ(conta(c.tabela, c.filtro), c.resta) << etapa << ": " << c.tabela;
    };

    // Deleting the employee takes its movements and leaves every history row.
    exec("DELETE FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = 9000");
    confere("funcionário apagado", {
        {"FO_FUNCIONARIOS_DEP", "ID_FUNCIONARIO = 9000", 0},
        {"FO_EVENTOS_LANCADOS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_EVENTOS_CALCULADOS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_FUNCIONARIOS_FERIAS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_F_SALARIO", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_FUNCAO", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_DEPARTAMENTO", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_HORARIO_GRADE", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_LOTACAO_TRIB", "ID_FUNCIONARIO = 9000", 1},
    });

    // Deleting the company takes its establishments, their employees and the
    // employees' movements. The histories stay, except those that name a
    // function or department of the company: they go with it.
    exec("INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT) "
         "VALUES (9000, 900, 900, 'JOSÉ DA SILVA', 10, 'M', '2020-01-02', '1', '101')");
    for (auto s : movimentos) exec(s);
    exec("DELETE FROM EMPRESAS WHERE ID_EMPRESA = 900");
    confere("empresa apagada", {
        {"FILIAIS", "ID_EMPRESA = 900", 0},
        {"FO_FUNCIONARIOS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_FUNCIONARIOS_DEP", "ID_FUNCIONARIO = 9000", 0},
        {"FO_EVENTOS_LANCADOS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_EVENTOS_CALCULADOS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_FUNCIONARIOS_FERIAS", "ID_FUNCIONARIO = 9000", 0},
        {"FO_EVENTOS", "ID_EMPRESA = 900", 0},
        {"FO_F_SALARIO", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_HORARIO_GRADE", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_LOTACAO_TRIB", "ID_FUNCIONARIO = 9000", 1},
        {"FO_F_FUNCAO", "ID_FUNCIONARIO = 9000", 0},
        {"FO_F_DEPARTAMENTO", "ID_FUNCIONARIO = 9000", 0},
    });
}

// A masked mobile number has 15 characters: every phone column holds it, and
// the file procedures that read a phone give it whole (the files take its
// digits). The version script that brings older databases there runs on the
// current schema.
TEST_F(Esquema, TelefoneCelularMascaradoCabeNasColunasEChegaInteiroAosArquivos) {
    criaEmpresa();
    const QString celular = QStringLiteral("(54) 99998-8776");
    exec("UPDATE FO_FUNCIONARIOS SET FUNFON = ? WHERE ID_FUNCIONARIO = 9000", {celular});
    exec("UPDATE FILIAIS SET FONE1 = ?, FONE2 = ? WHERE ID_FILIAL = 900", {celular, celular});
    exec("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC, SINFON) VALUES (900, 'SINDICATO', 5, 0, ?)", {celular});
    EXPECT_EQ(escalar("SELECT OUT_TELEFONE FROM FO_SP_REL_REQUERIMENTO_SD(2024, 5, 9000)").toString(), celular);
    EXPECT_EQ(escalar("SELECT FONE FROM FO_SP_CAGED_B(900, 2024, 5)").toString(), celular);

    rodaScript(98);
    EXPECT_EQ(escalar("SELECT RDB$CHARACTER_LENGTH FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'FONE'").toInt(), 20);
    EXPECT_EQ(escalar("SELECT TELEFONE FROM FO_RAIS_REG1(900)").toString(), celular);
}

// The version script of the eSocial addresses runs on the current schema
// (the columns are there already) and converts once the rows kept with
// back-ends this platform does not run.
TEST_F(Esquema, ScriptDosEnderecosESocialConverteAsEscolhasDoWindows) {
    // id, preset, crypto, HTTP, signature, SSL type: stored and expected.
    const int casos[][11] = {
        {1, 4, 3, 2, 4, 0, 5, 1, 3, 4, 0},  // WinCrypt preset, libxml2 signature kept
        {2, 2, 2, 1, 3, 2, 1, 1, 3, 1, 0},  // CAPICOM, WinINet, SSLv3
        {3, 1, 1, 3, 1, 5, 1, 1, 3, 1, 5},  // already OpenSSL
    };
    for (const auto& c : casos)
        exec("INSERT INTO FO_CERTIFICADOS (ID_FO_CERTIFICADOS, CERTIFICADO_SSLLIB, CERTIFICADO_CRYPTLIB, "
             "CERTIFICADO_HTTPLIB, CERTIFICADO_XMLSIGNLIB, WEBSERVICE_SSLTYPE, URL_ENVIO_RESTRITA) "
             "VALUES (?, ?, ?, ?, ?, ?, 'https://127.0.0.1/envio')",
             {c[0], c[1], c[2], c[3], c[4], c[5]});
    rodaScript(102, 2);  // it can run again
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        const QString sql = QStringLiteral(
            "SELECT CERTIFICADO_SSLLIB || ',' || CERTIFICADO_CRYPTLIB || ',' || CERTIFICADO_HTTPLIB || ',' || "
            "CERTIFICADO_XMLSIGNLIB || ',' || WEBSERVICE_SSLTYPE FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?");
        EXPECT_EQ(escalar(sql, {c[0]}).toString(),
                  QStringLiteral("%1,%2,%3,%4,%5").arg(c[6]).arg(c[7]).arg(c[8]).arg(c[9]).arg(c[10]));
        EXPECT_EQ(escalar("SELECT URL_ENVIO_RESTRITA FROM FO_CERTIFICADOS WHERE ID_FO_CERTIFICADOS = ?", {c[0]})
                      .toString(),
                  "https://127.0.0.1/envio");
    }
}

}  // namespace

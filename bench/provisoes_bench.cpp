// The INSS conference and the three provision runs of one establishment of
// N employees, on an embedded copy of the template database:
//   zorv_bench_provisoes [N ...] [--modelo banco.fdb]
// (default N: 1000 10000). Per N it builds the company and gives every
// employee a year of calculated rows filled directly (March 2023 to March
// 2024: the salary and a commission averaged by value; March 2024 also the
// INSS base, contribution salary and deduction) and one or two open
// acquisition periods; then it reads every row of FO_SP_REL_CONF_INSS for
// March 2024 and runs the vacation provision, the 13th-salary provision and
// the vacation due up to 31/03/2024 as the report screens do (every row
// fetched, on one connection), printing per run the wall time and the
// milliseconds per employee.
#include "banco.h"
#include "bench_folha.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using zorv::executar;
using namespace zorv::bench;

void criaEmpresaDoBench(QSqlDatabase db) {
    criaEmpresa(db, {.prioridadeDepartamento = 115});
    criaTabelas2024(db);
    executar(db, "INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
                 "VALUES (2024, 1, 1412, 26, 4, 40, 8, 0)");
}

// N monthly paid employees (1500.00 to 6400.00), every 25th admitted on
// 10 September 2023; the others have the periods of 2022 (every other one,
// still open) and 2023. Calculated rows of March 2023 to March 2024: the
// salary (1) and a commission (18); March 2024 also 909, 923 and 501.
void criaFuncionarios(QSqlDatabase db, int n) {
    executar(db, R"(
EXECUTE BLOCK (N INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, BASE INTEGER = ?) AS
DECLARE VARIABLE I INTEGER = 1;
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE ADM DATE;
DECLARE VARIABLE SAL NUMERIC(15,2);
DECLARE VARIABLE D DATE;
DECLARE VARIABLE R INTEGER;
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE V NUMERIC(15,2);
DECLARE VARIABLE REF NUMERIC(15,2);
BEGIN
    WHILE (I <= N) DO
    BEGIN
        ID = BASE + I;
        ADM = IIF(MOD(I, 25) = 0, DATE '2023-09-10', DATE '2020-01-02');
        SAL = 1500 + MOD(I, 50) * 100;
        INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG,
                                     FUNCAT, FUNVAT, FUNADT)
        VALUES (:ID, :EMP, :FIL, 'FUNCIONARIO ' || :I, 10, 'M', :ADM, '1', '101', 0, 0);
        INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (:ID, :ID, :ADM, :SAL);
        INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, 901, :ADM);
        INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) VALUES (:ID, :ID, 901, :ADM);
        IF (MOD(I, 25) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO)
            VALUES (:ID * 2, :ID, :ADM, 1);
        ELSE
        BEGIN
            INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO)
            VALUES (:ID * 2, :ID, DATE '2022-01-02', IIF(MOD(:I, 2) = 0, 1, 3));
            INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO)
            VALUES (:ID * 2 + 1, :ID, DATE '2023-01-02', 1);
        END
        D = MAXVALUE(DATE '2023-03-01', DATEADD(1 - EXTRACT(DAY FROM ADM) DAY TO ADM));
        WHILE (D <= DATE '2024-03-01') DO
        BEGIN
            FOR SELECT PROCOD FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP
                   AND (PROCOD IN (1, 18) OR (PROCOD IN (909, 923, 501) AND :D = DATE '2024-03-01'))
                INTO P
            DO
            BEGIN
                SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP AND PROCOD = :P INTO R;
                V = CASE P WHEN 18 THEN 100 + MOD(:I + EXTRACT(MONTH FROM :D), 5) * 100
                           WHEN 501 THEN CAST(:SAL * 0.09 AS NUMERIC(15,2)) ELSE :SAL END;
                REF = CASE P WHEN 1 THEN 30 WHEN 501 THEN 9 ELSE 0 END;
                INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                    ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
                VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :ID, :P, EXTRACT(YEAR FROM :D), EXTRACT(MONTH FROM :D), 1,
                        :R, :EMP, :FIL, 0, :REF, :V, 0, '');
            END
            D = DATEADD(1 MONTH TO D);
        END
        I = I + 1;
    END
END)",
             {n, kEmpresa, kFilial, kBase});
}

// Every row of a select, timed; the rows read come back in `linhas`.
double roda(QSqlDatabase db, const QString& sql, const QVariantList& valores, long long& linhas) {
    QElapsedTimer t;
    t.start();
    zorv::emTransacao(db, [&] {
        QSqlQuery q = executar(db, sql, valores);
        linhas = 0;
        while (zorv::proximaLinha(q)) ++linhas;
    });
    return segundos(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tamanhos;
    QString modelo = QStringLiteral(ZORV_TEMPLATE_FDB);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--modelo") == 0 && i + 1 < argc)
            modelo = QString::fromLocal8Bit(argv[++i]);
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {1000, 10000};

    std::printf("%6s %9s | %-22s | %-22s | %-22s | %-22s\n", "N", "montagem", "  conferência INSS", "  provisão de férias",
                "  provisão de 13º", "  vencimento de férias");
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QString("/provisoes_%1.fdb").arg(n);
        if (!QFile::copy(modelo, caminho)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo %s\n", qPrintable(modelo));
            return 1;
        }
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        const QString conexao = QString("provisoes%1").arg(n);
        try {
            QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
            QElapsedTimer t;
            t.start();
            zorv::emTransacao(db, [&] {
                criaEmpresaDoBench(db);
                criaFuncionarios(db, n);
            });
            const double montagem = segundos(t);
            const QDate limite(2024, 3, 31);
            struct Execucao {
                QString sql;
                QVariantList valores;
            };
            const std::vector<Execucao> execucoes{
                {"select * from FO_SP_REL_CONF_INSS(2024, 3, ?, 1, 115, 0, 0)", {kFilial}},
                {"select OUT_FEITOS from FO_SP_REL_PROVISAO_FERIAS(?, ?, 1)", {kFilial, limite}},
                {"select OUT_FEITOS from FO_SP_REL_PROVISAO_DECIMO(?, ?, 2)", {kFilial, limite}},
                {"select OUT_FEITOS from FO_SP_REL_VENCIMENTO_FERIAS(?, ?, 3, 1)", {kFilial, limite}},
            };
            std::printf("%6d %8.2fs", n, montagem);
            for (const Execucao& e : execucoes) {
                long long linhas = 0;
                const double s = roda(db, e.sql, e.valores, linhas);
                std::printf(" | %7.2fs %6.3f ms/f %5lld", s, s * 1000 / n, linhas);
                std::fflush(stdout);
            }
            std::printf("\n");
            db = QSqlDatabase();
            zorv::fecharBanco(conexao);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "N = %d: %s\n", n, e.what());
            zorv::fecharBanco(conexao);
            return 1;
        }
    }
    return 0;
}

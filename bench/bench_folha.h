// What the payroll benchmarks build alike: the company's keys above those
// of the template's sample company, the company with its establishment,
// rubrics, department and function, the INSS and IRRF tables of 2024, the
// wall and CPU clocks, and the stages of a calculation replayed one by one.
#pragma once

#include "banco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>

#include <ctime>
#include <initializer_list>
#include <utility>

namespace zorv::bench {

// A private copy of the template database in the folder; empty (and said
// on stderr) when the template cannot be copied.
inline QString copiaModelo(const QTemporaryDir& dir, const char* modelo) {
    const QString banco = dir.path() + QStringLiteral("/corvanta.fdb");
    if (!QFile::copy(QString::fromUtf8(modelo), banco)) {
        std::fprintf(stderr, "modelo não encontrado: %s\n", modelo);
        return {};
    }
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    return banco;
}

// Keeps a copy of a written file under `nome` in `pasta` (the benchmark's
// optional argument, to compare the bytes of two builds); nothing without
// a folder.
inline void guardaArquivo(const QString& pasta, const QString& arquivo, const QString& nome) {
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    const QString destino = QDir(pasta).filePath(nome);
    QFile::remove(destino);
    QFile::copy(arquivo, destino);
}

constexpr int kEmpresa = 901;
constexpr int kFilial = 901;
constexpr int kBase = 100000;  // employee i is kBase + i

struct EmpresaBench {
    int arredondaMensalista = 0;
    int ativaFolha = 1;                // EMP_ATIVA_FOLHA
    QVariant prioridadeDepartamento{};  // DEPPRI of department 901 (null: none)
};

// Company 901 with establishment 901, the model rubrics, department 901
// "PRODUCAO" and function 901 "MENSALISTA" (220 hours).
inline void criaEmpresa(QSqlDatabase db, const EmpresaBench& e = {}) {
    executar(db, "INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, ARRED_MENSALISTA, ARRED_HORISTA, EMP_ATIVA_FOLHA) "
                 "VALUES (?, ?, 'EMPRESA DO BENCHMARK', ?, 0, ?)",
             {kEmpresa, kEmpresa, e.arredondaMensalista, e.ativaFolha});
    executar(db, "INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, "
                 "PERC_FPAS, PERC_ACIDENTE_TRABALHO, PERC_TERCEIROS) "
                 "VALUES (?, ?, 1, 'MATRIZ', 1, '11.222.333/0001-81', 20, 2, '5.8')",
             {kFilial, kEmpresa});
    executar(db, "EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {kEmpresa});
    executar(db, "INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP, DEPPRI) "
                 "VALUES (901, ?, 1, 'PRODUCAO', 1, ?)",
             {kEmpresa, e.prioridadeDepartamento});
    executar(db, "INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) "
                 "VALUES (901, 'MENSALISTA', 220, 44, '411005', ?)",
             {kEmpresa});
}

// The INSS and IRRF tables in force from January 2024, the only ones (the
// shipped versions go first: one of them is of the same month).
inline void criaTabelas2024(QSqlDatabase db) {
    for (const char* t : {"INSS_TABELA", "INSS_MES", "IRRF_TABELA", "IRRF_MES"})
        executar(db, QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    executar(db, "INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
                 "VALUES (901, 2024, 1, 10, '1819.26', '62.04', 0, 0)");
    for (auto [teto, taxa] : {std::pair{"1412.00", "7.5"}, {"2666.68", "9"}, {"4000.03", "12"}, {"7786.02", "14"}})
        executar(db, "INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (901, ?, ?)", {teto, taxa});
    executar(db, "INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF) "
                 "VALUES (901, 2024, 1, '189.59', 10)");
    struct Faixa {
        const char* teto;
        const char* taxa;
        const char* deducao;
    };
    for (const Faixa& f : {Faixa{"2259.20", "0", "0"}, Faixa{"2826.65", "7.5", "169.44"}, Faixa{"3751.05", "15", "381.44"},
                           Faixa{"4664.68", "22.5", "662.77"}, Faixa{"99999.99", "27.5", "896.00"}})
        executar(db, "INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (901, ?, ?, ?)",
                 {f.teto, f.taxa, f.deducao});
}

// The stored columns of a table, in order.
inline QStringList colunasGravadas(QSqlDatabase db, const QString& tabela) {
    QStringList r;
    QSqlQuery q = executar(db,
                           QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                                          "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                          "where rf.rdb$relation_name = ? and f.rdb$computed_blr is null "
                                          "order by rf.rdb$field_position"),
                           {tabela});
    while (q.next()) r << q.value(0).toString();
    return r;
}

// "insert into T (cols) select cols from T where K = origem;", with the
// listed columns replaced by expressions (of a PSQL block's variables):
// copies one row of the sample company many times over.
inline QString copiaLinhaSql(QSqlDatabase db, const QString& tabela, const QString& chave, const QString& origem,
                             const QList<QPair<QString, QString>>& trocas) {
    const QStringList cols = colunasGravadas(db, tabela);
    QStringList valores;
    for (const QString& c : cols) {
        QString v = c;
        for (const auto& [coluna, expressao] : trocas)
            if (c == coluna) v = expressao;
        valores << v;
    }
    return QStringLiteral("insert into %1 (%2) select %3 from %1 where %4 = %5;\n")
        .arg(tabela, cols.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), chave, origem);
}

inline double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// CPU time of the process (the embedded engine runs in it): a figure that
// other work on a busy machine does not inflate.
inline double cpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Pages this attachment has fetched so far (a figure other work on the
// machine does not move, unlike the clocks). Read outside a transaction:
// the engine's monitoring snapshot lasts as long as the transaction.
inline long long paginasLidas(QSqlDatabase db) {
    QSqlQuery q = executar(db, "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I "
                               "ON I.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Whether the run recomputes the indexes' statistics where the program
// does; ZORV_BENCH_SEM_ESTATISTICAS=1 leaves them as the template has them
// (to measure what they change).
inline bool recalculaEstatisticas() { return qEnvironmentVariableIsEmpty("ZORV_BENCH_SEM_ESTATISTICAS"); }

// The first line of a payroll benchmark: which statistics the run plans
// with, so that the figures of the two ways are told apart.
inline void imprimeEstatisticas() {
    std::printf("estatísticas dos índices: %s\n", recalculaEstatisticas()
                                                      ? "recalculadas após a carga, como o programa faz"
                                                      : "as do modelo, nunca recalculadas (ZORV_BENCH_SEM_ESTATISTICAS=1)");
}

// One stage of a calculation procedure: PSQL run for every employee of the
// company, who is :F (variables :X1, :X2 numeric and :I1, :I2 integer are
// there to receive what the stage returns).
struct Etapa {
    const char* nome;
    const char* corpo;
};

// Replays each stage alone for the company's employees, right after the
// month they belong to was calculated (each stage reads what the run wrote
// and rewrites its own rows), each in a transaction rolled back at once,
// and prints a line a stage: wall time, CPU time, CPU ms and pages fetched
// per employee. The stages' sum is not the run's time: the run also writes
// the other rubrics and reads its own lists between the stages.
inline void imprimeEtapas(QSqlDatabase db, const char* titulo, int n, std::initializer_list<Etapa> etapas) {
    std::printf("  etapas de %s, N = %d:\n  %-28s %8s %8s %9s %9s\n", titulo, n, "etapa", "tempo", "cpu", "cpu ms/f",
                "pág/f");
    for (const Etapa& e : etapas) {
        const QString sql = QStringLiteral(
                                "EXECUTE BLOCK AS\n"
                                "DECLARE VARIABLE F INTEGER;\n"
                                "DECLARE VARIABLE X1 NUMERIC(18,4);\n"
                                "DECLARE VARIABLE X2 NUMERIC(18,4);\n"
                                "DECLARE VARIABLE I1 INTEGER;\n"
                                "DECLARE VARIABLE I2 INTEGER;\n"
                                "BEGIN\n"
                                "    FOR SELECT ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = %1 INTO :F DO\n"
                                "    BEGIN\n%2\n    END\n"
                                "END")
                                .arg(kEmpresa)
                                .arg(QString::fromUtf8(e.corpo));
        const long long p0 = paginasLidas(db);
        QElapsedTimer t;
        t.start();
        const double c0 = cpu();
        if (!db.transaction()) throw ErroBanco(db.lastError().text());
        try {
            executar(db, sql);
        } catch (...) {
            db.rollback();
            throw;
        }
        const double gasto = cpu() - c0;
        const double tempo = segundos(t);
        db.rollback();
        const double paginas = double(paginasLidas(db) - p0) / n;
        std::printf("  %-28s %7.2fs %7.2fs %9.3f %9.1f\n", e.nome, tempo, gasto, gasto * 1000 / n, paginas);
    }
    std::fflush(stdout);
}

}  // namespace zorv::bench

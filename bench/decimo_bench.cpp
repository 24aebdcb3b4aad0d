// The 13th salary of a company with N employees, on an embedded copy of the
// template database:
//   zorv_bench_decimo [N ...] [--manter pasta] [--modelo banco.fdb]
// (default N: 1000 10000). Per N it builds the company and gives every
// employee January to November 2024 of calculated monthly rows (the salary,
// overtime averaged in hours, a commission averaged by value) and every
// tenth employee three typed averages; then it runs the first instalment
// (November, eleven months) and the second (December) through the
// calculation screen's path (ExecutaLote with its blocks, one transaction
// each, commit included) and prints, per instalment, the wall time, the CPU
// time (the embedded engine runs in this process), employees per second and
// CPU milliseconds per employee. The indexes' statistics are recomputed
// after the months are written (the program recomputes them after every
// payroll run), and after each instalment its stages are replayed alone
// and timed (bench_folha.h, imprimeEtapas); a line gives the pages each
// instalment fetched per employee. ZORV_BENCH_SEM_ESTATISTICAS=1 keeps the
// template's statistics. --manter keeps the database of each N
// (decimo_N.fdb) in the folder given; --modelo takes another template.
#include "banco.h"
#include "bench_folha.h"
#include "estatisticas_indices.h"
#include "lote_calculo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using zorv::executar;
using namespace zorv::bench;

void criaEmpresaDoBench(QSqlDatabase db) {
    criaEmpresa(db, {});
    criaTabelas2024(db);
    executar(db, "INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
                 "VALUES (2024, 1, 1412, 26, 4, 40, 8, 0)");
}

// N monthly paid employees (1500.00 to 6400.00), every 7th with a spouse as
// income-tax dependant, every 25th admitted on 10 March 2024; January to
// November 2024 calculated: the salary (1), 10 hours of overtime (50,
// averaged in hours) and a commission of 100.00 to 500.00 (18, averaged by
// value); every 10th also with typed 13th averages of January to March
// 2024 (kind "D").
void criaFuncionarios(QSqlDatabase db, int n) {
    executar(db, R"(
EXECUTE BLOCK (N INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, BASE INTEGER = ?) AS
DECLARE VARIABLE I INTEGER = 1;
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE ADM DATE;
DECLARE VARIABLE SAL NUMERIC(15,2);
DECLARE VARIABLE MES INTEGER;
DECLARE VARIABLE R1 INTEGER;
DECLARE VARIABLE R18 INTEGER;
DECLARE VARIABLE R50 INTEGER;
BEGIN
    SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP AND PROCOD = 1 INTO R1;
    SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP AND PROCOD = 18 INTO R18;
    SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP AND PROCOD = 50 INTO R50;
    WHILE (I <= N) DO
    BEGIN
        ID = BASE + I;
        ADM = IIF(MOD(I, 25) = 0, DATE '2024-03-10', DATE '2020-01-02');
        SAL = 1500 + MOD(I, 50) * 100;
        INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG,
                                     FUNCAT, FUNVAT, FUNADT)
        VALUES (:ID, :EMP, :FIL, 'FUNCIONARIO ' || :I, 10, 'M', :ADM, '1', '101', 0, 0);
        INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (:ID, :ID, :ADM, :SAL);
        INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, 901, :ADM);
        INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) VALUES (:ID, :ID, 901, :ADM);
        IF (MOD(I, 7) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF)
            VALUES (:ID, 1, 'CONJUGE', 'F', DATE '1990-05-05', 1, 1, 0, 1);
        MES = IIF(EXTRACT(YEAR FROM ADM) = 2024, EXTRACT(MONTH FROM ADM), 1);
        WHILE (MES <= 11) DO
        BEGIN
            INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
            VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :ID, 1, 2024, :MES, 1, :R1, :EMP, :FIL, 0, 30, :SAL, 0, '');
            INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
            VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :ID, 50, 2024, :MES, 1, :R50, :EMP, :FIL, 0, 10,
                    CAST(:SAL * 15 / 220 AS NUMERIC(15,2)), 0, '');
            INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
            VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :ID, 18, 2024, :MES, 1, :R18, :EMP, :FIL, 0, 0,
                    100 + MOD(:I + :MES, 5) * 100, 0, '');
            MES = MES + 1;
        END
        IF (MOD(I, 10) = 0) THEN
        BEGIN
            MES = 1;
            WHILE (MES <= 3) DO
            BEGIN
                INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR, HORAS, FALTAS, VLRULTIMO)
                VALUES (:ID, DATEADD(:MES - 1 MONTH TO DATE '2024-01-01'), 'D', 150, 2, 0, 0);
                MES = MES + 1;
            END
        END
        I = I + 1;
    END
END)",
             {n, kEmpresa, kFilial, kBase});
}

struct Resultado {
    double segundos = 0;
    double cpu = 0;
    long long linhas = 0;
    long long paginas = 0;  // fetched by the run
};

// One instalment through the calculation screen's path.
Resultado parcela(QSqlDatabase db, zorv::ProcedimentoLote qual, int mes, int movimento) {
    zorv::PedidoLote p;
    p.procedimento = qual;
    p.empresa = kEmpresa;
    p.ano = 2024;
    p.mes = mes;
    p.mesesConsiderar = 11;
    p.dataCalculo = QDate(2024, 12, 20);
    {
        QSqlQuery q = executar(db, "SELECT ID_FUNCIONARIO, FUNNOM FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ? ORDER BY ID_FUNCIONARIO",
                               {kEmpresa});
        while (q.next()) p.funcionarios.push_back({q.value(0).toInt(), q.value(1).toString()});
    }
    const long long p0 = paginasLidas(db);
    QElapsedTimer t;
    t.start();
    const double c0 = cpu();
    const zorv::ResultadoLote lote = zorv::ExecutaLote(db, p);
    Resultado r;
    r.segundos = segundos(t);
    r.cpu = cpu() - c0;
    r.paginas = paginasLidas(db) - p0;
    if (!lote.ok()) throw zorv::ErroBanco(lote.erro + " / " + lote.erroBanco);
    QSqlQuery q = executar(db, "SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ANO = 2024 AND MES = ? AND MOVIMENTO = ?",
                           {mes, movimento});
    q.next();
    r.linhas = q.value(0).toLongLong();
    return r;
}

// The stages of the two instalments (movements 131 and 132), with the
// arguments their procedures pass them (100.00 a day, 13.6364 an hour,
// category 101; the first instalment counts January to November).
const std::initializer_list<Etapa> kEtapas1 = {
    {"meses afastado", "SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:F, DATE '2024-11-01') INTO :I1;"},
    {"lançados (10)", "FOR SELECT OUT_TRUE FROM FO_SP_EVENTOS_LANCADOS(131, 10, :F, 11, 2024, 100, 13.6364) INTO :I1 "
                      "DO I2 = 0;"},
    {"média (41)", "SELECT OUT_MED, OUT_REP FROM FO_SP_MEDIA(:F, 41, DATE '2024-11-01', DATE '2024-11-30', 13.6364, "
                   "'D') INTO :X1, :X2;"},
};
const std::initializer_list<Etapa> kEtapas2 = {
    {"meses afastado", "SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:F, DATE '2024-12-01') INTO :I1;"},
    {"dependentes", "SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:F, DATE '2024-12-31') INTO :I1, :I2;"},
    {"média (41)", "SELECT OUT_MED, OUT_REP FROM FO_SP_MEDIA(:F, 41, DATE '2024-12-01', DATE '2024-12-31', 13.6364, "
                   "'D') INTO :X1, :X2;"},
    {"INSS (histórico)", "EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(132, :F, 12, 2024, '101', 916, 920, 504, 0, 100, "
                         "13.6364) RETURNING_VALUES :X1, :X2;"},
    {"IRRF (deduções)", "EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(132, :F, 12, 2024, DATE '2024-12-01', 917, 0, 522, "
                        "0, 0, 0, 0, 0, DATE '2024-12-20', 1, 100, 13.6364) RETURNING_VALUES :X1, :X2;"},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tamanhos;
    QString manter;
    QString modelo = QStringLiteral(ZORV_TEMPLATE_FDB);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--manter") == 0 && i + 1 < argc)
            manter = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--modelo") == 0 && i + 1 < argc)
            modelo = QString::fromLocal8Bit(argv[++i]);
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {1000, 10000};

    imprimeEstatisticas();
    std::printf("%6s %8s | %-38s | %-38s\n", "", "", "  1ª parcela (novembro, 11 meses)", "  2ª parcela (dezembro)");
    std::printf("%6s %8s | %7s %7s %7s %8s %6s | %7s %7s %7s %8s %6s\n", "N", "montagem", "tempo", "cpu", "func/s",
                "cpu ms/f", "linhas", "tempo", "cpu", "func/s", "cpu ms/f", "linhas");
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QString("/decimo_%1.fdb").arg(n);
        if (!QFile::copy(modelo, caminho)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo %s\n", qPrintable(modelo));
            return 1;
        }
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        const QString conexao = QString("decimo%1").arg(n);
        try {
            double montagem = 0;
            Resultado p1, p2;
            {
                QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
                QElapsedTimer t;
                t.start();
                zorv::emTransacao(db, [&] {
                    criaEmpresaDoBench(db);
                    criaFuncionarios(db, n);
                });
                montagem = segundos(t);
                if (recalculaEstatisticas()) zorv::RecalculaEstatisticasIndices(db);
                p1 = parcela(db, zorv::ProcedimentoLote::Decimo1, 11, 131);
                imprimeEtapas(db, "1ª parcela", n, kEtapas1);
                p2 = parcela(db, zorv::ProcedimentoLote::Decimo2, 12, 132);
                imprimeEtapas(db, "2ª parcela", n, kEtapas2);
            }
            zorv::fecharBanco(conexao);
            std::printf("%6d %7.2fs | %6.2fs %6.2fs %7.0f %8.3f %6lld | %6.2fs %6.2fs %7.0f %8.3f %6lld\n", n, montagem,
                        p1.segundos, p1.cpu, n / p1.segundos, p1.cpu * 1000 / n, p1.linhas, p2.segundos, p2.cpu,
                        n / p2.segundos, p2.cpu * 1000 / n, p2.linhas);
            std::printf("%6d páginas lidas por funcionário: 1ª parcela %.0f, 2ª parcela %.0f\n", n,
                        double(p1.paginas) / n, double(p2.paginas) / n);
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "N = %d: %s\n", n, e.what());
            zorv::fecharBanco(conexao);
            return 1;
        }
        if (!manter.isEmpty()) {
            QDir().mkpath(manter);
            const QString destino = manter + QLatin1Char('/') + QFileInfo(caminho).fileName();
            QFile::remove(destino);
            QFile::copy(caminho, destino);
        }
    }
    return 0;
}

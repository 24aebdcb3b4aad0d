// Monthly payroll of a company with N employees of varied kinds, on an
// embedded copy of the template database:
//   zorv_bench_folha_mensal [N ...] [--manter pasta] [--modelo banco.fdb]
// (default N: 100 1000 10000). Per N it builds the company (monthly and
// hourly paid, dependants, entries, a leave, a vacation, transport
// vouchers) and calculates March 2024 in one call. April 2024 is then
// calculated twice from the same starting point (a copy of the database
// made after March):
//   tela: the calculation screen's own path, ExecutaLote with its blocks;
//   uma:  one procedure call for the whole batch;
// each in one transaction, commit included. Per N and path it prints the
// wall time, the CPU time (the embedded engine runs in this process),
// employees per second and CPU milliseconds per employee; then the rows of
// April, the floor (inserting as many rows into FO_EVENTOS_CALCULADOS with
// a plain PSQL loop in the screen path's database, trigger and indexes
// included; its wall and CPU time) and the ratio of each path's time to the
// floor's (and of the CPU times, which load on the machine moves less). The
// last line reads "razão tela/piso: N.NN" (wall times) for the largest N.
// After March the indexes' statistics are recomputed, as the program does
// after a payroll run; after April's screen path each stage of the
// procedure is replayed alone and timed (bench_folha.h, imprimeEtapas),
// and a line gives the pages the screen path fetched per employee (which
// load on the machine does not move). ZORV_BENCH_SEM_ESTATISTICAS=1 keeps
// the template's statistics.
// --manter keeps both
// databases of each N (folha_N_uma.fdb, folha_N_tela.fdb) in the folder
// given; --modelo takes another template database.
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
#include <ctime>
#include <cstring>
#include <vector>

namespace {

using zorv::executar;
using namespace zorv::bench;

// The company, its rubrics and the reference tables of 2024.
void criaEmpresaDoBench(QSqlDatabase db) {
    criaEmpresa(db, {.arredondaMensalista = 1, .ativaFolha = 0});
    executar(db, "INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) VALUES (902, 'HORISTA', 180, 40, '411005', ?)",
             {kEmpresa});
    executar(db, "INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (901, 'SINDICATO', 3, 0)");
    executar(db, "INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRVPA) VALUES (901, 'ONIBUS', '4.40')");
    executar(db, "INSERT INTO FO_TURNOS (TURCOD, TURGER, SEGENT, SEGSDA, TERENT, TERSDA, QUAENT, QUASDA, QUIENT, QUISDA, "
                 "SEXENT, SEXSDA) VALUES (901, 'COMERCIAL', '08:00', '17:00', '08:00', '17:00', '08:00', '17:00', "
                 "'08:00', '17:00', '08:00', '17:00')");

    criaTabelas2024(db);
    for (int mes : {3, 4})
        executar(db, "INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
                     "VALUES (2024, ?, 1412, 26, ?, 40, 8, 0)",
                 {mes, mes == 3 ? 5 : 4});
}

// N employees of varied kinds:
//   every 5th hourly paid (180-hour function, 10.00 to 16.00 an hour), the
//   others monthly paid (1500.00 to 6400.00);
//   every 3rd a child, every 7th a spouse; every 2nd a transport voucher;
//   every 4th 10 hours of overtime in April, every 6th a deduction of 50.00;
//   every 50th a sickness leave from 5 to 14 April, every 40th a vacation
//   from 11 to 30 April; every 30th admitted on 10 April.
void criaFuncionarios(QSqlDatabase db, int n) {
    executar(db, R"(
EXECUTE BLOCK (N INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, BASE INTEGER = ?) AS
DECLARE VARIABLE I INTEGER = 1;
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE HORISTA SMALLINT;
DECLARE VARIABLE ADM DATE;
BEGIN
    WHILE (I <= N) DO
    BEGIN
        ID = BASE + I;
        HORISTA = IIF(MOD(I, 5) = 0, 1, 0);
        ADM = IIF(MOD(I, 30) = 0, DATE '2024-04-10', DATE '2020-01-02');
        INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG,
                                     FUNCAT, FUNSIN, FUNVAT, FUNTUR, FUNADT)
        VALUES (:ID, :EMP, :FIL, 'FUNCIONARIO ' || :I, 10, 'M', :ADM, IIF(:HORISTA = 1, '5', '1'),
                '101', 901, IIF(MOD(:I, 2) = 0, 1, 0), 901, 0);
        INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO)
        VALUES (:ID, :ID, :ADM, IIF(:HORISTA = 1, 10 + MOD(:I, 7), 1500 + MOD(:I, 50) * 100));
        INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, IIF(:HORISTA = 1, 902, 901), :ADM);
        INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) VALUES (:ID, :ID, 901, :ADM);
        IF (MOD(I, 3) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF)
            VALUES (:ID, 1, 'FILHO', 'M', DATE '2018-05-05', 3, 1, 1, 1);
        IF (MOD(I, 7) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF)
            VALUES (:ID, 2, 'CONJUGE', 'F', DATE '1990-05-05', 1, 1, 0, 1);
        IF (MOD(I, 2) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE)
            VALUES (:ID, :ID, 901, 2);
        IF (MOD(I, 4) = 0) THEN
            INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                                             DIGREF, DIGQTD, DIGVAL, DIGPCT, ID_EMPRESA, REPETIR_MESES)
            VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :ID, 50, 2024, 4, 1, 10, 0, 0, 0, :EMP, 0);
        IF (MOD(I, 6) = 0) THEN
            INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                                             DIGREF, DIGQTD, DIGVAL, DIGPCT, ID_EMPRESA, REPETIR_MESES)
            VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :ID, 524, 2024, 4, 1, 0, 0, 50, 0, :EMP, 0);
        IF (MOD(I, 50) = 0) THEN
            INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT)
            VALUES (:ID, DATE '2024-04-05', DATE '2024-04-14', 6);
        IF (MOD(I, 40) = 0) THEN
        BEGIN
            INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO)
            VALUES (:ID, :ID, DATE '2023-01-02', 1);
            INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO,
                                                     ABONO, SITUACAO, DIAS)
            VALUES (:ID, :ID, DATE '2024-04-11', DATE '2024-04-30', 0, 1, 20);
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

long long linhasMes(QSqlDatabase db, int ano, int mes) {
    QSqlQuery q = executar(db, "SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ANO = ? AND MES = ? AND MOVIMENTO = 1",
                           {ano, mes});
    q.next();
    return q.value(0).toLongLong();
}

QDate ultimoDia(int ano, int mes) { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }

// One month of the monthly payroll for every employee of the company in
// one procedure call: the batch written, the procedure run and the batch
// deleted in one transaction.
Resultado calculaMes(QSqlDatabase db, int ano, int mes) {
    QElapsedTimer t;
    t.start();
    const double c0 = cpu();
    zorv::emTransacao(db, [&] {
        QSqlQuery q = executar(db, "SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE");
        q.next();
        const int lote = q.value(0).toInt();
        executar(db, "INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) "
                     "SELECT ?, ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ?",
                 {lote, kEmpresa});
        const QDate ultimo = ultimoDia(ano, mes);
        executar(db, "EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(?, ?, ?, 0, ?, ?, NULL)",
                 {ano, mes, ultimo.addDays(5), lote, ultimo});
        executar(db, "DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
    Resultado r;
    r.segundos = segundos(t);
    r.cpu = cpu() - c0;
    r.linhas = linhasMes(db, ano, mes);
    return r;
}

// The same month through the calculation screen's path: the company's
// employees in id order handed to ExecutaLote, which calls the procedure
// per block in one transaction.
Resultado calculaMesTela(QSqlDatabase db, int ano, int mes) {
    zorv::PedidoLote p;
    p.procedimento = zorv::ProcedimentoLote::Mensal;
    p.empresa = kEmpresa;
    p.ano = ano;
    p.mes = mes;
    p.dataCalculo = ultimoDia(ano, mes).addDays(5);
    p.dataAviso = ultimoDia(ano, mes);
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
    r.linhas = linhasMes(db, ano, mes);
    return r;
}

// The monthly procedure's stages of April (movement 1), with the
// arguments the procedure passes them (a 3,000.00 salary, 100.00 a day,
// 13.6364 an hour, category 101).
const std::initializer_list<Etapa> kEtapasMensal = {
    {"dependentes", "SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:F, DATE '2024-04-30') INTO :I1, :I2;"},
    {"faltas e DSR",
     "SELECT OUT_FALTA, OUT_DSR FROM FO_SP_EVENTOS_FALTAS_DSR(:F, DATE '2024-04-01', DATE '2024-04-30') INTO :I1, :I2;"},
    {"afastamento (trintavos)", "SELECT OUT_DIAS FROM FO_SP_EVENTO_AFASTAMENTO(:F, 4, 2024, 30, 3000, 1, 1) INTO :I1;"},
    {"INSS (histórico)", "EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, :F, 4, 2024, '101', 909, 923, 501, 0, 100, "
                         "13.6364) RETURNING_VALUES :X1, :X2;"},
    {"IRRF (deduções)", "EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :F, 4, 2024, DATE '2024-04-01', 911, 924, 502, 0, "
                        "0, 0, 0, 0, DATE '2024-05-05', 0, 100, 13.6364) RETURNING_VALUES :X1, :X2;"},
    {"provisões (taxa patronal)", "EXECUTE PROCEDURE FO_SP_GRAVA_PROV_FERIAS(1, :F, 4, 2024, 3000);\n"
                                  "EXECUTE PROCEDURE FO_SP_GRAVA_PROV_DECIMO(1, :F, 4, 2024, 3000);"},
    {"ajuste das bases", "EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, :F, 4, 2024, 0, 0, 0, '101');"},
};

// The floor: as many rows inserted into FO_EVENTOS_CALCULADOS (its trigger
// included) by a plain PSQL loop, in a month of their own, then removed.
Resultado insercaoSimples(QSqlDatabase db, long long linhas, int funcionarios) {
    QElapsedTimer t;
    t.start();
    const double c0 = cpu();
    zorv::emTransacao(db, [&] {
        executar(db, R"(
EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, BASE INTEGER = ?) AS
DECLARE VARIABLE I INTEGER = 0;
DECLARE VARIABLE POR_FUNC INTEGER;
DECLARE VARIABLE RUBRICA INTEGER;
BEGIN
    -- one row per employee and movement (the key's other columns fixed)
    POR_FUNC = (N + F - 1) / F;
    SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP AND PROCOD = 1 INTO RUBRICA;
    WHILE (I < N) DO
    BEGIN
        INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
            ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
        VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :BASE + :I / :POR_FUNC + 1, 1, 2099, 1, MOD(:I, :POR_FUNC) + 1,
            :RUBRICA, :EMP, :FIL, 0, 30, 1234.56, 0, '+[938] ');
        I = I + 1;
    END
END)",
                 {static_cast<int>(linhas), funcionarios, kEmpresa, kFilial, kBase});
    });
    Resultado r;
    r.segundos = segundos(t);
    r.cpu = cpu() - c0;
    r.linhas = linhas;
    executar(db, "DELETE FROM FO_EVENTOS_CALCULADOS WHERE ANO = 2099");
    return r;
}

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
    if (tamanhos.empty()) tamanhos = {100, 1000, 10000};

    imprimeEstatisticas();
    std::printf("%6s %8s %7s | %-32s | %-32s | %8s %-15s | %-20s\n", "", "", "", "  tela (ExecutaLote, blocos)",
                "  uma chamada", "", "  piso", "  razão ao piso");
    std::printf("%6s %8s %7s | %7s %7s %7s %8s | %7s %7s %7s %8s | %8s %7s %7s | %6s %6s %6s\n", "N", "montagem",
                "marco", "abril", "cpu", "func/s", "cpu ms/f", "abril", "cpu", "func/s", "cpu ms/f", "linhas", "tempo",
                "cpu", "tela", "uma", "cpu t");
    double razaoFinal = 0;
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QString("/folha_%1_uma.fdb").arg(n);
        const QString caminhoTela = dir.path() + QString("/folha_%1_tela.fdb").arg(n);
        if (!QFile::copy(modelo, caminho)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo %s\n", qPrintable(modelo));
            return 1;
        }
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        const QString conexao = QString("bench%1").arg(n);
        const QString conexaoTela = QString("bench%1tela").arg(n);
        try {
            double montagem = 0;
            Resultado marco;
            {
                QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
                QElapsedTimer t;
                t.start();
                zorv::emTransacao(db, [&] {
                    criaEmpresaDoBench(db);
                    criaFuncionarios(db, n);
                });
                montagem = segundos(t);
                marco = calculaMes(db, 2024, 3);
                if (recalculaEstatisticas()) zorv::RecalculaEstatisticasIndices(db);
            }
            // Both paths start from the same database.
            zorv::fecharBanco(conexao);
            if (!QFile::copy(caminho, caminhoTela)) {
                std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(caminho));
                return 1;
            }
            Resultado tela, uma;
            Resultado piso;
            {
                QSqlDatabase db = zorv::abrirBanco(caminhoTela, conexaoTela);
                tela = calculaMesTela(db, 2024, 4);
                imprimeEtapas(db, "abril", n, kEtapasMensal);
                piso = insercaoSimples(db, tela.linhas, n);
            }
            zorv::fecharBanco(conexaoTela);
            {
                QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
                uma = calculaMes(db, 2024, 4);
            }
            zorv::fecharBanco(conexao);
            if (uma.linhas != tela.linhas) {
                std::fprintf(stderr, "N = %d: a tela gravou %lld linhas, a chamada única %lld\n", n, tela.linhas, uma.linhas);
                return 1;
            }
            std::printf("%6d %7.2fs %6.2fs | %6.2fs %6.2fs %7.0f %8.3f | %6.2fs %6.2fs %7.0f %8.3f | %8lld %6.2fs %6.2fs | "
                        "%6.2f %6.2f %6.2f\n",
                        n, montagem, marco.segundos, tela.segundos, tela.cpu, n / tela.segundos, tela.cpu * 1000 / n,
                        uma.segundos, uma.cpu, n / uma.segundos, uma.cpu * 1000 / n, tela.linhas, piso.segundos,
                        piso.cpu, tela.segundos / piso.segundos, uma.segundos / piso.segundos, tela.cpu / piso.cpu);
            std::printf("%6d páginas lidas por funcionário (tela): %.0f\n", n, double(tela.paginas) / n);
            std::fflush(stdout);
            razaoFinal = tela.segundos / piso.segundos;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "N = %d: %s\n", n, e.what());
            zorv::fecharBanco(conexao);
            zorv::fecharBanco(conexaoTela);
            return 1;
        }
        if (!manter.isEmpty()) {
            QDir().mkpath(manter);
            for (const QString& origem : {caminho, caminhoTela}) {
                const QString destino = manter + QLatin1Char('/') + QFileInfo(origem).fileName();
                QFile::remove(destino);
                QFile::copy(origem, destino);
            }
        }
    }
    std::printf("razão tela/piso: %.2f\n", razaoFinal);
    return 0;
}

// The QX import of 200 and 2,000 workers spread over 4 establishments,
// each worker with a salary and department history, a dependant, a
// schedule and 12 months of 10 calculated rubrics, into an embedded copy
// of the template database. The staging database is built from the
// converter's contract script. Prints workers per second and the time per
// worker of each size.
//   zorv_bench_mudalor [workers...]
#include "banco.h"
#include "executor_script.h"
#include "importacao_funcionarios.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

using namespace zorv;
using namespace zorv::mudalor;

namespace {

constexpr int kEstabelecimentos = 4;

// Processor seconds of the process (the embedded server's threads
// included), a figure that other programs on the machine do not inflate.
double segundosDeCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void criaQx(const QString& caminho, int trabalhadores, const QList<int>& rubricas) {
    const ParametrosBanco p{caminho.toStdString()};
    ExecutorScript::criarBanco(p);
    {
        ExecutorScript ex(p);
        ex.executarArquivo(ZORV_QX_SCRIPT);
        ex.commit();
    }
    abrirBanco(caminho, QStringLiteral("bench_qx"));
    QSqlDatabase qx = QSqlDatabase::database(QStringLiteral("bench_qx"), false);
    emTransacao(qx, [&] {
        executar(qx, QStringLiteral("INSERT INTO G_MUNICIPIO (ID, NOME, CODIBGE) VALUES (1, 'Curitiba', '4106902')"));
        for (int e = 1; e <= kEstabelecimentos; ++e)
            executar(qx, QStringLiteral("INSERT INTO G_ESTABELECIMENTO (ID, NOME, CNPJ, ENDERECO_MUNICIPIO) VALUES (?, ?, ?, 1)"),
                     {e, QStringLiteral("Estabelecimento %1").arg(e), QStringLiteral("9988877700%1").arg(e, 4, 10, QLatin1Char('0'))});
        for (int d = 1; d <= 5; ++d) {
            executar(qx, QStringLiteral("INSERT INTO RH_DPTO (ID, DESC_DEPARTAMENTO) VALUES (?, ?)"),
                     {8000 + d, QStringLiteral("Setor %1").arg(d)});
            executar(qx, QStringLiteral("INSERT INTO RH_ESTRUT_ORG (ID, DPTO) VALUES (?, ?)"), {d, 8000 + d});
        }
        for (int h = 1; h <= 3; ++h) {
            executar(qx, QStringLiteral("INSERT INTO RH_HORARIOS (ID, DESCTPJORNADA) VALUES (?, ?)"),
                     {h, QStringLiteral("Jornada %1").arg(h)});
            for (int dia = 0; dia < 5; ++dia) {
                executar(qx, QStringLiteral("INSERT INTO RH_HOR_SMNA (ID, HORARIOS, DIAS_SEMANA, HORA_ENTRADA, HORA_SAIDA) "
                                            "VALUES (?, ?, ?, ?, '17:00')"),
                         {h * 10 + dia, h, dia, QStringLiteral("%1:00").arg(6 + h, 2, 10, QLatin1Char('0'))});
                executar(qx, QStringLiteral("INSERT INTO RH_HR_INTER (ID, HORARIOS, DIAS_SEMANA, DURACAOINTERVALO) "
                                            "VALUES (?, ?, ?, TIME '01:00')"),
                         {h * 10 + dia, h, dia});
            }
        }
        // One block writes every worker with his contract, histories and
        // the year's movements.
        executar(qx, QStringLiteral(
            "EXECUTE BLOCK (QTD INTEGER = ?) AS "
            "DECLARE I INTEGER = 1; DECLARE C INTEGER; "
            "BEGIN WHILE (I <= QTD) DO BEGIN "
            "  C = 1000000 + I; "
            "  INSERT INTO RH_TRAB (ID, NOMETRAB, SEXO, PAISNACION, RACACOR, CPFTRAB, ORGEMISRG, DTNASCTO, MUNICIPIO) "
            "  VALUES (:I, 'TRABALHADOR ' || :I, 'M', 105, 0, LPAD(:I, 11, '0'), 'SSP#PR', DATE '1990-01-01', 1); "
            "  INSERT INTO RH_END_TRAB (ID, IDTRAB, DESCLOGRADOURO, CEP, COD_MUNICIPIO) VALUES (:I, :I, 'RUA A', '80000000', 1); "
            "  INSERT INTO RH_FUNC (ID, TRAB, IDESTAB, MATRIC, DTADM, CODCATEG) "
            "  VALUES (:C, :I, MOD(:I, %1) + 1, :I, DATE '2020-01-02', '101'); "
            "  INSERT INTO RH_FUNC_SALARIO (ID, IDFUNC, TPSAL) VALUES (:I, :C, '1'); "
            "  INSERT INTO RH_FUNC_VALSALARIO (ID, IDSAL, DT, VALOR) VALUES (:I * 2, :I, DATE '2020-01-02', 2500); "
            "  INSERT INTO RH_FUNC_VALSALARIO (ID, IDSAL, DT, VALOR) VALUES (:I * 2 + 1, :I, DATE '2021-01-01', 2750.50); "
            "  INSERT INTO RH_FUNC_DPTO (ID, IDFUNC, LOTACAO, DT) VALUES (:I * 2, :I, MOD(:I, 5) + 1, DATE '2020-01-02'); "
            "  INSERT INTO RH_FUNC_DPTO (ID, IDFUNC, LOTACAO, DT) VALUES (:I * 2 + 1, :I, MOD(:I + 1, 5) + 1, DATE '2021-06-01'); "
            "  INSERT INTO RH_DEP (ID, IDTRAB, NOMEDEP, DTNASCTO, TPDEP) VALUES (:I, :I, 'FILHO ' || :I, DATE '2015-05-05', 3); "
            "  INSERT INTO RH_FUNC_HORTRAB (ID, IDFUNC, HORARIO, DTINI) VALUES (:I, :I, MOD(:I, 3) + 1, DATE '2020-01-02'); "
            "  I = I + 1; END END").arg(kEstabelecimentos),
                 {trabalhadores});
        // The movements: 10 rubrics a month for 12 months.
        QSqlQuery ins(qx);
        ins.prepare(QStringLiteral("EXECUTE BLOCK (QTD INTEGER = ?, R INTEGER = ?, K INTEGER = ?) AS "
                                   "DECLARE I INTEGER = 1; DECLARE M INTEGER; "
                                   "BEGIN WHILE (I <= QTD) DO BEGIN M = 1; WHILE (M <= 12) DO BEGIN "
                                   "  INSERT INTO FO_CNV_EVENTOS_CALCULADOS (ID, CODIGO_FUNC, CODIGO_EVENTO, ANO, MES, "
                                   "MOVIMENTO, REFERENCIA, VALOR) VALUES ((:I * 12 + :M) * 10 + :K, 1000000 + :I, :R, "
                                   "2023, :M, 1, 30, 123.45); M = M + 1; END I = I + 1; END END"));
        for (int k = 0; k < rubricas.size(); ++k) {
            ins.bindValue(0, trabalhadores);
            ins.bindValue(1, rubricas[k]);
            ins.bindValue(2, k);
            if (!ins.exec()) throw ErroBanco(ins.lastError().text());
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos << QString::fromLocal8Bit(argv[i]).toInt();
    if (tamanhos.isEmpty()) tamanhos = {200, 2000};

    std::printf("Importação QX (Mudalor): %d estabelecimentos, 12 meses x 10 rubricas por trabalhador\n",
                kEstabelecimentos);
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("corvanta.fdb"));
        const QString qx = dir.filePath(QStringLiteral("QX_IMPORTACAO.FDB"));
        if (!QFile::copy(QStringLiteral(ZORV_TEMPLATE_FDB), destino)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
            return 1;
        }
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        try {
            abrirBanco(destino, QStringLiteral("bench_destino"));
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench_destino"), false);
            QList<int> rubricas;
            QSqlQuery r = executar(db, QStringLiteral("select first 10 PROCOD from FO_EVENTOS_CAD_MODELO order by PROCOD"));
            while (r.next()) rubricas << r.value(0).toInt();
            criaQx(qx, n, rubricas);

            QElapsedTimer t;
            t.start();
            const double cpu0 = segundosDeCpu();
            QString rotulo;
            AvisosImportacao avisos;
            avisos.rotulo = [&](const QString& s) { rotulo = s; };
            avisos.erro = [](const QString& s) { std::fprintf(stderr, "%s\n", qPrintable(s)); };
            ImportacaoCompleta imp(QSqlDatabase::database(QStringLiteral("bench_qx"), false), db, avisos);
            imp.executar();
            const double s = t.elapsed() / 1000.0;
            const double cpu = segundosDeCpu() - cpu0;
            QSqlQuery c = executar(db, QStringLiteral("select (select count(*) from FO_FUNCIONARIOS where FUNNOM starting "
                                                      "with 'TRABALHADOR'), (select count(*) from FO_EVENTOS_CALCULADOS) from rdb$database"));
            c.next();
            std::printf("%6d trabalhadores: %7.2f s, %8.1f trabalhadores/s, %6.2f ms por trabalhador, "
                        "CPU %6.2f s (%5.2f ms por trabalhador) (%d funcionários e %d movimentos gravados)\n",
                        n, s, n / s, s * 1000.0 / n, cpu, cpu * 1000.0 / n, c.value(0).toInt(), c.value(1).toInt());
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "falha: %s\n", e.what());
            return 1;
        }
        fecharBanco(QStringLiteral("bench_qx"));
        fecharBanco(QStringLiteral("bench_destino"));
    }
    return 0;
}

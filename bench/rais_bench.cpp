// The RAIS file of 1,000 and 10,000 employees spread over 20
// establishments, on an embedded copy of the template database whose year
// of calculated rows (salary and overtime every month, the 13th salary in
// December) is filled directly. Prints the time of the run and the time per
// employee.
//   zorv_bench_rais [folder]   (with a folder, the files are copied there)
#include "banco.h"
#include "bench_folha.h"
#include "rais.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace zorv;

namespace {

constexpr int kFiliais = 20;

void prepara(QSqlDatabase db, int funcionarios) {
    executar(db, QStringLiteral("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (950, 950, 'BENCH', 1)"));
    executar(db, QStringLiteral("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', 950)"));
    executar(db, QStringLiteral("UPDATE FO_EVENTOS SET PRORAI = 1, TIPO = 'C' WHERE ID_EMPRESA = 950 AND PROCOD IN (1, 50)"));
    executar(db, QStringLiteral("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) "
                                "VALUES (950, 'AUXILIAR', 220, 44, '411005', 950)"));
    executar(db, QStringLiteral("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (950, 'SINDICATO', 3, 0)"));
    for (int f = 0; f < kFiliais; ++f)
        executar(db, QStringLiteral("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
                                    "VALUES (?, 950, ?, ?, 1, ?)"),
                 {2000 + f, f + 1, QStringLiteral("LOJA %1").arg(f + 1), QStringLiteral("11222333%1").arg(f + 1, 6, 10, QLatin1Char('0'))});
    // One block per establishment: employees, histories and the year's rows.
    const QString bloco = QStringLiteral(
        "EXECUTE BLOCK (FILIAL INTEGER = ?, INICIO INTEGER = ?, QTD INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE M INTEGER; DECLARE ID INTEGER; "
        "BEGIN WHILE (I < QTD) DO BEGIN "
        "  ID = INICIO + I; "
        "  INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT, FUNSIN, FUNPIS, FUNMAT, FUNVIN) "
        "  VALUES (:ID, 950, :FILIAL, 'FUNCIONARIO ' || :ID, 10, 'M', '2020-01-02', '1', '101', 950, LPAD(:ID, 11, '0'), :ID, '10'); "
        "  INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, 950, '2020-01-02'); "
        "  INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (:ID, :ID, '2020-01-02', 3000); "
        "  M = 1; WHILE (M <= 12) DO BEGIN "
        "    INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
        "    SELECT :ID * 40 + :M * 3 + IIF(PROCOD = 1, 0, 1), :ID, PROCOD, 2023, :M, 1, ID_FO_EVENTOS, 950, :FILIAL, 0, "
        "           IIF(PROCOD = 1, 30, 10), IIF(PROCOD = 1, 3000, 204.55), DATEADD(:M - 1 MONTH TO DATE '2023-01-01') "
        "      FROM FO_EVENTOS WHERE ID_EMPRESA = 950 AND PROCOD IN (1, 50); "
        "    M = M + 1; END "
        "  INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
        "  SELECT :ID * 40 + 39, :ID, PROCOD, 2023, 12, 132, ID_FO_EVENTOS, 950, :FILIAL, 0, 12, 3000, DATE '2023-12-01' "
        "    FROM FO_EVENTOS WHERE ID_EMPRESA = 950 AND PROCOD = 41; "
        "  I = I + 1; END END");
    const int porFilial = funcionarios / kFiliais;
    emTransacao(db, [&] {
        for (int f = 0; f < kFiliais; ++f) executar(db, bloco, {2000 + f, 100000 + f * porFilial, porFilial});
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // With a folder on the command line, the written files are copied there
    // (to compare the bytes of two builds).
    const QString copia = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("RAIS ano base 2023, %d estabelecimentos, 12 meses calculados\n", kFiliais);
    for (int funcionarios : {1000, 10000}) {
        QTemporaryDir dir;
        const QString banco = bench::copiaModelo(dir, ZORV_TEMPLATE_FDB);
        if (banco.isEmpty()) return 1;
        const QString nome = QStringLiteral("bench_%1").arg(funcionarios);
        {
            QSqlDatabase db = abrirBanco(banco, nome);
            QElapsedTimer t;
            t.start();
            prepara(db, funcionarios);
            const qint64 preparo = t.elapsed();

            rais::Pedido p;
            p.opcoes.anoBase = 2023;
            p.opcoes.dataGeracao = QDate(2024, 2, 1);
            for (int f = 0; f < kFiliais; ++f) p.filiais.push_back(2000 + f);
            p.caminho = dir.path() + QLatin1Char('/') + rais::NomeArquivo(2023);
            t.restart();
            const double cpu0 = bench::cpu();
            const rais::Resultado r = rais::GeraArquivo(db, p);
            const qint64 ms = t.elapsed();
            const double cpu = bench::cpu() - cpu0;
            if (r.situacao != rais::Resultado::Situacao::Gerado) {
                std::fprintf(stderr, "falhou: %s\n", qPrintable(r.mensagem));
                return 1;
            }
            bench::guardaArquivo(copia, p.caminho, QStringLiteral("rais_%1.txt").arg(funcionarios));
            std::printf("%6d funcionários: %7.2f s (%.3f ms por funcionário, CPU %.2f s), %d registros 2; preparo %.1f s\n",
                        funcionarios, ms / 1000.0, double(ms) / funcionarios, cpu, r.registros2, preparo / 1000.0);
        }
        fecharBanco(nome);
    }
    return 0;
}

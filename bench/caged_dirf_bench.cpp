// The CAGED file of January 2023 and the DIRF of calendar year 2023 for
// 1,000 and 10,000 employees of one establishment, on an embedded copy of
// the template database: every employee admitted in January with a year of
// calculated rows (salary, INSS and income tax every month) filled
// directly. Prints the time of each run and the time per employee.
//   zorv_bench_caged_dirf [folder]   (with a folder, the files are copied there)
#include "banco.h"
#include "bench_folha.h"
#include "caged.h"
#include "dirf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace zorv;

namespace {

constexpr int kFilial = 2000;

void prepara(QSqlDatabase db, int funcionarios) {
    executar(db, QStringLiteral("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (950, 950, 'BENCH', 1)"));
    executar(db, QStringLiteral("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', 950)"));
    executar(db, QStringLiteral("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) "
                                "VALUES (950, 'AUXILIAR', 220, 44, '411005', 950)"));
    executar(db, QStringLiteral("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (950, 'SINDICATO', 3, 0)"));
    executar(db, QStringLiteral("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
                                "VALUES (?, 950, 1, 'LOJA', 1, '11222333000181')"),
             {kFilial});
    const QString bloco = QStringLiteral(
        "EXECUTE BLOCK (FILIAL INTEGER = ?, INICIO INTEGER = ?, QTD INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE M INTEGER; DECLARE ID INTEGER; "
        "BEGIN WHILE (I < QTD) DO BEGIN "
        "  ID = INICIO + I; "
        "  INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT, FUNSIN, FUNPIS, FUNCPF, FUNMAT) "
        "  VALUES (:ID, 950, :FILIAL, 'FUNCIONARIO ' || :ID, 10, 'M', '2023-01-02', '1', '101', 950, LPAD(:ID, 11, '0'), LPAD(:ID, 11, '0'), :ID); "
        "  INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, 950, '2023-01-02'); "
        "  INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (:ID, :ID, '2023-01-02', 3000); "
        "  M = 1; WHILE (M <= 12) DO BEGIN "
        "    INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
        "    SELECT :ID * 40 + :M * 3 + IIF(PROCOD = 1, 0, IIF(PROCOD = 501, 1, 2)), :ID, PROCOD, 2023, :M, 1, ID_FO_EVENTOS, 950, :FILIAL, 0, "
        "           0, IIF(PROCOD = 1, 3000, IIF(PROCOD = 501, 330, 50.25)), DATEADD(:M - 1 MONTH TO DATE '2023-01-01') "
        "      FROM FO_EVENTOS WHERE ID_EMPRESA = 950 AND PROCOD IN (1, 501, 502); "
        "    M = M + 1; END "
        "  I = I + 1; END END");
    emTransacao(db, [&] { executar(db, bloco, {kFilial, 100000, funcionarios}); });
    // The accountant records A and Z declare (a CAGED without one is refused).
    executar(db, QStringLiteral("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF, ENDERECO, NUMERO, "
                                "BAIRRO, CEP) SELECT FIRST 1 950, 'MARIA CONTADORA', '123.456.789-09', CMUCOD, 'PR', "
                                "'RUA XV', 10, 'CENTRO', '80000-000' FROM MUNICIPIOS ORDER BY CMUCOD"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString copia = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("CAGED de janeiro de 2023 e DIRF do ano-calendário 2023, um estabelecimento, 12 meses calculados\n");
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

            caged::Pedido c;
            c.opcoes.ano = 2023;
            c.opcoes.mes = 1;
            c.contador = 950;
            c.filiais = {kFilial};
            c.caminho = dir.path() + QLatin1Char('/') + caged::NomeArquivo(2023, 1);
            t.restart();
            double cpu0 = bench::cpu();
            const caged::Resultado rc = caged::GeraArquivo(db, c);
            const qint64 msCaged = t.elapsed();
            const double cpuCaged = bench::cpu() - cpu0;
            if (rc.situacao != caged::Resultado::Situacao::Gerado) {
                std::fprintf(stderr, "CAGED falhou: %s\n", qPrintable(rc.mensagem));
                return 1;
            }

            dirf::Pedido d;
            d.opcoes.anoReferencia = QStringLiteral("2024");
            d.opcoes.anoCalendario = QStringLiteral("2023");
            d.opcoes.regime = 1;
            d.opcoes.informe = true;
            d.filial = kFilial;
            d.caminho = dir.path() + QLatin1Char('/') + dirf::NomeArquivo(QStringLiteral("2024"));
            t.restart();
            cpu0 = bench::cpu();
            const dirf::Resultado rd = dirf::GeraArquivo(db, d);
            const qint64 msDirf = t.elapsed();
            const double cpuDirf = bench::cpu() - cpu0;
            if (rd.situacao != dirf::Resultado::Situacao::Gerado) {
                std::fprintf(stderr, "DIRF falhou: %s\n", qPrintable(rd.mensagem));
                return 1;
            }
            bench::guardaArquivo(copia, c.caminho, QStringLiteral("caged_%1.txt").arg(funcionarios));
            bench::guardaArquivo(copia, d.caminho, QStringLiteral("dirf_%1.txt").arg(funcionarios));
            std::printf("%6d funcionários: CAGED %6.2f s (%.3f ms por funcionário, CPU %.2f s, %d registros C); "
                        "DIRF %6.2f s (%.3f ms por funcionário, CPU %.2f s, %d beneficiários); preparo %.1f s\n",
                        funcionarios, msCaged / 1000.0, double(msCaged) / funcionarios, cpuCaged, rc.registrosC,
                        msDirf / 1000.0, double(msDirf) / funcionarios, cpuDirf, rd.beneficiarios, preparo / 1000.0);
        }
        fecharBanco(nome);
    }
    return 0;
}

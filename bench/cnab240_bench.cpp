// The salary-credit file (CNAB 240) of 1,000 and 10,000 credits, on an
// embedded copy of the template database: one establishment with its bank
// account, every employee with an agency and a current account, and three
// calculated months (salary, INSS, FGTS bases and net pay) filled directly.
// Times the run the screen's "Gerar" makes (the file of March) and prints
// the time and the time per credit.
//   zorv_bench_cnab240 [folder]   (with a folder, the files are copied there)
#include "banco.h"
#include "bench_folha.h"
#include "cnab240_credito.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace zorv;

namespace {

constexpr int kAgencias = 20;

void prepara(QSqlDatabase db, int funcionarios) {
    using namespace bench;
    criaEmpresa(db);
    executar(db, QStringLiteral("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'BANCO DO BENCHMARK', '001')"));
    for (int a = 0; a < kAgencias; ++a)
        executar(db, QStringLiteral("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (?, 901, ?, ?)"),
                 {9000 + a, QStringLiteral("AGENCIA %1").arg(a + 1), QString::number(1000 + a)});
    executar(db, QStringLiteral("UPDATE FILIAIS SET BANCO_AGENCIA = 9000, BANCO_CONTA = '98765-4', BANCO_CONVENIO = '123456', "
                                "ENDERECO = 'AVENIDA PAULISTA', NUMERO = 12, CEP = '01310-100', UF = 'SP' WHERE ID_FILIAL = ?"),
             {kFilial});
    // Employees with names out of their admission order (the file follows
    // the names), three months of rows each; March is the file's month.
    const QString bloco = QStringLiteral(
        "EXECUTE BLOCK (INICIO INTEGER = ?, QTD INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE M INTEGER; DECLARE ID INTEGER; "
        "BEGIN WHILE (I < QTD) DO BEGIN "
        "  ID = INICIO + I; "
        "  INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT, "
        "    FUNPIS, FUNCPF, FUNMAT, FUNAGE, FUNCCO, FUNCCC) "
        "  VALUES (:ID, 901, 901, 'FUNCIONÁRIO ' || LPAD(MOD(:I * 7919, :QTD), 6, '0'), 10, 'M', '2020-01-02', '1', '101', "
        "    LPAD(:ID, 11, '0'), LPAD(:ID, 11, '0'), :ID, 9000 + MOD(:I, 20), (:ID * 10) || '-' || MOD(:I, 10), 1); "
        "  INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (:ID, :ID, 901, '2020-01-02'); "
        "  INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) VALUES (:ID, :ID, 901, '2020-01-02'); "
        "  M = 1; WHILE (M <= 3) DO BEGIN "
        "    INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, ID_FO_EVENTOS, "
        "      ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) "
        "    SELECT :ID * 20 + :M * 5 + DECODE(PROCOD, 1, 0, 501, 1, 905, 2, 909, 3, 4), :ID, PROCOD, 2024, :M, 1, ID_FO_EVENTOS, "
        "      901, 901, 901, 0, DECODE(PROCOD, 1, 3000 + MOD(:I, 1000), 501, 270, 905, 2730 + MOD(:I, 1000) + 0.37, 3000) "
        "      FROM FO_EVENTOS WHERE ID_EMPRESA = 901 AND PROCOD IN (1, 501, 905, 909, 910); "
        "    M = M + 1; END "
        "  I = I + 1; END END");
    emTransacao(db, [&] { executar(db, bloco, {kBase, funcionarios}); });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString copia = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("Arquivo de crédito CNAB 240 (pagamento mensal), um estabelecimento, 3 meses calculados\n");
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

            cnab240::PedidoCredito p;
            p.empresa = bench::kEmpresa;
            p.filial = bench::kFilial;
            p.ano = 2024;
            p.mes = 3;
            p.movimento = cnab240::Mensal;
            p.pagamento = QDate(2024, 4, 5);
            p.pasta = dir.path() + QStringLiteral("/saida");
            t.restart();
            const double cpu0 = bench::cpu();
            const cnab240::ResultadoCredito r = cnab240::GeraArquivoCredito(db, p);
            const qint64 ms = t.elapsed();
            const double cpu = bench::cpu() - cpu0;
            if (r.situacao != cnab240::ResultadoCredito::Situacao::Gerado) {
                std::fprintf(stderr, "falhou (situação %d)\n", static_cast<int>(r.situacao));
                return 1;
            }
            const qint64 bytes = QFileInfo(r.caminho).size();
            bench::guardaArquivo(copia, r.caminho, QStringLiteral("cnab240_%1.TXT").arg(funcionarios));
            std::printf("%6d créditos: %7.2f s (%.3f ms por crédito, CPU %.2f s), %lld bytes; preparo %.1f s\n", funcionarios,
                        ms / 1000.0, double(ms) / funcionarios, cpu, static_cast<long long>(bytes), preparo / 1000.0);
        }
        fecharBanco(nome);
    }
    return 0;
}

// The time-clock import for N employees, on an embedded copy of the
// template database:
//   zorv_bench_ponto [N ...] [--manter pasta] [--modelo banco.fdb]
// (default N: 100 1000 10000). Per N it admits the employees (card number
// = their order, the commercial shift), writes a clock file of March 2024
// with 22 days of 4 punches each, plus a repeated touch one
// minute later for every 10th employee on the 5th, in card order of a day
// after another as a clock writes it; then reads and imports it as the
// screen does (one transaction, commit included): every punch through
// FO_INSERIR_BP_IMP and each employee's sheet rebuilt by FO_INSERE_HORARIO.
// It prints the file's lines, the punches sent and kept, the wall time,
// punches per second and microseconds per punch. --manter keeps each
// database (ponto_N.fdb) in the folder given.
#include "banco.h"
#include "importacao_ponto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using zorv::executar;

// Keys above those of the template's sample company.
constexpr int kEmpresa = 901;
constexpr int kFilial = 901;
constexpr int kBase = 100000;  // employee i is kBase + i

const zorv::LeiauteRelogio kLeiaute{1, 6, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19};

void criaEmpresa(QSqlDatabase db, int n) {
    executar(db, "INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'EMPRESA DO BENCHMARK')",
             {kEmpresa, kEmpresa});
    executar(db, "INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
                 "VALUES (?, ?, 1, 'MATRIZ', 1, '11.222.333/0001-81')",
             {kFilial, kEmpresa});
    executar(db, "INSERT INTO FO_TURNOS (TURCOD, TURGER, TURMAN, TURALM, TURTDE, TURSDA) "
                 "VALUES (901, 'COMERCIAL', '08:00', '12:00', '13:00', '17:00')");
    executar(db, R"(
EXECUTE BLOCK (N INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, BASE INTEGER = ?) AS
DECLARE VARIABLE I INTEGER = 1;
BEGIN
    WHILE (I <= N) DO
    BEGIN
        INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG,
                                     FUNCAT, FUNTUR, FUNCRT)
        VALUES (:BASE + :I, :EMP, :FIL, 'FUNCIONARIO ' || :I, 10, 'M', DATE '2020-01-02', '1', '101', 901, :I);
        I = I + 1;
    END
END)",
             {n, kEmpresa, kFilial, kBase});
}

// The clock's file: a day after another, each in card order.
QByteArray arquivo(int n) {
    QByteArray r;
    r.reserve(static_cast<qsizetype>(n) * 22 * 4 * 21);
    const char* const horas[] = {"0800", "1200", "1300", "1700"};
    for (int dia = 1; dia <= 22; ++dia) {
        const QDate d(2024, 3, dia);
        const QByteArray data = d.toString(QStringLiteral("ddMMyyyy")).toLatin1();
        for (int b = 0; b < 4; ++b)
            for (int i = 1; i <= n; ++i) {
                const QByteArray cartao = QByteArray::number(i).rightJustified(6, '0');
                r += cartao + ' ' + data + horas[b] + "\r\n";
                if (dia == 5 && b == 0 && i % 10 == 0) r += cartao + ' ' + data + "0801\r\n";
            }
    }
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

    std::printf("%6s %9s %9s %9s %8s %10s %9s\n", "N", "linhas", "enviadas", "gravadas", "tempo", "batidas/s", "us/batida");
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QString("/ponto_%1.fdb").arg(n);
        if (!QFile::copy(modelo, caminho)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo %s\n", qPrintable(modelo));
            return 1;
        }
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        const QString conexao = QString("ponto%1").arg(n);
        try {
            QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
            zorv::emTransacao(db, [&] { criaEmpresa(db, n); });
            const QString relogio = dir.path() + QStringLiteral("/relogio.txt");
            {
                QFile f(relogio);
                if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("arquivo do relógio");
                f.write(arquivo(n));
            }
            std::vector<zorv::FuncionarioPonto> funcionarios;
            for (int i = 1; i <= n; ++i) funcionarios.push_back({kBase + i, QString(), QString::number(i)});

            QElapsedTimer t;
            t.start();
            QFile f(relogio);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo do relógio");
            const zorv::ArquivoPonto lido(f.readAll(), kLeiaute);
            zorv::ResultadoImportacao r;
            zorv::emTransacao(db, [&] {
                r = zorv::ImportaBatidas(db, lido, kLeiaute, funcionarios, QDate(2024, 3, 1), QDate(2024, 3, 31), 2024,
                                         true);
            });
            const double s = t.nsecsElapsed() / 1e9;
            QSqlQuery q = executar(db, "SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP_IMP");
            q.next();
            const long long gravadas = q.value(0).toLongLong();
            std::printf("%6d %9d %9d %9lld %7.2fs %10.0f %9.1f\n", n, lido.linhas(), r.batidas, gravadas, s, r.batidas / s,
                        s * 1e6 / r.batidas);
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "N = %d: %s\n", n, e.what());
            zorv::fecharBanco(conexao);
            return 1;
        }
        zorv::fecharBanco(conexao);
        if (!manter.isEmpty()) {
            QDir().mkpath(manter);
            const QString destino = manter + QLatin1Char('/') + QFileInfo(caminho).fileName();
            QFile::remove(destino);
            QFile::copy(caminho, destino);
        }
    }
    return 0;
}

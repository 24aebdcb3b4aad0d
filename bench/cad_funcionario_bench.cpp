// The employee registry on a large establishment, on an embedded copy of the
// template database:
//   zorv_bench_cad_funcionario [N ...] [--movimentos M] [--manter pasta]
// (default N: 10000, M: 100). Per N it fills one establishment with N
// employees (salary, function, department and schedule-grade rows, a raise
// for every third, a few leaves and terminations), then opens the registry
// screen on the offscreen platform for May 2024 (navigation list, first
// employee, month boxes) and moves to the next employee M times. It prints
// the filling time, the opening time and the moves' mean, median, 95th
// percentile and slowest (in ms); the
// targets on a two-core machine are an opening under 1 s and each move
// under 100 ms. --manter keeps the database (cad_funcionario_N.fdb) in the
// folder given.
#include "banco.h"
#include "contexto.h"
#include "frm_cad_funcionario.h"
#include "mensagens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using zorv::executar;

// Keys above those of the template's sample company.
constexpr int kEmpresa = 901;
constexpr int kFilial = 901;
constexpr int kBase = 100000;  // employee i is kBase + i

void criaEstabelecimento(QSqlDatabase db, int n) {
    executar(db, "INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'EMPRESA DO BENCHMARK')",
             {kEmpresa, kEmpresa});
    executar(db, "INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
                 "VALUES (?, ?, 1, 'MATRIZ', 1, '11.222.333/0001-81')",
             {kFilial, kEmpresa});
    executar(db, "INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) "
                 "VALUES (901, ?, 1, 'PRODUCAO', 1)",
             {kEmpresa});
    executar(db, "INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) "
                 "VALUES (901, 'AUXILIAR DE PRODUCAO', 220, 44, '411005', ?)",
             {kEmpresa});
    executar(db, "INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
                 "VALUES (901, ?, 2, '08:00-17:00', 'COMERCIAL')",
             {kEmpresa});
    // One block: the employees and their histories, admitted over ten
    // years; every 100th on a leave in May 2024 (some still open), every
    // 250th terminated in February 2024.
    executar(db, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = ?, BASE INTEGER = ?, EMPRESA INTEGER = ?, FILIAL INTEGER = ?) AS "
        "DECLARE I INTEGER = 1; DECLARE F INTEGER; DECLARE ADM DATE; "
        "BEGIN "
        "  WHILE (I <= N) DO BEGIN "
        "    F = BASE + I; ADM = DATEADD(MOD(I * 7, 3650) DAY TO DATE '2014-01-01'); "
        "    INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, "
        "      FUNPAG, FUNCAT, FUNMAT, FUNCPF, FUNNCT, FUNESC, FUNSEM, P_ALIM_TIPO) "
        "      VALUES (:F, :EMPRESA, :FILIAL, 'FUNCIONARIO ' || LPAD(:I, 6, '0'), 10, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
        "      :ADM, '1', '101', :I, '529.982.247-25', DATE '1980-01-01', '07', 4.5, 'N'); "
        "    INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
        "      VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), :F, :ADM, 1800 + MOD(:I, 50) * 25); "
        "    IF (MOD(I, 3) = 0) THEN "
        "      INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
        "        VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), :F, DATE '2024-05-01', 2500 + MOD(:I, 50) * 25); "
        "    INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) "
        "      VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), :F, 901, :ADM); "
        "    INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
        "      VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), :F, 901, :ADM); "
        "    INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
        "      VALUES (GEN_ID(GEN_ID_FO_CAD, 1), :F, 901, :ADM); "
        "    IF (MOD(I, 100) = 0) THEN "
        "      INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) "
        "        VALUES (:F, DATE '2024-04-20', IIF(MOD(:I, 200) = 0, NULL, DATE '2024-05-10'), 6); "
        "    IF (MOD(I, 250) = 0) THEN "
        "      INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
        "        DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, DT_MOVIMENTO, "
        "        ARTIGO_479_481) VALUES (:F, GEN_ID(GEN_ID_FO_RESCISAO, 1), 2, DATE '2024-02-15', DATE '2024-01-16', "
        "        DATE '2024-02-25', DATE '2024-03-16', 0, 30, 0, 0, DATE '2024-02-01', 0); "
        "    I = I + 1; "
        "  END "
        "END"),
             {n, kBase, kEmpresa, kFilial});
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanhos;
    int movimentos = 100;
    QString manter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--manter") == 0 && i + 1 < argc)
            manter = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--movimentos") == 0 && i + 1 < argc)
            movimentos = std::atoi(argv[++i]);
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {10000};
    // Messages go to the log; none is expected.
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroConsole>());

    std::printf("%8s %8s %12s %12s %12s %12s %12s %6s\n", "N", "carga s", "abertura ms", "mov. médio", "mediana",
                "95%", "máximo", "lista");
    for (int n : tamanhos) {
        QTemporaryDir dir;
        const QString pasta = manter.isEmpty() ? dir.path() : manter;
        QDir().mkpath(pasta);
        const QString caminho = pasta + QStringLiteral("/cad_funcionario_%1.fdb").arg(n);
        QFile::remove(caminho);
        if (!QFile::copy(QStringLiteral(ZORV_TEMPLATE_FDB), caminho)) {
            std::fprintf(stderr, "não foi possível copiar o banco modelo %s\n", ZORV_TEMPLATE_FDB);
            return 1;
        }
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        const QString conexao = QStringLiteral("bench%1").arg(n);
        try {
            QSqlDatabase db = zorv::abrirBanco(caminho, conexao);
            QElapsedTimer t;
            t.start();
            zorv::emTransacao(db, [&] { criaEstabelecimento(db, n); });
            const double carga = ms(t) / 1000;

            zorv::vIdEmpresa = kEmpresa;
            zorv::vIdFilial = kFilial;
            zorv::vDataMovimento = QDate(2024, 5, 1);
            double abertura = 0;
            std::vector<double> tempos;
            size_t lista = 0;
            {
                zorv::TFrmCadFuncionario f;
                f.pCon = db;
                f.cdsDados->DefineConexao(db);
                f.pEmpresa = kEmpresa;
                f.pFilial = kFilial;
                f.pAno = 2024;
                f.pMes = 5;
                t.restart();
                f.show();
                QCoreApplication::processEvents();
                abertura = ms(t);
                lista = f.regras.lista().size();
                for (int i = 0; i < movimentos; ++i) {
                    t.restart();
                    f.DBNavegador[2]->click();
                    QCoreApplication::processEvents();
                    tempos.push_back(ms(t));
                }
                f.hide();
            }
            // Move times in ms: mean, median, 95th percentile and slowest.
            double total = 0;
            for (double x : tempos) total += x;
            std::sort(tempos.begin(), tempos.end());
            const auto quantil = [&](double q) {
                return tempos.empty() ? 0.0 : tempos[std::min(tempos.size() - 1, size_t(q * double(tempos.size())))];
            };
            std::printf("%8d %8.1f %12.1f %12.2f %12.2f %12.2f %12.2f %6zu\n", n, carga, abertura,
                        tempos.empty() ? 0.0 : total / double(tempos.size()), quantil(0.5), quantil(0.95),
                        tempos.empty() ? 0.0 : tempos.back(), lista);
        } catch (const zorv::ErroBanco& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
            return 1;
        }
        zorv::fecharBanco(conexao);
    }
    return 0;
}

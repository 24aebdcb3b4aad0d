// eSocial pending-data check on the template's company grown to 1,000 and
// to 10,000 employees (each a copy of the sample employee 1 with his
// function, department, schedule and salary histories; every 10th without
// PIS, so that lines are found too). Works on an embedded copy of the
// template database. Prints the seconds of the whole check and the
// milliseconds per employee.
#include "bench_folha.h"
#include "pendencias_esocial.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

using namespace zorv;
using namespace zorv::esocial;

namespace {

constexpr int kBaseFuncionarios = 100000;

void criaFuncionarios(QSqlDatabase db, int n) {
    QString corpo;
    corpo += bench::copiaLinhaSql(db, QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"),
                                  QStringLiteral("1"),
                                  {{QStringLiteral("ID_FUNCIONARIO"), QStringLiteral(":ID")},
                    {QStringLiteral("FUNNOM"), QStringLiteral("'FUNCIONARIO ' || :I")},
                    {QStringLiteral("FUNMAT"), QStringLiteral(":ID")},
                    {QStringLiteral("FUNPIS"), QStringLiteral("iif(mod(:I, 10) = 0, null, FUNPIS)")}});
    for (const auto& [tabela, chave] : {std::pair{"FO_F_FUNCAO", "ID_FO_F_FUNCAO"},
                                        std::pair{"FO_F_DEPARTAMENTO", "ID_FO_F_DEPARTAMENTO"},
                                        std::pair{"FO_F_HORARIO_GRADE", "ID_FO_F_HORARIO_GRADE"}})
        corpo += QStringLiteral("for select %2 from %1 where id_funcionario = 1 into :H do ").arg(tabela, chave) +
                 bench::copiaLinhaSql(db, QString::fromLatin1(tabela), QString::fromLatin1(chave), QStringLiteral(":H"),
                                      {{QString::fromLatin1(chave), QStringLiteral("gen_id(gen_bench_pendencias, 1)")},
                                       {QStringLiteral("ID_FUNCIONARIO"), QStringLiteral(":ID")}});
    executar(db, QStringLiteral("create sequence gen_bench_pendencias"));
    executar(db, QStringLiteral("alter sequence gen_bench_pendencias restart with 500000"));
    executar(db, QStringLiteral("EXECUTE BLOCK (N INTEGER = ?, BASE INTEGER = ?) AS\n"
                                "DECLARE VARIABLE I INTEGER = 1;\nDECLARE VARIABLE ID INTEGER;\n"
                                "DECLARE VARIABLE H INTEGER;\nBEGIN\n  WHILE (I <= N) DO\n  BEGIN\n"
                                "    ID = BASE + I;\n") +
                     corpo + QStringLiteral("    I = I + 1;\n  END\nEND"),
             {n, kBaseFuncionarios});
}

void mede(int n) {
    QTemporaryDir dir;
    const QString banco = bench::copiaModelo(dir, ZORV_TEMPLATE_FDB);
    if (banco.isEmpty()) return;
    const QString conexao = QStringLiteral("bench_pendencias_%1").arg(n);
    {
        QSqlDatabase db = abrirBanco(banco, conexao);
        executar(db, "update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1 where id_empresa = 1");
        criaFuncionarios(db, n);
        QSqlQuery total = executar(db, "select count(*) from fo_funcionarios where id_empresa = 1");
        total.next();
        const int todos = total.value(0).toInt();
        total.finish();

        QList<EmpresaPendencia> empresas = CarregarEmpresasPendencia(db, 1, true);
        for (EmpresaPendencia& e : empresas) e.selecionado = true;
        AnalisePendencias analise(db);
        analise.hoje = [] { return QDate(2026, 11, 4); };
        analise.pastaSchemas = dir.path().toStdString() + "/";  // in place: nothing to fill
        QElapsedTimer t;
        t.start();
        const ResultadoPendencias r = analise.Analisar(empresas);
        const double s = bench::segundos(t);
        std::printf("%6d funcionários: %7.2f s, %6.3f ms por funcionário, %d linhas%s\n", todos, s,
                    s * 1000.0 / todos, int(r.linhas.size()), r.completa ? "" : " (incompleta)");
        if (!r.completa) std::printf("  %s\n", qPrintable(r.motivo));
        std::fflush(stdout);
    }
    fecharBanco(conexao);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        for (int n : {1000, 10000}) mede(n);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}

// eSocial manager: the time of its closing. The window opens on the sample
// company of a private copy of the template (the way the main window opens
// it: its lists read, its refresh timer running), then closes as the clerk
// closes it; prints the milliseconds from the request to the window's end,
// three runs (scripts/mede_fechamento.sh runs it).
//   zorv_bench_fechamento_gerenciador [template.fdb]
#include "bench_folha.h"
#include "frm_esocial_carga_inicial.h"
#include "gerenciador_esocial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace zorv;
using namespace zorv::esocial;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString banco = bench::copiaModelo(dir, argc > 1 ? argv[1] : ZORV_TEMPLATE_FDB);
    if (banco.isEmpty()) return 1;
    const QString conexao = QStringLiteral("bench_fechamento");
    try {
        QSqlDatabase db = abrirBanco(banco, conexao);
        executar(db, "update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1, esocial_ambiente = 1 "
                     "where id_empresa = 1");
        for (int vez = 1; vez <= 3; ++vez) {
            TFrmESocial_Carga_inicial f;
            f.sessao.conexao = conexao;
            f.sessao.empresa = 1;
            f.pProcessoStart = kModoCargaInicial;
            f.Prepara();
            f.show();
            f.tmrAtualizaTimer();
            QApplication::processEvents();
            QElapsedTimer t;
            QTimer::singleShot(0, &f, [&] {
                t.start();
                f.close();
            });
            f.exec();
            std::printf("fechamento do gerenciador (vez %d): %lld ms\n", vez, static_cast<long long>(t.elapsed()));
        }
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        return 1;
    }
    return 0;
}

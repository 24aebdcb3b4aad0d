// Draws the calculation screen after a monthly run of the sample company,
// for scripts/screenshot_calculo.sh:
//   calculation_captura_tela <pronto-arquivo> [segundos] [aba 1-7]
// On a private copy of the template it opens the screen for January 2018,
// runs "[F10] - Calcular folha" for every employee, shows the given tab,
// moves to the second employee (on the monthly tab to his total of
// earnings, whose history shows under the grid), writes the ready file and
// stays open for the given seconds (60 by default) so that the window can
// be captured.
#include "contexto.h"
#include "frm_calculo.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos] [aba 1-7]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    const int aba = argc > 3 ? std::atoi(argv[3]) : 1;

    QTemporaryDir dir;
    const QString banco = zorv::teste::copiaTemplate(dir.path());
    if (banco.isEmpty()) {
        std::fprintf(stderr, "modelo não encontrado: %s\n", qPrintable(zorv::teste::caminhoTemplate()));
        return 1;
    }
    const QString conexao = QStringLiteral("captura");
    QSqlQuery q = zorv::executar(zorv::abrirBanco(banco, conexao), QStringLiteral("select first 1 e.id_empresa, e.nome, f.id_filial from empresas e "
                                                    "join filiais f on f.id_empresa = e.id_empresa order by e.id_empresa, f.id_filial"));
    if (!q.next()) return 1;
    zorv::vConexaoSql = conexao;
    zorv::vIdEmpresa = q.value(0).toInt();
    zorv::vNomeEmpresa = q.value(1).toString();
    zorv::vIdFilial = q.value(2).toInt();
    zorv::vIdUsuario = 1;
    zorv::vDataMovimento = QDate(2018, 1, 1);
    q = QSqlQuery();

    zorv::ParametrosTela p;
    p.conexao = conexao;
    p.empresa = zorv::vIdEmpresa;
    p.ano = 2018;
    p.mes = 1;
    p.descricao = QStringLiteral("01/2018");
    // At the size the screen gives it, as the program opens it.
    auto* tela = new zorv::TFrmCalculo(p);
    QTimer::singleShot(300, tela, [tela, pronto, segundos, aba] {
        tela->TeclaF10();
        if (aba > 1) tela->PagDados->setCurrentIndex(aba - 1);
        if (tela->grdFuncionarios->model()->rowCount() > 1)
            tela->grdFuncionarios->setCurrentIndex(tela->grdFuncionarios->model()->index(1, 1));
        // On the monthly tab the total of earnings is selected, so that its
        // history shows under the grid.
        if (aba == 1) {
            QAbstractItemModel* m = tela->grades[0]->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toInt() == 903) tela->grades[0]->setCurrentIndex(m->index(r, 0));
        }
        QTimer::singleShot(500, tela, [pronto] {
            QFile f(pronto);
            f.open(QIODevice::WriteOnly);
        });
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    zorv::fecharBanco(conexao);
    return r;
}

// Draws the 13th-salary tabs of the calculation screen for
// scripts/screenshot_decimo.sh:
//   calculation_captura_decimo <geometria-arquivo> <1p|2p>
// On a private copy of the template, for the sample company: "1p" opens the
// screen in November 2018 and runs "[F10] - Calcular 1ª Parcela" for every
// employee; "2p" pays the first instalment of November first (the
// procedure, as the screen runs it), opens the screen in December 2018 with
// "Data pagamento para IRRF" 20/12/2018 and runs "[F10] - Calcular 2ª
// Parcela". Either shows its tab on the second employee, writes the
// window's geometry into the file and ends once it is removed.
#include "captura.h"
#include "contexto.h"
#include "frm_calculo.h"
#include "teste_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <geometria-arquivo> <1p|2p>\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const bool segunda = QString::fromLocal8Bit(argv[2]) == QLatin1String("2p");

    QTemporaryDir dir;
    QString conexao;
    {
        const QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
        if (!db.isValid() || !zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
        conexao = db.connectionName();
        if (segunda)
            zorv::emTransacao(db, [&] {
                QSqlQuery g = zorv::executar(db, "SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE");
                const int lote = g.next() ? g.value(0).toInt() : 0;
                zorv::executar(db, "INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) "
                                   "SELECT ?, ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ?",
                               {lote, zorv::vIdEmpresa});
                zorv::executar(db, "EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2018, 11, 11, ?, 0, 0)", {lote});
                zorv::executar(db, "DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
            });
    }
    const int mes = segunda ? 12 : 11;
    // The main window on the first company, in the month.
    zorv::Sessao sessao = zorv::SessaoDaJanela();
    sessao.conexao = conexao;
    sessao.movimento = QDate(2018, mes, 1);

    zorv::ParametrosTela p;
    p.conexao = conexao;
    p.empresa = sessao.empresa;
    p.ano = 2018;
    p.mes = mes;
    p.descricao = QStringLiteral("%1/2018").arg(mes);
    auto* tela = new zorv::TFrmCalculo(sessao, p);
    tela->show();
    QTimer::singleShot(300, tela, [tela, pronto, segunda] {
        const int aba = segunda ? 3 : 2;
        tela->PagDados->setCurrentIndex(aba);
        if (segunda) tela->JvDataIRRF_13Parc->setText(QStringLiteral("20/12/2018"));
        tela->TeclaF10();
        if (tela->grdFuncionarios->model()->rowCount() > 1)
            tela->grdFuncionarios->setCurrentIndex(tela->grdFuncionarios->model()->index(1, 1));
        // the 13th's own rubric, so that its history shows under the grid
        if (QTableView* g = tela->grades[aba]) {
            QAbstractItemModel* m = g->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toInt() == (segunda ? 11 : 10)) g->setCurrentIndex(m->index(r, 0));
        }
        zorv::teste::MarcaProntoEnquadrada(pronto, tela);
    });
    const int r = app.exec();
    delete tela;
    zorv::fecharBanco(conexao);
    return r;
}

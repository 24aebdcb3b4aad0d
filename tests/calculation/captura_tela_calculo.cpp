// Draws the calculation screen after a monthly run of the sample company,
// for scripts/screenshot_calculo.sh:
//   calculation_captura_tela <pronto-arquivo> [segundos] [aba 1-7] [clique]
// On a private copy of the template it opens the screen for January 2018,
// runs "[F10] - Calcular folha" for every employee, shows the given tab,
// moves to the second employee (on the monthly tab to his total of
// earnings, whose history shows under the grid; on the termination tab to
// a dismissal typed in, not calculated), writes the ready file and
// stays open until the file is removed or the given seconds (60 by
// default) run out, so that the window can be captured. With "clique" the
// termination tab gets only the reason and the notice date, typed, and the
// focus then goes to the payment date as a click sends it.
#include "aba_rescisao.h"
#include "captura.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "frm_calculo.h"
#include "mensagens.h"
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
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos] [aba 1-7]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    const int aba = argc > 3 ? std::atoi(argv[3]) : 1;
    const bool clique = argc > 4 && qstrcmp(argv[4], "clique") == 0;

    QTemporaryDir dir;
    QString conexao;
    {
        const QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
        if (!db.isValid() || !zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
        conexao = db.connectionName();
    }
    // The main window on the first company, in January 2018.
    zorv::Sessao sessao = zorv::SessaoDaJanela();
    sessao.conexao = conexao;
    sessao.movimento = QDate(2018, 1, 1);

    zorv::ParametrosTela p;
    p.conexao = conexao;
    p.empresa = sessao.empresa;
    p.ano = 2018;
    p.mes = 1;
    p.descricao = QStringLiteral("01/2018");
    // At the size the screen gives it, as the program opens it.
    auto* tela = new zorv::TFrmCalculo(sessao, p);
    QTimer::singleShot(300, tela, [tela, pronto, segundos, aba, clique] {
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
        // On the termination tab, a dismissal typed in: reason, dates, the
        // proportional notice and its note, the proposals.
        if (aba == 6 && clique) {
            zorv::ControleRescisao& r = tela->controle().rescisaoAba;
            r.EscolheMotivo(2);
            zorv::MostraCamposRescisao(tela, r);
            auto* aviso = tela->findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
            auto* pagamento = tela->findChild<QLineEdit*>(QStringLiteral("jvDTPagto"));
            if (aviso && pagamento) {
                aviso->setFocus(Qt::MouseFocusReason);
                aviso->selectAll();
                aviso->insert(QStringLiteral("19012018"));
                pagamento->setFocus(Qt::MouseFocusReason);
            }
        } else if (aba == 6) {
            zorv::ControleRescisao& r = tela->controle().rescisaoAba;
            zorv::GravadorDeMensagens g;
            r.EscolheMotivo(2);
            r.campos.aviso = r.campos.afastamento = QDate(2018, 1, 19);
            r.SaiAfastamento();
            r.SaiDiasIndenizados();
            r.EntraPagamento();
            r.campos.saldoFgts = zorv::Moeda::deCentavos(185040);
            zorv::MostraCamposRescisao(tela, r);
        }
        QTimer::singleShot(500, tela, [pronto] { zorv::teste::MarcaPronto(pronto); });
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    zorv::fecharBanco(conexao);
    return r;
}

// Draws the vacation tab of the calculation screen after a vacation was
// calculated, for scripts/screenshot_ferias.sh:
//   calculation_captura_ferias <pronto-arquivo> [segundos]
// On a private copy of the template it opens the screen for January 2018 of
// the sample company, shows "5 - Férias" on the second employee, types a
// vacation of 20 days from 08/01/2018 paid with its payment date proposed,
// calculates it (the questions answered by the recorder: Yes, "Continuar
// calculando"), writes the ready file and stays open until the file is
// removed or the seconds (60 by default) run out.
#include "captura.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "frm_calculo.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;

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
    auto* tela = new zorv::TFrmCalculo(sessao, p);
    QTimer::singleShot(300, tela, [tela, pronto, segundos] {
        tela->PagDados->setCurrentIndex(zorv::ControleCalculo::AbaFerias);
        if (tela->grdFuncionarios->model()->rowCount() > 1)
            tela->grdFuncionarios->setCurrentIndex(tela->grdFuncionarios->model()->index(1, 1));
        zorv::ControleFerias& f = tela->controle().ferias;
        f.campos.inicio = QDate(2018, 1, 8);
        f.campos.dias = 20;
        f.SaiInicio();
        f.SaiDias();
        {
            zorv::GravadorDeMensagens g;
            g->respostaPadrao = true;
            for (int i = 0; i < 5; ++i) g->escolhas.push_back(QStringLiteral("Continuar calculando"));
            f.CalcularFerias(QLatin1Char('N'));
            for (const auto& r : g->registros) std::fprintf(stderr, "%s\n", qPrintable(r.texto));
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

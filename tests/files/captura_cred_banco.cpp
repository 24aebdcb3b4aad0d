// Draws the bank-credit screen on a private copy of the template for
// scripts/screenshot_cred_banco.sh:
//   files_captura_cred_banco <pronto-arquivo> <página 0|1> [segundos]
// Writes the ready file once the screen shows and stays open until the file
// is removed or the given seconds (60 by default) run out. The window is
// widened to its title as folha widens it.
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_rel_cred_banco.h"
#include "largura_titulo.h"
#include "relatorios.h"
#include "teste_base.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    zorv::InstalaLarguraTitulos();
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> <pagina> [segundos]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int pagina = std::atoi(argv[2]);
    const int segundos = argc > 3 ? std::atoi(argv[3]) : 60;
    QTemporaryDir dir;
    const QString banco = zorv::teste::copiaTemplate(dir.path());
    if (banco.isEmpty()) return 1;
    const QString ini = zorv::teste::gravaIniConexao(dir.path(), banco);
    zorv::TDmConexaoSql dm(ini, QStringLiteral("captura"));
    if (dm.ErroConexao) return 1;
    zorv::TRelatorios host(dm);

    auto* tela = new zorv::TFrmRelCredBanco(host);
    // The sample company: its pay day gives the default payment date.
    {
        QSqlQuery q = zorv::executar(dm.conexao(), QStringLiteral("select first 1 ID_EMPRESA from EMPRESAS order by ID_EMPRESA"));
        if (q.next()) tela->pEmpresa = q.value(0).toInt();
    }
    tela->pAno = 2024;
    tela->pMes = 4;
    tela->Prepara();
    tela->paginas->setCurrentIndex(pagina);
    QTimer::singleShot(500, tela, [pronto, segundos] {
        zorv::teste::MarcaPronto(pronto);
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    return r;
}

// Draws the SEFIP screen on a private copy of the template for
// scripts/screenshot_arquivos.sh:
//   files_captura_sefip <pronto-arquivo> [segundos] [aviso|responsaveis]
// Writes the ready file once the screen shows and stays open until the file
// is removed or the given seconds (60 by default) run out. With "aviso" the
// working month is 12/2026 and "Gerar arquivo" is clicked: the picture shows
// the notice of a competence of the FGTS Digital over the screen. With
// "responsaveis" the list of the responsible persons is open: a person with
// the SEFIP role and the company's responsible person, not yet one.
#include "sessao.h"
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "frm_gerar_sefip.h"
#include "largura_titulo.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Titled and widened to the title as in folha.
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    zorv::InstalaLarguraTitulos();
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    QTemporaryDir dir;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
    if (!db.isValid()) return 1;
    const QString conexao = db.connectionName();
    zorv::executar(db, QStringLiteral("update EMPRESAS set EMP_ATIVA_FOLHA = 1"));
    if (!zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
    zorv::vConexaoSql = conexao;
    const bool aviso = argc > 3 && QString::fromLatin1(argv[3]) == QLatin1String("aviso");
    const bool responsaveis = argc > 3 && QString::fromLatin1(argv[3]) == QLatin1String("responsaveis");
    zorv::vDataMovimento = aviso ? QDate(2026, 12, 1) : QDate(2018, 1, 1);
    if (aviso) {
        zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
        // a person responsible for the file, so that the run reaches the notice
        zorv::executar(db, QStringLiteral("insert into FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, SEFIP) "
                                          "select 901, 'RESPONSAVEL EXEMPLO', '12345678909', min(CMUCOD), 1 "
                                          "from MUNICIPIOS"));
    }

    if (responsaveis) {
        zorv::executar(db, QStringLiteral("insert into FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, SEFIP) "
                                          "select 901, 'ESCRITORIO CONTABIL EXEMPLO', '12345678909', min(CMUCOD), 1 "
                                          "from MUNICIPIOS"));
        zorv::executar(db, QStringLiteral("insert into RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, "
                                          "COD_MUNICIPIO) select 901, ?, 'MARIA DA SILVA SOUZA', '529.982.247-25', "
                                          "min(CMUCOD) from MUNICIPIOS"),
                       {zorv::vIdEmpresa});
    }

    auto* tela = new zorv::TFrmGerarSefip;
    tela->sessao = zorv::SessaoDaJanela();  // as the main window hands it
    if (aviso) QTimer::singleShot(300, tela, [tela] { tela->BtGerarClick(); });
    if (responsaveis) QTimer::singleShot(300, tela, [tela] { tela->DBLCBContador->showPopup(); });
    QTimer::singleShot(aviso ? 1500 : 500, tela, [pronto, segundos] {
        zorv::teste::MarcaPronto(pronto);
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    return r;
}

// The main window after the update check of its first paint found nothing to
// do (a private MariaDB server with the release in force, the settings
// enciphered in a copy of the template), kept open for
// scripts/screenshot_atualiza_base.sh: the status panel names the server and
// the schema version.
//   maintenance_captura_principal_atualizacao <ready file> <seconds>
#include "atualizacao.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "frm_principal.h"
#include "mensagens.h"
#include "parametros_cifrados.h"
#include "rotinas.h"
#include "servicos_manutencao_zorv.h"
#include "servidor_mariadb.h"
#include "teste_base.h"
#include "texto_ansi.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zorv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    teste::ServidorMariaDb servidor;
    if (!servidor.iniciar()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return 1;
    }
    servidor.executa(QStringLiteral("INSERT INTO versoes.si_versoes_exe VALUES (1, 3, ?, 96, 'S', 'S')"),
                     {VersaoExe().versao()});

    QTemporaryDir dir;
    const QString banco = teste::copiaTemplate(dir.path());
    const QString ini = dir.filePath(QStringLiteral("fb_con.ini"));
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(("[ZEDERARE_CORVANTA]\nDatabase=" + banco + "\nUser_Name=SYSDBA\nPassword=masterkey\n").toUtf8());
        QFile c(dir.filePath(QStringLiteral("Config.ini")));
        c.open(QIODevice::WriteOnly);
        c.write("[ATUALIZACAO]\nCHAVE=.quoltaxe.\n");
    }
    InstalaMensageiro(std::make_shared<MensageiroGravador>());
    TDmConexaoSql dm(ini);
    if (dm.ErroConexao) return 1;
    teste::GravaParametrosCifrados(dm.conexao(), QByteArrayLiteral(".quoltaxe."),
                                   {{QStringLiteral("MySql_Host"), servidor.host()},
                                    {QStringLiteral("MySql_User"), servidor.usuario()},
                                    {QStringLiteral("MySql_Pass"), servidor.senha()},
                                    {QStringLiteral("MySql_Base"), servidor.base()}});

    auto servico = std::make_unique<ServicosManutencaoZorv>();
    servico->pastaConfig = dir.path();
    servico->Inicia(dm);
    InstalaServicosManutencao(std::move(servico));

    std::unique_ptr<QWidget> janela = CriaJanelaPrincipal(dm);
    static_cast<TFrmPrincipal*>(janela.get())->loginAutomatico = false;
    janela->move(0, 0);
    janela->show();
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(2500, [&] {
        QFile f(pronto);
        f.open(QIODevice::WriteOnly);
    });
    // The main window is destroyed, not closed: closing it asks first.
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, [&] {
        janela.reset();
        app.quit();
    });
    const int r = app.exec();
    InstalaServicosManutencao(nullptr);
    return r;
}

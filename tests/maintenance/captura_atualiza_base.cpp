// The schema updater's window after a run against a private MariaDB server
// and a copy of the template, kept open for scripts/screenshot_atualiza_base.sh.
//   maintenance_captura_atualiza_base <ready file> <seconds> ok|erro
#include "chave_fabricante.h"
#include "dm_conexao_sql.h"
#include "dm_mysql.h"
#include "frm_atualiza_base.h"
#include "mensagens.h"
#include "servidor_mariadb.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace zorv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    const bool comErro = std::strcmp(argv[3], "erro") == 0;
    teste::ServidorMariaDb servidor;
    if (!servidor.iniciar()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return 1;
    }
    // Scripts as the maker publishes them, signed.
    const teste::ChaveFabricante fabricante;
    auto publica = [&](int versao, const QString& texto) {
        servidor.executa(QStringLiteral("INSERT INTO versoes.si_scripts (versao, script, assinatura) VALUES (?, ?, ?)"),
                         {versao, texto, fabricante.assina(versao, texto)});
    };
    publica(118, QStringLiteral("CREATE TABLE T_NOVA (ID INTEGER);\nINSERT INTO T_NOVA (ID) VALUES (1);\n"));
    publica(119, comErro ? QStringLiteral("ALTER TABLE T_NOVA ADD NOME VARCHAR(60);\n\nUPDATE T_INEXISTENTE SET "
                                         "NOME = 'AÇÃO'\n WHERE ID = 1;\n")
                        : QStringLiteral("   \n"));
    publica(120, QStringLiteral("ALTER TABLE T_NOVA ADD ATIVO CHAR(1);\n"));

    QTemporaryDir dir;
    const QString banco = teste::copiaTemplate(dir.path());
    const QString ini = dir.filePath(QStringLiteral("fb_con.ini"));
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(("[ZEDERARE_CORVANTA]\nDatabase=" + banco + "\nUser_Name=SYSDBA\nPassword=masterkey\n").toUtf8());
    }
    InstalaMensageiro(std::make_shared<MensageiroGravador>());
    TDmConexaoSql dm(ini);
    if (dm.ErroConexao) return 1;

    TdmMySql my({servidor.host(), servidor.usuario(), servidor.senha(), servidor.base(), 5, {}});
    TFrmAtualizaBase janela(dm, my);
    janela.vVersao_Banco = 117;
    janela.vMySql_Versao = 120;
    janela.vChavePublica = fabricante.publica();
    janela.move(300, 100);
    janela.show();
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    // Showing the window starts the run (the copy of the database, the
    // scripts, the restore after a failure): ready once it has ended.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (QApplication::overrideCursor() || janela.mmo_log->toPlainText().isEmpty()) return;
        espera.stop();
        QTimer::singleShot(300, [&] {
            QFile f(pronto);
            f.open(QIODevice::WriteOnly);
        });
    });
    espera.start(250);
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
    return app.exec();
}

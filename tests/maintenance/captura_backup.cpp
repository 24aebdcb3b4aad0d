// The backup window after a backup of a copy of the template, kept open for
// scripts/screenshot_backup.sh.
//   maintenance_captura_backup <ready file> <seconds>
#include "dm_conexao_sql.h"
#include "frm_backup.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace zorv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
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

    TFrmBackup janela(dm);
    janela.v_LoginUsuario = QStringLiteral("zorv");
    const QString fbk = dir.filePath(QStringLiteral("Backup_Corvanta_05_03_2021-14_07.fbk"));
    janela.escolheArquivoBackup = [&](const QString&) { return fbk; };
    janela.move(300, 100);
    janela.show();
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(300, [&] {
        janela.BtnBackupClick();
        // The service works on its own thread; wait for the green status.
        auto* espera = new QTimer(&janela);
        QObject::connect(espera, &QTimer::timeout, [&, espera] {
            if (janela.logica().ocupado()) return;
            espera->stop();
            QFile f(pronto);
            f.open(QIODevice::WriteOnly);
        });
        espera->start(100);
    });
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
    return app.exec();
}

// Shows the monthly indices registry on a copy of the template database
// until it is closed (or for a minute), for the screenshot script. When it
// is on screen, writes its geometry ("WxH+X+Y") to the file named by the
// first argument.
#include "banco.h"
#include "frm_cad_indice.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir pasta;
    const QString banco = zorv::teste::copiaTemplate(pasta.path());
    if (banco.isEmpty()) return 2;
    QSqlDatabase db;
    try {
        db = zorv::abrirBanco(banco, QStringLiteral("captura"));
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    zorv::TFrmCadIndice f;
    f.pCon = db;
    f.cdsDados->DefineConexao(db);
    f.pAno = 2018;
    f.pMes = 1;
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, &f, [&] {
        const QRect r = f.frameGeometry();
        QFile arq(pronto);
        if (!pronto.isEmpty() && arq.open(QIODevice::WriteOnly))
            arq.write(QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toUtf8());
    });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}

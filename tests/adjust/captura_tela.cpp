// The "Ajustes" window after a run over a copy of the template with a small
// DOS rubric file, kept open for scripts/screenshot_plenvik.sh.
//   adjust_captura_tela <ready file> <seconds>
#include "frm_ajustes.h"
#include "plenvik_teste.h"

#include "inicio_programa.h"
#include "mensagens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace zorv;
using namespace zorv::plenvik;
using namespace zorv::teste;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window icon the program gives itself.
    QApplication::setWindowIcon(IconePrograma(QStringLiteral("Plenvik")));
    if (argc < 3) return 2;
    QTemporaryDir dir;
    const QString banco = copiaTemplate(dir.path());
    QFile ini(dir.filePath(QStringLiteral("fb_con.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.write(QStringLiteral("[ZEDERARE_CORVANTA]\nDatabase=%1\n").arg(banco).toUtf8());
    ini.close();
    const QString verbas = dir.filePath(QStringLiteral("VERBAS.DBF"));
    EscreveVerbas(verbas, {{"DEB. AFAST. COND. 4", "S", "N", "S", "N", "7", "50,00"}});
    QDir().mkpath(dir.filePath(QStringLiteral("proc")));
    auto gravador = std::make_shared<MensageiroGravador>();
    InstalaMensageiro(gravador);

    OpcoesPlenvik o;
    o.arquivoConexao = ini.fileName();
    o.raizProc = dir.filePath(QStringLiteral("proc"));
    TAjustes janela(o);
    janela.edit1()->setText(verbas);
    janela.move(300, 120);
    janela.show();
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(500, [&] {
        janela.ajustar();
        QTimer::singleShot(500, [&] {
            QFile f(pronto);
            f.open(QIODevice::WriteOnly);
        });
    });
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
    return app.exec();
}

// The converter's window after a run over a small staging database, kept
// open for scripts/screenshot_mudalor.sh: the run answers "No" (import on
// top), one establishment without inscription is named in the memo.
//   converter_captura_tela <ready file> <seconds>
#include "frm_mudalor.h"
#include "qx_teste.h"

#include "inicio_programa.h"
#include "mensagens.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

using namespace zorv;
using namespace zorv::mudalor;
using namespace zorv::teste;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window icon the program gives itself.
    QApplication::setWindowIcon(IconePrograma(QStringLiteral("Mudalor")));
    if (argc < 3) return 2;
    QTemporaryDir dir;
    const QString banco = copiaTemplate(dir.path());
    const OpcoesMudalor opcoes{gravaFbCon(dir.path(), banco), dir.filePath(QStringLiteral("QX_IMPORTACAO.FDB")),
                               caminhoModeloFbk()};
    criaBancoQx(opcoes.bancoQx, QStringLiteral("ABCDEF"));
    auto gravador = std::make_shared<MensageiroGravador>();
    gravador->respostas = {false};
    InstalaMensageiro(gravador);

    FrmMudalor janela(opcoes);
    janela.resize(660, 520);
    janela.move(200, 80);
    janela.show();
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(300, [&] {
        janela.importar();
        QTimer::singleShot(500, [&] {
            QFile f(pronto);
            f.open(QIODevice::WriteOnly);
        });
    });
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
    return app.exec();
}

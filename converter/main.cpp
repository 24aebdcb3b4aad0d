// Mudalor: imports a QX staging database into the payroll database, after
// installing the template database when asked.
#include "frm_mudalor.h"
#include "mensageiro_qt.h"
#include "mensagens.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mudalor"));
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    QString erro;
    const zorv::mudalor::OpcoesMudalor opcoes =
        zorv::mudalor::OpcoesDaLinhaDeComando(QApplication::arguments().mid(1), &erro);
    if (!erro.isEmpty()) {
        zorv::MostraErro(erro);
        return 2;
    }
    zorv::mudalor::FrmMudalor janela(opcoes);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r = janela.frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        janela.move(r.topLeft());
    }
    janela.show();
    return app.exec();
}

// Plenvik: repairs what older versions and the conversion from the DOS
// payroll left in the payroll database, after a backup of it.
#include "frm_ajustes.h"
#include "inicio_folha.h"
#include "mensageiro_qt.h"
#include "mensagens.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvik"));
    zorv::InstalaTraducoesQt();
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    QString erro;
    const zorv::plenvik::OpcoesPlenvik opcoes =
        zorv::plenvik::OpcoesDaLinhaDeComando(QApplication::arguments().mid(1), &erro);
    if (!erro.isEmpty()) {
        zorv::MostraErro(erro);
        return 2;
    }
    zorv::plenvik::TAjustes janela(opcoes);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r = janela.frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        janela.move(r.topLeft());
    }
    janela.show();
    return app.exec();
}

#include "inicio_programa.h"

#include "inicio_folha.h"
#include "largura_titulo.h"
#include "mensageiro_qt.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace zorv {

QIcon IconePrograma(const QString& nome) {
    QIcon icone;
    for (int tamanho : {16, 24, 32, 48, 128}) {
        const QString arquivo = QStringLiteral(":/zorv/icones/programa/%1-%2.png").arg(nome.toLower()).arg(tamanho);
        if (QFile::exists(arquivo)) icone.addFile(arquivo, QSize(tamanho, tamanho));
    }
    return icone;
}

void IniciaPrograma(const QString& nome) {
    QApplication::setApplicationName(nome);
    QApplication::setWindowIcon(IconePrograma(nome));
    InstalaTraducoesQt();
    InstalaLarguraTitulos();
    InstalaMensageiro(std::make_shared<MensageiroQt>());
}

void CentraNaTela(QWidget& janela) {
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r = janela.frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        janela.move(r.topLeft());
    }
}

}  // namespace zorv

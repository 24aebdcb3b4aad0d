#include "inicio_programa.h"

#include "inicio_folha.h"
#include "largura_titulo.h"
#include "mensageiro_qt.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace zorv {

void IniciaPrograma(const QString& nome) {
    QApplication::setApplicationName(nome);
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

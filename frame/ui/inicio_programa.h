// Start-up of the suite's side programs (the database repairer, the
// importer): one main window opened on the options of the command line.
#pragma once

#include "encerramento.h"
#include "mensagens.h"

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zorv {

// Names the application, gives it its window icon, loads Qt's own
// Brazilian Portuguese translations and routes the messages to dialogs. Call
// once the application exists.
void IniciaPrograma(const QString& nome);

// The program's own icon ("folha", "Mudalor", "Plenvik"; any case), at every
// size it is drawn in; null for another name.
QIcon IconePrograma(const QString& nome);

// Puts the window in the middle of the primary screen's free area.
void CentraNaTela(QWidget& janela);

// Runs the program: `leOpcoes(argumentos, &erro)` reads the command line
// (without the program's own path); when it reports an error, the error is
// shown and the program ends with status 2 without opening the window.
// Otherwise `Janela(opcoes)` opens centred and the message loop runs, until
// the window closes or SIGTERM or SIGINT arrives (encerramento.h).
template <class Janela, class LeOpcoes>
int ExecutaPrograma(int argc, char** argv, const QString& nome, LeOpcoes leOpcoes) {
    QApplication app(argc, argv);
    EncerramentoPorSinal encerramento;
    IniciaPrograma(nome);

    QString erro;
    const auto opcoes = leOpcoes(QApplication::arguments().mid(1), &erro);
    if (!erro.isEmpty()) {
        MostraErro(erro);
        return 2;
    }
    Janela janela(opcoes);
    CentraNaTela(janela);
    janela.show();
    return ExecutaLacoPrincipal();
}

}  // namespace zorv

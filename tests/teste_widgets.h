// Widgets need a QApplication, made before anything creates a plain
// QCoreApplication (garanteAplicacao() of teste_base.h makes this one too).
// Tests draw on the offscreen platform unless the environment names another
// one (the screenshot scripts use a real display).
#pragma once

#include <QApplication>
#include <QTimer>

namespace zorv::teste {

inline void garanteAplicacaoWidgets() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "folha";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// A window that ends the program calls QCoreApplication::exit(), after which
// every event loop of the thread returns at once: the next case's dialogs
// would close before they show. Entering and leaving the application's own
// loop clears that (the cases of a program run in one process).
inline void reabreLacoDeEventos() {
    if (!QCoreApplication::instance()) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace zorv::teste

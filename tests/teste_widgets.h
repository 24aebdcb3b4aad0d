// Widgets need a QApplication, made before anything creates a plain
// QCoreApplication. Tests draw on the offscreen platform unless the
// environment names another one (the screenshot scripts use a real display).
#pragma once

#include <QApplication>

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

}  // namespace zorv::teste

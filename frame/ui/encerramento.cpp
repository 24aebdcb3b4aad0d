#include "encerramento.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QWidget>

#include <unistd.h>

namespace zorv {

namespace {

bool gNoLacoPrincipal = false;
// A signal handled before the main loop started (in a start-up dialog).
bool gAntesDoLaco = false;

void encerraPorSinal() {
    // Hidden, not closed: a close handler could ask a question.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->hide();
    if (!gNoLacoPrincipal) gAntesDoLaco = true;
    QCoreApplication::exit(0);  // every loop running now, a modal dialog's too
}

}  // namespace

int ExecutaLacoPrincipal() {
    if (gAntesDoLaco) {
        gAntesDoLaco = false;
        return 0;
    }
    gNoLacoPrincipal = true;
    // Whoever started the program (a test, a service manager) may ask to be
    // told that it runs: the file ZORV_PRONTO names is created once the main
    // loop handles events, the signal handlers in place.
    if (const QString pronto = qEnvironmentVariable("ZORV_PRONTO"); !pronto.isEmpty())
        QTimer::singleShot(0, [pronto] {
            QFile f(pronto);
            if (!f.open(QIODevice::WriteOnly)) qWarning("ZORV_PRONTO: %s", qPrintable(f.errorString()));
        });
    const int status = QApplication::exec();
    gNoLacoPrincipal = false;
    return status;
}

void InstalaEncerramentoPorSinal() {
    const int leitura = IniciaTratadorDeSinais();
    QCoreApplication* app = QCoreApplication::instance();
    if (leitura < 0 || !app) return;
    static QPointer<QSocketNotifier> aviso;
    if (aviso) return;
    aviso = new QSocketNotifier(leitura, QSocketNotifier::Read, app);
    QObject::connect(aviso, &QSocketNotifier::activated, app, [leitura] {
        char c[16];
        while (::read(leitura, c, sizeof c) > 0) {
        }
        encerraPorSinal();
    });
}

void EncerraConexoes() {
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        // A connection of another thread comes back invalid: skipped.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (!db.isOpen()) continue;
        db.rollback();
        db.close();
    }
}

}  // namespace zorv

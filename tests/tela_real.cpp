#include "tela_real.h"

#include "processo_servidor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

namespace zorv::teste {

namespace {

const char* const kTelaReal = "ZORV_TELA_REAL";

// Xvfb on the first display it finds free (it tells which) and openbox on it.
class TelaVirtual {
public:
    // Empty when ready, else what failed.
    QString abre() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) return QStringLiteral("openbox não instalado (scripts/install-deps.sh)");
        const QString numero = pasta_.filePath(QStringLiteral("tela"));
        ProcessoServidor::Opcoes o;
        o.saida = numero;
        if (!xvfb_.iniciar(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")},
                           o))
            return QStringLiteral("Xvfb não iniciou");
        // -displayfd writes the number once the server accepts clients
        QElapsedTimer relogio;
        relogio.start();
        while (display.isEmpty() && relogio.elapsed() < 15000) {
            // The file takes the server's messages too (a display another
            // server took first is reported before the number): only a line
            // of digits is the display.
            QFile f(numero);
            if (f.open(QIODevice::ReadOnly)) {
                while (!f.atEnd() && display.isEmpty()) {
                    const QByteArray linha = f.readLine();
                    const QByteArray t = linha.trimmed();
                    if (linha.endsWith('\n') && !t.isEmpty() &&
                        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
                        display = QStringLiteral(":") + QString::fromLatin1(t);
                }
            }
            QThread::msleep(50);
        }
        if (display.isEmpty()) return QStringLiteral("Xvfb não informou a tela");
        ProcessoServidor::Opcoes og;
        og.ambiente = QProcessEnvironment::systemEnvironment().toStringList();
        og.ambiente << QStringLiteral("DISPLAY=") + display;
        og.saida = pasta_.filePath(QStringLiteral("openbox.log"));
        // It runs its start-up command once it manages the screen.
        const QString pronto = pasta_.filePath(QStringLiteral("openbox_pronto"));
        if (!openbox_.iniciar(openbox, {QStringLiteral("--startup"), QStringLiteral("touch ") + pronto}, og))
            return QStringLiteral("openbox não iniciou");
        relogio.restart();
        while (!QFileInfo::exists(pronto) && relogio.elapsed() < 30000) QThread::msleep(20);
        if (!QFileInfo::exists(pronto)) return QStringLiteral("openbox não ficou pronto");
        return {};
    }
    QString display;

private:
    QTemporaryDir pasta_;
    ProcessoServidor xvfb_, openbox_;
};

// The X server's test extension, loaded at run time (the client library is
// on every machine with an X server; its headers need not be).
struct ExtensaoTeste {
    using Abre = void* (*)(const char*);
    using Fecha = int (*)(void*);
    using Descarga = int (*)(void*);
    using Sincroniza = int (*)(void*, int);
    using Movimento = int (*)(void*, int, int, int, unsigned long);
    using Botao = int (*)(void*, unsigned, int, unsigned long);
    Abre abre = nullptr;
    Fecha fecha = nullptr;
    Sincroniza sincroniza = nullptr;
    Movimento movimento = nullptr;
    Botao botao = nullptr;

    ExtensaoTeste() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) return;
        abre = reinterpret_cast<Abre>(dlsym(x11, "XOpenDisplay"));
        fecha = reinterpret_cast<Fecha>(dlsym(x11, "XCloseDisplay"));
        sincroniza = reinterpret_cast<Sincroniza>(dlsym(x11, "XSync"));
        movimento = reinterpret_cast<Movimento>(dlsym(xtst, "XTestFakeMotionEvent"));
        botao = reinterpret_cast<Botao>(dlsym(xtst, "XTestFakeButtonEvent"));
    }
    bool pronta() const { return abre && fecha && sincroniza && movimento && botao; }
};

}  // namespace

bool NaTelaReal() { return !qEnvironmentVariableIsEmpty(kTelaReal); }

void RodaNaTelaReal(const char* teste) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb não instalado";
    TelaVirtual x;
    const QString erro = x.abre();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    QTemporaryDir casa;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QString::fromLatin1(kTelaReal), x.display);
    amb.insert(QStringLiteral("DISPLAY"), x.display);
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    amb.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa.path());
    QProcess filho;
    filho.setProcessEnvironment(amb);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(teste)});
    ASSERT_TRUE(filho.waitForStarted(10000));
    const bool terminou = filho.waitForFinished(45000);
    if (!terminou) {
        filho.kill();
        filho.waitForFinished(5000);
    }
    const std::string saida = filho.readAll().toStdString();
    ASSERT_TRUE(terminou) << "a tela parou de responder\n" << saida;
    ASSERT_EQ(filho.exitStatus(), QProcess::NormalExit) << "o programa caiu\n" << saida;
    EXPECT_EQ(filho.exitCode(), 0) << saida;
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
}

bool Espera(const std::function<bool()>& pronto, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto()) {
        if (relogio.elapsed() > limiteMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

bool Responde() {
    bool rodou = false;
    QTimer::singleShot(0, [&] { rodou = true; });
    return Espera([&] { return rodou; }, 3000);
}

bool Ativa(QWidget& janela) {
    janela.show();
    janela.raise();
    janela.activateWindow();
    return Espera([&] { return janela.isActiveWindow(); });
}

bool CliqueReal(QWidget* w, QPoint ponto) {
    static const ExtensaoTeste x;
    if (!w || !x.pronta()) return false;
    void* tela = x.abre(nullptr);
    if (!tela) return false;
    const QPoint global = w->mapToGlobal(ponto);
    x.movimento(tela, -1, global.x(), global.y(), 0);
    x.sincroniza(tela, 0);
    // The pointer's arrival first, so the press lands where it points.
    Responde();
    x.botao(tela, 1, 1, 0);
    x.sincroniza(tela, 0);
    Responde();
    x.botao(tela, 1, 0, 0);
    x.sincroniza(tela, 0);
    x.fecha(tela);
    Responde();
    return Responde();
}

bool CliqueReal(QWidget* w) { return w && CliqueReal(w, w->rect().center()); }

}  // namespace zorv::teste

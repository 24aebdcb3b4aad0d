// Prints how long it takes to build the template database from its scripts
// and to hand a test its private copy (copy the file and open it embedded).
//   zorv_bench_template [copies]
#include "banco.h"
#include "executor_script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without an argument 50 copies are timed.
    const int copias = argc > 1 ? std::atoi(argv[1]) : 50;
    QTemporaryDir dir;
    const QString destino = dir.path() + "/modelo.fdb";

    QElapsedTimer t;
    t.start();
    zorv::ParametrosBanco p;
    p.banco = destino.toStdString();
    try {
        // The empty database has to exist before the manifest runs, because the scripts execute
        // against the file named in p.banco.
        zorv::ExecutorScript::criarBanco(p);
        zorv::ExecutorScript(p).executarManifesto(ZORV_MANIFESTO);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double construir = t.nsecsElapsed() / 1e9;
    std::printf("banco modelo construído a partir dos scripts: %.2f s (%lld KiB)\n", construir,
                static_cast<long long>(QFile(destino).size() / 1024));

    // Restarting the timer drops the build time, so the second figure covers the copy loop alone.
    t.restart();
    for (int i = 0; i < copias; ++i) {
        const QString copia = dir.path() + QString("/copia%1.fdb").arg(i);
        if (!QFile::copy(destino, copia)) {
            std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(destino));
            return 1;
        }
        // QFile::copy carries over the template's permissions; the copy is given owner read and
        // write before it is opened.
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        // Each copy gets its own connection name (c0, c1, ...), which is closed before its file is
        // deleted.
        const QString nome = QString("c%1").arg(i);
        try {
            zorv::abrirBanco(copia, nome);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        zorv::fecharBanco(nome);
        QFile::remove(copia);
    }
    // Nanoseconds become milliseconds, then an average: 400,000,000 ns over 50 copies is 400 ms,
    // or 8.0 ms each. Closing and deleting each copy count too.
    const double porCopia = t.nsecsElapsed() / 1e6 / copias;
    std::printf("cópia para um teste (copiar e abrir embutido): %.1f ms em média sobre %d cópias\n", porCopia, copias);
    return 0;
}

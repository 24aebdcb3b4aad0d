// The "esocial" log lines written while a test runs: a test installs
// guardaLinha (keeping the handler it replaces in gAnterior), reads gLinhas
// and puts the former handler back; every other message goes on to it.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace zorv::teste {

inline QStringList gLinhas;
// The lines of gLinhas that were warnings.
inline QStringList gAvisos;
inline QMutex gTravaLinhas;
inline QtMessageHandler gAnterior = nullptr;

inline void guardaLinha(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    if (ctx.category && QByteArray(ctx.category) == "zorv.esocial") {
        QMutexLocker l(&gTravaLinhas);
        gLinhas << msg;
        if (tipo == QtWarningMsg) gAvisos << msg;
        return;
    }
    if (gAnterior) gAnterior(tipo, ctx, msg);
}

}  // namespace zorv::teste

// Reading a written fixed-width file back as bytes: its lines, and a check
// of one line against a table of fields (name, first and last position as
// the layout prints them, the expected bytes).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace zorv::teste {

struct CampoGravado {
    const char* campo;
    int inicio;  // 1-based, as printed
    int fim;
    QByteArray esperado;
};

// The file's lines without their CR LF; empty when it cannot be read.
inline QList<QByteArray> LinhasGravadas(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> linhas = f.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (QByteArray& l : linhas) {
        EXPECT_TRUE(l.endsWith('\r')) << "linha sem CR LF: " << l.constData();
        if (l.endsWith('\r')) l.chop(1);
    }
    return linhas;
}

inline void ConfereCampos(const QByteArray& linha, const std::vector<CampoGravado>& campos) {
    for (const CampoGravado& c : campos) {
        SCOPED_TRACE(c.campo);
        ASSERT_EQ(c.esperado.size(), c.fim - c.inicio + 1) << "tabela do teste";
        EXPECT_EQ(linha.mid(c.inicio - 1, c.fim - c.inicio + 1).toStdString(), c.esperado.toStdString());
    }
}

// n blanks, n zeros.
inline QByteArray EmBranco(int n) { return QByteArray(n, ' '); }
inline QByteArray EmZeros(int n) { return QByteArray(n, '0'); }

}  // namespace zorv::teste

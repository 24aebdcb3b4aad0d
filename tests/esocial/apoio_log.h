// Shared helpers of the eSocial engine tests: the declarative table of the
// logged tables, and the log rows of a key.
#pragma once

#include "teste_base.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace zorv::teste {

struct TabelaLogada {
    QString tabela;
    QString chave;
    QStringList colunas;
};

// database/esocial/tabelas_log.txt, the table the triggers are generated from.
inline std::vector<TabelaLogada> tabelasLogadas() {
    std::vector<TabelaLogada> r;
    QFile f(pastaFonte() + QStringLiteral("/database/esocial/tabelas_log.txt"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        QStringList p = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        TabelaLogada t{p.takeFirst(), p.takeFirst(), p};
        r.push_back(t);
    }
    return r;
}

}  // namespace zorv::teste

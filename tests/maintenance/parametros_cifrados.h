// SI_PARAMETROS rows enciphered as a deployment's script writes them: the
// value in WIN1252, enciphered with the deployment's key and stored byte by
// byte through ASCII_CHAR.
#pragma once

#include "atualizacao.h"
#include "banco.h"
#include "texto_ansi.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>

namespace zorv::teste {

inline void GravaParametrosCifrados(QSqlDatabase db, const QByteArray& chaveCifra,
                                    const QList<QPair<QString, QString>>& valores) {
    for (const auto& [parametro, valor] : valores) {
        QStringList partes;
        QVariantList v{parametro};
        for (char b : CifraVigenere(ParaWin1252(valor), chaveCifra)) {
            partes << QStringLiteral("ascii_char(cast(? as integer))");
            v << int(static_cast<unsigned char>(b));
        }
        executar(db,
                 QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, cast(") +
                     partes.join(QStringLiteral(" || ")) +
                     QStringLiteral(" as varchar(50) character set win1252)) matching (PARAMETRO)"),
                 v);
    }
}

}  // namespace zorv::teste

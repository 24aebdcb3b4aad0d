// The statements the record controller writes with, as plain functions of
// names: the insert, the update of the changed columns, the delete, the
// key condition they share, the re-read of a saved row and the highest key
// of a scope. Every value goes as a "?" parameter in the order the
// statement names its columns; names are quoted, so reserved words such as
// VALUE stay usable, and a name holding a double quote is refused with
// ErroBanco.
#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

// "NOME" quoted; ErroBanco for an empty name or one with a double quote.
QString NomeCitado(const QString& nome);

// "K1" = ? and "K2" = ?   (ErroBanco without a key)
QString CondicaoChave(const QStringList& chave);
// insert into "T" ("A", "B") values (?, ?)   (ErroBanco without columns)
QString SqlInsercao(const QString& tabela, const QStringList& colunas);
// update "T" set "A" = ?, "B" = ? where <key>: the changed columns' values,
// then the key's original values. Empty when nothing changed.
QString SqlAtualizacao(const QString& tabela, const QStringList& colunas, const QStringList& chave);
// The same, saved only while the row still holds what was read: each of
// `conferidas` compared with its original value, after the key's values
// ("... where <key> and "A" is not distinct from ?"). Empty when nothing changed.
QString SqlAtualizacaoConferida(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                const QStringList& conferidas);
// delete from "T" where <key>
QString SqlExclusao(const QString& tabela, const QStringList& chave);
// select "A", "B" from "T" where <key>: the values the database gave a
// saved row (defaults, triggers).
QString SqlReleitura(const QString& tabela, const QStringList& colunas, const QStringList& chave);
// select coalesce(max("C"), 0) + 1 from "T" [where <condicao>]: the next key
// of a scope, whose values go as "?" parameters of the condition.
QString SqlChaveMaxima(const QString& tabela, const QString& campo, const QString& condicao = QString());

// The constraint a unique-key refusal names ('violation of PRIMARY or
// UNIQUE KEY constraint "UNQ1_INSS_MES" on table "INSS_MES"' gives
// "UNQ1_INSS_MES"; a unique index's refusal, the index); empty when the
// text names none.
QString RestricaoViolada(const QString& textoErro);

}  // namespace zorv

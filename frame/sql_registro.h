// The statements every writer builds from names, as plain functions: the
// insert, the update of the changed columns, the delete, the key condition
// they share, the re-read of a saved row, the highest key of a scope and
// the "?" list of an `in (...)`. Every value goes as a "?" parameter in the
// order the statement names its columns; names are quoted, so reserved
// words such as VALUE stay usable (and an unquoted name's upper case must be
// given), and a name holding a double quote is refused with ErroBanco.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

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
// A column set to an expression of the server ("DH_RETORNO",
// "current_timestamp"), with no parameter.
using Expressao = std::pair<QString, QString>;
// update "T" set "A" = ?, "B" = ?, "C" = <expression> where <condicao>: the
// columns' values, then those of the condition's "?" parameters. Empty when
// there is nothing to set; ErroBanco for a blank condition.
QString SqlAtualizacaoOnde(const QString& tabela, const QStringList& colunas, const QString& condicao,
                           const QList<Expressao>& expressoes = {});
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

// "?, ?, ?": the parameters of an `in (...)` of `quantos` values (at least
// one: ErroBanco otherwise).
QString Marcadores(qsizetype quantos);

// The constraint a unique-key refusal names ('violation of PRIMARY or
// UNIQUE KEY constraint "UNQ1_INSS_MES" on table "INSS_MES"' gives
// "UNQ1_INSS_MES"; a unique index's refusal, the index); empty when the
// text names none.
QString RestricaoViolada(const QString& textoErro);

}  // namespace zorv

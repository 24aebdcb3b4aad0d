// What the support SQL console does, without its window: the table and
// column lists, the double-click rules of the memo, and the run of one
// statement behind the day's access code.
//
// The statement runs as typed. It is refused ("Comando não permitido") when
// its upper-cased text contains DROP, CREATE, SEQUENCE, GENERATOR, PROCEDURE,
// DOMAIN or DELETE anywhere, or when its first word is none of SELECT,
// UPDATE and INSERT; a SELECT opens as the result, an UPDATE or INSERT is
// executed once. Five wrong access codes lock the console for the day.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>

#include <memory>

namespace zorv {

class TConsoleSql {
public:
    // `segredo`: the access-code secret (SegredoCodigoServico).
    TConsoleSql(QSqlDatabase db, QByteArray segredo);

    // The database's tables, in the order the connection lists them.
    QStringList Tabelas() const;
    // The table's columns in name order.
    QStringList Campos(const QString& tabela) const;

    // The memo after a double click on a table or a column.
    static QString ComTabela(const QString& memo, const QString& tabela);
    static QString ComCampo(const QString& memo, const QString& campo);

    enum class Resultado { CodigoInvalido, Bloqueado, Recusado, Consulta, Executado, Erro };
    // "&OK": `codigo` is what the access-code field holds.
    Resultado Executa(const QString& memo, const QString& codigo);
    // "&Limpar" closes the result.
    void FechaResultado();

    // Allowed-statement rule on the upper-cased statement.
    static bool Permitido(const QString& comando);
    // The first word of the statement, upper-cased.
    static QString PrimeiraPalavra(const QString& comando);

    QSqlQueryModel* resultado() { return &resultado_; }
    const QStringList& historico() const { return historico_; }

private:
    QSqlDatabase db_;
    QByteArray segredo_;
    QSqlQueryModel resultado_;
    QStringList historico_;
};

}  // namespace zorv

#include "sql_registro.h"

#include "banco.h"

#include <QRegularExpression>

namespace zorv {

QString NomeCitado(const QString& nome) {
    if (nome.trimmed().isEmpty() || nome.contains(QLatin1Char('"')))
        throw ErroBanco(QStringLiteral("Nome de coluna inválido: ") + nome);
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

namespace {

QString lista(const QStringList& nomes, const QString& depois, const QString& separador) {
    QStringList r;
    for (const QString& n : nomes) r << NomeCitado(n) + depois;
    return r.join(separador);
}

}  // namespace

QString CondicaoChave(const QStringList& chave) {
    if (chave.isEmpty()) throw ErroBanco(QStringLiteral("Tabela sem chave."));
    return lista(chave, QStringLiteral(" = ?"), QStringLiteral(" and "));
}

QString SqlInsercao(const QString& tabela, const QStringList& colunas) {
    if (colunas.isEmpty()) throw ErroBanco(QStringLiteral("Nenhum valor a gravar."));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(NomeCitado(tabela), lista(colunas, QString(), QStringLiteral(", ")), Marcadores(colunas.size()));
}

QString SqlAtualizacao(const QString& tabela, const QStringList& colunas, const QStringList& chave) {
    if (colunas.isEmpty()) return QString();
    return SqlAtualizacaoOnde(tabela, colunas, CondicaoChave(chave));
}

QString SqlAtualizacaoOnde(const QString& tabela, const QStringList& colunas, const QString& condicao,
                           const QList<Expressao>& expressoes) {
    if (colunas.isEmpty() && expressoes.isEmpty()) return QString();
    if (condicao.trimmed().isEmpty()) throw ErroBanco(QStringLiteral("Alteração sem condição."));
    QStringList sets;
    if (!colunas.isEmpty()) sets << lista(colunas, QStringLiteral(" = ?"), QStringLiteral(", "));
    for (const auto& [coluna, expressao] : expressoes) sets << NomeCitado(coluna) + QStringLiteral(" = ") + expressao;
    return QStringLiteral("update %1 set %2 where %3")
        .arg(NomeCitado(tabela), sets.join(QStringLiteral(", ")), condicao.trimmed());
}

QString SqlAtualizacaoConferida(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                const QStringList& conferidas) {
    QString sql = SqlAtualizacao(tabela, colunas, chave);
    if (sql.isEmpty() || conferidas.isEmpty()) return sql;
    return sql + QStringLiteral(" and ") + lista(conferidas, QStringLiteral(" is not distinct from ?"), QStringLiteral(" and "));
}

QString SqlExclusao(const QString& tabela, const QStringList& chave) {
    return QStringLiteral("delete from %1 where %2").arg(NomeCitado(tabela), CondicaoChave(chave));
}

QString SqlReleitura(const QString& tabela, const QStringList& colunas, const QStringList& chave) {
    if (colunas.isEmpty()) return QString();
    return QStringLiteral("select %1 from %2 where %3")
        .arg(lista(colunas, QString(), QStringLiteral(", ")), NomeCitado(tabela), CondicaoChave(chave));
}

QString SqlChaveMaxima(const QString& tabela, const QString& campo, const QString& condicao) {
    QString sql = QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(NomeCitado(campo), NomeCitado(tabela));
    if (!condicao.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condicao.trimmed();
    return sql;
}

QString Marcadores(qsizetype quantos) {
    if (quantos <= 0) throw ErroBanco(QStringLiteral("Lista de valores vazia."));
    QStringList marcas;
    for (qsizetype i = 0; i < quantos; ++i) marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

QString RestricaoViolada(const QString& textoErro) {
    static const QRegularExpression re(QStringLiteral(R"re((?:UNIQUE KEY constraint|unique index)\s+"([^"]+)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(textoErro);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace zorv

#include "auxiliares.h"

#include "banco.h"
#include "sql_registro.h"

#include <QSqlQuery>
#include <QStringList>

namespace zorv::mudalor {

namespace {
void confereNome(const QString& nome) {
    if (!identificadorValido(nome)) throw ErroBanco(QStringLiteral("Nome inválido: %1").arg(nome));
}
}  // namespace

int ProximoGenerator(QSqlDatabase destino, const QString& gerador) { return GeraCodigo(destino, gerador); }

int ProximoCodigo(QSqlDatabase destino, const QString& coluna, const QString& tabela, const QString& condicao,
                  const QVariantList& valores) {
    confereNome(coluna);
    confereNome(tabela);
    QSqlQuery q = executar(destino, SqlChaveMaxima(tabela, coluna, condicao), valores);
    return q.next() ? q.value(0).toInt() : 1;
}

void AtualizarIntermediaria(QSqlDatabase origem, const QString& tabelaDestino, const QString& campoDestino,
                            const QVariant& valorOrigem, const QString& campoOrigem, const QString& tabelaOrigem,
                            const QVariant& valorDestino) {
    executar(origem,
             QStringLiteral("UPDATE RH_INTERMEDIARIA\n"
                            " SET TABELA_CORVANTA = ?, CAMPO_CORVANTA = ?, VALOR_CAMPO_CORVANTA = ?"
                            " WHERE (TABELA_QX = ?) AND (CAMPO_QX = ?) AND (VALOR_CAMPO_QX = ?)"),
             {tabelaDestino, campoDestino, valorDestino, tabelaOrigem, campoOrigem, valorOrigem});
}

int BuscarMunicipio(QSqlDatabase origem, QSqlDatabase destino, const QVariant& idMunicipio) {
    if (idMunicipio.isNull() || idMunicipio.toString().trimmed().isEmpty() || idMunicipio.toLongLong() == 0)
        return 0;
    QSqlQuery q = executar(origem, QStringLiteral("SELECT CODIBGE FROM G_MUNICIPIO WHERE ID = ?"),
                           {idMunicipio.toLongLong()});
    if (!q.next()) return 0;
    const QString ibge = q.value(0).toString().trimmed();
    if (ibge.isEmpty()) return 0;
    QSqlQuery m = executar(destino, QStringLiteral("SELECT CMUCOD FROM MUNICIPIOS WHERE COD_IBGE = ?"), {ibge});
    return m.next() ? m.value(0).toInt() : 0;
}

QString BuscarUF(QSqlDatabase destino, int codigoMunicipio) {
    QSqlQuery q = executar(destino, QStringLiteral("SELECT UF FROM MUNICIPIOS WHERE CMUCOD = ?"), {codigoMunicipio});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

std::vector<QSqlRecord> LinhasDe(QSqlQuery& q) {
    std::vector<QSqlRecord> linhas;
    QSqlRecord modelo;
    bool descrito = false;
    while (q.next()) {
        if (!descrito) {
            modelo = q.record();
            descrito = true;
        }
        QSqlRecord r = modelo;
        for (int i = 0; i < r.count(); ++i) r.setValue(i, q.value(i));
        linhas.push_back(std::move(r));
    }
    return linhas;
}

const QHash<QString, int>& GravadorLinhas::larguras(const QString& tabela) {
    auto it = larguras_.find(tabela);
    if (it != larguras_.end()) return *it;
    QHash<QString, int> l;
    QSqlQuery q = executar(db_,
                           QStringLiteral("select trim(rf.rdb$field_name), f.rdb$character_length"
                                          " from rdb$relation_fields rf"
                                          " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                                          " where rf.rdb$relation_name = ? and f.rdb$character_length is not null"),
                           {tabela});
    while (q.next()) l.insert(q.value(0).toString(), q.value(1).toInt());
    return *larguras_.insert(tabela, l);
}

QVariant GravadorLinhas::ajustado(const QString& tabela, const QString& coluna, const QVariant& valor) {
    if (valor.isNull() || valor.typeId() != QMetaType::QString) return valor;
    const auto& l = larguras(tabela);
    const auto it = l.find(coluna);
    if (it == l.end()) return valor;
    const QString t = valor.toString();
    return t.size() > *it ? QVariant(t.left(*it)) : valor;
}

void GravadorLinhas::inserir(const QString& tabela, const Colunas& colunas) {
    confereNome(tabela);
    QStringList nomes;
    QVariantList valores;
    for (const auto& [nome, valor] : colunas) {
        confereNome(nome);
        nomes << nome;
        valores << ajustado(tabela, nome, valor);
    }
    executar(db_, SqlInsercao(tabela, nomes), valores);
}

}  // namespace zorv::mudalor

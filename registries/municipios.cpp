#include "municipios.h"

#include "banco.h"
#include "mensagens.h"
#include "rotinas.h"

namespace zorv {

namespace {

Municipio le(const QSqlQuery& q) {
    return {q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
            q.value(3).toString().trimmed(), q.value(4).toString().trimmed()};
}

}  // namespace

std::optional<std::vector<Municipio>> MunicipiosDaUf(QSqlDatabase db, const QString& uf) {
    const QString estado = uf.trimmed().toUpper();
    if (estado.isEmpty()) {
        MostraAtencao(QStringLiteral("Informe o estado"));
        return std::nullopt;
    }
    QSqlQuery q = executar(db,
                           QStringLiteral("select CMUCOD, COD_FAZENDA, COD_IBGE, NOME, CODAUX from MUNICIPIOS "
                                          "where uf = ? order by nome"),
                           {estado});
    std::vector<Municipio> r;
    while (q.next()) r.push_back(le(q));
    return r;
}

std::optional<Municipio> MunicipioPorNome(QSqlDatabase db, const QString& uf, const QString& nome) {
    const QString n = nome.trimmed().toUpper();
    if (n.isEmpty()) return std::nullopt;
    QSqlQuery q = executar(db,
                           QStringLiteral("select CMUCOD, COD_FAZENDA, COD_IBGE, NOME, CODAUX from MUNICIPIOS "
                                          "where uf = ? and upper(nome) = ?"),
                           {uf.trimmed().toUpper(), n});
    if (!q.next()) return std::nullopt;
    return le(q);
}

QString NomeMunicipio(QSqlDatabase db, int codigo) {
    QSqlQuery q = executar(db, QStringLiteral("select nome from municipios where cmucod = ?"), {codigo});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

int PosicaoPorInicio(const std::vector<Municipio>& lista, const QString& texto) {
    if (texto.isEmpty()) return -1;
    // As the search dialog (F3): neither case nor accents matter.
    const QString procurado = SemAcentos(texto);
    for (size_t i = 0; i < lista.size(); ++i)
        if (SemAcentos(lista[i].nome).startsWith(procurado, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

}  // namespace zorv

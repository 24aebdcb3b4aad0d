// Municipalities (MUNICIPIOS) as the registries look them up: the towns of a
// state for the look-up dialog, a town by state and name after a
// postal-code result, and a town's name by its code.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace zorv {

struct Municipio {
    int codigo = 0;  // CMUCOD
    QString codFazenda;
    QString codIbge;
    QString nome;
    QString codAux;
};

// The towns of a state by name. With no state typed, "Informe o estado"
// (title "Atenção") and nothing.
std::optional<std::vector<Municipio>> MunicipiosDaUf(QSqlDatabase db, const QString& uf);
// The town of that state whose name, upper-cased, is the name given
// upper-cased; the same name in another state never matches.
std::optional<Municipio> MunicipioPorNome(QSqlDatabase db, const QString& uf, const QString& nome);
// The name of a town; empty when the code is unknown.
QString NomeMunicipio(QSqlDatabase db, int codigo);
// Type-ahead of the look-up dialog: the first town whose name starts with
// the text, ignoring case and accents; -1 when none does.
int PosicaoPorInicio(const std::vector<Municipio>& lista, const QString& texto);

}  // namespace zorv

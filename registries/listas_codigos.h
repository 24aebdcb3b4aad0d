// The "code - text" lists of the registries (employee, company,
// establishment, rubric, schedule grade, department, function, file
// responsible and tax lotation screens), kept once as data. Combos are
// filled from here: each item's caption is shown and its code stored.
//
// A list is named after its table and column ("FO_FUNCIONARIOS.FUNSEX");
// the two inscription types of a tax lotation (TP_INSC_CONTRAT and
// TP_INSC_PROP) share "FO_LOTACAO_TRIBUTARIA.TP_INSC".
#pragma once

#include <QString>

#include <vector>

namespace zorv {

struct ItemCodigo {
    QString codigo;  // the value stored in the column
    QString texto;   // the caption shown ("1 - Mensalista")
};

struct ListaCodigos {
    QString nome;
    std::vector<ItemCodigo> itens;
};

// Every list, in a fixed order.
const std::vector<ListaCodigos>& ListasCodigos();
// One list by name (case ignored); nullptr when unknown.
const ListaCodigos* ListaDeCodigos(const QString& nome);
// The caption of a code in a list; empty when either is unknown.
QString TextoDoCodigo(const QString& lista, const QString& codigo);
// The position of a code in its list; -1 when absent.
int IndiceDoCodigo(const QString& lista, const QString& codigo);

}  // namespace zorv

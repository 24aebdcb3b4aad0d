// The establishments a movement screen offers: every establishment of the
// company, so that an employee transferred to another establishment is
// found by choosing his new one on the screen.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

struct Estabelecimento {
    int id = 0;
    QString texto;  // "CNPJ - name", as the main window shows it
};

// The company's establishments, in the main window's order (CNPJ/CPF).
std::vector<Estabelecimento> EstabelecimentosDaEmpresa(QSqlDatabase db, int empresa);

// The establishment the employee belongs to now; 0 when he is unknown.
int EstabelecimentoDoFuncionario(QSqlDatabase db, int funcionario);

}  // namespace zorv

#include "estabelecimentos.h"

#include "banco.h"

#include <QSqlQuery>

namespace zorv {

std::vector<Estabelecimento> EstabelecimentosDaEmpresa(QSqlDatabase db, int empresa) {
    std::vector<Estabelecimento> r;
    QSqlQuery q = executar(db,
                           QStringLiteral("select id_filial, coalesce(trim(cnpj_cpf) || ' - ', '') || trim(nome_filial) from filiais "
                                          " where id_empresa = ? order by cnpj_cpf, id_filial"),
                           {empresa});
    while (proximaLinha(q)) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

int EstabelecimentoDoFuncionario(QSqlDatabase db, int funcionario) {
    QSqlQuery q = executar(db, QStringLiteral("select id_filial from fo_funcionarios where id_funcionario = ?"),
                           {funcionario});
    return proximaLinha(q) ? q.value(0).toInt() : 0;
}

}  // namespace zorv

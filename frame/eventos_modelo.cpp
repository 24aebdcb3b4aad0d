#include "eventos_modelo.h"

#include "banco.h"

#include <QSqlQuery>

namespace zorv {

void VerificaCadastroEventos(QSqlDatabase db, int empresa) {
    QSqlQuery q = executar(db, QStringLiteral("select count(id_empresa) from fo_eventos where id_empresa = ?"), {empresa});
    const int quantidade = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    if (quantidade < 150)
        executar(db, QStringLiteral("execute procedure FO_SP_COPIA_EVENTOS(?, ?)"), {QStringLiteral("N"), empresa});
}

}  // namespace zorv

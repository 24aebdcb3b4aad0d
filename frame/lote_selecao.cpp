#include "lote_selecao.h"

#include "banco.h"
#include "log_folha.h"

#include <QSqlQuery>

#include <set>

namespace zorv {

int NovoLoteSelecao(QSqlDatabase db) { return GeraCodigo(db, QStringLiteral("GEN_ID_FO_CALCULAR")); }

int GravaLoteSelecao(QSqlDatabase db, int id, const std::vector<int>& funcionarios) {
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("insert into fo_calcular(id_fo_calcular, id_funcionario) values(?, ?)")))
        throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
    std::set<int> vistos;
    int escritos = 0;
    for (int f : funcionarios) {
        if (!vistos.insert(f).second) continue;
        q.bindValue(0, id);
        q.bindValue(1, f);
        if (!q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
        ++escritos;
    }
    return escritos;
}

void ApagaLoteSelecao(QSqlDatabase db, int id) {
    if (id <= 0) return;
    executar(db, QStringLiteral("delete from fo_calcular where id_fo_calcular = ?"), {id});
}

void ApagaLoteSelecaoSemErro(QSqlDatabase db, int id) {
    try {
        ApagaLoteSelecao(db, id);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << QStringLiteral("Lote %1 não apagado: %2").arg(id).arg(e.mensagem());
    }
}

void ComLoteSelecao(QSqlDatabase db, const std::vector<int>& funcionarios, const std::function<void(int id)>& trabalho) {
    const int id = NovoLoteSelecao(db);
    try {
        emTransacao(db, [&] {
            GravaLoteSelecao(db, id, funcionarios);
            trabalho(id);
            ApagaLoteSelecao(db, id);
        });
    } catch (const ErroBanco&) {
        ApagaLoteSelecaoSemErro(db, id);
        throw;
    } catch (const std::exception& e) {
        ApagaLoteSelecaoSemErro(db, id);
        throw ErroBanco(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ApagaLoteSelecaoSemErro(db, id);
        throw;
    }
}

}  // namespace zorv

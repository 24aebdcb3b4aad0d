#include "lote_calculo.h"

#include "log_folha.h"

#include <QSqlQuery>

#include <set>

namespace zorv {

namespace {

struct Cancelado {};

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

void executaProcedimento(QSqlDatabase db, const PedidoLote& p, int idLote) {
    switch (p.procedimento) {
    case ProcedimentoLote::Mensal:
        executar(db, QStringLiteral("execute procedure FO_SP_CALCULO_MENSAL(?, ?, ?, ?, ?, ?, ?)"),
                 {p.ano, p.mes, dataOuNulo(p.dataCalculo), 0, idLote, dataOuNulo(p.dataAviso), dataOuNulo(QDate())});
        break;
    case ProcedimentoLote::Adiantamento:
        executar(db, QStringLiteral("execute procedure FO_SP_CALCULO_ADIANTAMENTO(?, ?, ?, ?, ?)"),
                 {p.ano, p.mes, idLote, dataOuNulo(p.dataCalculo), p.salarioMaternidade ? 1 : 0});
        break;
    case ProcedimentoLote::Decimo1:
        executar(db, QStringLiteral("execute procedure FO_SP_CALCULO_13_1P(?, ?, ?, ?, ?, ?)"),
                 {p.ano, p.mes, p.mesesConsiderar, idLote, 0, 0});
        break;
    case ProcedimentoLote::Decimo2:
        executar(db, QStringLiteral("execute procedure FO_SP_CALCULO_13_2P(?, ?, ?, ?, ?, ?)"),
                 {p.ano, p.mes, dataOuNulo(p.dataCalculo), idLote, 0, 0});
        break;
    }
}

// The employees of the establishments the user chose, written by
// FO_SP_CALCULAR_EMPRESA into the batch and read back (the batch is emptied
// again: the run writes one employee at a time).
std::vector<FuncionarioLote> funcionariosDasEmpresas(QSqlDatabase db, int idLote, int usuario) {
    executar(db, QStringLiteral("execute procedure FO_SP_CALCULAR_EMPRESA(?, ?)"), {idLote, usuario});
    std::vector<FuncionarioLote> lista;
    {
        QSqlQuery q = executar(db,
                               QStringLiteral("select c.id_funcionario, f.funnom from fo_calcular c "
                                              "  join fo_funcionarios f on f.id_funcionario = c.id_funcionario "
                                              " where c.id_fo_calcular = ? order by c.id_funcionario"),
                               {idLote});
        while (q.next()) lista.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    }
    ApagaLote(db, idLote);
    return lista;
}

// After a failed batch: the batch goes; a failure to delete it is only
// logged, so that the first error is the one reported.
void apagaDepoisDeFalha(QSqlDatabase db, int idLote) {
    try {
        ApagaLote(db, idLote);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha) << "Lote" << idLote << "não apagado:" << e.mensagem();
    }
}

}  // namespace

QString NomeProcedimento(ProcedimentoLote p) {
    switch (p) {
    case ProcedimentoLote::Mensal: return QStringLiteral("FO_SP_CALCULO_MENSAL");
    case ProcedimentoLote::Adiantamento: return QStringLiteral("FO_SP_CALCULO_ADIANTAMENTO");
    case ProcedimentoLote::Decimo1: return QStringLiteral("FO_SP_CALCULO_13_1P");
    case ProcedimentoLote::Decimo2: return QStringLiteral("FO_SP_CALCULO_13_2P");
    }
    return {};
}

bool ProcedimentoExiste(QSqlDatabase db, const QString& nome) {
    QSqlQuery q = executar(db, QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = ?"),
                           {nome.toUpper()});
    return q.next() && q.value(0).toInt() > 0;
}

void ApagaLote(QSqlDatabase db, int idLote) {
    if (idLote <= 0) return;
    executar(db, QStringLiteral("delete from fo_calcular where id_fo_calcular = ?"), {idLote});
}

ResultadoLote ExecutaLote(QSqlDatabase db, const PedidoLote& pedido, const ProgressoLote& progresso,
                          const std::atomic<bool>* cancelar) {
    ResultadoLote r;
    try {
        r.idLote = GeraCodigo(db, QStringLiteral("GEN_ID_FO_CALCULAR"));
    } catch (const ErroBanco& e) {
        r.situacao = ResultadoLote::Situacao::Erro;
        r.erro = e.mensagem();
        return r;
    }

    int feitos = 0;
    try {
        emTransacao(db, [&] {
            std::vector<FuncionarioLote> lista;
            if (pedido.empresasSelecionadas) {
                lista = funcionariosDasEmpresas(db, r.idLote, pedido.usuario);
            } else {
                std::set<int> vistos;
                for (const auto& f : pedido.funcionarios)
                    if (vistos.insert(f.id).second) lista.push_back(f);
            }
            const int total = static_cast<int>(lista.size());
            for (int i = 0; i < total; ++i) {
                if (cancelar && cancelar->load()) throw Cancelado{};
                if (progresso) progresso(i, total, lista[i].nome);
                executar(db, QStringLiteral("insert into fo_calcular(id_fo_calcular, id_funcionario) values(?, ?)"),
                         {r.idLote, lista[i].id});
                executaProcedimento(db, pedido, r.idLote);
                ApagaLote(db, r.idLote);
                ++feitos;
            }
            if (progresso) progresso(total, total, QString());
        });
        r.calculados = feitos;
    } catch (const Cancelado&) {
        r.situacao = ResultadoLote::Situacao::Cancelado;
    } catch (const ErroBanco& e) {
        r.situacao = ResultadoLote::Situacao::Erro;
        r.erro = e.mensagem();
    } catch (const std::exception& e) {
        r.situacao = ResultadoLote::Situacao::Erro;
        r.erro = QString::fromLocal8Bit(e.what());
    }

    // Always afterwards: no row of this batch outlives the run.
    try {
        ApagaLote(db, r.idLote);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha) << "Lote" << r.idLote << "não apagado:" << e.mensagem();
    }
    return r;
}

void ComLoteDeFuncionarios(QSqlDatabase db, const std::vector<int>& funcionarios,
                           const std::function<void(int idLote)>& trabalho) {
    const int id = GeraCodigo(db, QStringLiteral("GEN_ID_FO_CALCULAR"));
    try {
        emTransacao(db, [&] {
            std::set<int> vistos;
            for (int f : funcionarios)
                if (vistos.insert(f).second)
                    executar(db, QStringLiteral("insert into fo_calcular(id_fo_calcular, id_funcionario) values(?, ?)"), {id, f});
            trabalho(id);
            ApagaLote(db, id);
        });
    } catch (const ErroBanco&) {
        apagaDepoisDeFalha(db, id);
        throw;
    } catch (const std::exception& e) {
        apagaDepoisDeFalha(db, id);
        throw ErroBanco(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        apagaDepoisDeFalha(db, id);
        throw;
    }
}

void DescalculaMovimento(QSqlDatabase db, int movimento, int ano, int mes, const std::vector<int>& funcionarios,
                         const std::function<void(QSqlDatabase, int)>& antesDeApagar) {
    // The rules of what an undo removes live in the database procedure, the
    // one place both the screen and the calculation procedures rely on.
    emTransacao(db, [&] {
        for (int f : funcionarios) {
            if (antesDeApagar) antesDeApagar(db, f);
            executar(db, QStringLiteral("EXECUTE PROCEDURE FO_SP_DESCALCULAR(?, ?, ?, ?)"), {movimento, f, ano, mes});
        }
    });
}

}  // namespace zorv

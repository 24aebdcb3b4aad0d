#include "lote_calculo.h"
#include "executor_script.h"

#include "erros_banco.h"
#include "log_folha.h"
#include "lote_selecao.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

namespace zorv {

const QString kTextoOutroUsuarioCalculando =
    QStringLiteral("Outro usuário está calculando este mês. Aguarde o término e tente de novo.");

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
// again: the run writes its blocks into batches of their own).
std::vector<FuncionarioLote> funcionariosDasEmpresas(QSqlDatabase db, int idLote, int usuario) {
    executar(db, QStringLiteral("execute procedure FO_SP_CALCULAR_EMPRESA(?, ?)"), {idLote, usuario});
    std::vector<FuncionarioLote> lista;
    {
        QSqlQuery q = executar(db,
                               QStringLiteral("select c.id_funcionario, f.funnom from fo_calcular c "
                                              "  join fo_funcionarios f on f.id_funcionario = c.id_funcionario "
                                              " where c.id_fo_calcular = ? order by c.id_funcionario"),
                               {idLote});
        std::set<int> vistos;
        while (q.next())
            if (vistos.insert(q.value(0).toInt()).second) lista.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    }
    ApagaLoteSelecao(db, idLote);
    return lista;
}

// The companies of the establishments the user chose, in order.
std::vector<int> empresasDaSelecao(QSqlDatabase db, int usuario) {
    std::vector<int> r;
    QSqlQuery q = executar(db,
                           QStringLiteral("select distinct fi.ID_EMPRESA from FILIAIS_SEL s "
                                          "  join FILIAIS fi on fi.ID_FILIAL = s.ID_FILIAL "
                                          " where s.ID_USUARIO = ? order by 1"),
                           {usuario});
    while (q.next()) r.push_back(q.value(0).toInt());
    return r;
}

QString statusTexto(const ISC_STATUS* status) { return QString::fromStdString(TextoStatusFirebird(status, " - ")); }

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

// ---- The month's mark --------------------------------------------------------------------

TravaCalculo::TravaCalculo(QSqlDatabase db, int empresa, int ano, int mes) {
    // QtSql starts every transaction in wait mode without a time limit, so
    // the mark has a transaction of its own, started on the same attachment
    // through the client library, that never waits for another one.
    const QVariant h = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || db.driverName() != QLatin1String("QIBASE"))
        throw ErroBanco(QStringLiteral("Conexão sem acesso ao banco de dados para marcar o cálculo."));
    banco_ = *static_cast<const isc_db_handle*>(h.constData());

    ISC_STATUS_ARRAY status{};
    isc_db_handle banco = banco_;
    isc_tr_handle tr = 0;
    static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb))
        throw ErroBanco(statusTexto(status), isc_sqlcode(status));

    // The company and month in a key of at most 20 characters.
    QByteArray chave = QStringLiteral("CALC %1 %2%3").arg(empresa).arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')).toLatin1();
    XSQLDA* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
    da->version = SQLDA_VERSION1;
    da->sqln = da->sqld = 1;
    da->sqlvar[0].sqltype = SQL_TEXT;
    da->sqlvar[0].sqllen = static_cast<short>(chave.size());
    da->sqlvar[0].sqldata = chave.data();
    const bool falhou = isc_dsql_execute_immediate(status, &banco, &tr, 0,
                                                   "insert into si_parametros(parametro, valor) values(?, 'CALCULANDO')",
                                                   SQL_DIALECT_V6, da) != 0;
    std::free(da);
    if (falhou) {
        const int sqlcode = isc_sqlcode(status);
        const QString texto = statusTexto(status);
        ISC_STATUS_ARRAY st2{};
        isc_rollback_transaction(st2, &tr);
        qCInfo(lcFolha).noquote() << QStringLiteral("Marca de cálculo %1 recusada (SQLCODE %2): %3")
                                         .arg(QString::fromLatin1(chave)).arg(sqlcode).arg(texto);
        // The key is taken: another attachment is calculating this month.
        if (sqlcode == -803 || ClassificaErroBanco(sqlcode, texto) == TipoErroBanco::Conflito)
            throw ErroBanco(kTextoOutroUsuarioCalculando);
        throw ErroBanco(texto, sqlcode);
    }
    transacao_ = tr;
}

TravaCalculo::~TravaCalculo() {
    if (!transacao_) return;
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = transacao_;
    if (isc_rollback_transaction(status, &tr))
        qCWarning(lcFolha).noquote() << "Marca de cálculo não desfeita:" << statusTexto(status);
}

QString TextoFalhaFuncionario(const QString& acao, const FuncionarioLote& f, const QString& motivo) {
    QString m = motivo.trimmed();
    if (!m.isEmpty() && !m.endsWith(QLatin1Char('.'))) m += QLatin1Char('.');
    return QStringLiteral("O %1 parou no funcionário %2. %3 Nenhum funcionário foi alterado.")
        .arg(acao, f.nome.trimmed(), m);
}

// ---- Runs ----------------------------------------------------------------------------------

int TamanhoBlocoLote(int total, int pedido) {
    if (pedido > 0) return pedido;
    // About twenty steps of progress, in blocks of at most kBlocoLoteMaximo:
    // a short list still moves one employee at a time.
    return std::clamp(total / 20, 1, kBlocoLoteMaximo);
}

ResultadoLote ExecutaLote(QSqlDatabase db, const PedidoLote& pedido, const ProgressoLote& progresso,
                          const std::atomic<bool>* cancelar) {
    ResultadoLote r;
    auto falha = [&r](const ErroBanco& e) {
        r.situacao = ResultadoLote::Situacao::Erro;
        r.erroBanco = e.mensagem();
        r.erro = TextoErroBanco(e);
    };
    // The working company's month is marked, and in a run over the chosen
    // establishments every other company among them as well.
    std::vector<std::unique_ptr<TravaCalculo>> travas;
    try {
        travas.push_back(std::make_unique<TravaCalculo>(db, pedido.empresa, pedido.ano, pedido.mes));
        if (pedido.empresasSelecionadas)
            for (int empresa : empresasDaSelecao(db, pedido.usuario))
                if (empresa != pedido.empresa)
                    travas.push_back(std::make_unique<TravaCalculo>(db, empresa, pedido.ano, pedido.mes));
        r.idLote = NovoLoteSelecao(db);
    } catch (const ErroBanco& e) {
        falha(e);
        return r;
    }

    // Every batch id drawn by the run, removed again afterwards when the
    // run did not end well.
    std::vector<int> lotes{r.idLote};
    auto novoLote = [&] {
        const int id = NovoLoteSelecao(db);
        lotes.push_back(id);
        return id;
    };
    // One employee alone in a batch of his own.
    auto calculaUm = [&](const FuncionarioLote& f) {
        const int id = novoLote();
        GravaLoteSelecao(db, id, {f.id});
        executaProcedimento(db, pedido, id);
        ApagaLoteSelecao(db, id);
    };

    int feitos = 0;
    std::optional<FuncionarioLote> atual;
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
            const int bloco = TamanhoBlocoLote(total, pedido.tamanhoBloco);
            // Each block gets a batch id of its own: the rows of the blocks
            // already done stay in the batch table's index until the commit,
            // and a later block must not walk them.
            for (int i = 0; i < total; i += bloco) {
                if (cancelar && cancelar->load()) throw Cancelado{};
                if (progresso) progresso(i, total, lista[i].nome);
                const int n = std::min(bloco, total - i);
                if (n == 1) {
                    atual = lista[i];
                    calculaUm(lista[i]);
                } else {
                    std::vector<int> ids;
                    ids.reserve(n);
                    for (int k = i; k < i + n; ++k) ids.push_back(lista[k].id);
                    const int id = novoLote();
                    GravaLoteSelecao(db, id, ids);
                    try {
                        executaProcedimento(db, pedido, id);
                    } catch (const ErroBanco&) {
                        // The engine undid the failed call. The block is run
                        // again one employee at a time to name the one it
                        // fails on; everything is rolled back anyway.
                        ApagaLoteSelecao(db, id);
                        for (int k = i; k < i + n; ++k) {
                            atual = lista[k];
                            calculaUm(lista[k]);
                        }
                        // Alone, none failed: the block's error stands.
                        atual.reset();
                        throw;
                    }
                    ApagaLoteSelecao(db, id);
                }
                atual.reset();
                feitos += n;
            }
            if (progresso) progresso(total, total, QString());
        });
        r.calculados = feitos;
    } catch (const Cancelado&) {
        r.situacao = ResultadoLote::Situacao::Cancelado;
    } catch (const std::exception& e) {
        const auto* eb = dynamic_cast<const ErroBanco*>(&e);
        const ErroBanco erro = eb ? *eb : ErroBanco(QString::fromLocal8Bit(e.what()));
        falha(erro);
        if (atual) {
            r.funcionario = *atual;
            qCWarning(lcFolha).noquote() << QStringLiteral("%1 parou no funcionário %2 - %3: %4")
                                                .arg(NomeProcedimento(pedido.procedimento))
                                                .arg(atual->id)
                                                .arg(atual->nome, erro.mensagem());
            r.erro = TextoFalhaFuncionario(QStringLiteral("cálculo"), *atual, r.erro);
        } else {
            qCWarning(lcFolha).noquote() << QStringLiteral("%1 parou: %2").arg(NomeProcedimento(pedido.procedimento), erro.mensagem());
        }
    }

    // Afterwards: no row of the run's batches outlives it. A run that ended
    // well removed its blocks inside its transaction; the first batch (the
    // establishments' list) is removed in every case.
    ApagaLoteSelecaoSemErro(db, r.idLote);
    if (!r.ok())
        for (std::size_t k = 1; k < lotes.size(); ++k) ApagaLoteSelecaoSemErro(db, lotes[k]);
    return r;
}

void DescalculaMovimento(QSqlDatabase db, int empresa, int movimento, int ano, int mes,
                         const std::vector<FuncionarioLote>& funcionarios,
                         const std::function<void(QSqlDatabase, int)>& antesDeApagar) {
    TravaCalculo trava(db, empresa, ano, mes);
    // The rules of what an undo removes live in the database procedure, the
    // one place both the screen and the calculation procedures rely on.
    std::optional<FuncionarioLote> atual;
    try {
        emTransacao(db, [&] {
            for (const auto& f : funcionarios) {
                atual = f;
                if (antesDeApagar) antesDeApagar(db, f.id);
                executar(db, QStringLiteral("EXECUTE PROCEDURE FO_SP_DESCALCULAR(?, ?, ?, ?)"), {movimento, f.id, ano, mes});
            }
            atual.reset();
        });
    } catch (const ErroBanco& e) {
        if (!atual) throw;
        qCWarning(lcFolha).noquote() << QStringLiteral("Descálculo do movimento %1 parou no funcionário %2 - %3: %4")
                                            .arg(movimento)
                                            .arg(atual->id)
                                            .arg(atual->nome, e.mensagem());
        throw ErroBanco(TextoFalhaFuncionario(QStringLiteral("descálculo"), *atual, TextoErroBanco(e.sqlcode(), e.mensagem())));
    }
}

}  // namespace zorv

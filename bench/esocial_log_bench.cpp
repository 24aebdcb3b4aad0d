// eSocial change log: the read rules of the send pass on a log of 100,000
// and of 1,000,000 headers (10 tables x keys), and saves of 10,000
// employees with the logging triggers active and inactive. Works on an embedded copy
// of the template database. Prints milliseconds.
#include "banco.h"
#include "log_esocial.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace zorv;

namespace {

const char* const kTabelas[] = {"EMPRESAS",   "FILIAIS",         "FO_DEPARTAMENTOS", "FO_EVENTOS",  "FO_FUNCOES",
                                "FO_HORARIO", "FO_FUNCIONARIOS", "FO_F_SALARIO",     "FO_F_FUNCAO", "FO_SINDICATOS"};

// Headers for keys [de, ate) of every table, each with its key row and one
// field row (FUNCAT on the employees, so the field-level lookup has work).
void preenche(QSqlDatabase db, int de, int ate) {
    emTransacao(db, [&] {
        for (const char* t : kTabelas) {
            executar(db,
                     QStringLiteral(
                         "execute block (de integer = ?, ate integer = ?, tabela varchar(67) = ?) as "
                         "declare k integer; declare tid numeric(18,0); begin k = de; "
                         "while (k < ate) do begin "
                         "  tid = gen_id(gen_id_log_es_dados, 1); "
                         "  insert into log_es_tables (id, table_name, operation, date_time, user_name) "
                         "  values (:tid, :tabela, 'U', current_timestamp, 'BENCH'); "
                         "  insert into log_es_keys (log_tables_id, key_field, key_value) values (:tid, 'ID', :k); "
                         "  insert into log_es_fields (log_tables_id, field_name, old_value, new_value) "
                         "  values (:tid, iif(:tabela = 'FO_FUNCIONARIOS', 'FUNCAT', 'CAMPO'), '101', '102'); "
                         "  k = k + 1; end end"),
                     {de, ate, QString::fromLatin1(t)});
        }
    });
}

template <typename F>
void mede(const char* nome, F f) {
    const int vezes = 200;
    double pior = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f(1 + (i * 7919) % 9000);
        pior = std::max(pior, t.nsecsElapsed() / 1e6);
    }
    std::printf("  %-28s média %.3f ms, pior %.3f ms\n", nome, total.nsecsElapsed() / 1e6 / vezes, pior);
}

void leituras(QSqlDatabase db) {
    mede("pLogPendente", [&](int k) { esocial::pLogPendente(db, k, QStringLiteral("FO_EVENTOS")); });
    mede("pTipoLancamento", [&](int k) {
        esocial::pTipoLancamento(db, 1, k, 5, QStringLiteral("S1010"), QStringLiteral("FO_EVENTOS"));
    });
    mede("campos (2206)", [&](int k) { esocial::pLogPendenteCampos(db, k, QStringLiteral("2206")); });
}

// 10,000 employees beside the sample company's twelve (keys from 200001), so
// that every save below changes a different row, as 10,000 clerks' saves do.
constexpr int kFuncionarios = 10000;
constexpr int kBase = 200000;

void criaFuncionarios(QSqlDatabase db) {
    executar(db, QStringLiteral(
                     "execute block (n integer = ?, base integer = ?) as declare i integer = 1; begin "
                     "while (i <= n) do begin "
                     "  insert into fo_funcionarios (id_funcionario, id_empresa, id_filial, funnom, funnac, funsex, "
                     "    funadm, funpag, funcat, funsin) "
                     "  values (:base + :i, 1, 1, 'FUNCIONARIO ' || :i, 10, 'M', date '2020-01-02', '1', '101', 1); "
                     "  i = i + 1; end end"),
             {kFuncionarios, kBase});
}

// One pass of 10,000 saves of one employee column, each employee once;
// `cadaUma`: one transaction per save, as the registry screens do, else all
// in one transaction. `rodada` makes every pass write new values.
double salvamentos(QSqlDatabase db, bool cadaUma, int rodada) {
    // The statement is prepared inside each transaction (a QIBASE statement
    // belongs to the transaction it was prepared in).
    auto salva = [&](QSqlQuery& q, int i) {
        q.addBindValue(QStringLiteral("NOME %1 %2").arg(rodada).arg(i));
        q.addBindValue(kBase + 1 + i);
        if (!q.exec()) throw ErroBanco(q.lastError().text());
    };
    auto prepara = [&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update fo_funcionarios set funnom = ? where id_funcionario = ?"));
        return q;
    };
    QElapsedTimer t;
    t.start();
    if (cadaUma) {
        for (int i = 0; i < kFuncionarios; ++i)
            emTransacao(db, [&] {
                QSqlQuery q = prepara();
                salva(q, i);
            });
    } else {
        emTransacao(db, [&] {
            QSqlQuery q = prepara();
            for (int i = 0; i < kFuncionarios; ++i) salva(q, i);
        });
    }
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString caminho = dir.path() + QStringLiteral("/bench.fdb");
    if (!QFile::copy(QStringLiteral(ZORV_TEMPLATE_FDB), caminho)) {
        std::fprintf(stderr, "Não foi possível copiar o banco modelo.\n");
        return 1;
    }
    try {
        QSqlDatabase db = abrirBanco(caminho, QStringLiteral("bench"));
        QElapsedTimer t;
        t.start();
        preenche(db, 1, 10001);
        std::printf("100.000 cabeçalhos (%.1f s para preencher):\n", t.elapsed() / 1000.0);
        leituras(db);
        t.restart();
        preenche(db, 10001, 100001);
        std::printf("1.000.000 cabeçalhos (%.1f s para preencher):\n", t.elapsed() / 1000.0);
        leituras(db);

        emTransacao(db, [&] { criaFuncionarios(db); });
        // A first pass unmeasured, so that every measured pass finds the
        // same back versions to clean up behind it.
        int rodada = 0;
        salvamentos(db, false, ++rodada);
        for (bool cadaUma : {true, false}) {
            const double com = salvamentos(db, cadaUma, ++rodada);
            executar(db, QStringLiteral("alter trigger log_es_fo_funcionarios_au inactive"));
            const double sem = salvamentos(db, cadaUma, ++rodada);
            executar(db, QStringLiteral("alter trigger log_es_fo_funcionarios_au active"));
            std::printf("10.000 alterações de funcionário (%s): com o log %.0f ms, sem o log %.0f ms (razão %.2f)\n",
                        cadaUma ? "uma transação cada" : "uma transação só", com, sem, com / sem);
        }
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    fecharBanco(QStringLiteral("bench"));
    return 0;
}

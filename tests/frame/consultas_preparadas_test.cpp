#include "consultas_preparadas.h"
#include "teste_base.h"

#include <QSqlQuery>

using zorv::ConsultaPreparada;
using zorv::ConsultasPreparadas;
using zorv::emTransacao;
using zorv::executarPreparada;

namespace {

class ConsultasPreparadasTeste : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        exec("CREATE TABLE T_PREP (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))");
    }

    int conta(QSqlDatabase banco) {
        ConsultaPreparada q = executarPreparada(banco, QStringLiteral("select count(*) from t_prep"));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// The same statements run in batch after batch, as a pass does: each batch's
// cache prepares them in its own transaction (a statement kept from a
// committed one would fail), each run sees the batch's own writes, and a
// value not given in a run is null, never the one of the run before.
TEST_F(ConsultasPreparadasTeste, LoteAposLoteComValoresDeCadaExecucao) {
    const QString insere = QStringLiteral("insert into t_prep (id, s) values (:id, :s)");
    int id = 0;
    for (int lote = 0; lote < 3; ++lote) {
        emTransacao(db(), [&] {
            ConsultasPreparadas cache(db());
            for (int i = 0; i < 4; ++i) {
                ++id;
                QVariantMap valores{{QStringLiteral("id"), id}};
                if (i % 2 == 0) valores.insert(QStringLiteral("s"), QStringLiteral("texto %1").arg(id));
                executarPreparada(db(), insere, valores);
                EXPECT_EQ(conta(db()), id);
            }
        });
    }
    for (int i = 1; i <= id; ++i) {
        const QVariant s = escalar("select s from t_prep where id = ?", {i});
        if ((i - 1) % 4 % 2 == 0) EXPECT_EQ(s.toString(), QStringLiteral("texto %1").arg(i)) << i;
        else EXPECT_TRUE(s.isNull()) << i;
    }
}

// A statement asked again while its first result is still read gets a
// query of its own: the outer reading goes on where it was.
TEST_F(ConsultasPreparadasTeste, LeituraAninhadaDoMesmoComando) {
    for (int i = 1; i <= 3; ++i) exec("insert into t_prep (id, s) values (?, ?)", {i, QStringLiteral("s%1").arg(i)});
    const QString sql = QStringLiteral("select id from t_prep where id >= ? order by id");
    QList<int> externas, internas;
    emTransacao(db(), [&] {
        ConsultasPreparadas cache(db());
        ConsultaPreparada fora = executarPreparada(db(), sql, {1});
        while (fora.next()) {
            externas << fora.value(0).toInt();
            ConsultaPreparada dentro = executarPreparada(db(), sql, {3});
            while (dentro.next()) internas << dentro.value(0).toInt();
        }
    });
    EXPECT_EQ(externas, (QList<int>{1, 2, 3}));
    EXPECT_EQ(internas, (QList<int>{3, 3, 3}));
}

// The cache belongs to its attachment: another one (the background work's)
// runs its statements apart, in its own transaction, and a failed run
// leaves the cache usable.
TEST_F(ConsultasPreparadasTeste, CadaConexaoComOSeu) {
    const QString outra = nomeConexao() + QStringLiteral("_outra");
    zorv::abrirBanco(caminhoBanco(), outra);
    {
        QSqlDatabase db2 = QSqlDatabase::database(outra, false);
        emTransacao(db(), [&] {
            ConsultasPreparadas cache(db());
            executarPreparada(db(), QStringLiteral("insert into t_prep (id) values (?)"), {1});
            EXPECT_EQ(conta(db()), 1);
            // Not committed yet: the other attachment does not see it.
            EXPECT_EQ(conta(db2), 0);
            EXPECT_THROW(executarPreparada(db(), QStringLiteral("insert into t_prep (id) values (?)"), {1}),
                         zorv::ErroBanco);
            executarPreparada(db(), QStringLiteral("insert into t_prep (id) values (?)"), {2});
            EXPECT_EQ(conta(db()), 2);
        });
        EXPECT_EQ(conta(db2), 2);
    }
    zorv::fecharBanco(outra);
}

}  // namespace

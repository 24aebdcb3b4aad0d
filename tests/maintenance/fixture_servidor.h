// A database test with one private server (FTP, MariaDB) for the whole
// suite, started before its first test, and the program's own connection
// (fb_con.ini on the test's copy) made on first use. A test is skipped
// where the server program is not installed and fails where it did not
// start.
#pragma once

#include "banco.h"
#include "dm_conexao_sql.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QSqlQuery>

#include <memory>

namespace zorv::teste {

template <class Servidor>
class FixtureServidor : public BancoTeste {
protected:
    static void SetUpTestSuite() {
        if (!Servidor::instalado()) return;
        servidor_ = new Servidor;
        if (!servidor_->iniciar()) {
            erroServidor_ = servidor_->erro();
            delete servidor_;
            servidor_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete servidor_;
        servidor_ = nullptr;
    }

    // The first step of a SetUp; the caller stops when the test was skipped
    // or failed (IsSkipped() || HasFatalFailure()).
    void ExigeServidor() {
        garanteAplicacaoWidgets();
        if (!Servidor::instalado()) GTEST_SKIP() << Servidor::motivoAusente().toStdString();
        ASSERT_NE(servidor_, nullptr) << erroServidor_.toStdString();
    }
    void TearDown() override {
        dm_.reset();
        BancoTeste::TearDown();
    }

    TDmConexaoSql& dm() {
        if (!dm_) {
            const QString ini = gravaIniConexao(pasta(), caminhoBanco(), QStringLiteral("masterkey"));
            dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + QStringLiteral("_dm"));
            EXPECT_FALSE(dm_->ErroConexao);
        }
        return *dm_;
    }
    QVariant escalarDm(const QString& sql, const QVariantList& v = {}) {
        QSqlQuery q = executar(dm().conexao(), sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    void execDm(const QString& sql, const QVariantList& v = {}) { executar(dm().conexao(), sql, v); }

    inline static Servidor* servidor_ = nullptr;
    inline static QString erroServidor_;
    std::unique_ptr<TDmConexaoSql> dm_;
};

}  // namespace zorv::teste

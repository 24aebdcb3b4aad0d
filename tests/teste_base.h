// Shared test fixture: every test gets its own copy of the template database,
// opened embedded through QIBASE, and removed afterwards.
#pragma once

#include "banco.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zorv::teste {

// Path of the template database built by the build.
QString caminhoTemplate();
// The source tree.
QString pastaFonte();

// Copies the template into `pasta` and returns the copy's path.
QString copiaTemplate(const QString& pasta, const QString& nome = QStringLiteral("corvanta.fdb"));

// Writes `pasta`/fb_con.ini naming the database `banco` (as the programs
// read it) and returns its path; empty when it could not be written.
QString gravaIniConexao(const QString& pasta, const QString& banco, const QString& senha = {});

// Makes sure an application exists (QtSql needs one for its plugins): a
// QApplication on the offscreen platform unless the environment names one.
void garanteAplicacao();

// Runs the event loop until `condicao` holds or `limiteMs` pass; whether it
// holds in the end.
bool esperaAte(const std::function<bool()>& condicao, int limiteMs);

// Another program of the computer with the embedded engine open on `banco`,
// idle: isql-fb started in `processo` with `ambiente`, attached once it has
// answered a query (its answer stands alone on a line), within a minute.
::testing::AssertionResult abreIsqlOcioso(QProcess& processo, const QString& isql, const QString& banco,
                                          const QProcessEnvironment& ambiente);

// The engine's trace region, shared by the processes of the lock folder
// `travas`: its mutex (offset 16: lock word, recursion count, owner's
// thread id) left locked by `dono`, as a process killed inside it leaves it.
::testing::AssertionResult travaRegiaoDoMotor(const QString& travas, qint64 dono);

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const { return QSqlDatabase::database(nomeConexao_, false); }
    const QString& caminhoBanco() const { return caminho_; }
    const QString& nomeConexao() const { return nomeConexao_; }
    QString pasta() const { return dir_->path(); }

    // One value of the first column of the first row, or an invalid QVariant.
    QVariant escalar(const QString& sql, const QVariantList& valores = {});
    void exec(const QString& sql, const QVariantList& valores = {});

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString caminho_;
    QString nomeConexao_;
};

}  // namespace zorv::teste

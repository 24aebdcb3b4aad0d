// Backup and restore through the services manager of this process's engine.
#include "backup_firebird.h"
#include "teste_base.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

using namespace zorv;
using namespace zorv::teste;

namespace {

class BackupFirebirdTest : public BancoTeste {
protected:
    ParametrosBanco parametros(const QString& banco) const { return ParametrosBanco{banco.toStdString()}; }
    int conta(const QString& banco, const QString& tabela) {
        abrirBanco(banco, QStringLiteral("contagem"));
        int n = -1;
        {
            QSqlQuery q = executar(QSqlDatabase::database(QStringLiteral("contagem"), false),
                                   QStringLiteral("select count(*) from %1").arg(tabela));
            if (q.next()) n = q.value(0).toInt();
        }
        fecharBanco(QStringLiteral("contagem"));
        return n;
    }
};

TEST_F(BackupFirebirdTest, CopiaComOBancoAbertoNesteProcessoVoltaComGbak) {
    // The fixture's own attachment stays open, with a row only it wrote.
    exec(QStringLiteral("update EMPRESAS set NOME = 'Depois do modelo' where COD_EMP = 1"));
    const int empresas = escalar(QStringLiteral("select count(*) from EMPRESAS")).toInt();
    const int rubricas = escalar(QStringLiteral("select count(*) from FO_EVENTOS")).toInt();
    const QString fbk = pasta() + QStringLiteral("/copia.fbk");
    std::vector<std::string> linhas;
    BackupFirebird(parametros(caminhoBanco()), [&](const std::string& l) { linhas.push_back(l); })
        .backup(fbk.toStdString());
    EXPECT_FALSE(linhas.empty()) << "as linhas do motor vêm para o registro";

    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    ASSERT_FALSE(gbak.isEmpty());
    const QString restaurado = pasta() + QStringLiteral("/restaurado.fdb");
    QProcess p;
    p.start(gbak, {QStringLiteral("-c"), fbk, restaurado, QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                   QStringLiteral("-password"), QStringLiteral("masterkey")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(conta(restaurado, QStringLiteral("EMPRESAS")), empresas);
    EXPECT_EQ(conta(restaurado, QStringLiteral("FO_EVENTOS")), rubricas);
    EXPECT_EQ(conta(restaurado, QStringLiteral("EMPRESAS where NOME = 'Depois do modelo'")), 1);
}

// The copy holds the whole database: readable and writable by its owner
// only, whether the file is new or an older one (mode 0644) is overwritten,
// and whatever the process's umask.
TEST_F(BackupFirebirdTest, CopiaLegivelSoPeloDono) {
    const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QString nova = pasta() + QStringLiteral("/nova.fbk");
    const QString antiga = pasta() + QStringLiteral("/antiga.fbk");
    {
        QFile f(antiga);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia antiga");
    }
    ASSERT_TRUE(QFile::setPermissions(antiga, soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const mode_t antes = ::umask(022);
    for (const QString& fbk : {nova, antiga}) {
        SCOPED_TRACE(fbk.toStdString());
        BackupFirebird(parametros(caminhoBanco())).backup(fbk.toStdString());
        EXPECT_GT(QFileInfo(fbk).size(), 100);
        EXPECT_EQ(QFile::permissions(fbk), soDono);
    }
    ::umask(antes);
}

TEST_F(BackupFirebirdTest, PastaInexistenteDaOErroDoMotorSemDeixarArquivo) {
    const QString fbk = pasta() + QStringLiteral("/nao/existe/copia.fbk");
    try {
        BackupFirebird(parametros(caminhoBanco())).backup(fbk.toStdString());
        FAIL() << "a cópia devia falhar";
    } catch (const ErroBackup& e) {
        EXPECT_FALSE(e.mensagem().empty());
        EXPECT_NE(e.mensagem().find("copia.fbk"), std::string::npos) << e.mensagem();
    }
    EXPECT_FALSE(QFile::exists(fbk));
}

TEST_F(BackupFirebirdTest, RestaurarCriaOuSubstitui) {
    const QString fbk = pasta() + QStringLiteral("/copia.fbk");
    BackupFirebird(parametros(caminhoBanco())).backup(fbk.toStdString());
    const QString novo = pasta() + QStringLiteral("/novo.fdb");
    BackupFirebird(parametros(novo)).restaurar(fbk.toStdString(), false);
    const int empresas = conta(novo, QStringLiteral("EMPRESAS"));
    EXPECT_GT(empresas, 0);
    // Without "replace" an existing database is left alone.
    EXPECT_THROW(BackupFirebird(parametros(novo)).restaurar(fbk.toStdString(), false), ErroBackup);
    BackupFirebird(parametros(novo)).restaurar(fbk.toStdString(), true);
    EXPECT_EQ(conta(novo, QStringLiteral("EMPRESAS")), empresas);
}

// A backup cut short: the engine's restore asks for the next volume on its
// input. It is given none (the program's own input may be an open terminal
// or pipe that nobody answers), so the restore ends with an error instead
// of waiting for ever.
TEST_F(BackupFirebirdTest, BackupCortadoTerminaComErroSemEsperarEntrada) {
    const QString fbk = pasta() + QStringLiteral("/copia.fbk");
    BackupFirebird(parametros(caminhoBanco())).backup(fbk.toStdString());
    QFile f(fbk);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();

    // The process's input becomes a pipe that stays open and silent.
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const int entradaOriginal = dup(0);
    dup2(tubo[0], 0);
    auto restaura = std::async(std::launch::async, [&] {
        try {
            BackupFirebird(parametros(pasta() + QStringLiteral("/cortado.fdb"))).restaurar(fbk.toStdString(), false);
        } catch (const ErroBackup& e) {
            return std::string(e.mensagem());
        }
        return std::string("(sem erro)");
    });
    const bool terminou = restaura.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Whatever happened, the pipe is closed so that nothing stays blocked.
    close(tubo[1]);
    const std::string erro = restaura.get();
    dup2(entradaOriginal, 0);
    close(entradaOriginal);
    close(tubo[0]);
    EXPECT_TRUE(terminou) << "a restauração ficou esperando a entrada do programa";
    EXPECT_EQ(erro, "O arquivo de backup terminou antes do fim: está incompleto ou danificado.");
}

TEST(BackupFirebirdNomes, ServicoLocalOuDoServidor) {
    struct Caso {
        const char *banco, *servico, *caminho;
    };
    const Caso casos[] = {
        {"/dados/corvanta.fdb", "service_mgr", "/dados/corvanta.fdb"},
        {"servidor/3050:/dados/corvanta.fdb", "servidor/3050:service_mgr", "/dados/corvanta.fdb"},
        {"127.0.0.1:/dados/c.fdb", "127.0.0.1:service_mgr", "/dados/c.fdb"},
        {"C:\\Dados\\corvanta.fdb", "service_mgr", "C:\\Dados\\corvanta.fdb"},
        {"/pasta:estranha/c.fdb", "service_mgr", "/pasta:estranha/c.fdb"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(BackupFirebird::servicoDe(c.banco), c.servico);
        EXPECT_EQ(BackupFirebird::caminhoDe(c.banco), c.caminho);
    }
}

}  // namespace

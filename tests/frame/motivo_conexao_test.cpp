// Sorting a failed connection into the causes a clerk can fix: the engine's
// messages as the driver reports them, local and server database names, and
// what the file itself shows.
#include "motivo_conexao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zorv;
using M = MotivoConexao;

namespace {

TEST(MotivoConexao, MensagensDoMotor) {
    struct Caso {
        const char* mensagem;
        M motivo;
    } casos[] = {
        {"I/O error during \"open\" operation for file \"/d/c.fdb\" - Error while trying to open file - No such file "
         "or directory Error opening database",
         M::ArquivoAusente},
        {"I/O error during \"read\" operation for file \"/d/c.fdb\" - File size is less than expected Error opening "
         "database",
         M::NaoEBanco},
        {"file /d/c.fdb is not a valid database Error opening database", M::NaoEBanco},
        {"unsupported on-disk structure for file /d/c.fdb; found 11.2, support 12.0", M::NaoEBanco},
        {"I/O error during \"read\" operation for file \"/d\" - Error while trying to read from file - Is a directory",
         M::EPasta},
        {"no permission for read-write access to database /d/c.fdb Error opening database", M::SemPermissao},
        {"I/O error during \"open\" operation for file \"/d/c.fdb\" - Error while trying to open file - Permission "
         "denied",
         M::SemPermissao},
        {"I/O error during \"lock\" operation for file \"/d/c.fdb\" - Database already opened with engine instance, "
         "incompatible with current",
         M::EmUso},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
         M::UsuarioSenha},
        {"Unable to complete network request to host \"10.0.0.9\". - Failed to establish a connection.",
         M::ServidorInacessivel},
        {"Unable to complete network request to host \"srv\". - Failed to locate host machine. - The specified name "
         "was not found in the hosts file or Domain Name Services.",
         M::ServidorInacessivel},
        {"Can not access lock files directory /tmp/firebird/", M::Desconhecido},
        {"", M::Desconhecido},
    };
    for (const Caso& c : casos) EXPECT_EQ(ClassificaErroConexao(QString::fromUtf8(c.mensagem)), c.motivo) << c.mensagem;
    // Only the causes a user can act on have a sentence.
    EXPECT_TRUE(TextoMotivoConexao(M::Desconhecido).isEmpty());
    for (M m : {M::SemBancoNaConfiguracao, M::ArquivoAusente, M::EPasta, M::NaoEBanco, M::SemPermissao, M::EmUso,
                M::UsuarioSenha, M::ServidorInacessivel})
        EXPECT_FALSE(TextoMotivoConexao(m).isEmpty()) << int(m);
}

TEST(MotivoConexao, BancoLocalOuNoServidor) {
    struct Caso {
        const char* banco;
        bool local;
    } casos[] = {
        {"/dados/corvanta.fdb", true},          {"dados/corvanta.fdb", true},
        {"C:\\dados\\corvanta.fdb", true},      {"corvanta.fdb", true},
        {"srv/3050:/dados/c.fdb", false},       {"192.168.0.10/3025:C:\\dados\\c.fdb", false},
        {"localhost:/dados/c.fdb", false},      {" srv/3050:/dados/c.fdb", false},
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(BancoLocal(QString::fromUtf8(c.banco)), c.local) << c.banco;
}

// The file decides where it is certain; otherwise the engine's text does.
TEST(MotivoConexao, OArquivoConfirmaOMotivo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vazio = dir.path() + "/vazio.fdb", cheio = dir.path() + "/cheio.fdb";
    QFile(vazio).open(QIODevice::WriteOnly);
    {
        QFile f(cheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.fdb"));
    const QString emUso = "Database already opened with engine instance, incompatible with current";
    EXPECT_EQ(MotivoDaFalha(dir.path() + "/nada.fdb", emUso), M::ArquivoAusente);
    EXPECT_EQ(MotivoDaFalha(dir.path() + "/pasta.fdb", QString()), M::EPasta);
    EXPECT_EQ(MotivoDaFalha(vazio, QString()), M::NaoEBanco);
    EXPECT_EQ(MotivoDaFalha(cheio, emUso), M::EmUso);
    EXPECT_EQ(MotivoDaFalha(cheio, QString()), M::Desconhecido);
    // A server's path is never looked for on this machine.
    EXPECT_EQ(MotivoDaFalha("srv/3050:" + dir.path() + "/nada.fdb", "Your user name and password are not defined"),
              M::UsuarioSenha);
    if (::getuid() != 0) {  // root may write anything
        ::chmod(QFile::encodeName(cheio).constData(), 0444);
        EXPECT_EQ(MotivoDaFalha(cheio, QString()), M::SemPermissao);
    }
}

}  // namespace

// The program's log file: owner-only whatever the umask, and narrowed when an
// older file was readable by others.
#include "log_folha.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zorv;

namespace {

mode_t modo(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}

TEST(LogFolha, ArquivoSoDoDono) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t antes = ::umask(0);  // the widest umask: nothing is masked
    const QString novo = dir.path() + "/sub/folha.log";
    EXPECT_EQ(InstalaLogArquivo(novo), novo);
    EXPECT_EQ(modo(novo), 0600u);

    // A file left by an older version with 0644 is narrowed.
    const QString antigo = dir.path() + "/antigo.log";
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha antiga\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(antigo).constData(), 0644), 0);
    EXPECT_EQ(InstalaLogArquivo(antigo), antigo);
    EXPECT_EQ(modo(antigo), 0600u);

    // Removed while the program runs: the next message recreates it owner-only.
    QFile::remove(antigo);
    qWarning("depois de apagado");
    ::umask(antes);
    EXPECT_EQ(modo(antigo), 0600u);
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[aviso] depois de apagado"));
}

}  // namespace

#include "servidor_mariadb.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <mysql.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace zorv::teste {

namespace {

QString programa(const QString& nome) {
    const QString p = QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return p.isEmpty() ? QStandardPaths::findExecutable(nome) : p;
}

int portaLivre() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(fd);
    return porta;
}

}  // namespace

ServidorMariaDb::ServidorMariaDb() = default;

ServidorMariaDb::~ServidorMariaDb() { parar(); }

bool ServidorMariaDb::instalado() {
    return !programa(QStringLiteral("mariadbd")).isEmpty() && !programa(QStringLiteral("mariadb-install-db")).isEmpty();
}

QString ServidorMariaDb::motivoAusente() {
    return QStringLiteral("sem o servidor MariaDB (pacote mariadb-server; scripts/install-deps.sh o instala)");
}

bool ServidorMariaDb::aguardaPorta(int limiteMs) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limiteMs) {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
        if (QFileInfo::exists(raiz_.path() + QStringLiteral("/mysql.sock"))) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(porta_));
            const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (ok) return true;
        }
        QThread::msleep(100);
    }
    return false;
}

bool ServidorMariaDb::iniciar() {
    if (!raiz_.isValid()) {
        erro_ = QStringLiteral("sem pasta temporária");
        return false;
    }
    const QString dados = raiz_.path() + QStringLiteral("/dados");
    QDir().mkpath(dados);
    const bool root = ::geteuid() == 0;
    // A temporary folder of its own: servers of test programs running side
    // by side would otherwise collide on their temporary tables.
    const QString temporaria = raiz_.path() + QStringLiteral("/tmp");
    QDir().mkpath(temporaria);
    QStringList base{QStringLiteral("--no-defaults")};
    if (root) base << QStringLiteral("--user=root");
    base << QStringLiteral("--tmpdir=") + temporaria;

    QProcess inst;
    inst.setProcessChannelMode(QProcess::MergedChannels);
    QStringList instalacao = base;
    instalacao << QStringLiteral("--datadir=") + dados << QStringLiteral("--auth-root-authentication-method=normal")
               << QStringLiteral("--skip-test-db") << QStringLiteral("--skip-name-resolve");
    inst.start(programa(QStringLiteral("mariadb-install-db")), instalacao);
    if (!inst.waitForFinished(120000) || inst.exitCode() != 0) {
        erro_ = QStringLiteral("mariadb-install-db falhou: ") + QString::fromLocal8Bit(inst.readAll());
        return false;
    }

    porta_ = portaLivre();
    const QByteArray prog = QFile::encodeName(programa(QStringLiteral("mariadbd")));
    std::vector<QByteArray> args{prog};
    QStringList opcoes = base;
    opcoes << QStringLiteral("--datadir=") + dados
                                << QStringLiteral("--port=%1").arg(porta_) << QStringLiteral("--bind-address=127.0.0.1")
                                << QStringLiteral("--socket=") + raiz_.path() + QStringLiteral("/mysql.sock")
                                << QStringLiteral("--pid-file=") + raiz_.path() + QStringLiteral("/mysql.pid")
                                << QStringLiteral("--log-error=") + raiz_.path() + QStringLiteral("/erro.log")
                                << QStringLiteral("--skip-name-resolve") << QStringLiteral("--skip-log-bin")
                                << QStringLiteral("--innodb-buffer-pool-size=16M") << QStringLiteral("--open-files-limit=1024")
           << QStringLiteral("--character-set-server=utf8mb4");
    for (const QString& a : opcoes) args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setpgid(0, 0);
        // The server ends with the test program, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ < 0 || !aguardaPorta(60000)) {
        QFile log(raiz_.path() + QStringLiteral("/erro.log"));
        log.open(QIODevice::ReadOnly);
        erro_ = QStringLiteral("o servidor MariaDB não subiu: ") + QString::fromLocal8Bit(log.readAll().right(2000));
        parar();
        return false;
    }
    const QString esquema =
        QStringLiteral("CREATE DATABASE versoes CHARACTER SET utf8mb4;"
                       "CREATE USER 'atualiza'@'127.0.0.1' IDENTIFIED BY '%1';"
                       "GRANT SELECT ON versoes.* TO 'atualiza'@'127.0.0.1';"
                       "CREATE TABLE versoes.si_versoes_exe (id_versoes_exe INT NOT NULL PRIMARY KEY, "
                       "id_sistema INT NOT NULL, versao_exe VARCHAR(20), id_si_script INT, versao_lib CHAR(1), "
                       "script_lib CHAR(1));"
                       "CREATE TABLE versoes.si_scripts (versao INT NOT NULL, script LONGTEXT)")
            .arg(senha());
    for (const QString& s : esquema.split(QLatin1Char(';')))
        if (!executa(s)) return false;
    return true;
}

void ServidorMariaDb::parar() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        QThread::msleep(50);
    }
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool ServidorMariaDb::executa(const QString& sql, const QVariantList& valores) {
    MYSQL* m = mysql_init(nullptr);
    const QByteArray sock = QFile::encodeName(raiz_.path() + QStringLiteral("/mysql.sock"));
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, "localhost", "root", "", nullptr, 0, sock.constData(), 0)) {
        erro_ = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        return false;
    }
    bool ok = true;
    MYSQL_STMT* st = mysql_stmt_init(m);
    const QByteArray texto = sql.toUtf8();
    std::vector<QByteArray> guardados;
    guardados.reserve(valores.size());
    std::vector<unsigned long> tamanhos(valores.size());
    std::vector<MYSQL_BIND> b(valores.size());
    std::vector<char> nulos(valores.size());
    if (mysql_stmt_prepare(st, texto.constData(), texto.size()) != 0) ok = false;
    for (int i = 0; ok && i < valores.size(); ++i) {
        std::memset(&b[i], 0, sizeof(MYSQL_BIND));
        guardados.push_back(valores[i].toString().toUtf8());
        tamanhos[i] = guardados.back().size();
        nulos[i] = valores[i].isNull();
        b[i].buffer_type = MYSQL_TYPE_STRING;
        b[i].buffer = const_cast<char*>(guardados.back().constData());
        b[i].buffer_length = tamanhos[i];
        b[i].length = &tamanhos[i];
        b[i].is_null = reinterpret_cast<decltype(b[i].is_null)>(&nulos[i]);
    }
    if (ok && !b.empty() && mysql_stmt_bind_param(st, b.data())) ok = false;
    if (ok && mysql_stmt_execute(st) != 0) ok = false;
    if (!ok) erro_ = QString::fromUtf8(mysql_stmt_error(st)) + QStringLiteral(" - ") + sql;
    mysql_stmt_close(st);
    mysql_close(m);
    return ok;
}

bool ServidorMariaDb::limpa() {
    return executa(QStringLiteral("DELETE FROM versoes.si_versoes_exe")) &&
           executa(QStringLiteral("DELETE FROM versoes.si_scripts"));
}

}  // namespace zorv::teste

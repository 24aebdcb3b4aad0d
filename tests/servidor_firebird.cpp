#include "servidor_firebird.h"

#include "teste_base.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zorv::teste {

namespace {

// The server program as Debian installs it, or as the upstream tarball does.
QString programa() {
    for (const char* c : {"/usr/sbin/firebird", "/opt/firebird/bin/firebird"})
        if (QFileInfo(QString::fromLatin1(c)).isExecutable()) return QString::fromLatin1(c);
    return {};
}

// The installation's own root: messages, character sets, plugins.
QString raizInstalada() {
    QStringList candidatos;
    for (const QString& d : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidatos << QStringLiteral("/usr/lib/%1/firebird/3.0").arg(d);
    candidatos << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c + QStringLiteral("/firebird.msg"))) return c;
    return {};
}

QString isql() {
    for (const char* nome : {"isql-fb", "isql"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty()) return p;
    }
    const QString opt = QStringLiteral("/opt/firebird/bin/isql");
    return QFileInfo(opt).isExecutable() ? opt : QString();
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravarArquivo(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

// firebird.conf of the private root. Without it the engine falls back on
// the installation's security database, so it is written before any tool
// runs under this root.
bool gravarConfiguracao(const QString& raiz, int porta) {
    QByteArray conf = "RemoteBindAddress = 127.0.0.1\nServerMode = Super\nSecurityDatabase = " +
                      QFile::encodeName(raiz + QStringLiteral("/security3.fdb")) + '\n';
    if (porta > 0) conf += "RemoteServicePort = " + QByteArray::number(porta) + '\n';
    return gravarArquivo(raiz + QStringLiteral("/firebird.conf"), conf);
}

// Everything run under the private root: its configuration, its lock
// folder, its messages; no inherited login.
QProcessEnvironment ambiente(const QString& raiz) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("FIREBIRD"), raiz);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/trava"));
    env.insert(QStringLiteral("FIREBIRD_MSG"), raiz);
    return env;
}

// A free port of 127.0.0.1 at this moment.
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

ServidorFirebird::ServidorFirebird(const QString& senhaSysdba) : senha_(senhaSysdba) {}

ServidorFirebird::~ServidorFirebird() { parar(); }

bool ServidorFirebird::instalado() { return !programa().isEmpty(); }

QString ServidorFirebird::motivoAusente() {
    return QStringLiteral("sem o programa do servidor Firebird (pacote firebird3.0-server; scripts/install-deps.sh o "
                          "instala)");
}

QString ServidorFirebird::endereco(const QString& caminhoBanco) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(porta_).arg(caminhoBanco);
}

bool ServidorFirebird::prepararRaiz() {
    const QString instalada = raizInstalada();
    const QString cliente = isql();
    if (instalada.isEmpty() || cliente.isEmpty()) {
        erro_ = QStringLiteral("instalação do Firebird incompleta (firebird.msg ou isql não encontrados)");
        return false;
    }
    const QString raiz = raiz_.path();
    // Messages, character sets and plugins come from the installation; the
    // configuration files and the security database are this server's own.
    for (const QFileInfo& fi : QDir(instalada).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (fi.fileName().endsWith(QLatin1String(".conf")) || fi.fileName().endsWith(QLatin1String(".fdb"))) continue;
        QFile::link(fi.absoluteFilePath(), raiz + QLatin1Char('/') + fi.fileName());
    }
    const QByteArray plugins = lerArquivo(instalada + QStringLiteral("/plugins.conf"));
    const QString seguranca = raiz + QStringLiteral("/security3.fdb");
    if (!gravarConfiguracao(raiz, 0) || !gravarArquivo(raiz + QStringLiteral("/plugins.conf"), plugins) ||
        !gravarArquivo(raiz + QStringLiteral("/databases.conf"),
                       "security.db = " + QFile::encodeName(seguranca) + '\n') ||
        !QDir(raiz).mkpath(QStringLiteral("trava"))) {
        erro_ = QStringLiteral("não foi possível preparar a pasta do servidor");
        return false;
    }

    const QProcessEnvironment env = ambiente(raiz);
    // The embedded engine of isql, under this root, works on the private
    // security database.
    auto roda = [&](const QStringList& args, const QByteArray& entrada) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(cliente, args);
        if (!p.waitForStarted(10000)) return QStringLiteral("isql não iniciou");
        p.write(entrada);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished(5000);
            return QStringLiteral("isql não terminou");
        }
        const QString saida = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || saida.contains(QLatin1String("failed")))
            return QStringLiteral("isql falhou: ") + saida;
        return QString();
    };

    // The installed security database when this user may read it, else a
    // new one built from the installation's script.
    bool copiado = false;
    for (const QString& c : {QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"),
                             instalada + QStringLiteral("/security3.fdb")}) {
        if (QFileInfo(c).isReadable() && QFile::copy(c, seguranca)) {
            copiado = true;
            break;
        }
    }
    QString falha;
    if (!copiado) {
        QString script;
        for (const QString& c : {QStringLiteral("/usr/share/firebird/3.0/security.sql"),
                                 instalada + QStringLiteral("/misc/upgrade/security/security.sql")})
            if (QFileInfo(c).isReadable()) script = c;
        if (script.isEmpty()) {
            erro_ = QStringLiteral("nenhum banco de segurança do Firebird para copiar");
            return false;
        }
        falha = roda({QStringLiteral("-q")}, "create database '" + QFile::encodeName(seguranca) + "';\n");
        if (falha.isEmpty()) falha = roda({QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), script,
                                           seguranca},
                                          {});
    }
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    // CREATE USER takes no parameters: the password, a constant of the
    // test, goes in as a literal.
    QString literal = senha_;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (falha.isEmpty())
        falha = roda({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
                     "create or alter user SYSDBA password '" + literal.toUtf8() + "' using plugin Srp;\ncommit;\n");
    if (!falha.isEmpty()) {
        erro_ = falha;
        return false;
    }
    return true;
}

bool ServidorFirebird::iniciar() {
    if (ativo()) return true;
    garanteAplicacao();
    erro_.clear();
    if (!instalado()) {
        erro_ = motivoAusente();
        return false;
    }
    if (!raiz_.isValid()) {
        erro_ = QStringLiteral("sem pasta temporária para o servidor");
        return false;
    }
    if (!QFileInfo::exists(raiz_.path() + QStringLiteral("/security3.fdb")) && !prepararRaiz()) return false;
    // The port is free when picked but another program may take it before
    // the server binds it: a few ports are tried.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const int porta = portaLivre();
        if (porta > 0 && iniciarNaPorta(porta)) return true;
    }
    return false;
}

bool ServidorFirebird::iniciarNaPorta(int porta) {
    const QString raiz = raiz_.path();
    if (!gravarConfiguracao(raiz, porta)) {
        erro_ = QStringLiteral("não foi possível gravar firebird.conf");
        return false;
    }

    // Everything the child needs is built before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> variaveis;
    for (const QString& v : ambiente(raiz).toStringList()) variaveis.push_back(v.toStdString());
    std::vector<char*> envp;
    for (std::string& v : variaveis) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string prog = QFile::encodeName(programa()).toStdString();
    std::vector<char*> argv{prog.data(), nullptr};
    const std::string saida = QFile::encodeName(raiz + QStringLiteral("/saida.txt")).toStdString();
    const std::string pasta = QFile::encodeName(raiz).toStdString();
    const pid_t pai = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        erro_ = QStringLiteral("fork falhou");
        return false;
    }
    if (pid == 0) {
        // A group of its own, so that stopping it reaches its children too;
        // and it dies with the test program, even one that crashed.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pai) ::_exit(127);
        const int nulo = ::open("/dev/null", O_RDONLY);
        const int log = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nulo >= 0) ::dup2(nulo, 0);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        if (::chdir(pasta.c_str()) != 0) ::_exit(127);
        ::execve(prog.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    pid_ = pid;
    porta_ = porta;

    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 15000) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            erro_ = QStringLiteral("o servidor terminou ao iniciar: ") +
                    QString::fromLocal8Bit(lerArquivo(raiz + QStringLiteral("/saida.txt")));
            return false;
        }
        if (ouvindoNaPorta()) return true;
        QThread::msleep(50);
    }
    erro_ = QStringLiteral("o servidor não passou a ouvir na porta %1").arg(porta);
    parar();
    return false;
}

// True when the socket listening on the port belongs to our server, not to
// another program that took the port first.
bool ServidorFirebird::ouvindoNaPorta() const {
    QSet<QString> socketsDoServidor;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid_);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(fds + QLatin1Char('/') + fd);
        if (alvo.contains(QLatin1String("socket:["))) socketsDoServidor << alvo.section(QLatin1Char('['), 1).chopped(1);
    }
    if (socketsDoServidor.isEmpty()) return false;
    const QString portaHex = QStringLiteral("%1").arg(porta_, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        const QList<QByteArray> linhas = lerArquivo(QString::fromLatin1(tabela)).split('\n');
        for (const QByteArray& linha : linhas) {
            const QList<QByteArray> c = linha.simplified().split(' ');
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
            if (c.size() < 10 || c[3] != "0A") continue;
            if (!c[1].endsWith(':' + portaHex.toLatin1())) continue;
            if (socketsDoServidor.contains(QString::fromLatin1(c[9]))) return true;
        }
    }
    return false;
}

void ServidorFirebird::parar() {
    if (pid_ <= 0) return;
    // A stop request is not always heard at once (the server may sleep in
    // its wait for connections for up to a minute): a short grace, then
    // SIGKILL. Its databases are the tests' throw-away copies.
    ::kill(-pid_, SIGTERM);
    QElapsedTimer relogio;
    relogio.start();
    // The server is waited for without being reaped: while it is a zombie
    // its group id cannot be reused, so the last kill reaches only what is
    // left of its own group.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0) {
        if (relogio.elapsed() > 1000) break;
        QThread::msleep(20);
    }
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace zorv::teste

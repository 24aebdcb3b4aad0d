#include "processo_servidor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSet>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace zorv::teste {

namespace {

std::atomic<int> portaForcada{0};

}  // namespace

void forcaProximaPorta(int porta) { portaForcada = porta; }

int portaLivre() {
    if (const int forcada = portaForcada.exchange(0); forcada > 0) return forcada;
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

QString dialogoTcp(int porta, const QList<PassoDialogo>& passos, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return QStringLiteral("socket falhou");
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(porta));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        return QStringLiteral("conexão recusada na porta %1").arg(porta);

    QByteArray buf;
    // One line, or empty when the time ran out or the server closed.
    auto linha = [&]() -> QByteArray {
        for (;;) {
            const int i = buf.indexOf('\n');
            if (i >= 0) {
                QByteArray l = buf.left(i);
                buf.remove(0, i + 1);
                if (l.endsWith('\r')) l.chop(1);
                return l.isEmpty() ? QByteArray(" ") : l;
            }
            const qint64 resta = limiteMs - relogio.elapsed();
            pollfd p{fd, POLLIN, 0};
            if (resta <= 0 || ::poll(&p, 1, static_cast<int>(resta)) <= 0) return {};
            char b[1024];
            const ssize_t n = ::recv(fd, b, sizeof b, 0);
            if (n <= 0) return {};
            buf.append(b, static_cast<int>(n));
        }
    };
    for (const PassoDialogo& passo : passos) {
        if (!passo.envia.isEmpty() &&
            ::send(fd, passo.envia.constData(), static_cast<size_t>(passo.envia.size()), MSG_NOSIGNAL) !=
                passo.envia.size())
            return QStringLiteral("envio falhou na porta %1").arg(porta);
        QByteArray l;
        do {
            l = linha();
        } while (l.size() > 3 && l[3] == '-');
        if (l.isEmpty()) return QStringLiteral("sem resposta na porta %1 a %2").arg(porta).arg(QString::fromLatin1(passo.envia.trimmed()));
        if (!l.startsWith(passo.espera))
            return QStringLiteral("resposta inesperada na porta %1: %2").arg(porta).arg(QString::fromLatin1(l));
    }
    return {};
}

bool iniciaComRepeticao(const QString& nome, const std::function<bool(QString& relato)>& tentativa, QString& erro) {
    QStringList relatos;
    for (int vez = 1; vez <= 2; ++vez) {
        QString relato;
        if (tentativa(relato)) {
            erro.clear();
            return true;
        }
        const QString linha = QStringLiteral("%1: a tentativa %2 de iniciar falhou: %3").arg(nome).arg(vez).arg(relato);
        std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
        std::fflush(stderr);
        relatos << linha;
    }
    erro = relatos.join(QLatin1Char('\n'));
    return false;
}

bool ProcessoServidor::iniciar(const QString& programa, const QStringList& argumentos, const Opcoes& opcoes) {
    parar();
    esperaAoPararMs_ = opcoes.esperaAoPararMs;

    // Everything the child needs is built before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> args{QFile::encodeName(programa).toStdString()};
    for (const QString& a : argumentos) args.push_back(QFile::encodeName(a).toStdString());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variaveis;
    for (const QString& v : opcoes.ambiente) variaveis.push_back(v.toStdString());
    std::vector<char*> envp;
    for (std::string& v : variaveis) envp.push_back(v.data());
    envp.push_back(nullptr);
    char** ambiente = opcoes.ambiente.isEmpty() ? environ : envp.data();
    const std::string saida = QFile::encodeName(opcoes.saida).toStdString();
    const std::string pasta = QFile::encodeName(opcoes.pasta).toStdString();
    const int sinal = opcoes.sinalAoFimDoPai;
    const pid_t pai = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // A group of its own, so that stopping it reaches its children too;
        // and it dies with the test program, even one that crashed.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, sinal);
        if (::getppid() != pai) ::_exit(127);
        const int nulo = ::open("/dev/null", O_RDONLY);
        if (nulo >= 0) ::dup2(nulo, 0);
        if (!saida.empty()) {
            const int log = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
        }
        if (!pasta.empty() && ::chdir(pasta.c_str()) != 0) ::_exit(127);
        ::execve(argv[0], argv.data(), ambiente);
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    pid_ = pid;
    return true;
}

ProcessoServidor::Espera ProcessoServidor::aguardaPorta(int porta, int limiteMs, const std::function<bool()>& pronto) {
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < limiteMs) {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return Espera::Terminou;
        }
        if (ouvindoNaPorta(porta) && (!pronto || pronto())) return Espera::Ouvindo;
        QThread::msleep(50);
    }
    return Espera::Esgotada;
}

// True when the socket listening on the port belongs to this process, not
// to another program that took the port first.
bool ProcessoServidor::ouvindoNaPorta(int porta) const {
    QSet<QString> socketsDoServidor;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid_);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(fds + QLatin1Char('/') + fd);
        if (alvo.contains(QLatin1String("socket:["))) socketsDoServidor << alvo.section(QLatin1Char('['), 1).chopped(1);
    }
    if (socketsDoServidor.isEmpty()) return false;
    const QString portaHex = QStringLiteral("%1").arg(porta, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabela));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> linhas = f.readAll().split('\n');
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

void ProcessoServidor::parar() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    QElapsedTimer relogio;
    relogio.start();
    // The server is waited for without being reaped: while it is a zombie
    // its group id cannot be reused, so the last kill reaches only what is
    // left of its own group.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0) {
        if (relogio.elapsed() > esperaAoPararMs_) break;
        QThread::msleep(20);
    }
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace zorv::teste

// A small SMTP server on the loopback for the e-mail tests: started by the
// test on a free port, stopped when it goes out of scope.
#pragma once

#include "processo_servidor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace zorv::teste {

// Accepts any login; records each message's envelope and data.
class ServidorSmtp {
public:
    struct Mensagem {
        QString de;
        QStringList para;
        QByteArray dados;
    };

    // SI_CONTAS_EMAIL keeps the port in a SMALLINT: a free port below 32768.
    // Ready when a connection gets the greeting; a failed start is tried
    // once more on other ports.
    ServidorSmtp() {
        QString erro;
        int vez = 0;
        iniciaComRepeticao(QStringLiteral("servidor SMTP"), [&](QString& relato) { return abre(vez++, relato); }, erro);
    }
    ~ServidorSmtp() { fecha(); }
    int porta() const { return porta_; }
    std::vector<Mensagem> mensagens() {
        std::lock_guard<std::mutex> g(trava_);
        return mensagens_;
    }
    // Every byte the client sent, over all sessions.
    QByteArray recebido() {
        std::lock_guard<std::mutex> g(trava_);
        return recebido_;
    }
    // The verbs the client sent, in order, over all sessions.
    QStringList comandos() {
        std::lock_guard<std::mutex> g(trava_);
        return comandos_;
    }
    // Offers STARTTLS in its EHLO answer (and then refuses it: this server
    // has no certificate, so the session goes on in the clear).
    std::atomic<bool> ofereceStartTls{false};
    // Refuses every message at DATA (a server that rejects the send).
    std::atomic<bool> recusaMensagens{false};
    // Accepts a connection and says nothing (a stalled server) until this
    // is cleared.
    std::atomic<bool> calado{false};
    // Connections accepted so far.
    int conexoes() const { return conexoes_; }

private:
    bool abre(int vez, QString& relato) {
        fecha();
        parar_ = false;
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int inicio = 20000 + static_cast<int>((::getpid() + 500 * vez) % 10000);
        for (int p = inicio; p < inicio + 500 && porta_ == 0; ++p) {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(p));
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) porta_ = p;
        }
        if (porta_ == 0 || ::listen(fd_, 4) != 0) {
            relato = QStringLiteral("nenhuma porta livre de %1 a %2").arg(inicio).arg(inicio + 499);
            fecha();
            return false;
        }
        fio_ = std::thread([this] { laco(); });
        relato = dialogoTcp(porta_, {{QByteArray(), "220"}});
        if (relato.isEmpty()) return true;
        fecha();
        return false;
    }
    void fecha() {
        parar_ = true;
        if (fd_ >= 0) {
            ::shutdown(fd_, SHUT_RDWR);
            ::close(fd_);
        }
        if (fio_.joinable()) fio_.join();
        fd_ = -1;
        porta_ = 0;
    }
    void laco() {
        while (!parar_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) break;
            ++conexoes_;
            while (calado && !parar_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            atende(c);
            ::close(c);
        }
    }
    static void envia(int c, const char* s) { ::send(c, s, strlen(s), MSG_NOSIGNAL); }
    bool linha(int c, QByteArray& buf, QByteArray& saida) {
        for (;;) {
            const int i = buf.indexOf("\r\n");
            if (i >= 0) {
                saida = buf.left(i);
                buf.remove(0, i + 2);
                return true;
            }
            char b[4096];
            const ssize_t n = ::recv(c, b, sizeof b, 0);
            if (n <= 0) return false;
            buf.append(b, static_cast<int>(n));
            std::lock_guard<std::mutex> g(trava_);
            recebido_.append(b, static_cast<int>(n));
        }
    }
    void atende(int c) {
        QByteArray buf, l;
        Mensagem m;
        envia(c, "220 localhost ESMTP teste\r\n");
        while (linha(c, buf, l)) {
            const QByteArray cmd = l.left(4).toUpper();
            {
                std::lock_guard<std::mutex> g(trava_);
                comandos_ << QString::fromLatin1(l.split(' ').value(0).toUpper());
            }
            if (cmd == "EHLO" || cmd == "HELO") {
                envia(c, ofereceStartTls ? "250-localhost\r\n250-STARTTLS\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"
                                         : "250-localhost\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
            } else if (cmd == "STAR") {
                envia(c, "454 4.7.0 TLS indisponivel\r\n");
            } else if (cmd == "AUTH") {
                if (l.toUpper().startsWith("AUTH LOGIN")) {
                    envia(c, "334 VXNlcm5hbWU6\r\n");
                    if (!linha(c, buf, l)) return;
                    envia(c, "334 UGFzc3dvcmQ6\r\n");
                    if (!linha(c, buf, l)) return;
                } else if (l.trimmed().toUpper() == "AUTH PLAIN") {
                    envia(c, "334 \r\n");
                    if (!linha(c, buf, l)) return;
                }
                envia(c, "235 2.7.0 ok\r\n");
            } else if (cmd == "MAIL") {
                m = Mensagem();
                m.de = QString::fromUtf8(l.mid(l.indexOf(':') + 1)).trimmed();
                envia(c, "250 ok\r\n");
            } else if (cmd == "RCPT") {
                m.para << QString::fromUtf8(l.mid(l.indexOf(':') + 1)).trimmed();
                envia(c, "250 ok\r\n");
            } else if (cmd == "DATA" && recusaMensagens) {
                envia(c, "554 5.7.1 mensagem recusada\r\n");
            } else if (cmd == "DATA") {
                envia(c, "354 fim com .\r\n");
                for (;;) {
                    if (!linha(c, buf, l)) return;
                    if (l == ".") break;
                    m.dados += l + "\r\n";
                }
                {
                    std::lock_guard<std::mutex> g(trava_);
                    mensagens_.push_back(m);
                }
                envia(c, "250 aceita\r\n");
            } else if (cmd == "QUIT") {
                envia(c, "221 tchau\r\n");
                return;
            } else if (cmd == "RSET" || cmd == "NOOP") {
                envia(c, "250 ok\r\n");
            } else {
                envia(c, "502 comando desconhecido\r\n");
            }
        }
    }

    int fd_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> conexoes_{0};
    std::thread fio_;
    std::mutex trava_;
    std::vector<Mensagem> mensagens_;
    QStringList comandos_;
    QByteArray recebido_;
};

}  // namespace zorv::teste

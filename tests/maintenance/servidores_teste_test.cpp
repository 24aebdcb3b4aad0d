// The private servers of the test run: ready only when a real request on
// their own endpoint succeeds, and started once more on another port when
// the first start fails (here: a port another program took between the pick
// and the bind).
#include "processo_servidor.h"
#include "servidor_firebird.h"
#include "servidor_ftp.h"
#include "servidor_mariadb.h"
#include "servidor_smtp.h"
#include "teste_base.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace zorv::teste {
namespace {

// A port of 127.0.0.1 held by the test itself: listening, and answering each
// connection with `saudacao` (nothing when empty).
class PortaOcupada {
public:
    explicit PortaOcupada(QByteArray saudacao = {}) : saudacao_(std::move(saudacao)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            porta_ = ntohs(a.sin_port);
        fio_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                if (!saudacao_.isEmpty()) ::send(c, saudacao_.constData(), size_t(saudacao_.size()), MSG_NOSIGNAL);
                abertas_.push_back(c);  // held open: a server that says nothing more
            }
        });
    }
    ~PortaOcupada() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        fio_.join();
        for (int c : abertas_) ::close(c);
    }
    int porta() const { return porta_; }

private:
    QByteArray saudacao_;
    int fd_ = -1;
    int porta_ = 0;
    std::vector<int> abertas_;
    std::thread fio_;
};

TEST(DialogoTcpTest, SoUmaRespostaDoProtocoloContaComoPronto) {
    PortaOcupada muda;
    PortaOcupada outroServico("+OK outro servico\r\n");
    PortaOcupada multilinha("220-bem-vindo\r\n220 pronto\r\n");
    struct Caso {
        const char* nome;
        int porta;
        bool pronto;
    } casos[] = {
        {"aceita e não diz nada", muda.porta(), false},
        {"outro protocolo na porta", outroServico.porta(), false},
        {"saudação em várias linhas", multilinha.porta(), true},
        {"ninguém na porta", portaLivre(), false},
    };
    for (const Caso& c : casos) {
        const QString r = dialogoTcp(c.porta, {{QByteArray(), "220"}}, 1500);
        EXPECT_EQ(r.isEmpty(), c.pronto) << c.nome << ": " << r.toStdString();
    }
}

TEST(DialogoTcpTest, SmtpProntoSemDeixarRastroNaCaptura) {
    ServidorSmtp smtp;
    ASSERT_GT(smtp.porta(), 0);
    EXPECT_EQ(dialogoTcp(smtp.porta(), {{QByteArray(), "220"}, {"QUIT\r\n", "221"}}), QString());
    // The readiness probe sent nothing; only this test's QUIT is there.
    EXPECT_EQ(smtp.comandos(), QStringList{QStringLiteral("QUIT")});
}

// Each server, its first port taken by another program: the start is tried
// again on another port, the first attempt is in the log, and the server
// answers a real request there.
class PortaTomadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        ocupada_ = std::make_unique<PortaOcupada>();
        ASSERT_GT(ocupada_->porta(), 0);
        forcaProximaPorta(ocupada_->porta());
        ::testing::internal::CaptureStderr();
    }
    // What the start wrote to the log.
    std::string log() { return ::testing::internal::GetCapturedStderr(); }
    void TearDown() override { forcaProximaPorta(0); }
    std::unique_ptr<PortaOcupada> ocupada_;
};

TEST_F(PortaTomadaTest, Firebird) {
    if (!ServidorFirebird::instalado()) {
        log();
        GTEST_SKIP() << ServidorFirebird::motivoAusente().toStdString();
    }
    ServidorFirebird s;
    const bool ok = s.iniciar();
    const std::string saida = log();
    ASSERT_TRUE(ok) << s.erro().toStdString();
    EXPECT_NE(s.porta(), ocupada_->porta());
    EXPECT_NE(saida.find("servidor Firebird: a tentativa 1 de iniciar falhou"), std::string::npos) << saida;
}

TEST_F(PortaTomadaTest, Ftp) {
    if (!ServidorFtp::instalado()) {
        log();
        GTEST_SKIP() << ServidorFtp::motivoAusente().toStdString();
    }
    ServidorFtp s;
    const bool ok = s.iniciar();
    const std::string saida = log();
    ASSERT_TRUE(ok) << s.erro().toStdString();
    EXPECT_NE(s.host(), QStringLiteral("127.0.0.1:%1").arg(ocupada_->porta()));
    EXPECT_NE(saida.find("servidor FTP: a tentativa 1 de iniciar falhou"), std::string::npos) << saida;
    const int porta = s.host().section(QLatin1Char(':'), 1).toInt();
    EXPECT_EQ(dialogoTcp(porta, {{QByteArray(), "220"},
                                 {"USER " + s.usuario().toUtf8() + "\r\n", "331"},
                                 {"PASS " + s.senha().toUtf8() + "\r\n", "230"}}),
              QString());
}

TEST_F(PortaTomadaTest, MariaDb) {
    if (!ServidorMariaDb::instalado()) {
        log();
        GTEST_SKIP() << ServidorMariaDb::motivoAusente().toStdString();
    }
    ServidorMariaDb s;
    const bool ok = s.iniciar();
    const std::string saida = log();
    ASSERT_TRUE(ok) << s.erro().toStdString();
    EXPECT_NE(s.porta(), ocupada_->porta());
    EXPECT_NE(saida.find("servidor MariaDB: a tentativa 1 de iniciar falhou"), std::string::npos) << saida;
    EXPECT_TRUE(s.executa(QStringLiteral("INSERT INTO versoes.si_scripts (versao, script) VALUES (1, 'x')")))
        << s.erro().toStdString();
}

// Both attempts failing: the test is told of both.
TEST(IniciaComRepeticaoTest, DuasFalhasChegamAoTeste) {
    int vezes = 0;
    QString erro;
    ::testing::internal::CaptureStderr();
    const bool ok = iniciaComRepeticao(QStringLiteral("servidor X"),
                                       [&](QString& relato) {
                                           relato = QStringLiteral("saída %1").arg(++vezes);
                                           return false;
                                       },
                                       erro);
    const std::string saida = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(vezes, 2);
    EXPECT_TRUE(erro.contains(QStringLiteral("tentativa 1 de iniciar falhou: saída 1"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("tentativa 2 de iniciar falhou: saída 2"))) << erro.toStdString();
    EXPECT_NE(saida.find("saída 2"), std::string::npos);
}

}  // namespace
}  // namespace zorv::teste

// Runs folha's start-up as a process of its own, as folha does, with a
// messenger that prints each message instead of showing it, so that the
// connection-failure tests can read what the clerk would see:
//   frame_conexao_folha <log file> [folha's arguments]
// The connection file comes from ZORV_FB_CON; ZORV_LIMITE_MOTOR_MS, when
// set, is how long the start waits for the embedded engine's answer. Each message is one line
// "mensagem: <icon>|<title>|<text>", its line breaks written as "\r" and
// "\n"; the exit status is the start-up's.
#include "config_conexao.h"
#include "inicio_folha.h"
#include "log_folha.h"
#include "mensagens.h"

#include <QApplication>

#include <cstdio>

namespace {

class MensageiroImpresso : public zorv::Mensageiro {
public:
    void mensagem(zorv::IconeMensagem icone, const QString& titulo, const QString& texto) override {
        QString t = texto;
        t.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::printf("mensagem: %d|%s|%s\n", static_cast<int>(icone), titulo.toUtf8().constData(), t.toUtf8().constData());
        std::fflush(stdout);
    }
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override {
        mensagem(zorv::IconeMensagem::Pergunta, titulo, texto);
        return padraoSim;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: frame_conexao_folha <arquivo de log> [argumentos]\n");
        return 3;
    }
    QApplication app(argc, argv);
    zorv::InstalaLogArquivo(QString::fromLocal8Bit(argv[1]));
    zorv::InstalaMensageiro(std::make_shared<MensageiroImpresso>());
    bool comLimite = false;
    const int limite = qEnvironmentVariableIntValue("ZORV_LIMITE_MOTOR_MS", &comLimite);
    if (comLimite) zorv::DefineLimiteMotorLocal(std::chrono::milliseconds(limite));
    QStringList argumentos = QApplication::arguments();
    argumentos.removeAt(1);
    int status = 0;
    {
        zorv::InicioFolha inicio(argumentos);
        status = inicio.executar(false);
    }
    zorv::InstalaMensageiro(nullptr);
    return status;
}

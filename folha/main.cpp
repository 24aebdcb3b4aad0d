// folha: the payroll desktop program.
//   folha            connects to the database named in ../fb_con.ini (or in
//                    the file given by ZORV_FB_CON), opens the main window
//                    and asks for the login
//   folha /config    only the connection configurator
#include "alocador.h"
#include "email_login.h"
#include "log_folha.h"
#include "mensageiro_qt.h"
#include "encerramento.h"
#include "envio_email_login.h"
#include "frm_principal.h"
#include "inicio_folha.h"
#include "inicio_programa.h"
#include "registra_telas.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Reports and PDFs reuse the memory of the pages before.
    zorv::MantemMemoriaLiberadaNoProcesso();
    // The file dialogs write the files' dates in the system's language:
    // Brazilian ("13/12/2026"), whatever the machine's, read by Qt before
    // the application exists. LC_ALL, when set, is the user's explicit word.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_TIME", "pt_BR.UTF-8");
    QApplication app(argc, argv);
    // SIGTERM or SIGINT closes the windows, rolls back and detaches.
    zorv::EncerramentoPorSinal encerramento;
    QApplication::setOrganizationName(QStringLiteral("Zorv"));
    QApplication::setApplicationName(QStringLiteral("folha"));
    QApplication::setApplicationVersion(QStringLiteral(ZORV_VERSAO));
    QApplication::setWindowIcon(zorv::IconePrograma(QStringLiteral("folha")));
    zorv::InstalaLogArquivo(zorv::ArquivoLogPadrao());
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
    zorv::InstalaTraducoesQt();

    int status = 0;
    {
        zorv::RegistraTelasFolha();
        zorv::InstalaEmailLogin();
        zorv::ModulosInicio modulos;
        modulos.configuracaoRevenda = zorv::CriaConfiguracaoRevenda;
        modulos.janelaPrincipal = zorv::CriaJanelaPrincipal;
        zorv::InicioFolha inicio(QApplication::arguments(), std::move(modulos));
        status = inicio.executar();
    }
    // A code of "Esqueci a senha" asked just before the end still goes out
    // (the mail client gives up within its own time limit).
    zorv::TEmailLogin::ConcluiEnviosCodigo(35000);
    zorv::InstalaMensageiro(nullptr);
    return status;
}

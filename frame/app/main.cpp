// folha: the payroll desktop program.
//   folha            connects to the database named in ../fb_con.ini (or in
//                    the file given by ZORV_FB_CON) and opens the main window
//   folha /config    only the connection configurator
#include "log_folha.h"
#include "mensageiro_qt.h"
#include "encerramento.h"
#include "inicio_folha.h"

#include <QApplication>

int main(int argc, char** argv) {
    zorv::BloqueiaSinaisDeEncerramento();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zorv"));
    QApplication::setApplicationName(QStringLiteral("folha"));
    QApplication::setApplicationVersion(QStringLiteral(ZORV_VERSAO));
    zorv::InstalaLogArquivo(zorv::ArquivoLogPadrao());
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    int status = 0;
    {
        zorv::InicioFolha inicio(QApplication::arguments());
        status = inicio.executar();
    }
    zorv::InstalaMensageiro(nullptr);
    return status;
}

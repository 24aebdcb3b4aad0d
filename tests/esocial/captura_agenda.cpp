// Shows the eSocial deadline screen "Agendamento de eventos" on the shipped
// deadline rows, for scripts/screenshot_esocial_agenda.sh: argument 0
// browsing, 1 editing the row of S2200 (the day's code typed under a
// capture secret). When it is on screen, writes its geometry ("WxH+X+Y") to
// the file named by the first argument, and ends when that file is removed.
#include "captura.h"
#include "codigo_servico.h"
#include "frm_cad_esocial_agenda.h"
#include "mensageiro_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool edicao = argc > 2 && QByteArray(argv[2]) == "1";
    zorv::teste::BancoDeCaptura banco;
    if (!banco.erro.isEmpty()) return zorv::teste::falha(banco.erro);
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    const QByteArray segredo = "segredo da captura";
    zorv::TFrmCadeSocialAgenda f;
    f.dm = &banco.dm();
    f.segredo = segredo;
    if (!f.Prepara()) return zorv::teste::falha(QStringLiteral("prazos não lidos"));
    if (edicao) {
        f.AlternaCodigo();
        f.edtCodigo->setText(zorv::CodigoServicoDiario(QDate::currentDate(), segredo));
        const auto achados = f.grdPrazos->findItems(QStringLiteral("S2200-"), Qt::MatchStartsWith);
        if (!achados.isEmpty()) f.grdPrazos->selectRow(achados[0]->row());
        f.btnAlterarClick();
        f.edtPrazoDes->setText(QStringLiteral("Até o dia anterior ao início das atividades"));
    }
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    zorv::teste::MarcaProntoEnquadrada(pronto, &f);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}

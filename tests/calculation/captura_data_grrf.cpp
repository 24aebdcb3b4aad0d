// Draws the termination files' windows for scripts/screenshot_grrf.sh:
//   calculation_captura_data_grrf <geometria-arquivo> <data|mensagem|seguro>
// "data": the GRRF's collection-date dialog with the payment date 25/03/2024;
// "mensagem" and "seguro": the closing box of a written GRRF or
// unemployment-insurance file, through the message layer.
// Writes the window's geometry into the file and ends once it is removed.
#include "captura.h"
#include "frm_calculo_data_grrf.h"
#include "grrf.h"
#include "mensageiro_qt.h"
#include "mensagens.h"
#include "seguro_desemprego.h"

#include <QApplication>
#include <QDateEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <geometria-arquivo> <data|mensagem>\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const QString modo = QString::fromLocal8Bit(argv[2]);

    // Marks the first visible top-level window of the kind once the window
    // manager framed it.
    auto marca = [pronto](const std::function<QWidget*()>& achar) {
        zorv::teste::MarcaProntoEnquadrada(pronto, qApp, achar);
    };

    if (modo == QLatin1String("data")) {
        auto* d = new zorv::TFrmCalculo_DataGrrf;
        d->jvDTFgts->setDate(QDate(2024, 3, 25));
        d->show();
        marca([d]() -> QWidget* { return d; });
        return app.exec();
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
    marca([]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w)) return w;
        return nullptr;
    });
    const QString pasta = QStringLiteral("/home/usuario/Documentos/Arquivos Zorv/Folha/");
    if (modo == QLatin1String("seguro")) {
        zorv::seguro::Resultado r;
        r.situacao = zorv::ResultadoArquivo::Situacao::Gerado;
        r.caminho = pasta + zorv::seguro::NomeArquivo(42);
        QTimer::singleShot(0, qApp, [r] { zorv::seguro::MostraResultado(r); });
        return app.exec();
    }
    zorv::grrf::Resultado r;
    r.situacao = zorv::ResultadoArquivo::Situacao::Gerado;
    r.caminho = pasta + zorv::grrf::kNomeArquivo;
    QTimer::singleShot(0, qApp, [r] { zorv::grrf::MostraResultado(r); });
    return app.exec();
}

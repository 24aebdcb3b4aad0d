// Shows a registry screen on a copy of the template database until it is
// closed (or for a minute), for the screenshot scripts: the monthly indices,
// or the screen named by the second argument (TFrmCadMateriais,
// TFrmCadTransporte) on a saved row. When it is on screen, writes its
// geometry ("WxH+X+Y") to the file named by the first argument.
#include "banco.h"
#include "contexto.h"
#include "frm_cad_indice.h"
#include "frm_cad_materiais.h"
#include "frm_cad_transporte.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir pasta;
    const QString banco = zorv::teste::copiaTemplate(pasta.path());
    if (banco.isEmpty()) return 2;
    QSqlDatabase db;
    try {
        db = zorv::abrirBanco(banco, QStringLiteral("captura"));
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    const QString tela = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TFrmCadIndice");
    std::unique_ptr<zorv::TFrmCadastro> janela;
    if (tela == QLatin1String("TFrmCadMateriais")) {
        zorv::executar(db, QStringLiteral("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'EMPRESA')"));
        zorv::executar(db, QStringLiteral("insert into FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP, MATCA) "
                                          "values (1, 901, 'LUVA DE RASPA', 'E', '12345')"));
        zorv::vIdEmpresa = 901;
        auto m = std::make_unique<zorv::TFrmCadMateriais>();
        m->cdsDados->DefineParametro(QStringLiteral("pmatcod"), 1);
        janela = std::move(m);
    } else if (tela == QLatin1String("TFrmCadTransporte")) {
        zorv::executar(db, QStringLiteral("insert into FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRLIN, ETRITI, ETRVPA) "
                                          "values (1, 'VIAÇÃO CIDADE NORTE', 'L-101', 'CENTRO - JARDIM AMÉRICA', 4.75)"));
        auto t = std::make_unique<zorv::TFrmCadTransporte>();
        t->cdsDados->DefineParametro(QStringLiteral("petrcod"), 1);
        janela = std::move(t);
    } else {
        auto i = std::make_unique<zorv::TFrmCadIndice>();
        i->pAno = 2018;
        i->pMes = 1;
        janela = std::move(i);
    }
    zorv::TFrmCadastro& f = *janela;
    f.pCon = db;
    for (auto* c : f.findChildren<zorv::ControladorRegistro*>()) c->DefineConexao(db);
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, &f, [&] {
        const QRect r = f.frameGeometry();
        QFile arq(pronto);
        if (!pronto.isEmpty() && arq.open(QIODevice::WriteOnly))
            arq.write(QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toUtf8());
    });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}

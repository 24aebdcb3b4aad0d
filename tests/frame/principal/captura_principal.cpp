// Logs in on a private copy of the template as a clerk would (the initial
// login, its password change, the company dialog, the month 01/2018) under a
// real display, then writes "<folder>/pronto" and waits for "<folder>/fim",
// so that a screenshot of the main window can be taken.
//   principal_captura <template.fdb> <folder>
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "fixture_principal.h"
#include "frm_principal.h"
#include "inicio_folha.h"
#include "mensageiro_qt.h"
#include "ribbon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using namespace zorv;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: principal_captura <modelo.fdb> <pasta>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    const QString banco = pasta + QStringLiteral("/principal.fdb");
    QFile::remove(banco);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), banco)) return 3;
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    const QString ini = pasta + QStringLiteral("/fb_con_principal.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) return 3;
        f.write(("[ZEDERARE_CORVANTA]\r\nDatabase=" + banco + "\r\n").toUtf8());
    }
    InstalaMensageiro(std::make_shared<MensageiroQt>());

    TFrmPrincipal* janela = nullptr;
    bool mesEscolhido = false;
    bool pronto = false;
    // Answers every window as the clerk would.
    QTimer robo;
    QObject::connect(&robo, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Answered outside this slot: a timer does not fire again while its
        // slot runs, and answering may open the next window.
        if (w && w->isVisible() && !w->property("respondida").toBool()) {
            w->setProperty("respondida", true);
            QTimer::singleShot(0, w, [&, w] {
                w->setProperty("respondida", false);
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    if (box->defaultButton()) box->defaultButton()->click();
                    else box->accept();
                } else if (w->objectName() == QStringLiteral("FrmLogin")) {
                    teste::Preenche(w, QStringLiteral("EditUsuario"), QStringLiteral("zorv"));
                    teste::Preenche(w, QStringLiteral("EditSenha"), QStringLiteral("zq"));
                    teste::Clica(w, QStringLiteral("BtOK"));
                } else if (w->objectName() == QStringLiteral("FrmTrocaSenha")) {
                    teste::Preenche(w, QStringLiteral("EditNova"), QStringLiteral("Senha-Nova-1"));
                    teste::Preenche(w, QStringLiteral("EditConfirma"), QStringLiteral("Senha-Nova-1"));
                    teste::Clica(w, QStringLiteral("BtOK"));
                } else if (w->objectName() == QStringLiteral("FrmSelEmpresa")) {
                    teste::Clica(w, QStringLiteral("BtSeleciona"));
                } else if (w->objectName() == QStringLiteral("FrmSelMesAno")) {
                    w->findChild<QSpinBox*>(QStringLiteral("EdtAno"))->setValue(2018);
                    w->findChild<QSpinBox*>(QStringLiteral("EdtMes"))->setValue(1);
                    teste::Clica(w, QStringLiteral("BtSeleciona"));
                }
            });
            return;
        }
        if (w) return;
        if (!janela || vIdUsuario == 0 || !janela->isVisible()) return;
        if (!mesEscolhido) {
            mesEscolhido = true;
            QTimer::singleShot(0, janela, [&] { janela->ExecutaAcao(QStringLiteral("act_selmesano")); });
            return;
        }
        if (!pronto) {
            pronto = true;
            QTimer::singleShot(1500, janela, [&] {
                janela->grab().save(pasta + QStringLiteral("/principal_grab.png"));
                // Each ribbon page, for a look at the groups.
                QTabWidget* abas = janela->ribbon()->abas();
                for (int i = 0; i < abas->count(); ++i) {
                    abas->setCurrentIndex(i);
                    janela->ribbon()->grab().save(pasta + QStringLiteral("/ribbon_%1.png").arg(i));
                }
                abas->setCurrentIndex(0);
                QFile marca(pasta + QStringLiteral("/pronto"));
                marca.open(QIODevice::WriteOnly);
            });
        }
        if (QFile::exists(pasta + QStringLiteral("/fim"))) janela->Termina(0);
    });
    robo.start(100);
    QTimer::singleShot(90000, [&] {
        if (janela) janela->Termina(4);
        else QCoreApplication::exit(4);
    });

    ModulosInicio m;
    m.configuracaoRevenda = CriaConfiguracaoRevenda;
    m.janelaPrincipal = [&](TDmConexaoSql& dm) -> std::unique_ptr<QWidget> {
        auto j = std::make_unique<TFrmPrincipal>(dm);
        janela = j.get();
        return j;
    };
    int status = 0;
    {
        InicioFolha inicio(QStringList{QStringLiteral("folha")}, std::move(m), ini);
        status = inicio.executar();
        janela = nullptr;
    }
    InstalaMensageiro(nullptr);
    return status;
}

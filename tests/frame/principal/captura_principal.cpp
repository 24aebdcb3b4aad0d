// Runs folha's start-up and main window on a private copy of the template
// ("<folder>/principal.fdb") and answers its windows as a clerk would.
//   principal_captura <template.fdb> <folder>
//       the initial login, its password change, the company dialog and the
//       month 01/2018 under a real display; then writes "<folder>/pronto"
//       and waits for "<folder>/fim", so that a screenshot of the main
//       window can be taken
//   principal_captura <template.fdb> <folder> troca
//       as the first form, then "Trocar de usuário" and a new login of the
//       same user (with the changed password), the ribbon on "Relatórios"
//   principal_captura <template.fdb> <folder> recusa
//       five wrong passwords for the initial login
//   principal_captura <template.fdb> <folder> desconecta
//       logs in, deletes its own logged-user row by SQL, runs the backup
//       and then the INSS table
//   principal_captura <template.fdb> <folder> calculo
//       as the first form, and at "<folder>/fim" the index statistics'
//       recompute a payroll run starts at its end, then the exit at once
// Every message box answered is printed on standard output as one line
// "mensagem: <text>", each line break written as a backslash and "n"; the
// exit status is folha's.
#include "banco.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "estatisticas_indices.h"
#include "fixture_principal.h"
#include "frm_principal.h"
#include "inicio_folha.h"
#include "mensageiro_qt.h"
#include "registro_telas.h"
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

#include <QSqlDatabase>

#include <cstdio>

using namespace zorv;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: principal_captura <modelo.fdb> <pasta> [recusa|desconecta|troca|calculo]\n");
        return 3;
    }
    const QString modo = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool recusa = modo == QStringLiteral("recusa");
    const bool desconecta = modo == QStringLiteral("desconecta");
    const bool troca = modo == QStringLiteral("troca");
    const bool calculo = modo == QStringLiteral("calculo");
    if (!modo.isEmpty() && !recusa && !desconecta && !troca && !calculo) {
        std::fprintf(stderr, "modo desconhecido: %s\n", argv[3]);
        return 3;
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

    const auto registra = [](const QString& linha) {
        QString t = linha;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::fprintf(stdout, "%s\n", t.toUtf8().constData());
        std::fflush(stdout);
    };
    // The backup screen of folha is not linked here: a stand-in reports it.
    RegistroTelas::Registra(QStringLiteral("TFrmBackup"), [&](const ContextoTela& c) {
        registra(QStringLiteral("tela: TFrmBackup ") + c.p.login);
        return 0;
    });

    TFrmPrincipal* janela = nullptr;
    bool mesEscolhido = false;
    bool trocou = false;
    int logins = 0;
    bool pronto = false;
    int passoDesconecta = 0;
    bool pedidoRecalculo = false;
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
                    registra(QStringLiteral("mensagem: ") + box->text());
                    if (box->defaultButton()) box->defaultButton()->click();
                    else box->accept();
                } else if (w->objectName() == QStringLiteral("FrmLogin")) {
                    if (modo.isEmpty() && !QFile::exists(pasta + QStringLiteral("/login_janela.png")))
                        w->grab().save(pasta + QStringLiteral("/login_janela.png"));
                    teste::Preenche(w, QStringLiteral("EditUsuario"), QStringLiteral("zorv"));
                    // The initial password first, the changed one afterwards.
                    teste::Preenche(w, QStringLiteral("EditSenha"),
                                    recusa ? QStringLiteral("errada")
                                           : logins++ == 0 ? QStringLiteral("zq") : QStringLiteral("Senha-Nova-1"));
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
        if (desconecta) {
            // One step per tick, each after the windows of the one before.
            switch (passoDesconecta++) {
            case 0:
                emTransacao(QSqlDatabase::database(vConexaoSql, false), [] {
                    executar(QSqlDatabase::database(vConexaoSql, false),
                             QStringLiteral("delete from uctabuserslogged where uciduser = ?"), {vIdUsuario});
                });
                registra(QStringLiteral("linha apagada"));
                break;
            case 1:
                QTimer::singleShot(0, janela, [&] {
                    registra(QStringLiteral("backup: ") +
                             (janela->ExecutaAcao(QStringLiteral("act_backup")) ? QStringLiteral("rodou") : QStringLiteral("não rodou")));
                });
                break;
            case 2:
                QTimer::singleShot(0, janela, [&] {
                    registra(QStringLiteral("inss: ") + (janela->ExecutaAcao(QStringLiteral("act_cad_inss"))
                                                             ? QStringLiteral("rodou")
                                                             : QStringLiteral("não rodou")));
                });
                break;
            default: break;
            }
            return;
        }
        if (!mesEscolhido) {
            mesEscolhido = true;
            QTimer::singleShot(0, janela, [&] { janela->ExecutaAcao(QStringLiteral("act_selmesano")); });
            return;
        }
        if (troca && !trocou) {
            trocou = true;
            QTimer::singleShot(0, janela, [&] { janela->ExecutaAcao(QStringLiteral("act_userslogoff")); });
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
                    QApplication::processEvents();  // lays the page out before the grab
                    janela->ribbon()->grab().save(pasta + QStringLiteral("/ribbon_%1.png").arg(i));
                }
                int relatorios = 0;
                for (int i = 0; i < abas->count(); ++i)
                    if (abas->tabText(i) == QStringLiteral("Relatórios")) relatorios = i;
                abas->setCurrentIndex(troca ? relatorios : 0);
                QApplication::processEvents();
                QFile marca(pasta + QStringLiteral("/pronto"));
                marca.open(QIODevice::WriteOnly);
            });
        }
        if (QFile::exists(pasta + QStringLiteral("/fim"))) {
            // Once: the exit follows at once.
            if (calculo && !pedidoRecalculo) RecalculaEstatisticasEmSegundoPlano(vConexaoSql);
            pedidoRecalculo = true;
            janela->Termina(0);
        }
    });
    robo.start(recusa || desconecta ? 20 : 100);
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

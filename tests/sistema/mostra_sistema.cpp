// Shows one of the system's screens on a copy of the template database
// for scripts/screenshot_frame_telas.sh: TFrmRelUsu (a new report on its
// designer page), TFrmRelUsuTexto (the template's text), TFrmCadEmailUsuario,
// TFrmCadEmailAgenda, TFrmRelLogEmail, TFrmPendencias, TFrmSatisfacao, TFrmLogin
// TFrmEsqueciSenha (filled in as the user types the code received) or
// TFrmSelMesAno (the working month's choice, over 03/2024). Windows are
// widened to their titles as folha widens them. When
// it is on screen, writes its geometry ("WxH+X+Y") to the file named by the
// first argument, and ends when that file is removed.
#include "captura.h"
#include "dm_conexao_sql.h"
#include "controle_usuarios.h"
#include "frm_cad_email.h"
#include "frm_login.h"
#include "frm_pendencias.h"
#include "frm_rel_log_email.h"
#include "frm_rel_usu.h"
#include "frm_satisfacao.h"
#include "frm_selecao.h"
#include "largura_titulo.h"
#include "mensageiro_qt.h"
#include "relatorios.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace zorv;

// Builds one window, chosen by the second argument, and keeps it open in the event loop. Setup
// comes first, and each step feeds the next: a database copy in a temporary folder, an entered
// company, a fixed working date, a session, and the shared objects the windows refer to. The
// chosen branch then seeds the rows its window needs, opens or fills the form through its own
// methods, and hands ownership to one common pointer. From there all windows share the same path:
// shown, centred, then reported as ready by a timer. Exit codes 2 and 3 separate a failed setup
// from an unknown window name.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    InstalaLarguraTitulos();
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString tela = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TFrmRelUsu");
    // The folder is deleted when this object goes out of scope, so rows seeded below last only for
    // one run.
    QTemporaryDir pasta;
    QSqlDatabase db = teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid() || !teste::EntraNaPrimeiraEmpresa(db)) return 2;
    // A fixed date keeps the pictures the same from run to run. It is set before SessaoDaJanela,
    // which takes no arguments, so any global it reads has to be in place by then.
    vDataMovimento = QDate(2024, 3, 1);
    // The session the program hands the screens, on this copy.
    Sessao sessao = SessaoDaJanela();
    sessao.conexao = db.connectionName();
    // The ini file points at the same database copy, so the data module, under its own connection
    // name, works on the data seeded through db.
    const QString ini = teste::gravaIniConexao(pasta.path(), db.databaseName());
    TDmConexaoSql dm(ini, QStringLiteral("captura_dm"));
    TFrmRelFolha host(dm);
    InstalaMensageiro(std::make_shared<MensageiroQt>());
    const auto sql = [&](const QString& s) { executar(db, s); };

    auto usuarios = std::make_unique<TControleUsuarios>(db.connectionName(), kAplicacaoFolha);
    // Declared after host, dm and usuarios, so it is destroyed before them; windows hold
    // references or pointers to those objects and must not outlive them.
    std::unique_ptr<QWidget> janela;
    // A prefix test, so TFrmRelUsu and TFrmRelUsuTexto both build the report here; the suffix test
    // further down separates them.
    if (tela.startsWith(QLatin1String("TFrmRelUsu"))) {
        auto f = std::make_unique<TFrmRelUsu>();
        f->cdsDados->DefineConexao(db);
        f->cdsDados->sessao = sessao;
        f->host = &host;
        // This window is shown before its record is created; the common show at the end then finds
        // it already visible and changes nothing.
        f->show();
        f->cdsDados->Incluir();
        f->cdsDados->DefineValor(QStringLiteral("NOME"), QStringLiteral("Lista_por_departamento"));
        f->BtGravarClick();
        DesenhoRelatorio d;
        d.titulo = QStringLiteral("Funcionários por departamento");
        d.agrupamento = QStringLiteral("DEPARTAMENTO");
        // Each column gives a field, a width and an alignment; the four widths add up to 180.
        d.colunas = {{QStringLiteral("NOME"), 80, rel::Alinhamento::Esquerda},
                     {QStringLiteral("FUNCAO"), 50, rel::Alinhamento::Esquerda},
                     {QStringLiteral("DATA_ADMISSAO"), 25, rel::Alinhamento::Centro},
                     {QStringLiteral("SALARIO"), 25, rel::Alinhamento::Direita}};
        f->MostraDesenho(d);
        if (tela.endsWith(QLatin1String("Texto"))) {
            // The design is saved before the page changes. Tab indexes start at zero, so 1 is the
            // second page.
            f->btGravarMontagemClick();
            f->tabsMontagem->setCurrentIndex(1);
        }
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadEmailUsuario")) {
        sql(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCEMAIL, UCTYPEREC) "
                           "values (1, 'MARIA DO DEPARTAMENTO PESSOAL', 'MARIA', 'dp@contabilidade.com.br', 'U')"));
        // An update changes only a row that already exists for user 1. The same id is used in the
        // insert above and in pUsuario below, and the three must stay equal.
        sql(QStringLiteral("update SI_CONTAS_EMAIL set LOGIN = 'dp@contabilidade.com.br', PASSWORD = 'segredo', "
                           "SMTPHOST = 'smtp.contabilidade.com.br', SMTPPORT = 587 where ID_USUARIO = 1"));
        auto f = std::make_unique<TFrmCadEmailUsuario>();
        f->cdsDados->DefineConexao(db);
        f->pUsuario = 1;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadEmailAgenda")) {
        sql(QStringLiteral("insert into SI_AGENDA_EMAIL (ID_AGENDA_EMAIL, NOME, EMAIL, DEPARTAMENTO, ID_EMPRESA) "
                           "values (901, 'JOANA FINANCEIRO', 'joana@cliente.com.br', 'FINANCEIRO', %1)")
                .arg(vIdEmpresa));
        auto f = std::make_unique<TFrmCadEmailAgenda>();
        f->cdsDados->DefineConexao(db);
        f->cdsDados->sessao = sessao;
        // 901 is the id inserted above; change both together or the form is pointed at another
        // row.
        f->cdsDados->DefineParametro(QStringLiteral("in_agenda"), 901);
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmRelLogEmail")) {
        // Both users go in before Prepara runs, so that anything it loads on opening can include
        // them.
        sql(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCTYPEREC) values (1, 'MARIA', 'MARIA', 'U')"));
        sql(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCTYPEREC) values (123, 'JOSÉ', 'JOSE', 'U')"));
        auto f = std::make_unique<TFrmRelLogEmail>(host, dm);
        f->sessao = sessao;
        f->Prepara();
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmPendencias")) {
        // The lowest id picks one employee without knowing the template's ids. Counting 45 days
        // from 10 January 2024 gives 24 February, four days after the reference date of 20
        // February set below; another 45 give 9 April.
        sql(QStringLiteral("update FO_FUNCIONARIOS set FUNADM = '2024-01-10', FUNEXP1 = 45, FUNEXP2 = 45 "
                           "where ID_FUNCIONARIO = (select min(ID_FUNCIONARIO) from FO_FUNCIONARIOS)"));
        auto f = std::make_unique<TFrmPendencias>();
        f->sessao = sessao;
        f->Prepara();
        // The date is set after Prepara, so a value put there during preparation cannot replace
        // it, and before the click, which has to work with this date.
        f->EdtDataRef->setDate(QDate(2024, 2, 20));
        f->btVerificarClick();
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmSatisfacao")) {
        auto f = std::make_unique<TFrmSatisfacao>();
        // Type and reseller are set before Prepara, while the visible fields are filled after it,
        // so preparation cannot overwrite the sample text.
        f->vTipo = 1;
        f->vRevenda = QStringLiteral("0");
        f->Prepara();
        f->edt_nome->setText(QStringLiteral("Maria Aparecida"));
        f->edt_empresa->setText(QStringLiteral("Contabilidade Santa Luzia"));
        f->edt_email->setText(QStringLiteral("maria@santaluzia.com.br"));
        f->edt_telefone->setText(QStringLiteral("(11) 3333-4444"));
        f->mmo_texto->setPlainText(QStringLiteral("Seria bom poder agrupar a relação de funcionários por função."));
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmLogin")) {
        janela = std::make_unique<TFrmLogin>(*usuarios);
    } else if (tela == QLatin1String("TFrmEsqueciSenha")) {
        auto f = std::make_unique<TFrmEsqueciSenha>(*usuarios, QStringLiteral("maria"));
        // The fields are only filled and no button is clicked, so the code is just sample text.
        // Both password fields hold the same value.
        f->EditCodigo->setText(QStringLiteral("482913"));
        f->EditNova->setText(QStringLiteral("Nova-Senha-1"));
        f->EditConfirma->setText(QStringLiteral("Nova-Senha-1"));
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmSelMesAno")) {
        auto f = std::make_unique<TFrmSelMesAno>(db.connectionName(), vIdFilial);
        f->EdtAno->setValue(2024);
        f->EdtMes->setValue(3);
        janela = std::move(f);
    } else {
        // An unknown name ends the program before any window appears and before the ready file is
        // written.
        return 3;
    }
    // Shown before it is centred, so the move uses the size the window has once laid out. For an
    // 800x600 window on a 1920x1040 area at the origin, the centres are (959,519) and (399,299),
    // which puts it at (560,220).
    janela->show();
    // Centred, as the windows open over the main window.
    janela->move(janela->screen()->availableGeometry().center() - janela->rect().center());
    // The delay gives the window 1.5 seconds to be painted and placed before its geometry is read.
    // With the window as context, the timer is dropped if the window is destroyed first; the
    // captured locals stay alive because main is still inside exec.
    QTimer::singleShot(1500, janela.get(), [&] { teste::MarcaPronto(pronto, teste::GeometriaCaptura(*janela)); });
    return app.exec();
}

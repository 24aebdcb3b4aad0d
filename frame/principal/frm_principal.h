// TFrmPrincipal: the payroll program's main window. It runs the login, sets
// up the working context after each login (user, company, establishment,
// month) and shows it in its header, checks before every action but the
// backup that the user is still registered as connected, offers every
// action on its ribbon (each screen through the screen registry,
// registro_telas.h), keeps the eSocial engine's scheduler (built by the
// engine, servicos.h), starts it when it first shows and ends it at exit.
#pragma once

#include "acoes.h"
#include "controle_usuarios.h"
#include "frm_principal_base.h"
#include "selecao.h"
#include "servicos.h"

#include <QDate>
#include <QHash>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zorv {

class TDmConexaoSql;
class TRibbon;

// Exit status of the program when the login was refused five times.
inline constexpr int kSaidaLoginRecusado = 2;
// SI_INI_FORM: the window's name in the storage path and the stored item.
inline const QString kNomeFormPrincipal = QStringLiteral("FrmPrincipal");
inline const QString kItemEstiloRibbon = QStringLiteral("lbl_salva_ribbon_style.Caption");

// "Movimento: janeiro de 2018" (Brazilian Portuguese whatever the locale).
QString TextoMovimento(const QDate& movimento);
// The user's last company of the application, -1 when nothing is stored yet.
int EmpresaGuardada(QSqlDatabase db, int idUsuario, int idSistema);

class TFrmPrincipal : public TFrmPrincipalBase {
    Q_OBJECT
public:
    // The eSocial scheduler comes from the installed engine
    // (ServicoESocial().CriaAgendaPassagens).
    explicit TFrmPrincipal(TDmConexaoSql& dm, const QString& pastaPrograma = QString(), QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // ---- Dialogs (tests replace them) ---------------------------------------
    // The login window: one of TFrmLogin::Resultado; fills the user.
    std::function<int(TControleUsuarios&, UsuarioUC&)> dialogoLogin;
    // The company dialog, given the company current before.
    std::function<EmpresaSel(int idUltima)> dialogoEmpresa;
    // The month dialog (runs the month turn itself).
    std::function<QDate(int mes, int ano)> dialogoMesAno;
    // The users screen and the password change.
    std::function<void()> dialogoUsuarios;
    std::function<void()> dialogoTrocaSenha;

    // Starts the login when the window first shows.
    bool loginAutomatico = true;
    // How long the exit waits for a running eSocial pass.
    int limiteEsperaPassagemMs = 30000;

    // ---- Login and working context -----------------------------------------
    // The login (creating the initial login when no user exists), then the
    // set-up; ends the program when the login is refused or cancelled.
    void ExecutaLogin();
    // The working-context set-up after a login.
    void AposLogin(const UsuarioUC& usuario);
    // act_selempresa: the company dialog, stored, first establishment.
    void SelecionaEmpresa();
    // act_selmesano: the month dialog, stored.
    void SelecionaMesAno();
    // Reloads the current company's establishments and makes the first one
    // current (0 when the company has none).
    void pAbrirFilial();

    // ---- Actions --------------------------------------------------------------
    // Runs an action as a click does: rights, the connected-user check
    // (not for act_backup), then its effect. False when it did not run.
    bool ExecutaAcao(const QString& nome);
    bool ExecutaAcaoPorNome(const QString& nome) override { return ExecutaAcao(nome); }
    // The connected-user check; false (after the message, with the program
    // ending) when the user's logged row is gone.
    bool VerificaUsuarioConectado();
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    const QHash<QString, QAction*>& acoes() const { return acoes_; }
    void AplicaEstiloRibbon(const QString& estilo, bool guarda);

    // ---- Shutdown -------------------------------------------------------------
    // Ends the program with a status, without the close question.
    void Termina(int status);
    bool encerrado() const { return encerrado_; }
    int statusSaida() const { return statusSaida_; }

    // ---- State ----------------------------------------------------------------
    QString pLoginUsuario;
    bool pChamaEmpresa = true;
    QString textoCabecalho(int secao) const;
    void clicaCabecalho(int secao);
    TRibbon* ribbon() const { return Ribbon; }
    AgendaESocial& agenda() { return *agenda_; }
    TControleUsuarios& controle() { return controle_; }

    TRibbon* Ribbon = nullptr;
    QList<QPushButton*> HeaderControl;
    QGroupBox* gbFilial = nullptr;
    QComboBox* dbclFilial = nullptr;
    QLabel* lbl_salva_ribbon_style = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void aoFechar() override;

private:
    void criaAcoes();
    void aplicaDireitos();
    void executaEfeito(const DefinicaoAcao& a);
    void abreTela(const DefinicaoAcao& a);
    void trocaUsuario();
    void finaliza();
    void guardaEstilo();
    void restauraEstilo();
    void ajustaCabecalho();
    void maximizaPrimeiraVez();
    // The newest backup in the status bar.
    void mostraUltimoBackup();
    QString secaoIniForm() const;

    TDmConexaoSql& dm_;
    TControleUsuarios controle_;
    std::unique_ptr<AgendaESocial> agenda_;
    QHash<QString, QAction*> acoes_;
    bool primeiroShow_ = true;
    bool maximizada_ = false;
    bool encerrado_ = false;
    bool finalizado_ = false;
    int statusSaida_ = 0;
};

// Creates the main window for the start-up (ModulosInicio).
std::unique_ptr<QWidget> CriaJanelaPrincipal(TDmConexaoSql& dm);
// Creates the reseller-settings holder for the start-up.
std::unique_ptr<QObject> CriaConfiguracaoRevenda();

}  // namespace zorv

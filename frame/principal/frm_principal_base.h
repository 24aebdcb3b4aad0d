// TFrmPrincipalBase: the frame of the main window, apart from the payroll's
// actions: reseller branding ("Config.ini", "logo.jpg"), the start page with
// its painted calendar and link buttons, the F3 menu search over the actions,
// the close question, the version fields, the remote-support launcher and
// the status bar.
#pragma once

#include "pesquisa_menu.h"
#include "revenda.h"

#include <QDate>
#include <QMainWindow>
#include <QUrl>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zorv {

// The start page's panel: the calendar of the current month and the next
// two, in Brazilian Portuguese whatever the desktop's locale.
class TPainelInicio : public QWidget {
    Q_OBJECT
public:
    explicit TPainelInicio(QWidget* parent = nullptr);
    QDate hoje;  // invalid: the current date

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The main window's caption after a login: the reseller's name, " Folha ",
// the version and the build number in brackets ("Corvanta Folha 7.2.0
// (15)"); a program built without a build number (0) shows no brackets.
QString TituloPrincipal(const QString& nomeRevenda, const QString& versao, int build);

class TFrmPrincipalBase : public QMainWindow {
    Q_OBJECT
public:
    // `pastaPrograma`: where "Config.ini" and "logo.jpg" are looked for
    // (with a trailing separator; the program's folder by default).
    explicit TFrmPrincipalBase(const QString& pastaPrograma = QString(), QWidget* parent = nullptr);

    // ---- Fields ---------------------------------------------------------
    QString vRevenda;
    QString vNomeRevenda;
    int vCodigoSistema = 0;
    QString vVersaoSistema;
    int MajorVersion = 0, MinorVersion = 0, Release = 0, Build = 0;
    bool vForcaAtualizacao = false;
    const ConfiguracaoRevenda& revenda() const { return revenda_; }

    // ---- Menu search ----------------------------------------------------
    // Fills the search list and shows the panel.
    void MostraPesquisaMenu(const QList<ItemPesquisaMenu>& itens);
    void FechaPesquisaMenu();
    // Runs the action of that component name (case-insensitive); the
    // descendant adds its checks.
    virtual bool ExecutaAcaoPorNome(const QString& nome);
    PesquisaMenu& pesquisaMenu() { return pesquisa_; }

    // ---- Support ---------------------------------------------------------
    // Starts the remote-support program, or offers its installer.
    void SuporteRemoto();
    // Opens an address in the user's browser (tests replace it).
    std::function<void(const QUrl&)> abreEndereco;
    // Starts a detached program in a folder; false when it could not
    // (tests replace it).
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)> iniciaPrograma;

    // ---- Widgets ---------------------------------------------------------
    QTabWidget* PcPrincipal = nullptr;
    QWidget* ts1 = nullptr;
    QWidget* TsRevenda = nullptr;
    QWidget* ts2 = nullptr;
    TPainelInicio* PnlPrincipal = nullptr;
    QWidget* PnlWebBrowser = nullptr;
    QLabel* ImgLogo = nullptr;
    QLabel* StatusPainel0 = nullptr;
    QLabel* StatusPainel1 = nullptr;
    QFrame* PnlPesquisaMenu = nullptr;
    QLineEdit* EdtPesquisaMenu = nullptr;
    QListWidget* LstPesquisaMenu = nullptr;
    QPushButton* BtSairPesquisa = nullptr;

protected:
    // Where a descendant puts its ribbon and header (above the pages).
    QVBoxLayout* areaSuperior() const { return areaSuperior_; }
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // After "Deseja finalizar o sistema?" was answered yes (or the program
    // ends without asking): the descendant's shutdown.
    virtual void aoFechar() {}
    // True when the window closes without asking.
    bool fechaSemPerguntar = false;

private:
    void aplicaMarca();
    void filtraPesquisa(const QString& texto);
    void selecionaPesquisa();
    void posicionaPesquisa();
    void mostraDataExecutavel();

    ConfiguracaoRevenda revenda_;
    QString pasta_;
    QVBoxLayout* areaSuperior_ = nullptr;
    PesquisaMenu pesquisa_;
    bool marcaAplicada_ = false;
};

// The holder of the reseller settings created at start-up: reads them from
// the program's folder and makes them RevendaAtual().
class TConfiguracaoRevenda : public QObject {
    Q_OBJECT
public:
    explicit TConfiguracaoRevenda(const QString& pastaPrograma = QString());
    const ConfiguracaoRevenda& configuracao() const { return c_; }

private:
    ConfiguracaoRevenda c_;
};

}  // namespace zorv

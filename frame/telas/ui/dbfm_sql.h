// TDBFmSql: the base registry form. One toolbar (Incluir, Alterar, Gravar,
// Cancelar, Excluir, Relatório, Localizar, Sair), a page control for the
// descendant's editors, a status bar with the hint and the record state, and
// the record controller `cdsDados` that does the work (controlador_registro.h).
//
// A descendant sets the statement and the fields of cdsDados in its
// constructor, puts its editors on tab1 and binds them with Liga; the caller
// sets pCon and the session (and the descendant's own p parameters; the
// screen registry does it with EntregaContexto), calls Executar and frees
// the screen.
#pragma once

#include "controlador_registro.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace zorv {

class LigacaoCampos;

// A label that shows a record's values (a header with the name): its text,
// however long, never widens its page or the window; it is cut at the
// page's edge.
void TextoSemAlargar(QLabel* rotulo);

class TDBFmSql : public QDialog {
    Q_OBJECT
public:
    explicit TDBFmSql(QWidget* pai = nullptr);
    ~TDBFmSql() override;

    // Binds `pCon` to every record set of the screen (cdsDados and any other
    // ControladorRegistro among its children) when set, shows the screen
    // modally and returns its result.
    int Executar();
    // Makes `s` the screen's session and hands it to every record set and
    // look-up frame on it; Executar does it with `sessao` before it shows.
    void EntregaSessao(const Sessao& s);

    QSqlDatabase pCon;
    // The working context the screen was opened on; Executar hands it to
    // every record set of the screen.
    Sessao sessao;
    bool pLogDados = false;
    // Task dialogs do not exist on this platform: message boxes always.
    bool vTaskDialog = false;
    bool vAlterado() const { return cdsDados->vAlterado; }

    ControladorRegistro* cdsDados;
    LigacaoCampos* DsDados;

    QWidget* PArquivos;
    QToolButton* BtIncluir;
    QToolButton* BtEditar;
    QToolButton* BtGravar;
    QToolButton* BtCancelar;
    QToolButton* BtExcluir;
    QToolButton* BtRelatorios;
    QToolButton* BtLocalizar;
    QToolButton* BtSair;
    QWidget* pnlDados;
    QTabWidget* pagDados;
    QWidget* tab1;
    QStatusBar* SB;
    QLabel* SBPainel0;  // the hint
    QLabel* SBPainel1;  // the record state

    // Binds an editor to a field of cdsDados (and gives it the focus
    // colours).
    void Liga(QWidget* editor, const QString& campo);
    // The first control of the active page, in tab order, that takes the
    // focus.
    QWidget* PrimeiroControle() const;
    // True once the screen was shown and its data opened.
    bool dadosAbertos() const { return abriu_; }

public slots:
    virtual void FormShow();
    virtual void FormClose();
    virtual void BtIncluirClick();
    virtual void BtEditarClick();
    virtual void BtGravarClick();
    virtual void BtCancelarClick();
    virtual void BtExcluirClick();
    virtual void BtRelatoriosClick();
    virtual void BtSairClick();
    virtual void DSDadosStateChange();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool event(QEvent* e) override;

private:
    QToolButton* botao(const QString& nome, const QString& texto, const QString& dica, int icone);
    void focaIncluir();
    bool mostrado_ = false;
    bool abriu_ = false;
};

}  // namespace zorv

// TFrmPesqPadrao: the look-up frame a registry screen embeds where a field
// refers to a row of another table. The owner calls pInicia with the kind,
// reads vpCodPrincipal and the other vp fields after `escolheu`, and opens
// its registry on `abreCadastro` (F4).
//
// The list that drops while typing (or on F3) lies over the window's other
// widgets under the code box, inside the window (above the box when there
// is more room there), so opening it never grows the window nor moves its
// other widgets; it closes when the frame is hidden or disabled. A frame
// that is a window by itself still grows to show it.
#pragma once

#include "pesquisa_padrao.h"
#include "servicos.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zorv {

class TFrmPesqPadrao : public QFrame {
    Q_OBJECT
public:
    explicit TFrmPesqPadrao(QWidget* pai = nullptr);
    ~TFrmPesqPadrao() override;

    PesquisaPadrao logica;

    void pInicia(TipoPesquisa vTipo, int vWidth = 0, const QString& vWhere = QString(), bool vListaAutomatica = false);
    void pLimpaCampo();
    void pBuscaDados(const QString& vtexto, const QString& vOpcao);
    void pMostraLista(bool mostra);
    // The caption of the field the frame stands for: its title when shown,
    // else its label on the form.
    QString rotulo() const;
    // A typed text not yet looked up is looked up now (as leaving the edit
    // does); false when the edit still holds a text that names no row.
    bool resolveTexto();

    int vpCodPrincipal() const { return logica.vpCodPrincipal; }
    QString vpCodAuxiliar() const { return logica.vpCodAuxiliar; }
    QString vpDescricao() const { return logica.vpDescricao; }

    // The registry F4 and the registry button open (its class name), through
    // the program's screen registry; empty leaves `abreCadastro` to the
    // owner alone.
    QString telaCadastro;

    QLabel* lbl_Titulo;
    QLineEdit* edtPesquisa;
    QLabel* lbl_Desc;
    QToolButton* btn_debito;
    QToolButton* SBCadastro;
    QTableWidget* dbgLista;
    QPushButton* TBtFiltro;
    QLabel* lblAviso;

signals:
    // A row was chosen or a typed code looked up (the vp fields hold it).
    void escolheu();
    // F4 or the registry button.
    void abreCadastro();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void sincroniza();
    // Puts the list in the frame (a frame that is a window) or over the
    // window; places it under (or over) the code box.
    void acomodaLista();
    void posicionaLista();
    // The list closed without a choice when the frame goes out of sight.
    void escondeLista();
    void fechaLista();
    void escolheAtual(bool voltaAoEdit);
    bool digitandoNaLista_ = false;
    int larguraNormal_ = 0;
    QGridLayout* grade_ = nullptr;
    QPointer<QTableWidget> lista_;      // dbgLista, freed with the frame wherever it lies
    QPointer<QWidget> janelaVigiada_;  // the window whose resizing moves the list
};

// Hands every look-up frame inside `tela` the screen's working context.
void EntregaSessaoAsPesquisas(QObject* tela, const Sessao& sessao);
// Before a save: every look-up frame shown on `tela`'s window must hold a
// chosen row or nothing. A typed text that names no row is refused naming
// the field (its tab in front, the text selected for the clerk to mend):
// false then.
bool ConfereEscolhasPesquisas(QWidget* tela);

}  // namespace zorv

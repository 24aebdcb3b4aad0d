// TFrmPesqPadrao: the look-up frame a registry screen embeds where a field
// refers to a row of another table. The owner calls pInicia with the kind,
// reads vpCodPrincipal and the other vp fields after `escolheu`, and opens
// its registry on `abreCadastro` (F4).
#pragma once

#include "pesquisa_padrao.h"
#include "servicos.h"

#include <QFrame>

#include <functional>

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

    PesquisaPadrao logica;

    void pInicia(TipoPesquisa vTipo, int vWidth = 0, const QString& vWhere = QString(), bool vListaAutomatica = false);
    void pLimpaCampo();
    void pBuscaDados(const QString& vtexto, const QString& vOpcao);
    void pMostraLista(bool mostra);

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

private:
    void sincroniza();
    void fechaLista();
    void escolheAtual(bool voltaAoEdit);
    bool digitandoNaLista_ = false;
    int larguraNormal_ = 0;
};

}  // namespace zorv

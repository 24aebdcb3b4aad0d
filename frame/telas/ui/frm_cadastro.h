// TFrmCadastro: the generic registry form. From the declaration of its
// rules class (declaracao_tela.h) it lays out one page per declared page,
// an editor per field with its caption (a look-up frame for a look-up
// field), a grid per declared detail table, binds the editors to cdsDados
// and runs the declared search from Localizar. A screen derives from it, holds
// its rules class as a member and calls Monta(regras) at the end of its
// constructor; a special layout overrides MontaPaginas.
#pragma once

#include "dbfm_sql.h"
#include "declaracao_tela.h"

#include <QMap>

class QButtonGroup;
class QFormLayout;
class QRadioButton;
class QTableView;

namespace zorv {

class ModeloRegistros;
class TFrm_cadaux;
class TFrmPesqPadrao;

class TFrmCadastro : public TDBFmSql {
    Q_OBJECT
public:
    explicit TFrmCadastro(QWidget* pai = nullptr);

    RegrasCadastro* regrasCadastro() const { return regras_; }
    // The editor of a declared column (nullptr when none).
    QWidget* editor(const QString& coluna) const;
    // The page of a declared page index.
    QWidget* pagina(int i) const;
    // The option button of a code of an Opcoes field.
    QRadioButton* opcao(const QString& coluna, const QString& codigo) const;
    // The look-up frame of a Pesquisa field (nullptr when none).
    TFrmPesqPadrao* pesquisa(const QString& coluna) const;
    // The grid of the declared detail `i` (nullptr when none was laid out).
    TFrm_cadaux* gradeDetalhe(int i) const;

public slots:
    virtual void BtLocalizarClick();
    // Starts the look-ups on the form's connection, then opens the data.
    void FormShow() override;

protected:
    // Configures the rules, lays out the pages and binds the editors.
    void Monta(RegrasCadastro& regras);
    // The declared pages and their fields (the generic layout).
    virtual void MontaPaginas();
    // The editor of one field, bound to its column, on `pagina`'s form.
    QWidget* CriaEditor(const CampoTela& campo, QWidget* pagina, QFormLayout* formulario);
    // The grid of the declared detail `i` over its set, on `pagina`'s form.
    TFrm_cadaux* CriaGrade(int i, QWidget* pagina, QFormLayout* formulario);
    // The page `indice` as a read-only grid ("dbgLista", which takes over
    // `modelo`) of the rows of cdsDados: the current row follows the grid
    // and the grid the current row, and a double click shows the first page
    // when it is enabled.
    QTableView* MontaLista(int indice, ModeloRegistros* modelo);
    // Selects the current row in that grid, its columns fitted to their text.
    void MostraAtualNaLista();
    // Each look-up frame shows the current record's value (after a registry
    // opened from it may have changed the row it names).
    void mostraPesquisas();

private:
    void mostraOpcoes();
    TFrmPesqPadrao* criaPesquisa(const CampoTela& campo, QWidget* pagina, QFormLayout* formulario);
    // The kind of each document editor whose kind follows a type column
    // (every one, or those of the column `mudou`).
    void ajustaDocumentos(const QString& mudou = QString());
    RegrasCadastro* regras_ = nullptr;
    QTableView* lista_ = nullptr;
    QList<QWidget*> paginas_;
    QMap<QString, QWidget*> editores_;
    QMap<QString, QButtonGroup*> grupos_;
    QList<const CampoTela*> documentos_;
    QList<QPair<const CampoTela*, TFrmPesqPadrao*>> pesquisas_;
    QMap<int, TFrm_cadaux*> grades_;
    bool mostrandoOpcoes_ = false;
};

}  // namespace zorv

// The main window's ribbon: a caption bar with the application menu and the
// help button, then one tab page per ribbon page, each with its groups of
// tool buttons. The buttons carry the window's actions, so their enabled
// state and captions follow the actions. A page wider than the ribbon turns
// its largest groups to small buttons (icon beside the caption, three to a
// column), so that every action shows with its whole caption. Three colour
// styles.
#pragma once

#include "acoes.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QAction;
class QFrame;
class QGridLayout;
class QScrollArea;
class QStyle;
class QLabel;
class QTabWidget;
class QToolButton;

namespace zorv {

inline const QString kEstiloSilver = QStringLiteral("RibbonSilverStyle");
inline const QString kEstiloLuna = QStringLiteral("RibbonLunaStyle");
inline const QString kEstiloObsidian = QStringLiteral("RibbonObsidianStyle");

class TRibbon : public QWidget {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent = nullptr);

    // Builds the pages; `acoes` maps action names to the window's actions.
    // `menu`: the application menu (empty names are separators).
    void Monta(const QList<PaginaRibbon>& paginas, const QHash<QString, QAction*>& acoes, const QStringList& menu,
               QAction* ajuda);
    // Applies a stored style name; any other name gives Silver.
    void AplicaEstilo(const QString& estilo);
    const QString& estilo() const { return estilo_; }
    void DefineTitulo(const QString& titulo);
    QString titulo() const;

    QTabWidget* abas() const { return abas_; }
    QToolButton* botaoMenu() const { return botaoMenu_; }
    // The buttons that carry an action (one per page where it appears).
    QList<QToolButton*> Botoes(const QString& acao) const;
    // The width a page's groups need as they are shown now.
    int LarguraPagina(int indice) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct GrupoMontado {
        QFrame* quadro = nullptr;
        QGridLayout* grade = nullptr;
        QList<QPair<QToolButton*, QAction*>> botoes;
        bool pequeno = false;
    };
    struct PaginaMontada {
        QWidget* pagina = nullptr;
        QScrollArea* rolagem = nullptr;
        QList<GrupoMontado> grupos;
    };
    QWidget* montaGrupo(const GrupoRibbon& g, const QHash<QString, QAction*>& acoes, GrupoMontado& m);
    void defineGrupoPequeno(GrupoMontado& g, bool pequeno);
    // Fits each page to the ribbon's width.
    void ajustaPaginas();

    QList<PaginaMontada> paginas_;
    int larguraAjustada_ = -1;

    QTabWidget* abas_ = nullptr;
    QLabel* titulo_ = nullptr;
    QToolButton* botaoMenu_ = nullptr;
    QToolButton* botaoAjuda_ = nullptr;
    QString estilo_;
};

// A long caption broken at the blank nearest its middle.
QString LegendaEmDuasLinhas(const QString& legenda);
// An icon of the set shipped with the program, by its file name
// ("x-office-calendar"); null when there is no such file.
QIcon IconeAdwaita(const QString& nome);
// The action's own icon.
QIcon IconeDaAcao(const DefinicaoAcao& a, const QStyle* estilo);

}  // namespace zorv

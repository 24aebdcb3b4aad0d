// The main window's actions: one row per action with its caption, category,
// the screen it opens and the fixed values that screen receives, and the
// ribbon layout (pages, groups, actions in order).
#pragma once

#include "registro_telas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace zorv {

// Where a screen's company parameter comes from.
enum class EmpresaTela {
    Contexto,  // the current company (vIdEmpresa)
    Modelo,    // 0: the model rubrics
    Nenhuma,   // -1: every company
};

struct DefinicaoAcao {
    QString nome;       // component name ("act_empresas")
    QString legenda;    // caption
    QString categoria;  // category shown by the menu search
    // Screen class opened through the screen registry; empty for the
    // actions the main window runs itself.
    QString tela;
    bool verificaEmpresa = false;  // stops with "Nenhuma empresa selecionada." without a company
    bool modal = false;            // shown modally rather than through Executar
    bool verificaUsuario = true;   // the connected-user check runs first
    EmpresaTela empresa = EmpresaTela::Contexto;
    int codigo = -1;   // pCodigo and the like (-1: no record preselected)
    int processo = 0;  // pProcessoStart
    QVariantMap extras;  // further fixed parameters ("pTable", "pSql", ...)
    QString atalho;      // key sequence ("F3")
    QString dica;        // hint (searched by the menu search with the caption)
};

struct GrupoRibbon {
    QString titulo;  // empty for an untitled group
    QStringList acoes;
};

struct PaginaRibbon {
    QString titulo;
    QList<GrupoRibbon> grupos;
};

// Every action, in the order of the action list.
const QList<DefinicaoAcao>& Acoes();
// The action of that name (case-insensitive); null when there is none.
const DefinicaoAcao* Acao(const QString& nome);
// The screens no action opens, each with the screens it belongs to (the
// screens that open it): its right is theirs.
const QList<std::pair<QString, QStringList>>& TelasSemAcao();
// The screens every user may open (no right of their own, the main window
// opens them for anyone).
const QStringList& TelasDeTodos();
// The actions whose right opens each screen (the screen registry's
// rights): the actions that open it, and for a screen of TelasSemAcao the
// actions of the screens it belongs to.
QHash<QString, QStringList> AcoesPorTela();

// The context of an action: a snapshot of the main window's session
// (SessaoDaJanela) with its login, and the action's values.
ContextoTela ContextoDaAcao(const DefinicaoAcao& acao, TDmConexaoSql* dm, const QString& login, QWidget* dono);

// The names of every action.
QStringList NomesAcoes();

// The seven ribbon pages.
const QList<PaginaRibbon>& PaginasRibbon();
// The first ribbon page that carries the action; empty for the actions on no
// page (reached through the application menu, a key or the menu search).
QString PaginaDaAcao(const QString& nome);
// The application menu: action names, an empty entry for a separator.
QStringList MenuAplicacao();

// Names used by the main window.
namespace acao {
inline const QString SelEmpresa = QStringLiteral("act_selempresa");
inline const QString SelMesAno = QStringLiteral("act_selmesano");
inline const QString Usuarios = QStringLiteral("act_user");
inline const QString TrocaSenha = QStringLiteral("act_userpasswordchange");
inline const QString TrocaUsuario = QStringLiteral("act_userslogoff");
inline const QString Backup = QStringLiteral("act_backup");
inline const QString Empresas = QStringLiteral("act_empresas");
inline const QString Calculo = QStringLiteral("act_calculo");
inline const QString Suporte = QStringLiteral("act_suporte");
inline const QString Remoto = QStringLiteral("act_remoto");
inline const QString Chat = QStringLiteral("act_chat");
inline const QString Site = QStringLiteral("act_site_zorv");
inline const QString Guia = QStringLiteral("act_guia");
inline const QString Silver = QStringLiteral("act_silver");
inline const QString Luna = QStringLiteral("act_luna");
inline const QString Obsidian = QStringLiteral("act_obsidian");
inline const QString PesquisaMenu = QStringLiteral("act_pesquisamenu");
inline const QString FichaConferencia = QStringLiteral("act_rel_ficha_conferencia");
}  // namespace acao

}  // namespace zorv

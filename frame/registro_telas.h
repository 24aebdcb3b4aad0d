// The one registry of screen factories. Every screen action of the main
// window opens its screen through here, by the screen's class name (the
// `tela` of the action table, principal/acoes.h), and a screen opens another
// through its session (Sessao::abre); a screen not registered yet shows one
// "Em construção" notice.
//
// A subsystem registers its screens once at start-up, before the main
// window runs an action (folha's main calls the subsystem's registration
// function), for example:
//
//   RegistroTelas::Registra("TFrmCadEmpresa", [](const ContextoTela& c) {
//       TFrmCadEmpresa f(c.dono);
//       f.pConexao = c.sessao.conexao;
//       f.pEmpresa = c.p.empresa;
//       return f.Executar();          // the result the action uses, else 0
//   });
//
// Registration by class name means that one factory serves every action
// that opens the screen (act_eventos and act_CadEventos_Modelo both open
// TFrmCadEventos, with different parameters).
#pragma once

#include "servicos.h"
#include "sessao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <QDate>
#include <QSqlDatabase>

#include <concepts>
#include <functional>

class QWidget;

namespace zorv {

class TDmConexaoSql;

// What a factory receives: the session it opens on, and the action's (or
// the opening screen's) own values.
struct ContextoTela {
    // The connection, user, company, establishment and month the screen
    // works on.
    Sessao sessao;
    // pConexao, pEmpresa, pFilial, pAno, pMes, pMovimento (the working
    // month), pCodigo, pProcessoStart, v_LoginUsuario, pDescricao (the
    // calculation screen's caption), pMostraForm.
    ParametrosTela p;
    TDmConexaoSql* dm = nullptr;
    int usuario = 0;     // vIdUsuario (pUsuario)
    QVariantMap extras;  // the action's further fixed values ("pTable", "pSql", ...)
    bool modal = false;  // the action shows the screen modally
    QString acao;        // the action that opens it
    QString tela;        // the screen's class name
    QWidget* dono = nullptr;  // the main window
};

// Opens the screen and returns its result (only the company registry's is
// used: the company it ended on); 0 when there is none.
using FabricaTela = std::function<int(const ContextoTela&)>;

extern const QString kTextoSemPermissaoTela;

class RegistroTelas {
public:
    // Registers (or replaces) the factory of a screen class.
    static void Registra(const QString& tela, FabricaTela fabrica);
    static void Remove(const QString& tela);
    // The logged user's effective rights (action names) and the actions
    // whose right opens each screen (action names by screen class: the
    // actions that open it, or for a screen no action opens those of the
    // screen it belongs to). From then on a screen listed there opens only
    // when one of its actions is among the rights; otherwise
    // kTextoSemPermissaoTela and nothing opens. Without rights set (no
    // login), every screen opens.
    static void DefineDireitos(const QSet<QString>& acoesPermitidas,
                               const QHash<QString, QStringList>& acoesPorTela);
    static void LimpaDireitos();
    static bool Permitida(const QString& tela);
    static bool Registrada(const QString& tela);
    // The class names of every registered screen.
    static QStringList Registradas();
    // Runs the factory on the context's session narrowed by its parameters
    // (Sessao::para), the parameters' company, establishment and month
    // then those of that session, the report hosts printing on that
    // session while the screen is open (SessaoDosRelatorios); without a
    // factory shows "Em construção" (title "Aviso") and returns 0. A screen
    // opened from inside another one comes here through the opener's
    // session (Sessao::abre), never on the main window's.
    static int Abre(const ContextoTela& contexto);
};

// Hands a screen the context it opens on. Each of these public members the
// screen has is set from the context's session: `sessao`; `pCon` (the
// connection); `pConexao` (the connection, or its name); `pEmpresa`,
// `pFilial`, `pAno`, `pMes`; `pMovimento` (the working month); `pUsuario`
// (the logged user); `dm` or `pDm` (the program's data module). Then the
// screen's own `Recebe(c)`, when it has one, takes the call's values
// (c.p.codigo, c.p.descricao, c.extras). A screen with none of these does
// not compile here: it would open on no context at all.
template <class Tela>
void EntregaContexto(Tela& f, const ContextoTela& c) {
    static_assert(requires { { f.sessao } -> std::same_as<Sessao&>; } ||
                      requires { { f.pCon } -> std::same_as<QSqlDatabase&>; } ||
                      requires { { f.pConexao } -> std::same_as<QSqlDatabase&>; } ||
                      requires { { f.pConexao } -> std::same_as<QString&>; } ||
                      requires { { f.pEmpresa } -> std::same_as<int&>; } ||
                      requires { { f.pFilial } -> std::same_as<int&>; } ||
                      requires { { f.pAno } -> std::same_as<int&>; } || requires { { f.pMes } -> std::same_as<int&>; } ||
                      requires { { f.pMovimento } -> std::same_as<QDate&>; } ||
                      requires { { f.pUsuario } -> std::same_as<int&>; } ||
                      requires { { f.dm } -> std::same_as<TDmConexaoSql*&>; } ||
                      requires { { f.pDm } -> std::same_as<TDmConexaoSql*&>; } || requires { f.Recebe(c); },
                  "the screen receives nothing of the context it opens on");
    const Sessao& s = c.sessao;
    if constexpr (requires { { f.sessao } -> std::same_as<Sessao&>; }) f.sessao = s;
    if constexpr (requires { { f.pCon } -> std::same_as<QSqlDatabase&>; }) f.pCon = s.banco();
    if constexpr (requires { { f.pConexao } -> std::same_as<QSqlDatabase&>; })
        f.pConexao = s.banco();
    else if constexpr (requires { { f.pConexao } -> std::same_as<QString&>; })
        f.pConexao = s.conexao;
    if constexpr (requires { { f.pEmpresa } -> std::same_as<int&>; }) f.pEmpresa = s.empresa;
    if constexpr (requires { { f.pFilial } -> std::same_as<int&>; }) f.pFilial = s.filial;
    if constexpr (requires { { f.pAno } -> std::same_as<int&>; }) f.pAno = s.ano();
    if constexpr (requires { { f.pMes } -> std::same_as<int&>; }) f.pMes = s.mes();
    if constexpr (requires { { f.pMovimento } -> std::same_as<QDate&>; }) f.pMovimento = s.movimento;
    if constexpr (requires { { f.pUsuario } -> std::same_as<int&>; }) f.pUsuario = s.idUsuario;
    if constexpr (requires { { f.dm } -> std::same_as<TDmConexaoSql*&>; }) f.dm = c.dm;
    if constexpr (requires { { f.pDm } -> std::same_as<TDmConexaoSql*&>; }) f.pDm = c.dm;
    if constexpr (requires { f.Recebe(c); }) f.Recebe(c);
}

}  // namespace zorv

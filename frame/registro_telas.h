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
    // that open each screen (action names by screen class). From
    // then on a screen that one or more actions open opens only when one of
    // those actions is among them; otherwise kTextoSemPermissaoTela and
    // nothing opens. Without rights set (no login), every screen opens.
    static void DefineDireitos(const QSet<QString>& acoesPermitidas,
                               const QHash<QString, QStringList>& acoesPorTela);
    static void LimpaDireitos();
    static bool Permitida(const QString& tela);
    static bool Registrada(const QString& tela);
    // Runs the factory; without one shows "Em construção" (title "Aviso")
    // and returns 0.
    static int Abre(const ContextoTela& contexto);
    // A screen opened from inside another one: modal, on a snapshot of the
    // main window's session (SessaoDaJanela().abre).
    static int AbreModal(const QString& tela, const ParametrosTela& p, const QVariantMap& extras, QWidget* dono);
};

}  // namespace zorv

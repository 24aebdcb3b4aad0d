// The working context as a value: the connection, the logged user, the
// company, the establishment and the working month. A screen or a routine
// keeps its own copy and reads only that; copying is taking a snapshot, so a
// worker thread runs on the company and month it was handed even while the
// main window moves to another.
//
// The main window alone sets the working context (contexto.h);
// SessaoDaJanela() takes a snapshot of it, and everything else receives a
// Sessao.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace zorv {

struct ParametrosTela;

struct Sessao {
    QString conexao;    // Qt connection name
    int idUsuario = 0;  // logged user (UCIDUSER)
    QString login;      // his login
    int empresa = -1;   // current company, -1 none
    int filial = -1;    // current establishment, -1 all
    QDate movimento;    // working month, its first day (invalid: none)

    // Year and month of the working month, 0 without one.
    int ano() const { return movimento.isValid() ? movimento.year() : 0; }
    int mes() const { return movimento.isValid() ? movimento.month() : 0; }
    // The session's connection (not opened by this call).
    QSqlDatabase banco() const { return QSqlDatabase::database(conexao, false); }
    // A screen's parameters on this session: connection, company,
    // establishment, year, month, working month and login.
    ParametrosTela parametros() const;
    // This session narrowed by a call's values: the connection, company,
    // establishment and month `p` gives (a company from 0, an establishment
    // from 0, the month from `movimento` or else `ano` and `mes`) replace
    // this session's; what `p` leaves unset stays.
    Sessao para(const ParametrosTela& p) const;

    // Opens a registered screen modally on this session narrowed by `p`
    // (para) and returns its result (0 when there is none), as
    // RegistroTelas::Abre: the logged user's rights first, "Em construção"
    // for a screen not registered. The screen receives `p` with its
    // context fields those of the session it opens on; `extras` are its
    // further values ("pTable", ...).
    int abre(const QString& tela, const ParametrosTela& p, QWidget* dono, const QVariantMap& extras = {}) const;

    bool operator==(const Sessao&) const = default;
};

// A snapshot of the main window's working context (vConexaoSql,
// vIdUsuario, vLoginUsuario, vIdEmpresa, vIdFilial, vDataMovimento).
Sessao SessaoDaJanela();

}  // namespace zorv

// The working context that every screen reads: the one connection, the
// logged user, the current company, establishment and month. Written only by
// the main window and its dialogs (and vIdFilial by the report host's
// creation); no persistence of its own (the company and month are stored in
// SI_EMP_MOV when chosen).
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace zorv {

// Payroll application code of SI_EMP_MOV and the logged-users table.
inline constexpr int kCodigoSistema = 7;
inline const QString kAplicacaoFolha = QStringLiteral("Folha de Pagamento");
// Name of the program's one database connection.
inline const QString kNomeConexao = QStringLiteral("ZEDERARE_CORVANTA");

// Qt connection name of the one connection (set once connected, empty before).
extern QString vConexaoSql;
extern int vIdUsuario;           // logged user (UCIDUSER)
extern QString vLoginUsuario;    // his login
extern int vIdEmpresa;           // current company, -1 none
extern int vIdFilial;            // current establishment, -1 all
extern QDate vDataMovimento;     // working month, always its first day
extern QString vNomeEmpresa;     // "Nenhuma empresa selecionada" when none
extern QString vCodEmpresa;      // "0" when none
extern QString vNomeEmpresaFilial;

// The screens and routines take a snapshot of these (SessaoDaJanela(),
// sessao.h) rather than reading them.

// The connection named by vConexaoSql.
QSqlDatabase ConexaoSql();
// Back to the start values (zero or empty).
void LimpaContexto();

}  // namespace zorv

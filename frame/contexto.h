// The main window's working context: the one connection, the logged user,
// the current company, establishment and month. Written and read only by
// the main window, its selection dialogs and the start-up; every screen and
// routine works on the Sessao it receives (sessao.h), and SessaoDaJanela()
// is the one snapshot of these taken for it. No persistence of its own (the
// company and month are stored in SI_EMP_MOV when chosen).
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

// The connection named by vConexaoSql (the main window's and the
// start-up's).
QSqlDatabase ConexaoSql();
// Back to the start values (zero or empty).
void LimpaContexto();

}  // namespace zorv

// The screens of the subsystems that folha carries, registered by class name
// for the main window's actions.
#include "registra_telas.h"

#include "frm_cad_indice.h"
#include "registro_telas.h"
#include "relatorios.h"

#include <QSqlDatabase>

namespace zorv {

void RegistraTelasFolha() {
    InstalaRelatorios();

    RegistroTelas::Registra(QStringLiteral("TFrmCadIndice"), [](const ContextoTela& c) {
        TFrmCadIndice f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
}

}  // namespace zorv

// The screens of the subsystems that folha carries, registered by class name
// for the main window's actions.
#include "registra_telas.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_cad_indice.h"
#include "frm_cad_materiais.h"
#include "frm_cad_transporte.h"
#include "frm_selecao.h"
#include "registro_telas.h"
#include "relatorios.h"
#include "tela_calculo.h"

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
    RegistroTelas::Registra(QStringLiteral("TFrmCadMateriais"), [](const ContextoTela& c) {
        TFrmCadMateriais f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadTransporte"), [](const ContextoTela& c) {
        TFrmCadTransporte f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });

    RegistroTelas::Registra(QStringLiteral("TFrmCalculo"),
                            [](const ContextoTela& c) { return AbreTelaCalculo(c.p, c.dono); });
    // The calculation screen opens the registries and the establishment
    // dialog through the same registry as the main window.
    GanchosCalculo().abreTela = [](const QString& tela, const ParametrosTela& p, const QVariantMap& extras, QWidget* dono) {
        ContextoTela c;
        c.p = p;
        c.extras = extras;
        c.tela = tela;
        c.dono = dono;
        c.dm = DmConexaoSql;
        c.usuario = vIdUsuario;
        c.modal = true;
        RegistroTelas::Abre(c);
    };
    GanchosCalculo().selecionaFiliais = [](QWidget* dono) {
        TFrmSelFilial f(vConexaoSql, vIdUsuario, dono);
        return f.Executar();
    };
}

}  // namespace zorv

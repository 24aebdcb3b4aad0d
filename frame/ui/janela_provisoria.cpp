#include "janela_provisoria.h"

#include "dm_conexao_sql.h"
#include "rotinas.h"

#include <QLabel>
#include <QStatusBar>

namespace zorv {

JanelaPrincipalProvisoria::JanelaPrincipalProvisoria(TDmConexaoSql& dm, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Folha Corvanta"));
    auto* texto = new QLabel(this);
    texto->setObjectName(QStringLiteral("lbl_provisoria"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setText(QStringLiteral("Folha Corvanta %1\n\nAs telas do sistema ainda não estão disponíveis nesta versão.")
                       .arg(VersaoExe().versao()));
    setCentralWidget(texto);
    statusBar()->addWidget(new QLabel(QStringLiteral("Banco de dados: %1").arg(dm.parametros().banco), this));
    resize(800, 500);
}

}  // namespace zorv

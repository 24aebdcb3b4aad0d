// The termination tab's two file buttons: "Arquivo GRRF" (BtnGRRFClick) and
// "Gerar arquivo " (SEGUROClick), over the tab's controls as they stand.
#pragma once

#include "grrf.h"
#include "seguro_desemprego.h"

#include <QSqlDatabase>

class QWidget;

namespace zorv {

// The GRRF request from the tab's controls (found by name under `tela`).
grrf::Pedido PedidoGrrfDaAba(const QWidget* tela, int idFuncionario, int ano, int mes);

// The runs, with the hourglass while the file is written; the files go to
// PastaArquivosFolha().
void BtnGRRFClick(QWidget* tela, QSqlDatabase db, int idFuncionario, int ano, int mes);
void SEGUROClick(QWidget* tela, QSqlDatabase db, int idFuncionario, int ano, int mes);

}  // namespace zorv

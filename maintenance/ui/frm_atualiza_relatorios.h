// "Atualizador de relatórios": the package window (frm_atualiza_pacote.h)
// over AtualizadorRelatorios, with its log list "Relatórios atualizados".
#pragma once

#include "atualiza_relatorios.h"
#include "frm_atualiza_pacote.h"

namespace zorv {

class TFrmAtualizaRelatoriosZip : public TFrmAtualizaPacoteDe<AtualizadorRelatorios> {
public:
    TFrmAtualizaRelatoriosZip(TDmConexaoSql& dm, const QByteArray& chaveCifra, QWidget* parent = nullptr)
        : TFrmAtualizaPacoteDe(dm, QStringLiteral("FrmAtualizaRelatoriosZip"), textos_atualiza_relatorios::kTitulo,
                               chaveCifra, parent) {}
};

}  // namespace zorv

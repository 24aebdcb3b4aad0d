// "Atualizador de schema do E-Social": the package window
// (frm_atualiza_pacote.h) over AtualizadorSchemas, its log list showing the
// steps and the schema files installed.
#pragma once

#include "atualiza_schemas.h"
#include "frm_atualiza_pacote.h"

namespace zorv {

class TFrmAtualizaESocialSchema : public TFrmAtualizaPacoteDe<AtualizadorSchemas> {
public:
    TFrmAtualizaESocialSchema(TDmConexaoSql& dm, const QByteArray& chaveCifra, QWidget* parent = nullptr)
        : TFrmAtualizaPacoteDe(dm, QStringLiteral("FrmAtualizaESocialSchema"), textos_atualiza_schemas::kTitulo,
                               chaveCifra, parent) {}
};

}  // namespace zorv

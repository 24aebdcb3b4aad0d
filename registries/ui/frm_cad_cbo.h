// TFrmCadCbo: "Cadastro CBO", the occupation codes (CODIGO_CBO), keyed by
// the code the clerk types. The caller sets pCon, psql (the record
// statement, ":p1" the code) and pCodigo ("-1" for none), calls Executar and
// frees it.
#pragma once

#include "cad_funcoes.h"
#include "frm_cadastro.h"

namespace zorv {

struct ContextoTela;

class TFrmCadCbo : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadCbo(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    QString psql;
    QString pCodigo = QStringLiteral("-1");

    CadCbo regras;

public slots:
    void FormShow() override;
};

}  // namespace zorv

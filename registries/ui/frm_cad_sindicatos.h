// TFrmCadSindicatos: the unions, with their contributions and address; the
// CEP button fills the address from the postal-code service. The caller
// sets pCon and pCodigo (-1 for none), calls Executar and frees it.
#pragma once

#include "busca_cep.h"
#include "cad_sindicatos.h"
#include "frm_cadastro.h"

#include <memory>

class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmCadSindicatos : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadSindicatos(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pCodigo = -1;

    CadSindicatos regras;
    // The postal-code service (the configured web service; tests replace
    // it).
    std::unique_ptr<ServicoCep> servicoCep;

    QToolButton* btCep = nullptr;

public slots:
    void FormShow() override;
    void btCepClick();

protected:
    void MontaPaginas() override;
};

}  // namespace zorv

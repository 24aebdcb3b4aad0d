// TFrmCadInss and TFrmCadIrrf: "Tabela e informações INSS" / "IRRF", one
// version as a header on the page "A partir de" with its brackets in the
// embedded detail grid. The caller sets pCon, calls Executar and frees it.
#pragma once

#include "cad_inss_irrf.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrm_cadaux;

// What the two screens share: the header's editors, the brackets grid and
// Shift+Tab from the grid back to the header.
class TFrmCadTabelaImposto : public TFrmCadastro {
    Q_OBJECT
public:
    TFrm_cadaux* Frm_cadaux = nullptr;

protected:
    TFrmCadTabelaImposto(CadTabelaImposto& regras, QWidget* pai);
    void MontaPaginas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    CadTabelaImposto& tabela_;
};

class TFrmCadInss : public TFrmCadTabelaImposto {
    Q_OBJECT
public:
    explicit TFrmCadInss(QWidget* pai = nullptr);
    CadInss regras;
};

class TFrmCadIrrf : public TFrmCadTabelaImposto {
    Q_OBJECT
public:
    explicit TFrmCadIrrf(QWidget* pai = nullptr);
    CadIrrf regras;
};

}  // namespace zorv

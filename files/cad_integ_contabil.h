// The accounting integration rows ("Integração contábil", FO_INT_CONTABIL):
// per company, the debit and credit accounts and the history of the entries
// that no rubric gives (employer INSS, third parties, SAT and RAT), whose
// amounts the GPS run writes. TFrmCadIntegContabil (ui/) is the screen; the
// accounts come from its two chart-of-accounts look-ups.
#pragma once

#include "declaracao_tela.h"

#include <functional>
#include <utility>

namespace zorv {

const DeclaracaoTela& DeclaracaoIntegContabil();

class CadIntegContabil : public RegrasCadastro {
public:
    explicit CadIntegContabil(ControladorRegistro* dados);

    // The kinds of entry of the "Descrição" list.
    static std::vector<OpcaoCampo> Tipos();

    // The debit and credit accounts the screen's look-ups hold (0: none).
    std::function<std::pair<int, int>()> contasEscolhidas;

    bool Abre() override;
    void NovoRegistro() override;
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;
};

}  // namespace zorv

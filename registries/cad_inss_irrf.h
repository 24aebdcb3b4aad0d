// The INSS and IRRF tables ("Tabela e informações INSS" / "IRRF"): each
// version is valid from a year and month on, shared by every company, with
// its brackets as a detail set read, written and deleted with it and listed
// by ascending limit. TFrmCadInss and TFrmCadIrrf (ui/frm_cad_inss_irrf.h)
// are the screens.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoInss();
const DeclaracaoTela& DeclaracaoIrrf();

// The shared rules of both tables; the brackets controller is a child of
// the header's, so that it lives as long as the header does.
class CadTabelaImposto : public RegrasRegistro {
public:
    // Attaches the brackets as a detail set and names the text of a second
    // version of the same year and month.
    void Configura() override;

    ControladorRegistro* faixas() const { return faixas_; }
    // The header field the focus goes back to from the brackets grid.
    QString campoVolta() const { return campoVolta_; }
    // Shift+Tab in the brackets grid goes back to the header while the grid
    // is empty or on its first row, from the first `colunasVolta` visible
    // columns only.
    bool VoltaAoCabecalho(int linha, int quantidade, int coluna) const;
    // The bracket columns the grid shows, in order.
    QStringList colunasGrade() const { return colunasGrade_; }

    static inline const QString kJaExiste = QStringLiteral("Ano e mês já existente, verifique seu cadastro.");

protected:
    struct Faixas {
        QString sql, tabela, chaveMestre, restricao, campoVolta;
        std::vector<CampoTela> campos;  // the grid's columns
        int colunasVolta = 1;
    };
    CadTabelaImposto(ControladorRegistro* dados, const DeclaracaoTela& d, Faixas f);

private:
    ControladorRegistro* faixas_;
    Faixas def_;
    QString campoVolta_;
    QStringList colunasGrade_;
};

class CadInss : public CadTabelaImposto {
public:
    explicit CadInss(ControladorRegistro* dados);
};

class CadIrrf : public CadTabelaImposto {
public:
    explicit CadIrrf(ControladorRegistro* dados);
};

}  // namespace zorv

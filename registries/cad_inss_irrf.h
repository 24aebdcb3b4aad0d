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
    // Refuses a month outside 1 to 12 or a year outside 1900 to 2100 with a
    // message naming the field, before the engine's own check.
    bool AntesDeGravar() override;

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
    static inline const QString kMesInvalido = QStringLiteral("O campo \"Mês\" deve ser um mês de 1 a 12.");
    static inline const QString kAnoInvalido = QStringLiteral("O campo \"Ano\" deve ser um ano de 1900 a 2100.");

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
    // The family allowance's second tier left empty is stored as zero.
    bool AntesDeGravar() override;
};

class CadIrrf : public CadTabelaImposto {
public:
    explicit CadIrrf(ControladorRegistro* dados);
    // The monthly reduction needs all four of its values or none, and its
    // upper limit not below the exempt one.
    bool AntesDeGravar() override;

    static inline const QString kReducaoIncompleta =
        QStringLiteral("A redução do imposto precisa dos quatro valores: \"Imposto zero até\", \"Redução até\", "
                       "\"Parcela da redução\" e \"% do rendimento\"; preencha todos ou deixe todos vazios.");
    static inline const QString kReducaoLimites =
        QStringLiteral("O campo \"Redução até\" não pode ser menor que \"Imposto zero até\".");
};

}  // namespace zorv

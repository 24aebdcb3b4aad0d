// Seniority brackets ("Anuênio, biênio, quinquênio"): the working company's
// one-year, two-year and five-year brackets (FO_ANUENIO, FO_BIENIO,
// FO_QUINQUENIO), one table per page, each listed by FAIXA. A new bracket
// takes the highest FAIXA + 1 of its own table and company.
// TFrmCadAnuenio (ui/frm_cad_anuenio.h) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoAnuenio();

class CadAnuenio : public RegrasRegistro {
public:
    explicit CadAnuenio(ControladorRegistro* dados);

    // The pages, in order: "Anuênio", "Biênio", "Quinquênio".
    static QStringList Paginas();
    static QString Tabela(int pagina);  // FO_ANUENIO, FO_BIENIO, FO_QUINQUENIO

    void Configura() override;
    bool Abre() override;
    // The statement, table and company of the page shown (the session's
    // company, known from the opening on).
    void DefineTabela();
    // Reopens the list on the table of a page (0 to 2).
    bool MostraPagina(int pagina);
    int pagina() const { return pagina_; }

    void NovoRegistro() override;
    bool AntesDeGravar() override;

private:
    int pagina_ = 0;
};

}  // namespace zorv

// Unions (FO_SINDICATOS) with their contributions and address, and the
// municipalities (MUNICIPIOS) with their look-up dialog.
// TFrmCadSindicatos, TFrmCadMunicipios and TFrmConsultaMunicipio (ui/) are
// the screens.
#pragma once

#include "municipios.h"
#include "regras_registro.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace zorv {

class ServicoCep;

const DeclaracaoTela& DeclaracaoSindicatos();
const DeclaracaoTela& DeclaracaoMunicipios();

class CadSindicatos : public RegrasRegistro {
public:
    explicit CadSindicatos(ControladorRegistro* dados);

    // The month of the collective agreement must be 1 to 12; a CNPJ with
    // no digit is stored empty.
    bool AntesDeGravar() override;

    // The postal-code button: fills the address from the CEP typed (the
    // record goes into edit); false when nothing was filled.
    bool BuscaCep(ServicoCep& servico);
};

class CadMunicipios : public RegrasRegistro {
public:
    explicit CadMunicipios(ControladorRegistro* dados);
};

// The municipality look-up ("Consulta municípios"): the towns of a state,
// type-ahead on the name.
class ConsultaMunicipio {
public:
    explicit ConsultaMunicipio(QSqlDatabase db = QSqlDatabase());

    // The towns of the state; false ("Informe o estado") without one.
    bool Abre(const QString& uf);
    const std::vector<Municipio>& linhas() const { return linhas_; }

    int atual = -1;
    // Typing: the first town whose name starts with the text, ignoring
    // case but not accents; the current row stays when none does.
    int Posiciona(const QString& texto);

    // Enter or a double click on the current row.
    int pcmucod = 0;
    QString pcmunome;
    bool Escolhe();

private:
    QSqlDatabase db_;
    std::vector<Municipio> linhas_;
};

}  // namespace zorv

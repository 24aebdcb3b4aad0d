// The actions of the embedded detail grid TFrm_cadaux over its detail set
// (the owner's detail controller): include, alter, save, cancel and delete
// with the grid's own notices and questions.
#pragma once

#include "controlador_registro.h"

namespace zorv {

class AcoesCadAux {
public:
    explicit AcoesCadAux(ControladorRegistro* dados = nullptr) : dados_(dados) {}
    // DsDadosAux: the detail set the grid shows.
    void DefineDados(ControladorRegistro* dados) { dados_ = dados; }
    ControladorRegistro* dados() const { return dados_; }

    bool Incluir();   // appends a row
    bool Alterar();   // "Selecione o registro a ser alterado." without a row
    bool Gravar();    // posts when editing
    bool Cancelar();  // asks, default No
    bool Excluir();   // asks, default No; deletes at once
    // Incluir, Alterar and Excluir while closed or browsing; Gravar and
    // Cancelar while editing.
    ControladorRegistro::Botoes botoes() const;

private:
    ControladorRegistro* dados_;
};

}  // namespace zorv

// Materials, uniforms and protective equipment ("Materiais, uniformes e
// epi"): the FO_MATERIAL rows of the current company, and their printed
// list. TFrmCadMateriais (ui/frm_cad_materiais.h) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

class TRelatorios;

const DeclaracaoTela& DeclaracaoMateriais();

class CadMateriais : public RegrasRegistro {
public:
    explicit CadMateriais(ControladorRegistro* dados);

    // A new row belongs to the session's company.
    void NovoRegistro() override;
    // The search lists the current company's materials only.
    QVariantList ValoresBusca() const override;

    // The printed list's choices, in the order the "Tipo" group shows them.
    enum class Lista { Ambos, Materiais, Epi };
    static QStringList TextosLista();
    // "A", "M", "E" and the list's title.
    static QString Filtro(Lista l);
    static QString Titulo(Lista l);
    static inline const QString kModelo = QStringLiteral("fo_materiais_epi.fr3");
    // Prints the list of the session's company and establishment through the
    // report host into its preview; false when the template is missing
    // ("Relatório não encontrado.") or fails.
    static bool Imprime(TRelatorios& host, Lista l, const Sessao& s);
};

}  // namespace zorv

// Work-accident communications ("CAT - Comunicação de Acidente de Trabalho")
// of one employee (FO_CAT): the accident and its place, the medical
// certificate and two witnesses, one communication at a time, and the
// printed communication. TFrmCadCat (ui/frm_cad_cat.h) is the screen; the
// employee registry opens it with the employee.
#pragma once

#include "regras_registro.h"

#include <functional>

namespace zorv {

class TRelatorios;

const DeclaracaoTela& DeclaracaoCat();

class CadCat : public RegrasRegistro {
public:
    explicit CadCat(ControladorRegistro* dados);

    int pIdFuncionario = -1;

    static inline const QString kModelo = QStringLiteral("fo_cat.fr3");
    static inline const QString kTitulo = QStringLiteral("Comunicação de Acidente de Trabalho - CAT");

    // The place types of "Tipo local acidente" (code, text).
    static std::vector<OpcaoCampo> TiposLocal();

    // A new communication: initial, by the company's initiative, not
    // rectifying, no death, police report, hospitalisation or leave.
    void NovoRegistro() override;
    // The place type's text and the employee go with the row; a row needs
    // the employee the screen was opened for.
    bool AntesDeGravar() override;
    // The search lists this employee's communications only.
    QVariantList ValoresBusca() const override;

    // The town of the state in UF, picked by `dialogo` (its code, 0 when
    // none): without one, "Informe o estado" and the focus on UF.
    using DialogoMunicipio = std::function<int(const QString& uf)>;
    bool PesquisaMunicipio(const DialogoMunicipio& dialogo);
    QString NomeDoMunicipio() const;

    // The generating situations of the list (code, description).
    std::vector<OpcaoCampo> SituacoesGeradoras() const;

    // Prints the current communication; false when the template is
    // missing ("Relatório não encontrado.") or fails.
    bool Imprime(TRelatorios& host) const;
};

}  // namespace zorv

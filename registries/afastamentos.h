// The leaves of one employee (FO_FUNCIONARIOS_AFAST): start, return day
// (empty while the leave is open) and reason, the condition code the
// calculation and the reports read for a month. For a self-employed person
// (categories 701 and 711) the same screen records the inactive periods,
// stored with reason 99; saving one also removes that person's monthly
// results of the working month, in the same transaction. TFrmAfastamentos
// (ui/) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoAfastamentos();

inline constexpr int kMotivoInativo = 99;

class CadAfastamentos : public RegrasRegistro {
public:
    explicit CadAfastamentos(ControladorRegistro* dados);

    int pIdFuncionario = -1;
    // Inactivation of a self-employed person: every saved row gets reason
    // 99 and the reason is not offered.
    bool pInativar = false;

    // The text of a reason code ("Auxílio doença"); empty when unknown.
    static QString TextoMotivo(int motivo);
    // The reasons the list offers (2 to 7).
    static std::vector<OpcaoCampo> Motivos();
    // "Autônomo - Inativar" in the inactivation mode, else "Afastamentos".
    QString Titulo() const;

    bool Abre() override;
    void NovoRegistro() override;
    // Reason 99 in the inactivation mode; the return day after the start.
    bool AntesDeGravar() override;

private:
    // Inside the save: the working month's monthly results of an inactivated
    // person go with it.
    void removeResultadosDoMes(QSqlDatabase db, const QVariantMap& linha) const;
};

}  // namespace zorv

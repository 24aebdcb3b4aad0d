// Departments, service takers and construction works (FO_DEPARTAMENTOS, told
// apart by the SEFIP code DEPPRI), and the service invoices issued to the
// takers with the INSS withheld on them (FO_NOTAS_SERVICO).
// TFrmCadDepartamento and TFrmCadNotasTomadoras (ui/) are the screens.
#pragma once

#include "moeda.h"
#include "regras_registro.h"

#include <QDate>

#include <functional>
#include <optional>

namespace zorv {

const DeclaracaoTela& DeclaracaoDepartamento();
const DeclaracaoTela& DeclaracaoNotasTomadoras();

class CadDepartamento : public RegrasRegistro {
public:
    explicit CadDepartamento(ControladorRegistro* dados);

    // The complementary data (address, inscription, rates) concern every
    // code but 115.
    static bool TemDadosComplementares(const QVariant& codigoSefip);

    // The text of the lotation look-up; when set, a save takes the lotation
    // from it (its number, 0 when empty or not a number).
    std::function<QString()> textoLotacao;

    // A new row: the working company, an ordinary department (115) with a
    // CNPJ inscription.
    void NovoRegistro() override;
    // The warning on missing complementary data, the lotation, the check
    // that a code-150 taker has a lotation of its own, and the department
    // code drawn from GEN_DEPCOD on insert.
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;
};

class CadNotasTomadoras : public RegrasRegistro {
public:
    explicit CadNotasTomadoras(ControladorRegistro* dados);

    // The working month and the company whose invoices are kept.
    int pEmpresa = -1;
    int pAno = 0;
    int pMes = 0;

    // Opens the statement on no invoice of pEmpresa.
    bool Abre() override;
    void NovoRegistro() override;
    // The issue date must fall within the working month.
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;

    // "Valor Inss Retido": base x withholding percentage / 100, rounded to
    // cents; nothing while either is empty.
    std::optional<Moeda> Retido() const;
    static Moeda Retido(Moeda base, Moeda percentual);

    // First and last day of the working month.
    QDate InicioMovimento() const { return QDate(pAno, pMes, 1); }
    QDate FimMovimento() const { return InicioMovimento().addMonths(1).addDays(-1); }
};

}  // namespace zorv

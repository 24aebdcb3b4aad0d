// The manual termination ("Rescisão Manual"): the departure of one employee
// with its date and reason, written to FO_FUNCIONARIOS_RESC without any
// calculation. The row is the same the calculated termination writes, so
// it counts as a termination wherever that table is read (the employee's
// condition, the reports and the files). TFrmCadRescisao (ui/) is the
// screen; the employee registry's "Desligamento (sem cálculo)" opens it.
#pragma once

#include "regras_registro.h"

#include <QDate>
#include <QMap>

#include <functional>

namespace zorv {

const DeclaracaoTela& DeclaracaoRescisaoManual();

class CadRescisao : public RegrasRegistro {
public:
    explicit CadRescisao(ControladorRegistro* dados);

    int pIdFuncionario = -1;
    // The day the row is recorded on (its DT_MOVIMENTO).
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // Reasons from this code on belong to the calculated termination only.
    static constexpr int kPrimeiroMotivoExcluido = 17;

    // The reasons offered (codes below 17), each as "07 - Description".
    std::vector<std::pair<int, QString>> Motivos() const;
    static QString TextoItem(int codigo, const QString& descricao);
    // Every reason's description by its code.
    QMap<int, QString> DescricoesMotivos() const;

    bool Abre() override;
    void NovoRegistro() override;
    // A manual departure has no notice, payment or projection of its own:
    // those dates are the departure's, the amounts 0 and the movement today.
    bool AntesDeGravar() override;
};

}  // namespace zorv

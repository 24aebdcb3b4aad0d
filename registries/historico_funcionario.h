// The dated histories of an employee: salary (FO_F_SALARIO), function
// (FO_F_FUNCAO), department (FO_F_DEPARTAMENTO) and schedule grade
// (FO_F_HORARIO_GRADE). A change is a new row from its date on; the value in
// force at a date is the newest row dated on or before it. One rules class
// serves the four dialogs (TFrmSalarios, TFrmFuncoes, TFrmDepartamentos,
// TFrmHorarioGrade), which the employee registry opens from its boxes; each
// row is saved at once, also for an employee still being included (under
// the id the registry already drew).
#pragma once

#include "regras_registro.h"

#include <QDate>

#include <functional>
#include <utility>
#include <vector>

namespace zorv {

enum class TipoHistorico { Salario, Funcao, Departamento, HorarioGrade };

const DeclaracaoTela& DeclaracaoHistorico(TipoHistorico tipo);
// The dialog's class name ("TFrmSalarios" ...).
QString ClasseHistorico(TipoHistorico tipo);

// The refusal of a date after the open month.
inline const QString kForaDoMovimento = QStringLiteral("Data fora do movimento aberto, operação não permitida.");
// The refusal naming the open month and the last date it takes:
// "... não permitida. Movimento aberto: 05/2024 (datas até 31/05/2024)."
QString TextoForaDoMovimento(const QDate& movimento);

class HistoricoFuncionario : public RegrasRegistro {
public:
    HistoricoFuncionario(TipoHistorico tipo, ControladorRegistro* dados);

    TipoHistorico tipo() const { return tipo_; }

    // ---- Set by the employee registry ----------------------------------
    int pIdFuncionario = -1;
    // The company whose functions, departments or grades may be chosen.
    int pEmpresa = -1;
    // First day of the working month shown by the registry.
    QDate pMesAtivo;
    // The employee record is being included.
    bool pIncluindo = false;
    // The admission typed on the employee registry (read from the employee
    // when not given): the date of an employee's first row.
    QDate pAdmissao;

    // The code chosen in the function or department look-up (0 none); a
    // save takes it into the row.
    std::function<int()> codigoEscolhido;

    int empresa() const;
    // The notice of the first tab.
    QString Aviso() const;
    // The column the clerk chooses or types (SALARIO, CARCOD, ...).
    QString campoValor() const;
    // The column that takes the focus on the automatic first row.
    QString campoFoco() const;

    void Configura() override;
    // Opens the employee's rows, then AposAbrir.
    bool Abre() override;
    // Stands on the row in force at the end of pMesAtivo's month (the
    // newest when none is); for an employee being included without rows,
    // starts a new row dated the admission (pMesAtivo's first day when it
    // is unknown) with the focus on the value.
    void AposAbrir();
    // Binds the employee to the statement.
    void DefineFuncionario();

    // The save of the function and department dialogs: the look-up's
    // choice goes into the row first (so the required check sees it).
    void CopiaEscolhido();
    bool Gravar();

    void NovoRegistro() override;
    // The open-month rule, the employee, the chosen code (of the company).
    bool AntesDeGravar() override;

    // The row (in the controller's order) in force at `data`; -1 without
    // rows.
    int LinhaEmVigor(const QDate& data) const;

    // The company's grades: id and "id - descrição".
    std::vector<std::pair<int, QString>> Grades() const;

    static QDate FimDoMes(const QDate& d) { return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1); }

private:
    TipoHistorico tipo_;
};

}  // namespace zorv

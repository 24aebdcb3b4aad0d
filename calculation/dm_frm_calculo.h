// TDmFrmCalculo: the data of the calculation screen. The employee list of
// the working month with its ticks, the ticks kept while the list is
// reopened, the calculated rows of one employee, movement and month, and the
// company's model rubrics. Works on one named connection and throws
// ErroBanco; the screen shows the errors.
#pragma once

#include "banco.h"
#include "moeda.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace zorv {

// One row of the employee list (FO_FUNCIONARIOS_ATIVOS with the employee's
// registration and eSocial columns).
struct FuncionarioCalculo {
    int OUT_ID_FUNCIONARIO = 0;
    QString OUT_NOME;
    QString OUT_FUNCAT;
    int OUT_COND = 0;
    QString FUNMAT;
    QString FUNCAT;
    int EMP_ATIVA_ESOCIAL = 0;
    std::optional<int> ESOCIAL_QUALIF_CAD;
    bool Selecionado = false;

    int Selqtde() const { return Selecionado ? 1 : 0; }
    QString vDESCRICAO() const;
    // Drawn in red: the company sends eSocial and the registration data of
    // the employee were not qualified.
    bool qualificacaoIncompleta() const { return EMP_ATIVA_ESOCIAL == 1 && ESOCIAL_QUALIF_CAD.value_or(-1) == 0; }
};

// One row of FO_FOLHAPAG as the result grid shows it.
struct LinhaCalculada {
    int MOVIMENTO = 0;
    int CODIGO = 0;
    QString NOME;
    std::optional<Moeda> REFERENCIA, PROVENTOS, DESCONTOS, OUTROS;
    int LANCAMENTO = 0;
    int ID_EVENTOS_CALCULADOS = 0;
    int ORDEM = 0;
    QString LOGHIS;

    // "I" for informative rows (ORDEM 2, 4, 8), "L" for an entered event.
    QString ehLANC() const;
};

class TDmFrmCalculo {
public:
    explicit TDmFrmCalculo(const QString& conexao);

    QSqlDatabase db() const { return QSqlDatabase::database(conexao_, false); }
    const QString& conexao() const { return conexao_; }

    // Gives the company the model rubrics it lacks when it has fewer than 150
    // (eventos_modelo.h).
    void VerificaCadastroEventos(int empresa);

    // The employees of the establishment in the month of `data` (every one
    // admitted by the month's end and not terminated before it), by name;
    // every row unticked. With `numeroCartao` FUNMAT shows the time-clock
    // card number (FUNCRT) in place of the registration number.
    void AbreFuncionarios(int filial, const QDate& data, bool numeroCartao = false);
    std::vector<FuncionarioCalculo> cdsFuncionarios;
    // Number of ticked employees.
    int Seltotal() const;
    // Index of an employee in the list, -1 when absent.
    int IndiceFuncionario(int id) const;

    // cdsFuncionariosClone: the ticks by employee, kept while the list is
    // reopened.
    void GuardaSelecao();
    void RestauraSelecao();

    // The rows of FO_FOLHAPAG of one employee, movement and month, by ORDEM
    // and code.
    std::vector<LinhaCalculada> AbreCalculados(int funcionario, int movimento, int ano, int mes);

    // The latest payment date stored for a movement of the company's month.
    std::optional<QDate> UltimaDataPagamento(int empresa, int movimento, int ano, int mes);
    // The company's pay day of the movement (FOLHA_DIA_MENSAL for 1,
    // FOLHA_DIA_ADIAN for 2); 0 when empty.
    int DiaPagamentoEmpresa(int empresa, int movimento);

    // Establishments the user chose for the company runs (FILIAIS_SEL).
    int FiliaisSelecionadas(int usuario);

private:
    QString conexao_;
    QHash<int, bool> cdsFuncionariosClone_;
};

}  // namespace zorv

// The selection batch (FO_CALCULAR) and the runs that hand it to the
// calculation procedures.
//
// A run draws one batch id from GEN_ID_FO_CALCULAR and, inside ONE
// transaction, computes the employees one after the other: the employee's
// row is written into the batch, the procedure runs on the batch, the row is
// removed. Between two employees the run reports its progress and may be
// cancelled. Any error or a cancellation rolls the whole transaction back,
// so the database is left as it was; the batch is deleted afterwards in
// every case. Different runs draw different ids, so batches of several
// desktops never mix.
#pragma once

#include "banco.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace zorv {

// The procedures a batch run executes.
enum class ProcedimentoLote {
    Mensal,        // FO_SP_CALCULO_MENSAL
    Adiantamento,  // FO_SP_CALCULO_ADIANTAMENTO
    Decimo1,       // FO_SP_CALCULO_13_1P
    Decimo2,       // FO_SP_CALCULO_13_2P
};

// Name of the procedure in the database.
QString NomeProcedimento(ProcedimentoLote p);
// True when the procedure exists in the database.
bool ProcedimentoExiste(QSqlDatabase db, const QString& nome);

struct FuncionarioLote {
    int id = 0;
    QString nome;
};

struct PedidoLote {
    ProcedimentoLote procedimento = ProcedimentoLote::Mensal;
    int ano = 0;
    int mes = 0;
    QDate dataCalculo;             // IN_DT_CALCULO (payment date; 2nd instalment: last day of the month)
    QDate dataAviso;               // IN_DT_AVISO of the monthly run
    bool salarioMaternidade = false;  // IN_SALARIO_MATERNIDADE of the advance
    int mesesConsiderar = 11;      // IN_MES_CALC of the 1st instalment
    // The employees, in order. Ignored when `empresasSelecionadas`.
    std::vector<FuncionarioLote> funcionarios;
    // Every employee of the establishments the user chose (FILIAIS_SEL),
    // through FO_SP_CALCULAR_EMPRESA.
    bool empresasSelecionadas = false;
    int usuario = 0;
};

struct ResultadoLote {
    enum class Situacao { Concluido, Cancelado, Erro };
    Situacao situacao = Situacao::Concluido;
    QString erro;        // the database's text when situacao is Erro
    int calculados = 0;  // employees computed (0 after a rollback)
    int idLote = 0;      // the batch id drawn (0 when none was drawn)
    bool ok() const { return situacao == Situacao::Concluido; }
};

// Progress: `indice` employees done out of `total`; `nome` is the one being
// computed now (empty at the end).
using ProgressoLote = std::function<void(int indice, int total, const QString& nome)>;

// Runs the batch on `db` (which must not be inside a transaction). Never
// throws: an error comes back in the result. `cancelar`, when given, is read
// between employees.
ResultadoLote ExecutaLote(QSqlDatabase db, const PedidoLote& pedido, const ProgressoLote& progresso = {},
                          const std::atomic<bool>* cancelar = nullptr);

// The shared protocol for the report and file screens: draws a batch id,
// writes one row per employee, runs `trabalho` with the id, all in one
// transaction on `db`, and deletes the batch afterwards, also when something
// failed (the error is rethrown as ErroBanco).
void ComLoteDeFuncionarios(QSqlDatabase db, const std::vector<int>& funcionarios,
                           const std::function<void(int idLote)>& trabalho);

// Deletes every row of a batch (nothing for an id of 0 or less).
void ApagaLote(QSqlDatabase db, int idLote);

// Undo of a movement for the employees, in one transaction: the rows of the
// movement in the month (except 966 and 967), for the advance also the
// month's monthly rows, and the movement's rows of the following month.
// `antesDeApagar`, when given, runs first for each employee inside the same
// transaction (the vacation undo removes its period rows there). Throws
// ErroBanco; nothing is kept on failure.
void DescalculaMovimento(QSqlDatabase db, int movimento, int ano, int mes, const std::vector<int>& funcionarios,
                         const std::function<void(QSqlDatabase, int funcionario)>& antesDeApagar = {});

}  // namespace zorv

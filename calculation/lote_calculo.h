// The runs that hand the selection batch (FO_CALCULAR, frame/lote_selecao.h)
// to the calculation procedures.
//
// A run first marks the company's month as being calculated (TravaCalculo;
// over the chosen establishments, the month of each of their companies):
// a second desktop that starts a run of the same month is told at once that
// another user is calculating, instead of waiting for the first run and
// then failing on its rows. Inside ONE transaction it then computes the
// employees in blocks (TamanhoBlocoLote): each block is written into a
// batch of its own id, the procedure runs once on that batch, and the batch
// is removed. Between two blocks the run reports its progress and may be
// cancelled. Any error or a cancellation rolls the whole transaction back,
// so the database is left as it was; the run's batches are deleted
// afterwards. An error names the employee it happened on, in Portuguese
// (a failed block is run again one employee at a time to find him); the
// database's own text goes to the log.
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

struct FuncionarioLote {
    int id = 0;
    QString nome;
};

struct PedidoLote {
    ProcedimentoLote procedimento = ProcedimentoLote::Mensal;
    int empresa = 0;               // the company whose month is marked as being calculated
    int ano = 0;
    int mes = 0;
    QDate dataCalculo;             // IN_DT_CALCULO (payment date; 2nd instalment: its IRRF payment date)
    QDate dataAviso;               // IN_DT_AVISO of the monthly run
    bool salarioMaternidade = false;  // IN_SALARIO_MATERNIDADE of the advance
    int mesesConsiderar = 11;      // IN_MES_CALC of the 1st instalment
    // The employees, in order. Ignored when `empresasSelecionadas`.
    std::vector<FuncionarioLote> funcionarios;
    // Every employee of the establishments the user chose (FILIAIS_SEL),
    // through FO_SP_CALCULAR_EMPRESA.
    bool empresasSelecionadas = false;
    int usuario = 0;
    // Employees per procedure call; 0 lets TamanhoBlocoLote choose.
    int tamanhoBloco = 0;
};

// The largest block of a run: one call for 50 employees costs about what
// one call for the whole list costs, and the screen still moves.
constexpr int kBlocoLoteMaximo = 50;
// Employees per call for a list of `total`: `pedido` when positive, else a
// twentieth of the list, at least 1 and at most kBlocoLoteMaximo.
int TamanhoBlocoLote(int total, int pedido = 0);

struct ResultadoLote {
    enum class Situacao { Concluido, Cancelado, Erro };
    Situacao situacao = Situacao::Concluido;
    QString erro;        // what the clerk reads when situacao is Erro (Portuguese)
    QString erroBanco;   // the database's own text (also logged)
    FuncionarioLote funcionario;  // the employee the run failed on (id 0: none)
    int calculados = 0;  // employees computed (0 after a rollback)
    int idLote = 0;      // the batch id drawn (0 when none was drawn)
    bool ok() const { return situacao == Situacao::Concluido; }
};

// Progress: `indice` employees done out of `total`; `nome` is the first of
// the block being computed now (empty at the end).
using ProgressoLote = std::function<void(int indice, int total, const QString& nome)>;

// Runs the batch on `db` (which must not be inside a transaction). Never
// throws: an error comes back in the result. `cancelar`, when given, is read
// between blocks.
ResultadoLote ExecutaLote(QSqlDatabase db, const PedidoLote& pedido, const ProgressoLote& progresso = {},
                          const std::atomic<bool>* cancelar = nullptr);

// "Outro usuário está calculando este mês. ..."
extern const QString kTextoOutroUsuarioCalculando;

// Marks "company E is calculating month M/Y" for as long as it lives, on
// the attachment of `db`: an uncommitted row of SI_PARAMETROS in a
// transaction of its own that never waits. A second mark of the same
// company and month, from any attachment, fails at once with
// kTextoOutroUsuarioCalculando (ErroBanco without SQLCODE). The row is
// never committed: it disappears when the mark ends, and also when the
// program dies or the connection is lost, so nothing of it remains.
class TravaCalculo {
public:
    TravaCalculo(QSqlDatabase db, int empresa, int ano, int mes);
    ~TravaCalculo();
    TravaCalculo(const TravaCalculo&) = delete;
    TravaCalculo& operator=(const TravaCalculo&) = delete;

private:
    unsigned int banco_ = 0;
    unsigned int transacao_ = 0;
};

// "O cálculo parou no funcionário ANA. <motivo> Nenhum funcionário
// foi alterado." (`acao`: "cálculo", "descálculo").
QString TextoFalhaFuncionario(const QString& acao, const FuncionarioLote& f, const QString& motivo);

// Undo of a movement for the employees, in one transaction under the
// month's mark: the rows of the movement in the month (except 966 and 967),
// for the advance also the month's monthly rows, and the movement's rows of
// the following month. `antesDeApagar`, when given, runs first for each
// employee inside the same transaction (the vacation undo removes its
// period rows there). Throws ErroBanco with the clerk's text naming the
// employee (the database's text is logged); nothing is kept on failure.
void DescalculaMovimento(QSqlDatabase db, int empresa, int movimento, int ano, int mes,
                         const std::vector<FuncionarioLote>& funcionarios,
                         const std::function<void(QSqlDatabase, int funcionario)>& antesDeApagar = {});

}  // namespace zorv

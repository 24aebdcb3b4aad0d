// The salary-credit file run: the net pays (event 905) of one kind of
// calculation of the working month of the employees of one establishment,
// paid by credit to a current account, debited to that establishment's
// account, written by TCnab240 to
//   PastaArquivosFolha()/CNAB_240_<first day of the month, ddmmyyyy>_<movement>_<file sequence>.TXT
// (with "_EST" + the establishment's code before ".TXT" when the company has
// several establishments). The file sequence (header positions 158-163) is
// kept per company and bank in SI_PARAMETROS and goes up by one with each
// file written. Every refusal and the outcome go through the message layer,
// in this order: payment date, all establishments chosen, the
// establishment's bank, account and agreement, no credit, payees without
// bank data, a record that cannot be built, a file of the same month,
// movement and establishment already in the folder (a question), replacing
// an existing file (a question), the save, and the employees with a net pay
// left out because they are not paid by credit to an account.
#pragma once

#include "banco.h"
#include "cnab240.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace zorv::cnab240 {

// Movement codes of the four calculation options.
enum Movimento { Mensal = 1, Adiantamento = 2, PrimeiraParcela13 = 131, SegundaParcela13 = 132 };

// The option of the screen (0..3) as its movement code.
int MovimentoDaOpcao(int opcao);

struct PedidoCredito {
    int empresa = 0;
    int filial = 0;  // the working establishment; -1 (all) is refused
    int ano = 0;
    int mes = 0;
    int movimento = Mensal;
    QDate pagamento;
    QString pasta;   // empty: PastaArquivosFolha()
};

struct ResultadoCredito {
    enum class Situacao {
        Recusado,     // no payment date, all establishments, or the establishment's bank data missing
        SemCredito,   // nothing to credit: no file
        Pendente,     // payees without bank, agency or account: no file
        Erro,         // a record could not be built or the save failed: no file
        Cancelado,    // the clerk cancelled the run or chose not to replace an existing file: no file
        Gerado,
    };
    Situacao situacao = Situacao::Recusado;
    QString caminho;
    int creditos = 0;
    int sequencia = 0;  // the file's sequence number

    // Whether the credit list is printed after the run.
    bool imprimeLista() const { return situacao == Situacao::Gerado || situacao == Situacao::SemCredito; }
};

// The file's name (without folder): the sequence with six digits;
// `estabelecimento` > 0 adds "_EST" and that establishment code.
QString NomeArquivo(int ano, int mes, int movimento, int sequencia, int estabelecimento = 0);

// The SI_PARAMETROS row that keeps the last file sequence of a company and
// bank (the bank's compensation code).
QString ParametroSequencia(int empresa, const QString& banco);
// The last sequence written for the company and bank (0 before the first
// file). Throws ErroBanco.
int UltimaSequencia(QSqlDatabase db, int empresa, const QString& banco);

// (done, total, text): the credits laid out so far; the text names the payee.
using Progresso = std::function<void(int feito, int total, const QString& texto)>;

// What the reading and the laying out of a run leave: the first refusal met,
// or the file's records ready to be written.
struct PreparoCredito {
    enum class Etapa {
        SemData, TodosEstabelecimentos, ErroLeitura, SemBanco, SemConta, SemConvenio, SemCredito, Pendentes,
        ErroRegistro, Interrompido, Pronto,
    };
    Etapa etapa = Etapa::SemData;
    std::optional<ErroBanco> erroLeitura;
    QString mensagemRegistro;  // ErroRegistro: the record's message and the reason
    QStringList pendentes;     // Pendentes: the payees' names
    // The employees with a net pay who are not paid by credit to an
    // account (named with matrícula and amount once the run ends).
    QStringList foraDoArquivo;
    TCnab240 cnab;             // Pronto: the records up to the last segment A
    QString banco;             // the establishment's bank (its sequence's row)
    int estabelecimento = 0;   // the code the file's name carries (0: none)
    int sequencia = 0;
    int creditos = 0;
};

// Reads in one transaction and lays out the records; shows nothing, so it
// may run on a worker's attachment. `cancelar` is read between credits.
PreparoCredito PreparaCredito(QSqlDatabase db, const PedidoCredito& pedido, const Progresso& progresso = {},
                              const std::atomic<bool>* cancelar = nullptr);
// Shows the preparation's refusal, or asks about an existing file, writes it
// and keeps its number.
ResultadoCredito ConcluiCredito(QSqlDatabase db, const PedidoCredito& pedido, PreparoCredito& preparo);

// Runs the file (PreparaCredito then ConcluiCredito); shows every message.
ResultadoCredito GeraArquivoCredito(QSqlDatabase db, const PedidoCredito& pedido, const Progresso& progresso = {},
                                    const std::atomic<bool>* cancelar = nullptr);

}  // namespace zorv::cnab240

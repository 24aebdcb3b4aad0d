// "Pagamento e crédito bancário - Impressão e geração de arquivo.": the
// credit list of one calculation of the working month (through the report
// host) and the salary-credit file (cnab240_credito.h), followed by the list
// of that file's credits.
// RelCredBanco is the screen without a window; TFrmRelCredBanco a thin Qt
// view over it.
#pragma once

#include "cnab240_credito.h"
#include "dialogo_execucao.h"

#include <QDate>
#include <QString>

#include <functional>

class QButtonGroup;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class RelCredBanco {
public:
    explicit RelCredBanco(TRelatorios& host) : host_(host) {}

    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;
    int opcao = 0;           // " Opção Cálculo ": 0 monthly, 1 advance, 2 and 3 the 13th-salary instalments
    int formaPagamento = 0;  // " Forma de pagamento ": 0 other forms, 1 credit to current account
    QDate dataPagamento;
    QString pasta;           // the file's folder; empty: PastaArquivosFolha()

    // The payment date of the option's calculation of the working month: the
    // latest one the calculation stored; none, the company's pay day for
    // the month (the monthly payroll's up to the 14th falls in the month
    // after), else the first day of the month after the working month,
    // either moved back to a working day.
    QDate DataPadrao() const;
    // The list's title for an option.
    static QString Titulo(int opcao);

    // "&Relatório": the credit list of the whole company in the first
    // page's form of payment.
    void Relatorio();
    // Reads and lays out the file (the screen's runs it on a worker thread).
    using Executor = std::function<cnab240::PreparoCredito(const cnab240::PedidoCredito&)>;
    // "&Gerar": the file, then (unless the run was refused, failed or was
    // cancelled) the list of the credits the file holds: the working
    // establishment's credits to a current account, with the file's name
    // and total. Without an executor the preparation runs here.
    cnab240::ResultadoCredito Gerar(const Executor& executor = {});

private:
    // The list: `filial` -1 the whole company; `tipo` the form of payment
    // (0 other forms, 1 credit to current account); `arquivo` the credit
    // file's name, empty for none.
    void Lista(int filial, int tipo, const QString& arquivo);

    TRelatorios& host_;
};

class TFrmRelCredBanco : public DialogoComExecucao {
    Q_OBJECT
public:
    explicit TFrmRelCredBanco(TRelatorios& host, QWidget* pai = nullptr);

    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;

    // The first page, the default payment date (again on each change of
    // " Opção Cálculo "), then the modal loop.
    int Executar();
    // What Executar does before the loop (tests, captures).
    void Prepara();

    RelCredBanco& logica() { return logica_; }

    QButtonGroup* rgp_opcao = nullptr;
    QButtonGroup* RgpFormaPag = nullptr;
    QTabWidget* paginas = nullptr;
    QDateEdit* DTPagto = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnGerar = nullptr;
    QProgressBar* Progresso = nullptr;
    QPushButton* BtCancelar = nullptr;  // "&Cancelar geração", enabled during the run

private:
    void passaParaLogica();
    void gerarClick();

    RelCredBanco logica_;
};

}  // namespace zorv

// The federal payment forms of the payroll, without a window:
// "Impressão do DARF do IRRF" (TFrmRelDarfIrrf), the income tax withheld
// and paid within a period, and "Impressão do DARF do PIS"
// (TFrmRelDarfPis), the PIS on the month's payroll of the working
// establishment. A procedure computes the form into one row of FI_DARFS
// (-30 the IRRF, -20 the PIS); the host's "Darfs" dataset is pointed at it
// and "fi_darfs.fr3" prints it twice on the page.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace zorv {

class TRelatorios;

class RelDarf {
public:
    enum Tipo { Irrf, Pis };
    // " Seleção "
    enum Selecao { Funcionarios = 0, ProLabore = 1, Autonomos = 2, Todos = 3 };
    // " Cálculo "
    enum Calculo { FolhaMensal = 0, SegundaParcela13 = 1 };
    // " Filtragem " (IRRF)
    enum Filtragem { CalculoFolha = 0, Ferias = 1, Rescisoes = 2, FeriasRescisoes = 3 };
    // The field that gets the focus after a refused date.
    enum Campo { Nenhum, CampoApuracao, CampoVencimento };

    static constexpr int kIdIrrf = -30;
    static constexpr int kIdPis = -20;

    RelDarf(TRelatorios& host, Tipo tipo);

    // Set by the caller: the working company, establishment and month.
    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;
    // "Today" of the defaults.
    QDate hoje = QDate::currentDate();

    Tipo tipo() const { return tipo_; }
    int selecao = Funcionarios;
    int calculo() const { return calculo_; }
    int filtragem() const { return filtragem_; }
    // IRRF: the payment period ("Data pagamento inicial", "Data de
    // pagamento final").
    QDate dataInicial, dataFinal;
    // The period of assessment and the due date; an invalid date is refused
    // by Relatorio.
    QDate dataApuracao, dataVencimento;
    Moeda multa, juros;

    // The defaults of the opening: IRRF, the working month's payroll: the
    // payment period is the month it was paid in (the latest payment date
    // its calculation stored; not yet calculated, the month after the
    // working month), the period date that month's last day and the due
    // date the tax's legal one (VencimentoIrrf); PIS, both dates ten days
    // from today.
    void Mostra();
    // The income tax withheld on a payment is due by the 20th of the month
    // after it; when the 20th is no working day, the working day before.
    static QDate VencimentoIrrf(QSqlDatabase db, const QDate& pagamento);
    // "Cálculo": the filter is chosen only for the monthly payroll (the 13th
    // salary's form takes its own rubric whatever the filter). IRRF: the
    // dates follow the choice: the 13th's are those of the month the
    // working year's 13th was paid in (December when not yet calculated),
    // due by the 20th of the next month.
    void DefineCalculo(int c);
    // "Filtragem": "Cálculo da folha" restores the dates of the opening; the
    // others take the working month as payment period, its end as period
    // date and the tax's legal due date of that month (VencimentoIrrf).
    void DefineFiltragem(int f);
    bool filtragemHabilitada() const { return tipo_ == Irrf && calculo_ == FolhaMensal; }

    // The observation printed on the form.
    QString Observacao() const;

    // "&Relatório": checks the dates, computes the form, prepares it and
    // shows it. False when nothing was shown (a refused date, a missing
    // template, an error of the database, or a total of zero: nothing to
    // pay, which is said instead of printing a form of 0,00).
    bool Relatorio();
    // The field to focus after Relatorio refused a date.
    Campo campoInvalido() const { return campo_; }

private:
    QString textoNadaARecolher() const;
    void padroesFolha();
    void periodoFolha();
    void periodoMes();

    TRelatorios& host_;
    Tipo tipo_;
    int calculo_ = FolhaMensal;
    int filtragem_ = CalculoFolha;
    Campo campo_ = Nenhum;
};

}  // namespace zorv

// "Folha e recibo de pagamento": what the screen TFrmRelRecPagto does,
// without a window. For the employees ticked in the shared pick list and
// one calculation of the working month it prints the pay slips (A4 or
// continuous form), the self-employed (RPA) and pro-labore receipts, the
// analytic and synthetic payroll sheets and the payment cheques. The
// amounts come from the month's calculation; the procedures only select,
// arrange and total them.
#pragma once

#include <QDate>
#include <QString>

namespace zorv {

class TFrmRelFolha;

class RelRecPagto {
public:
    enum Impressao { Recibos = 0, FolhaAnalitica = 1, FolhaSintetica = 2, Cheques = 3 };
    enum Modelo { FolhaBranca = 0, FormularioContinuo = 1, Autonomo = 2, ProLabore = 3 };
    enum Classificacao { Todos = 0, SoFuncionarios = 1, SoDiretores = 2, SoAutonomos = 3 };

    explicit RelRecPagto(TFrmRelFolha& host);

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;
    // First day of the month (set by Mostra).
    QDate pDataMov;
    int vMovimento = 1;
    QString vTitulo1, vTitulo2;

    // The choices of the screen.
    int impressao() const { return impressao_; }
    int modelo() const { return modelo_; }
    int opcaoCalculo() const { return opcao_; }
    int classificacao() const { return classificacao_; }
    int condicao() const { return condicao_; }
    bool porDepartamento = false;
    bool separaManual = false;
    QString linha1, linha2, linha3;  // message lines of the slips (45 characters at most)
    QDate dataCheque;

    static constexpr int kTamanhoMensagem = 45;

    // Showing the screen: the pick list of the month (without preliminary
    // eSocial registrations), all ticked; the cheque date is the month's
    // first day. False, after the error box, when the list cannot be read.
    bool Mostra();
    // Closing: the pick list closed and unfiltered.
    void Fecha();

    void DefineImpressao(int i);
    // The slip model also sets "Classificação" (RPA: the self-employed,
    // pro-labore: the directors, the others: all).
    void DefineModelo(int m);
    void DefineOpcaoCalculo(int o) { opcao_ = o; }
    // Filters the pick list at once.
    void DefineClassificacao(int c);
    // Reloads the pick list (0 all, 1 in termination) and ticks all.
    bool DefineCondicao(int c);

    // What the screen shows for the current "Impressão".
    bool modeloVisivel() const { return impressao_ == Recibos; }
    bool mensagemVisivel() const { return impressao_ == Recibos; }
    bool dataChequeVisivel() const { return impressao_ == Cheques; }
    bool separaManualHabilitado() const { return impressao_ == FolhaSintetica; }

    // "&Relatório": the titles and the movement, then the run.
    void Relatorio();

    // The runs (kinds "R" slip, "A" analytic sheet, "RPA", "PROLABORE").
    void ImprimeRecibos(const QString& tipo);
    void ImprimeFolhaSintetica();
    void ImprimeCheques();

private:
    TFrmRelFolha& host_;
    int impressao_ = Recibos;
    int modelo_ = FolhaBranca;
    int opcao_ = 0;
    int classificacao_ = Todos;
    int condicao_ = 0;
};

}  // namespace zorv

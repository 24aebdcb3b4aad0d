// The employee document runs of the shared pick list, without a window:
// the contribution salaries ("Relatórios salários contribuição AAS e PPP"),
// the meal-voucher and basic-food-basket receipts ("Recibos de vale
// refeição e cesta básica") and the transport-voucher documents
// ("Relatórios de Vale Transporte"). Each prints, into one preview, one
// document per ticked employee, in list order.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace zorv {

class TFrmRelFolha;
class ExecucaoMultipla;

// What the three screens share: the working month's pick list, all ticked,
// and the run over the ticked employees.
class RelDocumentoPessoal {
public:
    explicit RelDocumentoPessoal(TFrmRelFolha& host);
    virtual ~RelDocumentoPessoal() = default;

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;
    QString vTitulo1;
    // "Today" of the screen (the receipt and signature dates start on it).
    QDate hoje = QDate::currentDate();

    // Showing the screen: the pick list of the working establishment at the
    // first day of the working month, all ticked. False, after the error
    // box, when the list cannot be read.
    bool Mostra();
    // Closing: the pick list closed.
    void Fecha();

protected:
    // One document per ticked employee: `documento` builds the employee's
    // (false stops the run); afterwards the preview, or "Nenhum relatório
    // selecionado." when nothing was built.
    void executa(const std::function<bool(ExecucaoMultipla&, int idFuncionario)>& documento);

    TFrmRelFolha& host_;
};

// "Relatórios salários contribuição AAS e PPP".
class RelSalarioContrib : public RelDocumentoPessoal {
public:
    enum Impressao { SalariosAAS = 0, PPP = 1 };
    using RelDocumentoPessoal::RelDocumentoPessoal;

    int imprimir = SalariosAAS;
    // "Período" (salaries only): the working year's January to the end of
    // the working month when the screen opens.
    QDate inicio, fim;

    bool Mostra();
    // "Período" is shown only for the salaries.
    bool periodoVisivel() const { return imprimir == SalariosAAS; }
    // "&Relatório".
    void Relatorio();
};

// "Recibos de vale refeição e cesta básica".
class RelReciboVale : public RelDocumentoPessoal {
public:
    enum Recibo { ValeRefeicao = 0, CestaBasica = 1 };
    using RelDocumentoPessoal::RelDocumentoPessoal;

    int recibo = ValeRefeicao;
    QDate data;                      // "Data do recibo"
    QString valorRefeicoes;          // "Valor Refeições", as typed ("1.234,50")
    QString valorCestaBasica;        // "Valor C.Básica"
    bool mesSubsequente = false;     // "Mês Subsequente" (else "Mês/Ano em Cálculo")

    bool Mostra();
    void Relatorio();

    // A value as the clerk types it ("1.234,5", "1234,50", "1234.5");
    // nothing when it is not an amount of at most two decimals.
    static std::optional<Moeda> LeValor(const QString& texto);
    // "Março/2024": the working month, or the next one.
    static QString MesAno(int ano, int mes, bool subsequente);
};

// "Relatórios de Vale Transporte".
class RelVT : public RelDocumentoPessoal {
public:
    enum Documento { ReciboEntrega = 0, Concessao = 1, NaoBeneficiario = 2 };
    using RelDocumentoPessoal::RelDocumentoPessoal;

    int documento = ReciboEntrega;
    QDate data;                   // "Data do recibo" / "Data de assinatura"
    bool mesSubsequente = false;  // receipt only

    bool Mostra();
    QString rotuloData() const {
        return documento == ReciboEntrega ? QStringLiteral("Data do recibo") : QStringLiteral("Data de assinatura");
    }
    bool mesVisivel() const { return documento == ReciboEntrega; }
    void Relatorio();
};

}  // namespace zorv

// "INSS movimento mm/yyyy": what the screen TFrmRelInss does, without a
// window. For one establishment, month, movement and collection code it
// runs FO_GPS, which stores the totals of each slip in FO_INSS_MES and the
// company's accounting amounts, and prints the social-security slip (GPS,
// "fo_gps.fr3") or the conference employee by employee
// ("fo_conferencia_inss.fr3"). The amounts typed on the screen start from
// what the last run of this month stored, or from what the previous month
// carried.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class RelInss {
public:
    enum Opcao { Guia = 0, Conferencia = 1 };
    enum Calculo { FolhaMensal = 0, SegundaParcela13 = 1 };
    // "Código 150"
    enum Opcao150 { GuiaUnica = 0, PorTomador = 1 };

    explicit RelInss(TRelatorios& host);

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;

    // "Filial": the company's establishments ("01 - NAME"), by code.
    struct Filial {
        int id = 0;
        QString texto;
    };
    std::vector<Filial> filiais;

    // The settings.
    int opcao() const { return opcao_; }
    int indiceCodigo() const { return indiceCodigo_; }  // 0 115, 1 150, 2 155, 3 211
    int opcao150() const { return opcao150_; }
    int calculo() const { return calculo_; }
    int filial() const { return filial_; }
    // Each change loads the defaults again (false after an error box).
    bool DefineOpcao(int o);
    bool DefineCodigo(int indice);
    bool DefineOpcao150(int o);
    bool DefineCalculo(int c);  // the due date follows the movement
    bool DefineFilial(int idFilial);

    // The amounts typed on the screen.
    Moeda acumulado;        // "Valor acumulado até o mês anterior"
    Moeda reembolso;        // "Reembolso licença maternidade"
    Moeda autonomos;        // "Autônomos adicionais (Base)"
    Moeda transportadores;  // "Transportadores autônomos (Base)"
    Moeda jurosMulta;       // "Valor multa e juros"
    bool compensaMaternidade = true;
    bool imprimeVencimento = true;
    QDate vencimento;
    bool separaDepartamento = false, separaCategoria = false;

    // The values passed on.
    int codigo() const;
    int movimento() const { return calculo_ == SegundaParcela13 ? 132 : 1; }
    int valorOpcao150() const { return codigo() == 150 ? opcao150_ : -1; }

    // The screen's caption ("INSS movimento 03/2024").
    QString Titulo() const;
    // Which start of the DCTFWeb (and of its DARF in the GPS's place) an
    // employer has: by its 2016/2017 revenue (08/2018 or 04/2019), unknown
    // here, else 10/2021; the Simples Nacional, MEI, individual employers and
    // non-profit entities 10/2021; public bodies and international
    // organisations 10/2022.
    enum class GrupoDctfWeb { PorFaturamento, Demais, OrgaoPublico };
    // The group by the company's tax regime (FEDTIPOTRIBUTACAO) and its
    // eSocial tax classification.
    static GrupoDctfWeb GrupoDctfWebDe(int tipoTributacao, const QString& classificacao);
    // Whether the slip of the competence asks the notice first (month 13:
    // the 13th salary, December's).
    static bool AvisaDctfWeb(GrupoDctfWeb grupo, int ano, int mes);
    // The company's group (read by Mostra).
    GrupoDctfWeb grupoDctfWeb = GrupoDctfWeb::PorFaturamento;
    // The notice asked before the slip of a competence the DCTFWeb covers.
    QString TextoAvisoDctfWeb() const;
    // The legal due date: the monthly payroll's by the 20th of the month
    // after the working month, the 13th salary's (competence 13) by 20
    // December of the year; a day the banks are closed (weekend, holiday)
    // moves back to the working day before.
    static QDate VencimentoPadrao(QSqlDatabase db, int ano, int mes, int movimento);

    // What is shown for the settings.
    bool codigo150Visivel() const { return codigo() == 150 && opcao_ == Guia; }
    bool painelGuiaVisivel() const { return opcao_ == Guia; }
    bool departamentoSemMovimentoVisivel() const { return codigo() == 115 && opcao_ == Conferencia; }

    // Showing the screen: the establishments (the first chosen), the due
    // date and the defaults. False, after the error box, when they cannot be
    // read.
    bool Mostra();
    // The five amounts zeroed, then the due date, bases, interest and
    // reimbursement stored by this month's last run, or the reimbursement
    // and small amount the previous month left. False after an error box.
    bool CarregaPadroes();

    // Runs FO_GPS for the settings, reading every slip, in one transaction:
    // FO_INSS_MES and the accounting amounts are committed. False after an
    // "Erro" box.
    bool ExecutaGps();

    // When set (by the screen), FO_GPS runs on the worker's own attachment
    // and the window keeps answering meanwhile; its commit comes before the
    // report reads the stored totals. Unset: on the host's connection.
    ExecucaoThread* execucao = nullptr;
    // "&Relatório": the slip or the conference. False when nothing was shown
    // (also, after a box saying so, when no department of the company has a
    // SEFIP collection code, and when the clerk answers "Não" to the notice
    // that the slip of a competence from 03/2024 on replaces no DARF of the
    // DCTFWeb).
    bool Relatorio();
    // Whether some department of the company has a collection code; false
    // after the box that says where to register it.
    bool DepartamentosComCodigo();

private:
    TRelatorios& host_;
    int opcao_ = Guia;
    int indiceCodigo_ = 0;
    int opcao150_ = GuiaUnica;
    int calculo_ = FolhaMensal;
    int filial_ = -1;
};

}  // namespace zorv

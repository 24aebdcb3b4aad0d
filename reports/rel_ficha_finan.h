// "Ficha financeira e líquidos": what the screen TFrmRelFichaFinan does,
// without a window. For the employees ticked in the shared pick list it
// prints one of three reports: the financial record (every calculated
// rubric of each employee month by month over a range of months, on a
// landscape or portrait page), the net pay of the working month, or the
// jobs and salaries at the working month.
#pragma once

#include <QDate>
#include <QString>

namespace zorv {

class TFrmRelFolha;

class RelFichaFinan {
public:
    enum Modelo { FichaFinanceira = 0, Liquidos = 1, CargosSalarios = 2 };
    enum Orientacao { Paisagem = 0, Retrato = 1 };
    // The field that gets the focus after a refused run.
    enum Campo { Nenhum, CampoInicio, CampoFim };

    explicit RelFichaFinan(TFrmRelFolha& host);

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;
    QString vTitulo1, vTitulo2;

    // The choices of the screen.
    int modelo = FichaFinanceira;
    QString inicio, fim;  // months as "mm/yyyy"
    int orientacao = Paisagem;
    bool filtrarEvento = false;
    QString evento = QStringLiteral("1");
    bool classificarDepartamento = false;

    // The range of months shows only for the financial record, the
    // department grouping only for the jobs list.
    bool periodoVisivel() const { return modelo == FichaFinanceira; }
    bool departamentoVisivel() const { return modelo == CargosSalarios; }

    // Showing the screen: the working month's pick list, all ticked; the
    // range starts and ends on the working month. False, after the error
    // box, when the list cannot be read.
    bool Mostra();
    // Closing: the pick list closed.
    void Fecha();

    // "&Relatório": the run of the chosen model.
    void Relatorio();
    Campo campoComErro() const { return campoErro_; }

    void ImprimeFichaFinanceira();
    void ImprimeLiquidos();
    void ImprimeCargosSalarios();

    // Where the screen keeps its placement: per user and company.
    static QString SecaoIni(int idUsuario, int idEmpresa);

private:
    TFrmRelFolha& host_;
    Campo campoErro_ = Nenhum;
};

}  // namespace zorv

// "Relatório Médias Salariais": what the screen TFrmRelMediasSalariais does,
// without a window. For the employees ticked in the shared pick list it
// prints, in one report, the variable pay that enters the average of the
// 13th salary or of the vacation month by month over a range of months,
// with the average hours and values of the range.
#pragma once

#include <QDate>
#include <QString>

namespace zorv {

class TFrmRelFolha;

class RelMediasSalariais {
public:
    enum Orientacao { Paisagem = 0, Retrato = 1 };
    enum TipoMedia { Decimo = 0, Ferias = 1 };
    // The field that gets the focus after a refused run.
    enum Campo { Nenhum, CampoInicio, CampoFim };

    explicit RelMediasSalariais(TFrmRelFolha& host);

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;
    QString vTitulo1;

    // The choices of the screen.
    QString inicio, fim;  // months as "mm/yyyy"
    int orientacao = Paisagem;
    int tipo = Decimo;

    // Showing the screen: the working month's pick list, all ticked; the
    // months and the orientation the user left for this company (the
    // working month the first time). False, after the error box, when the
    // list cannot be read.
    bool Mostra();
    // Closing: the months and the orientation kept, the pick list closed.
    void Fecha();

    // "&Relatório".
    void Relatorio();
    Campo campoComErro() const { return campoErro_; }

    // The calendar months from `ini` to `fim`, both included.
    static int Meses(const QDate& ini, const QDate& fim);
    // Where the choices are kept: per user and company.
    static QString SecaoIni(int idUsuario, int idEmpresa);

private:
    TFrmRelFolha& host_;
    Campo campoErro_ = Nenhum;
};

}  // namespace zorv

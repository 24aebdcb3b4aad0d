// Two small pick-list runs that hand the ticked employees to a template
// through a selection batch and let the template do the rest: the salary
// evolution (TFrmRelEvolucaoSal) and the blank time sheets or time-card
// labels (TFrmRelFolhaPonto). What their screens do, without a window.
// Also the employees' conference sheet of the eSocial page, which has no
// screen of its own.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zorv {

class TFrmRelFolha;

// "Evolução salarial": each employee's salary history with the change from
// one salary to the next and against the first, in percent.
class RelEvolucaoSal {
public:
    explicit RelEvolucaoSal(TFrmRelFolha& host);

    int pEmpresa = -1, pAno = 0, pMes = 0;

    // The working month's pick list, all ticked; false after the error box.
    bool Mostra();
    void Fecha();
    void Relatorio();

private:
    TFrmRelFolha& host_;
};

// "Folha de ponto e etiqueta para cartão ponto".
class RelFolhaPonto {
public:
    enum Opcao { FolhaPonto = 0, Etiqueta = 1 };
    enum Campo { Nenhum, CampoInicio };

    explicit RelFolhaPonto(TFrmRelFolha& host);

    int pEmpresa = -1, pAno = 0, pMes = 0;

    int opcao = FolhaPonto;
    QDate inicio, fim;  // the time sheet's days

    bool periodoVisivel() const { return opcao == FolhaPonto; }

    // The working month's pick list, all ticked; the days from the first to
    // the last of the working month. False after the error box.
    bool Mostra();
    void Fecha();
    void Relatorio();
    Campo campoComErro() const { return campoErro_; }

    // Where the screen keeps its placement: per user and company.
    static QString SecaoIni(int idUsuario, int idEmpresa);

private:
    void imprimeFolhaPonto();
    void imprimeEtiquetas();

    TFrmRelFolha& host_;
    Campo campoErro_ = Nenhum;
};

class TRelatorios;

// "Quadro de horário": the working-hours board of the working
// establishment's active employees, with its date and observations.
class RelQuadroHorario {
public:
    explicit RelQuadroHorario(TRelatorios& host);

    int pEmpresa = -1, pAno = 0, pMes = 0;
    QDate data;           // "Data para o quadro" (today when the screen opens)
    QStringList observacoes;  // the memo's lines

    // "05 de março de 2024".
    static QString DataAssinatura(const QDate& d);
    void Relatorio();

private:
    TRelatorios& host_;
};

// "Aniversariantes": the month's birthdays or admission anniversaries of
// the working establishment's active employees.
class RelAniversariantes {
public:
    enum Tipo { Nascimento = 0, Admissao = 1 };

    explicit RelAniversariantes(TRelatorios& host);

    int pEmpresa = -1, pAno = 0, pMes = 0;
    int tipo = Nascimento;
    QDate movimento;  // the month (any day of it)

    // "Movimento" as the clerk last left it for this company (the working
    // month the first time).
    void Mostra();
    void Relatorio();

    static QString SecaoIni(int idUsuario, int idEmpresa);

private:
    TRelatorios& host_;
};

// "Relatório ficha conferência" (act_rel_ficha_conferencia): the template
// "fo_ficha_conferencia.fr3" on the shared host (the main window loads it
// before; loaded here when the host holds another), one page per employee
// of establishment `filial` in service, titled "Ficha de conferência".
// "Relatório não encontrado." without the template; an error of the run in
// an "Erro" box.
void FichaConferencia(TFrmRelFolha& host, int filial);

}  // namespace zorv

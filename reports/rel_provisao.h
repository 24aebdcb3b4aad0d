// "Relatórios Provisões de Férias e 13º " (TFrmRelProvisaoFerDec) without a
// window: for every active employee of the working establishment up to a
// limit date, the accounting provision of vacation pay, the provision of
// the 13th salary, or the list of vacation periods due. A procedure fills
// the report's work table under a fresh run id on the report host's
// connection (the work tables are global temporary tables, private to the
// attachment that writes them); the template lists the run's rows, which
// are deleted when the run ends, also after an error or a cancel.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace zorv {

class TRelatorios;

class RelProvisao {
public:
    enum Opcao { ProvisaoFerias = 0, ProvisaoDecimo = 1, VencimentoFerias = 2 };

    explicit RelProvisao(TRelatorios& host);

    // Set by the caller: the working month and establishment.
    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;

    QDate dataLimite;                     // "Data limite"
    bool classificaDepartamento = false;  // "Classificar por departamento"

    // Progress of a run: employees done of the total; false cancels.
    std::function<bool(int feitos, int total)> progresso;

    int opcao() const { return opcao_; }
    // " Opção desejada ": the limit the clerk has stays, whichever option.
    void DefineOpcao(int o);

    static QString Titulo() { return QStringLiteral("Relatórios Provisões de Férias e 13º "); }
    // Showing the screen: the limit is the working month's last day.
    void Mostra();

    // The limit must be a date on or after the working month's first day;
    // else the two-line warning and false.
    bool ConfereData() const;

    // "&Relatório". False when nothing was shown (refused date, missing
    // template, error shown in an "Erro" box, or cancel).
    bool Relatorio();

    // The template, the procedure and the work table of an option.
    static QString Modelo(int opcao);
    static QString Procedimento(int opcao);
    static QString TabelaTrabalho(int opcao);

    // The run id of the last run (0 before any).
    int ultimoIdTemp() const { return ultimoId_; }

private:
    QDate primeiroDiaMes() const;

    TRelatorios& host_;
    int opcao_ = ProvisaoFerias;
    int ultimoId_ = 0;
};

}  // namespace zorv

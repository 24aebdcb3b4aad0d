// The entries page ("Lançamentos") of the calculation screen, without its
// widgets: the clerk's entries of one employee for one month and movement,
// or, on the programmed page, his programmed entries over a span of months.
// The page's fields live here as plain values; the frame TFrmCalculoLanc
// copies its widgets into them before it records. Every statement binds
// its values; every database error reaches the user in an "Erro" box.
#pragma once

#include "banco.h"
#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace zorv {

// One row of cdsLanc.
struct LinhaLancamento {
    int ID_EVENTOS_LANCADOS = 0;
    int PROCOD = 0;
    QString PRONOM;
    QDate DIGMES;
    int DIGINC = 0;
    Moeda DIGREF, DIGQTD, DIGPCT, DIGVAL;
    int REPETIR_MESES = 0;
    int MOVIMENTO = 0;

    // DIGMES + DIGINC months.
    QDate MesFinal() const { return DIGMES.isValid() ? DIGMES.addMonths(DIGINC) : QDate(); }
    QString Movim_Desc() const;
};

class TLancamentosCalculo {
public:
    // `empresa`: the company whose rubrics the page looks up.
    TLancamentosCalculo(const QString& conexao, int empresa);

    QSqlDatabase db() const { return QSqlDatabase::database(conexao_, false); }

    // Prepares the page for one employee: keeps the five values, sets the
    // programmed page's start and end to the month, copies the programmed
    // entries that cover the month into plain entries (ordinary pages only)
    // and loads the list. Errors are shown; false then.
    bool pInicia(int mes, int ano, int repete, int funcionario, int movimento);
    // Reloads cdsLanc (throws ErroBanco).
    void Recarrega();

    // The description of a rubric of the company that is not a base; empty
    // when there is none with that code.
    QString DescricaoEvento(const QString& codigo) const;

    // ---- The page's fields (what the clerk typed) ----
    QString codigo;        // "Código/Descrição da verba"
    QString descricao;     // as the look-up found it (empty: not found)
    Moeda vdigpct;         // "Percentual"
    Moeda vdigqtd;         // "Dias"
    QString vdigref;       // "Horas, decimal" as typed ("8:30" allowed)
    Moeda vdigval;         // "Valor"
    int mesInicial = 1, anoInicial = 2000, mesFinal = 1, anoFinal = 2000;  // programmed page

    // Looks the code up and keeps the description; true when found.
    bool BuscaEvento();
    // Leaving "Horas, minutos": the decimal hours that go into "Horas,
    // decimal" (nothing for 0, which leaves the field alone).
    std::optional<QString> SaiHorasMinutos(Moeda horasMinutos);

    // Records the entry of the fields for vpin_funcionario, replacing his
    // entry of the same rubric on this page. False (nothing written) when
    // the code is blank or unknown or a field cannot be read; errors are
    // shown. Clears the fields after recording.
    bool btnGravarClick();
    // As btnGravarClick, throwing ErroBanco instead of showing it, and
    // leaving the fields as they are. With `propriaTransacao` false the
    // statements run in the caller's transaction.
    bool Grava(bool propriaTransacao = true);
    // Deletes one entry by id; with id <= 0 the entry of the fields' code on
    // this page (employee, month, movement, kind). Throws ErroBanco.
    void pExcluirDados(int id);
    // Deletes the entry of `codigo` on this page for vpin_funcionario.
    void ExcluiCodigo(int codigoEvento);
    // Clears the look-up and the value fields.
    void pLimparDados();

    // Programmed page: the checks before recording (false after the
    // message: "Mês Inicial ou Final Inválido.", "Mês Inicial não poder
    // menor que o mês em movimento."). `movimentoAtual` is the working month.
    bool ValidaProgramado(const QDate& movimentoAtual) const;

    std::vector<LinhaLancamento> cdsLanc;

    int vpin_mes = 0;
    int vpin_ano = 0;
    int vpin_movimento = 0;
    int vpin_funcionario = 0;
    int vpin_repete = 0;

    int empresa = -1;  // the calculation screen's company

private:
    QString conexao_;
};

}  // namespace zorv

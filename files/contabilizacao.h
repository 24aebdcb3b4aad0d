// The payroll's accounting entries ("Contabilização"): the month's entries of
// an establishment generated into a batch of FI_LANC_CONTABIL
// (FO_SP_CONTABIL_GERAR), read back for the grid, written to a text file for
// an outside accounting program, or transferred into the accounting journal
// CO_LANCAMENTOS (FI_SP_CONTABIL_SALVAR). TFrmGeraContabilidade
// (ui/frm_gera_contabilidade.h) is the screen.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

enum class FolhaContabil { Mensal, Decimo };
enum class TipoTextoContabil { TamanhoFixo, Separador };

struct LancamentoContabil {
    QString movimento;
    QDate data;
    QString debito, credito;        // "code - name" with a chart, else the keys
    QString codDebito, codCredito;  // the reduced codes with a chart, else the keys
    Moeda valor;
    QString historico;
};

class Contabilizacao {
public:
    Contabilizacao(QSqlDatabase db, int empresa, int filial) : db_(db), empresa_(empresa), filial_(filial) {}

    // The company has a chart of accounts (a yearly assignment): the
    // transfer is offered and the grid shows the accounts by code and name.
    bool TemPlano() const;
    // The day field's value for a month: its last day.
    static int UltimoDia(int mes, int ano);

    // Generates the month's entries (one transaction); false after the
    // message ("Dia de lançamento inválido" for a day the month lacks, the
    // database's message on failure). `idTemp` names the batch shown; its
    // month, year and payroll are kept with it for the file and the
    // transfer, whatever the screen's controls show afterwards.
    bool Gera(int dia, int mes, int ano, FolhaContabil folha, bool separaDepartamento);
    int idTemp() const { return idTemp_; }
    int mes() const { return mes_; }
    int ano() const { return ano_; }
    FolhaContabil folha() const { return folha_; }
    // The rows of the batch shown, in their order.
    std::vector<LancamentoContabil> Lancamentos() const;

    // The text file's lines. A "Tamanho fixo" line is 5 blanks and the date
    // (13), the value (21), the debit and credit codes (12 each) and the
    // history (300: the stored column's width), right-aligned numbers and a
    // left-aligned history, all blank-filled.
    static constexpr int kLarguraCodigo = 12;
    static constexpr int kLarguraHistorico = 300;
    static constexpr int kLarguraTamanhoFixo = 13 + 21 + 2 * kLarguraCodigo + kLarguraHistorico;
    static QString LinhaTamanhoFixo(const LancamentoContabil& l);
    // The first code wider than its fixed-width column; empty when all fit.
    static QString CodigoForaDoTamanhoFixo(const std::vector<LancamentoContabil>& lancamentos);
    static QString LinhaSeparador(const LancamentoContabil& l);
    static QString NomeArquivo(int mes, int ano);
    // Writes the batch's "Contabilidade Folha mm_yyyy.txt" into `pasta` (all
    // or nothing); "Arquivo gerado em …" or the failure. Empty on failure or
    // with no batch; a fixed-width file whose codes do not fit is refused.
    QString GeraArquivo(TipoTextoContabil tipo, const QString& pasta) const;

    // Transfers the batch into the journal under its month and its payroll's
    // origin ("Folha", "Folha-13") in one transaction, asking first when that
    // month and origin were transferred before; "Lançamentos transferidos.".
    bool Transfere();

private:
    QSqlDatabase db_;
    int empresa_, filial_;
    int idTemp_ = -1;
    int mes_ = 0, ano_ = 0;
    FolhaContabil folha_ = FolhaContabil::Mensal;
};

}  // namespace zorv

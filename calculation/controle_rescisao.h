// The rules of the termination tab ("6 - Rescisão") of the calculation
// screen that do not depend on its widgets: the reasons offered for an
// employee's category, the proportional notice and its note, the date
// proposals, the union base-month check, the checks before a calculation in
// their order, the inputs of the termination procedure, and the FGTS
// movement code shared by the GRFC guide and the GRRF file.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zorv {

// The items of "Tipo do aviso", in this order.
enum class TipoAviso { Indenizado = 0, Trabalhado = 1, AusenciaDispensa = 2 };

namespace rescisao {

// Reasons 18 to 25 belong to the categories beginning with 3; the others
// to every other category.
bool CategoriaDeMotivosProprios(const QString& categoria);
// The reasons offered for an employee's category, by code ("07",
// description): the list and its search hold exactly these.
std::vector<std::pair<int, QString>> Motivos(QSqlDatabase db, const QString& categoria);
// A list item: the code as two digits, " - " and the description.
QString TextoMotivo(int codigo, const QString& descricao);

// What a reason means to the tab, from the reasons' rules
// (FO_MOTIVOS_REGRAS), which the termination procedure and the FGTS
// documents read too. The defaults are those of no reason chosen.
struct RegrasMotivo {
    // the employer pays the indemnified notice (26), as the termination
    // procedure reads the same row: the note grants it only then
    bool avisoIndenizado = true;
    bool avisoProporcional = true;       // the 3 days a year are owed
    bool pagamentoNoveDias = true;       // notice on the departure day: payment in 9 days
    bool projecaoNoAfastamento = false;  // the projection is the departure itself
    bool indenizaArtigo9 = false;        // the article-9 indemnity may apply
    bool artigo479 = false;              // early end of a fixed-term contract (articles 479/481)
    int avisoPercentual = 100;           // the share of the indemnified notice paid (50: half, by law)
};
// The rules of every reason, by code.
std::map<int, RegrasMotivo> LeRegrasMotivos(QSqlDatabase db);
// The rules of one reason (the defaults for none or an unknown code).
RegrasMotivo RegrasDoMotivo(QSqlDatabase db, int motivo);

// ---- proportional notice ----------------------------------------------
struct AvisoProporcional {
    QStringList nota;        // the lines of " Informativo  "
    int anos = 0;            // whole years of service (of 365.25 days)
    int diasAdicionais = 0;  // 3 a year, at most 60
};
// The note and the extra days for a departure; without a departure, with a
// reason whose employer pays no indemnified notice (an early end of a
// fixed-term contract pays it only under the article-481 clause) or that
// earns no extra days, or with 60 or more worked days the note holds the
// admission only.
AvisoProporcional CalculaAvisoProporcional(const QDate& admissao, const QDate& afastamento, const RegrasMotivo& r,
                                           int diasTrabalhados, bool clausula481 = false);

// ---- dates --------------------------------------------------------------
// The payment date proposed for a departure: the next working day (Saturday
// and Sunday go to Monday); when the notice is given on the departure day,
// departure + 9 (Saturday and Sunday back to Friday), when the reason's
// rules ask it.
QDate ProponhaPagamento(const QDate& afastamento, const QDate& aviso, const RegrasMotivo& r);
// The projection after the indemnified days, or the departure itself when
// the reason's rules say so.
QDate ProjecaoDoAviso(const QDate& afastamento, int diasIndenizados, const RegrasMotivo& r);
// True when the projection falls within the 30 days before the union's base
// date (the first day of `mesBase` in `ano`, a January base in the next
// year). No base month (0) never falls.
bool RecaiAntesDaDataBase(int mesBase, int ano, const QDate& projecao);
// The union base month of an employee (0 when none).
int MesBaseSindicato(QSqlDatabase db, int idFuncionario);

// ---- the calculation ------------------------------------------------------
struct EntradaRescisao {
    int idFuncionario = 0;
    int motivo = 0;  // 0: none chosen
    RegrasMotivo regras;  // the reason's rules
    TipoAviso tipoAviso = TipoAviso::Indenizado;
    QDate aviso, afastamento, projecao, pagamento;
    QDate admissao;  // the employee's (invalid: not known)
    int diasTrabalhados = 0;
    int diasIndenizados = 0;
    Moeda saldoFgts;   // "Saldo do Fgts"
    Moeda pensaoFgts;  // alimony percentage on the FGTS withdrawal
    // what was typed in either field is not an amount
    bool saldoFgtsInvalido = false, pensaoFgtsInvalida = false;
    bool artigo479 = false, artigo481 = false;
    bool pagarArtigoNono = true;
    bool complementar = false;
    int idRescisao = 0;  // the termination being replaced (0: none)
};

// An amount typed in "Saldo do Fgts" or in the alimony percentage
// ("1.500,50", "1500,50" or "1500.50"); an empty field is 0. Nothing for a
// text that is not an amount of two decimals at most, or is negative.
std::optional<Moeda> ValorDoCampo(const QString& texto);
// The refusal of a "Saldo do Fgts" that is not an amount.
QString SaldoFgtsInvalido();
// The refusal of the alimony percentage typed in "Pensão alim (%) (Saque
// FGTS) Campo 29." when it is no number from 0 to 100; empty when it is one.
QString PensaoFgtsRecusada(const QString& texto);

struct FalhaRescisao {
    QString mensagem;
    QString campo;  // the control that takes the focus
};
// The first check that fails, in the screen's order (title "Aviso"); none
// when the entries may be calculated. `mes` is the working month's first day.
std::optional<FalhaRescisao> Verifica(const EntradaRescisao& e, const QDate& mes);
// Whether the article-9 indemnity applies (a reason whose rules allow it,
// the box ticked and a projection in the 30 days before the base date).
bool CalculaDissidio(const EntradaRescisao& e, int mesBase, int ano);
// The termination procedure's inputs by name.
QVariantMap Parametros(const EntradaRescisao& e, const QDate& mes, bool dissidio);
// Removes the employee's termination of the working month (of the same
// complementary flag) and calculates the new one in one transaction: a
// failure leaves the earlier termination and the month's rows as they were.
// The reason's rules are read anew from the database.
// Returns the new termination's id; throws ErroBanco.
int Calcula(QSqlDatabase db, const EntradaRescisao& e, const QDate& mes, bool dissidio);
// Removes the employee's calculated termination of the working month and
// the month's rows it wrote; a departure recorded by hand stays.
void Descalcula(QSqlDatabase db, int idFuncionario, bool complementar, const QDate& mes);

// ---- documents --------------------------------------------------------------
// The GRFC's "aviso": 2 indemnified, 1 worked, 3 absence or dispensation.
int AvisoDaGuia(TipoAviso t);
// 1 (discharge term) for less than a year of service to the day after the
// departure, unless the homologation annex is asked for; else 0.
int TermoDeQuitacao(const QDate& admissao, const QDate& afastamento, bool usarAnexoHomologacao);

// The FGTS movement code from the two-digit category (-1 when none) and the
// official reason (0 when none): two blanks without category; "I1" for
// reasons 2 and 3 ("I4" for category 6), "I2" for 5, "I3" for 6, "I5" for
// 33, "L " for any other.
QString CodigoMovimentacao(int categoria, int motivoOficial);
struct MovimentacaoFgts {
    QString categoria;  // two digits
    QString codigo;     // two characters
};
// The same for an employee and a reason, through the category and reason
// procedures of the files.
MovimentacaoFgts Movimentacao(QSqlDatabase db, int idFuncionario, int motivo);

}  // namespace rescisao

class ControleCalculo;
class TRelatorios;
struct FuncionarioCalculo;

// A termination row of the employee in the working month (cdsRescisao).
struct LinhaRescisao {
    int idRescisao = 0;
    int motivo = 0;
    QDate afastamento, aviso, projecao, pagamento;
    int diasIndenizados = 0, diasTrabalhados = 0;
    Moeda saldoFgts;
    bool complementar = false;
    int artigo479481 = 0;
    TipoAviso tipoAviso = TipoAviso::Indenizado;
};

// The fields of the tab "6 - Rescisão" (an invalid date is an empty field).
struct CamposRescisao {
    int motivo = 0;  // the chosen item's code; 0: none
    TipoAviso tipoAviso = TipoAviso::Indenizado;
    QDate aviso, afastamento, projecao, pagamento;
    int diasTrabalhados = 0, diasIndenizados = 0;
    Moeda saldoFgts, pensaoFgts;
    // the field's text is not an amount (it stays as typed; the
    // calculation refuses it)
    bool saldoFgtsInvalido = false, pensaoFgtsInvalida = false;
    bool artigo479 = false, artigo481 = false;
    bool pagarArtigoNono = true;  // pagarartigonono
    bool complementar = false;    // chk_complementar
    bool formularioOficial = true;  // rdo_resc_oficial (else rdo_resc_conf)
    int viasTermo = 2, viasAnexo = 4;  // ViasT, ViasA
    bool anexoHomologacao = false;     // chb_apempregador
    QStringList informativo;           // memInforma
    bool avisoHabilitado = true;       // jvDTAviso and both day fields
};

// The tab "6 - Rescisão" without its widgets. ControleCalculo owns one;
// TFrmCalculo shows `campos` and forwards the clerk's actions.
class ControleRescisao {
public:
    explicit ControleRescisao(ControleCalculo& calculo) : c_(calculo) {}

    CamposRescisao campos;
    // The reasons offered for the current employee's category.
    std::vector<std::pair<int, QString>> motivos;
    // The rules of every reason.
    std::map<int, rescisao::RegrasMotivo> regras;
    // The rules of the chosen reason (the defaults when none).
    rescisao::RegrasMotivo RegrasAtuais() const;
    // The employee's termination rows of the working month, the
    // complementary one last; `atual` the one shown (-1: none).
    std::vector<LinhaRescisao> linhas;
    int atual = -1;
    // The control the screen should focus after a refused check; empty
    // when none.
    QString campoFoco;

    // Loads the tab for the current employee: his rows, the reasons of his
    // category, the fields of the row that is not complementary.
    void CarregaRescisao();
    // Shows a row of `linhas` in the fields (every field cleared first).
    void MostraRescisao(int indice);
    // The fields differ from what was last loaded: entries the clerk would
    // lose by leaving the employee without calculating.
    bool EntradasPendentes() const;
    // The search of the reasons: the same codes as the list.
    QString SqlLocalizarMotivo() const;

    // ---- Field helpers ----
    void EscolheMotivo(int codigo);
    void MudaTipoAviso(TipoAviso t);
    // Also fills an empty departure and what follows from it.
    void SaiAviso();
    void SaiDiasTrabalhados();
    void EntraAfastamento();
    void SaiAfastamento();
    void SaiDiasIndenizados();
    void EntraProjecao();
    void EntraPagamento();
    // The two boxes untick each other; the note follows the article-481
    // clause, which gives a fixed-term contract ended early its notice.
    void MarcaArtigo479(bool marcado);
    void MarcaArtigo481(bool marcado);
    // The note in " Informativo  " and, when the departure was just left
    // or no notice days are typed, the indemnified days (the whole notice,
    // 30 days and the extra ones, for an indemnified notice; the extra ones
    // after a worked notice) and the projection after them.
    void AvisoProporcional(bool saindoDoAfastamento);

    // "[F10] - Calcular": false when nothing was calculated.
    bool Calcular();
    // "Descalcula rescisão".
    bool Descalcular();
    // The inputs as the fields hold them.
    rescisao::EntradaRescisao Entrada() const;
    // "Imprimir" (and after every calculation): with "Formulário oficial"
    // and copies, the termination form then the term in one preview, else
    // the conference form; on `host` (the program's report host when null).
    // The work rows are removed afterwards, a failed run included.
    void ImprimeRescisao(TRelatorios* host = nullptr);
    // "Imprimir a GRFC": the FGTS guide.
    void ImprimeGrfc(TRelatorios* host = nullptr);
    // The name the preview proposes for a document's PDF: the title, the
    // employee and the working month ("GRFC - ANA SOUZA - 12-2026").
    QString NomeDocumento(const QString& titulo, const FuncionarioCalculo& f) const;
    // Set by tests: the report host the calculation's documents go to.
    TRelatorios* hostDocumentos = nullptr;
    // Where the note of the extra notice days goes ("Serão acrescidos..."):
    // the screen shows it once the focus has settled (a box opened while
    // the focus moves from field to field loses the move); none: at once.
    std::function<void(const QString&)> informa;

private:
    // The note of " Informativo  " for the fields as they stand; nothing
    // without an employee (the note cleared) or when his admission cannot
    // be read (the error shown).
    std::optional<rescisao::AvisoProporcional> NotaDoAviso();

    CamposRescisao carregados_;  // the fields as MostraRescisao left them
    int categoriaCarregada_ = -1;
    ControleCalculo& c_;
};

}  // namespace zorv

// The report host. TRelatorios loads a template of SI_RELATORIOS by name
// (AbreRelatorio), takes the report variables a screen sets, builds the
// pages on the program's connection (PrepareReport, appending when asked),
// and shows them in the preview, from which the clerk prints, saves,
// exports or e-mails them. TFrmRelFolha adds the shared employee pick list
// and fixes the footer text. Both are created once at start-up (Relatorios
// and FrmRelFolha) through InstalaRelatorios(). A host prints on the
// session it was last handed (`sessao`): the report screens hand it theirs
// when they open, the main window its own whenever its context changes
// (ServicosRelatorios::DefineSessao).
//
// Variables are typed values (text, integers, dates, amounts): they reach
// the template's queries as bound parameters and its expressions as values,
// never as text spliced into SQL.
#pragma once

#include "documento.h"
#include "email_relatorio.h"
#include "lista_funcionarios.h"
#include "modelo_relatorio.h"
#include "servicos.h"
#include "sessao.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

class QSqlQuery;

#include <functional>
#include <memory>
#include <optional>

namespace zorv {

class TDmConexaoSql;
class TransacaoSomenteLeitura;

namespace rel {
class Avaliador;
struct Conjunto;
struct SaidaPaginas;
}  // namespace rel

class TRelatorios {
public:
    explicit TRelatorios(TDmConexaoSql& dm);
    virtual ~TRelatorios();
    TRelatorios(const TRelatorios&) = delete;
    TRelatorios& operator=(const TRelatorios&) = delete;

    // The working context of the runs: the company and establishment of
    // the "Empresa" data set and of the pick list, the user whose e-mail
    // account sends and the company whose address book receives. All
    // establishments (-1) until a session is handed over.
    Sessao sessao;

    // Loads the template named exactly `nome` (case included). Closes the
    // data module's helper query first; false, without a query, for an
    // empty name; false when no row has that name (what was loaded stays).
    // A stored template that is not valid is refused: its fault and line go
    // to an "Erro" box and the result is false.
    bool AbreRelatorio(const QString& nome);
    // The establishment's name + " - " + CNPJ/CPF (or, with `razaosocial`,
    // the company's name + " - " + CNPJ/CPF) of establishment `vFilial` of
    // the working company (-1: its first establishment).
    QString fRetornaNomeEmpresaFilial(int vFilial, bool razaosocial);
    // The id of the working company's establishment with that code ("-1":
    // the first by CNPJ/CPF); -1 when none or when the code is not a number.
    int fRetornaIDFilial(const QString& vCod);

    // ---- the report object ---------------------------------------------
    const QString& NomeRelatorio() const { return nome_; }
    const rel::ModeloRelatorio* Modelo() const { return modelo_.get(); }
    // Sets a report variable (created when the template does not declare it).
    void Variavel(const QString& nome, const QVariant& valor);
    // The value the template will see (set, else declared); invalid when
    // neither.
    QVariant Variavel(const QString& nome) const;
    // Builds the pages; `limpa` false appends them to those already built
    // (a multi-document run). False when no template is loaded. Throws
    // rel::ErroRelatorio when a query or an expression fails. `progresso`
    // hears of each row of the first data band (done, total); its false
    // stops the run with rel::RelatorioCancelado, nothing appended.
    bool PrepareReport(bool limpa = true, const std::function<bool(int, int)>& progresso = {});
    // Builds the pages straight into the PDF `arquivo`, each page drawn and
    // dropped as soon as it is laid out, so that memory does not grow with
    // the pages (the pages built before are cleared). False when no template
    // is loaded; a run stopped by `progresso` (rel::RelatorioCancelado) or
    // failed leaves no file. Throws like PrepareReport and
    // rel::ErroExportacao.
    bool GeraPdf(const QString& arquivo, const std::function<bool(int, int)>& progresso = {});
    // The modal preview of the pages built.
    void ShowPreparedReport();
    // PrepareReport(true) and the preview; a failure goes to an "Erro" box.
    // With the program's windows, a long run shows its progress with
    // "Cancelar"; a cancelled run shows nothing.
    void ShowReport();
    void Clear();
    const rel::DocumentoPreparado& Paginas() const { return doc_; }

    // ---- the page of a run -----------------------------------------------
    // The page the loaded template fixes (paper, orientation, margins).
    rel::Pagina PaginaModelo() const { return paginaModelo_; }
    // The page the next PrepareReport lays out on: the override when one is
    // set, else the template's.
    rel::Pagina PaginaAtual() const { return paginaExecucao_ ? *paginaExecucao_ : paginaModelo_; }
    // Lays the following runs out on `p` in place of the template's page,
    // until the next AbreRelatorio, which goes back to the template's.
    void DefinePagina(const rel::Pagina& p) { paginaExecucao_ = p; }
    // The template's paper and margins, turned to `paisagem` or portrait.
    void DefineOrientacao(bool paisagem);
    void LimpaPagina() { paginaExecucao_.reset(); }
    // True while the pages built come from one template laid out once (the
    // preview can lay them out again on another page).
    bool DocumentoUnico() const { return preparacoes_ == 1; }

    // Datasets handed in by screens ("Qualificacao", "ESocial_Pendencia"),
    // bound by the templates by name.
    void DefineConjunto(const QString& nome, std::shared_ptr<const rel::Conjunto> dados);
    void RemoveConjunto(const QString& nome);
    // Points "Darfs" at one row of FI_DARFS (-1: all rows).
    void ApontaDarfs(int idDarfs) { idDarfs_ = idDarfs; }

    // ---- preview defaults, exports and e-mail -----------------------------
    // What the preview sets when it opens: the PDF's default name, the
    // sender of the logged user and the recipients of the working company.
    void PreparaPadroesPreview();
    QString NomeArquivoPdf = QStringLiteral("Lista.pdf");
    // A name of its own for the next preview's PDF (a document of one
    // employee names him and the month), accents kept; PreparaPadroesPreview
    // takes it instead of the title and clears it.
    QString NomeArquivoProposto;
    rel::ContaEmail ContaEmail;
    QString AssuntoEmail, TextoEmail;
    QString EnderecosEmail;  // "a@x;b@y;"

    // Sends the prepared pages as a PDF to the addresses of `para` (the
    // defaults of PreparaPadroesPreview unless changed): the attachment is
    // named after the PDF's default name, without slashes, quotes or
    // apostrophes. Shows "Relatório enviado via email." or the error.
    bool EnviaEmail(const rel::ContaEmail& conta, const QString& para, const QString& assunto, const QString& texto,
                    bool confirmacaoLeitura = false);

    // Replaces the modal preview (tests, the screenshot tool).
    static inline std::function<void(TRelatorios&)> GanchoPreview;

    // Statements the host ran on the database (diagnostics).
    int ConsultasExecutadas() const { return consultas_; }

    TDmConexaoSql& dm() { return dm_; }

protected:
    // Called right before the pages are built (FrmRelFolha fixes the footer).
    virtual void AntesDePreparar() {}

private:
    bool prepara(bool limpa, const rel::SaidaPaginas* saida, const std::function<bool(int, int)>& progresso);
    // A template query executed on the connection, its rows not yet read.
    std::unique_ptr<QSqlQuery> abreConsulta(const QString& sql, const QVariantList& valores);
    std::shared_ptr<rel::Conjunto> consulta(const QString& nome, const QString& sql, const QVariantList& valores);
    std::shared_ptr<const rel::Conjunto> conjuntoHost(const QString& nome);
    // The template and, when it names one, its parent (the MODELO row).
    std::unique_ptr<rel::ModeloRelatorio> carregaModelo(const QByteArray& xml);

    TDmConexaoSql& dm_;
    QString nome_;
    std::unique_ptr<rel::ModeloRelatorio> modelo_;
    QMap<QString, QPair<QString, QVariant>> variaveis_;  // lower-case -> (name, value)
    rel::DocumentoPreparado doc_;
    std::unique_ptr<rel::Avaliador> avaliador_;
    QMap<QString, std::shared_ptr<const rel::Conjunto>> conjuntos_;  // lower-case
    int idDarfs_ = -1;
    int consultas_ = 0;
    // The read-only transaction a run's queries use (when the run is not
    // inside its caller's transaction).
    std::unique_ptr<TransacaoSomenteLeitura> leitura_;
    // The routines a template may not call (RotinasQueNaoSeDesfazem), read
    // at the run's first query.
    std::optional<QSet<QString>> rotinasRecusadas_;
    rel::Pagina paginaModelo_;
    std::optional<rel::Pagina> paginaExecucao_;
    int preparacoes_ = 0;  // templates built into the current pages
};

class TFrmRelFolha : public TRelatorios {
public:
    explicit TFrmRelFolha(TDmConexaoSql& dm);

    // The shared pick list (cdsFuncionarios).
    ModeloFuncionarios& cdsFuncionarios() { return funcionarios_; }
    // CarregaFuncionarios of the screens: the working establishment's
    // employees at the first day of `data`'s month.
    void CarregaFuncionarios(const QDate& data, int tipoFiltro, bool semPreliminares = false);
    void SelecionaF(bool sel) { funcionarios_.SelecionaF(sel); }

    static inline const QString kRodape = QStringLiteral("Corvanta Zederare");

protected:
    void AntesDePreparar() override;

private:
    ModeloFuncionarios funcionarios_;
};

// The selection batch of a report run (frame/lote_selecao.h): the ticked
// employees of the pick list, each once, under one id of GEN_ID_FO_CALCULAR
// in FO_CALCULAR (and, when asked, a run id of GEN_ID_TEMP for the work
// tables). The rows are committed for the length of the scope, because the
// templates are built and previewed outside any transaction of the batch's;
// everything it wrote, and the work-table rows registered with
// LimpaAoFinal, is deleted when it goes out of scope, whether the run ended
// normally or by an error.
class LoteSelecao {
public:
    LoteSelecao(TDmConexaoSql& dm, const ModeloFuncionarios& lista, bool comIdTemp = false);
    ~LoteSelecao();
    LoteSelecao(const LoteSelecao&) = delete;
    LoteSelecao& operator=(const LoteSelecao&) = delete;

    int id() const { return id_; }
    int idTemp() const { return idTemp_; }
    int quantidade() const { return quantidade_; }
    // False, after "Não há funcionários selecionados.", when none was ticked.
    bool Confere() const;
    // Deletes, at the end, the rows of `tabela` whose `coluna` is `valor`.
    void LimpaAoFinal(const QString& tabela, const QString& coluna, int valor);

private:
    TDmConexaoSql& dm_;
    int id_ = 0, idTemp_ = 0, quantidade_ = 0;
    std::vector<std::tuple<QString, QString, int>> limpezas_;
};

// The multi-document run: several templates prepared into one preview.
//   ExecucaoMultipla run(*FrmRelFolha);
//   if (!run.Documento("a.fr3", [&](TRelatorios& r) { r.Variavel(...); })) return;
//   ...
//   run.Finaliza();
class ExecucaoMultipla {
public:
    explicit ExecucaoMultipla(TRelatorios& host);
    ~ExecucaoMultipla();

    // Opens the template, lets `variaveis` set its variables and prepares it
    // (clearing the pages for the first document built, appending after).
    // False when the run has stopped: a missing template ("Relatório não
    // encontrado.") or an error (shown only while nothing was built).
    bool Documento(const QString& nome, const std::function<void(TRelatorios&)>& variaveis);
    // True while no document has been built.
    bool Prepare() const { return prepare_; }
    // Shows the built pages, or "Nenhum relatório para imprimir." when none
    // was built; nothing after a stop.
    void Finaliza();

private:
    TRelatorios& host_;
    bool prepare_ = true;
    bool parada_ = false;
};

// The instances created at start-up (null before and after).
extern TRelatorios* Relatorios;
extern TFrmRelFolha* FrmRelFolha;

// Installs the report host into the frame (InstalaServicosRelatorios): the
// start-up then creates Relatorios and FrmRelFolha, and the frame's
// AbreRelatorio, fRetornaIDFilial and AbreTela go to them.
void InstalaRelatorios();

// 'texto' with inner apostrophes doubled, as the templates' old quoted
// texts were passed.
QString TextoEntreAspas(const QString& texto);

// Whether the logged user may change report templates (the preview's
// "Editar" and its save): a privileged user or one with the right of the
// user-report designer (TFrmRelUsu). A stored template runs for every user
// who prints it.
bool PodeEditarModelos();
inline const QString kTextoSemPermissaoModelo =
    QStringLiteral("Você não tem permissão para alterar modelos de relatório; peça ao administrador o acesso a "
                   "\"Relatórios do usuário\".");

}  // namespace zorv

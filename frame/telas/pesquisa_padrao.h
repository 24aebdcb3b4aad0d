// The look-up logic behind TFrmPesqPadrao: one kind of reference chosen at
// start-up decides the statement; typing three characters or more searches
// the description, "&&&&&" lists everything, leaving the edit looks the
// typed code up exactly. The frame (ui/frm_pesq_padrao.h) shows what this
// class holds; the tests drive it directly.
#pragma once

#include "sessao.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace zorv {

enum class TipoPesquisa {
    ttEventos,
    ttEventosSemBase,
    ttTomadorServ,
    ttDepartamento,
    ttSindicato,
    ttCargo,
    ttTurno,
    ttBancoAgencia,
    ttBanco,
    ttTabSalario,
    ttFuncionario,
    ttContabilista,
    ttResponsavel,
    ttRespArquivos,
    ttLotacaoTrib,
    ttEventosNatureza,
    ttPlanoContas,
};

// "ttEventos" ... "ttPlanoContas".
QString TextoTipoPesquisa(TipoPesquisa t);
std::optional<TipoPesquisa> TipoPesquisaDeTexto(const QString& texto);
// The kind's statement: columns ORDEM, ID_INDICE, ID_AUXILIAR, CAMPO_1 ..
// CAMPO_5; parameters :in_opcao (one letter), :in_texto (a like pattern),
// :in_empre for the kinds of a company, :in_plano and :in_nivel for the
// chart of accounts. The letter "I" compares the key, "D" the upper-cased
// description, "C" the code shown in the edit, any other letter the kind's
// own column (the full account code for "P").
QString SqlPesquisa(TipoPesquisa t);
// Kinds whose rows belong to the working company.
bool PesquisaPorEmpresa(TipoPesquisa t);

class PesquisaPadrao {
public:
    struct Linha {
        QString ordem;
        int idIndice = 0;
        QString idAuxiliar;
        std::array<QString, 5> campos;  // CAMPO_1 .. CAMPO_5
    };

    explicit PesquisaPadrao(const QSqlDatabase& db = QSqlDatabase());

    // The working context of the screen the frame sits on: the company the
    // company-bound searches list, and the connection when none was given.
    // Its screen hands it over before it shows (EntregaSessaoAsPesquisas).
    Sessao sessao;
    // Back to a fresh frame on `db`, the session kept.
    void Reinicia(const QSqlDatabase& db);

    // ---- Public fields of the frame ----------------------------------
    QString vpTipoPesq;
    int vpCodPrincipal = 0;
    QString vpCodAuxiliar;
    QString vpDescricao;
    QString vpCampo_1, vpCampo_2, vpCampo_3, vpCampo_4, vpCampo_5;
    int vpWidth = 0;
    bool vpListaAutomatica = false;
    int vpAno = 0;

    // ---- What the frame shows ------------------------------------------
    QString textoEdit;       // edtPesquisa
    QString descricao;       // lbl_Desc
    bool listaVisivel = false;  // dbgLista
    const QVector<Linha>& resultado() const { return linhas_; }
    bool resultadoAberto() const { return aberto_; }
    int atual = -1;          // current row of the list
    int pesquisas() const { return pesquisas_; }  // statements run so far

    // ---- Operations ----------------------------------------------------
    // Sets the kind, clears the edit and the description, hides the list;
    // in automatic-list mode lists everything ("P%").
    void pInicia(TipoPesquisa vTipo, int vWidth, const QString& vWhere, bool vListaAutomatica);
    // Clears the choice: description "Sem informação.", key 0, code empty.
    void pLimpaCampo();
    // Looks a code up exactly (errors are swallowed).
    void pBuscaDados(const QString& vtexto, const QString& vOpcao);
    // Runs the kind's statement: the first character of `pesquisa` is the
    // letter, characters 2 to 101 trimmed the pattern. A failure throws
    // ErroBanco "Erro ao abrir tabela: \r" + the database's message.
    void pExecutaPesquisa(const QString& pesquisa);
    // Takes the current row of the result as the choice.
    void pSelecionaRegistro();
    void pMostraLista(bool mostra) { listaVisivel = mostra; }

    // The edit's text changed (the user typed).
    void MudouTexto(const QString& texto);
    // The edit lost the focus: the typed code is looked up exactly. A text
    // that finds nothing clears the choice but stays in the edit, for the
    // clerk to mend (textoSemEscolha).
    void SaiuDoEdit();
    // The edit holds a text that names no chosen row (typed and not yet
    // looked up, or looked up and not found): a save must not take it for
    // "nothing chosen".
    bool textoSemEscolha() const;
    // F3 or the search button: list everything and go into the list.
    void ListaTudo();
    // "Tirar Filtro" of the automatic-list mode.
    void TiraFiltro();
    // Enter or a double click in the list on `linha`.
    void EscolheLinha(int linha);
    void FechaResultado();

    TipoPesquisa tipo() const { return tipo_; }

private:
    QSqlDatabase db() const;

    QSqlDatabase db_;
    TipoPesquisa tipo_ = TipoPesquisa::ttEventos;
    QVector<Linha> linhas_;
    bool aberto_ = false;
    int pesquisas_ = 0;
};

}  // namespace zorv

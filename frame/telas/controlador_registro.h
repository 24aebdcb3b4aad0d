// The record controller of the registry screens: the rows of one select
// statement held in memory, a current row, the life cycle of a record
// (browse, insert, edit, save, cancel, delete) with its questions and
// messages, the required-field check and detail sets saved with their
// master. It owns no widget: the base registry form (ui/dbfm_sql.h) binds
// editors to its fields by name, and the tests drive it directly.
//
// Every save and every delete is applied to the database at once, in one
// transaction, updating by the key only. A duplicate key (SQLCODE -803, from
// a unique constraint or a unique index) shows "Cadastro duplicado !", or
// the screen's own text for that constraint (DefineMensagemUnica); any
// other failure shows the database's message in an "Erro" box. Either way
// the transaction is rolled back and the record stays in edit or insert with
// the values the clerk typed; a refused delete leaves the row in place.
#pragma once

#include "banco.h"
#include "formato_campo.h"
#include "moeda.h"
#include "sessao.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QSqlQuery;

namespace zorv {

class ErroBanco;

// The dataset states; their texts are shown in the status bar.
enum class EstadoRegistro { Fechado, Consultando, Alterando, Inserindo };
// "Fechado", "Consultando", "Alterando", "Inserindo".
QString TextoEstado(EstadoRegistro e);

// Title of the duplicate-key notice (the application's title).
inline const QString kTituloAplicacao = QStringLiteral("Folha Corvanta");

// One column of the statement (a persistent field).
// A save refused because another desktop changed the record after this
// screen read it.
class ErroAlteradoPorOutro : public ErroBanco {
public:
    ErroAlteradoPorOutro()
        : ErroBanco(QStringLiteral("Este registro foi alterado por outro usuário. Os dados foram recarregados; "
                                   "confira e grave de novo.")) {}
};

struct CampoRegistro {
    QString nome;              // as the statement names it (upper case)
    QString rotulo;            // display label (the name when not set)
    bool obrigatorio = false;  // required: checked by VerificaCamposBranco
    QString formato;           // display format ("#,0.00", "0", "dd/mm/yyyy")
    TipoCampo tipo = TipoCampo::Texto;
    int casas = 0;             // decimals of a NUMERIC column
    int largura = 10;          // display width in characters
    bool gravavel = false;     // a column of the written table
    bool apara = false;        // CHAR column: trailing blanks dropped on read
};

class ControladorRegistro : public QObject {
    Q_OBJECT
public:
    explicit ControladorRegistro(QObject* pai = nullptr);
    ~ControladorRegistro() override;

    // The working context of the screen this record set serves (its
    // company, establishment and month); the screen hands it over before
    // it opens (TDBFmSql::Executar).
    Sessao sessao;

    // ---- Set-up (before Abrir) ---------------------------------------
    // The connection (pCon); the working context's one when never set.
    void DefineConexao(const QSqlDatabase& db);
    QSqlDatabase conexao() const;
    // The select statement (sqlDados); ":name" parameters are bound by name.
    void DefineSql(const QString& instrucao);
    const QString& sql() const { return sql_; }
    void DefineParametro(const QString& nome, const QVariant& valor);
    QVariant parametro(const QString& nome) const;
    // The table that saves and deletes write; std::invalid_argument for a
    // name that is not a plain identifier.
    void DefineTabela(const QString& tabela);
    const QString& tabela() const { return tabela_; }
    // The key of the update and delete statements; the table's primary key
    // when not set.
    void DefineChave(const QStringList& campos);
    QStringList chave() const { return chave_; }
    // Display label, required flag and display format of a field (kept when
    // the statement is opened again).
    void DefineCampo(const QString& nome, const QString& rotulo, bool obrigatorio = false,
                     const QString& formato = QString());
    // The screen's own text (an "Atenção" box) for a duplicate refused by
    // the unique constraint or index `restricao`, in place of "Cadastro
    // duplicado !".
    void DefineMensagemUnica(const QString& restricao, const QString& mensagem);
    // A column the saves never write.
    void DefineSomenteLeitura(const QString& nome);
    // Key drawing: on insert, a null or zero `campo` gets the next value of
    // the generator, drawn inside the saving transaction.
    void DefineGerador(const QString& campo, const QString& gerador);
    // Key drawing by the highest value: on insert, a null or zero `campo`
    // gets max(campo) + 1 of the table (over the rows of `condicao`, whose
    // values go as "?" parameters), read inside the saving transaction.
    void DefineChaveMaxima(const QString& campo, const QString& condicao = QString(),
                           const QVariantList& valores = {});

    // A detail set: its statement takes the master's `camposMestre` as
    // ":name" parameters; it is reopened whenever the master's current row
    // changes; its rows posted while the master is in edit or insert are
    // written with the master's save, the link fields `camposDetalhe` taking
    // the master's values, and so are the deletes of its stored rows (a row
    // with details of its own is deleted at once). Deleting the master
    // deletes its details first.
    void AdicionaDetalhe(ControladorRegistro* detalhe, const QStringList& camposMestre,
                         const QStringList& camposDetalhe);
    ControladorRegistro* mestre() const { return mestre_; }
    const QList<ControladorRegistro*>& detalhes() const { return detalhes_; }

    // ---- Descendant handlers -----------------------------------------
    // A new record (after Incluir): set the default values.
    std::function<void()> aoNovoRegistro;
    // Before every post: false aborts it silently (the handler showed its
    // own message). Values may still be changed here.
    std::function<bool()> antesDeGravar;
    // After a save applied to the database.
    std::function<void()> aposGravar;
    // Inside the saving transaction, after the row and its details were
    // written, with the row's stored values (a generated key included); a
    // throw (ErroBanco) rolls the whole save back and keeps the record in
    // edit.
    std::function<void(QSqlDatabase, const QVariantMap&)> naTransacaoDeGravar;
    // Before a delete (after the question): false aborts it silently (the
    // handler showed its own message, as the in-use guards do).
    std::function<bool()> antesDeExcluir;

    // ---- Opening -------------------------------------------------------
    // Opens the statement. A failure shows the database's message in an
    // "Erro" box and leaves the set closed (false).
    bool Abrir();
    // Closes and opens again with the current parameters, staying on the
    // row with the same key when there is one.
    bool Reabrir();
    void Fechar();
    bool aberto() const { return estado_ != EstadoRegistro::Fechado; }

    EstadoRegistro estado() const { return estado_; }
    QString textoEstado() const { return TextoEstado(estado_); }
    bool editando() const;

    // ---- Fields and rows -----------------------------------------------
    const QList<CampoRegistro>& campos() const { return campos_; }
    int indiceCampo(const QString& nome) const;  // -1 when unknown
    const CampoRegistro& campo(const QString& nome) const;  // std::out_of_range
    int quantidade() const { return int(linhas_.size()); }
    int linhaAtual() const { return atual_; }  // -1 without a current row
    // A current record exists (in insert: the new one).
    bool temRegistro() const;

    // Navigation in browse only (false while editing or out of range).
    bool IrPara(int linha);
    bool Primeiro() { return IrPara(0); }
    bool Ultimo() { return IrPara(quantidade() - 1); }
    bool Proximo() { return IrPara(atual_ + 1); }
    bool Anterior() { return IrPara(atual_ - 1); }
    // The first row whose fields equal the given values.
    bool Localiza(const QVariantMap& valores);

    // Values of the current record (the edit buffer while editing). Null is
    // an invalid QVariant; decimals are texts at their column's places.
    QVariant valor(const QString& nome) const;
    QVariant valorNaLinha(int linha, const QString& nome) const;
    std::optional<Moeda> moeda(const QString& nome) const;
    QString texto(const QString& nome) const;           // display text
    QString textoNaLinha(int linha, const QString& nome) const;
    // Only in edit or insert (std::logic_error otherwise); the value is
    // converted to the field's kind (std::invalid_argument when it is not
    // one).
    void DefineValor(const QString& nome, const QVariant& valor);
    void DefineMoeda(const QString& nome, Moeda valor);
    // The text of an editor written to a field (false when it is no value
    // of the field's kind; the field then keeps its value).
    bool DefineTexto(const QString& nome, const QString& texto);

    // ---- Dataset operations (what a grid or the keyboard can do) -------
    // Insert: silently refused unless the insert was started by Incluir
    // (vIncluir), so no grid or key can append rows.
    bool Insere();
    // Edit of the current record; false without one.
    bool Edita();
    // Post: the descendant's check (antesDeGravar), then the save applied
    // to the database. False when aborted or refused (still in edit).
    bool Posta();
    // Drops the edit without asking.
    void CancelaEdicao();
    // Deletes the current record at once, without asking. False when there
    // is none or the database refuses (the row stays).
    bool Exclui();

    // ---- Button handlers of the base registry form ----------------------
    bool Incluir();
    bool Alterar();
    bool Gravar();
    bool Cancelar();
    bool Excluir();
    // The required-field check: every required field that is null or has
    // an empty text is listed by its label in one "Atenção" message.
    bool VerificaCamposBranco();

    struct Botoes {
        bool incluir, alterar, gravar, cancelar, excluir, localizar, relatorio, sair;
        bool operator==(const Botoes&) const = default;
    };
    // Incluir, Alterar, Excluir, Localizar, Relatório and Sair while closed
    // or browsing; Gravar and Cancelar while editing.
    Botoes botoes() const;

    bool vIncluir = false;   // an insert started by Incluir is under way
    bool vAlterado = false;  // a record was saved since the set was opened
    // Inserts only through Incluir (the default); a detail grid's own
    // Incluir sets vIncluir itself.
    bool restringeInclusao = true;

signals:
    void estadoMudou(zorv::EstadoRegistro estado);
    // Another current row, or the rows were read again.
    void registroMudou();
    void valorMudou(const QString& campo);
    void focoEmIncluir();
    void focoNoPrimeiroControle();
    // A handler asks for the editor of a field to take the focus.
    void focoNoCampo(const QString& campo);

public:
    // Asks the screen to put the focus on a field's editor.
    void PedeFoco(const QString& campo) { emit focoNoCampo(campo); }

private:
    enum class Situacao { Gravada, Nova, Modificada };
    struct Linha {
        QVariantList valores;
        QVariantList originais;
        Situacao situacao = Situacao::Gravada;
    };

    void recarregaMantendoDigitado(const Linha& tentada);
    void mudaEstado(EstadoRegistro e);
    QVariant converte(const CampoRegistro& c, const QVariant& v) const;
    QVariant leValor(const QSqlQuery& q, int coluna, const CampoRegistro& c) const;
    void leMetadados();
    bool abreInterno(bool mostraErro);
    void abreDetalhes();
    bool mestreEditando() const;
    // Writes this set's pending rows (details of a saved master) inside an
    // open transaction; the link fields from `mestreValores`.
    void aplicaPendentes(QSqlDatabase db, const QVariantMap& mestreValores);
    void gravaLinha(QSqlDatabase db, Linha& l);
    void excluiLinha(QSqlDatabase db, const Linha& l);
    void atualizaDoBanco(QSqlDatabase db, Linha& l);
    void tratarErro(const ErroBanco& e);
    bool aplicaEdicao();
    QVariantMap valoresMestre() const;
    void descartaPendentesDetalhes();
    int indiceOuErro(const QString& nome) const;

    QSqlDatabase db_;
    bool temDb_ = false;
    QString sql_;
    QMap<QString, QVariant> parametros_;
    QString tabela_;
    QStringList chave_;
    bool chaveDefinida_ = false;
    struct Definicao {
        QString rotulo;
        bool obrigatorio = false;
        QString formato;
    };
    QMap<QString, Definicao> definicoes_;
    QSet<QString> somenteLeitura_;
    QMap<QString, QString> mensagensUnicas_;
    QString campoGerador_, gerador_;
    QString condicaoMaxima_;
    QVariantList valoresMaxima_;
    bool chaveMaxima_ = false;

    QList<CampoRegistro> campos_;
    std::vector<Linha> linhas_;
    // Stored detail rows deleted while the master is in edit, waiting for
    // its save.
    std::vector<Linha> excluidas_;
    int atual_ = -1;
    EstadoRegistro estado_ = EstadoRegistro::Fechado;
    QVariantList edicao_;      // the record being edited or inserted
    int linhaAntesInsercao_ = -1;

    ControladorRegistro* mestre_ = nullptr;
    QStringList camposMestre_, camposDetalhe_;
    QList<ControladorRegistro*> detalhes_;
};

}  // namespace zorv

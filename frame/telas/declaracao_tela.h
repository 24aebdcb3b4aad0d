// A registry screen as a declaration: its table, statement, key and how the
// key is drawn, its pages and, per field, the column, caption, editor,
// required flag, display format and page. One generic form
// (ui/frm_cadastro.h) lays the pages out and binds the editors from it; the
// screen's rules class (RegrasCadastro) keeps only what the declaration
// cannot say.
//
// Adding a registry screen
// ------------------------
// 1. registries/cad_<nome>.h/.cpp: a rules class derived from RegrasRegistro
//    (registries/regras_registro.h, which adds the in-use guards of
//    registries/guardas_exclusao.h before every delete) and a function
//    returning its declaration, built once (a function-local static):
//      - classe: the class name the main window's action names
//        (frame/principal/acoes.cpp); abertaPor: the screens that open it
//        when no action does;
//      - tabela, sql (":name" parameters; parametros holds their opening
//        values, parametroChave the one a search result reopens on), chave
//        only when it is not the table's primary key;
//      - key drawing: Gerador (the generator drawn inside the saving
//        transaction), Maxima (highest + 1 within condicaoMaxima, whose
//        values the rules class sets with DefineChaveMaxima) or Digitada;
//      - campos: column, caption, editor, required, display format
//        ("#,0.00", "0", "dd/mm/yyyy"; read by frame/formato_exibicao.h),
//        page, width in characters; combos take their items as data: fill
//        them from the code-list catalogue with OpcoesDaLista
//        (registries/regras_registro.h);
//      - preenchidasAoGravar: NOT NULL columns the rules class sets only
//        in AntesDeGravar (those set in NovoRegistro need no mention);
//      - busca: the search dialog's statement ("?" values from
//        RegrasCadastro::ValoresBusca), titles, alignments, field, width;
//      - criaRegras: makes the rules class for a controller.
//    The rules class overrides only its hooks: NovoRegistro (defaults of a
//    new row), AntesDeGravar (checks; false after its own message),
//    AntesDeExcluir (call the base to keep the guards), CampoMudou (field
//    rules), AplicaLocalizar / ValoresBusca when the search is special.
// 2. registries/ui/frm_cad_<nome>.h/.cpp: the screen, a TFrmCadastro with
//    the rules as a member, calling Monta(regras) at the end of its
//    constructor. A special layout overrides MontaPaginas only (calling the
//    base for the declared fields, then adding its own widgets).
// 3. Add the declaration to DeclaracoesRegistros()
//    (registries/declaracoes.cpp): the table test of tests/registries
//    checks every listed declaration against the template database (columns
//    exist, NOT NULL columns are required or filled, the statement opens, an
//    action or a caller names the screen).
// 4. Register the screen in folha/registra_telas.cpp under its class name.
#pragma once

#include "check_doc.h"
#include "controlador_registro.h"

#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace zorv {

class RegrasCadastro;

// The editor a field gets on the generic form.
enum class EditorCampo {
    Texto,    // line edit
    Inteiro,  // line edit, digits only, right-aligned
    Decimal,  // line edit, a decimal comma, right-aligned
    Data,     // line edit, "dd/mm/yyyy"
    Lista,    // combo box of `opcoes`
    Opcoes,   // group of option buttons of `opcoes`
    Marca,    // check box (1 / 0)
    Memo,     // several lines of text
    Documento,  // document-check edit of a CPF, CNPJ, CEI or PIS (`documento`)
};

struct OpcaoCampo {
    QString codigo;  // the value stored
    QString texto;   // the caption shown
};

// The kind of a registration number: a fixed one, or the one chosen by the
// value of another column (the inscription type beside it).
struct DocumentoCampo {
    TCheckDocMode modo = moCPF;  // the kind when no type column chooses it
    QString colunaTipo{};        // the column whose value chooses the kind
    std::vector<std::pair<QString, TCheckDocMode>> modos{};  // that column's value -> kind
    // An invalid number is refused; a blank one passes; saved with the
    // mask's literals.
    TCheckDocOptions opcoes = TCheckDocOptions(opAllowBlankValue | opMaskSave | opUseMask);

    // The kind for the type column's value (`modo` when none matches).
    TCheckDocMode modoDoTipo(const QVariant& tipo) const;
};

struct CampoTela {
    QString coluna;
    QString rotulo;
    EditorCampo editor = EditorCampo::Texto;
    bool obrigatorio = false;
    QString formato;
    int pagina = 0;
    int largura = 0;  // characters typed at most (0: no limit)
    std::vector<OpcaoCampo> opcoes;
    DocumentoCampo documento{};  // Documento
};

// A Documento field.
CampoTela CampoDocumento(const QString& coluna, const QString& rotulo, DocumentoCampo documento,
                         bool obrigatorio = false, int pagina = 0);

enum class DesenhoChave { Digitada, Gerador, Maxima };

struct BuscaTela {
    QString sql;  // first column: the key handed back
    QStringList titulos;
    QVector<Qt::Alignment> alinhamentos;
    QString campo;    // sort and search field ("nome", "indice desc")
    int largura = 0;  // width of the dialog in pixels (0: its own)
    bool vazia() const { return sql.isEmpty(); }
};

struct DeclaracaoTela {
    QString classe;  // "TFrmCadMateriais"
    QString titulo;  // window caption
    QStringList abertaPor;

    QString tabela;
    QString sql;
    QVariantMap parametros;  // opening values of the statement's parameters
    QString parametroChave;  // the parameter a chosen key reopens on
    QStringList chave;       // empty: the table's primary key

    DesenhoChave desenho = DesenhoChave::Digitada;
    QString campoChave;      // the drawn key column
    QString gerador;         // Gerador
    QString condicaoMaxima;  // Maxima: scope of the highest value ("?" values)

    QStringList paginas{QStringLiteral("Dados")};
    std::vector<CampoTela> campos;
    QStringList preenchidasAoGravar;

    BuscaTela busca;
    QSize tamanho;  // the form's size (empty: its layout's)

    std::function<std::unique_ptr<RegrasCadastro>(ControladorRegistro*)> criaRegras;

    // The field of a column (case ignored); nullptr when not declared.
    const CampoTela* campo(const QString& coluna) const;
};

// Statement, table, key, key drawing, parameters and fields of the
// controller from a declaration.
void AplicaDeclaracao(const DeclaracaoTela& d, ControladorRegistro& dados);

// The screen's own rules over its record controller.
class RegrasCadastro {
public:
    RegrasCadastro(ControladorRegistro* dados, const DeclaracaoTela& declaracao);
    virtual ~RegrasCadastro();
    RegrasCadastro(const RegrasCadastro&) = delete;
    RegrasCadastro& operator=(const RegrasCadastro&) = delete;

    const DeclaracaoTela& declaracao() const { return declaracao_; }
    ControladorRegistro* dados() const { return dados_; }
    // The working context the screen was opened on (its record set's).
    const Sessao& sessao() const;

    // Applies the declaration and attaches the hooks to the controller.
    virtual void Configura();
    // Opens the statement (the parameters as they stand).
    virtual bool Abre();
    // Reopens on a key (parametroChave).
    bool AbreChave(const QVariant& chave);

    // ---- hooks ---------------------------------------------------------
    virtual void NovoRegistro() {}
    virtual bool AntesDeGravar() { return true; }
    virtual bool AntesDeExcluir() { return true; }
    virtual void CampoMudou(const QString& /*coluna*/) {}

    // ---- search ----------------------------------------------------------
    // The values of the search statement's "?" parameters.
    virtual QVariantList ValoresBusca() const { return {}; }
    // The search dialog's result: -1 (nothing chosen) changes nothing;
    // else the record of that key is opened.
    virtual bool AplicaLocalizar(const QVariant& resultado);

private:
    ControladorRegistro* dados_;
    const DeclaracaoTela& declaracao_;
    // The hooks point at this object: they are taken off the controller when
    // the rules go first, so a controller that outlives them calls nothing.
    QPointer<ControladorRegistro> vigia_;
    QMetaObject::Connection conexaoCampo_;
};

}  // namespace zorv

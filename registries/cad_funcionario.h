// The employee registry ("Cadastro de funcionário"): one FO_FUNCIONARIOS row
// at a time, read by company and id, beside the navigation list of the
// establishment's employees of the working month; the four boxes of what is
// in force in that month (salary, function, department, schedule grade),
// whose dated histories are kept by their own dialogs; the save with its
// registration number; the field rules of the first three tabs.
// TFrmCadFuncionario (ui/frm_cad_funcionario.h) is the screen.
#pragma once

#include "busca_cep.h"
#include "regras_registro.h"
#include "servicos.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace zorv {

class DetalhesFuncionario;

const DeclaracaoTela& DeclaracaoFuncionario();

// Runs a sequence of reads in one transaction, so the engine commits once
// (each statement on its own commits, and writes, on its own). Inside a
// transaction already open the reads simply join it.
void LeEmUmaTransacao(QSqlDatabase db, const std::function<void()>& leituras);

// The next registration number of an establishment from the digits of the
// numbers already there (as FU_SO_NUMERO gives them): the largest, read as
// an integer (an empty text or one that is no number counts 0), plus one,
// as text. No numbers at all give "1".
QString ProximaMatricula(const QStringList& digitos);
// The registration number of a new employee of establishment `filial`,
// read on `db` (inside the caller's transaction when one is open). Throws
// ErroBanco.
QString FUNMAT(QSqlDatabase db, int filial);
// The next registration number over all the establishments of `empresa`.
QString MatriculaDaEmpresa(QSqlDatabase db, int empresa);
// The employee of `empresa` other than `funcionario` whose registration
// number is `matricula` (id and name), if any.
std::optional<std::pair<int, QString>> DonoDaMatricula(QSqlDatabase db, int empresa, const QString& matricula,
                                                        int funcionario);

// Another employee of the company whose CPF or PIS is the one typed.
struct DonoDocumento {
    QString matricula, nome;
    bool cpf = false, pis = false;  // which of the two he shares
    bool desligado = false;         // terminated (not a complement): a rehire
};
// The employees of `empresa` other than `funcionario` holding the CPF or
// the PIS given (compared by their digits; an empty one is not looked for).
std::vector<DonoDocumento> DonosDosDocumentos(QSqlDatabase db, int empresa, int funcionario, const QString& cpf,
                                               const QString& pis);

// One row of the navigation list (FO_FUNCIONARIOS_ATIVOS, filter 1).
struct FuncionarioNavegacao {
    int id = 0;
    QString nome;
    QString categoria;
    int condicao = 0;
    QString matricula;
};

// An item of the category list: a group header ("+ [DOMÉSTICO]") or a code
// ("   101 - Empregado - Geral ...").
struct ItemCategoria {
    QString texto;
    int codigo = -1;  // -1 for a header
    bool cabecalho() const { return codigo < 0; }
};
// The category list from FO_CATEGORIAS_TRABALHADORES, a header before the
// first code of each group.
std::vector<ItemCategoria> ListaCategorias(QSqlDatabase db);

// The four dated histories kept by their own dialogs.
enum class Historico { Salario, Funcao, Departamento, HorarioGrade };
// "TFrmSalarios", "TFrmFuncoes", "TFrmDepartamentos", "TFrmHorarioGrade".
QString TelaHistorico(Historico h);

// The refusal of an alimony percentage ("Pensão alimentícia", field
// "Percentual") outside 0 to 100.
inline const QString kPensaoAlimenticiaForaDaFaixa = QStringLiteral(
    "O percentual da pensão alimentícia (campo \"Percentual\" do grupo \"Pensão alimentícia\") vai de 0 a 100: "
    "informe-o como 30,00.");

class CadFuncionario : public RegrasRegistro {
public:
    explicit CadFuncionario(ControladorRegistro* dados);
    ~CadFuncionario() override;

    // The detail sets of tabs 4 to 9 (detalhes_funcionario.h), details of
    // this record.
    DetalhesFuncionario& detalhes() { return *detalhes_; }

    // ---- Parameters of the caller ---------------------------------------
    int pEmpresa = 0;
    int pFilial = 0;    // -1 (all) or 0: no new employee
    int pCodigo = -1;   // below 1: the first of the list
    int pAno = 0, pMes = 0;
    int vpagDados = 0;  // 4: open on the vacation tab

    void Configura() override;
    // The show: company and establishment, the category list, the
    // navigation list, the employee (pCodigo or the list's first) and what
    // is in force in the month. False when the employee's statement failed.
    bool Abre() override;
    void NovoRegistro() override;
    // The "Obrigatório informar:" check, then the completion of the record
    // (id, registration number, frames' codes); false stops the save.
    bool AntesDeGravar() override;
    // A new or changed CPF or PIS of an active employee of the company is
    // refused naming him; a terminated one's (a rehire) is accepted after a
    // question. Throws ErroBanco.
    bool DocumentosUnicos();

    // ---- What the screen reads at the save -----------------------------
    int codigoAgencia = 0;       // the agency frame's selected code
    QString sindicatoDigitado;   // the union frame's typed code
    int codigoTabela = 0;        // the salary-table frame's selected code
    // The three codes from the record (what the frames show after a load).
    void LeQuadros();

    // ---- Navigation list ------------------------------------------------
    bool AbreLista();
    const std::vector<FuncionarioNavegacao>& lista() const { return lista_; }
    int posicaoLista() const { return posicao_; }
    bool PosicionaLista(int id);
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    // Moves in the list (browse only) and loads the employee there; false
    // at the list's ends, on an empty list or while editing.
    bool Navega(Movimento m);

    // ---- Loading ----------------------------------------------------------
    int idAtual() const;
    void CarregaFuncionario(int id);
    // The boxes of the month: the last day of (mes, ano).
    void CarregaDadosMes(int id, int mes, int ano);
    QString edt_sal, edt_dep, edt_fun, edt_turno;
    int vIdSalario = 0, vIdFuncao = 0, vIdDepartamento = 0, vIdGradeHorario = 0;

    // ---- Actions ------------------------------------------------------------
    // Refused with its message while the establishment is all (-1) or none.
    bool Incluir();
    bool Alterar();
    // The whole save; the list is reread and placed on the saved employee.
    bool Gravar();
    // The base cancel; a new employee given up takes the history rows of
    // its drawn id with it.
    bool Cancelar();
    bool Excluir();
    // The history rows of an employee that never came to exist.
    void ExcluiHistoricos(int id);

    // ---- Search ---------------------------------------------------------------
    BuscaTela BuscaAtivos() const;
    QVariantList ValoresAtivos() const;
    BuscaTela BuscaTodos() const;
    QVariantList ValoresTodos() const;
    bool AplicaLocalizar(const QVariant& resultado) override;

    // ---- Field rules --------------------------------------------------------
    const std::vector<ItemCategoria>& categorias() const { return categorias_; }
    // The item of FUNCAT in the list (-1 when none).
    int IndiceCategoria() const;
    // A chosen item: a code goes to FUNCAT; a header is refused with its
    // message (false) and FUNCAT keeps its value.
    bool EscolheCategoria(int indice);
    // Leaving one of the six UF edits: false (with the message) for a text
    // that is no state code.
    bool SaiUF(const QString& coluna);
    // Leaving the birth country: empty becomes 105 unless born abroad.
    void SaiPaisNascimento();
    // Leaving the account number: "0012345" -> "001234-5".
    void SaiConta();
    bool ChegadaVisivel() const;  // nationality other than 10
    bool ContaVisivel() const;    // FUNCCC 1
    bool PrazoVisivel() const;    // TPCONTR 2
    QString Titulo() const;
    // "Inativar" for categories 701 and 711, else "Afastamentos".
    QString TextoAfastamento() const;
    bool AbasHabilitadas() const;
    // The municipality button: the record goes into edit; the state whose
    // towns the look-up lists (the birth state or the address one), empty
    // when none is typed (nothing is looked up then).
    QString UfMunicipio(bool nascimento);
    void EscolheMunicipio(bool nascimento, const Municipio& m);
    // The postal-code button.
    bool BuscaCep(ServicoCep& servico);
    // "mailto:" + the address when it holds an at sign, else empty.
    QUrl EnderecoEmail() const;

    // ---- Other screens ----------------------------------------------------
    // Opens a registered screen by class name over `dono`, on the session
    // narrowed by `p`.
    void AbreTela(const QString& tela, const ParametrosTela& p, const QVariantMap& extras = {}) const;
    QWidget* dono = nullptr;
    // Opens the history dialog and reads the month's boxes again.
    void AbreHistorico(Historico h);
    // The leave screen ("pInativar" for self-employed categories).
    void AbreAfastamentos();

    bool incluindo() const;
    QDate primeiroDiaMes() const;

private:
    friend class DetalhesFuncionario;
    QSqlDatabase db() const { return dados()->conexao(); }
    ParametrosTela parametrosTela(int codigo) const;
    void recarregaMes();
    // A new monthly salary below the union's minimum: a notice, the save goes on.
    void AvisaSalarioAbaixoDoPiso();

    std::vector<FuncionarioNavegacao> lista_;
    int posicao_ = -1;
    std::vector<ItemCategoria> categorias_;
    bool completou_ = false;
    std::unique_ptr<DetalhesFuncionario> detalhes_;
};

}  // namespace zorv

// The pending-data check of eSocial: before a company's registry data goes to
// the government, every mandatory field of the rule rows (LOG_ES_TABELAS,
// LOG_ES_CAMPOS with OBRIGATORIO = 1) is read from the company's records and
// each missing or invalid value becomes a line naming the screen where the
// clerk fixes it.
//
// The check uses no widget: the pending-data screen shows its lines, and
// the send pass runs it on its own attachment and thread before sending a
// company (the invisible run, which stops at the first table with issues).
// Table and column names come only from the rule rows and are checked with
// identificadorValido before they enter SQL; every value is bound.
//
// A check that could not complete (a database error, an invalid name in the
// rules, the schema folder missing and impossible to fill) says so through
// `completa`: it never passes for "nothing pending".
#pragma once

#include "classe_lote.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>

class QSqlField;

namespace zorv::esocial {

inline const QString kAguardeAnalisando = QStringLiteral("Aguarde analisando...");
// The place of the lines of an employee without department, function or
// schedule.
inline const QString kLocalCadastroFuncionario = QStringLiteral("Cadastro Funcionário");

// One line of the issue list.
struct LinhaPendencia {
    int ordem = 0;       // running number across the companies of one analysis, from 1
    QString Empresa;     // code " - " name
    QString Local;       // " " + where the clerk fixes it
    // " " + "(" + the record's code + ") " + the field's name; an employee's
    // record (his own, his dependants', his leaves') is named by matrícula
    // and name: " Matrícula 0003 - ANA SOUZA: " + the field's name.
    QString Descricao;
    QString tabela;      // the rule's table
    int id = 0;          // the record's key (CAMPO_KEY)
    int Cor = 0;         // 1 while the count of companies with a failing field is odd
    int idEmpresa = 0;   // the company the record belongs to (its registry opens on it)
    QString campo;       // the failing column (empty for the employee's histories)
    bool operator==(const LinhaPendencia&) const = default;
};

struct ResultadoPendencias {
    QList<LinhaPendencia> linhas;
    // False when the check stopped before its end: the lines are what was
    // found until then and `motivo` says why.
    bool completa = true;
    QString motivo;
    bool semPendencias() const { return completa && linhas.isEmpty(); }
};

// A company as the check reads it (the pending-data screen's list).
struct EmpresaPendencia {
    int id = 0;
    QString nome;            // cod_emp " - " nome
    QDate dataInicial;       // ESOCIAL_DATA_INICIAL
    QString empNome;         // the bare name
    QString cargaInicial;    // "Não enviada" / "Enviada"
    int ambiente = 0;        // ESOCIAL_AMBIENTE
    QString cnpjMatriz;      // the head office's CNPJ_CPF
    int idFilial = 0;        // the head office
    bool selecionado = false;
};

// The companies active in the payroll, switched on (`esocialSelecionado`)
// or off in eSocial, by name; `empresa` -1 for all of them. Throws ErroBanco.
QList<EmpresaPendencia> CarregarEmpresasPendencia(QSqlDatabase db, int empresa, bool esocialSelecionado);

// The kinds of column the rules tell apart.
enum class TipoCampoPendencia { Inteiro, Decimal, Texto, Data, Outro };
// The kind of a result column: small and normal integers, exact decimals
// (NUMERIC/DECIMAL with a scale), text and memo, dates; anything else
// (time, timestamp, big integer, floating point) is Outro.
TipoCampoPendencia TipoCampo(const QSqlField& campo);

// Whether a value fails its rule text `validacao` (VALIDACAO, trimmed here):
// null fails unless the rule says "Nulo"; "=a,b,c" lists the accepted
// numbers (the value's text must occur in it); ">=n" and ">n" bound them
// from below; a number without a rule fails at 0, a text when blank, a date
// before 01/01/1900. Outro fails only when null.
// A text rule "=S,N" lists the codes accepted (one of them, exactly); the
// word "Marca" marks a check box, whose empty value reads as 0 (unticked).
bool CampoFalha(const QVariant& valor, TipoCampoPendencia tipo, const QString& validacao);
// Whether a rule marks a check box ("Marca").
bool CampoMarca(const QString& validacao);
// The codes a "=" rule lists, upper case ("=0,1 Marca": "0", "1").
QStringList ValoresAceitos(const QString& validacao);

// A column's rule row: the one list of what each event needs, which the
// check reads and the event generators read when a value is refused or
// empty. Where the clerk fixes it (LOCAL, naming the screen and its tab)
// and the field's name (NOME_USUARIO).
struct RegraCampo {
    QString local;
    QString nomeUsuario;
    QString validacao;
    bool obrigatorio = false;
};
// The rule of `tabela`.`coluna`; nothing when there is none. Throws ErroBanco.
std::optional<RegraCampo> LeRegraCampo(QSqlDatabase db, const QString& tabela, const QString& coluna);

// A table of the rules: its name, key column and code column.
struct TabelaPendencia {
    QString tabela;
    QString campoKey;
    QString campoId;
};

// The clerk's name of a rule table ("Funcionários", "Estabelecimento", ...);
// the table's own name when it has none.
QString NomeTabela(const QString& tabela);

// The query that reads the records of `t` to check: `campos` (upper case,
// joined with ", ") preceded by the key and the code when it lacks them,
// narrowed to the company's records that go to eSocial. Placeholders:
// :pEmp (the company), :pHoje (today) and :pDesde (today - 180 days) where
// the table needs them.
QString MontarConsulta(const TabelaPendencia& t, const QString& campos);

class AnalisePendencias {
public:
    explicit AnalisePendencias(QSqlDatabase db);
    QSqlDatabase banco() const { return db_; }

    // "Today" of the active-employee lists and of the leaves' window.
    Relogio hoje = relogioDoSistema();
    // The invisible run of the send pass: a company stops at its first
    // table with issues.
    bool externo = false;
    // Hears "Aguarde analisando..." + the table (+ the record) being read.
    std::function<void(const QString&)> aoAnalisar;
    // The schema folder the events validate against, filled from the copy
    // beside the program when it is missing.
    std::string pastaSchemas;
    std::string origemSchemas;

    // Checks the companies in the order given (only the ticked ones when
    // `soSelecionadas`).
    ResultadoPendencias Analisar(const QList<EmpresaPendencia>& empresas, bool soSelecionadas = true);

private:
    struct Regra {
        QString local, nomeUsuario, campo, validacao;
    };
    void garanteSchemas();
    void analisarEmpresa(const EmpresaPendencia& empresa);
    void analisarTabela(const EmpresaPendencia& empresa, const TabelaPendencia& t);
    void incluir(const EmpresaPendencia& empresa, const QString& local, const QString& mensagem,
                 const QString& tabela, int id, const QString& campo = {});
    // "Matrícula 0003 - ANA SOUZA" of an employee, read once per analysis.
    QString identificaFuncionario(int id);
    void informa(const QString& texto) const {
        if (aoAnalisar) aoAnalisar(texto);
    }

    QSqlDatabase db_;
    ResultadoPendencias r_;
    QHash<int, QString> funcionarios_;
    int empresasComFalha_ = 0;
    bool falhouNaEmpresa_ = false;
};

// The pending-data stage of the send pass for one company: "OK" when nothing
// is pending, "ER" when a line was found (the S0000 row's status), nothing
// when the check could not complete (or the company is no longer switched
// on); the reason then goes to the "esocial" log and the company is left to
// the next pass.
// `analise` is set for the invisible run here; it reads on its attachment.
// With "ER", `motivo` (when given) receives ResumoPendencias of the lines.
std::optional<QString> StatusPendenciasEnvio(AnalisePendencias& analise, int empresa, QString* motivo = nullptr);

// Why a company is held back, for its S0000 row: the first line (where and
// what) and how many more there are.
QString ResumoPendencias(const QList<LinhaPendencia>& linhas);

}  // namespace zorv::esocial

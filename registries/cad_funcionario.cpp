/*
 * Declares the employee registry screen and keeps its rules: the month's employee list, the record
 * on screen, its histories and the checks before a save. DeclaracaoFuncionario describes the table
 * and fields, and CadFuncionario acts on the record through the controller that dados() returns.
 * Abre, Navega, Gravar and Excluir keep two things in step, lista_ with posicao_ and the open
 * record; the list has to be rebuilt before a position in it is used. Values shown outside the
 * record's fields are filled by LeQuadros and CarregaDadosMes after the record opens, and
 * AntesDeGravar writes the typed ones back. An insertion draws its id early, so history rows can
 * exist before the employee does, and Cancelar removes them.
 */
#include "cad_funcionario.h"

#include "banco.h"
#include "check_doc.h"
#include "contexto.h"
#include "detalhes_funcionario.h"
#include "dm_conexao_sql.h"
#include "formato_campo.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

namespace {

// Serves both as the declared title and as the prefix that Titulo() extends with the employee's
// name or the new-record mark.
const QString kTitulo = QStringLiteral("Cadastro de funcionário");

// Builds one field of the declaration. pagina is the zero-based index into paginas, and formato
// stays empty for a field with no format of its own.
CampoTela campo(const char* coluna, const char* rotulo, EditorCampo editor, int pagina, int largura = 0,
                bool obrigatorio = false, const QString& formato = QString()) {
    CampoTela c;
    c.coluna = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.editor = editor;
    c.pagina = pagina;
    c.largura = largura;
    c.obrigatorio = obrigatorio;
    c.formato = formato;
    // The options are looked up by table and column together, such as FO_FUNCIONARIOS.FUNPAG, so a
    // column declared as Lista needs its options registered under that exact key. Use lista() when
    // the options are given on the spot.
    if (editor == EditorCampo::Lista) c.opcoes = OpcoesDaLista(QStringLiteral("FO_FUNCIONARIOS.") + c.coluna);
    return c;
}

// Builds a list field whose options come from the caller instead of the lookup by column name.
CampoTela lista(const char* coluna, const char* rotulo, int pagina, std::vector<OpcaoCampo> opcoes,
                bool obrigatorio = false) {
    // Created as Texto on purpose: campo() would look the options up for a Lista. The editor is
    // switched to Lista right after.
    CampoTela c = campo(coluna, rotulo, EditorCampo::Texto, pagina, 0, obrigatorio);
    c.editor = EditorCampo::Lista;
    c.opcoes = std::move(opcoes);
    return c;
}

const QString kDinheiro = QStringLiteral("#,0.00");


}  // namespace

const DeclaracaoTela& DeclaracaoFuncionario() {
    // Built once, on the first call, and shared from then on: the constructor hands this same
    // object to RegrasRegistro, so the reference stays valid until the program ends.
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadFuncionario");
        d.titulo = kTitulo;
        d.tabela = QStringLiteral("FO_FUNCIONARIOS");
        // The key alone picks the row: the company's index would read every
        // employee of the company on each move.
        d.sql = QStringLiteral(
            "select * from fo_funcionarios where id_funcionario = :pFuncionario and id_empresa + 0 = :pEmpresa");
        d.chave = {QStringLiteral("ID_FUNCIONARIO")};
        // Both parameters start at -1 and get their real values from Abre or CarregaFuncionario
        // before the record is opened.
        d.parametros = {{QStringLiteral("pEmpresa"), -1}, {QStringLiteral("pFuncionario"), -1}};
        // Names which of the two parameters carries the key; it has to match the :pFuncionario
        // placeholder in the SQL and the entry in parametros.
        d.parametroChave = QStringLiteral("pFuncionario");
        d.paginas = {QStringLiteral("&1 - Dados principais"), QStringLiteral("&2 - Documentação"),
                     QStringLiteral("&3 - Dados pessoais")};
        using E = EditorCampo;
        // Codes held as text with leading zeros, such as FUNCAT, are declared Texto even though
        // they look numeric. The rules below address these columns by name, so renaming one here
        // means changing it there too.
        d.campos = {
            // Keys and the header of every tab.
            campo("ID_FUNCIONARIO", "Cód.funcionário", E::Inteiro, 0, 9, true),
            campo("ID_EMPRESA", "Cód.Empresa", E::Inteiro, 0, 5, true),
            campo("ID_FILIAL", "Cód.Filial", E::Inteiro, 0, 5, true),
            campo("FUNMAT", "Matrícula", E::Texto, 0, 10),
            campo("FUNNOM", "Nome", E::Texto, 0, 60, true),
            campo("FUNPAG", "Pagamento", E::Lista, 0, 0, true),
            campo("FUNCAT", "Categoria", E::Texto, 0, 3, true),
            // Tab 1: contract.
            campo("FUNADM", "Data Adm.", E::Data, 0, 10, true),
            campo("FUNEXP1", "1ª Exp", E::Inteiro, 0, 3),
            campo("FUNEXP2", "2ª Exp", E::Inteiro, 0, 3),
            campo("TPADMISSAO", "Tipo de admissão", E::Lista, 0),
            campo("INDADMISSAO", "Indicativo de admissão", E::Lista, 0),
            campo("TPREGJOR", "Regime de jornada", E::Lista, 0),
            campo("TMPPARC", "Tempo parcial", E::Lista, 0),
            campo("TPCONTR", "Tipo de contrato", E::Lista, 0),
            campo("DTTERM", "Data Término", E::Data, 0, 10),
            lista("CLAUASSEC", "Cl.Assecuratória", 0,
                  {{QStringLiteral("S"), QStringLiteral("S - Sim")}, {QStringLiteral("N"), QStringLiteral("N - Não")}}),
            campo("FUNPRO", "Professor - horas semanais", E::Marca, 0, 0, true),
            campo("FUNHSE", "Horas semanais", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNVEM", "Exp. ag. nocivo / vínculos", E::Lista, 0),
            campo("FUNVIN", "Rais", E::Lista, 0),
            campo("FUNSAT", "%SAT Ad", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNPER", "%Pericul.", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNADT", "Recebe", E::Marca, 0, 0, true),
            campo("FUNPAQ", "Em %", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNVAQ", "Em valor", E::Decimal, 0, 10, false, kDinheiro),
            campo("FUNMOB", "Insalubridade", E::Lista, 0),
            campo("FUNPIN", "Percentual", E::Decimal, 0, 8, false, kDinheiro),
            lista("P_ALIM_TIPO", "Tipo", 0,
                  {{QStringLiteral("N"), QStringLiteral("N - Não desconta")},
                   {QStringLiteral("B"), QStringLiteral("B - Desconta pelo Valor Bruto")},
                   {QStringLiteral("L"), QStringLiteral("L - Desconta pelo Valor Líquido")}}),
            campo("FUNPEN", "Percentual", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNVAD", "Verba adicional - %", E::Marca, 0, 0, true),
            campo("FUNPVA", "Verba adicional %", E::Decimal, 0, 8, false, kDinheiro),
            campo("FUNVAT", "Vale Transporte", E::Marca, 0, 0, true),
            campo("FUNNOT", "Ad.Noturno", E::Marca, 0, 0, true),
            campo("FUNCSI", "Cont.Sindical", E::Marca, 0, 0, true),
            campo("FUNCEB", "Cesta básica", E::Marca, 0, 0, true),
            campo("FUNCAM", "Café da manhã", E::Marca, 0, 0, true),
            campo("FUNALM", "Refeição", E::Marca, 0, 0, true),
            campo("FUNANU", "Anuênio", E::Marca, 0, 0, true),
            campo("FUNBIE", "Biênio", E::Marca, 0, 0, true),
            campo("FUNQUI", "Quinquênio", E::Marca, 0, 0, true),
            campo("FUNALV", "Alvará p/Trabalho", E::Marca, 0, 0, true),
            campo("FUNHAT", "Hora Atividade", E::Marca, 0, 0, true),
            campo("FUNFGT", "1º Emprego", E::Marca, 0, 0, true),
            campo("ESOCIAL_QUALIF_CAD", "Qualificação Cadastral do E-Social - Válida", E::Marca, 0),
            campo("ESOCIAL_PRELIMINAR", "Cadastro preliminar", E::Marca, 0),
            // Tab 2: documents.
            // The digits alone are stored, as the files read them.
            CampoDocumento(QStringLiteral("FUNPIS"), QStringLiteral("Nº do Pis/Nis"),
                           DocumentoCampo{moPIS, {}, {}, TCheckDocOptions(opAllowBlankValue | opUseMask)}, false, 1),
            CampoDocumento(QStringLiteral("FUNCPF"), QStringLiteral("CPF"), DocumentoCampo{moCPF}, true, 1),
            campo("FUNNAC", "Nacionalidade", E::Lista, 1, 0, true),
            campo("FUNCHE", "Data de chegada no Brasil", E::Data, 1, 10),
            campo("FUNHCO", "COREN", E::Texto, 1, 20),
            campo("FUNCTP", "CTPS", E::Texto, 1, 14),
            campo("FUNSER", "Série", E::Texto, 1, 5),
            campo("FUNUFC", "UF", E::Texto, 1, 2),
            campo("FUNRGE", "RG", E::Texto, 1, 20),
            campo("RG_OEM2", "Órgão emissor", E::Texto, 1, 20),
            campo("FUNOEM", "UF", E::Texto, 1, 2),
            campo("RG_DT_EXP", "Expedição", E::Data, 1, 10),
            campo("FUNTIT", "Título de eleitor", E::Texto, 1, 20),
            campo("FUNZON", "Zona", E::Texto, 1, 6),
            campo("FUNSEC", "Seção", E::Texto, 1, 6),
            campo("FUNCMO", "CNH", E::Texto, 1, 20),
            campo("FUNCCM", "Categ.", E::Texto, 1, 4),
            campo("FUNVCM", "Vencimento", E::Data, 1, 10),
            campo("CNH_UF", "UF", E::Texto, 1, 2),
            campo("CNH_DT_EXP", "Expedição", E::Data, 1, 10),
            campo("CNH_DT_PRIMEIRA", "1ª Habilitação", E::Data, 1, 10),
            campo("RNE_NUMERO", "RNE", E::Texto, 1, 20),
            campo("RNE_EMISSOR", "Órgão emissor", E::Texto, 1, 20),
            campo("RNE_DT_EXP", "Expedição", E::Data, 1, 10),
            campo("EXAME_NUMERO", "Código", E::Texto, 1, 20),
            campo("EXAME_DATA", "Data", E::Data, 1, 10),
            campo("EXAME_UF", "UF", E::Texto, 1, 2),
            CampoDocumento(QStringLiteral("EXAME_LAB_CNPJ"), QStringLiteral("Laboratório/CNPJ"), DocumentoCampo{moCGC},
                           false, 1),
            campo("EXAME_CRM", "CRM/Médico", E::Texto, 1, 15),
            // Tab 3: personal data.
            campo("FUNCEP", "CEP", E::Texto, 2, 9),
            campo("FUNEND_TIPO", "Tipo", E::Texto, 2, 3),
            campo("FUNEND", "Logradouro", E::Texto, 2, 50),
            campo("FUNEND_NUM", "Nº.", E::Texto, 2, 10),
            campo("FUNEND_COMP", "Complemento", E::Texto, 2, 30),
            campo("FUNBAI", "Bairro", E::Texto, 2, 20),
            campo("FUNEST", "UF", E::Texto, 2, 2),
            campo("FUNCID", "Cidade", E::Texto, 2, 40),
            campo("FUNFON", "Telefone", E::Texto, 2, 15, false, FormatoTelefone()),
            campo("FUNNCT", "Data de nascimento", E::Data, 2, 10, true),
            campo("FUNENC", "UF", E::Texto, 2, 2),
            campo("FUNCNC", "Cidade de Nascimento", E::Texto, 2, 40),
            campo("DTNASC_COD_PAIS", "País Código", E::Inteiro, 2, 4),
            campo("FUNMAE", "Mãe", E::Texto, 2, 60),
            campo("FUNPAI", "Pai", E::Texto, 2, 60),
            campo("EMAIL", "E-mail", E::Texto, 2, 60),
            campo("FUNESC", "Escolaridade", E::Lista, 2, 0, true),
            campo("FUNCIV", "E.Civil", E::Lista, 2),
            campo("FUNCOR", "Cor", E::Lista, 2),
            campo("FUNDEF", "Portador de deficiência", E::Lista, 2),
            campo("FUNSEX", "Sexo", E::Lista, 2, 0, true),
            campo("FUNCRT", "Cartão ou crachá", E::Texto, 2, 12),
            campo("FUNREL", "Relógio", E::Texto, 2, 2),
            campo("FUNCCC", "Gera crédito em conta corrente", E::Marca, 2, 0, true),
            campo("FUNCCO", "Número", E::Texto, 2, 13),
            campo("FUNCEF", "Tipo", E::Texto, 2, 3),
        };
        d.tamanho = QSize(1330, 700);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadFuncionario>(c); };
        return d;
    }();
    return d;
}

// Runs several reads under one transaction so that they belong together. When transaction()
// returns false, for instance because the caller already has one open, the reads still run and the
// commit is left to whoever owns it. leituras should handle its own database errors, since the
// commit comes after it returns.
void LeEmUmaTransacao(QSqlDatabase db, const std::function<void()>& leituras) {
    const bool propria = db.transaction();
    leituras();
    // Ends just the transaction started here; a failed commit is rolled back so the connection is
    // not left inside it.
    if (propria && !db.commit()) db.rollback();
}

// Takes the largest number in the list and adds one. Blank or non-numeric entries are skipped, so
// "0007", "12" and "" give "13", and an empty list gives "1". Leading zeros are not kept in the
// result.
QString ProximaMatricula(const QStringList& digitos) {
    qlonglong maior = 0;
    for (const QString& t : digitos) {
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        // toLongLong reports failure for text that is not a number and also for one too large for
        // the type, so neither can become the largest.
        if (ok && n > maior) maior = n;
    }
    return QString::number(maior + 1);
}

// Next registration number within one establishment. The largest is found in code by
// ProximaMatricula and not with max() in the SQL, because the column is text and "9" would sort
// after "10".
QString FUNMAT(QSqlDatabase db, int filial) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select (select out_numero from fu_so_numero(funmat)) from fo_funcionarios "
                                          "where funmat is not null and id_filial = ?"),
                           {filial});
    QStringList numeros;
    while (q.next()) numeros << q.value(0).toString();
    return ProximaMatricula(numeros);
}

// Same count over the whole company. AntesDeGravar falls back on it when the establishment's next
// number is already taken elsewhere in the company.
QString MatriculaDaEmpresa(QSqlDatabase db, int empresa) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select (select out_numero from fu_so_numero(funmat)) from fo_funcionarios "
                                          "where funmat is not null and id_empresa = ?"),
                           {empresa});
    QStringList numeros;
    while (q.next()) numeros << q.value(0).toString();
    return ProximaMatricula(numeros);
}

// Finds another employee of the company holding this registration number, giving his id and name.
// The employee being saved is left out by id, so his own number does not count against him. The
// comparison is of trimmed text, so "12" and "0012" are different numbers.
std::optional<std::pair<int, QString>> DonoDaMatricula(QSqlDatabase db, int empresa, const QString& matricula,
                                                        int funcionario) {
    const QString m = matricula.trimmed();
    // A blank number has no owner; without this, records with a blank number would clash with one
    // another.
    if (m.isEmpty()) return std::nullopt;
    QSqlQuery q = executar(db,
                           QStringLiteral("select first 1 id_funcionario, funnom from fo_funcionarios "
                                          "where id_empresa = ? and trim(funmat) = ? and id_funcionario <> ? "
                                          "order by id_funcionario"),
                           {empresa, m, funcionario});
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toInt(), q.value(1).toString().trimmed());
}

// Turns the categories into a flat list for the combo, with a heading row of code -1 before each
// run of the same group. The order is by code, so a group whose codes are interrupted by another
// group gets its heading again.
std::vector<ItemCategoria> ListaCategorias(QSqlDatabase db) {
    std::vector<ItemCategoria> r;
    QSqlQuery q = executar(db, QStringLiteral("select codigo, grupo, descricao from fo_categorias_trabalhadores order by codigo"));
    QString grupo;
    // An empty group name equals the initial value of grupo, so the flag is what gives the first
    // run its heading even then.
    bool primeiro = true;
    while (q.next()) {
        const QString g = q.value(1).toString().trimmed();
        if (primeiro || g != grupo) {
            r.push_back({QStringLiteral("+ [") + g.toUpper() + QLatin1Char(']'), -1});
            grupo = g;
            primeiro = false;
        }
        const int codigo = q.value(0).toInt();
        // The code is formatted to three places with zeros, the same form EscolheCategoria stores
        // in FUNCAT.
        r.push_back({QStringLiteral("   ") + FormataCampo(QString::number(codigo), false, 3, QLatin1Char('0')) +
                         QStringLiteral(" - ") + q.value(2).toString().trimmed(),
                     codigo});
    }
    return r;
}

// Maps each history to the class name of the screen that AbreHistorico opens. A new Historico
// value needs its case here, otherwise the name comes back empty.
QString TelaHistorico(Historico h) {
    switch (h) {
    case Historico::Salario: return QStringLiteral("TFrmSalarios");
    case Historico::Funcao: return QStringLiteral("TFrmFuncoes");
    case Historico::Departamento: return QStringLiteral("TFrmDepartamentos");
    case Historico::HorarioGrade: return QStringLiteral("TFrmHorarioGrade");
    }
    return {};
}

CadFuncionario::CadFuncionario(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoFuncionario()), detalhes_(std::make_unique<DetalhesFuncionario>(*this)) {}

// Defined here, where detalhes_funcionario.h is included, because unique_ptr needs the complete
// type of DetalhesFuncionario to destroy it.
CadFuncionario::~CadFuncionario() = default;

void CadFuncionario::Configura() { RegrasRegistro::Configura(); }

bool CadFuncionario::incluindo() const { return dados()->estado() == EstadoRegistro::Inserindo; }

// First day of the working month, used as the reference date for the employee lists. An invalid
// pAno and pMes pair gives the first day of the current month.
QDate CadFuncionario::primeiroDiaMes() const {
    const QDate d(pAno, pMes, 1);
    return d.isValid() ? d : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
}

// Id of the record on screen, or 0 when there is none. During an insertion it is the id drawn by
// NovoRegistro, not yet in the table.
int CadFuncionario::idAtual() const {
    return dados()->temRegistro() ? dados()->valor(QStringLiteral("ID_FUNCIONARIO")).toInt() : 0;
}

// Opens the screen in a fixed order: working month, categories, list, record, then the values that
// depend on the record. The result is that of opening the record; a failure to read the categories
// or the list is shown and the opening goes on.
bool CadFuncionario::Abre() {
    // The month is settled first because both the list and the month's boxes are read by it.
    if (!QDate(pAno, pMes, 1).isValid()) {
        const QDate hoje = QDate::currentDate();
        pAno = hoje.year();
        pMes = hoje.month();
    }
    try {
        categorias_ = ListaCategorias(db());
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        // With no categories the screen still opens; IndiceCategoria then answers -1 and
        // EscolheCategoria refuses every index.
        categorias_.clear();
    }
    bool ok = false;
    LeEmUmaTransacao(db(), [&] {
        AbreLista();
        int id = pCodigo;
        // An id given in pCodigo wins. Without one the first employee of the list is opened, and
        // with an empty list the id is -1.
        if (id < 1) id = lista_.empty() ? -1 : lista_.front().id;
        // An employee asked for by pCodigo may be absent from the month's list. The position then
        // stays on the first row, as AbreLista left it, while the record opened is still the one
        // asked for.
        PosicionaLista(id);
        dados()->DefineParametro(QStringLiteral("pEmpresa"), pEmpresa);
        dados()->DefineParametro(QStringLiteral("pFuncionario"), id);
        ok = dados()->Abrir();
        // The boxes are filled from the open record, so there is nothing to read when the opening
        // fails.
        if (!ok) return;
        LeQuadros();
        CarregaDadosMes(id, pMes, pAno);
    });
    return ok;
}

// Rebuilds the month's list for the establishment, ordered by name, and puts the position on the
// first row, or at -1 when the list is empty. Callers that want to keep their place have to call
// PosicionaLista, or restore the position, afterwards.
bool CadFuncionario::AbreLista() {
    lista_.clear();
    posicao_ = -1;
    try {
        QSqlQuery q = executar(db(),
                               QStringLiteral("select fat.out_id_funcionario, fat.out_nome, fat.out_funcat, fat.out_cond, "
                                              "fo.funmat from fo_funcionarios_ativos(?, ?, 1, 1) as fat "
                                              "left join fo_funcionarios fo on fo.id_funcionario = fat.out_id_funcionario "
                                              "order by out_nome"),
                               {pFilial, primeiroDiaMes()});
        while (q.next())
            lista_.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                              q.value(3).toInt(), q.value(4).toString().trimmed()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    if (!lista_.empty()) posicao_ = 0;
    return true;
}

// Moves the position to the given employee. When he is not in the list the position is left as it
// was, and the callers here rely on that instead of testing the result.
bool CadFuncionario::PosicionaLista(int id) {
    for (size_t i = 0; i < lista_.size(); ++i)
        if (lista_[i].id == id) {
            posicao_ = int(i);
            return true;
        }
    return false;
}

// Moves through lista_, not through the table, and loads the employee found there. Refused while
// the record is being edited, so that typed values are not replaced by another employee's.
bool CadFuncionario::Navega(Movimento m) {
    if (dados()->editando() || lista_.empty()) return false;
    const int ultimo = int(lista_.size()) - 1;
    int alvo = posicao_;
    switch (m) {
    case Movimento::Primeiro: alvo = 0; break;
    case Movimento::Anterior: alvo = posicao_ - 1; break;
    case Movimento::Proximo: alvo = posicao_ + 1; break;
    case Movimento::Ultimo: alvo = ultimo; break;
    }
    // A move off either end, or onto the row already chosen, does nothing: with three rows and
    // position 2, Proximo gives 3, which is above ultimo (2), and the answer is false.
    if (alvo < 0 || alvo > ultimo || alvo == posicao_) return false;
    posicao_ = alvo;
    CarregaFuncionario(lista_[size_t(alvo)].id);
    return true;
}

// Loads one employee with his boxes and month values, without touching lista_ or posicao_. The
// parameters have to be set before Abrir, and LeQuadros needs the record already open. Excluir
// passes -1 when no employee is left.
void CadFuncionario::CarregaFuncionario(int id) {
    dados()->DefineParametro(QStringLiteral("pEmpresa"), pEmpresa);
    dados()->DefineParametro(QStringLiteral("pFuncionario"), id);
    LeEmUmaTransacao(db(), [&] {
        dados()->Abrir();
        LeQuadros();
        CarregaDadosMes(id, pMes, pAno);
    });
}

// Copies agency, union and table code from the record into the members that the screen edits
// outside the record's fields. AntesDeGravar writes them back, so they have to be refreshed
// whenever another record is shown, or one employee's codes would be saved in another.
void CadFuncionario::LeQuadros() {
    const bool tem = dados()->temRegistro() && !incluindo();
    codigoAgencia = tem ? dados()->valor(QStringLiteral("FUNAGE")).toInt() : 0;
    const QVariant sindicato = tem ? dados()->valor(QStringLiteral("FUNSIN")) : QVariant();
    // A null union becomes an empty text, not "0", so the box shows blank.
    sindicatoDigitado = sindicato.isNull() || !sindicato.isValid() ? QString() : sindicato.toString();
    codigoTabela = tem ? dados()->valor(QStringLiteral("FUNNTA")).toInt() : 0;
}

// Fills the salary, department, function and schedule boxes with what is in force on the last day
// of the month, together with the ids of the history rows behind them.
void CadFuncionario::CarregaDadosMes(int id, int mes, int ano) {
    const QDate fim = UltimoDiaMes(mes, ano);
    const auto texto = [](const QVariant& v) {
        // A blank text and a lone "0" both count as nothing registered.
        const QString t = v.toString().trimmed();
        return t.isEmpty() || t == QLatin1String("0") ? QStringLiteral("Sem cadastro") : t;
    };
    // The boxes and ids are reset before any query, so an employee without histories does not show
    // the previous one's values. If a query fails halfway, the boxes not yet read keep these
    // defaults.
    edt_sal = QStringLiteral("R$ 0,00");
    edt_dep = edt_fun = edt_turno = QStringLiteral("Sem cadastro");
    vIdSalario = vIdFuncao = vIdDepartamento = vIdGradeHorario = 0;
    try {
        // The salary reader takes year, month and id, in that order; the other readers take the id
        // first and then a date.
        QSqlQuery q = executar(db(), QStringLiteral("select out_salario, out_id_f_salario from fo_salario(?, ?, ?)"),
                               {ano, mes, id});
        if (q.next()) {
            edt_sal = QStringLiteral("R$ ") + QString::fromStdString(lerMoedaOuZero(q, QStringLiteral("OUT_SALARIO")).textoBr(2));
            vIdSalario = q.value(1).toInt();
        }
        q = executar(db(), QStringLiteral("select out_departamento from fo_sel_departamento(?, ?)"), {id, fim});
        if (q.next()) edt_dep = texto(q.value(0));
        // The department reader gives the department; the dialog stands on
        // the history row in force.
        q = executar(db(),
                     QStringLiteral("select first 1 id_fo_f_departamento from fo_f_departamento where id_funcionario = ? "
                                    "and data <= ? order by data desc, id_fo_f_departamento desc"),
                     {id, fim});
        // Rows dated after the month's last day are ignored: for March, with rows of 1 March, 10
        // March and 5 April, the one of 10 March is taken. On equal dates the higher row id wins.
        if (q.next()) vIdDepartamento = q.value(0).toInt();
        q = executar(db(), QStringLiteral("select out_funcao, out_id from fo_sel_funcao(?, ?)"), {id, fim});
        if (q.next()) {
            edt_fun = texto(q.value(0));
            vIdFuncao = q.value(1).toInt();
        }
        q = executar(db(), QStringLiteral("select out_horario_grade, out_id from fo_sel_horario_grade(?, ?)"), {id, fim});
        if (q.next()) {
            edt_turno = texto(q.value(0));
            vIdGradeHorario = q.value(1).toInt();
        }
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

// Rereads the boxes for the record on screen, needed after a history dialog or a change of state
// may have altered them.
void CadFuncionario::recarregaMes() { CarregaDadosMes(idAtual(), pMes, pAno); }

// Sets the starting values of a new employee. Field rules further down depend on some of them:
// FUNNAC 10 hides the arrival date and TPCONTR 1 hides the contract's end date.
void CadFuncionario::NovoRegistro() {
    ControladorRegistro& d = *dados();
    d.DefineValor(QStringLiteral("FUNCAT"), QStringLiteral("101"));
    d.DefineValor(QStringLiteral("FUNNAC"), 10);
    d.DefineValor(QStringLiteral("FUNRES"), QStringLiteral("00"));
    d.DefineValor(QStringLiteral("FUNPAG"), QStringLiteral("1"));
    // These flags are stored as the text "0", which is also how AntesDeGravar compares FUNTAB.
    for (const char* c : {"FUNADT", "FUNVAT", "FUNNOT", "FUNCSI", "FUNPRO", "FUNVAD", "FUNCEB", "FUNCAM",
                          "FUNALV", "FUNALM", "FUNDEF", "FUNANU", "FUNBIE", "FUNQUI", "FUNHAT", "FUNFGT",
                          "FUNINS", "FUNMOB", "FUNETR", "FUNDTR", "FUNNCO", "FUNCCC", "FUNTAB"})
        d.DefineValor(QString::fromLatin1(c), QStringLiteral("0"));
    d.DefineValor(QStringLiteral("FUNSEM"), QStringLiteral("4.5"));
    d.DefineValor(QStringLiteral("P_ALIM_TIPO"), QStringLiteral("N"));
    for (const char* c : {"TPADMISSAO", "INDADMISSAO", "TPREGJOR"}) d.DefineValor(QString::fromLatin1(c), 1);
    d.DefineValor(QStringLiteral("TMPPARC"), 0);
    d.DefineValor(QStringLiteral("TPCONTR"), 1);
    d.DefineValor(QStringLiteral("CLAUASSEC"), QStringLiteral("N"));
    d.DefineValor(QStringLiteral("ESOCIAL_QUALIF_CAD"), 0);
    d.DefineValor(QStringLiteral("ESOCIAL_PRELIMINAR"), 0);
    // Incluir does not call LeQuadros, so the codes left from the employee shown before are
    // cleared here.
    codigoAgencia = 0;
    sindicatoDigitado.clear();
    codigoTabela = 0;
    // The history dialogs write under this id before the employee is saved.
    try {
        d.DefineValor(QStringLiteral("ID_FUNCIONARIO"), GeraCodigo(db(), QStringLiteral("GEN_ID_FUNCIONARIO")));
    } catch (const ErroBanco& e) {
        // The insertion goes on without an id. The history dialogs stay closed meanwhile, since
        // AbreHistorico refuses an id of 0, and AntesDeGravar tries to draw one again.
        MostraErro(e.mensagem());
    }
    d.DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    // Incluir has already refused a pFilial of zero or less, so a real establishment goes in here.
    d.DefineValor(QStringLiteral("ID_FILIAL"), pFilial);
}

// Checks the record and completes it before it is written; false refuses the save. The checks that
// need no further query on PIS and alimony come after the list of missing items, then those
// against other employees, and the derived fields are set last. completou_ turns true just when
// everything has passed.
bool CadFuncionario::AntesDeGravar() {
    completou_ = false;
    ControladorRegistro& d = *dados();
    QString texto = QStringLiteral("Obrigatório informar:\r\n");
    // Each missing item overwrites the focus, so it ends on the last one listed: with name and
    // function both missing, the message names the two and the focus goes to edt_fun.
    QString foco;
    if (d.valor(QStringLiteral("FUNNOM")).toString().trimmed().isEmpty()) {
        texto += QStringLiteral("- Nome!\r\n");
        foco = QStringLiteral("FUNNOM");
    }
    // Just the first letter is compared, and in upper case, so a longer text starting with M or F
    // is accepted.
    const QString sexo = d.valor(QStringLiteral("FUNSEX")).toString().left(1);
    if (sexo != QLatin1String("M") && sexo != QLatin1String("F")) {
        texto += QStringLiteral("- Sexo \"F ou M\"!\r\n");
        foco = QStringLiteral("FUNSEX");
    }
    if (incluindo()) {
        // The calculation cannot work on a new employee without a salary and
        // a function in force in the working month.
        const QVariantList v{d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt(), UltimoDiaMes(pMes, pAno)};
        try {
            if (!executar(db(), QStringLiteral("select 1 from fo_f_salario where id_funcionario = ? and data <= ?"), v)
                     .next()) {
                texto += QStringLiteral("- Salário!\r\n");
                foco = QStringLiteral("edt_sal");
            }
            if (!executar(db(), QStringLiteral("select 1 from fo_f_funcao where id_funcionario = ? and data <= ?"), v)
                     .next()) {
                texto += QStringLiteral("- Função!\r\n");
                foco = QStringLiteral("edt_fun");
            }
        } catch (const ErroBanco& e) {
            // If the histories cannot be read the save is refused, since it is unknown whether
            // they exist.
            MostraErro(e.mensagem());
            return false;
        }
    }
    // The heading alone has 23 characters and the shortest item, the name's, adds 9, so a length
    // above 25 means something is missing. Changing the heading's text means checking this limit
    // again.
    if (texto.size() > 25) {
        MostraAtencao(texto);
        d.PedeFoco(foco);
        return false;
    }
    // The PIS/PASEP/NIT identifies the worker in the statutory files: its
    // check digit is checked as the CPF's is.
    const QString pis = DocumentoLimpo(d.valor(QStringLiteral("FUNPIS")).toString());
    // The PIS is optional: a blank one passes and one that is filled in has to be valid.
    if (!pis.isEmpty() && !PISValido(pis)) {
        MostraAtencao(QStringLiteral("Nº do Pis/Nis inválido: confira o número e o dígito verificador."));
        d.PedeFoco(QStringLiteral("FUNPIS"));
        return false;
    }
    // The alimony is that share of the pay: above 100 % it would take more
    // than the pay, below 0 it would silently be none.
    if (d.valor(QStringLiteral("P_ALIM_TIPO")).toString() != QLatin1String("N")) {
        const auto pensao = MoedaDeValor(d.valor(QStringLiteral("FUNPEN")));
        // Both ends are accepted, 0 and 100. When MoedaDeValor gives no amount there is nothing to
        // compare and the check is passed over.
        if (pensao && (*pensao < Moeda{} || *pensao > Moeda::deInteiro(100))) {
            MostraAtencao(kPensaoAlimenticiaForaDaFaixa);
            d.PedeFoco(QStringLiteral("FUNPEN"));
            return false;
        }
    }
    try {
        if (incluindo()) {
            // Covers the case where NovoRegistro could not draw the id. It has to come before the
            // number is chosen, because the search for the number's owner leaves this id out.
            if (d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt() == 0)
                d.DefineValor(QStringLiteral("ID_FUNCIONARIO"), GeraCodigo(db(), QStringLiteral("GEN_ID_FUNCIONARIO")));
            // A typed number is kept; only a blank one is generated. With 41 as the
            // establishment's largest the number is 42; if another establishment already uses 42
            // and the company's largest is 80, it becomes 81.
            if (d.valor(QStringLiteral("FUNMAT")).toString().trimmed().isEmpty()) {
                // Numbered per establishment; one another establishment of
                // the company already uses goes on from the company's largest.
                QString numero = FUNMAT(db(), d.valor(QStringLiteral("ID_FILIAL")).toInt());
                if (DonoDaMatricula(db(), d.valor(QStringLiteral("ID_EMPRESA")).toInt(), numero,
                                    d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt()))
                    numero = MatriculaDaEmpresa(db(), d.valor(QStringLiteral("ID_EMPRESA")).toInt());
                d.DefineValor(QStringLiteral("FUNMAT"), numero);
            }
        }
        // The statutory files and eSocial identify the bond by the
        // registration number: one per employee of the company.
        if (const auto dono = DonoDaMatricula(db(), d.valor(QStringLiteral("ID_EMPRESA")).toInt(),
                                              d.valor(QStringLiteral("FUNMAT")).toString(),
                                              d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt())) {
            MostraAtencao(QStringLiteral("A matrícula %1 já é de %2.\r\nInforme outra matrícula.")
                              .arg(d.valor(QStringLiteral("FUNMAT")).toString().trimmed(), dono->second));
            d.PedeFoco(QStringLiteral("FUNMAT"));
            return false;
        }
        // This may ask the clerk a question, so it runs after the checks that refuse the save by
        // themselves.
        if (!DocumentosUnicos()) return false;
        d.DefineValor(QStringLiteral("FUNAGE"), codigoAgencia);
        bool ok = false;
        // The union is typed as free text: blank or non-numeric text leaves ok false and is stored
        // as 0.
        const int sindicato = sindicatoDigitado.trimmed().toInt(&ok);
        d.DefineValor(QStringLiteral("FUNSIN"), ok ? sindicato : 0);
        // With FUNTAB at "0" no table applies and the code is cleared. Otherwise a positive
        // codigoTabela is stored, and with none chosen the record keeps the value it had.
        if (d.valor(QStringLiteral("FUNTAB")).toString() == QLatin1String("0"))
            d.DefineValor(QStringLiteral("FUNNTA"), 0);
        else if (codigoTabela > 0)
            d.DefineValor(QStringLiteral("FUNNTA"), codigoTabela);
        // With type N the percentage skipped the range check above, so it is reset to 0 and no
        // leftover value is stored.
        if (d.valor(QStringLiteral("P_ALIM_TIPO")).toString() == QLatin1String("N"))
            d.DefineValor(QStringLiteral("FUNPEN"), 0);
        // Comes after FUNSIN is set, because the warning reads the union from the record and not
        // from the typed text.
        if (incluindo()) AvisaSalarioAbaixoDoPiso();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    // Reached when every check has passed; each refusal above leaves the flag false.
    completou_ = true;
    return true;
}

// The payroll pays a monthly salary below the union's minimum at the
// minimum (categories 101, 104, 105 and 901): the admission says so, and
// the employee is saved as typed.
void CadFuncionario::AvisaSalarioAbaixoDoPiso() {
    ControladorRegistro& d = *dados();
    // Applies to FUNPAG "1" alone; with another kind of payment the amount is not compared with
    // the monthly minimum.
    if (d.valor(QStringLiteral("FUNPAG")).toString().trimmed() != QLatin1String("1")) return;
    static const QStringList categorias{QStringLiteral("101"), QStringLiteral("104"), QStringLiteral("105"),
                                        QStringLiteral("901")};
    if (!categorias.contains(d.valor(QStringLiteral("FUNCAT")).toString().trimmed())) return;
    const int sindicato = d.valor(QStringLiteral("FUNSIN")).toInt();
    // Without a union there is no minimum to compare. A database error in the queries below is not
    // caught here: it goes up to AntesDeGravar, which shows it and refuses the save.
    if (sindicato <= 0) return;
    QSqlQuery piso = executar(db(), QStringLiteral("select SINSMC from FO_SINDICATOS where SINCOD = ?"), {sindicato});
    if (!piso.next()) return;
    const Moeda minimo = lerMoedaOuZero(piso, QStringLiteral("SINSMC"));
    QSqlQuery q = executar(db(), QStringLiteral("select out_salario from fo_salario(?, ?, ?)"),
                           {pAno, pMes, d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt()});
    if (!q.next()) return;
    const Moeda salario = lerMoedaOuZero(q, QStringLiteral("OUT_SALARIO"));
    // A union with a minimum of zero gives no warning, and neither does a salary equal to the
    // minimum: with a minimum of 1.500,00, a salary of 1.400,00 warns and one of 1.500,00 does
    // not.
    if (minimo <= Moeda() || !(salario < minimo)) return;
    MostraAviso(QStringLiteral("O salário cadastrado (R$ %1) está abaixo do piso da categoria do sindicato (R$ %2): "
                               "a folha pagará o piso. Confira o salário no histórico de salários.")
                    .arg(QString::fromStdString(salario.textoBr(2)), QString::fromStdString(minimo.textoBr(2))));
}

// Lists the other employees of the company who share the CPF or the PIS, saying for each which
// document matched and whether his bond has ended. Both sides are compared by their digits, so a
// number stored with its mask still matches. The caller decides what to do about each one.
std::vector<DonoDocumento> DonosDosDocumentos(QSqlDatabase db, int empresa, int funcionario, const QString& cpf,
                                               const QString& pis) {
    std::vector<DonoDocumento> r;
    const QString c = DocumentoLimpo(cpf);
    const QString p = DocumentoLimpo(pis);
    // With both documents blank no one can match, and the read of the company's employees is
    // spared.
    if (c.isEmpty() && p.isEmpty()) return r;
    // A termination that is no complement ends the bond: his documents may
    // come back in a rehire.
    QSqlQuery q = executar(db,
                           QStringLiteral("select f.funmat, f.funnom, "
                                          "(select out_numero from fu_so_numero(f.funcpf)), "
                                          "(select out_numero from fu_so_numero(f.funpis)), "
                                          "(select count(*) from fo_funcionarios_resc r where r.id_funcionario = "
                                          "f.id_funcionario and coalesce(r.complementar, 0) = 0) "
                                          "from fo_funcionarios f where f.id_empresa = ? and f.id_funcionario <> ? "
                                          "order by f.id_funcionario"),
                           {empresa, funcionario});
    while (q.next()) {
        DonoDocumento d;
        // The test for blank matters: without it, two employees with no PIS would count as sharing
        // one.
        d.cpf = !c.isEmpty() && q.value(2).toString().trimmed() == c;
        d.pis = !p.isEmpty() && q.value(3).toString().trimmed() == p;
        if (!d.cpf && !d.pis) continue;
        d.matricula = q.value(0).toString().trimmed();
        d.nome = q.value(1).toString().trimmed();
        // Counts the terminations that are not complements, so an employee who has just
        // complementary ones is still treated as active.
        d.desligado = q.value(4).toInt() > 0;
        r.push_back(d);
    }
    return r;
}

// Refuses the save when an active employee already has the CPF or PIS, and asks for confirmation
// when the owner has left. Returns true when nobody shares them or the clerk confirms a rehire.
bool CadFuncionario::DocumentosUnicos() {
    ControladorRegistro& d = *dados();
    const QString cpf = d.valor(QStringLiteral("FUNCPF")).toString();
    const QString pis = d.valor(QStringLiteral("FUNPIS")).toString();
    const int id = d.valor(QStringLiteral("ID_FUNCIONARIO")).toInt();
    // Only what is new or changed is checked: an old duplicate does not
    // block every later save of the record.
    QString cpfGravado, pisGravado;
    QSqlQuery g = executar(db(), QStringLiteral("select funcpf, funpis from fo_funcionarios where id_funcionario = ?"),
                           {id});
    // A new employee has no stored row, so both stored values stay empty and whatever was typed
    // counts as changed.
    if (g.next()) {
        cpfGravado = DocumentoLimpo(g.value(0).toString());
        pisGravado = DocumentoLimpo(g.value(1).toString());
    }
    // An unchanged document is passed on as blank, which switches off its comparison in
    // DonosDosDocumentos.
    const QString cpfNovo = DocumentoLimpo(cpf) == cpfGravado ? QString() : cpf;
    const QString pisNovo = DocumentoLimpo(pis) == pisGravado ? QString() : pis;
    const auto donos = DonosDosDocumentos(db(), d.valor(QStringLiteral("ID_EMPRESA")).toInt(), id, cpfNovo, pisNovo);
    // The whole list is searched for an active owner first, so the clerk is not asked about a
    // rehire that would then be refused.
    for (const DonoDocumento& o : donos) {
        if (o.desligado) continue;
        // When both documents match the same person, the message and the focus speak of the CPF.
        const QString documento = o.cpf ? QStringLiteral("O CPF") : QStringLiteral("O Nº do Pis/Nis");
        MostraAtencao(QStringLiteral("%1 informado já é do funcionário ativo de matrícula %2 - %3.\r\n"
                                     "Confira o número: um funcionário ativo não pode ser cadastrado duas vezes.")
                          .arg(documento, o.matricula, o.nome));
        d.PedeFoco(o.cpf ? QStringLiteral("FUNCPF") : QStringLiteral("FUNPIS"));
        return false;
    }
    for (const DonoDocumento& o : donos) {
        const QString documento = o.cpf ? QStringLiteral("O CPF") : QStringLiteral("O Nº do Pis/Nis");
        if (!Confirma(QStringLiteral("%1 informado é de %2, matrícula %3, já desligado.\r\n"
                                     "Trata-se de uma readmissão? Confirme para gravar.")
                          .arg(documento, o.nome, o.matricula),
                      false)) {
            d.PedeFoco(o.cpf ? QStringLiteral("FUNCPF") : QStringLiteral("FUNPIS"));
            return false;
        }
        break;  // one question for the person
    }
    return true;
}

// Starts a new employee. The establishment is needed beforehand because it goes into ID_FILIAL and
// the registration number is counted within it.
bool CadFuncionario::Incluir() {
    if (pFilial <= 0) {
        MostraAtencao(QStringLiteral("Selecione um estabelecimento para incluir funcionário."));
        return false;
    }
    if (!dados()->Incluir()) return false;
    // The boxes still show the employee seen before; they are reread for the id just drawn.
    recarregaMes();
    return true;
}

bool CadFuncionario::Alterar() { return dados()->Alterar(); }

// Saves, then rebuilds the list, since a changed name may alter the order, and reloads the record
// as it was stored.
bool CadFuncionario::Gravar() {
    // Reset here as well as in AntesDeGravar, so a save that stops before reaching that check does
    // not keep the flag of an earlier one.
    completou_ = false;
    if (!dados()->Gravar()) {
        // A refused save keeps everything the clerk typed or chose: the
        // history rows written under the drawn id stay for the next try
        // (a cancel takes them), and the boxes show them.
        if (dados()->editando()) recarregaMes();
        return false;
    }
    const int id = idAtual();
    AbreLista();
    // A saved employee who is not in the working month's list leaves the position on the first
    // row, yet his record is the one reloaded below.
    PosicionaLista(id);
    CarregaFuncionario(id);
    return true;
}

// Gives up the edit. For a new employee it also deletes the history rows written under his drawn
// id, which would otherwise belong to nobody.
bool CadFuncionario::Cancelar() {
    // State and id are read before the cancel, because afterwards the controller no longer stands
    // on the insertion.
    const bool novo = incluindo();
    const int id = idAtual();
    if (!dados()->Cancelar()) return false;
    if (novo) ExcluiHistoricos(id);
    LeQuadros();
    recarregaMes();
    return true;
}

bool CadFuncionario::Excluir() {
    // Kept aside because AbreLista puts the position back on the first row.
    const int posicao = posicao_;
    if (!dados()->Excluir()) return false;
    AbreLista();
    // Stays at the same place, which now holds the next employee, or moves to the new last one:
    // deleting position 4 of five leaves four rows, and 4 is limited to 3.
    if (!lista_.empty()) posicao_ = qBound(0, posicao, int(lista_.size()) - 1);
    CarregaFuncionario(lista_.empty() ? -1 : lista_[size_t(posicao_)].id);
    return true;
}

// Deletes the four histories in a single transaction, so either all of them go or none does. An id
// of zero or less is ignored. A failure is shown and not passed on, so Cancelar carries on.
void CadFuncionario::ExcluiHistoricos(int id) {
    if (id <= 0) return;
    try {
        emTransacao(db(), [&] {
            for (const char* t : {"FO_F_FUNCAO", "FO_F_DEPARTAMENTO", "FO_F_SALARIO", "FO_F_HORARIO_GRADE"})
                executar(db(), QStringLiteral("delete from %1 where id_funcionario = ?").arg(QLatin1String(t)), {id});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

// ---- Search ------------------------------------------------------------------

namespace {
// Common layout of the two employee searches. The six titles and alignments follow the order of
// the selected columns, so both queries have to return the same six in the same order.
BuscaTela buscaFuncionarios(const QString& sql) {
    BuscaTela b;
    b.sql = sql;
    b.titulos = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("Matrícula"),
                 QStringLiteral("Categoria"), QStringLiteral("Admissão")};
    b.alinhamentos = QVector<Qt::Alignment>(6, Qt::AlignLeft);
    // Both queries give funnom the alias Nome; the name here has to agree with it.
    b.campo = QStringLiteral("Nome");
    b.largura = 900;
    return b;
}
}  // namespace

// Searches the employees that fo_funcionarios_ativos returns. The two placeholders are filled by
// ValoresAtivos, in that order: establishment, then date.
BuscaTela CadFuncionario::BuscaAtivos() const {
    return buscaFuncionarios(QStringLiteral(
        "select fo_funcionarios.id_funcionario as Cod, funnom as Nome, funcpf as CPF, funmat, funcat as Categoria, funadm "
        "from fo_funcionarios inner join fo_funcionarios_ativos(?, ?, 0, 1) ativ "
        "on (ativ.out_id_funcionario = fo_funcionarios.id_funcionario)"));
}

// The date is the first day of the following month, not of the working month as in AbreLista: for
// December it is 1 January of the next year.
QVariantList CadFuncionario::ValoresAtivos() const { return {pFilial, primeiroDiaMes().addMonths(1)}; }

// Searches every employee of the establishment, with no regard to the month, so the one chosen may
// be missing from lista_.
BuscaTela CadFuncionario::BuscaTodos() const {
    return buscaFuncionarios(QStringLiteral("select id_funcionario as Cod, funnom as Nome, funcpf as CPF, funmat, "
                                            "funcat as Categoria, funadm from fo_funcionarios where id_filial = ?"));
}

QVariantList CadFuncionario::ValoresTodos() const { return {pFilial}; }

bool CadFuncionario::AplicaLocalizar(const QVariant& resultado) {
    // An invalid or null result and -1 all mean that nobody was chosen. A choice is also refused
    // while editing, since loading it would replace what was typed.
    if (!resultado.isValid() || resultado.isNull() || resultado.toInt() == -1 || dados()->editando()) return false;
    const int id = resultado.toInt();
    CarregaFuncionario(id);
    // When the person found is not in the month's list, the position stays where it was and Navega
    // goes on from there.
    PosicionaLista(id);
    return true;
}

// ---- Field rules -----------------------------------------------------------

int CadFuncionario::IndiceCategoria() const {
    if (!dados()->temRegistro()) return -1;
    bool ok = false;
    // Compared as a number, so leading zeros in FUNCAT make no difference; blank or non-numeric
    // text answers -1, meaning no category.
    const int codigo = dados()->valor(QStringLiteral("FUNCAT")).toString().trimmed().toInt(&ok);
    if (!ok) return -1;
    for (size_t i = 0; i < categorias_.size(); ++i)
        if (categorias_[i].codigo == codigo) return int(i);
    return -1;
}

// Stores the category picked in the combo, starting the edit when needed. Returns false, with the
// record unchanged, for an index out of range, a heading row or an edit that cannot start.
bool CadFuncionario::EscolheCategoria(int indice) {
    if (!dados()->temRegistro() || indice < 0 || indice >= int(categorias_.size())) return false;
    // indice counts the heading rows too, so it is a position in categorias_ and not a category
    // code.
    const ItemCategoria& item = categorias_[size_t(indice)];
    if (item.cabecalho()) {
        Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"),
                 QStringLiteral("Categoria inválido!\r\nSelecione um item com código."));
        return false;
    }
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(QStringLiteral("FUNCAT"), FormataCampo(QString::number(item.codigo), false, 3, QLatin1Char('0')));
    return true;
}

// Validates a state field when the focus leaves it, and false means it is invalid. A blank is
// accepted, and the column is a parameter because the record has several such fields.
bool CadFuncionario::SaiUF(const QString& coluna) {
    if (!dados()->temRegistro()) return true;
    const QString uf = dados()->valor(coluna).toString().trimmed();
    if (uf.isEmpty() || UFValida(uf)) return true;
    Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"), QStringLiteral("U.F. inválida !"));
    return false;
}

// Completes the country of birth when it was left blank; a code already there is kept.
void CadFuncionario::SaiPaisNascimento() {
    if (!dados()->temRegistro()) return;
    const QVariant pais = dados()->valor(QStringLiteral("DTNASC_COD_PAIS"));
    if (pais.isValid() && !pais.isNull() && !pais.toString().trimmed().isEmpty()) return;
    // Any birth state other than EX, a blank one included, gets 105, the code for Brazil. With EX
    // the country cannot be deduced, so the clerk is asked for it.
    if (dados()->valor(QStringLiteral("FUNENC")).toString().trimmed().toUpper() != QLatin1String("EX")) {
        if (!dados()->editando() && !dados()->Edita()) return;
        dados()->DefineValor(QStringLiteral("DTNASC_COD_PAIS"), 105);
    } else {
        MostraAviso(QStringLiteral("Informe código do País válido conforme tabela 6 do eSocial!\r\nEx.:Brasil = 105"));
    }
}

void CadFuncionario::SaiConta() {
    // Formatting writes to the record, so it is done just while an edit is open; merely passing
    // through the field starts none.
    if (!dados()->editando()) return;
    const QVariant v = dados()->valor(QStringLiteral("FUNCCO"));
    if (v.isNull() || !v.isValid()) return;
    dados()->DefineValor(QStringLiteral("FUNCCO"), FormataContaBancaria(v.toString()));
}

// The arrival date is shown for any nationality other than 10, the value a new employee starts
// with. A blank nationality shows it too.
bool CadFuncionario::ChegadaVisivel() const {
    return dados()->temRegistro() && dados()->valor(QStringLiteral("FUNNAC")).toString().trimmed() != QLatin1String("10");
}

bool CadFuncionario::ContaVisivel() const {
    return dados()->temRegistro() && dados()->valor(QStringLiteral("FUNCCC")).toInt() == 1;
}

// The end date belongs to contract type 2; a new employee starts with 1, so it begins hidden.
bool CadFuncionario::PrazoVisivel() const {
    return dados()->temRegistro() && dados()->valor(QStringLiteral("TPCONTR")).toInt() == 2;
}

QString CadFuncionario::Titulo() const {
    if (incluindo()) return kTitulo + QStringLiteral(" - [Novo]");
    const QString nome = dados()->temRegistro() ? dados()->valor(QStringLiteral("FUNNOM")).toString().trimmed() : QString();
    // Without a name the title still ends in a space, so it is not identical to kTitulo.
    return nome.isEmpty() ? kTitulo + QLatin1Char(' ') : kTitulo + QStringLiteral(" - ") + nome;
}

// Label of the absences button, which depends on the category. AbreAfastamentos compares this same
// text to decide pInativar, so a new wording has to be changed in both places.
QString CadFuncionario::TextoAfastamento() const {
    const QString c = dados()->temRegistro() ? dados()->valor(QStringLiteral("FUNCAT")).toString().trimmed() : QString();
    return c == QLatin1String("701") || c == QLatin1String("711") ? QStringLiteral("Inativar")
                                                                  : QStringLiteral("Afastamentos");
}

// The tabs are open during an edit even with the name still blank, which a new employee needs;
// outside an edit they require a named record.
bool CadFuncionario::AbasHabilitadas() const {
    return dados()->editando() ||
           (dados()->temRegistro() && !dados()->valor(QStringLiteral("FUNNOM")).toString().trimmed().isEmpty());
}

// Gives the state in which to look for a municipality, of birth or of residence. It starts the
// edit beforehand, as the choice will be written to the record. An empty answer can mean either no
// state filled in or an edit that could not start.
QString CadFuncionario::UfMunicipio(bool nascimento) {
    if (!dados()->temRegistro()) return {};
    if (!dados()->editando() && !dados()->Edita()) return {};
    return dados()->valor(nascimento ? QStringLiteral("FUNENC") : QStringLiteral("FUNEST")).toString().trimmed();
}

// Writes the municipality's code and name together, so the two do not drift apart. A code of zero
// or less means none was chosen.
void CadFuncionario::EscolheMunicipio(bool nascimento, const Municipio& m) {
    if (m.codigo <= 0 || !dados()->temRegistro()) return;
    if (!dados()->editando() && !dados()->Edita()) return;
    dados()->DefineValor(nascimento ? QStringLiteral("FUNNASC_CMUCOD") : QStringLiteral("FUNCMUCOD"), m.codigo);
    // Cut to 40 characters, the width declared for both FUNCNC and FUNCID.
    dados()->DefineValor(nascimento ? QStringLiteral("FUNCNC") : QStringLiteral("FUNCID"), m.nome.left(40));
}

// Fills the address of residence from the postal code. The edit is started first because the
// result goes straight into the record, and the answer is false when there is no address to fill
// in.
bool CadFuncionario::BuscaCep(ServicoCep& servico) {
    if (!dados()->temRegistro()) return false;
    if (!dados()->editando() && !dados()->Edita()) return false;
    CamposEndereco c;
    c.logradouro = QStringLiteral("FUNEND");
    c.bairro = QStringLiteral("FUNBAI");
    c.cidade = QStringLiteral("FUNCID");
    c.uf = QStringLiteral("FUNEST");
    c.cep = QStringLiteral("FUNCEP");
    // The municipality's code goes into the same column EscolheMunicipio uses for the residence.
    c.municipio = QStringLiteral("FUNCMUCOD");
    return PreencheEnderecoPorCep(servico, *dados(), c).has_value();
}

QUrl CadFuncionario::EnderecoEmail() const {
    const QString email = dados()->temRegistro() ? dados()->valor(QStringLiteral("EMAIL")).toString().trimmed() : QString();
    // A text without @ gives an empty QUrl, so the caller can tell that there is no address to
    // write to.
    if (!email.contains(QLatin1Char('@'))) return {};
    return QUrl(QStringLiteral("mailto:") + email);
}

// ---- Other screens ----------------------------------------------------------

ParametrosTela CadFuncionario::parametrosTela(int codigo) const {
    // Carries the working company, establishment and month to another screen. The connection goes
    // by its name, and codigo is the employee that screen should open on.
    ParametrosTela p;
    p.conexao = db().connectionName();
    p.empresa = pEmpresa;
    p.filial = pFilial;
    p.codigo = codigo;
    p.ano = pAno;
    p.mes = pMes;
    p.movimento = primeiroDiaMes();
    return p;
}

void CadFuncionario::AbreTela(const QString& tela, const ParametrosTela& p, const QVariantMap& extras) const {
    sessao().abre(tela, p, dono, extras);
}

// Opens one of the histories for the employee on screen, also during an insertion, when his id is
// drawn but he is not saved yet. pIncluindo tells the dialog so, and the admission date goes along
// as typed so far.
void CadFuncionario::AbreHistorico(Historico h) {
    const int id = idAtual();
    if (id <= 0) return;
    AbreTela(TelaHistorico(h), parametrosTela(id),
             {{QStringLiteral("pIncluindo"), incluindo()},
              {QStringLiteral("pAdmissao"), dados()->valor(QStringLiteral("FUNADM")).toDate()}});
    // The dialog may have changed the row in force, so the boxes are read again when it returns.
    recarregaMes();
}

// Opens the absences of a saved employee; an open edit has to be saved or cancelled first.
void CadFuncionario::AbreAfastamentos() {
    const int id = idAtual();
    if (id <= 0 || dados()->editando()) return;
    AbreTela(QStringLiteral("TFrmAfastamentos"), parametrosTela(id),
             {{QStringLiteral("pInativar"), TextoAfastamento() == QLatin1String("Inativar")}});
    // An inactivation takes the person out of the month's list.
    AbreLista();
    // If he is no longer in the list, the position stays on its first row while his record remains
    // on screen.
    PosicionaLista(id);
}

}  // namespace zorv

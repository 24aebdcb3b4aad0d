/*
 * Declares two registry screens, departments and the service invoices of takers, and holds the
 * rules that run around their rows. A declaration names the table, fields and search of a screen
 * and carries a factory for the rules object, which the controller then calls for defaults, for
 * the check before a save and for the search values. The rules keep little state of their own:
 * they read and write the current row through dados(). The public members of the invoice rules
 * (company, year, month) must be set before opening, as the statement, the date check and the
 * search rest on them.
 */
#include "cad_departamento.h"

#include "banco.h"
#include "contexto.h"
#include "fap.h"
#include "mensagens.h"

namespace zorv {

namespace {

// Kept as text because TemDadosComplementares compares the trimmed text of the field, whether the
// row holds a number or a string.
const QString kSemComplemento = QStringLiteral("115");

}  // namespace

// ---- Departments -------------------------------------------------------------

const DeclaracaoTela& DeclaracaoDepartamento() {
    // Built once, on the first call. The factory inside may name CadDepartamento, whose
    // constructor asks for this same declaration, because it runs later; creating the rules while
    // this block still runs would re-enter the initialisation.
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadDepartamento");
        d.titulo = QStringLiteral("Cadastro de departamentos e tomador de serviços");
        d.abertaPor = {QStringLiteral("TFrmCadNotasTomadoras"), QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_DEPARTAMENTOS");
        // The statement reads the declared fields, the company and the code.
        d.lidas = {QStringLiteral("ID_EMPRESA"), QStringLiteral("DEPCOD")};
        d.parametros = {{QStringLiteral("id_departamentos"), -1}};
        d.parametroChave = QStringLiteral("id_departamentos");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_DEPARTAMENTOS");
        d.gerador = QStringLiteral("GEN_ID_FO_DEPARTAMENTOS");
        // Page 1 is the panel "Dados complementares", which the screen shows
        // on its first page for every code but 115.
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Dados complementares")};
        // The two numbers that close the plain entries are page and width: DEPNOM is on page 0
        // with 50 characters, DEPCEP on page 1 with 9.
        d.campos = {
            {QStringLiteral("DEPNOM"), QStringLiteral("Departamento"), EditorCampo::Texto, true, QString(), 0, 50},
            {QStringLiteral("DEPPRI"), QStringLiteral("Código SEFIP"), EditorCampo::Opcoes, false, QString(), 0, 3,
             OpcoesDaLista(QStringLiteral("FO_DEPARTAMENTOS.DEPPRI"))},
            {QStringLiteral("DEPCPG"), QStringLiteral("Código GPS"), EditorCampo::Texto, false, QString(), 0, 4},
            // F4 is the screen's: it opens the lotation typed and shows the
            // one chosen there.
            CampoPesquisa(QStringLiteral("ID_LOTACAO_TRIBUTARIA"), QStringLiteral("Lotação tributária"),
                          {TipoPesquisa::ttLotacaoTrib, QStringLiteral("I"), QString(), true}),
            {QStringLiteral("DEPEND"), QStringLiteral("Endereço"), EditorCampo::Texto, false, QString(), 1, 50},
            {QStringLiteral("DEPBAI"), QStringLiteral("Bairro"), EditorCampo::Texto, false, QString(), 1, 20},
            {QStringLiteral("DEPCID"), QStringLiteral("Cidade"), EditorCampo::Texto, false, QString(), 1, 40},
            {QStringLiteral("DEPEST"), QStringLiteral("UF"), EditorCampo::Texto, false, QString(), 1, 2},
            {QStringLiteral("DEPCEP"), QStringLiteral("CEP"), EditorCampo::Texto, false, QString(), 1, 9},
            {QStringLiteral("DEPTIP"), QStringLiteral("Tipo de matrícula"), EditorCampo::Lista, true, QString(), 1, 1,
             OpcoesDaLista(QStringLiteral("FO_DEPARTAMENTOS.DEPTIP"))},
            // The kind follows the type; the number is not refused (a CNO
            // need not pass the CEI's check digit).
            CampoDocumento(QStringLiteral("DEPMAT"), QStringLiteral("Matrícula (CNPJ/CEI/CNO)"),
                           {moCGC,
                            QStringLiteral("DEPTIP"),
                            {{QStringLiteral("1"), moCGC}, {QStringLiteral("2"), moCEI}, {QStringLiteral("3"), moCPF}},
                            kTodasOpcoesDoc},
                           false, 1),
            {QStringLiteral("INDICATIVO_PAT"), QStringLiteral("Contribuição Patronal"), EditorCampo::Lista, false,
             QString(), 1, 1, OpcoesDaLista(QStringLiteral("FO_DEPARTAMENTOS.INDICATIVO_PAT"))},
            {QStringLiteral("PERC_RAT"), QStringLiteral("% RAT"), EditorCampo::Decimal, false, QStringLiteral("#,0.00"),
             1, 6},
            {QStringLiteral("PERC_FAP"), QStringLiteral("% FAP"), EditorCampo::Decimal, false,
             QStringLiteral("#,0.0000"), 1, 6},
            {QStringLiteral("COD_CNAE"), QStringLiteral("CNAE"), EditorCampo::Texto, false, QString(), 1, 7},
        };
        // DEPCOD has no editor: AntesDeGravar draws it for a new row.
        d.preenchidasAoGravar = {QStringLiteral("DEPCOD")};
        d.busca.sql = QStringLiteral(
            "select id_departamentos, depnom as Departamento, deppri, DEPMAT from fo_departamentos where id_empresa = ?");
        // Titles follow the columns of the select by position, so a column added there needs its
        // title here; COD stands over id_departamentos, not over DEPCOD.
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Departamento"), QStringLiteral("Cód. SEFIP"),
                           QStringLiteral("CNPJ/CEI")};
        d.busca.campo = QStringLiteral("Departamento");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadDepartamento>(c); };
        return d;
    }();
    return d;
}

CadDepartamento::CadDepartamento(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoDepartamento()) {}

// A blank or null code counts as having no complementary data, so a row without a code raises no
// warning: null gives false, 115 gives false, 150 gives true.
bool CadDepartamento::TemDadosComplementares(const QVariant& codigoSefip) {
    const QString c = codigoSefip.toString().trimmed();
    return !c.isEmpty() && c != kSemComplemento;
}

// The company has no field on the screen and must come from the session here; ValoresBusca filters
// by the same company, so a row without it would not be listed.
void CadDepartamento::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa);
    dados()->DefineValor(QStringLiteral("DEPPRI"), 115);
    dados()->DefineValor(QStringLiteral("DEPTIP"), 1);
}

// Returning false stops the save. The lotation is settled before the check that reads it, and the
// code is drawn last, so a row refused here uses up no number of the generator.
bool CadDepartamento::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    // This is a warning and not a refusal: the save goes on with a blank address. DEPEND alone
    // stands for the whole panel in this test.
    if (TemDadosComplementares(d.valor(QStringLiteral("DEPPRI"))) &&
        d.valor(QStringLiteral("DEPEND")).toString().trimmed().isEmpty())
        MostraAtencao(QStringLiteral("Os dados complementares devem ser preenchidos para códigos 150 e 155."));

    // The FAP multiplies the RAT within 0.5000 and 2.0000.
    if (!ConfereFap(d)) return false;

    // With the look-up connected, its text replaces the value in the row: "12" stores 12, while an
    // empty text or "abc" stores 0. Without it the row keeps its lotation, and a null becomes 0.
    if (textoLotacao) {
        bool numero = false;
        const int lotacao = textoLotacao().trimmed().toInt(&numero);
        d.DefineValor(QStringLiteral("ID_LOTACAO_TRIBUTARIA"), numero ? lotacao : 0);
    } else if (d.valor(QStringLiteral("ID_LOTACAO_TRIBUTARIA")).isNull()) {
        d.DefineValor(QStringLiteral("ID_LOTACAO_TRIBUTARIA"), 0);
    }

    // Two departments of a company by one name cannot be told apart in the
    // employee's history and the reports.
    {
        // Outer blanks go and inner runs shrink to one, so "  Obra   Norte " is searched as "Obra
        // Norte"; the statement then ignores upper and lower case.
        const QString nome = d.valor(QStringLiteral("DEPNOM")).toString().simplified();
        // A new row may have no key yet. In SQL a comparison with null is never true, so a null
        // here would hide all duplicates; -1 takes its place. On an edit the key keeps the row
        // from matching itself.
        const QVariant id = d.valor(QStringLiteral("ID_DEPARTAMENTOS"));
        QSqlQuery q = executar(d.conexao(),
                               QStringLiteral("select first 1 depcod from fo_departamentos where id_empresa = ? "
                                              "and upper(trim(depnom)) = upper(?) and id_departamentos <> ?"),
                               {d.valor(QStringLiteral("ID_EMPRESA")), nome, id.isNull() ? QVariant(-1) : id});
        // The message shows the code of the department found, which the clerk knows, and the focus
        // returns to the name.
        if (q.next()) {
            MostraAtencao(QStringLiteral("Já existe o departamento %1 - %2 nesta empresa: informe outro nome.")
                              .arg(q.value(0).toString(), nome));
            d.PedeFoco(QStringLiteral("DEPNOM"));
            return false;
        }
    }

    // A taker of code 150 has a lotation no other department or work of
    // the company uses. Without a lotation (0) there is nothing to share.
    const int lotacao = d.valor(QStringLiteral("ID_LOTACAO_TRIBUTARIA")).toInt();
    // The lotation is the one settled above, so a text just typed in the look-up is what gets
    // compared. The other row may have any SEFIP code.
    if (d.valor(QStringLiteral("DEPPRI")).toInt() == 150 && lotacao > 0) {
        const QVariant id = d.valor(QStringLiteral("ID_DEPARTAMENTOS"));
        QSqlQuery q = executar(d.conexao(),
                               QStringLiteral("select count(*) from fo_departamentos where id_empresa = ? "
                                              "and id_lotacao_tributaria = ? and id_departamentos <> ?"),
                               {d.valor(QStringLiteral("ID_EMPRESA")), lotacao, id.isNull() ? QVariant(-1) : id});
        if (q.next() && q.value(0).toInt() > 0) {
            MostraAtencao(QStringLiteral("Essa lotação está sendo usada em outro Departamento/Obra."));
            return false;
        }
    }

    // A null code reads as 0 and gets a number; a code already present stays, and an edited
    // department never changes its code here.
    if (d.estado() == EstadoRegistro::Inserindo && d.valor(QStringLiteral("DEPCOD")).toInt() == 0)
        d.DefineValor(QStringLiteral("DEPCOD"), GeraCodigo(d.conexao(), QStringLiteral("GEN_DEPCOD")));
    return true;
}

QVariantList CadDepartamento::ValoresBusca() const { return {sessao().empresa}; }

// ---- Service invoices ----------------------------------------------------------

const DeclaracaoTela& DeclaracaoNotasTomadoras() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadNotasTomadoras");
        d.titulo = QStringLiteral("Notas  para tomadoras de serviço");
        d.tabela = QStringLiteral("FO_NOTAS_SERVICO");
        d.sql = QStringLiteral(
            "select * from fo_notas_servico where retcod = :pcod and id_empresa =:pempresa order by retemi desc");
        // Both parameters start at -1. Abre replaces the company, and the key parameter picks the
        // invoice within it.
        d.parametros = {{QStringLiteral("pcod"), -1}, {QStringLiteral("pempresa"), -1}};
        d.parametroChave = QStringLiteral("pcod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("RETCOD");
        d.gerador = QStringLiteral("GEN_RETCOD");
        d.campos = {
            // The taker's department code (DEPCOD); F4 is the screen's, which
            // opens the department of that code.
            CampoPesquisa(QStringLiteral("RETDEP"), QStringLiteral("Tomador"), {TipoPesquisa::ttTomadorServ}, true),
            {QStringLiteral("RETEMI"), QStringLiteral("Data da Emissão"), EditorCampo::Data, true,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
            {QStringLiteral("RETNUM"), QStringLiteral("Número da NF"), EditorCampo::Inteiro, false, QString(), 0, 9},
            {QStringLiteral("RETVBA"), QStringLiteral("Valor Base das \r\nNotas Fiscais"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 14},
            {QStringLiteral("RETPRE"), QStringLiteral("% Retenção"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 6},
        };
        // RETDEP holds the department's code and not its key, so the join needs the company as
        // well. The left join keeps an invoice whose taker is not found, with an empty name.
        d.busca.sql = QStringLiteral(
            "select NF.RETCOD, DP.DEPNOM, NF.RETEMI, NF.RETNUM, NF.RETVBA  from FO_NOTAS_SERVICO NF  left join "
            "FO_DEPARTAMENTOS DP ON DP.depcod = NF.retdep and dp.id_empresa = nf.id_empresa where extract(month from "
            "nf.retemi) = ?   and extract(year from nf.retemi) = ?   and nf.id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Tomador"), QStringLiteral("DT.Emissão"),
                           QStringLiteral("Número"), QStringLiteral("Vlr.Base")};
        // One alignment per selected column, in order: the number and the base value go to the
        // right.
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
        d.busca.campo = QStringLiteral("depnom");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadNotasTomadoras>(c); };
        return d;
    }();
    return d;
}

CadNotasTomadoras::CadNotasTomadoras(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoNotasTomadoras()) {}

// The parameter must be in place before the base class opens the statement; with the old value it
// would look in another company.
bool CadNotasTomadoras::Abre() {
    dados()->DefineParametro(QStringLiteral("pempresa"), pEmpresa);
    return RegrasRegistro::Abre();
}

void CadNotasTomadoras::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa); }

// Refuses a date outside the month: for pAno 2024 and pMes 2 the limits are 2024-02-01 and
// 2024-02-29, the day before the first of March. An empty date is invalid and refused too, and
// with year and month still 0 no date passes.
bool CadNotasTomadoras::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QDate emissao = d.valor(QStringLiteral("RETEMI")).toDate();
    if (!emissao.isValid() || emissao < InicioMovimento() || emissao > FimMovimento()) {
        MostraAviso(QStringLiteral("Data de emissão fora do movimento aberto"));
        d.PedeFoco(QStringLiteral("RETEMI"));
        return false;
    }
    // Written again for a new row in case the company changed since NovoRegistro; an edited
    // invoice keeps its own.
    if (d.estado() == EstadoRegistro::Inserindo) d.DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    return true;
}

// The order is that of the question marks in the search: month, year, company.
QVariantList CadNotasTomadoras::ValoresBusca() const { return {pMes, pAno, pEmpresa}; }

// Half cents go up: 1234.50 at 11% is 135.795 and gives 135.80.
Moeda CadNotasTomadoras::Retido(Moeda base, Moeda percentual) {
    return base.percentual(percentual, Arredondamento::MeioAcima).arredondado(2, Arredondamento::MeioAcima);
}

std::optional<Moeda> CadNotasTomadoras::Retido() const {
    // The column test covers a data set that does not hold RETVBA, where reading the amount would
    // have no field to read.
    if (!dados()->temRegistro() || dados()->indiceCampo(QStringLiteral("RETVBA")) < 0) return std::nullopt;
    const auto base = dados()->moeda(QStringLiteral("RETVBA"));
    const auto taxa = dados()->moeda(QStringLiteral("RETPRE"));
    if (!base || !taxa) return std::nullopt;
    return Retido(*base, *taxa);
}

}  // namespace zorv

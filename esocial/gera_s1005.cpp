#include "gera_s1005.h"

#include "banco.h"
#include "esocial_comp.h"
#include "rotinas.h"

#include <vector>

namespace zorv::esocial {

namespace {

const QString kFiliais = QStringLiteral("FILIAIS");

// The columns both queries give under the same names. The apprentice
// settings come from one establishment: the row's own, or for a works site
// the head office (the lowest establishment when the company names none).
const QString kColunasComuns = QStringLiteral(
    "f.esocial_livrop, f.esocial_apr_id, f.esocial_apr_processo, f.esocial_apr_fluc, f.esocial_apr_entid, "
    "e.esocial_pcd_id, e.esocial_pcd_processo, e.id_empresa_matriz ");

// The accident-insurance rate code (1, 2 or 3) of a stored percentage: its
// integer part when that is 2 or 3, 1 for anything else (null included).
int CodigoAliqRat(const std::optional<Moeda>& percentual) {
    if (!percentual) return 1;
    const int64_t inteiro = percentual->bruto() / Moeda::kUnidade;
    return inteiro == 2 || inteiro == 3 ? static_cast<int>(inteiro) : 1;
}

// The CNPJs of the educational entities, stored separated by ";": the
// digits of each piece that has any (a CNPJ typed with its punctuation).
std::vector<std::string> EntidadesEducativas(const QString& texto) {
    std::vector<std::string> r;
    for (const QString& parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString digitos = SoNumeros(parte);
        if (!digitos.isEmpty()) r.push_back(digitos.toStdString());
    }
    return r;
}

}  // namespace

TGeraS1005::TGeraS1005() : TGeradorEvento(QStringLiteral("S1005")) {}

bool TGeraS1005::Monta() {
    const QString sql =
        fTipoObra
            // One row per site: the apprentice settings of one establishment,
            // never one row per establishment of the company.
            ? QStringLiteral("select first 1 d.id_departamentos as id_filial, d.depcod as cod_filial, d.cod_cnae, "
                             "d.deptip as tipo_inscricao, d.depmat as cnpj_cpf, "
                             "d.perc_rat as perc_acidente_trabalho, d.perc_fap, d.indicativo_pat, ") +
                  kColunasComuns +
                  QStringLiteral("from fo_departamentos d join empresas e on e.id_empresa = d.id_empresa "
                                 "join filiais f on f.id_empresa = e.id_empresa "
                                 "where d.id_empresa = :empresa and d.id_departamentos = :registro "
                                 "order by case when f.id_filial = e.id_empresa_matriz then 0 else 1 end, "
                                 "f.id_filial")
            : QStringLiteral("select f.id_filial, f.cod_filial, f.cod_cnae, f.tipo_inscricao, f.cnpj_cpf, "
                             "f.perc_acidente_trabalho, f.perc_fap, cast(null as smallint) as indicativo_pat, ") +
                  kColunasComuns +
                  QStringLiteral("from empresas e join filiais f on f.id_empresa = e.id_empresa "
                                 "where e.id_empresa = :empresa and f.id_filial = :registro");
    ConsultaPreparada q = Consulta(sql, {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("registro"), fidretRegistro}});
    if (!q.next()) return false;

    auto& item = Componente().Eventos().Iniciais.S1005.Add();
    TEvtTabEstab& e = item.evtTabEstab;
    Prepara(e);
    const int id = q.value(QStringLiteral("id_filial")).toInt();
    if (fTipoObra)
        Linha() = {QStringLiteral("FO_DEPARTAMENTOS"), QStringLiteral("ID_DEPARTAMENTO"), id,
                   q.value(QStringLiteral("cod_filial")).toInt(), AgendaEvento::Nunca, {}};
    else
        Linha() = {kFiliais, QStringLiteral("ID_FILIAL"), id, q.value(QStringLiteral("cod_filial")).toInt(),
                   AgendaEvento::Nunca, {}};

    const int tipo = q.value(QStringLiteral("tipo_inscricao")).toInt();
    TIdeEstab& ide = e.infoEstab.IdeEstab;
    // Stored 1 CNPJ, 2 CEI (sent as its CNO), 3 CPF.
    ide.tpInsc = tipo == 3 ? tpTpInsc::tiCPF : tipo == 2 ? tpTpInsc::tiCNO : tpTpInsc::tiCNPJ;
    ide.nrInsc = Digitos(q.value(QStringLiteral("cnpj_cpf")));
    ide.iniValid = Mes(fMovInicial);

    TDadosEstab& d = e.infoEstab.DadosEstab();
    d.cnaePrep = Texto(q.value(QStringLiteral("cod_cnae")).toString().trimmed());

    // The adjusted rate is the FAP times the rate code, exact at four places.
    const int aliqRat = CodigoAliqRat(lerMoeda(q.consulta(), QStringLiteral("perc_acidente_trabalho")));
    bool ok = false;
    d.aliqGilrat.AliqRat = CodigoParaAliqRat(std::to_string(aliqRat), ok);
    d.aliqGilrat.Fap = lerMoeda(q.consulta(), QStringLiteral("perc_fap")).value_or(Moeda());
    d.aliqGilrat.AliqRatAjust = d.aliqGilrat.Fap * aliqRat;

    const QVariant pat = q.value(QStringLiteral("indicativo_pat"));
    if (fTipoObra && tipo == 2 && !pat.isNull())
        d.infoObra().indSubstPatrObra = Codigo(CodigoParaIndSubstPatrObra, pat, QStringLiteral("FO_DEPARTAMENTOS"),
                                               QStringLiteral("INDICATIVO_PAT"));

    // The time record and the apprentice quota are facts the event must
    // state: an empty one is a data error naming the field, never a
    // default that declares what nobody entered.
    TInfoTrab& trab = d.infoTrab;
    trab.regPt = Codigo(CodigoParaRegPt, q.value(QStringLiteral("esocial_livrop")), kFiliais,
                        QStringLiteral("ESOCIAL_LIVROP"));

    const QVariant aprendiz = q.value(QStringLiteral("esocial_apr_id"));
    TInfoApr& apr = trab.infoApr;
    apr.contApr = Codigo(CodigoParaContApr, aprendiz, kFiliais, QStringLiteral("ESOCIAL_APR_ID"));
    if (aprendiz.toInt() == 1) apr.nrProcJud = Texto(q.value(QStringLiteral("esocial_apr_processo")).toString().trimmed());
    // "Contrato sem fins lucrativos": 1 ("Sim") hires its apprentices
    // through an entity, contEntEd "S".
    const QVariant entidade = q.value(QStringLiteral("esocial_apr_fluc"));
    apr.contEntEd = !entidade.isNull() && entidade.toInt() != 0 ? tpSimNao::tpSim : tpSimNao::tpNao;
    for (const std::string& cnpj : EntidadesEducativas(q.value(QStringLiteral("esocial_apr_entid")).toString()))
        apr.infoEntEduc.Add().nrInsc = cnpj;

    // The disability quota is the company's, sent with its head office only.
    const QVariant pcd = q.value(QStringLiteral("esocial_pcd_id"));
    const QVariant matriz = q.value(QStringLiteral("id_empresa_matriz"));
    if (!fTipoObra && !matriz.isNull() && id == matriz.toInt() && !pcd.isNull()) {
        TInfoPCD& p = trab.infoPCD();
        p.contPCD = Codigo(CodigoParaContPCD, pcd, QStringLiteral("EMPRESAS"), QStringLiteral("ESOCIAL_PCD_ID"));
        p.nrProcJud = Texto(q.value(QStringLiteral("esocial_pcd_processo")).toString().trimmed());
    }

    if (fStatusLancamento == TModoLancamento::mlAlteracao) e.infoEstab.NovaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial

#include "gera_s1010.h"

#include "esocial_comp.h"

namespace zorv::esocial {

namespace {

// tpRubr of a rubric's TIPO: a first letter "I" or "B" is informative, "TD"
// and "D" are deductions, anything else an earning.
tpTpRubr TipoDaRubrica(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t.startsWith(QLatin1Char('I')) || t.startsWith(QLatin1Char('B'))) return tpTpRubr::tpInformativa;
    if (t == QLatin1String("TD") || t == QLatin1String("D")) return tpTpRubr::tpDesconto;
    return tpTpRubr::tpVencimento;
}

}  // namespace

bool TGeraS1010::Monta() {
    ConsultaPreparada q = Consulta(
        QStringLiteral("select e.id_empresa, r.id_fo_eventos, r.procod, r.pronom, r.cod_nat_rubrica, r.tipo, "
                       "r.proiap, r.proirf, r.profgt, r.prosindlab "
                       "from empresas e join fo_eventos r on r.id_empresa = e.id_empresa "
                       "where e.id_empresa = :empresa and r.id_fo_eventos = :registro order by r.procod"),
        {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("registro"), fidretRegistro}});
    if (!q.next()) return false;

    TEvtTabRubrica& e = Componente().Eventos().Tabelas.S1010.Add().EvtTabRubrica;
    Prepara(e);
    Linha() = {QStringLiteral("FO_EVENTOS"), QStringLiteral("ID_FO_EVENTOS"), q.value(1).toInt(), q.value(2).toInt(),
               AgendaEvento::DesdeFase3, {}};

    TIdeRubrica& ide = e.InfoRubrica.ideRubrica;
    ide.CodRubr = CabecalhoSocial.Codigo(q.value(2));
    // One rubric table per company.
    ide.ideTabRubr = std::to_string(q.value(0).toInt());
    ide.iniValid = Mes(fMovInicial);

    TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
    d.dscRubr = Texto(q.value(3));
    // A missing nature stays 0, which the schema refuses when the event is signed.
    bool numero = false;
    const int natureza = q.value(4).toInt(&numero);
    d.natRubr = numero && natureza > 0 ? natureza : 0;
    d.tpRubr = TipoDaRubrica(q.value(5).toString());

    // The incidences are stored as numbers and sent as two-digit codes; the
    // message shows the value as the clerk typed it.
    auto incidencia = [&](auto conversor, int coluna, const QString& nome) {
        const QVariant valor = q.value(coluna);
        bool ok = false;
        const auto r = conversor(QStringLiteral("%1").arg(valor.toInt(), 2, 10, QLatin1Char('0')).toStdString(), ok);
        if (valor.isNull() || !ok) Invalido(QStringLiteral("FO_EVENTOS"), nome, valor);
        return r;
    };
    d.codIncCP = incidencia(CodigoParaCodIncCP, 6, QStringLiteral("PROIAP"));
    d.codIncIRRF = incidencia(CodigoParaCodIncIRRF, 7, QStringLiteral("PROIRF"));
    d.codIncFGTS = incidencia(CodigoParaCodIncFGTS, 8, QStringLiteral("PROFGT"));
    d.codIncSIND = incidencia(CodigoParaCodIncSIND, 9, QStringLiteral("PROSINDLAB"));

    if (fStatusLancamento == TModoLancamento::mlAlteracao) e.InfoRubrica.novaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial

#include "gera_s1020.h"

#include "esocial_comp.h"

namespace zorv::esocial {

namespace {

const QString kTabela = QStringLiteral("FO_LOTACAO_TRIBUTARIA");

// Lotation types whose inscription is not a works department's.
bool SemInscricaoDeObra(const QString& tipo) {
    static const QStringList tipos{QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("21"),
                                   QStringLiteral("24"), QStringLiteral("90"), QStringLiteral("91")};
    return tipos.contains(tipo);
}

}  // namespace

bool TGeraS1020::Monta() {
    ConsultaPreparada q = Consulta(
        QStringLiteral("select id_lotacao_tributaria, tipo_lotacao, cod_fpas, cod_terceiros, tp_insc_contrat, "
                       "nr_insc_contrat, tp_insc_prop, nr_insc_prop from fo_lotacao_tributaria "
                       "where id_empresa = :empresa and id_lotacao_tributaria = :registro"),
        {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("registro"), fidretRegistro}});
    if (!q.next()) return false;

    TevtTabLotacao& e = Componente().Eventos().Tabelas.S1020.Add().EvtTabLotacao;
    Prepara(e);
    const int id = q.value(0).toInt();
    Linha() = {kTabela, QStringLiteral("ID_LOTACAO_TRIBUTARIA"), id, id, AgendaEvento::DesdeFase3, {}};

    e.infoLotacao.ideLotacao.codLotacao = CabecalhoSocial.Codigo(q.value(0));
    e.infoLotacao.ideLotacao.iniValid = Mes(fMovInicial);

    TDadosLotacao& d = e.infoLotacao.dadosLotacao();
    const QString tipo = q.value(1).toString().trimmed().rightJustified(2, QLatin1Char('0'));
    d.tpLotacao = tipo.toStdString();
    if (!SemInscricaoDeObra(tipo)) {
        // The inscription is the works site's: the department of the
        // lotation with a works collection code (150 or 155).
        ConsultaPreparada obra = Consulta(QStringLiteral("select first 1 deptip, depmat from fo_departamentos "
                                                 "where deppri in (150, 155) and depmat is not null "
                                                 "and id_lotacao_tributaria = :lotacao order by id_departamentos"),
                                  {{QStringLiteral("lotacao"), id}});
        if (obra.next()) {
            const int tipoInscricao = obra.value(0).toInt();
            d.tpInsc = tipoInscricao == 2   ? tpTpInsc::tiCNO
                       : tipoInscricao == 3 ? tpTpInsc::tiCPF
                                            : tpTpInsc::tiCNPJ;
            d.nrInsc = Digitos(obra.value(1));
        }
    }

    // FPAS and the other entities' code: codes every lotation carries.
    if (q.value(2).toString().trimmed().isEmpty()) Invalido(kTabela, QStringLiteral("COD_FPAS"), q.value(2));
    if (q.value(3).toString().trimmed().isEmpty()) Invalido(kTabela, QStringLiteral("COD_TERCEIROS"), q.value(3));
    d.fPasLotacao.Fpas = Texto(q.value(2));
    d.fPasLotacao.codTercs = Texto(q.value(3));

    if (tipo == QLatin1String("02")) {
        TInfoEmprParcial& parcial = d.infoEmprParcial;
        const std::string contratante = Digitos(q.value(5));
        if (!contratante.empty()) {
            parcial.tpInscContrat =
                Codigo(CodigoParaTpInscContrat, q.value(4), kTabela, QStringLiteral("TP_INSC_CONTRAT"));
            parcial.NrInscContrat = contratante;
        }
        const std::string proprietario = Digitos(q.value(7));
        if (!proprietario.empty()) {
            parcial.tpInscProp = Codigo(CodigoParaTpInscProp, q.value(6), kTabela, QStringLiteral("TP_INSC_PROP"));
            parcial.nrInscProp = proprietario;
        }
    }

    if (fStatusLancamento == TModoLancamento::mlAlteracao) e.infoLotacao.novaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial

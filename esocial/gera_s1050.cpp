#include "gera_s1050.h"

#include "esocial_comp.h"

#include <QTime>

namespace zorv::esocial {

namespace {

// "HHMM".
std::string HoraMinuto(const QVariant& v) { return v.toTime().toString(QStringLiteral("HHmm")).toStdString(); }

}  // namespace

bool TGeraS1050::Monta() {
    ConsultaPreparada q = Consulta(QStringLiteral("select id_fo_horario, entrada, saida, duracao, flexivel from fo_horario "
                                          "where id_empresa = :empresa and id_fo_horario = :registro"),
                           {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("registro"), fidretRegistro}});
    if (!q.next()) return false;

    TEvtTabHorTur& e = Componente().Eventos().Tabelas.S1050.Add().EvtTabHorContratual;
    Prepara(e);
    const int id = q.value(0).toInt();
    Linha() = {QStringLiteral("FO_HORARIO"), QStringLiteral("ID_FO_HORARIO"), id, id, AgendaEvento::DesdeFase3, {}};

    e.InfoHorContratual.ideHorContratual.codHorContrat = CabecalhoSocial.Codigo(q.value(0));
    e.InfoHorContratual.ideHorContratual.iniValid = Mes(fMovInicial);

    TDadosHorContratual& d = e.InfoHorContratual.dadosHorContratual();
    d.hrEntr = HoraMinuto(q.value(1));
    d.hrSaida = HoraMinuto(q.value(2));
    d.durJornada = q.value(3).toInt();
    d.perHorFlexivel = q.value(4).toString().trimmed() == QLatin1String("S") ? tpSimNao::tpSim : tpSimNao::tpNao;

    ConsultaPreparada intervalos = Consulta(QStringLiteral("select id_fo_horario_intv, tipo, duracao, inicio, termino "
                                                   "from fo_horario_intv where id_fo_horario = :horario "
                                                   "order by id_fo_horario_intv"),
                                    {{QStringLiteral("horario"), id}});
    if (!intervalos.next() || intervalos.value(0).toInt() < 1) {
        // A schedule without breaks still carries one: a fixed break of no
        // minutes, as the schedules already accepted were sent.
        THorarioIntervaloCollectionItem& i = d.horarioIntervalo.Add();
        i.tpInterv = tpTpIntervalo::tinHorarioFixo;
        i.durInterv = 0;
        i.iniInterv = "0000";
        i.termInterv = "0000";
    } else {
        const QString tabela = QStringLiteral("FO_HORARIO_INTV");
        do {
            THorarioIntervaloCollectionItem& i = d.horarioIntervalo.Add();
            i.tpInterv = intervalos.value(1).toInt() == 1 ? tpTpIntervalo::tinHorarioFixo
                                                           : tpTpIntervalo::tinHorarioVariavel;
            i.durInterv = intervalos.value(2).toInt();
            // A fixed break is sent with its start and end.
            if (i.tpInterv == tpTpIntervalo::tinHorarioFixo) {
                if (intervalos.value(3).isNull()) Invalido(tabela, QStringLiteral("INICIO"), intervalos.value(3));
                if (intervalos.value(4).isNull()) Invalido(tabela, QStringLiteral("TERMINO"), intervalos.value(4));
            }
            i.iniInterv = HoraMinuto(intervalos.value(3));
            i.termInterv = HoraMinuto(intervalos.value(4));
        } while (intervalos.next());
    }

    if (fStatusLancamento == TModoLancamento::mlAlteracao)
        e.InfoHorContratual.novaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial

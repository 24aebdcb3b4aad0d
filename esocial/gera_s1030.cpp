#include "gera_s1030.h"

#include "esocial_comp.h"

namespace zorv::esocial {

bool TGeraS1030::Monta() {
    ConsultaPreparada q = Consulta(
        QStringLiteral("select carcod, carnom, carcbo, publico, acumulacao, contagem_esp, dedic_exc, nr_lei, dt_lei, "
                       "sit_cargo from fo_funcoes where id_empresa = :empresa and carcod = :registro order by carcod"),
        {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("registro"), fidretRegistro}});
    if (!q.next()) return false;

    TEvtTabCargo& e = Componente().Eventos().Tabelas.S1030.Add().EvtTabCargo;
    Prepara(e);
    const QString tabela = QStringLiteral("FO_FUNCOES");
    const int codigo = q.value(0).toInt();
    Linha() = {tabela, QStringLiteral("CARCOD"), codigo, codigo, AgendaEvento::DesdeFase3, {}};

    e.InfoCargo.IdeCargo.CodCargo = CabecalhoSocial.Codigo(q.value(0));
    e.InfoCargo.IdeCargo.iniValid = Mes(fMovInicial);

    TDadosCargo& d = e.InfoCargo.DadosCargo();
    d.nmCargo = Texto(q.value(1));
    // The occupation code every position carries.
    if (q.value(2).toString().trimmed().isEmpty()) Invalido(tabela, QStringLiteral("CARCBO"), q.value(2));
    d.codCBO = Texto(q.value(2));

    if (q.value(3).toInt() == 1) {
        TCargoPublico& p = d.cargoPublico();
        p.acumCargo = Codigo(CodigoParaAcumCargo, q.value(4), tabela, QStringLiteral("ACUMULACAO"));
        p.contagemEsp = Codigo(CodigoParaContagemEsp, q.value(5), tabela, QStringLiteral("CONTAGEM_ESP"));
        p.dedicExcl = Codigo(CodigoParaSimNao, q.value(6), tabela, QStringLiteral("DEDIC_EXC"));
        p.leiCargo.nrLei = Texto(q.value(7));
        p.leiCargo.dtLei = Data(q.value(8), tabela, QStringLiteral("DT_LEI"));
        p.leiCargo.sitCargo = Codigo(CodigoParaSitCargo, q.value(9), tabela, QStringLiteral("SIT_CARGO"));
    }

    if (fStatusLancamento == TModoLancamento::mlAlteracao) e.InfoCargo.NovaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial

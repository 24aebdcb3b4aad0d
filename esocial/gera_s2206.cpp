#include "gera_s2206.h"

#include "esocial_comp.h"
#include "gera_s2190.h"
#include "grupos_trabalhador_gerador.h"

namespace zorv::esocial {

bool TGeraS2206::Monta() {
    // By the id alone: the pass lists the employees of the company's
    // establishments.
    std::optional<TGruposTrabalhador> lido =
        TGruposTrabalhador::DoFuncionario(fConexao, fidretRegistro, CabecalhoSocial, ErroDeDado());
    if (!lido) return false;
    TGruposTrabalhador& grupos = *lido;
    const int idFuncionario = grupos.IdFuncionario();

    auto& item = Componente().Eventos().NaoPeriodicos.S2206.Add();
    TEvtAltContratual& e = item.EvtAltContratual;
    PreparaTrabalhador(e);
    Linha() = {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), idFuncionario,
               ItemDoFuncionario(grupos.Valor("FUNMAT"), idFuncionario), AgendaEvento::Sempre, fHoje()};

    // The change date is the day the carried change takes effect (the date
    // of its history row), today for a change of the employee's own record;
    // the contract goes as in force on that very day, and the rows an
    // accepted event consumes are the ones in force then.
    QDate alteracao = DataDaMudancaContrato(fConexao, fidlogtabela);
    if (!alteracao.isValid()) alteracao = fHoje();
    TAltContratual& alt = e.AltContratual;
    alt.dtALteracao = ParaDataHora(alteracao);
    alt.Vinculo.TpRegPrev = tpTpRegPrev::rpRGPS;
    grupos.GeraInfoCeletista(alt.infoRegimeTrab.InfoCeletista);
    grupos.GeraInfoContratoNoDia(alt.infoContrato, alteracao);

    e.IdeVinculo.cpfTrab = Digitos(grupos.Valor("FUNCPF"));
    e.IdeVinculo.nisTrab = Digitos(grupos.Valor("FUNPIS"));
    e.IdeVinculo.matricula = Texto(grupos.Valor("FUNMAT"));
    e.IdeVinculo.codCateg = alt.infoContrato.CodCateg;
    return true;
}

}  // namespace zorv::esocial

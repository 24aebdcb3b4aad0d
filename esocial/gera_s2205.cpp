#include "gera_s2205.h"

#include "esocial_comp.h"
#include "gera_s2190.h"
#include "grupos_trabalhador_gerador.h"

namespace zorv::esocial {

bool TGeraS2205::Monta() {
    // By the id alone: the pass lists the employees of the company's
    // establishments.
    std::optional<TGruposTrabalhador> lido =
        TGruposTrabalhador::DoFuncionario(fConexao, fidretRegistro, CabecalhoSocial, ErroDeDado());
    if (!lido) return false;
    TGruposTrabalhador& grupos = *lido;
    const int idFuncionario = grupos.IdFuncionario();

    auto& item = Componente().Eventos().NaoPeriodicos.S2205.Add();
    TEvtAltCadastral& e = item.EvtAltCadastral;
    PreparaTrabalhador(e);
    Linha() = {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), idFuncionario,
               ItemDoFuncionario(grupos.Valor("FUNMAT"), idFuncionario), AgendaEvento::Sempre, fHoje()};

    e.IdeTrabalhador.cpfTrab = Digitos(grupos.Valor("FUNCPF"));
    e.dtAlteracao = ParaDataHora(fHoje());
    TTrabalhador& t = e.Trabalhador;
    grupos.GeraTrabalhador(t);
    grupos.GeraDocumentos(t.Documentos, FormaOrgaoRG::Hifen);
    grupos.GeraEndereco(t.Endereco);
    grupos.GeraInfoDeficiencia(t.InfoDeficiencia);
    grupos.GeraDependentes(t.Dependente);
    return true;
}

}  // namespace zorv::esocial

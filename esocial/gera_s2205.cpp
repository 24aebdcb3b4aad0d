#include "gera_s2205.h"

#include "esocial_comp.h"
#include "gera_s2190.h"
#include "grupos_trabalhador_gerador.h"

namespace zorv::esocial {

bool TGeraS2205::Monta() {
    QSqlQuery q = Consulta(QStringLiteral("select * from fo_funcionarios "
                                          "where id_funcionario = :funcionario"),
                           {{QStringLiteral("funcionario"), fidretRegistro}});
    if (!q.next()) return false;
    TGruposTrabalhador grupos(fConexao, q.record(), CabecalhoSocial,
                              [this](const QString& tabela, const QString& coluna, const QVariant& valor) {
                                  Invalido(tabela, coluna, valor);
                              });
    const int idFuncionario = grupos.IdFuncionario();

    auto& item = Componente().Eventos().NaoPeriodicos.S2205.Add();
    TEvtAltCadastral& e = item.EvtAltCadastral;
    Criado(e);
    e.Sequencial = fSequencia;
    static_cast<TIdeEvento&>(e.IdeEvento) = CabecalhoSocial.fIdeEvento;
    e.IdeEvento.indRetif = tpIndRetificacao::ireOriginal;
    e.IdeEmpregador = CabecalhoSocial.fIdeEmpregador;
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

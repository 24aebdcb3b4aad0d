/*
 * Writes an event that includes, alters or excludes one table entry, by handing GerarEvento a
 * callback that puts the entry's groups between its mode tags.
 */
#include "evento_tabela.h"

namespace zorv::esocial {

TeSocialEventoTabela::TeSocialEventoTabela(TeSocialComp& componente, TTipoEvento tipo) : TeSocialEvento(componente) {
    schema = TipoEventoParaSchema(tipo);
}

bool TeSocialEventoTabela::GerarEventoTabela(const TEventoTabela& partes) {
    return GerarEvento(partes.evento, ideEmpregador.NrInsc, [&] {
        GerarIdeEvento(ideEvento);
        GerarIdeEmpregador(ideEmpregador);
        Gerador.wGrupo(partes.informacao);
        GerarModoAbertura(ModoLancamento);
        partes.identificacao();
        if (ModoLancamento != TModoLancamento::mlExclusao) {
            partes.dados();
            // novaValidade comes last, after the data; outside an alteration it is ignored even if
            // the pointer is set.
            if (ModoLancamento == TModoLancamento::mlAlteracao && partes.novaValidade)
                GerarIdePeriodo(*partes.novaValidade, "novaValidade");
        }
        GerarModoFechamento(ModoLancamento);
        Gerador.wGrupo("/" + std::string(partes.informacao));
    });
}

}  // namespace zorv::esocial

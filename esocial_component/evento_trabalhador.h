// Base of the events about a worker and the worker's bond (S-2200, S-2205,
// S-2206): the writers of the worker group (grupos_trabalhador.h) and of the
// bond and contract groups (grupos_vinculo.h).
//
// One writer serves several events, switched by a variant number:
// - worker: 2 is the admission form ("trabalhador", with cpfTrab and
//   indPriEmpr), 1 the registration-change form ("dadosTrabalhador");
// - bond: 2 is the admission form, 3 the contract-change form, which holds
//   tpRegPrev alone;
// - contract duration: clauAssec only in variants 1 and 2.
// Repeated groups over their limit still get all their items written; the
// writer only records an alert.
#pragma once

#include <string_view>

#include "evento.h"
#include "grupos_trabalhador.h"
#include "grupos_vinculo.h"

namespace zorv::esocial {

class TeSocialEventoTrabalhador : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    // The worker group `nome` ("trabalhador" or "dadosTrabalhador"). nisTrab
    // may be missing only for the categories 901, 903 and 904.
    void GerarTrabalhador(const TTrabalhador& trab, std::string_view nome, int categoria, int variante);

    // The bond group "vinculo".
    void GerarVinculo(const TVinculo& vinculo, int variante);
    // The contract group "infoContrato" of the admission; horContratual only
    // when the bond's regime has TpRegJor "1".
    void GerarInfoContrato(const TInfoContrato& contrato, int variante, const TInfoRegimeTrab& regime);

    // Contract subgroups, shared with the contract change.
    void GerarRemuneracao(const TRemuneracao& r);
    void GerarDuracao(const TDuracao& d, int variante);
    void GerarLocalTrabalho(const TLocalTrabalho& l);
    void GerarHorContratual(const THorContratual& h);
    void GerarFiliacaoSindical(const TFiliacaoSindical& f);
    void GerarAlvaraJudicial(const TAlvaraJudicial& a);
    void GerarObservacoes(const TObservacoesCollection& o);
    void GerarAprend(const TAprend& a);

private:
    void GerarNascimento(const TNascimento& n);
    void GerarDocumentos(const TDocumentos& d);
    void GerarEndereco(const TEndereco& e, bool exterior);
    void GerarTrabEstrangeiro(const TTrabEstrangeiro& t);
    void GerarInfoDeficiencia(const TInfoDeficiencia& d, int variante);
    void GerarDependentes(const TDependenteCollection& lista);
    void GerarAposentadoria(const TAposentadoria& a);
    void GerarContato(const TContatoTrabalhador& c);

    void GerarInfoCeletista(const TInfoCeletista& c);
    void GerarTrabTemporario(const TTrabTemporario& t);
    void GerarInfoEstatutario(const TInfoEstatutario& e);
    void GerarSucessaoVinc(const TSucessaoVinc& s);
    void GerarTransfDom(const TtransfDom& t);
    void GerarAfastamento(const TAfastamento& a);
    void GerarDesligamento(const TDesligamento& d);

    // The alert for a list over `maximo` items (the limit is in the text).
    void alertarLimite(std::size_t quantidade, std::size_t maximo, std::string_view tag,
                       std::string_view descricao);
};

}  // namespace zorv::esocial

// The component's events: the containers of the event groups (initial,
// table and non-periodic events), the collection that drives their XML and
// their files, and the batch that gathers the signed events for a send.
//
// The periodic group and the event types this system never fills are left
// out; they take no part in any road of the component.
#pragma once

#include <cstddef>
#include <string>

#include "evt_adm_prelim.h"
#include "evt_admissao.h"
#include "evt_alt_cadastral.h"
#include "evt_alt_contratual.h"
#include "evt_info_empregador.h"
#include "evt_tab_cargo.h"
#include "evt_tab_estab.h"
#include "evt_tab_hortur.h"
#include "evt_tab_lotacao.h"
#include "evt_tab_rubrica.h"

namespace zorv::esocial {

class TeSocialComp;

// One event written by the last SaveToFiles.
class TGeradosCollectionItem {
public:
    TTipoEvento TipoEvento = TTipoEvento::teS1000;
    std::string PathNome;  // the file name without ".xml"
    std::string XML;
};
using TGeradosCollection = TLista<TGeradosCollectionItem>;

// S-1000 and S-1005.
class TIniciais {
public:
    explicit TIniciais(TeSocialComp& c) : S1000(c), S1005(c), componente_(c) {}
    TS1000Collection S1000;
    TS1005Collection S1005;

    void Clear();
    // Every event in collection order; the first failure leaves the loop.
    void GerarXMLs();
    void SaveToFiles(TGeradosCollection& gerados);
    std::size_t Count() const;

private:
    TeSocialComp& componente_;
};

// S-1010, S-1020, S-1030 and S-1050.
class TTabelas {
public:
    explicit TTabelas(TeSocialComp& c) : S1010(c), S1020(c), S1030(c), S1050(c), componente_(c) {}
    TS1010Collection S1010;
    TS1020Collection S1020;
    TS1030Collection S1030;
    TS1050Collection S1050;

    void Clear();
    void GerarXMLs();
    void SaveToFiles(TGeradosCollection& gerados);
    std::size_t Count() const;

private:
    TeSocialComp& componente_;
};

// S-2190, S-2200, S-2205 and S-2206.
class TNaoPeriodicos {
public:
    explicit TNaoPeriodicos(TeSocialComp& c) : S2190(c), S2200(c), S2205(c), S2206(c), componente_(c) {}
    TS2190Collection S2190;
    TS2200Collection S2200;
    TS2205Collection S2205;
    TS2206Collection S2206;

    void Clear();
    void GerarXMLs();
    void SaveToFiles(TGeradosCollection& gerados);
    std::size_t Count() const;

private:
    TeSocialComp& componente_;
};

class TEventos {
public:
    explicit TEventos(TeSocialComp& c) : Iniciais(c), Tabelas(c), NaoPeriodicos(c), componente_(c) {}
    TEventos(const TEventos&) = delete;
    TEventos& operator=(const TEventos&) = delete;

    TIniciais Iniciais;
    TTabelas Tabelas;
    TNaoPeriodicos NaoPeriodicos;
    TEmpregador TipoEmpregador = TEmpregador::tePessoaJuridica;
    TGeradosCollection Gerados;

    // Empties every collection and Gerados, and forgets the identifiers
    // given to the component's events.
    void Clear();
    // Copies the employer type from the configuration, then builds, signs
    // and validates every event (initial, table, non-periodic).
    void GerarXMLs();
    // Each event to PatheSocial(IdEmpregador, now) + the digits of its Id +
    // "-S-xxxx-" + its index in the collection + ".xml", listed in Gerados.
    void SaveToFiles();
    std::size_t Count() const;

    // Every signed event text, in the batch's fixed order.
    template <class F>
    void ParaCadaEvento(F&& f);

    // Takes the event out of whichever collection holds it; false when no
    // collection does. Never call it from inside ParaCadaEvento.
    bool Remover(const TeSocialEvento& evento);

private:
    TeSocialComp& componente_;
};

class TItemLoteEventos {
public:
    TTipoEvento TipoEvento = TTipoEvento::teS1000;
    std::string XML;      // the signed event
    std::string NomeArq;  // file it came from, when loaded from a file
    // "ID" + the digits of the 38 characters after the quote of the first
    // "Id=" of the XML; empty without "Id=".
    std::string IDEvento() const;
};

// The batch of a send: every event the component holds, in the fixed order,
// inside envioLoteEventos, validated against EnvioLoteEventos-v1_1_1.xsd.
class TLoteEventos {
public:
    explicit TLoteEventos(TeSocialComp& c) : componente_(c) {}

    TIdeEmpregador IdeEmpregador;
    TIdeTransmissor IdeTransmissor;
    TLista<TItemLoteEventos> Itens;
    std::string XML;  // the batch, UTF-8, one line

    // Splits a text on "</eSocial>" into events; true when the batch then
    // holds at least one.
    bool LoadFromString(const std::string& texto);

    // Collects the events and writes the batch of `grupo`. Raises
    // EeSocialException for a wrong inscription in the header, a repeated
    // event Id ("Id duplicado no lote: ") and a batch the schema refuses
    // ("Houve erro na validação do Lote: "); nothing is posted then.
    void GerarXML(int grupo);

private:
    TeSocialComp& componente_;
};

// --- template body

namespace eventos_detalhe {
inline TeSocialEvento& evento(TS1000CollectionItem& i) { return i.evtInfoEmpregador; }
inline TeSocialEvento& evento(TS1005CollectionItem& i) { return i.evtTabEstab; }
inline TeSocialEvento& evento(TS1010CollectionItem& i) { return i.EvtTabRubrica; }
inline TeSocialEvento& evento(TS1020CollectionItem& i) { return i.EvtTabLotacao; }
inline TeSocialEvento& evento(TS1030CollectionItem& i) { return i.EvtTabCargo; }
inline TeSocialEvento& evento(TS1050CollectionItem& i) { return i.EvtTabHorContratual; }
inline TeSocialEvento& evento(TS2190CollectionItem& i) { return i.EvtAdmPrelim; }
inline TeSocialEvento& evento(TS2200CollectionItem& i) { return i.EvtAdmissao; }
inline TeSocialEvento& evento(TS2205CollectionItem& i) { return i.EvtAltCadastral; }
inline TeSocialEvento& evento(TS2206CollectionItem& i) { return i.EvtAltContratual; }
}  // namespace eventos_detalhe

template <class F>
void TEventos::ParaCadaEvento(F&& f) {
    auto colecao = [&f](auto& c) {
        for (auto& item : c) f(item.TipoEvento, eventos_detalhe::evento(item));
    };
    colecao(Iniciais.S1000);
    colecao(Iniciais.S1005);
    colecao(Tabelas.S1010);
    colecao(Tabelas.S1020);
    colecao(Tabelas.S1030);
    colecao(Tabelas.S1050);
    colecao(NaoPeriodicos.S2190);
    colecao(NaoPeriodicos.S2200);
    colecao(NaoPeriodicos.S2205);
    colecao(NaoPeriodicos.S2206);
}

}  // namespace zorv::esocial

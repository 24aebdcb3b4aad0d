// The identification groups every eSocial event shares: who sends
// (ideEvento), for which employer (ideEmpregador), for which validity period,
// which worker or bond is meant, and, for the table events, the
// accident-insurance rates and the process references. The event base
// (evento.h) writes each of them.
//
// Conventions of the whole event model, which every event follows:
// - A new group holds empty texts, zeros, the zero date (DataHora{}) and the
//   first value of each enumeration.
// - A group that exists only when the filler has something to report is a
//   GrupoOpcional<T> (grupo_opcional.h) behind two accessors: Nome() creates
//   it on the first call and returns it (fillers call it), has_Nome() tells
//   whether it exists (the writers call it and write the group only then).
//   A filler with nothing to report for such a group must not call Nome().
// - A repeated group is a TLista<T>: Add() creates, appends and returns the
//   item; items keep their address while the list lives.
// - Every decimal is exact (zorv::Moeda or Decimal); binary floating point
//   never reaches the writer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "conversao_esocial.h"
#include "grupo_opcional.h"
#include "moeda.h"
#include "valor.h"

namespace zorv::esocial {

// Ordered list of groups or events. Add creates the item (with `args` for
// its constructor), appends it and returns it.
template <class T>
class TLista {
public:
    template <class... A>
    T& Add(A&&... args) { return itens_.emplace_back(std::forward<A>(args)...); }
    std::size_t Count() const { return itens_.size(); }
    T& Items(std::size_t i) { return itens_.at(i); }
    const T& Items(std::size_t i) const { return itens_.at(i); }
    T& operator[](std::size_t i) { return itens_.at(i); }
    const T& operator[](std::size_t i) const { return itens_.at(i); }
    void Clear() { itens_.clear(); }

    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::deque<T> itens_;  // a deque keeps the items' addresses on append
};

// A repeated group allows at most this many occurrences; more still get
// written, with the alert below in the writer's list.
inline constexpr std::size_t kMaximoOcorrencias = 99;
inline constexpr const char* kAlertaMaximoOcorrencias =
    "Número de ocorrências maior que o máximo permitido - Máximo 99";

class TInscricao {
public:
    tpTpInsc TpInsc = tpTpInsc::tiCNPJ;
    std::string NrInsc;
};

class TIdeEmpregador : public TInscricao {
public:
    bool OrgaoPublico = false;
};

// The sender of a batch (the batch envelope writes it).
class TIdeTransmissor : public TIdeEmpregador {};

class TIdeEvento {
public:
    TpTpAmb TpAmb = TpTpAmb::taProducao;
    TpProcEmi ProcEmi = TpProcEmi::peAplicEmpregador;
    std::string VerProc;
};

// ideEvento of the events that can rectify a sent one.
class TIdeEvento2 : public TIdeEvento {
public:
    tpIndRetificacao indRetif = tpIndRetificacao::ireOriginal;
    std::string NrRecibo;  // written only in a rectification
};

// Validity period of a table row, year-month texts "yyyy-mm".
class TIdePeriodo {
public:
    std::string IniValid;
    std::string FimValid;
};

class TideTrabalhador {
public:
    std::string cpfTrab;
};

class TIdeVinculo {
public:
    std::string cpfTrab;
    std::string nisTrab;
    std::string matricula;
    int codCateg = 0;
};

// A process that suspends a charge: its number and, when it has one, the
// suspension code.
class TProcesso {
public:
    std::string nrProc;
    std::string codSusp;
};

class TProcAdmJudRat : public TProcesso {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
};

class TProcAdmJudFap : public TProcesso {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
};

// Work-accident insurance rate (RAT) and its adjustment factor (FAP).
class TAliqGilRat {
public:
    tpAliqRat AliqRat = tpAliqRat::arat1;
    zorv::Moeda Fap;           // written with 4 places, left out when 0
    zorv::Moeda AliqRatAjust;  // written with 4 places, left out when 0

    TProcAdmJudRat& ProcAdmJudRat() { return procAdmJudRat_.obter(); }
    bool has_ProcAdmJudRat() const { return procAdmJudRat_.existe(); }
    TProcAdmJudFap& ProcAdmJudFap() { return procAdmJudFap_.obter(); }
    bool has_ProcAdmJudFap() const { return procAdmJudFap_.existe(); }
    const TProcAdmJudRat* lerProcAdmJudRat() const { return procAdmJudRat_.ler(); }
    const TProcAdmJudFap* lerProcAdmJudFap() const { return procAdmJudFap_.ler(); }

private:
    GrupoOpcional<TProcAdmJudRat> procAdmJudRat_;
    GrupoOpcional<TProcAdmJudFap> procAdmJudFap_;
};

class TContato {
public:
    std::string NmCtt;
    std::string CpfCtt;
    std::string FoneFixo;
    std::string FoneCel;
    std::string Email;
};

// A break of a working schedule: a fixed break has start and end times
// ("hhmm"), a variable one only its length in minutes.
class THorarioIntervaloCollectionItem {
public:
    tpTpIntervalo tpInterv = tpTpIntervalo::tinHorarioFixo;
    int durInterv = 0;
    std::string iniInterv;
    std::string termInterv;
};

using THorarioIntervaloCollection = TLista<THorarioIntervaloCollectionItem>;

}  // namespace zorv::esocial

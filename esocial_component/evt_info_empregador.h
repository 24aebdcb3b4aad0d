// S-1000 (evtInfoEmpregador): the employer's registration data.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

// Optional as a whole: dadosIsencao is written once DadosIsencao() was called on the owning
// TInfoCadastro, whether or not the fields were then filled.
class TDadosIsencao {
public:
    std::string IdeMinLei;
    std::string NrCertif;
    DataHora DtEmisCertif;
    DataHora DtVencCertif;
    std::string NrProtRenov;
    DataHora DtProtRenov;  // left out when zero
    DataHora DtDou;        // left out when zero
    std::string PagDou;
};

class TInfoEFR {
public:
    tpSimNao ideEFR = tpSimNao::tpSim;
    std::string cnpjEFR;  // the group is written only when it is filled
};

// Reaches the XML only inside infoOP, so nmEnte alone is not enough: the owning TInfoOP needs
// nrSiafi as well.
class TInfoEnte {
public:
    std::string nmEnte;  // the group is written only when it is filled
    // The enum defaults in this class are real values, not marks for "unset": once nmEnte is
    // filled, an untouched uf goes out with the code of ufAC.
    tpuf uf = tpuf::ufAC;
    int codMunic = 0;
    tpSimNao indRPPS = tpSimNao::tpSim;
    tpIdeSubteto subteto = tpIdeSubteto::isExecutivo;
    zorv::Moeda vrSubteto;
};

// Public-body data; written only when nrSiafi is filled, with its two
// sub-groups.
class TInfoOP {
public:
    std::string nrSiafi;
    TInfoEFR infoEFR;
    TInfoEnte infoEnte;
};

// Creating this group without setting its field still writes it, with the code of iaiSemacordo.
class TInfoOrgInternacional {
public:
    tpIndAcordoIsencaoMulta IndAcordoIsenMulta = tpIndAcordoIsencaoMulta::iaiSemacordo;
};

class TSoftwareHouse {
public:
    std::string CnpjSoftHouse;
    std::string NmRazao;
    std::string NmCont;
    std::string Telefone;
    std::string email;
};
using TSoftwareHouseCollection = TLista<TSoftwareHouse>;

// A group of its own and not a plain field of TInfoComplementares, so that "not given" can be told
// from the default isPJSitNormal.
class TSituacaoPJ {
public:
    tpIndSitPJ IndSitPJ = tpIndSitPJ::isPJSitNormal;
};

class TSituacaoPF {
public:
    tpIndSitPF IndSitPF = tpIndSitPF::isPFSitNormal;
};

// Each situation has three accessors: the plain one gives a reference to fill and makes the group
// part of the XML, has_ tells whether it exists, and ler gives a read-only pointer that is null
// when it does not. Use the plain one only to fill, since even reading through it counts as
// setting the group.
class TInfoComplementares {
public:
    TSituacaoPJ& SituacaoPJ() { return situacaoPJ_.obter(); }
    bool has_SituacaoPJ() const { return situacaoPJ_.existe(); }
    const TSituacaoPJ* lerSituacaoPJ() const { return situacaoPJ_.ler(); }
    TSituacaoPF& SituacaoPF() { return situacaoPF_.obter(); }
    bool has_SituacaoPF() const { return situacaoPF_.existe(); }
    const TSituacaoPF* lerSituacaoPF() const { return situacaoPF_.ler(); }

private:
    GrupoOpcional<TSituacaoPJ> situacaoPJ_;
    GrupoOpcional<TSituacaoPF> situacaoPF_;
};

// Contato, InfoOp, SoftwareHouse and InfoComplementares are plain members, since their content or
// nothing at all decides what is written. The two groups whose mere existence decides are private,
// behind accessors.
class TInfoCadastro {
public:
    std::string NmRazao;
    TpClassTrib ClassTrib = TpClassTrib::ct00;
    std::string NatJurid;
    TpIndCoop IndCoop = TpIndCoop::icNaoecooperativa;
    TpIndConstr IndConstr = TpIndConstr::iconNaoeConstrutora;
    TpIndDesFolha IndDesFolha = TpIndDesFolha::idfNaoAplicavel;
    TpIndOptRegEletron IndOptRegEletron = TpIndOptRegEletron::iorNaooptou;
    // Yes is the starting value here and for IndEtt, so an employer for whom either is untrue must
    // set it to no.
    tpSimNao IndEntEd = tpSimNao::tpSim;
    tpSimNao IndEtt = tpSimNao::tpSim;
    std::string nrRegEtt;
    TContato Contato;
    TInfoOP InfoOp;
    TSoftwareHouseCollection SoftwareHouse;
    TInfoComplementares InfoComplementares;

    TDadosIsencao& DadosIsencao() { return dadosIsencao_.obter(); }
    bool has_DadosIsencao() const { return dadosIsencao_.existe(); }
    const TDadosIsencao* lerDadosIsencao() const { return dadosIsencao_.ler(); }
    TInfoOrgInternacional& InfoOrgInternacional() { return infoOrgInternacional_.obter(); }
    bool has_InfoOrgInternacional() const { return infoOrgInternacional_.existe(); }
    const TInfoOrgInternacional* lerInfoOrgInternacional() const { return infoOrgInternacional_.ler(); }

private:
    GrupoOpcional<TDadosIsencao> dadosIsencao_;
    GrupoOpcional<TInfoOrgInternacional> infoOrgInternacional_;
};

// infoCadastro has no ler function, because the event writer takes it through infoCadastro()
// itself. novaValidade has one, so an unset new validity can be passed as null.
class TInfoEmpregador {
public:
    TIdePeriodo idePeriodo;

    TInfoCadastro& infoCadastro() { return infoCadastro_.obter(); }
    bool has_infoCadastro() const { return infoCadastro_.existe(); }
    TIdePeriodo& novaValidade() { return novaValidade_.obter(); }
    bool has_novaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TInfoCadastro> infoCadastro_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TevtInfoEmpregador : public TeSocialEventoTabela {
public:
    explicit TevtInfoEmpregador(TeSocialComp& componente);

    TInfoEmpregador infoEmpregador;

    bool GerarXML() override;

private:
    void GerarInfoCadastro(const TInfoCadastro& info);
};

class TS1000CollectionItem {
public:
    explicit TS1000CollectionItem(TeSocialComp& componente) : evtInfoEmpregador(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1000;
    TevtInfoEmpregador evtInfoEmpregador;
};
using TS1000Collection = TColecaoEventos<TS1000CollectionItem>;

}  // namespace zorv::esocial

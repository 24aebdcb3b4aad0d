// S-1005 (evtTabEstab): an establishment, works site or CAEPF of the
// employer, with its CNAE, accident-insurance rates and quota data.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

class TIdeEstab {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    std::string iniValid;
    std::string fimValid;
};

class TinfoCaepf {
public:
    esocial::tpCaepf tpCaepf = esocial::tpCaepf::tcContrIndividual;
};

class TInfoObra {
public:
    tpIndSubstPatronalObra indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalSubstituida;
};

class TInfoEntEduc {
public:
    std::string nrInsc;
};
using TInfoEntEducCollection = TLista<TInfoEntEduc>;

class TInfoApr {
public:
    tpContApr contApr = tpContApr::caDispensado;
    std::string nrProcJud;
    tpSimNao contEntEd = tpSimNao::tpSim;  // written unless contApr is caDispensado
    TInfoEntEducCollection infoEntEduc;
};

class TInfoPCD {
public:
    tpContPCD contPCD = tpContPCD::cpcdDispensado;
    std::string nrProcJud;
};

class TInfoTrab {
public:
    tpRegPt regPt = tpRegPt::rpNaoUtiliza;
    TInfoApr infoApr;

    TInfoPCD& infoPCD() { return infoPCD_.obter(); }
    bool has_infoPCD() const { return infoPCD_.existe(); }
    const TInfoPCD* lerInfoPCD() const { return infoPCD_.ler(); }

private:
    GrupoOpcional<TInfoPCD> infoPCD_;
};

class TDadosEstab {
public:
    std::string cnaePrep;
    TAliqGilRat aliqGilrat;
    TInfoTrab infoTrab;

    TinfoCaepf& infoCaepf() { return infoCaepf_.obter(); }
    bool has_infoCaepf() const { return infoCaepf_.existe(); }
    const TinfoCaepf* lerInfoCaepf() const { return infoCaepf_.ler(); }
    TInfoObra& infoObra() { return infoObra_.obter(); }
    bool has_infoObra() const { return infoObra_.existe(); }
    const TInfoObra* lerInfoObra() const { return infoObra_.ler(); }

private:
    GrupoOpcional<TinfoCaepf> infoCaepf_;
    GrupoOpcional<TInfoObra> infoObra_;
};

class TInfoEstab {
public:
    TIdeEstab IdeEstab;

    TDadosEstab& DadosEstab() { return dadosEstab_.obter(); }
    bool has_DadosEstab() const { return dadosEstab_.existe(); }
    TIdePeriodo& NovaValidade() { return novaValidade_.obter(); }
    bool has_NovaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TDadosEstab> dadosEstab_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabEstab : public TeSocialEventoTabela {
public:
    explicit TEvtTabEstab(TeSocialComp& componente);

    TInfoEstab infoEstab;

    bool GerarXML() override;

private:
    void GerarIdeEstab(const TIdeEstab& ide);
    void GerarDadosEstab(const TDadosEstab& dados);
};

class TS1005CollectionItem {
public:
    explicit TS1005CollectionItem(TeSocialComp& componente) : evtTabEstab(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1005;
    TEvtTabEstab evtTabEstab;
};
using TS1005Collection = TColecaoEventos<TS1005CollectionItem>;

}  // namespace zorv::esocial

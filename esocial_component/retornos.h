// Readers of the answers of the batch send (retornoEnvioLoteEventos) and the
// batch query (retornoProcessamentoLoteEventos) into plain return objects.
// Elements are looked up by local name; missing groups and fields leave
// empty texts, zeros and zero dates. LerXml never throws: it is false when
// the root is missing or the text cannot be read.
#pragma once

#include <string>

#include "conversao_esocial.h"
#include "grupos_esocial.h"
#include "leitor.h"
#include "moeda.h"
#include "valor.h"

namespace zorv::esocial {

class TOcorrenciasCollectionItem {
public:
    int Codigo = 0;
    std::string Descricao;
    int Tipo = 0;
    std::string Localizacao;
};
using TOcorrenciasCollection = TLista<TOcorrenciasCollectionItem>;

class TStatus {
public:
    int cdResposta = 0;
    std::string descResposta;
    int tempoEstimadoConclusao = 0;
    TOcorrenciasCollection Ocorrencias;
};

class TDadosRecepcaoLote {
public:
    DataHora dhRecepcao;
    std::string versaoAplicRecepcao;
    std::string Protocolo;
};

class TdadosProcLote {
public:
    std::string versaoAplicProcLote;
};

class TRecepcao {
public:
    TpTpAmb tpAmb = TpTpAmb::taProducao;
    DataHora dhRecepcao;
    std::string versaoAplicRecepcao;
    std::string Protocolo;
};

class TProcessamento {
public:
    int cdResposta = 0;
    std::string descResposta;
    std::string versaoAplicProcLote;
    DataHora dhProcessamento;
    TOcorrenciasCollection Ocorrencias;
};

// The contract summary the government returns for an admission, with the
// element names and types of the event return schema.
class THorarioIntervaloConsulta {
public:
    tpTpIntervalo tpInterv = tpTpIntervalo::tinHorarioFixo;
    int durInterv = 0;
    std::string iniInterv, termInterv;
};

class THorarioConsultaCollectionItem {
public:
    tpTpDia dia{};
    std::string codHorContrat, hrEntr, hrSaida;
    int durJornada = 0;
    std::string perHorFlexivel;
    TLista<THorarioIntervaloConsulta> horarioIntervalo;
};

class TContrato {
public:
    TInscricao ideEmpregador;
    struct {
        std::string cpfTrab, nisTrab, nmTrab;
    } trabalhador;
    struct {
        std::string infoCota;
    } infoDeficiencia;
    struct {
        std::string matricula;
    } vinculo;
    struct {
        DataHora dtAdm;
        tpTpRegJor tpRegJor{};
        DataHora dtBase;
        std::string cnpjSindCategProf;
    } infoCeletista;
    struct {
        DataHora dtPosse, dtExercicio;
    } infoEstatutario;
    struct {
        std::string codCateg;
        struct {
            std::string codCargo, nmCargo, codCBO;
        } cargo;
        struct {
            std::string codFuncao, dscFuncao, codCBO;
        } funcao;
    } infoContrato;
    struct {
        zorv::Moeda vrSalFx;
        tpUndSalFixo undSalFixo{};
        std::string dscSalVar;
    } remuneracao;
    struct {
        tpTpContr tpContr = tpTpContr::PrazoIndeterminado;
        DataHora dtTerm;
        std::string clauAsseg;
    } duracao;
    struct {
        tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
        std::string nrInsc, cnae;
    } localTrabGeral;
    struct {
        Decimal qtdHrsSem{"0"};
        tpTpJornada tpJornada{};
        std::string dscTpJorn;
        tpTmpParc tmpParc{};
        TLista<THorarioConsultaCollectionItem> horario;
    } horContratual;
};

class TRecibo {
public:
    std::string nrRecibo;
    std::string Hash;
    TContrato Contrato;
};

class TtotCollectionItem {
public:
    std::string tipo;  // "S5001"
    std::string XML;   // the totaliser's inner XML, as received
};

class TRetEventosCollectionItem {
public:
    std::string IDEvento;
    bool evtDupl = false;
    TInscricao IdeEmpregador;
    TRecepcao Recepcao;
    TProcessamento Processamento;
    TRecibo Recibo;
    TLista<TtotCollectionItem> tot;
};

class TRetEnvioLote {
public:
    TLeitor Leitor;
    TInscricao IdeEmpregador;
    TInscricao IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;

    bool LerXml();
};

class TRetConsultaLote {
public:
    TLeitor Leitor;
    TInscricao IdeEmpregador;
    TInscricao IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;
    TdadosProcLote DadosProcLote;
    TLista<TRetEventosCollectionItem> RetEventos;

    bool LerXml();
};

}  // namespace zorv::esocial

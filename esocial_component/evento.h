// Base of every eSocial event: the identifier, the document header and
// footer, signing, the signed text and the schema validation.
//
// An event writes itself in GerarXML, through GerarEvento:
//
//   bool TEvtTabRubrica::GerarXML() {
//       return GerarEvento("evtTabRubrica", ideEmpregador.NrInsc, [&] {
//           // ideEvento, ideEmpregador and the event's own groups, written
//           // with Gerador
//       });
//   }
//
// GerarEvento takes the layout version, forms the identifier, writes the
// header, opens the event element with its Id, runs the group writers,
// closes the element and the footer, signs, stores the signed text in XML
// and validates it with the event's schema. Any failure comes out as
// EeSocialEventoException (a std::runtime_error, excecoes.h) with the message
// "ID: " + Id + "\r\n" + " " + reason and the event's Id, type, schema,
// signed text and full validation error beside it.
#pragma once

#include <functional>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversao_esocial.h"
#include "gerador.h"
#include "grupos_esocial.h"
#include "valor.h"

namespace zorv::esocial {

class TeSocialComp;

// Base of the government's event namespaces: + element name + "/v" + version.
inline constexpr std::string_view kNamespaceEventos = "http://www.esocial.gov.br/schema/evt/";

class TeSocial {
public:
    virtual ~TeSocial() = default;

    // 36 characters once formed; an identifier of exactly 36 characters set
    // beforehand is kept.
    std::string Id;
    // The last 5 digits of the identifier; 0 draws a number.
    int Sequencial = 0;
};

class TeSocialEvento : public TeSocial {
public:
    explicit TeSocialEvento(TeSocialComp& componente);
    ~TeSocialEvento() override;

    // Writes, signs and validates the event; true when text was written.
    virtual bool GerarXML() = 0;

    TGerador Gerador;

    // The signed event as it goes into the batch. Setting a text without a
    // signature signs it (the event type found from its element), takes the
    // Id from its first "Id=" attribute and validates it; a signed text is
    // only stored.
    const std::string& XML() const { return xml_; }
    void setXML(const std::string& texto);

    std::string XMLAssinado;
    std::string XMLOriginal;
    std::string Alertas;  // stays empty: the writer keeps its alerts
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    TVersaoeSocial VersaoDF = TVersaoeSocial::ve02_04_01;
    TeSocialSchema schema = TeSocialSchema::schErro;

    // The identifier: "ID", the inscription type digit ("1" for a 14-character
    // number, else "2"), 14 inscription characters (the CNPJ root for legal
    // persons and ordinary public bodies, the whole number otherwise, padded
    // with zeros), the emission yyyymmddhhnnss and the sequence in 5 digits.
    // Returns Id unchanged when it already has 36 characters. A result
    // already given to another event of the component draws a new sequence.
    std::string GerarChaveEsocial(const DataHora& emissao, std::string_view CNPJF, int sequencial);

    // The XML declaration and <eSocial xmlns="..."> for the event element
    // name; the namespace is also stored on the certificate facade.
    void GerarCabecalho(std::string_view evento);
    void GerarRodape();

    // Signs the event text (whole-document reference) and returns the signed
    // text; saves it as PathSalvar + NomeEvento + ".xml" when Arquivos.Salvar.
    std::string Assinar(const std::string& XMLEvento, std::string_view NomeEvento);

    // Validates XMLAssinado against PathSchemas + name + "-v" + version +
    // ".xsd". On failure fills ErroValidacao and ErroValidacaoCompleto, writes
    // name + "_error.xml" when Arquivos.Salvar and raises EeSocialException.
    void Validar(TeSocialSchema schemaEvento);

    // Writes XML to the path with its extension replaced by ".xml".
    void SaveToFile(const std::string& CaminhoArquivo) const;

    // Shared group writers; each appends one group through Gerador.

    // ideEvento: tpAmb, procEmi, verProc; the group tags only with `grupo`.
    void GerarIdeEvento(const TIdeEvento& ide, bool grupo = true);
    // ideEvento of the events that rectify: indRetif (with `indRetif`), then
    // nrRecibo only in a rectification (code "2"), then tpAmb, procEmi, verProc.
    void GerarIdeEvento2(const TIdeEvento2& ide, bool grupo = true, bool indRetif = true);
    // ideEmpregador: tpInsc and nrInsc, the CNPJ root (8 digits) for the
    // employer types tePessoaJuridica and teOrgaoPublico, else the whole
    // number. For those two types a number that is not 14 digits raises
    // EeSocialException("Inscrição do empregador inválida para o tipo
    // informado: " + NrInsc): a cut CPF would name another employer.
    void GerarIdeEmpregador(const TIdeEmpregador& ide);
    // The group `nome` ("idePeriodo", "novaValidade") with iniValid (required)
    // and fimValid (left out when empty).
    void GerarIdePeriodo(const TIdePeriodo& periodo, std::string_view nome = "idePeriodo");
    // "inclusao", "alteracao" or "exclusao", and its closing tag.
    void GerarModoAbertura(TModoLancamento modo);
    void GerarModoFechamento(TModoLancamento modo);
    void GerarIdeTrabalhador(const TideTrabalhador& ide, bool grupo = true);
    // ideVinculo: cpfTrab, nisTrab (optional only for the categories 901,
    // 903, 904) and matricula; codCateg itself is never written.
    void GerarIdeVinculo(const TIdeVinculo& ide);
    // The rate group `nome` ("aliqGilrat"): aliqRat; fap and aliqRatAjust
    // only for an employer registered by CNPJ (and left out when 0); the
    // process groups only when they exist.
    void GerarAliqGilRat(const TIdeEmpregador& empregador, const TAliqGilRat& aliq,
                         std::string_view nome = "aliqGilrat");
    // The process group `nome` with nrProc (up to 21 characters) and, when
    // `comCodSusp` and it is not blank, codSusp.
    void GerarProcessoGenerico(std::string_view nome, const TProcesso& processo, bool comCodSusp = true);
    // The alert for a repeated group with more than 99 items.
    void AlertarOcorrencias(std::size_t quantidade, std::string_view tag, std::string_view descricao);

protected:
    bool GerarEvento(std::string_view nomeEvento, std::string_view nrInscEmpregador,
                     const std::function<void()>& grupos);

    TeSocialComp& Componente() { return componente_; }

private:
    TeSocialComp& componente_;
    std::string xml_;
};

// The events of one type that the engine fills for a batch, each created by
// Add with the collection's component: TColecaoEventos<TS1010CollectionItem>.
// An event can leave the collection (one that failed to build or to sign);
// the others keep their addresses.
template <class Item>
class TColecaoEventos {
public:
    explicit TColecaoEventos(TeSocialComp& dono) : dono_(dono) {}
    Item& Add() { return itens_.emplace_back(dono_); }
    std::size_t Count() const { return itens_.size(); }
    Item& Items(std::size_t i) { return *std::next(itens_.begin(), static_cast<std::ptrdiff_t>(posicao(i))); }
    Item& operator[](std::size_t i) { return Items(i); }
    void Clear() { itens_.clear(); }
    // Removes the item at `i`.
    void Delete(std::size_t i) { itens_.erase(std::next(itens_.begin(), static_cast<std::ptrdiff_t>(posicao(i)))); }
    // Removes the item held at this address; false when it is not here.
    bool Remove(const Item& item) {
        for (auto it = itens_.begin(); it != itens_.end(); ++it)
            if (&*it == &item) {
                itens_.erase(it);
                return true;
            }
        return false;
    }
    // Removes the item whose event `evento(item)` is `e`; false when none.
    template <class F>
    bool RemoveEvento(const TeSocialEvento& e, F&& evento) {
        for (auto it = itens_.begin(); it != itens_.end(); ++it)
            if (&evento(*it) == &e) {
                itens_.erase(it);
                return true;
            }
        return false;
    }
    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }

private:
    std::size_t posicao(std::size_t i) const {
        if (i >= itens_.size()) throw std::out_of_range("TColecaoEventos: índice fora da coleção");
        return i;
    }

    TeSocialComp& dono_;
    std::list<Item> itens_;  // a list keeps the items' addresses on removal
};

}  // namespace zorv::esocial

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
// std::runtime_error("ID: " + Id + "\r\n" + " " + reason).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "conversao_esocial.h"
#include "gerador.h"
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

protected:
    bool GerarEvento(std::string_view nomeEvento, std::string_view nrInscEmpregador,
                     const std::function<void()>& grupos);

    TeSocialComp& Componente() { return componente_; }

private:
    TeSocialComp& componente_;
    std::string xml_;
};

}  // namespace zorv::esocial

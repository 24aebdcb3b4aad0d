// The address look-up by postal code (CEP) of the registries: a service
// answers with the addresses of a CEP, and the screen's record takes the
// first one (street type + " " + street, district, state, the CEP as
// "01310-100", the complement where the screen keeps one) and the code of
// its municipality, matched by state and upper-cased name.
//
// ServicoCepWeb (servico_cep_web.h) asks a public web service; tests use
// ServicoCepFixo.
#pragma once

#include "municipios.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zorv {

class ControladorRegistro;

struct EnderecoCep {
    QString tipoLogradouro;  // "Avenida", "Rua" (may be empty when the street carries it)
    QString logradouro;
    QString complemento;
    QString bairro;
    QString municipio;
    QString uf;
    QString cep;  // digits
};

// A service that could not answer (network, server, malformed reply).
class ErroServicoCep : public std::runtime_error {
public:
    explicit ErroServicoCep(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

class ServicoCep {
public:
    virtual ~ServicoCep() = default;
    // The addresses of a CEP (eight digits); empty when it has none. Throws
    // ErroServicoCep when the service fails.
    virtual std::vector<EnderecoCep> Busca(const QString& cep) = 0;
};

// Answers from a table (CEP digits -> addresses), or fails on every call.
class ServicoCepFixo : public ServicoCep {
public:
    std::map<QString, std::vector<EnderecoCep>> enderecos;
    bool falha = false;
    QStringList consultas;  // the CEPs asked for, in order

    std::vector<EnderecoCep> Busca(const QString& cep) override;
};

// The columns of a screen that an address fills; an empty name is not
// filled.
struct CamposEndereco {
    QString logradouro;
    QString complemento;
    int tamanhoComplemento = 10;
    QString bairro;
    QString cidade;  // the municipality's name as text (unions)
    QString uf;
    QString cep;
    QString municipio;  // the municipality's code

    static CamposEndereco Responsavel();   // RESPONSAVEIS_SOCIOS
    static CamposEndereco Contador();      // CONTABILISTAS
    static CamposEndereco RespArquivos();  // FO_RESP_ARQUIVOS
    static CamposEndereco Sindicato();     // FO_SINDICATOS
};

struct PreenchimentoEndereco {
    QVariantMap valores;                  // column -> value
    std::optional<Municipio> municipio;   // when the town was found
};

// "01310100", "01310-100" -> "01310-100"; other lengths as they stand.
QString FormataCep(const QString& cep);

// Looks the CEP up and gives what the record takes. No address: "Endereço
// não encontrado." (title "Informação") and nothing; a failing service:
// nothing, "Não foi possível consultar o CEP: " + the reason, and a line in
// the program's log.
std::optional<PreenchimentoEndereco> BuscaEnderecoPorCep(ServicoCep& servico, QSqlDatabase db, const QString& cep,
                                                         const CamposEndereco& campos);

// The postal-code button: looks up the CEP of the current record and, when
// an address comes back, puts the record in edit and fills it. Returns the
// fill when one was made; the record is untouched otherwise.
std::optional<PreenchimentoEndereco> PreencheEnderecoPorCep(ServicoCep& servico, ControladorRegistro& registro,
                                                            const CamposEndereco& campos);

}  // namespace zorv

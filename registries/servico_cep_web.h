// The postal-code service over the web: one GET of the address configured
// in "Config.ini" (section ENDERECOS, key CEP; "%1" is replaced by the eight
// digits), answered in JSON with the fields "logradouro", "complemento",
// "bairro", "localidade", "uf" and "cep", or "erro" when the CEP does not
// exist.
#pragma once

#include "busca_cep.h"

namespace zorv {

class ServicoCepWeb : public ServicoCep {
public:
    // `endereco` as configured: the screens pass the program's setting,
    // RevendaAtual().enderecos.cep (frame/principal/revenda.h).
    explicit ServicoCepWeb(QString endereco, int segundos = 10);

    std::vector<EnderecoCep> Busca(const QString& cep) override;

    // The reply's addresses (exposed for the tests); throws ErroServicoCep
    // when it is not the service's JSON.
    static std::vector<EnderecoCep> LeResposta(const QByteArray& json);

private:
    QString endereco_;
    int segundos_;
};

}  // namespace zorv

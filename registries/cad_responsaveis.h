// The people an employer's statutory reporting names: the company's
// responsible persons and partners (RESPONSAVEIS_SOCIOS), the accountants
// (CONTABILISTAS, shared by all companies) and the persons responsible for
// the SEFIP, RAIS, DIRF and eSocial files (FO_RESP_ARQUIVOS). The three
// screens share the address fill by postal code and the municipality
// button; their forms are in ui/frm_cad_responsaveis.h.
#pragma once

#include "busca_cep.h"
#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoResponsavel();
const DeclaracaoTela& DeclaracaoContador();
const DeclaracaoTela& DeclaracaoRespArquivos();

// What the three screens share: the address of a postal code and the
// municipality code with its name.
class CadPessoaEndereco : public RegrasRegistro {
public:
    CadPessoaEndereco(ControladorRegistro* dados, const DeclaracaoTela& d, CamposEndereco campos);

    const CamposEndereco& camposEndereco() const { return campos_; }

    // The postal-code button: the first address of the record's CEP fills
    // the record (in edit), with its municipality when one of that state
    // has that name. "Endereço não encontrado." when there is none; a
    // failing service changes nothing and says nothing.
    bool BuscaCep(ServicoCep& servico);
    // The towns the municipality button offers: those of the record's
    // state; "Informe o estado" (and the focus to the state) without one.
    std::optional<std::vector<Municipio>> MunicipiosDoEstado();
    // The town chosen in the municipality look-up goes to the record.
    bool EscolheMunicipio(int codigo);
    // The name of the record's town (empty without one).
    QString NomeDoMunicipio() const;

private:
    CamposEndereco campos_;
};

class CadResponsavel : public CadPessoaEndereco {
public:
    explicit CadResponsavel(ControladorRegistro* dados);
    // The company whose persons are kept (the screen's).
    int pEmpresa = -1;
    int empresa() const;

    void Configura() override;
    void NovoRegistro() override;
    // The company of a new person; a CPF is required ("O preenchimento do
    // CPF é obrigatório!").
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;
};

class CadContador : public CadPessoaEndereco {
public:
    explicit CadContador(ControladorRegistro* dados);
};

class CadRespArquivos : public CadPessoaEndereco {
public:
    explicit CadRespArquivos(ControladorRegistro* dados);
    // -1: every person; 1 or 0: only those with "E-Social" ticked or not.
    int pEsocial = -1;

    void Configura() override;
    // RAIS, SEFIP, DIRF and eSocial ticked.
    void NovoRegistro() override;
    // An eSocial responsible must be a person: a document of 12 digits or
    // more is refused ("Para o E-Social só é aceito o C.P.F. do
    // responsável").
    bool AntesDeGravar() override;
    // A chosen person is shown whatever the eSocial filter.
    bool AplicaLocalizar(const QVariant& resultado) override;
};

// The digits of a text.
QString SoDigitos(const QString& texto);

}  // namespace zorv

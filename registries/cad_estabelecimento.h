// The establishment registry ("Estabelecimento/Filial"): every FILIAIS row
// of one company in code order, with its inscription (CNPJ, CEI or CPF,
// unique across the database), address, social-security and bank data.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoEstabelecimento();

class CadEstabelecimento : public RegrasRegistro {
public:
    explicit CadEstabelecimento(ControladorRegistro* dados);

    int pEmpresa = -1;
    int pFilial = 0;  // 0 or -1: the first

    void Configura() override;
    // Opens the company's establishments and checks the company.
    bool Abre() override;
    void NovoRegistro() override;
    bool AntesDeGravar() override;

    // The company's code and name for the header; false (with its message)
    // when the company does not exist.
    bool VerificaGrupoEmpresa();
    const QString& codigoEmpresa() const { return codEmpresa_; }
    const QString& nomeEmpresa() const { return nomeEmpresa_; }

    bool Incluir();
    bool Alterar();
    // The questions, then the delete; true when the screen must close (the
    // only establishment was deleted).
    bool Excluir(bool* fechar = nullptr);

    enum class Documento { Cnpj, Cei, Cpf };
    Documento ModoDocumento() const;     // by TIPO_INSCRICAO
    bool BotaoCnpjVisivel() const { return ModoDocumento() == Documento::Cnpj; }

    // Leaving the document edit: empty or already used elsewhere.
    bool SaiDocumento();
    // Leaving the code edit: another establishment of the company has it.
    bool SaiCodigo();
    // Entering the name: an empty name takes the company's.
    void EntraNome();
    // Leaving the salary account: "0012345" -> "001234-5".
    void SaiContaBancaria();

private:
    QString codEmpresa_, nomeEmpresa_;
    bool empresaOk_ = false;
};

}  // namespace zorv

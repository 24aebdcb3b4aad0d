// The establishment registry ("Estabelecimento/Filial"): every FILIAIS row
// of one company in code order, with its inscription (CNPJ, CEI or CPF,
// unique across the database), address, social-security and bank data.
#pragma once

#include "busca_cep.h"
#include "cad_lotacoes_trib.h"
#include "regras_registro.h"

#include <functional>

namespace zorv {

const DeclaracaoTela& DeclaracaoEstabelecimento();

class CadEstabelecimento : public RegrasRegistro {
public:
    explicit CadEstabelecimento(ControladorRegistro* dados);

    int pEmpresa = -1;
    int pFilial = 0;  // 0 or -1: the first
    // The main window's working establishment; deleting it moves the
    // working context to the company's first one left (or none) and sets
    // filialDeTrabalhoExcluida.
    int filialDeTrabalho = -1;
    bool filialDeTrabalhoExcluida = false;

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

    // The municipality look-up dialog: the towns of a state, the chosen
    // code (0 when cancelled).
    using DialogoMunicipio = std::function<int(const QString& uf)>;
    // F3 or the municipality button: without a state or a choice, "Informe
    // o estado" and the focus to the state; else the chosen town.
    bool PesquisaMunicipio(const DialogoMunicipio& dialogo);
    QString NomeDoMunicipio() const;
    // The postal-code button (in edit or insert): the first address of the
    // CEP; its town by state and name, else the dialog; then the number.
    bool BuscaCep(ServicoCep& servico, const DialogoMunicipio& dialogo);
    // The FPAS look-up's choice: FPAS, third parties and both rates; then
    // the GPS code.
    bool AplicaFpas(const EscolhaFpas& e);
    // The agency look-up left on an agency (0: none); stored when it
    // differs from the record's.
    bool DefineAgencia(int agencia);

private:
    QString codEmpresa_, nomeEmpresa_;
    bool empresaOk_ = false;
};

}  // namespace zorv

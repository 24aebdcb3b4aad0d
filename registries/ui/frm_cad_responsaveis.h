// The forms of the responsible persons (TFrmCadResponsavel), accountants
// (TFrmCadContador) and file responsibles (TFrmCadRespArquivos): their
// declared pages plus, on the address page, the postal-code button, the
// municipality button and the municipality's name. The caller sets pCon
// (and the screen's own p fields), calls Executar and frees it.
#pragma once

#include "cad_responsaveis.h"
#include "frm_cadastro.h"

#include <memory>

class QLabel;
class QPushButton;

namespace zorv {

struct ContextoTela;

class TFrmCadPessoa : public TFrmCadastro {
    Q_OBJECT
public:
    // The postal-code service (the program gives the web one).
    std::shared_ptr<ServicoCep> servicoCep;

    QPushButton* btnCep = nullptr;
    QPushButton* btnMunicipio = nullptr;
    QLabel* lblMunicipio = nullptr;

public slots:
    void btnCepClick();
    void btnMunicipioClick();

protected:
    TFrmCadPessoa(CadPessoaEndereco& regras, QWidget* pai);
    void MontaPaginas() override;
    virtual void mostraMunicipio();
    CadPessoaEndereco& pessoa_;
};

class TFrmCadResponsavel : public TFrmCadPessoa {
    Q_OBJECT
public:
    explicit TFrmCadResponsavel(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);
    CadResponsavel regras;
    int pCodigo = -1;
    int pEmpresa = -1;

public slots:
    void FormShow() override;

protected:
    void mostraMunicipio() override;
};

class TFrmCadContador : public TFrmCadPessoa {
    Q_OBJECT
public:
    explicit TFrmCadContador(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);
    CadContador regras;
    int pContador = -1;

public slots:
    void FormShow() override;
};

class TFrmCadRespArquivos : public TFrmCadPessoa {
    Q_OBJECT
public:
    explicit TFrmCadRespArquivos(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);
    CadRespArquivos regras;
    int pId_Fo_Resp_Arquivos = -1;
    int pEsocial = -1;

public slots:
    void FormShow() override;
};

}  // namespace zorv

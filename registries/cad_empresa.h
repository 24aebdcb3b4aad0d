// The company registry ("Empresa"): a row of EMPRESAS with its
// establishments, its yearly chart-of-accounts rows (EMPRESAS_ANUAL), its
// logo (EMPRESAS_LOGO) and the eSocial switches (empresa_esocial.h). The
// table is shared with the accounting, fiscal and fee-management
// applications, so their settings are kept here too. Saving is one
// transaction: the company row, its yearly rows, the model rubrics of a new
// company and the eSocial state. TFrmCadEmpresa (ui/frm_cad_empresa.h) is
// the screen.
#pragma once

#include "empresa_esocial.h"
#include "regras_registro.h"
#include "servicos.h"

#include <QByteArray>
#include <QDate>

#include <functional>
#include <optional>

namespace zorv {

const DeclaracaoTela& DeclaracaoEmpresa();

struct EstabelecimentoEmpresa {
    int id = 0;
    int codigo = 0;
    QString documento;
    QString nome;
    QString texto() const;  // "1 - 12.345.678/0001-90 - MATRIZ"
};

class CadEmpresa : public RegrasRegistro {
public:
    explicit CadEmpresa(ControladorRegistro* dados);

    int pEmpresa = -1;
    EmpresaESocial esocial;
    // The yearly chart-of-accounts rows, the declared detail of the company.
    ControladorRegistro& anual;

    void Configura() override;
    bool Abre() override;
    // Defaults of a new company; the highest code + 1.
    void NovoRegistro() override;
    // The first day of the working month (of today's, without one).
    QDate PrimeiroMesDaEmpresa() const;
    // The eSocial guards, the default start date, the Simples table. A
    // change of environment accepted by the guards first pauses the eSocial
    // passes (up to limitePausaPassagensMs), before the save's transaction
    // opens; past the limit nothing is saved. A company on eSocial without
    // its eSocial responsible, whose responsible person was chosen or which
    // was switched on eSocial in this edit, is asked whether that person is
    // the eSocial responsible too: on "Sim" the save makes it so
    // (ResponsavelDeArquivosDoSocio), so that one person is registered once
    // for both roles.
    bool AntesDeGravar() override;
    // The eSocial rules that follow a field.
    void CampoMudou(const QString& coluna) override;

    // ---- actions -----------------------------------------------------------
    bool Incluir();
    bool Alterar();
    // The whole save; a new company without an establishment then asks
    // abreEstabelecimento to insert one. The passes paused for it go on
    // afterwards, also when it failed.
    bool Gravar();
    int limitePausaPassagensMs = kLimitePausaPassagensMs;
    // The four questions, then the company and everything that hangs on it
    // go in one transaction; true when it was deleted (the screen closes).
    bool Excluir();
    // Leaving: a company created here becomes the working company.
    void Sair();
    // The screen's result: the new company's id when the last save was an
    // insert, -1 when the working company was deleted, the working company
    // when the working establishment changed, else 0.
    int Resultado() const;
    bool ultimoFoiInclusao() const { return vStateIncluir_; }
    // The establishment registry moved the working establishment.
    bool filialDeTrabalhoMudou = false;

    // Opens the establishment registry (id; -1 and true: insert a new one).
    std::function<void(int filial, bool novo)> abreEstabelecimento;

    // ---- establishments ----------------------------------------------------
    // Reloads the list; a company without head office gets its
    // lowest-coded establishment.
    void CarregaEstabelecimentos();
    const std::vector<EstabelecimentoEmpresa>& estabelecimentos() const { return filiais_; }

    // ---- lists of other tables ----------------------------------------------
    enum class Lista { NaturezasJuridicas, Certificados, GruposHistoricos, PlanosContas, TabelasSimples };
    // The items of a list (code stored, caption shown); empty when the table
    // cannot be read.
    std::vector<OpcaoCampo> Itens(Lista l) const;
    // The head-office list: the company's establishments by id.
    std::vector<OpcaoCampo> ItensMatriz() const;

    // ---- look-up frames (ID_CONTABILISTA, ID_RESPONSAVEL,
    // ID_RESPONSAVEL_ESOCIAL) ---------------------------------------------------
    // Leaving a frame with its typed code: a code that differs from the
    // stored one is stored (a browsing record goes into edit); a blank or
    // non-numeric text clears it.
    bool SaiPesquisa(const QString& coluna, const QString& texto);
    struct CadastroPesquisa {
        QString tela;    // the registry's class name
        int codigo = -1;  // the typed code, -1 when none
        int empresa = -1;
        int esocial = -1;  // the file-responsibles registry's eSocial mode
    };
    // The registry a frame's button opens, with the typed code. The
    // company's responsible persons belong to the company: before its first
    // save the company is saved first, after a question (nothing when the
    // clerk says no or the save is refused). The eSocial responsible, a
    // person of no company, opens at any time.
    std::optional<CadastroPesquisa> CadastroDaPesquisa(const QString& coluna, const QString& texto);
    // The newest key of the registry a frame's button opens (the company's
    // own persons for ID_RESPONSAVEL; 0 when none). Read before the
    // registry opens and handed to TomaNovoDaPesquisa after it closed: a
    // person registered there fills the field when it is still empty.
    int UltimaChaveDaPesquisa(const QString& coluna) const;
    bool TomaNovoDaPesquisa(const QString& coluna, int chaveAntes);

    // ---- field checks on leaving their edits (false: the focus goes back) -----
    bool SaiCodigo();
    bool SaiDiaAdiantamento();
    bool SaiDiaMensal();
    bool SaiDiaHonorarios();

    // ---- fiscal tab ----------------------------------------------------------
    bool PisCofinsVisivel() const;         // not Simples (tax kind below 4)
    bool SimplesVisivel() const;           // tax kind 4
    bool CreditoVisivel() const;           // regime other than cumulative
    bool IncidenciaCumulativaVisivel() const;
    // The basic PIS/COFINS rates of the regime (in edit or insert only).
    void AjustaPisCofins();

    // ---- yearly chart of accounts -------------------------------------------
    bool IncluiAno();
    bool AlteraAno();
    // Writes the typed year and plan and posts the row (refused when the
    // old year has journal entries and year or plan changed).
    bool GravaAno(const QString& ano, const QVariant& plano);

    // ---- logo ------------------------------------------------------------------
    QByteArray Logo() const;
    // Stores a BMP picture as the company's logo at once.
    bool GravaLogo(const QByteArray& bmp);

private:
    bool antesDeGravarAno();
    int idEmpresa() const;

    bool vStateIncluir_ = false;
    bool excluidaAtual_ = false;
    // The working company this screen applied (a new one on leaving, none
    // after deleting it); until then the session's.
    std::optional<int> aplicada_;
    int empresaDeTrabalho() const;
    bool salvando_ = false;
    int responsavelTambemESocial_ = 0;  // the person the save makes the eSocial responsible
    int responsavelAntes_ = 0;          // ID_RESPONSAVEL and EMP_ATIVA_ESOCIAL when the edit began
    int esocialAntes_ = 0;
    bool PerguntaResponsavelESocial();
    PausaPassagensESocial pausa_;
    std::vector<EstabelecimentoEmpresa> filiais_;
    QVariant anoAntigo_, planoAntigo_;
};

}  // namespace zorv

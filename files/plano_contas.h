// The chart of accounts: the accounts registry ("Plano de contas - contas",
// CO_PLANO_CONTAS of one chart) and the charts registry ("Plano de contas -
// nome", CO_PLANOS) with the copy of a chart into an empty one. Codes follow
// the chart's mask ("9.9.9.99.999"); the database keeps each account's level.
// The screens are TFrmCadPlanoContas and TFrmCadGrupoPlanoContas (ui/).
#pragma once

#include "declaracao_tela.h"

#include <QStringList>

namespace zorv {

const DeclaracaoTela& DeclaracaoPlanoContas();
const DeclaracaoTela& DeclaracaoGrupoPlanoContas();

// The list page's search: the kind of the ordering column decides how the
// typed text filters ("" when nothing to filter). Integer columns keep the
// rows from the value on in the list's order, dates compare once the whole
// date is typed, decimals compare equal, texts by containment.
enum class TipoColunaLista { Inteiro, Data, Decimal, Texto };
struct FiltroLista {
    QString condicao;  // SQL with one "?" (empty: no filter)
    QVariant valor;
};
FiltroLista FiltroDaLista(const QString& coluna, TipoColunaLista tipo, const QString& digitado, bool ascendente);

class CadPlanoContas : public RegrasCadastro {
public:
    explicit CadPlanoContas(ControladorRegistro* dados);

    int pEmpresa = -1;
    int pid_Cta_Empresa = -1;  // the chart; -1: the company's chart of the current year
    QString vNomeGrupoPlano;
    QString mascara;

    // Finds the chart and its mask; false after the closing notice when the
    // company has no chart or the chart no mask.
    bool Prepara();
    bool Abre() override;

    // The code typed as the edit shows it, padded group by group to the
    // mask ("2.1.3" with 9.9.99.999 -> "2.1.03").
    QString NormalizaCodigo(const QString& digitado) const;
    // The nature of a full code from its first digit.
    static int NaturezaDoCodigo(const QString& codigo);
    // The reduced code proposed for a new account of that full code.
    int PropostaReduzido(const QString& codigo) const;

    // The check lines (each ended by CR) of the reduced code, the parent and
    // the full code of the row in edit; empty when all pass.
    QString VerificaReduzido() const;
    QString VerificaCompleto() const;

    void NovoRegistro() override;
    void CampoMudou(const QString& coluna) override;
    bool AntesDeGravar() override;
    bool AntesDeExcluir() override;

private:
    int chave() const;
};

class CadGrupoPlanoContas : public RegrasCadastro {
public:
    explicit CadGrupoPlanoContas(ControladorRegistro* dados);

    int pEmpresa = -1;
    int pid_cta_Empresa = -1;  // the chart shown; -1 none

    static std::vector<OpcaoCampo> PlanosReferenciais();
    // The mask as typed: only "9" and dots, no leading, doubled or trailing
    // dot ("9..9" -> "9.9", ".9.99." -> "9.99").
    static QString LimpaMascara(const QString& texto, bool saindo);

    // Opens on the company's chart of the current year ("Esta empresa não
    // possui plano de contas cadastrado neste exercício." when none).
    bool AbreDaEmpresa();
    void NovoRegistro() override;
    void CampoMudou(const QString& coluna) override;
    // The key shown for a new chart (the highest + 1); it is saved with the
    // generator's next value.
    int ProximoCodigoMostrado() const;

    // The delete with its refusal and its company question; true when the
    // chart went.
    bool ExcluiPlano();
    // The other charts, for the copy's list (key, name).
    std::vector<std::pair<int, QString>> OutrosPlanos() const;
    // Copies `origem` into the chart shown, with its messages.
    bool CopiaPlano(int origem);
    bool AplicaLocalizar(const QVariant& resultado) override;
};

}  // namespace zorv

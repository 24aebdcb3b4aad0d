// The rubrics registry ("Cadastro de eventos"): a company's rubrics
// (FO_EVENTOS) or the model that new companies receive
// (FO_EVENTOS_CAD_MODELO, company 0), with the code ranges of
// regras_codigo_evento.h, the defaults of a new earning or deduction, the
// renaming of the bases that follow rubrics 17, 42, 61 and 68 and the
// refusal to delete a rubric with calculated rows. TFrmCadEventos
// (ui/frm_cad_eventos.h) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoEventos();

class CadEventos : public RegrasRegistro {
public:
    // The company's rubrics of the session's company (taken when they open).
    explicit CadEventos(ControladorRegistro* dados);
    // The screen's parameters, before Configura.
    CadEventos(ControladorRegistro* dados, const QString& tabela, int empresa, int procod);

    static inline const QString kTabelaEmpresa = QStringLiteral("FO_EVENTOS");
    static inline const QString kTabelaModelo = QStringLiteral("FO_EVENTOS_CAD_MODELO");

    // Set before Configura: the table (one of the two names above; any
    // other is taken as the company's) and the company (0 for the model).
    QString pTable = kTabelaEmpresa;
    int pEmpresa = -1;
    int pProcod = -1;

    bool modelo() const { return pTable == kTabelaModelo; }
    // "Cadastro de eventos" or "Cadastro de eventos - Modelo".
    QString titulo() const;
    // The company has a chart of accounts (EMPRESAS_ANUAL rows).
    bool vTemPlcta = false;
    // Reads vTemPlcta.
    void LeContas();

    void Configura() override;
    // The company's rubrics are completed from the model first (company
    // mode, once), then the record of pProcod is opened.
    bool Abre() override;
    // Company mode: gives the company the model's rubrics when it has fewer
    // than 150 (once per screen).
    void VerificaCadastro();

    // "Incluir &provento" / "Incluir &desconto".
    bool vprovento = false;
    bool IncluirProvento();
    bool IncluirDesconto();

    void NovoRegistro() override;
    bool AntesDeGravar() override;
    bool AntesDeExcluir() override;

    QVariantList ValoresBusca() const override;
    // The search statement over the screen's table.
    QString sqlBusca() const;
    bool AplicaLocalizar(const QVariant& resultado) override;

    // The additional-rubric base: the description of PROCOD_VERBA_AD
    // (empty while unchecked or unknown); with that code equal to the
    // rubric's own, the notice and the focus on the field, and false.
    bool VerificaVerbaAd(QString* descricao = nullptr);
    // The field of the termination form (CODRESCISAO) as the clerk typed
    // it, a comma turned into the point, no field (empty or zeros) as null;
    // any other text gets the notice, the focus on the field, and false.
    bool VerificaCodigoRescisao();
    // The incidence group shows only for "Provento" and "Desconto".
    bool mostraIncidencias() const;

    static inline const QString kVerbaAdIgual =
        QStringLiteral("Base para Evento adicional deve ser diferente do Evento informado!");
    static inline const QString kComLancamentos =
        QStringLiteral("Esse evento não pode ser excluído!, possuí lançamentos.");
    static inline const QString kCodigoRescisaoInvalido = QStringLiteral(
        "Código inválido em \"Cód. rubrica rescisão\": informe o campo do termo de rescisão com algarismos "
        "e no máximo um ponto, até 8 caracteres, como 66 ou 66.10.");
    static inline const QString kRotuloModelo =
        QStringLiteral("O cadastro de modelo será usado de base para as novas empresas cadastradas");

    // The base a rubric's description names (940 for 17, 947 for 42, 941
    // for 61, 945 for 68); 0 for any other code.
    static int BaseDoEvento(int codigo);

private:
    QSet<int> codigosExistentes() const;
    bool verificou_ = false;
    // The company is the session's, known from Abre on.
    bool daSessao_ = false;
};

}  // namespace zorv

// Tax lotations ("Lotações tributárias"): a company's FO_LOTACAO_TRIBUTARIA
// rows with their FPAS and other-entity codes, chosen in the FPAS look-up
// (ConsultaFpas), and the contracting party and owner shown only for the
// lotation types that have one. TFrmCadLotacoesTrib
// (ui/frm_cad_lotacoes_trib.h) is the screen, TFrmConsultaFpas
// (ui/frm_consulta_fpas.h) the look-up dialog.
#pragma once

#include "moeda.h"
#include "regras_registro.h"
#include "sessao.h"

#include <optional>

namespace zorv {

const DeclaracaoTela& DeclaracaoLotacoesTrib();

// What the FPAS look-up hands back.
struct EscolhaFpas {
    QString fpas;         // CTECFP
    QString terceiros;    // CTECOD (empty for an FPAS alone)
    Moeda percTerceiros;  // CTEACT
    Moeda percFpas;       // CTEPFP
    // The code tables know no employer's rate for most rows (CTEPFP null):
    // such a choice leaves the rate typed in the record as it is.
    bool temPercFpas = true;
};

// Opens the FPAS look-up (TFrmConsultaFpas) through the caller's session, on
// the connection `conexao` and positioned on `codigo`: the row chosen, or
// nothing when the clerk chose none.
std::optional<EscolhaFpas> EscolheFpas(const Sessao& sessao, const QString& conexao, const QString& codigo,
                                       QWidget* dono);

class CadLotacoesTrib : public RegrasRegistro {
public:
    explicit CadLotacoesTrib(ControladorRegistro* dados);
    // The company whose lotations are kept (the screen's).
    int pEmpresa = -1;
    int empresa() const;

    void NovoRegistro() override;
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;

    // The group "Pessoa tomadora" (contracting party and owner) shows for
    // every lotation type but 1, 10, 21, 24, 90 and 91.
    static bool MostraTomadora(const QVariant& tipo);
    bool mostraTomadora() const;
    // The lotation types (FO_TIPO_LOTACAO_TRIB) as "code - description".
    static std::vector<OpcaoCampo> TiposLotacao(QSqlDatabase db);

    // The FPAS look-up's choice goes to the record (in edit).
    bool AplicaFpas(const EscolhaFpas& e);
};

// The FPAS look-up: the FPAS codes (CODIGO_FPAS, edited in place and saved
// at once) and, for the current one, its other-entity rows
// (CODIGO_TERCEIROS_INSS).
class ConsultaFpas {
public:
    ConsultaFpas();
    void DefineConexao(const QSqlDatabase& db);
    bool Abre();
    // Positions on the FPAS typed on the calling screen: that code, else the
    // first code that starts with it; false (and the first row) otherwise.
    bool Posiciona(const QString& codigo);

    ControladorRegistro fpas;
    ControladorRegistro terceiros;

    // An FPAS alone, only when it has no other-entity rows; otherwise
    // "Selecione o código de terceiros" (title "Informação") and nothing.
    std::optional<EscolhaFpas> EscolheFpas();
    // The current other-entity row with its FPAS and both percentages.
    std::optional<EscolhaFpas> EscolheTerceiros() const;
};

}  // namespace zorv

#include "frm_cad_integ_contabil.h"

#include "frm_pesq_padrao.h"
#include "registro_telas.h"

#include <QLineEdit>
#include <QToolButton>

namespace zorv {

TFrmCadIntegContabil::TFrmCadIntegContabil(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    FrmDebito = pesquisa(QStringLiteral("ID_DEBITO"));
    FrmCredito = pesquisa(QStringLiteral("ID_CREDITO"));
    for (auto [frame, nome] : {std::pair{FrmDebito, "FrmDebito"}, std::pair{FrmCredito, "FrmCredito"}}) {
        frame->setObjectName(QLatin1String(nome));
        frame->setMinimumWidth(420);
        connect(frame, &TFrmPesqPadrao::abreCadastro, this, [this, fr = frame] { abreContas(fr); });
    }
    BtLocalizar->setVisible(true);
    regras.contasEscolhidas = [this] {
        const auto conta = [](TFrmPesqPadrao* f) {
            return f->edtPesquisa->text().trimmed().isEmpty() ? 0 : f->vpCodPrincipal();
        };
        return std::pair<int, int>{conta(FrmDebito), conta(FrmCredito)};
    };
}

void TFrmCadIntegContabil::FormShow() {
    cdsDados->DefineParametro(QStringLiteral("ID_FO_INT_CONTABIL"), -1);
    TFrmCadastro::FormShow();
}

void TFrmCadIntegContabil::abreContas(TFrmPesqPadrao* origem) {
    // Only with a row loaded and a company chosen.
    if (!cdsDados->temRegistro() || sessao.empresa <= 0) return;
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = sessao.empresa;
    sessao.abre(QStringLiteral("TFrmCadPlanoContas"), p, this);
    origem->edtPesquisa->setFocus();
}

}  // namespace zorv

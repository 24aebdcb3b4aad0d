#include "frm_cad_integ_contabil.h"

#include "frm_pesq_padrao.h"
#include "registro_telas.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zorv {

TFrmCadIntegContabil::TFrmCadIntegContabil(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(true);
    regras.contasEscolhidas = [this] {
        const auto conta = [](TFrmPesqPadrao* f) {
            return f->edtPesquisa->text().trimmed().isEmpty() ? 0 : f->vpCodPrincipal();
        };
        return std::pair<int, int>{conta(FrmDebito), conta(FrmCredito)};
    };
    // Cancel, delete, a search or a save: the look-ups follow the row.
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadIntegContabil::mostraContas);
}

void TFrmCadIntegContabil::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = qobject_cast<QFormLayout*>(pagina(0)->layout());
    FrmDebito = new TFrmPesqPadrao(pagina(0));
    FrmDebito->setObjectName(QStringLiteral("FrmDebito"));
    FrmCredito = new TFrmPesqPadrao(pagina(0));
    FrmCredito->setObjectName(QStringLiteral("FrmCredito"));
    for (auto [frame, rotulo] : {std::pair{FrmDebito, "Débito"}, std::pair{FrmCredito, "Crédito"}}) {
        frame->lbl_Titulo->setVisible(false);
        frame->setMinimumWidth(420);
        f->insertRow(1 + (frame == FrmCredito ? 1 : 0), QString::fromUtf8(rotulo), frame);
        connect(frame, &TFrmPesqPadrao::abreCadastro, this, [this, fr = frame] { abreContas(fr); });
        // Choosing an account puts the row in edit, as typing would.
        connect(frame, &TFrmPesqPadrao::escolheu, this, [this] {
            if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
        });
    }
}

void TFrmCadIntegContabil::FormShow() {
    for (TFrmPesqPadrao* f : {FrmDebito, FrmCredito}) {
        f->logica = PesquisaPadrao(cdsDados->conexao());
        f->logica.vpAno = QDate::currentDate().year();
        f->pInicia(TipoPesquisa::ttPlanoContas);
    }
    cdsDados->DefineParametro(QStringLiteral("ID_FO_INT_CONTABIL"), -1);
    TFrmCadastro::FormShow();
    mostraContas();
}

void TFrmCadIntegContabil::BtIncluirClick() {
    TFrmCadastro::BtIncluirClick();
    FrmDebito->pLimpaCampo();
    FrmCredito->pLimpaCampo();
}

void TFrmCadIntegContabil::mostraContas() {
    if (cdsDados->estado() == EstadoRegistro::Inserindo) return;
    for (auto [frame, coluna] : {std::pair{FrmDebito, "ID_DEBITO"}, std::pair{FrmCredito, "ID_CREDITO"}}) {
        frame->pLimpaCampo();
        const QVariant v = cdsDados->temRegistro() ? cdsDados->valor(QString::fromLatin1(coluna)) : QVariant();
        if (!v.isNull() && v.toInt() > 0) frame->pBuscaDados(QString::number(v.toInt()), QStringLiteral("I"));
    }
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

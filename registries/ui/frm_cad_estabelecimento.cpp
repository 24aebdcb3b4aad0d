#include "frm_cad_estabelecimento.h"

#include "ligacao_campos.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zorv {

TFrmCadEstabelecimento::TFrmCadEstabelecimento(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] { ajustaTipoInscricao(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("TIPO_INSCRICAO"), Qt::CaseInsensitive) == 0) ajustaTipoInscricao();
    });
}

void TFrmCadEstabelecimento::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = pagina(0) ? qobject_cast<QFormLayout*>(pagina(0)->layout()) : nullptr;
    if (!f) return;
    lblEmpresa = new QLabel(pagina(0));
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    f->insertRow(0, QStringLiteral("Empresa"), lblEmpresa);
    btn_cnpj = new QPushButton(QStringLiteral("CNPJ"), pagina(0));
    btn_cnpj->setObjectName(QStringLiteral("btn_cnpj"));
    btn_cnpj->setToolTip(QStringLiteral("Consulta CNPJ no site da receita federal"));
    f->addRow(QString(), btn_cnpj);
    const auto aoSair = [this](const char* coluna, auto acao) {
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(coluna))))
            connect(e, &QLineEdit::editingFinished, this, [this, acao] {
                if (!cdsDados->editando()) return;
                DsDados->GravaEditores();
                acao();
            });
    };
    aoSair("CNPJ_CPF", [this] { regras.SaiDocumento(); });
    aoSair("COD_FILIAL", [this] { regras.SaiCodigo(); });
    aoSair("BANCO_CONTA", [this] { regras.SaiContaBancaria(); });
}

void TFrmCadEstabelecimento::FormShow() {
    regras.pEmpresa = pEmpresa;
    regras.pFilial = pFilial;
    cdsDados->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    const bool ok = regras.VerificaGrupoEmpresa();
    if (lblEmpresa) lblEmpresa->setText(ok ? regras.codigoEmpresa() + QStringLiteral(" - ") + regras.nomeEmpresa()
                                           : QString());
    if (pFilial > 0) cdsDados->Localiza({{QStringLiteral("ID_FILIAL"), pFilial}});
    if (pNovoItem) BtIncluirClick();
}

void TFrmCadEstabelecimento::BtIncluirClick() {
    if (regras.Incluir()) {
        pagDados->setCurrentIndex(0);
        regras.EntraNome();
    }
}

void TFrmCadEstabelecimento::BtEditarClick() { regras.Alterar(); }

void TFrmCadEstabelecimento::BtExcluirClick() {
    bool fechar = false;
    if (regras.Excluir(&fechar) && fechar) {
        FormClose();
        done(QDialog::Accepted);
    }
}

void TFrmCadEstabelecimento::DSDadosStateChange() {
    TFrmCadastro::DSDadosStateChange();
    if (btn_cnpj) btn_cnpj->setEnabled(cdsDados->editando());
}

void TFrmCadEstabelecimento::ajustaTipoInscricao() {
    if (!btn_cnpj) return;
    const bool registro = cdsDados->temRegistro() || cdsDados->editando();
    // The tax authority's company look-up is not configured in this program:
    // without it the button stays hidden.
    btn_cnpj->setVisible(false);
    auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("CNPJ_CPF")));
    if (!e || !registro) return;
    switch (regras.ModoDocumento()) {
    case CadEstabelecimento::Documento::Cnpj: e->setPlaceholderText(QStringLiteral("00.000.000/0000-00")); break;
    case CadEstabelecimento::Documento::Cei: e->setPlaceholderText(QStringLiteral("00.000.00000/00")); break;
    case CadEstabelecimento::Documento::Cpf: e->setPlaceholderText(QStringLiteral("000.000.000-00")); break;
    }
}

}  // namespace zorv

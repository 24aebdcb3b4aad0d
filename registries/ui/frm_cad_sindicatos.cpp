#include "frm_cad_sindicatos.h"
#include "registro_telas.h"

#include "revenda.h"
#include "servico_cep_web.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zorv {

TFrmCadSindicatos::TFrmCadSindicatos(QWidget* pai)
    : TFrmCadastro(pai), regras(cdsDados), servicoCep(std::make_unique<ServicoCepWeb>(RevendaAtual().enderecos.cep)) {
    Monta(regras);
}

void TFrmCadSindicatos::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    QWidget* cep = editor(QStringLiteral("SINCEP"));
    auto* f = static_cast<QFormLayout*>(pagina(2)->layout());
    auto* linha = new QWidget(pagina(2));
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    f->replaceWidget(cep, linha);
    h->addWidget(cep);
    btCep = new QToolButton(linha);
    btCep->setObjectName(QStringLiteral("btCep"));
    btCep->setText(QStringLiteral("Buscar CEP"));
    btCep->setToolTip(QStringLiteral("Preenche o endereço pelo CEP"));
    h->addWidget(btCep);
    h->addStretch(1);
    connect(btCep, &QToolButton::clicked, this, &TFrmCadSindicatos::btCepClick);
    resize(600, 420);
}

void TFrmCadSindicatos::FormShow() {
    cdsDados->DefineParametro(QStringLiteral("SINCOD"), pCodigo);
    TFrmCadastro::FormShow();
}

void TFrmCadSindicatos::btCepClick() {
    if (!cdsDados->temRegistro() || !servicoCep) return;
    // What the clerk typed in the CEP box counts, even before it was
    // written to the record.
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("SINCEP"))); e && cdsDados->editando())
        cdsDados->DefineTexto(QStringLiteral("SINCEP"), e->text());
    regras.BuscaCep(*servicoCep);
}

void TFrmCadSindicatos::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv

#include "seletor_estabelecimento.h"

#include "banco.h"
#include "estabelecimentos.h"
#include "mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zorv {

SeletorEstabelecimento::SeletorEstabelecimento(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("SeletorEstabelecimento"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Estabelecimento"), this);
    cbEstabelecimento = new QComboBox(this);
    cbEstabelecimento->setObjectName(QStringLiteral("cbEstabelecimento"));
    // As wide as its longest establishment: the whole CNPJ and name show.
    cbEstabelecimento->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rotulo->setBuddy(cbEstabelecimento);
    l->addWidget(rotulo);
    l->addWidget(cbEstabelecimento);
    l->addStretch(1);
    connect(cbEstabelecimento, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbEstabelecimento->setToolTip(cbEstabelecimento->currentText());
        if (!carregando_ && i >= 0) emit mudou(filial());
    });
}

void SeletorEstabelecimento::Carrega(QSqlDatabase db, int empresa, int filial) {
    inicial_ = filial;
    std::vector<Estabelecimento> lista;
    try {
        lista = EstabelecimentosDaEmpresa(db, empresa);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    carregando_ = true;
    cbEstabelecimento->clear();
    for (const Estabelecimento& e : lista) {
        cbEstabelecimento->addItem(e.texto, e.id);
    }
    const int i = cbEstabelecimento->findData(filial);
    cbEstabelecimento->setCurrentIndex(i >= 0 ? i : (lista.empty() ? -1 : 0));
    carregando_ = false;
}

int SeletorEstabelecimento::filial() const {
    return cbEstabelecimento->currentIndex() >= 0 ? cbEstabelecimento->currentData().toInt() : inicial_;
}

void SeletorEstabelecimento::Escolhe(int filial) {
    const int i = cbEstabelecimento->findData(filial);
    if (i >= 0) cbEstabelecimento->setCurrentIndex(i);
}

}  // namespace zorv

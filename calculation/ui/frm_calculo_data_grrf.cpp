#include "frm_calculo_data_grrf.h"
#include "editor_data.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCalculo_DataGrrf::TFrmCalculo_DataGrrf(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmCalculo_DataGrrf"));
    setWindowTitle(QStringLiteral("GRRF"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Confirma a data de recolhimento do GRRF"), this));
    jvDTFgts = new EditorData(this);
    jvDTFgts->setObjectName(QStringLiteral("jvDTFgts"));
    jvDTFgts->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    jvDTFgts->setCalendarPopup(true);
    jvDTFgts->setDate(QDate::currentDate());
    v->addWidget(jvDTFgts);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirmar = new QPushButton(QStringLiteral("C&onfirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    confirmar->setDefault(true);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setAutoDefault(false);
    botoes->addWidget(confirmar);
    botoes->addWidget(sair);
    v->addLayout(botoes);
    v->setSizeConstraint(QLayout::SetFixedSize);
    connect(confirmar, &QPushButton::clicked, this, [this] {
        vResult = true;
        accept();
    });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QDate> TFrmCalculo_DataGrrf::Pergunta(QWidget* pai, const QDate& proposta) {
    TFrmCalculo_DataGrrf d(pai);
    if (proposta.isValid()) d.jvDTFgts->setDate(proposta);
    d.exec();
    if (!d.vResult) return std::nullopt;
    return d.jvDTFgts->date();
}

}  // namespace zorv

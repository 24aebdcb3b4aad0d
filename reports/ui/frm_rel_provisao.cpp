#include "frm_rel_provisao.h"

#include "relatorios.h"
#include "editor_data.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace zorv {

TFrmRelProvisaoFerDec::TFrmRelProvisaoFerDec(TRelatorios& host, QWidget* pai) : QDialog(pai), logica_(host) {
    setObjectName(QStringLiteral("FrmRelProvisaoFerDec"));
    setWindowTitle(RelProvisao::Titulo());
    setMinimumWidth(460);  // the whole caption in the title bar
    auto* l = new QVBoxLayout(this);

    auto* gb = new QGroupBox(QStringLiteral(" Opção desejada "), this);
    auto* lg = new QVBoxLayout(gb);
    rgOpcao = new QButtonGroup(gb);
    const QStringList itens{QStringLiteral("Provisão de Férias"), QStringLiteral("Provisão de 13º Salário"),
                            QStringLiteral("Vencimento de Férias")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], gb);
        rgOpcao->addButton(r, i);
        lg->addWidget(r);
    }
    rgOpcao->button(0)->setChecked(true);
    l->addWidget(gb);

    auto* f = new QFormLayout;
    // A date the width of a date, not of the window.
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    edtDataLimite = new EditorData(this);
    edtDataLimite->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataLimite->setCalendarPopup(true);
    f->addRow(QStringLiteral("Data limite"), edtDataLimite);
    l->addLayout(f);
    chkClassificaDep = new QCheckBox(QStringLiteral("Classificar por departamento"), this);
    l->addWidget(chkClassificaDep);
    l->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(sair);
    l->addLayout(botoes);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelProvisaoFerDec::Relatorio);
    connect(rgOpcao, &QButtonGroup::idClicked, this, [this](int id) { logica_.DefineOpcao(id); });
}

void TFrmRelProvisaoFerDec::Prepara() {
    logica_.pEmpresa = pEmpresa;
    logica_.pFilial = pFilial;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    logica_.Mostra();
    edtDataLimite->setDate(logica_.dataLimite);
}

void TFrmRelProvisaoFerDec::Relatorio() {
    // A second click before the progress window shows starts nothing.
    if (executando_) return;
    executando_ = true;
    btnRelatorio->setEnabled(false);
    logica_.dataLimite = edtDataLimite->date();
    logica_.classificaDepartamento = chkClassificaDep->isChecked();
    logica_.DefineOpcao(rgOpcao->checkedId());

    std::unique_ptr<QProgressDialog> progresso;
    logica_.progresso = [this, &progresso](int feitos, int total) {
        if (!progresso) {
            progresso = std::make_unique<QProgressDialog>(QStringLiteral("Calculando os funcionários..."),
                                                          QStringLiteral("&Cancelar"), 0, total, this);
            progresso->setWindowTitle(RelProvisao::Titulo());
            progresso->setWindowModality(Qt::WindowModal);
            progresso->setMinimumDuration(300);
        }
        progresso->setMaximum(total > 0 ? total : 1);
        progresso->setValue(feitos < total ? feitos : total);
        progresso->setLabelText(QStringLiteral("Calculando os funcionários... %1 de %2").arg(feitos).arg(total));
        QApplication::processEvents();
        return !progresso->wasCanceled();
    };
    logica_.Relatorio();
    progresso.reset();
    logica_.progresso = nullptr;
    btnRelatorio->setEnabled(true);
    executando_ = false;
    if (!edtDataLimite->date().isValid() || edtDataLimite->date() < QDate(pAno, pMes, 1)) edtDataLimite->setFocus();
}

void TFrmRelProvisaoFerDec::reject() {
    if (executando_) return;
    QDialog::reject();
}

int TFrmRelProvisaoFerDec::Executar() {
    Prepara();
    return exec();
}

}  // namespace zorv

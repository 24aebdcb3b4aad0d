#include "frm_mudalor.h"

#include "sinais_encerramento.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv::mudalor {

FrmMudalor::FrmMudalor(OpcoesMudalor opcoes, QWidget* parent) : QWidget(parent), opcoes_(std::move(opcoes)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Mudalor"));

    auto* banner = new QLabel(QStringLiteral("Antes de realizar importação fazer backup."), this);
    banner->setObjectName(QStringLiteral("lblAviso"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(QStringLiteral("QLabel { background: #c00000; color: white; font-weight: bold; "
                                         "font-size: 13pt; padding: 8px; }"));

    auto* painel = new QGroupBox(this);
    auto* grade = new QGridLayout(painel);
    const QStringList itens = {QStringLiteral("Importar Empresa"),      QStringLiteral("Importa Agencias"),
                               QStringLiteral("Importar Bancos"),       QStringLiteral("Importar Funcionarios"),
                               QStringLiteral("Importar Salario"),      QStringLiteral("Importar Departamento"),
                               QStringLiteral("Importar Funcoes"),      QStringLiteral("Importar Dependentes"),
                               QStringLiteral("Importar Horarios")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* c = new QCheckBox(itens[i], painel);
        c->setChecked(true);
        c->setEnabled(false);
        grade->addWidget(c, i / 3, i % 3);
    }

    btnImportar_ = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar_->setObjectName(QStringLiteral("btnImportar"));
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setEnabled(false);
    lblPgr_ = new QLabel(QStringLiteral("Progresso"), this);
    lblPgr_->setObjectName(QStringLiteral("lblPgr"));
    lblPgr_->setWordWrap(true);
    barra_ = new QProgressBar(this);
    barra_->setRange(0, 1);
    barra_->setValue(0);
    barra_->setFormat(QStringLiteral("%v de %m"));
    mmoErr_ = new QPlainTextEdit(this);
    mmoErr_->setObjectName(QStringLiteral("MmoErr"));
    mmoErr_->setReadOnly(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImportar_);
    botoes->addWidget(btnCancelar_);
    botoes->addStretch();

    auto* v = new QVBoxLayout(this);
    v->addWidget(banner);
    v->addWidget(painel);
    v->addLayout(botoes);
    v->addWidget(lblPgr_);
    v->addWidget(barra_);
    v->addWidget(mmoErr_, 1);
    resize(640, 480);

    connect(btnImportar_, &QPushButton::clicked, this, &FrmMudalor::importar);
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { cancelar_ = true; });
}

bool FrmMudalor::importar() {
    if (rodando_) return false;
    rodando_ = true;
    cancelar_ = false;
    mmoErr_->clear();
    barra_->setRange(0, 1);
    barra_->setValue(0);
    btnImportar_->setEnabled(false);
    btnCancelar_->setEnabled(true);

    AvisosImportacao avisos;
    avisos.rotulo = [this](const QString& t) {
        lblPgr_->setText(t);
        QCoreApplication::processEvents();
    };
    avisos.erro = [this](const QString& t) { mmoErr_->appendPlainText(t); };
    avisos.progresso = [this](int feitos, int total) {
        barra_->setRange(0, std::max(total, 1));
        barra_->setValue(feitos);
        QCoreApplication::processEvents();
    };
    // SIGTERM or SIGINT stops the run like "Cancelar".
    avisos.cancelado = [this] { return cancelar_ || SinalDeEncerramento() != 0; };
    ConversorMudalor conversor(opcoes_, avisos);
    const bool ok = conversor.executar();

    btnCancelar_->setEnabled(false);
    btnImportar_->setEnabled(true);
    rodando_ = false;
    return ok;
}

}  // namespace zorv::mudalor

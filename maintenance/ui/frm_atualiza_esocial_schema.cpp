#include "frm_atualiza_esocial_schema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zorv {

TFrmAtualizaESocialSchema::TFrmAtualizaESocialSchema(TDmConexaoSql& dm, const QByteArray& chaveCifra, QWidget* parent)
    : QDialog(parent), logica_(dm, ftp_), chave_(chaveCifra) {
    setObjectName(QStringLiteral("FrmAtualizaESocialSchema"));
    setWindowTitle(textos_atualiza_schemas::kTitulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    BtnBaixar = new QPushButton(QStringLiteral("Atualizar"), this);
    BtnBaixar->setObjectName(QStringLiteral("BtnBaixar"));
    connect(BtnBaixar, &QPushButton::clicked, this, [this] { Atualizar(); });

    auto* grupo = new QGroupBox(QStringLiteral("Relatórios atualizados"), this);
    ListArquivos = new QListWidget(grupo);
    ListArquivos->setObjectName(QStringLiteral("ListArquivos"));
    auto* vg = new QVBoxLayout(grupo);
    vg->addWidget(ListArquivos);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);

    Sb = new QStatusBar(this);
    Sb->setObjectName(QStringLiteral("Sb"));
    Sb->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        Painel[i] = new QLabel(Sb);
        Painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
    }
    Painel[0]->setMinimumWidth(170);
    Painel[1]->setMinimumWidth(100);
    Sb->addWidget(Painel[0]);
    Sb->addWidget(Painel[1]);
    Sb->addWidget(Painel[2], 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(BtnBaixar, 0, Qt::AlignLeft);
    v->addWidget(grupo, 1);
    v->addWidget(pb);
    v->addWidget(Sb);
    resize(560, 460);

    logica_.registra = [this](const QString& s) {
        ListArquivos->addItem(s);
        ListArquivos->scrollToBottom();
    };
    logica_.limpaLog = [this] { ListArquivos->clear(); };
    logica_.painel = [this](int p, const QString& s) {
        if (p >= 0 && p < 3) Painel[p]->setText(s);
    };
    logica_.barra = [this](qint64 maximo, qint64 posicao) {
        // Transfers count in kilobytes (an int holds no size above 2 GB).
        const bool grande = maximo > 1000000;
        pb->setRange(0, static_cast<int>(std::max<qint64>(1, grande ? maximo / 1024 : maximo)));
        pb->setValue(static_cast<int>(grande ? posicao / 1024 : posicao));
    };
    logica_.espera = [](bool on) {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
}

int TFrmAtualizaESocialSchema::Executar() {
    logica_.LeConfiguracao(chave_);
    logica_.pMostraForm = pMostraForm;
    if (pMostraForm) return exec();
    logica_.Atualizar();
    return 0;
}

AtualizadorSchemas::Resultado TFrmAtualizaESocialSchema::Atualizar() {
    const auto r = logica_.Atualizar();
    // A failed update closes the window (its message was shown).
    if (r == AtualizadorSchemas::Resultado::Erro && isVisible()) QDialog::reject();
    return r;
}

void TFrmAtualizaESocialSchema::closeEvent(QCloseEvent* e) {
    logica_.Fecha();
    QDialog::closeEvent(e);
}

void TFrmAtualizaESocialSchema::reject() {
    logica_.Fecha();
    QDialog::reject();
}

}  // namespace zorv

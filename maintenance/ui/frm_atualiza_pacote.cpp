#include "frm_atualiza_pacote.h"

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

TFrmAtualizaPacote::TFrmAtualizaPacote(const QString& nomeObjeto, const QString& titulo,
                                       const QByteArray& chaveCifra, QWidget* parent)
    : QDialog(parent), chave_(chaveCifra) {
    setObjectName(nomeObjeto);
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    BtnBaixar = new QPushButton(QStringLiteral("Atualizar"), this);
    BtnBaixar->setObjectName(QStringLiteral("BtnBaixar"));
    connect(BtnBaixar, &QPushButton::clicked, this, [this] { Pressiona(); });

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
}

int TFrmAtualizaPacote::Executar() {
    LeConfiguracao(chave_);
    DefineMostraForm(pMostraForm);
    if (pMostraForm) return exec();
    RodaAtualizacao();
    return 0;
}

bool TFrmAtualizaPacote::Pressiona() { return RodaAtualizacao(); }

void TFrmAtualizaPacote::Registra(const QString& s) {
    ListArquivos->addItem(s);
    ListArquivos->scrollToBottom();
}

void TFrmAtualizaPacote::LimpaLog() { ListArquivos->clear(); }

void TFrmAtualizaPacote::MostraPainel(int p, const QString& s) {
    if (p >= 0 && p < 3) Painel[p]->setText(s);
}

void TFrmAtualizaPacote::MostraBarra(qint64 maximo, qint64 posicao) {
    // Transfers count in kilobytes (an int holds no size above 2 GB).
    const bool grande = maximo > 1000000;
    pb->setRange(0, static_cast<int>(std::max<qint64>(1, grande ? maximo / 1024 : maximo)));
    pb->setValue(static_cast<int>(grande ? posicao / 1024 : posicao));
}

void TFrmAtualizaPacote::Espera(bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void TFrmAtualizaPacote::closeEvent(QCloseEvent* e) {
    FechaLogica();
    QDialog::closeEvent(e);
}

void TFrmAtualizaPacote::reject() {
    FechaLogica();
    QDialog::reject();
}

}  // namespace zorv

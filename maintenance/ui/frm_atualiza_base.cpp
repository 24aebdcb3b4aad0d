#include "frm_atualiza_base.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zorv {

TFrmAtualizaBase::TFrmAtualizaBase(TDmConexaoSql& dm, TdmMySql& mysql, QWidget* parent)
    : QDialog(parent), logica_(dm, mysql) {
    setObjectName(QStringLiteral("FrmAtualizaBase"));
    setWindowTitle(textos_atualiza_base::kTitulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mmo_log = new QPlainTextEdit(this);
    mmo_log->setObjectName(QStringLiteral("mmo_log"));
    mmo_log->setReadOnly(true);
    mmo_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    lbl_status = new QLabel(this);
    lbl_status->setObjectName(QStringLiteral("lbl_status"));
    lbl_status->setWordWrap(true);
    lbl_status->setMinimumHeight(lbl_status->fontMetrics().lineSpacing() * 3);

    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    BtSair->setToolTip(QStringLiteral("Sair (ALT+S)"));
    connect(BtSair, &QPushButton::clicked, this, &QDialog::accept);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(lbl_status, 1);
    baixo->addWidget(BtSair, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addWidget(mmo_log, 1);
    v->addLayout(baixo);
    resize(620, 420);

    logica_.aoLog = [this](const QString& s) { mmo_log->appendPlainText(s); };
    logica_.aoStatus = [this](const QString& s, AtualizadorBase::Situacao c) {
        QPalette p = lbl_status->palette();
        p.setColor(QPalette::WindowText, c == AtualizadorBase::Situacao::Erro      ? QColor(Qt::red)
                                         : c == AtualizadorBase::Situacao::Sucesso ? QColor(0, 128, 0)
                                                                                   : palette().color(QPalette::WindowText));
        lbl_status->setPalette(p);
        // The engine's line ends as the label shows them.
        lbl_status->setText(QString(s).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    };
    logica_.aoProgresso = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

int TFrmAtualizaBase::Executar() { return exec(); }

bool TFrmAtualizaBase::Roda() {
    iniciado_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BtSair->setEnabled(false);
    logica_.chavePublica = vChavePublica;
    const bool ok = logica_.Executar(vVersao_Banco, vMySql_Versao);
    BtSair->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return ok;
}

void TFrmAtualizaBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    QTimer::singleShot(0, this, [this] { Roda(); });
}

}  // namespace zorv

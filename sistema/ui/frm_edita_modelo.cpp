/*
 * Shows a report template as plain text in a modal dialog and hands the edited text to EditaModelo
 * for saving. The text is loaded before the window appears, so a template that cannot be opened
 * ends in a message and a Rejected result, without an empty editor being shown.
 */
#include "frm_edita_modelo.h"

#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

TFrmEditaModelo::TFrmEditaModelo(QSqlDatabase db, const QString& nome, QWidget* pai)
    : QDialog(pai), logica(db, nome) {
    setObjectName(QStringLiteral("FrmEditaModelo"));
    setWindowTitle(QStringLiteral("Modelo do relatório - ") + nome);
    mmoModelo = new QPlainTextEdit(this);
    mmoModelo->setObjectName(QStringLiteral("mmoModelo"));
    mmoModelo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btGravar = new QPushButton(QStringLiteral("Conferir e gravar"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btGravar);
    botoes->addWidget(btSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(mmoModelo, 1);
    l->addLayout(botoes);
    connect(btGravar, &QPushButton::clicked, this, &TFrmEditaModelo::btGravarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 640);
}

bool TFrmEditaModelo::Prepara() {
    if (!logica.Abre()) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    mmoModelo->setPlainText(QString::fromUtf8(logica.texto()));
    return true;
}

int TFrmEditaModelo::Executar() { return Prepara() ? exec() : QDialog::Rejected; }

// The text goes back as UTF-8, the encoding Prepara decodes on loading. When Grava returns false
// the dialog stays open with the text as typed, so it can be corrected and saved again.
void TFrmEditaModelo::btGravarClick() {
    if (logica.Grava(mmoModelo->toPlainText().toUtf8())) accept();
}

void EditaModeloDoPreview(TRelatorios& host, QWidget* pai) {
    TFrmEditaModelo f(host.dm().conexao(), host.NomeRelatorio(), pai);
    f.Executar();
}

}  // namespace zorv

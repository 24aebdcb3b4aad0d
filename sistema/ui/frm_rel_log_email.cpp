/*
 * Collects the filter of the e-mail log report and runs it through RelLogEmail. Prepara takes the
 * company from sessao, refills both lists and sets the dates to today, so the session must be set
 * before Executar. The report button checks the period and then calls Executa on the host, leaving
 * the dialog open for another run. The host and the data module are held by reference and must
 * outlive the dialog.
 */
#include "frm_rel_log_email.h"
#include "contexto.h"
#include "registro_telas.h"

#include "dm_conexao_sql.h"
#include "editor_data.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zorv {

namespace {

QDateEdit* editorData(QWidget* pai, const QString& nome) {
    auto* e = new EditorData(pai);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

}  // namespace

TFrmRelLogEmail::TFrmRelLogEmail(TRelatorios& host, TDmConexaoSql& dm, QWidget* pai)
    : QDialog(pai), host_(host), dm_(dm) {
    setObjectName(QStringLiteral("FrmRelLogEmail"));
    setWindowTitle(QStringLiteral("Log de E-mail"));

    cbFilial = new QComboBox(this);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(380);
    cbUsuario = new QComboBox(this);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    cbUsuario->setMinimumWidth(380);
    edInicio = editorData(this, QStringLiteral("edInicio"));
    edFim = editorData(this, QStringLiteral("edFim"));
    edNrFolha = new QSpinBox(this);
    edNrFolha->setObjectName(QStringLiteral("edNrFolha"));
    edNrFolha->setRange(1, 99999);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edInicio);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(edFim);
    periodo->addStretch(1);

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto* f = new QFormLayout(filtro);
    f->setLabelAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Empresa/Filial"), cbFilial);
    f->addRow(QStringLiteral("Usuário"), cbUsuario);
    f->addRow(QStringLiteral("Período"), periodo);
    f->addRow(QStringLiteral("Numeração da 1ª folha"), edNrFolha);

    btRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btRelatorio->setObjectName(QStringLiteral("btRelatorio"));
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btRelatorio);
    botoes->addWidget(btSair);

    auto* l = new QVBoxLayout(this);
    l->addWidget(filtro);
    l->addStretch(1);
    l->addLayout(botoes);

    // editingFinished comes on Enter or on loss of focus, not at each keystroke, so a half-typed
    // start date does not move the end date.
    connect(edInicio, &QDateEdit::editingFinished, this, &TFrmRelLogEmail::edInicioExit);
    connect(btRelatorio, &QPushButton::clicked, this, &TFrmRelLogEmail::btRelatorioClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmRelLogEmail::Prepara() {
    logica.empresa = sessao.empresa;
    cbFilial->clear();
    // The id travels as the item's data, where btRelatorioClick reads it back. Clearing first
    // keeps a second Prepara from repeating the entries.
    for (const RelLogEmail::Item& i : RelLogEmail::Filiais(dm_, logica.empresa)) cbFilial->addItem(i.texto, i.id);
    cbUsuario->clear();
    for (const RelLogEmail::Item& i : RelLogEmail::Usuarios(dm_.conexao())) cbUsuario->addItem(i.texto, i.id);
    cbFilial->setCurrentIndex(0);
    cbUsuario->setCurrentIndex(0);
    edInicio->setDate(QDate::currentDate());
    edFim->setDate(QDate::currentDate());
}

int TFrmRelLogEmail::Executar() {
    Prepara();
    return exec();
}

void TFrmRelLogEmail::edInicioExit() { edFim->setDate(RelLogEmail::FimAposInicio(edInicio->date(), edFim->date())); }

void TFrmRelLogEmail::btRelatorioClick() {
    // A refused period stops here, before the report runs, and the focus returns to the start
    // date.
    if (!RelLogEmail::ConfereDatas(edInicio->date(), edFim->date())) {
        edInicio->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With nothing chosen, as in an empty list, currentData() is invalid and toInt() would give 0.
    // Sending -1 keeps "no choice" apart from an entry whose id is 0.
    const int filial = cbFilial->currentData().isValid() ? cbFilial->currentData().toInt() : -1;
    const int usuario = cbUsuario->currentData().isValid() ? cbUsuario->currentData().toInt() : -1;
    logica.Executa(host_, filial, usuario, edInicio->date(), edFim->date(), edNrFolha->value());
}

void TFrmRelLogEmail::Recebe(const ContextoTela& c) {
    // kCodigoSistema applies only when the key is absent; a value that is present but not numeric
    // becomes 0.
    idSistema = c.extras.value(QStringLiteral("idSistema"), kCodigoSistema).toInt();
}

}  // namespace zorv

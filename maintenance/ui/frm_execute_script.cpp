#include "frm_execute_script.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

TFrmExecuteScript::TFrmExecuteScript(QSqlDatabase db, QByteArray segredo, QWidget* parent)
    : QDialog(parent), logica_(std::make_unique<TConsoleSql>(std::move(db), std::move(segredo))) {
    setObjectName(QStringLiteral("FrmExecuteScript"));
    setWindowTitle(QStringLiteral("Executa Script"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);

    auto* banner = new QLabel(QStringLiteral("SEMPRE TENHA UM BACKUP ATUALIZADO"), this);
    banner->setObjectName(QStringLiteral("LblBanner"));
    QFont fb = banner->font();
    fb.setBold(true);
    fb.setPointSizeF(fb.pointSizeF() * 1.4);
    banner->setFont(fb);
    banner->setStyleSheet(QStringLiteral("color: #c00000;"));
    banner->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(banner);

    MemScript = new QPlainTextEdit(this);
    MemScript->setObjectName(QStringLiteral("MemScript"));
    MemScript->setMinimumHeight(110);
    esquerda->addWidget(MemScript, 2);

    auto* botoes = new QHBoxLayout;
    BtnExecutar = new QPushButton(QStringLiteral("&OK"), this);
    BtnExecutar->setObjectName(QStringLiteral("BtnExecutar"));
    BtnExecutar->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Limpar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    EdtValida = new QLineEdit(this);
    EdtValida->setObjectName(QStringLiteral("EdtValida"));
    EdtValida->setEchoMode(QLineEdit::Password);
    EdtValida->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    EdtValida->setMaxLength(8);
    EdtValida->setFixedWidth(110);
    botoes->addWidget(BtnExecutar);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(EdtValida);
    esquerda->addLayout(botoes);

    lbLog = new QListWidget(this);
    lbLog->setObjectName(QStringLiteral("lbLog"));
    lbLog->setMaximumHeight(90);
    esquerda->addWidget(lbLog);

    GrdDados = new QTableView(this);
    GrdDados->setObjectName(QStringLiteral("GrdDados"));
    GrdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdDados->setModel(logica_->resultado());
    esquerda->addWidget(GrdDados, 3);

    auto* direita = new QVBoxLayout;
    auto* gTabelas = new QGroupBox(QStringLiteral(" Tabelas "), this);
    auto* vt = new QVBoxLayout(gTabelas);
    lbTables = new QListWidget(gTabelas);
    lbTables->setObjectName(QStringLiteral("lbTables"));
    vt->addWidget(lbTables);
    auto* gCampos = new QGroupBox(QStringLiteral(" Fields "), this);
    auto* vc = new QVBoxLayout(gCampos);
    lbFields = new QListWidget(gCampos);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    vc->addWidget(lbFields);
    direita->addWidget(gTabelas, 1);
    direita->addWidget(gCampos, 1);
    auto* painel = new QWidget(this);
    painel->setLayout(direita);
    painel->setFixedWidth(250);
    raiz->addWidget(painel);

    connect(lbTables, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        lbFields->clear();
        if (!t.isEmpty()) lbFields->addItems(logica_->Campos(t));
    });
    connect(lbTables, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        MemScript->setPlainText(TConsoleSql::ComTabela(MemScript->toPlainText(), i->text()));
    });
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        MemScript->setPlainText(TConsoleSql::ComCampo(MemScript->toPlainText(), i->text()));
    });
    connect(lbLog, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { MemScript->setPlainText(i->text()); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        logica_->FechaResultado();
        MemScript->clear();
    });
    connect(BtnExecutar, &QPushButton::clicked, this, &TFrmExecuteScript::BtnExecutarClick);

    resize(1000, 640);
}

TFrmExecuteScript::~TFrmExecuteScript() { GrdDados->setModel(nullptr); }

void TFrmExecuteScript::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    lbTables->clear();
    lbTables->addItems(logica_->Tabelas());
}

void TFrmExecuteScript::BtnExecutarClick() {
    const int antes = logica_->historico().size();
    logica_->Executa(MemScript->toPlainText(), EdtValida->text());
    const QStringList& h = logica_->historico();
    for (int i = antes; i < h.size(); ++i) lbLog->addItem(h[i]);
    GrdDados->resizeColumnsToContents();
}

}  // namespace zorv

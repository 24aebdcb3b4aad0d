#include "frm_rel_word.h"

#include "erros_banco.h"
#include "frm_localizar.h"
#include "mensagens.h"
#include "revenda.h"
#include "editor_data.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zorv {

void AbreAjudaRelatorioPersonalizado() { QDesktopServices::openUrl(QUrl(RevendaAtual().enderecos.ajudaRelatorios)); }

namespace {

// The title bar's help button opens the page; the "what's this" mode is not
// entered.
bool ajuda(QEvent* e) {
    if (e->type() != QEvent::EnterWhatsThisMode) return false;
    AbreAjudaRelatorioPersonalizado();
    return true;
}

// Window managers on Linux seldom draw the title bar's help button: the
// same page is also behind a button of the window and F1.
QPushButton* botaoAjuda(QDialog* dono) {
    auto* b = new QPushButton(QStringLiteral("Ajuda"), dono);
    b->setShortcut(QKeySequence::HelpContents);
    QObject::connect(b, &QPushButton::clicked, dono, [] { AbreAjudaRelatorioPersonalizado(); });
    return b;
}

}  // namespace

// ---- TFrmRelWord -----------------------------------------------------------

TFrmRelWord::TFrmRelWord(QSqlDatabase db, QWidget* pai) : QDialog(pai), logica_(std::move(db)) {
    setObjectName(QStringLiteral("FrmRelWord"));
    setWindowTitle(QStringLiteral("Relatório personalizado"));
    setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), this));
    gridCampos = new QTableWidget(0, 2, this);
    gridCampos->setHorizontalHeaderLabels({QStringLiteral("Nome do campo"), QStringLiteral("Conteúdo")});
    gridCampos->verticalHeader()->hide();
    gridCampos->verticalHeader()->setDefaultSectionSize(20);
    gridCampos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridCampos->setColumnWidth(0, 280);
    gridCampos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(gridCampos, 1);
    lblResultado = new QLabel(this);
    lblResultado->setWordWrap(true);
    l->addWidget(lblResultado);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Selecionar e gerar"), this);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->insertWidget(0, botaoAjuda(this));
    botoes->addWidget(btnGerar);
    botoes->addWidget(sair);
    l->addLayout(botoes);
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        QString arquivo;
        if (GanchoArquivo) arquivo = GanchoArquivo(this);
        else {
            QFileDialog dlg(this, QStringLiteral("Selecionar"));
            dlg.setFileMode(QFileDialog::ExistingFile);
            dlg.setNameFilters({QStringLiteral("Documentos do Word (*.docx)"), QStringLiteral("Documentos ODF (*.odt)")});
            dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Selecionar"));
            if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) arquivo = dlg.selectedFiles().front();
        }
        if (!arquivo.isEmpty()) Gera(arquivo);
    });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 640);
}

bool TFrmRelWord::Prepara() {
    lblResultado->clear();
    logica_.pEmpresa = pEmpresa;
    logica_.pFuncionario = pFuncionario;
    logica_.pData = pData;
    const bool ok = logica_.Abre();
    const auto& campos = logica_.Campos();
    gridCampos->setRowCount(static_cast<int>(campos.size()));
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        gridCampos->setItem(i, 0, new QTableWidgetItem(QLatin1Char('#') + campos[static_cast<size_t>(i)].nome));
        gridCampos->setItem(i, 1, new QTableWidgetItem(campos[static_cast<size_t>(i)].valor));
    }
    return ok;
}

int TFrmRelWord::Executar() {
    Prepara();
    return exec();
}

void TFrmRelWord::Gera(const QString& arquivo) {
    logica_.Gera(arquivo);
    lblResultado->setText(logica_.Resultado());
}

bool TFrmRelWord::event(QEvent* e) { return ajuda(e) || QDialog::event(e); }

// ---- TFrmFiltroRelPer ------------------------------------------------------

TFrmFiltroRelPer::TFrmFiltroRelPer(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmFiltroRelPer"));
    setWindowTitle(QStringLiteral("Selecione o funcionário"));
    setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto* linha = new QHBoxLayout;
    lblNome = new QLabel(this);
    lblNome->setMinimumWidth(300);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    linha->addWidget(lblNome, 1);
    linha->addWidget(btnSelecionar);
    f->addRow(QStringLiteral("Funcionário"), linha);
    edtData = new EditorData(this);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    f->addRow(QStringLiteral("Data de referência"), edtData);
    l->addLayout(f);
    l->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("Relatório"), this);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->insertWidget(0, botaoAjuda(this));
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(sair);
    l->addLayout(botoes);

    connect(btnSelecionar, &QPushButton::clicked, this, [this] {
        TFrmLocalizar dlg(this);
        logica_.ConfiguraLocalizar(dlg.logica);
        QVariant resultado;
        dlg.Executar(resultado);
        if (!resultado.isValid() || resultado.toInt() <= 0) return;
        try {
            logica_.Escolhe(resultado.toInt());
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
        }
        lblNome->setText(logica_.nomeFuncionario);
    });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        TFrmRelWord tela(pConexao, this);
        tela.pEmpresa = pEmpresa;
        tela.pFuncionario = logica_.vIdFuncionario;
        tela.pData = QDateTime(edtData->date(), QTime::currentTime());
        tela.Executar();
    });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 160);
}

int TFrmFiltroRelPer::Executar() {
    logica_.pConexao = pConexao;
    logica_.pFilial = pFilial;
    lblNome->clear();
    edtData->setDate(QDate::currentDate());
    return exec();
}

bool TFrmFiltroRelPer::event(QEvent* e) { return ajuda(e) || QDialog::event(e); }

}  // namespace zorv

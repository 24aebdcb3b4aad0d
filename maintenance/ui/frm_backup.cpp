#include "frm_backup.h"

#include "backup_firebird.h"
#include "dm_conexao_sql.h"
#include "rotinas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

namespace zorv {

namespace {

const QString kFiltro = QStringLiteral("Backup banco de dados (*.fbk)");
const QString kFiltroBanco = QStringLiteral("Banco de dados (*.fdb)");
const QString kTextoAviso = QStringLiteral(
    "A restauração do backup irá sobrepor TODAS as empresas de TODOS os sistemas Corvanta pelos dados que constam no "
    "arquivo de backup. Esta operação é irreversível, se tiver dúvidas contacte o suporte. Caso queira continuar "
    "digite CONTINUAR no campo abaixo, caso contrário clique em sair.");

}  // namespace

TFrmBackup::TFrmBackup(TDmConexaoSql& dm, QWidget* parent, Executor executor) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("Backup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    if (!executor) {
        // The service work on a thread of its own; the rest back here.
        executor = [this](std::function<void()> trabalho, std::function<void()> depois) {
            QThread* t = QThread::create(std::move(trabalho));
            t->setParent(this);
            connect(t, &QThread::finished, this, [t, depois = std::move(depois)] {
                t->deleteLater();
                depois();
            });
            t->start();
        };
    }
    logica_ = std::make_unique<TBackupBanco>(dm_, std::move(executor));
    logica_->aoMudar = [this] { atualiza(); };
    logica_->antesDeFechar = [this] { fechaGrade(); };
    logica_->aposReabrir = [this] { abreGrade(); };

    auto* raiz = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    raiz->addWidget(Paginas);

    // Page 1.
    auto* p1 = new QWidget(Paginas);
    auto* v1 = new QVBoxLayout(p1);
    mmo_bk = new QPlainTextEdit(p1);
    mmo_bk->setObjectName(QStringLiteral("mmo_bk"));
    mmo_bk->setReadOnly(true);
    mmo_bk->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    v1->addWidget(mmo_bk, 1);

    PnlAviso = new QFrame(p1);
    PnlAviso->setObjectName(QStringLiteral("PnlAviso"));
    PnlAviso->setFrameShape(QFrame::StyledPanel);
    PnlAviso->setAutoFillBackground(true);
    PnlAviso->setStyleSheet(QStringLiteral("#PnlAviso { background: #ffffe1; border: 1px solid #a0a0a0; }"));
    auto* va = new QVBoxLayout(PnlAviso);
    auto* titulo = new QLabel(QStringLiteral("ATENÇÃO"), PnlAviso);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.3);
    titulo->setFont(ft);
    titulo->setAlignment(Qt::AlignCenter);
    va->addWidget(titulo);
    auto* texto = new QLabel(kTextoAviso, PnlAviso);
    texto->setWordWrap(true);
    va->addWidget(texto);
    auto* ha = new QHBoxLayout;
    edt_comando = new QLineEdit(PnlAviso);
    edt_comando->setObjectName(QStringLiteral("edt_comando"));
    BtnSairC = new QPushButton(QStringLiteral("&Sair"), PnlAviso);
    BtnSairC->setObjectName(QStringLiteral("BtnSairC"));
    BtnConfirmar = new QPushButton(QStringLiteral("Restaurar Backup"), PnlAviso);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setEnabled(false);
    ha->addWidget(edt_comando, 1);
    ha->addWidget(BtnSairC);
    ha->addWidget(BtnConfirmar);
    va->addLayout(ha);
    PnlAviso->hide();
    v1->addWidget(PnlAviso);

    auto* opcao = new QGroupBox(QStringLiteral("Opção"), p1);
    opcao->setObjectName(QStringLiteral("RdgOpcao"));
    auto* ho = new QHBoxLayout(opcao);
    RdgGerar = new QRadioButton(QStringLiteral("GERAR backup"), opcao);
    RdgRestaurar = new QRadioButton(QStringLiteral("RESTAURAR backup"), opcao);
    RdgRestaurarNovo = new QRadioButton(QStringLiteral("RESTAURAR em novo arquivo"), opcao);
    RdgRestaurarNovo->setToolTip(
        QStringLiteral("Cria um novo arquivo de banco de dados com o backup; o banco de dados em uso não é alterado."));
    RdgGerar->setChecked(true);
    auto* grupo = new QButtonGroup(opcao);
    grupo->addButton(RdgGerar, 0);
    grupo->addButton(RdgRestaurar, 1);
    grupo->addButton(RdgRestaurarNovo, 2);
    ho->addWidget(RdgGerar);
    ho->addWidget(RdgRestaurar);
    ho->addWidget(RdgRestaurarNovo);
    ho->addStretch();
    v1->addWidget(opcao);

    lbl_status = new QLabel(textos_backup::kInicial, p1);
    lbl_status->setObjectName(QStringLiteral("lbl_status"));
    lbl_status->setWordWrap(true);
    QFont fs = lbl_status->font();
    fs.setBold(true);
    lbl_status->setFont(fs);
    v1->addWidget(lbl_status);

    auto* inferior = new QHBoxLayout;
    ChkLog = new QCheckBox(QStringLiteral("Gerar log"), p1);
    ChkLog->setObjectName(QStringLiteral("ChkLog"));
    ChkLog->setChecked(true);
    PB = new QProgressBar(p1);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setValue(0);
    PB->setTextVisible(false);
    BtnBackup = new QPushButton(QStringLiteral("Gerar Backup"), p1);
    BtnBackup->setObjectName(QStringLiteral("BtnBackup"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), p1);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    inferior->addWidget(ChkLog);
    inferior->addWidget(PB, 1);
    inferior->addWidget(BtnBackup);
    inferior->addWidget(BtSair);
    v1->addLayout(inferior);
    Paginas->addTab(p1, QStringLiteral("Efetuar backup e restaurar"));

    // Page 2.
    auto* p2 = new QWidget(Paginas);
    auto* v2 = new QVBoxLayout(p2);
    GrdBackups = new QTableView(p2);
    GrdBackups->setObjectName(QStringLiteral("GrdBackups"));
    GrdBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdBackups->verticalHeader()->hide();
    GrdBackups->horizontalHeader()->setStretchLastSection(true);
    modelo_ = new QSqlQueryModel(this);
    GrdBackups->setModel(modelo_);
    v2->addWidget(GrdBackups);
    Paginas->addTab(p2, QStringLiteral("Backups efetuados"));

    connect(grupo, &QButtonGroup::idClicked, this, [this](int id) {
        BtnBackup->setText(id == 0 ? QStringLiteral("Gerar Backup") : QStringLiteral("Restaurar Backup"));
    });
    connect(ChkLog, &QCheckBox::toggled, this, [this](bool v) { logica_->gerarLog = v; });
    connect(BtnBackup, &QPushButton::clicked, this, &TFrmBackup::BtnBackupClick);
    connect(BtSair, &QPushButton::clicked, this, &TFrmBackup::reject);
    connect(edt_comando, &QLineEdit::textEdited, this, [this](const QString& t) {
        // What is typed turns into upper case.
        const int pos = edt_comando->cursorPosition();
        if (t != t.toUpper()) {
            edt_comando->setText(t.toUpper());
            edt_comando->setCursorPosition(pos);
        }
    });
    // The field's own text: a change made while typing arrives before the
    // signal of the keystroke that caused it.
    connect(edt_comando, &QLineEdit::textChanged, this,
            [this] { BtnConfirmar->setEnabled(TBackupBanco::ConfirmacaoValida(edt_comando->text())); });
    connect(BtnSairC, &QPushButton::clicked, PnlAviso, &QWidget::hide);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmBackup::BtnConfirmarClick);

    escolheArquivoBackup = [this](const QString& sugestao) {
        QFileDialog d(this, QStringLiteral("Salvar arquivo de backup"), sugestao, kFiltro);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("fbk"));
        d.selectFile(sugestao);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    escolheArquivoRestauracao = [this] {
        QFileDialog d(this, QStringLiteral("Restaurar arquivo de backup"), QString(), kFiltro);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("fbk"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    escolheNovoBanco = [this](const QString& sugestao) {
        QFileDialog d(this, QStringLiteral("Novo arquivo do banco de dados"), sugestao, kFiltroBanco);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // An existing file is refused afterwards, never overwritten.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.setDefaultSuffix(QStringLiteral("fdb"));
        d.selectFile(sugestao);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

    resize(720, 540);
}

TFrmBackup::~TFrmBackup() {
    // A job still running finishes before the window goes.
    for (QThread* t : findChildren<QThread*>()) t->wait();
    logica_->aoMudar = nullptr;
    logica_->antesDeFechar = nullptr;
    logica_->aposReabrir = nullptr;
}

void TFrmBackup::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    try {
        lbl_status->setText(dm_.InformaUltimoBkp());
    } catch (const std::exception&) {
    }
    logica_->login = v_LoginUsuario;
    abreGrade();
}

void TFrmBackup::reject() {
    // The window stays while the service works.
    if (logica_->ocupado()) return;
    fechaGrade();
    QDialog::reject();
}

void TFrmBackup::abreGrade() {
    try {
        QSqlQuery q(dm_.conexao());
        if (q.exec(QStringLiteral("select * from SI_BACKUP order by id_backup desc"))) modelo_->setQuery(std::move(q));
    } catch (const std::exception&) {
    }
    GrdBackups->resizeColumnsToContents();
}

void TFrmBackup::fechaGrade() { modelo_->clear(); }

void TFrmBackup::atualiza() {
    const TBackupBanco& l = *logica_;
    lbl_status->setText(l.status());
    switch (l.cor()) {
    case TBackupBanco::Cor::Verde: lbl_status->setStyleSheet(QStringLiteral("color: #008000;")); break;
    case TBackupBanco::Cor::Vermelho: lbl_status->setStyleSheet(QStringLiteral("color: #c00000;")); break;
    default: lbl_status->setStyleSheet(QString()); break;
    }
    if (mmo_bk->toPlainText() != l.log().join(QLatin1Char('\n'))) {
        mmo_bk->setPlainText(l.log().join(QLatin1Char('\n')));
        // The newest lines in view: the engine's last line says how it ended.
        mmo_bk->moveCursor(QTextCursor::End);
        QTimer::singleShot(0, mmo_bk, [m = mmo_bk] { m->verticalScrollBar()->setValue(m->verticalScrollBar()->maximum()); });
    }
    // Marquee while the service works.
    if (l.ocupado()) PB->setRange(0, 0);
    else {
        PB->setRange(0, 100);
        PB->setValue(0);
    }
    // A finished job shows in the grid.
    if (ocupadoAntes_ && !l.ocupado() && dm_.conexao().isOpen()) abreGrade();
    ocupadoAntes_ = l.ocupado();
    BtnBackup->setEnabled(!l.ocupado());
    BtSair->setEnabled(!l.ocupado());
    RdgGerar->setEnabled(!l.ocupado());
    RdgRestaurar->setEnabled(!l.ocupado());
    RdgRestaurarNovo->setEnabled(!l.ocupado());
    ChkLog->setEnabled(!l.ocupado());
    if (l.ocupado()) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

void TFrmBackup::BtnBackupClick() {
    logica_->gerarLog = ChkLog->isChecked();
    logica_->login = v_LoginUsuario;
    if (!logica_->Prepara()) return;
    if (RdgRestaurar->isChecked()) {
        PnlAviso->show();
        BtnConfirmar->setEnabled(false);
        edt_comando->clear();
        edt_comando->setFocus();
        return;
    }
    if (RdgRestaurarNovo->isChecked()) {
        const QString arquivo = escolheArquivoRestauracao ? escolheArquivoRestauracao() : QString();
        if (arquivo.isEmpty()) return;
        const QString destino = escolheNovoBanco ? escolheNovoBanco(SugestaoNovoBanco()) : QString();
        if (destino.isEmpty()) return;
        logica_->RestauraEmNovoArquivo(arquivo, destino);
        return;
    }
    const QString arquivo = escolheArquivoBackup ? escolheArquivoBackup(SugestaoBackup()) : QString();
    if (arquivo.isEmpty()) return;
    logica_->Backup(arquivo);
}

QString TFrmBackup::SugestaoBackup() const {
    // A local database: the user's documents folder, never the program's
    // working folder. A server writes on its own disk: the name alone.
    const QString nome = TBackupBanco::NomePadrao(agora());
    return BackupFirebird::local(dm_.parametros().banco.toStdString()) ? PastaDocumentos() + QLatin1Char('/') + nome
                                                                        : nome;
}

QString TFrmBackup::SugestaoNovoBanco() const {
    // Beside the working database, named after it and the moment.
    const QString banco = dm_.parametros().banco;
    const QString caminho = QString::fromStdString(BackupFirebird::caminhoDe(banco.toStdString()));
    const QFileInfo fi(caminho);
    const QString nome = fi.completeBaseName() + QStringLiteral("_restaurado_") +
                         agora().toString(QStringLiteral("dd_MM_yyyy-hh_mm")) + QStringLiteral(".fdb");
    return BackupFirebird::local(banco.toStdString()) ? fi.dir().filePath(nome) : nome;
}

void TFrmBackup::BtnConfirmarClick() {
    if (!TBackupBanco::ConfirmacaoValida(edt_comando->text())) return;
    PnlAviso->hide();
    const QString arquivo = escolheArquivoRestauracao ? escolheArquivoRestauracao() : QString();
    if (arquivo.isEmpty()) return;
    logica_->Restaura(arquivo);
}

}  // namespace zorv

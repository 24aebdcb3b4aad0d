#include "frm_principal_base.h"

#include "inicio_programa.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorv {

QString TituloPrincipal(const QString& nomeRevenda, const QString& versao, int build) {
    QString t = nomeRevenda.trimmed() + QStringLiteral(" Folha ") + versao;
    if (build > 0) t += QStringLiteral(" (") + QString::number(build) + QLatin1Char(')');
    return t.trimmed();
}

namespace {

const QLocale& ptBR() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

const QColor kPrata(0xC0, 0xC0, 0xC0);
const QColor kCinza(0x80, 0x80, 0x80);

// One month: title, day names and days; returns the y below the last row.
int desenhaMes(QPainter& p, int x, int y, const QDate& primeiro, const QDate& hoje, int pontos, int passoX, int passoY) {
    QFont f(QStringLiteral("Arial"), pontos);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kPrata);
    const QFontMetrics fm(f);
    p.drawText(x, y + fm.ascent(), ptBR().toString(primeiro, QStringLiteral("MMMM, yyyy")).toUpper());
    y += fm.height() + 4;
    f.setBold(false);
    p.setFont(f);
    const QFontMetrics fm2(f);
    // Sunday first.
    for (int i = 0; i < 7; ++i) {
        const int diaQt = i == 0 ? 7 : i;
        // The small months have room for the initial only.
        const QString curto = ptBR().dayName(diaQt, QLocale::ShortFormat);
        const QString nome = passoX < 20 ? curto.left(1).toUpper() : curto.left(3);
        p.drawText(QRect(x + i * passoX, y, passoX, fm2.height()), Qt::AlignLeft | Qt::AlignVCenter, nome);
    }
    y += passoY;
    const int dias = primeiro.daysInMonth();
    for (int d = 1; d <= dias; ++d) {
        const QDate data(primeiro.year(), primeiro.month(), d);
        const int coluna = data.dayOfWeek() % 7;  // Sunday 0
        if (coluna == 0 && d != 1) y += passoY;
        const QRect r(x + coluna * passoX, y, fm2.horizontalAdvance(QStringLiteral("00")) + 4, fm2.height());
        if (data == hoje) {
            p.fillRect(r, kCinza);
            p.setPen(Qt::white);
        } else {
            p.setPen(kPrata);
        }
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString::number(d));
    }
    return y + passoY;
}

}  // namespace

// ---- Start page ---------------------------------------------------------------

TPainelInicio::TPainelInicio(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PnlPrincipal"));
    setAutoFillBackground(true);
}

void TPainelInicio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QDate h = hoje.isValid() ? hoje : QDate::currentDate();
    const QDate primeiro(h.year(), h.month(), 1);
    desenhaMes(p, 30, 30, primeiro, h, 10, 30, 25);
    int y = 30;
    for (int i = 1; i <= 2; ++i) y = desenhaMes(p, 250, y, primeiro.addMonths(i), h, 7, 15, 10) + 30;

    QFont grande(QStringLiteral("Arial"), 18);
    grande.setBold(true);
    p.setFont(grande);
    p.setPen(kPrata);
    p.drawText(30, height() - 100, QStringLiteral("Corvanta Zederare"));
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.drawText(30, height() - 50, QStringLiteral("F3 = Pesquisa menu"));
}

// ---- Frame ----------------------------------------------------------------

TFrmPrincipalBase::TFrmPrincipalBase(const QString& pastaPrograma, QWidget* parent)
    : QMainWindow(parent), pasta_(pastaPrograma.isEmpty() ? PastaPrograma() : pastaPrograma) {
    if (!pasta_.endsWith(QLatin1Char('/'))) pasta_ += QLatin1Char('/');
    // "/at" forces the update check.
    vForcaAtualizacao = TemParametro(QCoreApplication::arguments(), QStringLiteral("/at"));
    GravaEmulacaoNavegador(2, QCoreApplication::applicationFilePath());
    revenda_ = CarregaRevenda(pasta_, 7);
    vRevenda = revenda_.vRevenda;
    vNomeRevenda = revenda_.vNomeRevenda;

    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    iniciaPrograma = [](const QString& programa, const QStringList& argumentos, const QString& pasta) {
        return QProcess::startDetached(programa, argumentos, pasta);
    };

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    areaSuperior_ = new QVBoxLayout;
    areaSuperior_->setSpacing(0);
    v->addLayout(areaSuperior_);

    PcPrincipal = new QTabWidget(central);
    PcPrincipal->setObjectName(QStringLiteral("PcPrincipal"));
    PcPrincipal->setTabPosition(QTabWidget::South);

    // Start page: the painted calendar and, at the right, the links that
    // stand for the maker's embedded pages.
    ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    auto* h1 = new QHBoxLayout(ts1);
    h1->setContentsMargins(0, 0, 0, 0);
    PnlPrincipal = new TPainelInicio(ts1);
    h1->addWidget(PnlPrincipal, 1);
    PnlWebBrowser = new QWidget(ts1);
    PnlWebBrowser->setObjectName(QStringLiteral("PnlWebBrowser"));
    PnlWebBrowser->setFixedWidth(180);
    auto* lado = new QVBoxLayout(PnlWebBrowser);
    const auto link = [this](QWidget* pai, const QString& nome, const QString& texto, std::function<QString()> endereco) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { color: #1a5fb4; text-decoration: underline; text-align: left; }"));
        connect(b, &QPushButton::clicked, this, [this, endereco] { abreEndereco(QUrl(endereco())); });
        return b;
    };
    lado->addWidget(link(PnlWebBrowser, QStringLiteral("lnkInicio"), QStringLiteral("Novidades e avisos"),
                         [this] { return revenda_.paginaInicio; }));
    lado->addWidget(link(PnlWebBrowser, QStringLiteral("lnkSite"), QStringLiteral("Site Corvanta"),
                         [this] { return revenda_.site(); }));
    lado->addStretch();
    h1->addWidget(PnlWebBrowser);

    // The reseller's page: its logo and a bottom bar.
    TsRevenda = new QWidget;
    TsRevenda->setObjectName(QStringLiteral("TsRevenda"));
    auto* vr = new QVBoxLayout(TsRevenda);
    vr->setContentsMargins(0, 0, 0, 0);
    ImgLogo = new QLabel(TsRevenda);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setAlignment(Qt::AlignCenter);
    ImgLogo->setMinimumSize(1, 1);
    vr->addWidget(ImgLogo, 1);
    auto* barra = new QWidget(TsRevenda);
    auto* hb = new QHBoxLayout(barra);
    hb->addWidget(new QLabel(QStringLiteral(" F3 = Pesquisa Menu"), barra));
    hb->addStretch();
    hb->addWidget(new QLabel(QStringLiteral("Corvanta Zederare "), barra));
    vr->addWidget(barra);

    // "Área de trabalho": a link to the page in the user's browser.
    ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    auto* v2 = new QVBoxLayout(ts2);
    v2->addWidget(link(ts2, QStringLiteral("lnkDesktop"), QStringLiteral("Abrir a área de trabalho no navegador"),
                       [this] { return revenda_.paginaDesktop; }));
    v2->addStretch();

    PcPrincipal->addTab(ts1, QStringLiteral("Principal"));
    PcPrincipal->addTab(TsRevenda, QStringLiteral("Principal"));
    PcPrincipal->addTab(ts2, QStringLiteral("Área de trabalho"));
    v->addWidget(PcPrincipal, 1);
    setCentralWidget(central);

    // Status bar: the backup sentence at the left, a right-aligned panel.
    StatusPainel0 = new QLabel(this);
    StatusPainel0->setObjectName(QStringLiteral("StatusPainel0"));
    StatusPainel1 = new QLabel(this);
    StatusPainel1->setObjectName(QStringLiteral("StatusPainel1"));
    StatusPainel1->setFixedWidth(150);
    StatusPainel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(StatusPainel0, 1);
    statusBar()->addPermanentWidget(StatusPainel1);
    statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(statusBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu m(this);
        QAction* d1 = m.addAction(QStringLiteral("Data e hora do executável"));
        d1->setObjectName(QStringLiteral("d1"));
        if (m.exec(statusBar()->mapToGlobal(pos)) == d1) mostraDataExecutavel();
    });

    // Menu search panel (F3), hidden until asked for.
    PnlPesquisaMenu = new QFrame(this);
    PnlPesquisaMenu->setObjectName(QStringLiteral("PnlPesquisaMenu"));
    PnlPesquisaMenu->setFrameShape(QFrame::StyledPanel);
    PnlPesquisaMenu->setAutoFillBackground(true);
    QPalette pal = PnlPesquisaMenu->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    PnlPesquisaMenu->setPalette(pal);
    auto* vp = new QVBoxLayout(PnlPesquisaMenu);
    auto* hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Pesquisa"), PnlPesquisaMenu));
    EdtPesquisaMenu = new QLineEdit(PnlPesquisaMenu);
    EdtPesquisaMenu->setObjectName(QStringLiteral("EdtPesquisaMenu"));
    EdtPesquisaMenu->setToolTip(QStringLiteral("Selecionar (ENTER)"));
    hp->addWidget(EdtPesquisaMenu, 1);
    BtSairPesquisa = new QPushButton(QStringLiteral("Sair"), PnlPesquisaMenu);
    BtSairPesquisa->setToolTip(QStringLiteral("Sair (ESC)"));
    hp->addWidget(BtSairPesquisa);
    vp->addLayout(hp);
    LstPesquisaMenu = new QListWidget(PnlPesquisaMenu);
    LstPesquisaMenu->setObjectName(QStringLiteral("LstPesquisaMenu"));
    LstPesquisaMenu->setAlternatingRowColors(true);
    LstPesquisaMenu->setFixedHeight(7 * 2 * LstPesquisaMenu->fontMetrics().height() + 24);
    vp->addWidget(LstPesquisaMenu);
    for (const char* t : {"Utilize ENTER ou DUPLO CLICK no item para selecionar",
                          "Utilize setas para cima e para baixo para movimentar", "Utilize ESC para sair"})
        vp->addWidget(new QLabel(QString::fromUtf8(t), PnlPesquisaMenu));
    PnlPesquisaMenu->resize(520, PnlPesquisaMenu->sizeHint().height());
    PnlPesquisaMenu->hide();
    connect(EdtPesquisaMenu, &QLineEdit::textChanged, this, &TFrmPrincipalBase::filtraPesquisa);
    connect(LstPesquisaMenu, &QListWidget::itemDoubleClicked, this, [this] { selecionaPesquisa(); });
    connect(BtSairPesquisa, &QPushButton::clicked, this, &TFrmPrincipalBase::FechaPesquisaMenu);
    EdtPesquisaMenu->installEventFilter(this);
    LstPesquisaMenu->installEventFilter(this);

    aplicaMarca();
}

void TFrmPrincipalBase::aplicaMarca() {
    const int iRevenda = PcPrincipal->indexOf(TsRevenda);
    const int iInicio = PcPrincipal->indexOf(ts1);
    if (revenda_.mostraLogo) {
        QPixmap logo(revenda_.logo);
        if (!logo.isNull()) ImgLogo->setPixmap(logo.scaled(800, 500, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        PcPrincipal->setTabVisible(iRevenda, true);
        PcPrincipal->setTabVisible(iInicio, false);
        PcPrincipal->setCurrentIndex(iRevenda);
    } else {
        PcPrincipal->setTabVisible(iRevenda, false);
        PcPrincipal->setTabVisible(iInicio, true);
        PcPrincipal->setCurrentIndex(iInicio);
    }
    // The reseller's own icon, when it has one; the program's otherwise.
    QApplication::setWindowIcon(revenda_.icone.isEmpty() ? IconePrograma(QStringLiteral("folha")) : QIcon(revenda_.icone));
}

void TFrmPrincipalBase::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!marcaAplicada_) {
        marcaAplicada_ = true;
        aplicaMarca();
    }
}

void TFrmPrincipalBase::closeEvent(QCloseEvent* e) {
    if (!fechaSemPerguntar && !Confirma(QStringLiteral("Deseja finalizar o sistema?"))) {
        e->ignore();
        return;
    }
    aoFechar();
    e->accept();
}

void TFrmPrincipalBase::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (PnlPesquisaMenu->isVisible()) posicionaPesquisa();
}

// ---- Menu search ------------------------------------------------------------

void TFrmPrincipalBase::MostraPesquisaMenu(const QList<ItemPesquisaMenu>& itens) {
    pesquisa_.Carrega(itens);
    EdtPesquisaMenu->blockSignals(true);
    EdtPesquisaMenu->clear();
    EdtPesquisaMenu->blockSignals(false);
    filtraPesquisa(QString());
    posicionaPesquisa();
    PnlPesquisaMenu->show();
    PnlPesquisaMenu->raise();
    EdtPesquisaMenu->setFocus();
}

void TFrmPrincipalBase::posicionaPesquisa() {
    // 250 pixels from the top, centred.
    const int x = std::max(0, (width() - PnlPesquisaMenu->width()) / 2);
    PnlPesquisaMenu->move(x, std::min(250, std::max(0, height() - PnlPesquisaMenu->height())));
}

void TFrmPrincipalBase::FechaPesquisaMenu() { PnlPesquisaMenu->hide(); }

void TFrmPrincipalBase::filtraPesquisa(const QString& texto) {
    pesquisa_.Filtra(texto);
    LstPesquisaMenu->clear();
    for (const ItemPesquisaMenu& i : pesquisa_.Visiveis()) {
        auto* it = new QListWidgetItem(i.item + QLatin1Char('\n') + i.categoria +
                                           (i.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + i.complemento),
                                       LstPesquisaMenu);
        it->setData(Qt::UserRole, i.acao);
    }
    if (LstPesquisaMenu->count() > 0) LstPesquisaMenu->setCurrentRow(0);
}

void TFrmPrincipalBase::selecionaPesquisa() {
    QListWidgetItem* it = LstPesquisaMenu->currentItem();
    if (!it) return;
    const QString nome = it->data(Qt::UserRole).toString();
    FechaPesquisaMenu();
    ExecutaAcaoPorNome(nome);
}

bool TFrmPrincipalBase::eventFilter(QObject* o, QEvent* e) {
    if ((o == EdtPesquisaMenu || o == LstPesquisaMenu) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const int n = LstPesquisaMenu->count();
        const int atual = LstPesquisaMenu->currentRow();
        int passo = 0;
        switch (tecla) {
        case Qt::Key_Down: passo = 1; break;
        case Qt::Key_Up: passo = -1; break;
        case Qt::Key_PageDown: passo = 10; break;
        case Qt::Key_PageUp: passo = -10; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: selecionaPesquisa(); return true;
        case Qt::Key_Escape: FechaPesquisaMenu(); return true;
        default: return QMainWindow::eventFilter(o, e);
        }
        if (n > 0) LstPesquisaMenu->setCurrentRow(std::clamp(atual + passo, 0, n - 1));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

bool TFrmPrincipalBase::ExecutaAcaoPorNome(const QString& nome) {
    for (QAction* a : findChildren<QAction*>()) {
        if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0) {
            a->trigger();
            return true;
        }
    }
    return false;
}

// ---- Support ----------------------------------------------------------------

void TFrmPrincipalBase::SuporteRemoto() {
    QString programa;
    QStringList argumentos;
    if (!revenda_.enderecos.comandoRemoto.trimmed().isEmpty()) {
        argumentos = QProcess::splitCommand(revenda_.enderecos.comandoRemoto);
        if (!argumentos.isEmpty()) programa = argumentos.takeFirst();
    } else {
        programa = PastaProgramasX86() + QStringLiteral("Corvanta SQL/Zederare/suporte remoto");
    }
    const QFileInfo fi(programa);
    if (!programa.isEmpty() && fi.exists()) {
        if (!iniciaPrograma(fi.absoluteFilePath(), argumentos, fi.absolutePath()))
            MostraInformacao(QStringLiteral("Erro ao executar o suporte remoto, favor entrar em contato com a Corvanta"));
        return;
    }
    if (mensageiro().pergunta(QStringLiteral("Confirmação"),
                              QStringLiteral("O suporte remoto não está instalado,\r\ndeseja instalar agora?"), true))
        abreEndereco(QUrl(revenda_.enderecos.instaladorRemoto));
}

void TFrmPrincipalBase::mostraDataExecutavel() {
    MostraAviso(DataHoraArquivo(QCoreApplication::applicationFilePath()));
}

// ---- Settings holder ----------------------------------------------------------

TConfiguracaoRevenda::TConfiguracaoRevenda(const QString& pastaPrograma) {
    setObjectName(QStringLiteral("FrmConfiguracao"));
    QString pasta = pastaPrograma.isEmpty() ? PastaPrograma() : pastaPrograma;
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    c_ = CarregaRevenda(pasta, 7);
    DefineRevendaAtual(c_);
}

}  // namespace zorv

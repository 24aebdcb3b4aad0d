#include "frm_preview.h"

#include "exportacao.h"
#include "frm_email.h"
#include "motor_layout.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace zorv {

namespace {
// The screen the window will open on: its owner's, else the primary one.
const QScreen* telaDe(const QWidget* dono) {
    if (dono && dono->screen()) return dono->screen();
    return QGuiApplication::primaryScreen();
}
}  // namespace

namespace {
// The save dialog, wide enough for its file list's name, type and date
// columns to show whole.
QString escolheArquivo(QWidget* dono, const QString& titulo, const QString& nome, const QString& filtro) {
    QFileDialog dialogo(dono, titulo, nome, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.resize(TamanhoInicialPreview(QSize(900, 560), telaDe(dono)));
    // The modification date takes the room the wider window gives.
    for (QTreeView* lista : dialogo.findChildren<QTreeView*>()) lista->header()->setStretchLastSection(true);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}
}  // namespace

QSize TamanhoInicialPreview(const QSize& desejado, const QScreen* tela) {
    if (!tela) return desejado;
    // Room for the window manager's title bar and borders, so that the
    // status line at the bottom stays on the screen.
    const QRect area = tela->availableGeometry();
    return desejado.boundedTo(QSize(area.width() - 16, area.height() - 40)).expandedTo(QSize(320, 240));
}

// Draws one page of the report at the preview's zoom.
class VistaPagina : public QWidget {
public:
    explicit VistaPagina(const rel::DocumentoPreparado& d, QWidget* pai) : QWidget(pai), d_(d) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setBackgroundRole(QPalette::Dark);
    }
    void define(int pagina, double zoom, std::vector<int> realces) {
        pagina_ = pagina;
        zoom_ = zoom;
        realces_ = std::move(realces);
        setFixedSize(tamanho());
        update();
    }
    // Device pixels per layout unit.
    double escala() const { return zoom_ * logicalDpiX() / (25.4 * rel::kUnidadesPorMm); }
    QSize tamanho() const {
        if (pagina_ < 0 || pagina_ >= static_cast<int>(d_.paginas.size())) return {200, 200};
        const auto& p = d_.paginas[static_cast<size_t>(pagina_)];
        return QSize(static_cast<int>(std::ceil(p.largura * escala())) + 2 * kBorda,
                     static_cast<int>(std::ceil(p.altura * escala())) + 2 * kBorda);
    }
    static constexpr int kBorda = 12;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (pagina_ < 0 || pagina_ >= static_cast<int>(d_.paginas.size())) return;
        const auto& pg = d_.paginas[static_cast<size_t>(pagina_)];
        const QRectF folha(kBorda, kBorda, pg.largura * escala(), pg.altura * escala());
        p.fillRect(folha.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(folha, Qt::white);
        p.translate(kBorda, kBorda);
        p.setClipRect(QRectF(0, 0, folha.width(), folha.height()));
        rel::DesenhaPagina(p, d_, pagina_, escala(), realces_);
    }

private:
    const rel::DocumentoPreparado& d_;
    int pagina_ = 0;
    double zoom_ = 1.0;
    std::vector<int> realces_;
};

TFrmPreview::TFrmPreview(TRelatorios& host, QWidget* parent) : QDialog(parent), host_(host) {
    const auto& doc = host_.Paginas();
    setWindowTitle(doc.titulo.isEmpty() ? QStringLiteral("Visualização") : QStringLiteral("Visualização - ") + doc.titulo);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    resize(TamanhoInicialPreview(QSize(1060, 760), telaDe(parent)));

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acImprimir = barra->addAction(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Imprimir"), this, &TFrmPreview::Imprime);
    acImprimir->setShortcut(QKeySequence::Print);
    acPagina = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Página"), this,
                                &TFrmPreview::ConfiguraPagina);
    acPagina->setToolTip(QStringLiteral("Configurar página"));
    // Icon only: the tool bar has no room left for another caption.
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(acPagina))) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    acSalvar = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Salvar PDF"), this, &TFrmPreview::SalvaPdf);
    acSalvar->setShortcut(QKeySequence::Save);

    auto* menuExportar = new QMenu(this);
    menuExportar->addAction(QStringLiteral("PDF..."), this, [this] { Exporta(rel::FormatoExportacao::Pdf); });
    menuExportar->addAction(QStringLiteral("Planilha (XLSX)..."), this, [this] { Exporta(rel::FormatoExportacao::Xlsx); });
    menuExportar->addAction(QStringLiteral("Planilha (CSV)..."), this, [this] { Exporta(rel::FormatoExportacao::Csv); });
    menuExportar->addAction(QStringLiteral("Documento RTF..."), this, [this] { Exporta(rel::FormatoExportacao::Rtf); });
    menuExportar->addAction(QStringLiteral("Texto (matricial)..."), this, [this] { Exporta(rel::FormatoExportacao::Texto); });
    auto* btnExportar = new QToolButton(this);
    btnExportar->setText(QStringLiteral("Exportar"));
    btnExportar->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    btnExportar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnExportar->setPopupMode(QToolButton::InstantPopup);
    btnExportar->setMenu(menuExportar);
    barra->addWidget(btnExportar);
    acEmail = barra->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("E-mail"), this, &TFrmPreview::Email);
    acEditar = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Editar"), this, [this] {
        if (GanchoEditar && PodeEditarModelos()) GanchoEditar(host_, this);
    });
    acEditar->setToolTip(QStringLiteral("Editar o modelo do relatório"));
    // Only for whoever may change templates: a stored template runs for
    // every user who prints it.
    acEditar->setVisible(bool(GanchoEditar) && PodeEditarModelos());
    barra->addSeparator();

    cmbZoom_ = new QComboBox(this);
    cmbZoom_->addItems({QStringLiteral("Largura da página"), QStringLiteral("Página inteira"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    barra->addWidget(cmbZoom_);
    connect(cmbZoom_, &QComboBox::activated, this, [this](int i) {
        if (i == 0) DefineAjuste(Ajuste::Largura);
        else if (i == 1) DefineAjuste(Ajuste::Pagina);
        else DefineZoom(cmbZoom_->itemText(i).chopped(1).toDouble() / 100.0);
    });
    // Zoom, pages and find: icons only.
    auto* nav = new QToolBar(this);
    nav->setToolButtonStyle(Qt::ToolButtonIconOnly);
    nav->addAction(QStringLiteral("−"), this, [this] { DefineZoom(std::max(0.1, zoom_ / 1.25)); })->setToolTip(QStringLiteral("Reduzir"));
    nav->addAction(QStringLiteral("+"), this, [this] { DefineZoom(std::min(8.0, zoom_ * 1.25)); })->setToolTip(QStringLiteral("Ampliar"));
    nav->addSeparator();
    nav->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira página"), this, [this] { IrPara(0); });
    nav->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Página anterior"), this, [this] { IrPara(pagina_ - 1); });
    spnPagina_ = new QSpinBox(this);
    spnPagina_->setRange(1, std::max(1, TotalPaginas()));
    nav->addWidget(spnPagina_);
    lblTotal_ = new QLabel(QStringLiteral(" de %1 ").arg(TotalPaginas()), this);
    nav->addWidget(lblTotal_);
    connect(spnPagina_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != pagina_) IrPara(v - 1);
    });
    nav->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima página"), this, [this] { IrPara(pagina_ + 1); });
    nav->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última página"), this, [this] { IrPara(TotalPaginas() - 1); });
    nav->addSeparator();
    auto* barraBusca = nav;

    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setPlaceholderText(QStringLiteral("Localizar"));
    edtLocalizar->setMaximumWidth(180);
    barraBusca->addWidget(edtLocalizar);
    auto localizar = [this] {
        if (!edtLocalizar->text().isEmpty() && !Localiza(edtLocalizar->text()))
            MostraAviso(QStringLiteral("Texto não encontrado: \"%1\".").arg(edtLocalizar->text()));
    };
    connect(edtLocalizar, &QLineEdit::returnPressed, this, localizar);
    barraBusca->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Localizar"), this, localizar);
    acIndice = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Índice"));
    acIndice->setCheckable(true);

    arvIndice = new QTreeWidget(this);
    arvIndice->setHeaderHidden(true);
    preencheIndice(nullptr, doc.indice);
    connect(arvIndice, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) {
        if (it) IrPara(it->data(0, Qt::UserRole).toInt());
    });
    connect(arvIndice, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        if (it) IrPara(it->data(0, Qt::UserRole).toInt());
    });

    vista_ = new VistaPagina(doc, this);
    rolagem_ = new QScrollArea(this);
    rolagem_->setWidget(vista_);
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rolagem_->setBackgroundRole(QPalette::Dark);

    divisor_ = new QSplitter(this);
    divisor_->addWidget(arvIndice);
    divisor_->addWidget(rolagem_);
    divisor_->setStretchFactor(1, 1);
    divisor_->setSizes({220, 780});
    const bool temIndice = !doc.indice.empty();
    acIndice->setEnabled(temIndice);
    acIndice->setChecked(temIndice);
    arvIndice->setVisible(temIndice);
    connect(acIndice, &QAction::toggled, arvIndice, &QWidget::setVisible);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The actions above, the zoom, pages and find below: side by side they
    // did not fit a window on a 1366-pixel screen and hid their last
    // buttons behind the tool bar's arrow.
    barra->setObjectName(QStringLiteral("barraAcoes"));
    nav->setObjectName(QStringLiteral("barraNavegacao"));
    layout->addWidget(barra);
    layout->addWidget(nav);
    layout->addWidget(divisor_, 1);
    auto* status = new QHBoxLayout;
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(lblStatus_);
    layout->addLayout(status);

    acImprimir->setEnabled(TotalPaginas() > 0);
    acPagina->setEnabled(TotalPaginas() > 0 && host_.DocumentoUnico());
    acSalvar->setEnabled(TotalPaginas() > 0);
    btnExportar->setEnabled(TotalPaginas() > 0);
    acEmail->setEnabled(TotalPaginas() > 0);
    aplicaAjuste();
    atualiza();
}

int TFrmPreview::TotalPaginas() const { return static_cast<int>(host_.Paginas().paginas.size()); }

void TFrmPreview::preencheIndice(QTreeWidgetItem* pai, const std::vector<rel::EntradaIndice>& entradas) {
    for (const auto& e : entradas) {
        auto* it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvIndice);
        it->setText(0, e.texto);
        it->setData(0, Qt::UserRole, e.pagina);
        preencheIndice(it, e.filhos);
    }
}

void TFrmPreview::IrPara(int pagina) {
    if (TotalPaginas() == 0) return;
    pagina_ = std::clamp(pagina, 0, TotalPaginas() - 1);
    atualiza();
    rolagem_->verticalScrollBar()->setValue(0);
}

void TFrmPreview::DefineZoom(double zoom) {
    ajuste_ = Ajuste::Nenhum;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    const int i = cmbZoom_->findText(QStringLiteral("%1%").arg(std::lround(zoom_ * 100)));
    const QSignalBlocker b(cmbZoom_);
    if (i >= 0) cmbZoom_->setCurrentIndex(i);
    atualiza();
}

void TFrmPreview::DefineAjuste(Ajuste a) {
    ajuste_ = a;
    const QSignalBlocker b(cmbZoom_);
    if (a != Ajuste::Nenhum) cmbZoom_->setCurrentIndex(a == Ajuste::Largura ? 0 : 1);
    aplicaAjuste();
    atualiza();
}

void TFrmPreview::aplicaAjuste() {
    if (ajuste_ == Ajuste::Nenhum || TotalPaginas() == 0) return;
    const auto& pg = host_.Paginas().paginas[static_cast<size_t>(pagina_)];
    const double porUnidade = logicalDpiX() / (25.4 * rel::kUnidadesPorMm);
    // The area without scroll bars; a page taller than it at the fitting
    // width brings the vertical bar, whose width is then left out.
    QSize area = rolagem_->maximumViewportSize() - QSize(2 * VistaPagina::kBorda + 4, 2 * VistaPagina::kBorda + 4);
    double z = area.width() / (pg.largura * porUnidade);
    if (ajuste_ == Ajuste::Pagina) z = std::min(z, area.height() / (pg.altura * porUnidade));
    else if (pg.altura * porUnidade * z > area.height()) {
        area.rwidth() -= rolagem_->verticalScrollBar()->sizeHint().width();
        z = area.width() / (pg.largura * porUnidade);
    }
    zoom_ = std::clamp(z, 0.1, 8.0);
}

void TFrmPreview::atualiza() {
    std::vector<int> realces;
    if (buscaItem_ >= 0 && buscaPagina_ == pagina_) realces.push_back(buscaItem_);
    vista_->define(pagina_, zoom_, realces);
    const QSignalBlocker b(spnPagina_);
    spnPagina_->setValue(pagina_ + 1);
    lblStatus_->setText(TotalPaginas() ? QStringLiteral("Página %1 de %2    Zoom %3%")
                                             .arg(pagina_ + 1)
                                             .arg(TotalPaginas())
                                             .arg(std::lround(zoom_ * 100))
                                       : QStringLiteral("Nenhuma página"));
}

void TFrmPreview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The page area has its real size only once the window is shown: the
    // fitting zoom is computed again now, or it would follow the default
    // size of a widget not laid out yet.
    if (ajuste_ != Ajuste::Nenhum && vista_) {
        layout()->activate();
        aplicaAjuste();
        atualiza();
    }
}

void TFrmPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (ajuste_ != Ajuste::Nenhum && vista_) {
        aplicaAjuste();
        atualiza();
    }
}

void TFrmPreview::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: IrPara(pagina_ + 1); return;
    case Qt::Key_PageUp: IrPara(pagina_ - 1); return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) { IrPara(0); return; }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) { IrPara(TotalPaginas() - 1); return; }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (edtLocalizar->hasFocus()) return;  // handled by the edit
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmPreview::Localiza(const QString& texto) {
    const auto& paginas = host_.Paginas().paginas;
    if (texto.isEmpty() || paginas.empty()) return false;
    int p = pagina_, i = -1;
    if (texto.compare(ultimaBusca_, Qt::CaseInsensitive) == 0 && buscaItem_ >= 0) {
        p = buscaPagina_;
        i = buscaItem_;
    }
    ultimaBusca_ = texto;
    const int n = static_cast<int>(paginas.size());
    for (int volta = 0; volta <= n; ++volta) {
        const auto& itens = paginas[static_cast<size_t>(p)].itens;
        for (int k = i + 1; k < static_cast<int>(itens.size()); ++k) {
            if (itens[static_cast<size_t>(k)].tipo == rel::TipoItem::Texto &&
                itens[static_cast<size_t>(k)].texto.contains(texto, Qt::CaseInsensitive)) {
                buscaPagina_ = p;
                buscaItem_ = k;
                pagina_ = p;
                atualiza();
                const auto& it = itens[static_cast<size_t>(k)];
                rolagem_->ensureVisible(static_cast<int>(it.x * vista_->escala()) + VistaPagina::kBorda,
                                        static_cast<int>(it.y * vista_->escala()) + VistaPagina::kBorda, 50, 80);
                return true;
            }
        }
        p = (p + 1) % n;
        i = -1;
    }
    buscaItem_ = -1;
    atualiza();
    return false;
}

QString TFrmPreview::nomePadrao(const QString& extensao) const {
    QString nome = host_.NomeArquivoPdf;
    if (nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) nome.chop(4);
    // A folder that does not exist would send the dialog to the current
    // one (the program's).
    const QString pasta = PastaDocumentos();
    QDir().mkpath(pasta);
    return QDir(pasta).filePath(nome + QLatin1Char('.') + extensao);
}

void TFrmPreview::Imprime() {
    const auto& doc = host_.Paginas();
    if (doc.paginas.empty()) return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(doc.titulo);
    impressora.setFullPage(true);
    const auto& p0 = doc.paginas.front();
    const double w = p0.largura / rel::kUnidadesPorMm, h = p0.altura / rel::kUnidadesPorMm;
    impressora.setPageLayout(QPageLayout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter),
                                         w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPrintDialog dlg(&impressora, this);
    dlg.setWindowTitle(QStringLiteral("Imprimir"));
    dlg.setMinMax(1, TotalPaginas());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dlg.exec() != QDialog::Accepted) return;
    int de = 0, ate = TotalPaginas() - 1;
    if (impressora.printRange() == QPrinter::PageRange) {
        de = std::max(0, impressora.fromPage() - 1);
        ate = std::min(ate, impressora.toPage() - 1);
    } else if (impressora.printRange() == QPrinter::CurrentPage) {
        de = ate = pagina_;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter p;
    if (!p.begin(&impressora)) {
        QApplication::restoreOverrideCursor();
        MostraErro(QStringLiteral("Não foi possível iniciar a impressão."));
        return;
    }
    const double escala = impressora.resolution() / (25.4 * rel::kUnidadesPorMm);
    for (int i = de; i <= ate; ++i) {
        if (i > de) impressora.newPage();
        rel::DesenhaPagina(p, doc, i, escala);
    }
    p.end();
    QApplication::restoreOverrideCursor();
}

QPageLayout TFrmPreview::LayoutAtual() const {
    const rel::Pagina p = host_.PaginaAtual();
    const auto& doc = host_.Paginas();
    double w = p.largura, h = p.altura;
    if (!doc.paginas.empty()) {
        w = doc.paginas.front().largura / rel::kUnidadesPorMm;
        h = doc.paginas.front().altura / rel::kUnidadesPorMm;
    }
    return QPageLayout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter),
                       w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(p.margemEsquerda, p.margemSuperior, p.margemDireita, p.margemInferior),
                       QPageLayout::Millimeter);
}

void TFrmPreview::ConfiguraPagina() {
    if (TotalPaginas() == 0 || !host_.DocumentoUnico()) return;
    QPageLayout layout = LayoutAtual();
    if (GanchoConfigPagina) {
        if (GanchoConfigPagina(layout)) AplicaPagina(layout);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(layout);
    QPageSetupDialog dlg(&impressora, this);
    dlg.setWindowTitle(QStringLiteral("Configurar página"));
    if (dlg.exec() != QDialog::Accepted) return;
    AplicaPagina(impressora.pageLayout());
}

bool TFrmPreview::AplicaPagina(const QPageLayout& layout) {
    if (!host_.DocumentoUnico()) return false;
    const rel::Pagina anterior = host_.PaginaAtual();
    rel::Pagina p = anterior;
    const QSizeF tamanho = layout.fullRectPoints().size() * (25.4 / 72.0);
    p.largura = tamanho.width();
    p.altura = tamanho.height();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    p.margemEsquerda = m.left();
    p.margemDireita = m.right();
    p.margemSuperior = m.top();
    p.margemInferior = m.bottom();
    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto refaz = [&](const rel::Pagina& pg) {
        host_.DefinePagina(pg);
        try {
            host_.PrepareReport(true);
            return true;
        } catch (const rel::ErroRelatorio& e) {
            erro = e.mensagem();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        return false;
    };
    const bool ok = refaz(p);
    // What could not be laid out goes back to the page it had.
    if (!ok) refaz(anterior);
    QApplication::restoreOverrideCursor();
    if (!ok) MostraErro(erro);

    const auto& doc = host_.Paginas();
    spnPagina_->setRange(1, std::max(1, TotalPaginas()));
    lblTotal_->setText(QStringLiteral(" de %1 ").arg(TotalPaginas()));
    arvIndice->clear();
    preencheIndice(nullptr, doc.indice);
    buscaItem_ = -1;
    pagina_ = 0;
    aplicaAjuste();
    atualiza();
    return ok;
}

void TFrmPreview::SalvaPdf() {
    const QString arquivo =
        escolheArquivo(this, QStringLiteral("Salvar como PDF"), nomePadrao(QStringLiteral("pdf")), QStringLiteral("Arquivo PDF (*.pdf)"));
    if (arquivo.isEmpty()) return;
    try {
        rel::ExportaPdf(host_.Paginas(), arquivo);
    } catch (const rel::ErroExportacao& e) {
        MostraErro(e.mensagem());
    }
}

void TFrmPreview::Exporta(rel::FormatoExportacao formato) {
    const QString ext = rel::ExtensaoExportacao(formato);
    QString filtro;
    switch (formato) {
    case rel::FormatoExportacao::Pdf: filtro = QStringLiteral("Arquivo PDF (*.pdf)"); break;
    case rel::FormatoExportacao::Xlsx: filtro = QStringLiteral("Planilha Excel (*.xlsx)"); break;
    case rel::FormatoExportacao::Csv: filtro = QStringLiteral("Planilha CSV (*.csv)"); break;
    case rel::FormatoExportacao::Rtf: filtro = QStringLiteral("Documento RTF (*.rtf)"); break;
    case rel::FormatoExportacao::Texto: filtro = QStringLiteral("Texto (*.txt)"); break;
    }
    const QString arquivo = escolheArquivo(this, QStringLiteral("Exportar"), nomePadrao(ext), filtro);
    if (arquivo.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        rel::Exporta(host_.Paginas(), formato, arquivo);
        QApplication::restoreOverrideCursor();
    } catch (const rel::ErroExportacao& e) {
        QApplication::restoreOverrideCursor();
        MostraErro(e.mensagem());
    }
}

void TFrmPreview::Email() {
    TFrmEnviaEmail dlg(host_, this);
    dlg.exec();
}

}  // namespace zorv

#include "frm_ajustes.h"

#include "mensagens.h"
#include "sinais_encerramento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv::plenvik {

namespace {

// The green tick shown beside an adjustment that ran.
QPixmap marcaFeito() {
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x1e, 0x8e, 0x3e), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath c;
    c.moveTo(3, 9.5);
    c.lineTo(7.5, 14);
    c.lineTo(15, 4);
    g.drawPath(c);
    return p;
}

}  // namespace

TAjustes::TAjustes(OpcoesPlenvik opcoes, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ajustes"));
    setWindowTitle(QStringLiteral("Ajustes"));

    AvisosPlenvik avisos;
    avisos.status = [this](const QString& t) {
        lbStatus_->setText(t);
        QCoreApplication::processEvents();
    };
    avisos.cancelado = [this] {
        QCoreApplication::processEvents();
        // SIGTERM or SIGINT stops the adjustments like the window's close.
        return cancelar_ || SinalDeEncerramento() != 0;
    };
    plenvik_ = std::make_unique<Plenvik>(std::move(opcoes), avisos);

    const QStringList textos = {QStringLiteral("Incidências das rubricas"), QStringLiteral("Férias proporcionais"),
                                QStringLiteral("Valores negativos INSS e FGTS"),
                                QStringLiteral("Cadastro preliminar funcionários"), QStringLiteral("UF - RG")};
    auto* grade = new QGridLayout;
    grade->setColumnStretch(0, 1);
    const QPixmap feito = marcaFeito();
    for (int i = 0; i < 5; ++i) {
        caixas_[size_t(i)] = new QCheckBox(textos[i], this);
        caixas_[size_t(i)]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        caixas_[size_t(i)]->setChecked(true);
        imagens_[size_t(i)] = new QLabel(this);
        imagens_[size_t(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        imagens_[size_t(i)]->setPixmap(feito);
        imagens_[size_t(i)]->setFixedSize(feito.size());
        imagens_[size_t(i)]->setVisible(false);
        // The picture keeps its place while hidden, so nothing moves when it shows.
        QSizePolicy sp = imagens_[size_t(i)]->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        imagens_[size_t(i)]->setSizePolicy(sp);
        grade->addWidget(caixas_[size_t(i)], i, 0);
        grade->addWidget(imagens_[size_t(i)], i, 1);
    }

    label1_ = new QLabel(QStringLiteral("Local do arquivo VERBAS.DBF"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setReadOnly(true);
    bitBtn1_ = new QToolButton(this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    bitBtn1_->setToolTip(QStringLiteral("Procurar o arquivo VERBAS.DBF"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edit1_, 1);
    linhaArquivo->addWidget(bitBtn1_);

    button1_ = new QPushButton(QStringLiteral("Ajustar"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setMinimumWidth(110);
    auto* linhaBotao = new QHBoxLayout;
    linhaBotao->addStretch();
    linhaBotao->addWidget(button1_);
    linhaBotao->addStretch();

    lbStatus_ = new QLabel(this);
    lbStatus_->setObjectName(QStringLiteral("lbStatus"));
    lbStatus_->setWordWrap(true);
    lbStatus_->setMinimumHeight(2 * fontMetrics().lineSpacing() + 4);
    lbStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addSpacing(6);
    v->addWidget(label1_);
    v->addLayout(linhaArquivo);
    v->addSpacing(6);
    v->addLayout(linhaBotao);
    v->addStretch();
    v->addWidget(lbStatus_);
    resize(std::max(420, sizeHint().width()), std::max(300, sizeHint().height()));

    connect(caixas_[0], &QCheckBox::toggled, this, &TAjustes::mostraArquivo);
    connect(bitBtn1_, &QToolButton::clicked, this, &TAjustes::procurarVerbas);
    connect(button1_, &QPushButton::clicked, this, &TAjustes::clicouBotao);
}

TAjustes::~TAjustes() = default;

void TAjustes::mostraArquivo(bool visivel) {
    label1_->setVisible(visivel);
    edit1_->setVisible(visivel);
    bitBtn1_->setVisible(visivel);
}

void TAjustes::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    // After the window is on screen, as the start check's message needs it.
    QTimer::singleShot(0, this, [this] { iniciar(); });
}

Inicio TAjustes::iniciar() {
    iniciado_ = true;
    const Inicio r = plenvik_->iniciar();
    button1_->setEnabled(r == Inicio::Pronto);
    if (r == Inicio::Recusado) close();
    return r;
}

void TAjustes::closeEvent(QCloseEvent* e) {
    if (rodando_) {
        // The run stops at its next statement; the window closes then.
        cancelar_ = true;
        fecharAoFim_ = true;
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TAjustes::clicouBotao() {
    if (rodando_) {
        cancelar_ = true;
        button1_->setEnabled(false);
        return;
    }
    ajustar();
}

ResultadoAjustes TAjustes::ajustar() {
    if (rodando_ || !plenvik_->conectado()) return {};
    rodando_ = true;
    cancelar_ = false;
    button1_->setText(QStringLiteral("Cancelar"));
    SelecaoAjustes s;
    s.incidencias = caixas_[0]->isChecked();
    s.ferias = caixas_[1]->isChecked();
    s.negativos = caixas_[2]->isChecked();
    s.preliminar = caixas_[3]->isChecked();
    s.ufRg = caixas_[4]->isChecked();
    s.arquivoVerbas = edit1_->text();
    const ResultadoAjustes r = plenvik_->ajustar(s);
    for (size_t i = 0; i < r.feitos.size(); ++i)
        if (r.feitos[i]) imagens_[i]->setVisible(true);
    if (s.incidencias && !r.feitos[0] && !r.cancelado) bitBtn1_->setFocus();
    button1_->setText(QStringLiteral("Ajustar"));
    button1_->setEnabled(true);
    rodando_ = false;
    if (fecharAoFim_) close();
    return r;
}

void TAjustes::procurarVerbas() {
    QFileDialog dialogo(this, QStringLiteral("Arquivo VERBAS.DBF"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(QStringLiteral("Arquivo verbas do DOS (VERBAS.DBF)"));
    // The DOS file may be named in any case.
    dialogo.setFilter(dialogo.filter() & ~QDir::CaseSensitive);
    if (!edit1_->text().isEmpty()) dialogo.setDirectory(QFileInfo(edit1_->text()).absolutePath());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const QString escolhido = dialogo.selectedFiles().constFirst();
    if (QFileInfo(escolhido).fileName().compare(QLatin1String("VERBAS.DBF"), Qt::CaseInsensitive) != 0) {
        MostraAtencao(QStringLiteral("Arquivo incorreto! Indique o caminho do arquivo de VERBAS.DBF do sistema do DOS"));
        return;
    }
    edit1_->setText(QFileInfo(escolhido).absoluteFilePath());
}

}  // namespace zorv::plenvik

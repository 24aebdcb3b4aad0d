#include "frm_qualificacao.h"

#include "erros_banco.h"

#include "banco.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "relatorios.h"
#include "revenda.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zorv {

namespace {

// The current row of both lists: a light cream background.
const QString kEstiloGrade = QStringLiteral("QTableWidget { selection-background-color: #FFFBF0; }");

// On the current row the text keeps its own colour (red for an employee
// with a refused item), dark otherwise.
class DelegadoCorPropria : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        const QVariant cor = i.data(Qt::ForegroundRole);
        o->palette.setBrush(QPalette::HighlightedText, cor.isValid() ? cor.value<QBrush>() : QBrush(Qt::black));
    }
};

QTableWidget* NovaGrade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setStyleSheet(kEstiloGrade);
    g->setItemDelegate(new DelegadoCorPropria(g));
    return g;
}

}  // namespace

TFrmQualificacao::TFrmQualificacao(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmQualificacao"));
    setWindowTitle(QStringLiteral("Qualificação cadastral"));
    resize(1320, 680);
    auto* raiz = new QVBoxLayout(this);

    auto* divisor = new QSplitter(Qt::Horizontal, this);
    auto* esquerda = new QWidget(divisor);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    edtPesquisa = new QLineEdit(esquerda);
    edtPesquisa->setPlaceholderText(QStringLiteral("PESQUISA EMPRESA"));
    le->addWidget(edtPesquisa);
    grdEmpresas = NovaGrade(esquerda, {QStringLiteral("Empresa")});
    grdEmpresas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdEmpresas->setWordWrap(false);
    le->addWidget(grdEmpresas, 1);

    grdFuncionarios =
        NovaGrade(divisor, {QStringLiteral("Nome do Funcionário"), QStringLiteral("CPF"), QStringLiteral("PIS/NIS"),
                            QStringLiteral("Data Nasc."), QStringLiteral("Nome"), QStringLiteral("CPF"),
                            QStringLiteral("NIS"), QStringLiteral("DN")});
    auto* cab = grdFuncionarios->horizontalHeader();
    cab->setSectionResizeMode(0, QHeaderView::Stretch);
    const int larguras[] = {0, 110, 105, 85, 62, 62, 62, 62};
    for (int c = 1; c < 8; ++c) grdFuncionarios->setColumnWidth(c, larguras[c]);
    divisor->addWidget(esquerda);
    divisor->addWidget(grdFuncionarios);
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({430, 890});
    raiz->addWidget(divisor, 1);

    gbHistorico = new QGroupBox(QStringLiteral(" Histórico do retorno "), this);
    auto* lh = new QVBoxLayout(gbHistorico);
    memHistorico = new QPlainTextEdit(gbHistorico);
    memHistorico->setReadOnly(true);
    memHistorico->setFixedHeight(90);
    lh->addWidget(memHistorico);
    gbHistorico->setVisible(false);
    raiz->addWidget(gbHistorico);

    pnlArquivo = new QWidget(this);
    auto* la = new QHBoxLayout(pnlArquivo);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(new QLabel(QStringLiteral("Arquivo gerado"), pnlArquivo));
    edtArquivo = new QLineEdit(pnlArquivo);
    edtArquivo->setReadOnly(true);
    la->addWidget(edtArquivo, 1);
    btnAbrirArquivo = new QPushButton(QStringLiteral(" Abrir arquivo   gerado"), pnlArquivo);
    la->addWidget(btnAbrirArquivo);
    pnlArquivo->setVisible(false);
    raiz->addWidget(pnlArquivo);

    auto* botoes = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("Gerar arquivo"), this);
    btnImportar = new QPushButton(QStringLiteral("Importar retorno"), this);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar inválido"), this);
    btnFiltrar->setVisible(false);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSite = new QPushButton(QStringLiteral("Site e-social"), this);
    btnAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btnGerar, btnImportar, btnFiltrar, btnRelatorio}) botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton* b : {btnSite, btnAjuda, btnFechar}) botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Each address is a setting; a blank one leaves its button off.
    const EnderecosSistema& enderecos = RevendaAtual().enderecos;
    btnSite->setEnabled(!enderecos.siteQualificacao.trimmed().isEmpty());
    btnAjuda->setEnabled(!enderecos.ajudaQualificacao.trimmed().isEmpty());

    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importar retorno"), QString(),
                                            QStringLiteral("Arquivos de retorno (*.TXT *.txt);;Todos os arquivos (*)"));
    };
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    copiaTexto = [](const QString& t) {
        if (QClipboard* c = QApplication::clipboard()) c->setText(t);
    };

    connect(btnGerar, &QPushButton::clicked, this, [this] { GerarArquivoClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { ImportarRetornoClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { FiltrarClick(); });
    connect(btnAbrirArquivo, &QPushButton::clicked, this, [this] { AbrirArquivoClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { RelatorioClick(); });
    connect(btnSite, &QPushButton::clicked, this, [this] { SiteClick(); });
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdEmpresas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!carregando_ && regras && linha >= 0 && linha != regras->EstabelecimentoAtual())
            vaiParaEstabelecimento(linha);
    });
    connect(grdEmpresas, &QTableWidget::cellDoubleClicked, this, [this](int linha) { EmpresaDuploClique(linha); });
    connect(grdFuncionarios, &QTableWidget::cellDoubleClicked, this,
            [this](int linha) { FuncionarioDuploClique(linha); });
    connect(grdFuncionarios, &QTableWidget::currentCellChanged, this, [this] { mostraHistorico(); });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) { PesquisaEmpresa(t); });
}

TFrmQualificacao::~TFrmQualificacao() = default;

void TFrmQualificacao::Prepara() {
    regras = std::make_unique<QualificacaoCadastral>(pConexao, pMovimento);
    try {
        regras->CarregaEstabelecimentos();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    mostraEmpresas();
    vaiParaEstabelecimento(regras->IndiceFilial(pFilial));
}

int TFrmQualificacao::Executar() {
    Prepara();
    exec();
    return 0;
}

void TFrmQualificacao::mostraEmpresas() {
    carregando_ = true;
    const auto& lista = regras->Estabelecimentos();
    grdEmpresas->setRowCount(static_cast<int>(lista.size()));
    for (int i = 0; i < static_cast<int>(lista.size()); ++i)
        grdEmpresas->setItem(i, 0, new QTableWidgetItem(lista[i].nome));
    carregando_ = false;
}

void TFrmQualificacao::vaiParaEstabelecimento(int indice) {
    try {
        regras->CarregaFuncionarios(indice);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    carregando_ = true;
    if (indice >= 0) grdEmpresas->setCurrentCell(indice, 0);
    carregando_ = false;
    btnFiltrar->setText(QStringLiteral("Filtrar inválido"));
    mostraFuncionarios();
}

int TFrmQualificacao::FuncionarioDaLinha(int linha) const {
    if (!regras) return -1;
    const auto visiveis = regras->Visiveis();
    return (linha >= 0 && linha < static_cast<int>(visiveis.size())) ? visiveis[linha] : -1;
}

void TFrmQualificacao::mostraFuncionarios(int funcionarioAtual) {
    const auto& lista = regras->Funcionarios();
    const auto visiveis = regras->Visiveis();
    grdFuncionarios->setRowCount(static_cast<int>(visiveis.size()));
    int linhaAtual = visiveis.empty() ? -1 : 0;
    for (int l = 0; l < static_cast<int>(visiveis.size()); ++l) {
        const auto& f = lista[visiveis[l]];
        if (visiveis[l] == funcionarioAtual) linhaAtual = l;
        const QString textos[] = {f.nome,    f.cpf,    f.pis,    f.nascimento.toString(QStringLiteral("dd/MM/yyyy")),
                                  f.retNome, f.retCpf, f.retNis, f.retDn};
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (f.algumInvalido()) item->setForeground(Qt::red);
            grdFuncionarios->setItem(l, c, item);
        }
    }
    if (linhaAtual >= 0) grdFuncionarios->setCurrentCell(linhaAtual, 0);
    mostraHistorico();
}

void TFrmQualificacao::mostraHistorico() {
    const int f = FuncionarioDaLinha(grdFuncionarios->currentRow());
    memHistorico->setPlainText(
        f >= 0 ? QString(regras->Funcionarios()[f].retObs).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
               : QString());
}

void TFrmQualificacao::GerarArquivoClick() {
    if (!regras) return;
    edtArquivo->clear();
    pnlArquivo->setVisible(true);
    const int atual = FuncionarioDaLinha(grdFuncionarios->currentRow());
    int invalido = -1;
    const QString arquivo = regras->GerarArquivo(&invalido);
    if (invalido >= 0) {
        // The employee to fix becomes the current row.
        mostraFuncionarios(invalido);
        grdFuncionarios->setFocus();
        return;
    }
    if (arquivo.isEmpty()) return;
    edtArquivo->setText(QDir::toNativeSeparators(arquivo));
    edtArquivo->setToolTip(edtArquivo->text());
    if (copiaTexto) copiaTexto(QDir::toNativeSeparators(arquivo));
    mostraFuncionarios(atual);
}

void TFrmQualificacao::ImportarRetornoClick() {
    if (!regras) return;
    edtArquivo->clear();
    pnlArquivo->setVisible(true);
    const QString escolhido = escolheArquivo ? escolheArquivo() : QString();
    QString copia;
    try {
        copia = regras->ImportarRetorno(escolhido);
    } catch (const ErroBanco&) {
        return;
    }
    if (copia.isEmpty()) return;
    edtArquivo->setText(QDir::toNativeSeparators(copia));
    edtArquivo->setToolTip(edtArquivo->text());
    btnFiltrar->setText(QStringLiteral("Filtrar inválido"));
    btnFiltrar->setVisible(true);
    gbHistorico->setVisible(true);
    mostraFuncionarios();
}

void TFrmQualificacao::FiltrarClick() {
    if (!regras) return;
    const bool filtrar = !btnFiltrar->text().contains(QLatin1String("todos"));
    const int atual = FuncionarioDaLinha(grdFuncionarios->currentRow());
    regras->Filtra(filtrar);
    btnFiltrar->setText(filtrar ? QStringLiteral("Filtrar todos") : QStringLiteral("Filtrar inválido"));
    mostraFuncionarios(atual);
}

void TFrmQualificacao::AbrirArquivoClick() {
    const QString arquivo = edtArquivo->text().trimmed();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return;
    if (abreEndereco) abreEndereco(QUrl::fromLocalFile(QDir::fromNativeSeparators(arquivo)));
}

void TFrmQualificacao::RelatorioClick() {
    if (!regras || !Relatorios) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool pronto = regras->PreparaRelatorio(*Relatorios);
    QApplication::restoreOverrideCursor();
    if (pronto) Relatorios->ShowReport();
}

void TFrmQualificacao::SiteClick() {
    const QString e = RevendaAtual().enderecos.siteQualificacao.trimmed();
    if (!e.isEmpty() && abreEndereco) abreEndereco(QUrl(e));
}

void TFrmQualificacao::AjudaClick() {
    const QString e = RevendaAtual().enderecos.ajudaQualificacao.trimmed();
    if (!e.isEmpty() && abreEndereco) abreEndereco(QUrl(e));
}

void TFrmQualificacao::EmpresaDuploClique(int linha) {
    if (!regras || linha < 0 || linha >= static_cast<int>(regras->Estabelecimentos().size())) return;
    const int empresa = regras->Estabelecimentos()[linha].idEmpresa;
    const int filial = regras->Estabelecimentos()[linha].idFilial;
    ParametrosTela p;
    p.conexao = pConexao.connectionName();
    p.empresa = empresa;
    sessao.abre(QStringLiteral("TFrmCadEmpresa"), p, this);
    // The registry may have renamed or deactivated it: the list again, on
    // the same establishment when it is still there, else the company's
    // first.
    try {
        regras->CarregaEstabelecimentos();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    mostraEmpresas();
    int indice = -1;
    const auto& lista = regras->Estabelecimentos();
    for (int i = 0; i < static_cast<int>(lista.size()) && indice < 0; ++i)
        if (lista[i].idFilial == filial) indice = i;
    for (int i = 0; i < static_cast<int>(lista.size()) && indice < 0; ++i)
        if (lista[i].idEmpresa == empresa) indice = i;
    vaiParaEstabelecimento(indice >= 0 ? indice : (lista.empty() ? -1 : 0));
}

void TFrmQualificacao::FuncionarioDuploClique(int linha) {
    const int f = FuncionarioDaLinha(linha);
    const auto* e = regras ? regras->Atual() : nullptr;
    if (f < 0 || !e) return;
    ParametrosTela p;
    p.empresa = e->idEmpresa;
    p.filial = e->idFilial;
    p.codigo = regras->Funcionarios()[f].id;
    p.ano = pMovimento.year();
    p.mes = pMovimento.month();
    p.movimento = pMovimento;
    p.conexao = pConexao.connectionName();
    sessao.abre(QStringLiteral("TFrmCadFuncionario"), p, this);
    vaiParaEstabelecimento(regras->EstabelecimentoAtual());
}

void TFrmQualificacao::PesquisaEmpresa(const QString& texto) {
    if (!regras) return;
    const int i = regras->LocalizaEmpresa(texto);
    if (i >= 0 && i != regras->EstabelecimentoAtual()) vaiParaEstabelecimento(i);
}

}  // namespace zorv

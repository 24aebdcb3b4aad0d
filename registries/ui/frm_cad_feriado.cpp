#include "frm_cad_feriado.h"

#include "frm_consulta_municipio.h"
#include "editor_data.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadFeriado::TFrmCadFeriado(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmCadFeriado"));
    setWindowTitle(QStringLiteral("Feriado"));

    pagDados = new QTabWidget(this);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tabLancamentos"));
    pagDados->addTab(pagina, QStringLiteral("Lançamentos"));

    // The date is typed whole, the Brazilian way whatever the desktop's
    // format; nothing of it is completed from another day.
    edData = new QLineEdit(pagina);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setInputMask(QStringLiteral("00/00/0000;_"));
    edData->setFixedWidth(edData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);

    auto* grupoTipo = new QGroupBox(QStringLiteral(" Tipo "), pagina);
    auto* lt = new QHBoxLayout(grupoTipo);
    auto* botoesTipo = new QButtonGroup(this);
    for (const QString& t : CadFeriado::TextosTipo()) {
        auto* r = new QRadioButton(t, grupoTipo);
        lt->addWidget(r);
        botoesTipo->addButton(r, int(rgTipo.size()));
        rgTipo << r;
    }
    rgTipo.first()->setChecked(true);
    connect(botoesTipo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado) TipoClick();
    });

    cbEstado = new QComboBox(pagina);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    edCidade = new QLineEdit(pagina);
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edCidade->setReadOnly(true);
    edCidade->setMinimumWidth(260);
    btMunicipio = new QToolButton(pagina);
    btMunicipio->setText(QStringLiteral("..."));
    btMunicipio->setToolTip(QStringLiteral("Consulta municípios"));
    edCodMunicipio = new QLineEdit(pagina);
    edCodMunicipio->setVisible(false);
    auto* cidade = new QHBoxLayout;
    cidade->addWidget(edCidade);
    cidade->addWidget(btMunicipio);
    cidade->addStretch(1);
    edDescricao = new QLineEdit(pagina);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(30);
    edDescricao->setMinimumWidth(260);

    btInserir = new QPushButton(QStringLiteral("Inserir"), pagina);
    btExcluir = new QPushButton(QStringLiteral("Excluir"), pagina);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btInserir);
    botoes->addWidget(btExcluir);
    botoes->addStretch(1);

    auto* formulario = new QFormLayout;
    formulario->setLabelAlignment(Qt::AlignRight);
    formulario->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    formulario->addRow(QStringLiteral("Data"), edData);
    formulario->addRow(grupoTipo);
    formulario->addRow(QStringLiteral("Estado"), cbEstado);
    formulario->addRow(QStringLiteral("Cidade"), cidade);
    formulario->addRow(QStringLiteral("Descrição"), edDescricao);
    formulario->addRow(botoes);

    grdFeriados = new QTableWidget(0, 3, pagina);
    grdFeriados->setObjectName(QStringLiteral("grdFeriados"));
    grdFeriados->setHorizontalHeaderLabels({QStringLiteral("Dia/Mês"), QStringLiteral("Descrição"),
                                            QStringLiteral("Localidade")});
    grdFeriados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFeriados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFeriados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFeriados->verticalHeader()->setVisible(false);
    grdFeriados->verticalHeader()->setDefaultSectionSize(grdFeriados->fontMetrics().height() + 8);
    grdFeriados->horizontalHeader()->setStretchLastSection(true);
    grdFeriados->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* actExcluir = new QAction(QStringLiteral("Excluir"), grdFeriados);
    grdFeriados->addAction(actExcluir);

    auto* lp = new QVBoxLayout(pagina);
    lp->addLayout(formulario);
    lp->addWidget(grdFeriados, 1);

    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pagDados, 1);
    l->addLayout(rodape);

    connect(btMunicipio, &QToolButton::clicked, this, &TFrmCadFeriado::btMunicipioClick);
    connect(btInserir, &QPushButton::clicked, this, &TFrmCadFeriado::btInserirClick);
    connect(btExcluir, &QPushButton::clicked, this, &TFrmCadFeriado::btExcluirClick);
    connect(actExcluir, &QAction::triggered, this, &TFrmCadFeriado::btExcluirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdFeriados, &QTableWidget::currentCellChanged, this, [this](int linha) { logica.atual = linha; });

    escolheMunicipio = [this](const QString& uf, int& codigo, QString& nome) {
        return procuraMunicipio(uf, codigo, nome);
    };
    TipoClick();
    resize(620, 690);
}

int TFrmCadFeriado::tipo() const {
    for (int i = 0; i < rgTipo.size(); ++i)
        if (rgTipo[i]->isChecked()) return i;
    return CadFeriado::Nacional;
}

void TFrmCadFeriado::Prepara() {
    logica = CadFeriado(pConexao);
    cbEstado->clear();
    for (const CadFeriado::Estado& e : logica.Estados()) cbEstado->addItem(e.texto, e.id);
    if (cbEstado->count() > 0) cbEstado->setCurrentIndex(0);
    edData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    logica.AbreLista();
    mostraLista();
}

int TFrmCadFeriado::Executar() {
    Prepara();
    return exec();
}

void TFrmCadFeriado::TipoClick() {
    const CadFeriado::Habilitados h = CadFeriado::HabilitadosPara(tipo());
    cbEstado->setEnabled(h.estado);
    edCidade->setEnabled(h.cidade);
    btMunicipio->setEnabled(h.cidade);
    edCidade->clear();
    edCodMunicipio->clear();
}

bool TFrmCadFeriado::procuraMunicipio(const QString& uf, int& codigo, QString& nome) {
    TFrmConsultaMunicipio dlg(this);
    dlg.pConexao = pConexao;
    dlg.pUf = uf;
    if (!dlg.Executar() || dlg.pcmucod <= 0) return false;
    codigo = dlg.pcmucod;
    nome = dlg.pcmunome;
    return true;
}

void TFrmCadFeriado::btMunicipioClick() {
    const QString uf = CadFeriado::SiglaDoTexto(cbEstado->currentText());
    if (uf.isEmpty() || !escolheMunicipio) return;
    int codigo = 0;
    QString nome;
    if (!escolheMunicipio(uf, codigo, nome) || codigo <= 0) return;
    edCodMunicipio->setText(QString::number(codigo));
    edCidade->setText(nome);
}

void TFrmCadFeriado::btInserirClick() {
    const CadFeriado::Resultado r = logica.Inserir(edData->text(), edDescricao->text(), tipo(),
                                                   cbEstado->currentData().toInt(), edCodMunicipio->text().toInt());
    switch (r) {
    case CadFeriado::Resultado::DataInvalida: edData->setFocus(); edData->selectAll(); return;
    case CadFeriado::Resultado::SemDescricao: edDescricao->setFocus(); return;
    case CadFeriado::Resultado::Inserido: mostraLista(); [[fallthrough]];
    default: edData->setFocus(); return;
    }
}

void TFrmCadFeriado::btExcluirClick() {
    const int linha = grdFeriados->currentRow();
    if (logica.Excluir(linha)) mostraLista();
}

void TFrmCadFeriado::mostraLista() {
    const QSignalBlocker bloqueio(grdFeriados);
    const auto& linhas = logica.linhas();
    grdFeriados->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const CadFeriado::Linha& l = linhas[size_t(i)];
        const QStringList textos = {l.diaMes, l.descricao, l.localidade};
        for (int c = 0; c < textos.size(); ++c) grdFeriados->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    grdFeriados->resizeColumnsToContents();
    if (logica.atual >= 0) grdFeriados->setCurrentCell(logica.atual, 0);
}

}  // namespace zorv

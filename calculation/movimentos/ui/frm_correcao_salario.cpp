#include "frm_correcao_salario.h"

#include "banco.h"
#include "campo_valor.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"
#include "seletor_estabelecimento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

TFrmCorrecaoSalario::TFrmCorrecaoSalario(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmCorrecaoSalario"));
    setWindowTitle(QStringLiteral("Correção de salários"));
    resize(820, 600);
    auto* raiz = new QVBoxLayout(this);
    seletor = new SeletorEstabelecimento(this);
    raiz->addWidget(seletor);

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* lf = new QGridLayout(filtros);
    cbDepartamento = new QComboBox(filtros);
    cbFuncao = new QComboBox(filtros);
    lf->addWidget(new QLabel(QStringLiteral("Departamento"), filtros), 0, 0);
    lf->addWidget(cbDepartamento, 1, 0);
    lf->addWidget(new QLabel(QStringLiteral("Cargos/Funções"), filtros), 0, 1);
    lf->addWidget(cbFuncao, 1, 1);
    auto* classif = new QGroupBox(QStringLiteral("Classificação"), filtros);
    auto* lc = new QHBoxLayout(classif);
    rbHorista = new QRadioButton(QStringLiteral("Horista"), classif);
    rbMensalista = new QRadioButton(QStringLiteral("Mensalista"), classif);
    rbAmbos = new QRadioButton(QStringLiteral("Ambos"), classif);
    rbAmbos->setChecked(true);
    lc->addWidget(rbHorista);
    lc->addWidget(rbMensalista);
    lc->addWidget(rbAmbos);
    lf->addWidget(classif, 0, 2, 2, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), filtros);
    lf->addWidget(btnFiltrar, 1, 3);
    lf->setColumnStretch(0, 1);
    lf->setColumnStretch(1, 1);
    raiz->addWidget(filtros);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    edtLocalizar = new QLineEdit(this);
    busca->addWidget(edtLocalizar, 1);
    btnSelecionar = new QPushButton(QStringLiteral("Desmarcar todos"), this);
    busca->addWidget(btnSelecionar);
    raiz->addLayout(busca);

    grdSalario = new QTableWidget(0, 4, this);
    grdSalario->setHorizontalHeaderLabels(
        {QStringLiteral("Sel"), QStringLiteral("Nome"), QStringLiteral("Salário atual"), QStringLiteral("Novo salário")});
    grdSalario->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSalario->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSalario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSalario->verticalHeader()->setVisible(false);
    grdSalario->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdSalario->setColumnWidth(0, 40);
    grdSalario->setColumnWidth(2, 130);
    grdSalario->setColumnWidth(3, 130);
    raiz->addWidget(grdSalario, 1);

    auto* calculo = new QGroupBox(QStringLiteral("Reajuste"), this);
    auto* lr = new QGridLayout(calculo);
    edtPercentual = new QLineEdit(calculo);
    edtValor = new QLineEdit(calculo);
    edtArredondamento = new QLineEdit(calculo);
    edtMotivo = new QLineEdit(calculo);
    edtMotivo->setMaxLength(30);
    for (QLineEdit* e : {edtPercentual, edtValor, edtArredondamento}) {
        e->setPlaceholderText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight);
    }
    lr->addWidget(new QLabel(QStringLiteral("% de aumento"), calculo), 0, 0);
    lr->addWidget(edtPercentual, 1, 0);
    lr->addWidget(new QLabel(QStringLiteral("Aumento em valor"), calculo), 0, 1);
    lr->addWidget(edtValor, 1, 1);
    lr->addWidget(new QLabel(QStringLiteral("Arredondamento"), calculo), 0, 2);
    lr->addWidget(edtArredondamento, 1, 2);
    btnCalcular = new QPushButton(QStringLiteral("Calcular"), calculo);
    lr->addWidget(btnCalcular, 1, 3);
    lr->addWidget(new QLabel(QStringLiteral("Motivo"), calculo), 2, 0);
    lr->addWidget(edtMotivo, 3, 0, 1, 3);
    raiz->addWidget(calculo);

    auto* botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("&Gravar Alterações"), this);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(seletor, &SeletorEstabelecimento::mudou, this, [this] { abreEstabelecimento(); });
    connect(btnFiltrar, &QPushButton::clicked, this, &TFrmCorrecaoSalario::btnFiltrarClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFrmCorrecaoSalario::btnSelecionarClick);
    connect(btnCalcular, &QPushButton::clicked, this, &TFrmCorrecaoSalario::btnCalcularClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmCorrecaoSalario::btnGravarClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmCorrecaoSalario::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdSalario, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (!regras || coluna != 0) return;
        regras->Alterna(linha);
        mostraLinhas();
    });
    connect(edtLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!regras) return;
        const int l = regras->Localiza(t);
        if (l >= 0) grdSalario->selectRow(l);
    });
}

TFrmCorrecaoSalario::~TFrmCorrecaoSalario() = default;

void TFrmCorrecaoSalario::Prepara() {
    seletor->Carrega(sessao.banco(), sessao.empresa, sessao.filial);
    regras = std::make_unique<CorrecaoSalario>(sessao.banco(), sessao.empresa, seletor->filial(), sessao.ano(), sessao.mes());
    try {
        for (const auto& [texto, id] : regras->Departamentos()) cbDepartamento->addItem(texto, id);
        for (const auto& [texto, id] : regras->Funcoes()) cbFuncao->addItem(texto, id);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    listaTodos();
}

void TFrmCorrecaoSalario::abreEstabelecimento() {
    // The departments and functions are the company's: the filters stay.
    regras = std::make_unique<CorrecaoSalario>(sessao.banco(), sessao.empresa, seletor->filial(), sessao.ano(), sessao.mes());
    listaTodos();
}

void TFrmCorrecaoSalario::listaTodos() {
    btnFiltrarClick();
    regras->SelecionaTodos(true);
    btnSelecionar->setText(QStringLiteral("Desmarcar todos"));
    mostraLinhas();
}

int TFrmCorrecaoSalario::Executar() {
    Prepara();
    exec();
    return 0;
}

void TFrmCorrecaoSalario::btnFiltrarClick() {
    if (!regras) return;
    const auto c = rbHorista->isChecked()      ? CorrecaoSalario::Classificacao::Horista
                   : rbMensalista->isChecked() ? CorrecaoSalario::Classificacao::Mensalista
                                               : CorrecaoSalario::Classificacao::Ambos;
    try {
        regras->Filtra(cbDepartamento->currentData().isValid() ? cbDepartamento->currentData().toInt() : -1,
                       cbFuncao->currentData().isValid() ? cbFuncao->currentData().toInt() : -1, c);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    btnSelecionar->setText(QStringLiteral("Selecionar todos"));
    mostraLinhas();
}

void TFrmCorrecaoSalario::btnSelecionarClick() {
    if (!regras) return;
    const bool marca = btnSelecionar->text() == QStringLiteral("Selecionar todos");
    regras->SelecionaTodos(marca);
    btnSelecionar->setText(marca ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
    mostraLinhas();
}

void TFrmCorrecaoSalario::btnCalcularClick() {
    if (!regras) return;
    Moeda percentual, valor, arredondamento;
    if (!LeValorDoCampo(edtPercentual, QStringLiteral("% de aumento"), percentual) ||
        !LeValorDoCampo(edtValor, QStringLiteral("Aumento em valor"), valor) ||
        !LeValorDoCampo(edtArredondamento, QStringLiteral("Arredondamento"), arredondamento))
        return;
    regras->Calcula(percentual, valor, arredondamento);
    mostraLinhas();
}

void TFrmCorrecaoSalario::btnGravarClick() {
    if (regras) regras->Grava(edtMotivo->text().trimmed());
}

void TFrmCorrecaoSalario::btnRelatorioClick() {
    if (regras && Relatorios) regras->Imprime(*Relatorios);
}

void TFrmCorrecaoSalario::mostraLinhas() {
    const auto& linhas = regras->Linhas();
    grdSalario->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const auto& l = linhas[i];
        auto* sel = new QTableWidgetItem;
        sel->setCheckState(l.selecionado ? Qt::Checked : Qt::Unchecked);
        sel->setFlags(Qt::ItemIsEnabled);
        grdSalario->setItem(i, 0, sel);
        grdSalario->setItem(i, 1, new QTableWidgetItem(l.nome));
        auto* atual = new QTableWidgetItem(TextoDoValor(l.salario));
        atual->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdSalario->setItem(i, 2, atual);
        auto* novo = new QTableWidgetItem(l.calculado.zero() ? QString() : TextoDoValor(l.calculado));
        novo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdSalario->setItem(i, 3, novo);
    }
}

}  // namespace zorv

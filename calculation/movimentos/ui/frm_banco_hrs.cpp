#include "frm_banco_hrs.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "dm_frm_calculo.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "relatorios.h"
#include "sessao.h"
#include "editor_data.h"
#include "seletor_estabelecimento.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

QSpinBox* Numero(int minimo, int maximo, QWidget* pai) {
    auto* s = new QSpinBox(pai);
    s->setRange(minimo, maximo);
    return s;
}

QTableWidget* Grade(const QStringList& titulos, QWidget* pai) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

const char* const kRotulosHoras[] = {"Entrada 1", "Saída 1", "Entrada 2", "Saída 2", "Entrada 3", "Saída 3"};

}  // namespace

TFrmBancoHrs::TFrmBancoHrs(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmBancoHrs"));
    setWindowTitle(QStringLiteral("Apontamentos/Banco de Horas."));
    resize(1280, 680);
    auto* topo = new QVBoxLayout(this);
    seletor = new SeletorEstabelecimento(this);
    topo->addWidget(seletor);
    auto* raiz = new QHBoxLayout;
    topo->addLayout(raiz, 1);

    auto* esquerda = new QVBoxLayout;
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    edtPesquisa = new QLineEdit(this);
    busca->addWidget(edtPesquisa, 1);
    esquerda->addLayout(busca);
    grdFuncionarios = Grade({QStringLiteral("Cartão"), QStringLiteral("Nome")}, this);
    grdFuncionarios->setColumnWidth(0, 70);
    grdFuncionarios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdFuncionarios->setMinimumWidth(300);
    esquerda->addWidget(grdFuncionarios, 1);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    pagBanco = new QTabWidget(this);
    direita->addWidget(pagBanco, 1);
    raiz->addLayout(direita, 1);

    // ---- Ajuste de apontamentos
    auto* tabAjuste = new QWidget;
    pagBanco->addTab(tabAjuste, QStringLiteral("&Ajuste de apontamentos"));
    auto* la = new QVBoxLayout(tabAjuste);
    auto* periodo = new QHBoxLayout;
    edtDiaIni = Numero(1, 31, tabAjuste);
    edtMes = Numero(1, 12, tabAjuste);
    edtAno = Numero(1990, 2100, tabAjuste);
    periodo->addWidget(new QLabel(QStringLiteral("Dia inicial"), tabAjuste));
    periodo->addWidget(edtDiaIni);
    periodo->addWidget(new QLabel(QStringLiteral("Mês"), tabAjuste));
    periodo->addWidget(edtMes);
    periodo->addWidget(new QLabel(QStringLiteral("Ano"), tabAjuste));
    periodo->addWidget(edtAno);
    periodo->addSpacing(20);
    lblTurno = new QLabel(tabAjuste);
    periodo->addWidget(lblTurno, 1);
    la->addLayout(periodo);
    auto* dia = new QGroupBox(QStringLiteral("Lançamento do dia"), tabAjuste);
    auto* ld = new QGridLayout(dia);
    ld->addWidget(new QLabel(QStringLiteral("Lançar Como"), dia), 0, 0);
    cbEspecie = new QComboBox(dia);
    cbEspecie->addItems(BancoHoras::Especies());
    ld->addWidget(cbEspecie, 0, 1, 1, 3);
    for (int i = 0; i < 6; ++i) {
        ld->addWidget(new QLabel(QString::fromUtf8(kRotulosHoras[i]), dia), 1, i + 1);
        edtDias[i] = Numero(0, 31, dia);
        edtDias[i]->setSpecialValueText(QStringLiteral(" "));
        edtDias[i]->setToolTip(QStringLiteral("Dia"));
        ld->addWidget(edtDias[i], 2, i + 1);
        edtHoras[i] = new QLineEdit(dia);
        edtHoras[i]->setPlaceholderText(QStringLiteral("hh:mm"));
        edtHoras[i]->setMaxLength(5);
        ld->addWidget(edtHoras[i], 3, i + 1);
    }
    ld->addWidget(new QLabel(QStringLiteral("Dia"), dia), 2, 0);
    ld->addWidget(new QLabel(QStringLiteral("Hora"), dia), 3, 0);
    btnGravarDia = new QPushButton(QStringLiteral("Gravar [F4]"), dia);
    ld->addWidget(btnGravarDia, 3, 7);
    la->addWidget(dia);
    grdDias = Grade({QStringLiteral("Data"), QStringLiteral("Dia"), QStringLiteral("Entrada 1"), QStringLiteral("Saída 1"),
                     QStringLiteral("Entrada 2"), QStringLiteral("Saída 2"), QStringLiteral("Entrada 3"),
                     QStringLiteral("Saída 3"), QStringLiteral("Total"), QStringLiteral("Lançado Como"),
                     QStringLiteral("Verba"), QStringLiteral("Proc")},
                    tabAjuste);
    grdDias->setColumnWidth(0, 82);
    grdDias->setColumnWidth(1, 36);
    for (int c = 2; c < 8; ++c) grdDias->setColumnWidth(c, 64);
    grdDias->setColumnWidth(8, 70);
    grdDias->horizontalHeader()->setSectionResizeMode(9, QHeaderView::Stretch);
    grdDias->setColumnWidth(10, 46);
    grdDias->setColumnWidth(11, 40);
    la->addWidget(grdDias, 1);

    // ---- Turno do mês
    auto* tabTurno = new QWidget;
    pagBanco->addTab(tabTurno, QStringLiteral("&Turno do mês"));
    auto* lt = new QFormLayout(tabTurno);
    edtMesTurno = Numero(0, 12, tabTurno);
    edtAnoTurno = Numero(0, 2100, tabTurno);
    lt->addRow(QStringLiteral("Mês"), edtMesTurno);
    lt->addRow(QStringLiteral("Ano"), edtAnoTurno);
    rbSelecionado = new QRadioButton(QStringLiteral("Funcionário selecionado"), tabTurno);
    rbTodos = new QRadioButton(QStringLiteral("Todos funcionários"), tabTurno);
    rbSelecionado->setChecked(true);
    lt->addRow(rbSelecionado);
    lt->addRow(rbTodos);
    btnLancarTurno = new QPushButton(QStringLiteral("Lançar"), tabTurno);
    lt->addRow(btnLancarTurno);

    // ---- Importação de arquivo
    auto* tabImporta = new QWidget;
    pagBanco->addTab(tabImporta, QStringLiteral("&Importação de arquivo"));
    auto* li = new QVBoxLayout(tabImporta);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(new QLabel(QStringLiteral("Caminho/Nome do arquivo "), tabImporta));
    edtArquivo = new QLineEdit(tabImporta);
    edtArquivo->setMaxLength(300);
    arquivo->addWidget(edtArquivo, 1);
    btnAbreArquivo = new QPushButton(QStringLiteral("..."), tabImporta);
    btnAbreArquivo->setFixedWidth(32);
    arquivo->addWidget(btnAbreArquivo);
    li->addLayout(arquivo);
    auto* posicoes = new QGroupBox(QStringLiteral("Posição inicial e final"), tabImporta);
    auto* lp = new QGridLayout(posicoes);
    const char* const campos[] = {"Cartão", "Dia", "Mês", "Ano", "Hora da Batida", "Minuto da Batida"};
    lp->addWidget(new QLabel(QStringLiteral("Inicial"), posicoes), 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Final"), posicoes), 2, 0);
    for (int c = 0; c < 6; ++c) {
        lp->addWidget(new QLabel(QString::fromUtf8(campos[c]), posicoes), 0, c + 1);
        edtPosicoes[2 * c] = Numero(0, 999, posicoes);
        edtPosicoes[2 * c + 1] = Numero(0, 999, posicoes);
        lp->addWidget(edtPosicoes[2 * c], 1, c + 1);
        lp->addWidget(edtPosicoes[2 * c + 1], 2, c + 1);
    }
    li->addWidget(posicoes);
    auto* banco = new QGroupBox(QStringLiteral("Banco de horas"), tabImporta);
    auto* lb = new QGridLayout(banco);
    edtToleraEnt = Numero(0, 999, banco);
    edtToleraAtr = Numero(0, 999, banco);
    edtDiaInicio = Numero(0, 31, banco);
    edtQtdeMeses = Numero(0, 99, banco);
    edtProventoFer = Numero(0, 9999, banco);
    lb->addWidget(new QLabel(QStringLiteral("Tolerância de entrada"), banco), 0, 0);
    lb->addWidget(edtToleraEnt, 0, 1);
    lb->addWidget(new QLabel(QStringLiteral("Tolerância de atraso"), banco), 0, 2);
    lb->addWidget(edtToleraAtr, 0, 3);
    lb->addWidget(new QLabel(QStringLiteral("Dia Inicial Padrão"), banco), 1, 0);
    lb->addWidget(edtDiaInicio, 1, 1);
    lb->addWidget(new QLabel(QStringLiteral("Quant. Meses Anteriores"), banco), 1, 2);
    lb->addWidget(edtQtdeMeses, 1, 3);
    lb->addWidget(new QLabel(QStringLiteral("Provento do Feriado"), banco), 2, 0);
    lb->addWidget(edtProventoFer, 2, 1);
    ckAcumularDsr = new QCheckBox(QStringLiteral("Acumular Dsr no Banco de Horas"), banco);
    ckAcumularFer = new QCheckBox(QStringLiteral("Acumular Feriado no Banco de Horas"), banco);
    lb->addWidget(ckAcumularDsr, 3, 0, 1, 2);
    lb->addWidget(ckAcumularFer, 3, 2, 1, 2);
    li->addWidget(banco);
    auto* periodoImp = new QHBoxLayout;
    edtInicio = new EditorData(tabImporta);
    edtFim = new EditorData(tabImporta);
    for (QDateEdit* d : {edtInicio, edtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    periodoImp->addWidget(new QLabel(QStringLiteral("Início"), tabImporta));
    periodoImp->addWidget(edtInicio);
    periodoImp->addWidget(new QLabel(QStringLiteral("Fim"), tabImporta));
    periodoImp->addWidget(edtFim);
    periodoImp->addStretch(1);
    btnGravarConfig = new QPushButton(QStringLiteral("Gravar"), tabImporta);
    btnGravarConfig->setVisible(false);
    periodoImp->addWidget(btnGravarConfig);
    li->addLayout(periodoImp);
    ckSubstituir = new QCheckBox(QStringLiteral("Substituir todas as batidas existentes no período"), tabImporta);
    ckAdicionar = new QCheckBox(QStringLiteral("Adicionar as batidas já existentes"), tabImporta);
    li->addWidget(ckSubstituir);
    li->addWidget(ckAdicionar);
    auto* acoes = new QHBoxLayout;
    btnImportar = new QPushButton(QStringLiteral("Importar"), tabImporta);
    btnApagar = new QPushButton(QStringLiteral("Apagar todas as batidas do período"), tabImporta);
    btnCartao = new QPushButton(QStringLiteral("Cartão Ponto"), tabImporta);
    btnConferencia = new QPushButton(QStringLiteral("Conferência"), tabImporta);
    for (QPushButton* b : {btnImportar, btnApagar, btnCartao, btnConferencia}) acoes->addWidget(b);
    acoes->addStretch(1);
    li->addLayout(acoes);
    auto* progresso = new QHBoxLayout;
    pbImportacao = new QProgressBar(tabImporta);
    pbImportacao->setTextVisible(false);
    lblProgresso = new QLabel(tabImporta);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), tabImporta);
    btnCancelar->setEnabled(false);
    progresso->addWidget(pbImportacao, 1);
    progresso->addWidget(lblProgresso);
    progresso->addWidget(btnCancelar);
    li->addLayout(progresso);
    li->addStretch(1);

    auto* fim = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fim->addStretch(1);
    fim->addWidget(btnFechar);
    direita->addLayout(fim);

    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(seletor, &SeletorEstabelecimento::mudou, this, [this] { abreEstabelecimento(); });
    connect(btnGravarDia, &QPushButton::clicked, this, &TFrmBancoHrs::btnGravarDiaClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &TFrmBancoHrs::btnGravarDiaClick);
    connect(btnLancarTurno, &QPushButton::clicked, this, &TFrmBancoHrs::btnLancarTurnoClick);
    connect(btnImportar, &QPushButton::clicked, this, &TFrmBancoHrs::btnImportarClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        if (thread_) thread_->cancela();
    });
    connect(btnApagar, &QPushButton::clicked, this, [this] {
        if (!regras) return;
        leConfig();
        regras->ApagaPeriodo();
        mostraDias();
    });
    connect(btnCartao, &QPushButton::clicked, this, [this] {
        if (!regras || !Relatorios) return;
        leConfig();
        regras->CartaoPonto(*Relatorios);
    });
    connect(btnGravarConfig, &QPushButton::clicked, this, [this] { gravaConfigPendente(); });
    connect(btnAbreArquivo, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo do relógio de ponto"),
                                                       QFileInfo(edtArquivo->text()).absolutePath());
        if (!f.isEmpty()) {
            edtArquivo->setText(f);
            configEditada_ = true;
            btnGravarConfig->setVisible(true);
        }
    });
    // Mutually exclusive, and none ticked at the start.
    connect(ckSubstituir, &QCheckBox::toggled, this, [this](bool c) {
        if (c) ckAdicionar->setChecked(false);
    });
    connect(ckAdicionar, &QCheckBox::toggled, this, [this](bool c) {
        if (c) ckSubstituir->setChecked(false);
    });
    auto editou = [this] {
        if (carregando_) return;
        configEditada_ = true;
        btnGravarConfig->setVisible(true);
    };
    connect(edtArquivo, &QLineEdit::textEdited, this, editou);
    for (QSpinBox* s : edtPosicoes) connect(s, &QSpinBox::valueChanged, this, editou);
    for (QSpinBox* s : {edtToleraEnt, edtToleraAtr, edtDiaInicio, edtQtdeMeses, edtProventoFer})
        connect(s, &QSpinBox::valueChanged, this, editou);
    for (QCheckBox* c : {ckAcumularDsr, ckAcumularFer}) connect(c, &QCheckBox::toggled, this, editou);
    for (QDateEdit* d : {edtInicio, edtFim}) connect(d, &QDateEdit::dateChanged, this, editou);
    connect(pagBanco, &QTabWidget::currentChanged, this, [this] { gravaConfigPendente(); });

    connect(grdFuncionarios, &QTableWidget::currentCellChanged, this, [this] { funcionarioMudou(); });
    connect(grdFuncionarios, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (!regras || linha < 0 || linha >= static_cast<int>(regras->funcionarios.size())) return;
        ParametrosTela p;
        p.conexao = sessao.conexao;
        p.empresa = sessao.empresa;
        p.codigo = regras->funcionarios[linha].id;
        sessao.abre(QStringLiteral("TFrmCadFuncionario"), p, this);
    });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!regras) return;
        for (size_t i = 0; i < regras->funcionarios.size(); ++i)
            if (regras->funcionarios[i].nome.startsWith(t, Qt::CaseInsensitive)) {
                grdFuncionarios->selectRow(static_cast<int>(i));
                return;
            }
    });
    for (QSpinBox* s : {edtDiaIni, edtMes, edtAno}) connect(s, &QSpinBox::editingFinished, this, [this] { periodoMudou(); });
    connect(edtDias[0], &QSpinBox::editingFinished, this, [this] {
        if (carregando_ || !regras) return;
        if (!regras->ConfereDia(edtDias[0]->value())) return;
        carregaDia(edtDias[0]->value());
    });
    for (int i = 1; i < 6; ++i)
        connect(edtDias[i], &QSpinBox::editingFinished, this, [this, i] {
            if (carregando_ || !regras) return;
            if (!regras->ConfereDia(edtDias[i]->value())) return;
            carregando_ = true;
            for (int j = i + 1; j < 6; ++j) edtDias[j]->setValue(edtDias[i]->value());
            carregando_ = false;
        });
    for (QLineEdit* h : edtHoras)
        connect(h, &QLineEdit::editingFinished, this, [h] {
            const auto n = BancoHoras::NormalizaHora(h->text());
            h->setText(n.value_or(QString()));
        });
    connect(grdDias, &QTableWidget::cellClicked, this, [this](int linha, int) {
        const auto dias = regras ? regras->Dias() : std::vector<BancoHoras::Dia>{};
        if (linha >= 0 && linha < static_cast<int>(dias.size())) carregaDia(dias[linha].data.day());
    });
    connect(grdDias, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        const auto dias = regras ? regras->Dias() : std::vector<BancoHoras::Dia>{};
        if (linha < 0 || linha >= static_cast<int>(dias.size())) return;
        if (regras->ExcluiDia(dias[linha].data)) mostraDias();
    });
}

TFrmBancoHrs::~TFrmBancoHrs() = default;

QString TFrmBancoHrs::secaoIni() const {
    return QStringLiteral("FO\\%1\\U%2\\E%3").arg(objectName()).arg(sessao.idUsuario).arg(sessao.empresa);
}

void TFrmBancoHrs::Prepara() {
    carregando_ = true;
    edtDiaIni->setValue(1);
    edtMes->setValue(sessao.mes());
    edtAno->setValue(sessao.ano());
    edtMesTurno->setValue(sessao.mes());
    edtAnoTurno->setValue(sessao.ano());
    cbEspecie->setCurrentIndex(0);
    carregando_ = false;
    seletor->Carrega(sessao.banco(), sessao.empresa, sessao.filial);
    abreEstabelecimento();
    if (dm) {
        const int l = dm->LeIniFormInt(secaoIni(), QStringLiteral("Largura"), 0);
        const int a = dm->LeIniFormInt(secaoIni(), QStringLiteral("Altura"), 0);
        if (l > 200 && a > 200) resize(l, a);
    }
    if (parentWidget()) {
        const QRect r = parentWidget()->geometry();
        move(r.center().x() - width() / 2, r.center().y() - height() / 2 + 70);
    }
}

void TFrmBancoHrs::abreEstabelecimento() {
    gravaConfigPendente();
    regras = std::make_unique<BancoHoras>(sessao.banco(), seletor->filial(), sessao.ano(), sessao.mes());
    regras->DefinePeriodo(edtDiaIni->value(), edtMes->value(), edtAno->value());
    try {
        TDmFrmCalculo lista(sessao.conexao);
        lista.AbreFuncionarios(seletor->filial(), QDate(sessao.ano(), sessao.mes(), 1), true);
        std::vector<FuncionarioPonto> fs;
        for (const auto& f : lista.cdsFuncionarios)
            if (f.OUT_FUNCAT == QLatin1String("101") || f.OUT_FUNCAT == QLatin1String("105"))
                fs.push_back({f.OUT_ID_FUNCIONARIO, f.OUT_NOME, f.FUNMAT});
        regras->DefineFuncionarios(std::move(fs));
        regras->AbreConfig();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    mostraConfig();
    mostraFuncionarios();
    // No one listed: nothing of the employee shown before stays.
    lblTurno->clear();
    grdDias->setRowCount(0);
    if (!regras->funcionarios.empty()) grdFuncionarios->selectRow(0);
    funcionarioMudou();
}

int TFrmBancoHrs::Executar() {
    Prepara();
    exec();
    return 0;
}

void TFrmBancoHrs::closeEvent(QCloseEvent* e) {
    if (thread_ && thread_->executando()) {
        e->ignore();
        return;
    }
    gravaConfigPendente();
    if (dm) {
        try {
            dm->GravaIniForm(secaoIni(), QStringLiteral("Largura"), QString::number(width()));
            dm->GravaIniForm(secaoIni(), QStringLiteral("Altura"), QString::number(height()));
        } catch (const ErroBanco&) {
        }
    }
    QDialog::closeEvent(e);
}

void TFrmBancoHrs::mostraFuncionarios() {
    const auto& fs = regras->funcionarios;
    grdFuncionarios->setRowCount(static_cast<int>(fs.size()));
    for (int i = 0; i < static_cast<int>(fs.size()); ++i) {
        grdFuncionarios->setItem(i, 0, new QTableWidgetItem(fs[i].cartao));
        grdFuncionarios->setItem(i, 1, new QTableWidgetItem(fs[i].nome));
    }
}

void TFrmBancoHrs::funcionarioMudou() {
    if (!regras) return;
    const int l = grdFuncionarios->currentRow();
    if (l < 0 || l >= static_cast<int>(regras->funcionarios.size())) return;
    try {
        regras->DefineFuncionario(regras->funcionarios[l].id);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    const auto p = regras->horarioPadrao();
    lblTurno->setText(QStringLiteral("Turno: entrada %1  almoço %2  retorno %3  saída %4")
                          .arg(p[0].isEmpty() ? QStringLiteral("--:--") : p[0], p[1].isEmpty() ? QStringLiteral("--:--") : p[1],
                               p[2].isEmpty() ? QStringLiteral("--:--") : p[2], p[3].isEmpty() ? QStringLiteral("--:--") : p[3]));
    for (int i = 0; i < 4; ++i)
        if (edtHoras[i]->text().isEmpty()) edtHoras[i]->setText(p[i]);
    mostraDias();
}

void TFrmBancoHrs::periodoMudou() {
    if (!regras || carregando_) return;
    if (!regras->DefinePeriodo(edtDiaIni->value(), edtMes->value(), edtAno->value())) {
        carregando_ = true;
        edtDiaIni->setValue(1);
        carregando_ = false;
        regras->DefinePeriodo(1, edtMes->value(), edtAno->value());
    }
    mostraDias();
}

void TFrmBancoHrs::mostraDias() {
    std::vector<BancoHoras::Dia> dias;
    try {
        dias = regras->Dias();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    grdDias->setRowCount(static_cast<int>(dias.size()));
    for (int i = 0; i < static_cast<int>(dias.size()); ++i) {
        const auto& d = dias[i];
        QStringList c{d.data.toString(QStringLiteral("dd/MM/yyyy")), BancoHoras::DiaDaSemana(d.data)};
        for (const QString& h : d.horas) c << h;
        c << d.total() << BancoHoras::Especies().value(d.especie) << d.verba
          << (d.situacao == QLatin1String("S") ? QStringLiteral("Sim")
              : d.situacao == QLatin1String("N") ? QStringLiteral("Não")
                                                 : QString());
        for (int j = 0; j < c.size(); ++j) {
            auto* item = new QTableWidgetItem(c[j]);
            if (j >= 2 && j <= 8) item->setTextAlignment(Qt::AlignCenter);
            grdDias->setItem(i, j, item);
        }
    }
}

void TFrmBancoHrs::carregaDia(int dia) {
    std::optional<BancoHoras::Digitacao> d;
    try {
        d = regras->CarregaDia(dia);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    if (!d) return;
    carregando_ = true;
    cbEspecie->setCurrentIndex(d->especie);
    for (int i = 0; i < 6; ++i) {
        edtDias[i]->setValue(d->dias[i]);
        edtHoras[i]->setText(d->horas[i]);
    }
    carregando_ = false;
}

void TFrmBancoHrs::btnGravarDiaClick() {
    if (!regras) return;
    BancoHoras::Digitacao d;
    d.especie = cbEspecie->currentIndex();
    for (int i = 0; i < 6; ++i) {
        d.dias[i] = edtDias[i]->value();
        d.horas[i] = edtHoras[i]->text();
    }
    if (regras->GravaDia(d)) mostraDias();
}

void TFrmBancoHrs::btnLancarTurnoClick() {
    if (!regras) return;
    regras->LancaTurno(edtMesTurno->value(), edtAnoTurno->value(), rbTodos->isChecked());
    mostraDias();
}

void TFrmBancoHrs::btnImportarClick() {
    if (!regras) return;
    gravaConfigPendente();
    leConfig();
    const auto opcao = ckSubstituir->isChecked()  ? BancoHoras::Importacao::Substituir
                       : ckAdicionar->isChecked() ? BancoHoras::Importacao::Adicionar
                                                  : BancoHoras::Importacao::Nenhuma;
    thread_ = std::make_unique<ExecucaoThread>(sessao.conexao, QStringLiteral("ponto"));
    connect(thread_.get(), &ExecucaoThread::progresso, this, [this](int feito, int total, const QString& texto) {
        pbImportacao->setMaximum(total);
        pbImportacao->setValue(feito);
        lblProgresso->setText(texto);
    });
    btnCancelar->setEnabled(true);
    btnImportar->setEnabled(false);
    regras->Importa(opcao, thread_.get());
    btnCancelar->setEnabled(false);
    btnImportar->setEnabled(true);
    thread_.reset();
    mostraDias();
}

void TFrmBancoHrs::mostraConfig() {
    carregando_ = true;
    const auto& c = regras->config;
    const auto& l = c.leiaute;
    edtArquivo->setText(c.arquivo);
    const int v[] = {l.codigoI, l.codigoF, l.diaI, l.diaF, l.mesI, l.mesF, l.anoI, l.anoF, l.horaI, l.horaF, l.minutoI, l.minutoF};
    for (int i = 0; i < 12; ++i) edtPosicoes[i]->setValue(v[i]);
    edtToleraEnt->setValue(c.toleraEnt);
    edtToleraAtr->setValue(c.toleraAtr);
    edtDiaInicio->setValue(c.diaInicio);
    edtQtdeMeses->setValue(c.qtdeMeses);
    edtProventoFer->setValue(c.proventoFer);
    ckAcumularDsr->setChecked(c.acumularDsr);
    ckAcumularFer->setChecked(c.acumularFer);
    edtInicio->setDate(c.dataInicial);
    edtFim->setDate(c.dataFinal);
    carregando_ = false;
    configEditada_ = false;
    btnGravarConfig->setVisible(false);
}

void TFrmBancoHrs::leConfig() {
    auto& c = regras->config;
    c.arquivo = edtArquivo->text().trimmed();
    c.leiaute = {edtPosicoes[0]->value(), edtPosicoes[1]->value(), edtPosicoes[2]->value(), edtPosicoes[3]->value(),
                 edtPosicoes[4]->value(), edtPosicoes[5]->value(), edtPosicoes[6]->value(), edtPosicoes[7]->value(),
                 edtPosicoes[8]->value(), edtPosicoes[9]->value(), edtPosicoes[10]->value(), edtPosicoes[11]->value()};
    c.toleraEnt = edtToleraEnt->value();
    c.toleraAtr = edtToleraAtr->value();
    c.diaInicio = edtDiaInicio->value();
    c.qtdeMeses = edtQtdeMeses->value();
    c.proventoFer = edtProventoFer->value();
    c.acumularDsr = ckAcumularDsr->isChecked();
    c.acumularFer = ckAcumularFer->isChecked();
    c.dataInicial = edtInicio->date();
    c.dataFinal = edtFim->date();
}

void TFrmBancoHrs::gravaConfigPendente() {
    if (!regras || !configEditada_) return;
    leConfig();
    try {
        regras->GravaConfig();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    configEditada_ = false;
    btnGravarConfig->setVisible(false);
}

}  // namespace zorv

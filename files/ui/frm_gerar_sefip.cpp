#include "frm_gerar_sefip.h"
#include "partes_arquivo_governo.h"

#include "campo_valor.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "rotinas.h"
#include "editor_data.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QLineEdit* campoValor(QWidget* pai) {
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}(,[0-9]{0,2})?")), e));
    e->setMaximumWidth(130);
    return e;
}

QButtonGroup* grupoRadios(QGroupBox* caixa, const QStringList& itens, int colunas = 1) {
    auto* grupo = new QButtonGroup(caixa);
    auto* l = new QGridLayout(caixa);
    l->setContentsMargins(6, 4, 6, 4);
    l->setVerticalSpacing(2);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        grupo->addButton(r, i);
        l->addWidget(r, i / colunas, i % colunas);
    }
    grupo->button(0)->setChecked(true);
    return grupo;
}

}  // namespace

TFrmGerarSefip::TFrmGerarSefip(QWidget* pai) : DialogoArquivoGoverno(pai) {
    setWindowTitle(QStringLiteral("Geração de arquivo para SEFIP"));
    auto* raiz = new QVBoxLayout(this);

    // Responsible person.
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Responsável pelo arquivo"), this));
    DBLCBContador = new QComboBox(this);
    DBLCBContador->setMinimumWidth(320);
    topo->addWidget(DBLCBContador);
    SBCadastro = new QToolButton(this);
    SBCadastro->setText(QStringLiteral("F4"));
    SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
    topo->addWidget(SBCadastro);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // Establishments.
    auto* caixaEmp = new QGroupBox(QStringLiteral("Empresas"), this);
    auto* le = new QVBoxLayout(caixaEmp);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Pesquisa empresa"), caixaEmp));
    EdtLocaliza = new QLineEdit(caixaEmp);
    linhaBusca->addWidget(EdtLocaliza, 1);
    BtnSelecionar = new QPushButton(GradeEstabelecimentos::kSelecionarTodos, caixaEmp);
    linhaBusca->addWidget(BtnSelecionar);
    le->addLayout(linhaBusca);
    DbgFun = new QTableWidget(0, 2, caixaEmp);
    DbgFun->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Descrição")});
    DbgFun->horizontalHeaderItem(0)->setToolTip(QStringLiteral("Clique para selecionar/desmarcar"));
    DbgFun->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DbgFun->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DbgFun->verticalHeader()->hide();
    DbgFun->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgFun->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgFun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    le->addWidget(DbgFun, 1);
    corpo->addWidget(caixaEmp, 5);

    // Options.
    auto* meio = new QVBoxLayout;
    corpo->addLayout(meio, 4);
    auto* caixaRec = new QGroupBox(QStringLiteral("Recolhimento"), this);
    auto* lr = new QHBoxLayout(caixaRec);
    lr->addWidget(new QLabel(QStringLiteral("Código"), caixaRec));
    codigorec = new QComboBox(caixaRec);
    codigorec->addItems({QStringLiteral("115"), QStringLiteral("150"), QStringLiteral("155"), QStringLiteral("211")});
    lr->addWidget(codigorec);
    CbDeclara = new QCheckBox(QStringLiteral("Declaração ao FGTS e à Previdência"), caixaRec);
    lr->addWidget(CbDeclara);
    lr->addStretch();
    meio->addWidget(caixaRec);

    auto* caixaFolha = new QGroupBox(QStringLiteral("Folha de Pagamento"), this);
    Folha = grupoRadios(caixaFolha, {QStringLiteral("Somente Salário"), QStringLiteral("Salário + 1ª Parcela"),
                                     QStringLiteral("Salário + 2ª Parcela"), QStringLiteral("Somente a 1ª Parcela"),
                                     QStringLiteral("Somente a 2ª Parcela"), QStringLiteral("Declaração INSS 13º Salário")},
                        2);
    meio->addWidget(caixaFolha);

    auto pagamento = [this](const QString& titulo, QButtonGroup*& grupo, QDateEdit*& data) {
        auto* caixa = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(6, 4, 6, 4);
        grupo = new QButtonGroup(caixa);
        auto* noPrazo = new QRadioButton(QStringLiteral("No Prazo"), caixa);
        auto* atraso = new QRadioButton(QStringLiteral("Em Atraso"), caixa);
        grupo->addButton(noPrazo, 0);
        grupo->addButton(atraso, 1);
        noPrazo->setChecked(true);
        data = new EditorData(QDate::currentDate(), caixa);
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        data->setEnabled(false);
        l->addWidget(noPrazo);
        l->addWidget(atraso);
        l->addWidget(data);
        l->addStretch();
        QDateEdit* d = data;
        connect(grupo, &QButtonGroup::idToggled, d, [d](int id, bool marcado) {
            if (id == 1) d->setEnabled(marcado);
        });
        return caixa;
    };
    meio->addWidget(pagamento(QStringLiteral("Pagamento Fgts"), PagamentoFgts, DataPagFgts));
    meio->addWidget(pagamento(QStringLiteral("Pagamento Gps"), PagamentoGps, DataPagGps));

    auto* caixaEnd = new QGroupBox(QStringLiteral("Alteração de endereço"), this);
    alteraend = grupoRadios(caixaEnd, {QStringLiteral("Não"), QStringLiteral("Sim")}, 2);
    meio->addWidget(caixaEnd);
    auto* caixaCnae = new QGroupBox(QStringLiteral("Indicador de alteração CNAE"), this);
    alterarcnae = grupoRadios(caixaCnae, {QStringLiteral("Não alterar e é o CNAE preponderante (P)"),
                                          QStringLiteral("Alterar e é o CNAE preponderante (A)"),
                                          QStringLiteral("Não alterar (N)"), QStringLiteral("Alterar (S)")});
    meio->addWidget(caixaCnae);
    meio->addStretch();

    // Amounts.
    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 4);
    auto* caixaValores = new QGroupBox(QStringLiteral("Valores da competência"), this);
    auto* lv = new QGridLayout(caixaValores);
    int linha = 0;
    auto valor = [&](QGridLayout* l, QWidget* caixa, const QString& rotulo, QLineEdit*& campo) {
        l->addWidget(new QLabel(rotulo, caixa), linha, 0);
        campo = campoValor(caixa);
        l->addWidget(campo, linha++, 1);
    };
    valor(lv, caixaValores, QStringLiteral("Produção rural (pessoa física)"), prodruralfisica);
    valor(lv, caixaValores, QStringLiteral("Produção rural (pessoa jurídica)"), prodruraljuridica);
    valor(lv, caixaValores, QStringLiteral("Receita de evento desportivo"), evento);
    valor(lv, caixaValores, QStringLiteral("Cooperativas de trabalho"), cooperativas);
    valor(lv, caixaValores, QStringLiteral("Compensação rec. indevido"), compensacao);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Início"), caixaValores));
    compensacaoinicio = new QLineEdit(caixaValores);
    compensacaoinicio->setInputMask(QStringLiteral("99/9999;_"));
    compensacaoinicio->setMaximumWidth(80);
    periodo->addWidget(compensacaoinicio);
    periodo->addWidget(new QLabel(QStringLiteral("Fim"), caixaValores));
    compensacaofinal = new QLineEdit(caixaValores);
    compensacaofinal->setInputMask(QStringLiteral("99/9999;_"));
    compensacaofinal->setMaximumWidth(80);
    periodo->addWidget(compensacaofinal);
    periodo->addStretch();
    lv->addLayout(periodo, linha++, 0, 1, 2);
    direita->addWidget(caixaValores);

    auto* caixaOrigem = new QGroupBox(QStringLiteral("Origem Evento Desportivo"), this);
    origemevento = grupoRadios(caixaOrigem, {QStringLiteral("Não"), QStringLiteral("Eventos"), QStringLiteral("Patrocínio"),
                                             QStringLiteral("Evento e Patrocínio")},
                               2);
    direita->addWidget(caixaOrigem);

    auto* caixaAnt = new QGroupBox(QStringLiteral("Recolhimento de valores competência anterior"), this);
    auto* la = new QGridLayout(caixaAnt);
    linha = 0;
    valor(la, caixaAnt, QStringLiteral("Outras entidades"), outrasentidades);
    valor(la, caixaAnt, QStringLiteral("Produção rural (pessoa física)"), comruralfisicaanterior);
    valor(la, caixaAnt, QStringLiteral("Produção rural (pessoa jurídica)"), comruraljuridicaanterior);
    valor(la, caixaAnt, QStringLiteral("Receita de evento desportivo"), eventoanterior);
    direita->addWidget(caixaAnt);
    auto* nota = new QLabel(QStringLiteral("Func. em rescisão serão considerados como já recolhido FGTS pela GRFC. "
                                           "Caso contrário alterar no Sefip."),
                            this);
    nota->setWordWrap(true);
    direita->addWidget(nota);
    direita->addStretch();

    // Buttons, progress and status.
    auto* base = new QHBoxLayout;
    Progresso = new QProgressBar(this);
    Progresso->setTextVisible(false);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    base->addWidget(Progresso, 1);
    BtGerar = new QPushButton(QStringLiteral("&Gerar arquivo"), this);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar geração"), this);
    BtCancelar->setEnabled(false);
    BtSefip = new QPushButton(QStringLiteral("&Sefip"), this);
    BtSefip->setToolTip(QStringLiteral("Abre o programa Sefip (se instalado)"));
    BtSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtSair->setToolTip(QStringLiteral("Sair (ALT+R)"));
    for (QPushButton* b : {BtGerar, BtCancelar, BtSefip, BtSair}) {
        b->setAutoDefault(false);
        base->addWidget(b);
    }
    raiz->addLayout(base);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    raiz->addWidget(StatusBar);

    ligaGrade(EdtLocaliza, BtnSelecionar, DbgFun, [this] { return tela_ ? &tela_->grade : nullptr; });
    ligaBotoes({.gerar = BtGerar,
                .gera = [this] { BtGerarClick(); },
                .cancelar = BtCancelar,
                .programa = BtSefip,
                .tipo = QStringLiteral("SEFIP"),
                .sair = BtSair,
                .cadastro = SBCadastro,
                .progresso = Progresso,
                .status = StatusBar});
    focoAoMostrar(DBLCBContador);
    connect(Folha, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == sefip::DeclaracaoInss13) CbDeclara->setChecked(true);
    });
    resize(1240, 660);
}

TFrmGerarSefip::~TFrmGerarSefip() = default;

int TFrmGerarSefip::Executar() { return exec(); }

void TFrmGerarSefip::inicia() {
    tela_ = std::make_unique<TelaSefip>(sessao.banco(), sessao.ano(), sessao.mes());
    tela_->opcoes.movimento = sessao.movimento;
    tela_->opcoes.cnpjFornecedor = ConfigArquivos::Carrega(PastaPrograma()).cnpjFornecedor();
    criaExecucao(sessao.conexao, QStringLiteral("arquivo"));
    try {
        tela_->inicia(sessao.empresa);
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    MostraGradeEstabelecimentos(DbgFun, BtnSelecionar, tela_->grade);
    mostraResponsaveis();
}

void TFrmGerarSefip::mostraResponsaveis() { MostraResponsaveis(DBLCBContador, tela_->responsaveis, tela_->responsavel); }

void TFrmGerarSefip::abreCadastro() { RecarregaResponsaveisAposCadastro(this, sessao, *tela_, DBLCBContador); }

bool TFrmGerarSefip::leOpcoes() {
    sefip::Opcoes& o = tela_->opcoes;
    o.codigoRecolhimento = codigorec->currentText().toInt();
    o.declaraFgtsPrevidencia = CbDeclara->isChecked();
    o.folha = Folha->checkedId();
    o.fgtsEmAtraso = PagamentoFgts->checkedId() == 1;
    o.dataFgts = DataPagFgts->date();
    o.gpsEmAtraso = PagamentoGps->checkedId() == 1;
    o.dataGps = DataPagGps->date();
    o.alteraCnae = alterarcnae->checkedId();
    o.origemEvento = origemevento->checkedId();
    o.compensacaoInicio = compensacaoinicio->text();
    o.compensacaoFim = compensacaofinal->text();
    const struct {
        QLineEdit* campo;
        QString rotulo;
        Moeda* valor;
    } valores[] = {
        {prodruralfisica, QStringLiteral("Produção rural (pessoa física)"), &o.ruralPF},
        {prodruraljuridica, QStringLiteral("Produção rural (pessoa jurídica)"), &o.ruralPJ},
        {evento, QStringLiteral("Receita de evento desportivo"), &o.evento},
        {cooperativas, QStringLiteral("Cooperativas de trabalho"), &o.cooperativas},
        {compensacao, QStringLiteral("Compensação rec. indevido"), &o.compensacao},
        {outrasentidades, QStringLiteral("Outras entidades"), &o.outrasEntidadesAnterior},
        {comruralfisicaanterior, QStringLiteral("Produção rural (pessoa física) anterior"), &o.ruralPFAnterior},
        {comruraljuridicaanterior, QStringLiteral("Produção rural (pessoa jurídica) anterior"), &o.ruralPJAnterior},
        {eventoanterior, QStringLiteral("Receita de evento desportivo anterior"), &o.eventoAnterior},
    };
    for (const auto& v : valores)
        if (!LeValorDoCampo(v.campo, v.rotulo, *v.valor)) return false;
    tela_->alteraEndereco = alteraend->checkedId() == 1;
    tela_->responsavel = DBLCBContador->currentData().isValid() ? DBLCBContador->currentData().toInt() : 0;
    return true;
}

void TFrmGerarSefip::BtGerarClick() {
    if (!tela_ || execucao_->executando()) return;
    if (!leOpcoes()) return;
    executaGeracao([this] {
        return tela_->gera([this](const sefip::Pedido& pedido) {
            return GeraNaExecucao<sefip::Resultado>(
                *execucao_,
                [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                    return sefip::GeraArquivo(db, pedido, relata, cancelar);
                },
                [](sefip::Resultado& r) { r.tipoRegistro = QStringLiteral("00"); });
        });
    });
    // A company's person chosen has taken the role: she is listed as such.
    mostraResponsaveis();
}

}  // namespace zorv

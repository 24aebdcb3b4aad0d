#include "frm_importa_rais.h"

#include "mensagens.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QTableWidget* grade(QWidget* pai, const QStringList& colunas, const QString& dica) {
    auto* g = new QTableWidget(0, static_cast<int>(colunas.size()), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->setToolTip(dica);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

void linha(QTableWidget* g, int i, const QStringList& valores) {
    for (int c = 0; c < valores.size(); ++c) g->setItem(i, c, new QTableWidgetItem(valores[c]));
}

}  // namespace

TfImportaRais::TfImportaRais(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Importa RAIS"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Arquivo RAIS:"), this));
    ArqRais = new QLineEdit(this);
    topo->addWidget(ArqRais, 1);
    BtnArquivo = new QToolButton(this);
    BtnArquivo->setText(QStringLiteral("..."));
    BtnArquivo->setToolTip(QStringLiteral("Escolher o arquivo"));
    topo->addWidget(BtnArquivo);
    BtnImportar = new QPushButton(QStringLiteral("Importar"), this);
    BtnImportar->setAutoDefault(false);
    topo->addWidget(BtnImportar);
    raiz->addLayout(topo);
    raiz->addWidget(new QLabel(
        QStringLiteral("Use o botão direito do mouse para excluir empresas ou funcionários que não deseja importar"), this));

    auto* abas = new QTabWidget(this);
    auto* dados = new QWidget(abas);
    auto* ld = new QVBoxLayout(dados);
    ld->addWidget(new QLabel(QStringLiteral("Empresas"), dados));
    // Every field of the company and worker rows; the company's RAT, FPAS,
    // other entities, GPS payment and exemption are not in a RAIS file and
    // stay empty.
    DGEmpresas = grade(dados,
                       {QStringLiteral("CNPJ"), QStringLiteral("Razão social"), QStringLiteral("Endereço"), QStringLiteral("Número"),
                        QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("CEP"), QStringLiteral("Cód. município"),
                        QStringLiteral("Município"), QStringLiteral("UF"), QStringLiteral("DDD"), QStringLiteral("Fone"),
                        QStringLiteral("E-mail"), QStringLiteral("CNAE"), QStringLiteral("Nat. jurídica"),
                        QStringLiteral("Proprietários"), QStringLiteral("Tipo inscrição"), QStringLiteral("Porte"),
                        QStringLiteral("Simples"), QStringLiteral("PAT"), QStringLiteral("RAT"), QStringLiteral("FPAS"),
                        QStringLiteral("Outras entidades"), QStringLiteral("Pag. GPS"), QStringLiteral("Isenção filantrópica")},
                       QStringLiteral("Use o botão direito do mouse para excluir empresas que não deseja importar"));
    ld->addWidget(DGEmpresas, 2);
    ld->addWidget(new QLabel(QStringLiteral("Funcionários da empresa selecionada"), dados));
    DGFuncionarios = grade(dados,
                           {QStringLiteral("CNPJ"), QStringLiteral("Categoria"), QStringLiteral("PIS"), QStringLiteral("Nome"),
                            QStringLiteral("Nascimento"), QStringLiteral("Nacionalidade"), QStringLiteral("Ano chegada"),
                            QStringLiteral("Grau instrução"), QStringLiteral("CPF"), QStringLiteral("CTPS"), QStringLiteral("Série"),
                            QStringLiteral("Admissão"), QStringLiteral("Salário"), QStringLiteral("Tipo salário"),
                            QStringLiteral("CBO"), QStringLiteral("Vínculo"), QStringLiteral("Cód. desligamento"),
                            QStringLiteral("Data desligamento"), QStringLiteral("Raça/cor"), QStringLiteral("Deficiente"),
                            QStringLiteral("Alvará"), QStringLiteral("Sexo"), QStringLiteral("Sindicalizado")},
                           QStringLiteral("Use o botão direito do mouse para excluir funcionários que não deseja importar"));
    ld->addWidget(DGFuncionarios, 3);
    abas->addTab(dados, QStringLiteral("Dados"));
    raiz->addWidget(abas, 1);
    Progresso = new QProgressBar(this);
    Progresso->setTextVisible(false);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    raiz->addWidget(Progresso);

    connect(BtnArquivo, &QToolButton::clicked, this, [this] {
        const QString arq = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo RAIS"), ArqRais->text(),
                                                         QStringLiteral("Rais (*.dec *.DEC);;TXT (*.txt)"));
        if (!arq.isEmpty()) LeArquivoRais(arq);
    });
    connect(BtnImportar, &QPushButton::clicked, this, &TfImportaRais::BtnImportarClick);
    connect(DGEmpresas, &QTableWidget::currentCellChanged, this, [this] { mostraFuncionarios(); });
    connect(DGEmpresas, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Excluir empresa da importação"), this, &TfImportaRais::excluiEmpresa);
        m.exec(DGEmpresas->viewport()->mapToGlobal(p));
    });
    connect(DGFuncionarios, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Excluir funcionário da importação"), this, &TfImportaRais::excluiFuncionario);
        m.exec(DGFuncionarios->viewport()->mapToGlobal(p));
    });
    resize(1100, 620);
}

void TfImportaRais::LeArquivoRais(const QString& caminho) {
    ArqRais->setText(caminho);
    if (!leitura_.leArquivo(caminho))
        MostraErro(leitura_.erro());
    else if (!leitura_.aviso().isEmpty())
        MostraAviso(leitura_.aviso());
    mostraEmpresas();
}

void TfImportaRais::mostraEmpresas() {
    const auto& es = leitura_.empresas;
    DGEmpresas->setRowCount(static_cast<int>(es.size()));
    for (int i = 0; i < static_cast<int>(es.size()); ++i)
        linha(DGEmpresas, i,
              {es[i].cnpj, es[i].razaoSocial, es[i].endereco, es[i].numero, es[i].complemento, es[i].bairro, es[i].cep,
               es[i].codMunicipio, es[i].nomeMunicipio, es[i].uf, es[i].ddd, es[i].fone, es[i].email, es[i].cnae,
               es[i].naturezaJuridica, es[i].proprietarios, es[i].tipoInscricao, es[i].porte, es[i].simples, es[i].pat});
    if (!es.empty()) DGEmpresas->setCurrentCell(0, 0);
    mostraFuncionarios();
}

void TfImportaRais::mostraFuncionarios() {
    visiveis_ = leitura_.funcionariosDa(DGEmpresas->currentRow());
    DGFuncionarios->setRowCount(static_cast<int>(visiveis_.size()));
    for (int i = 0; i < static_cast<int>(visiveis_.size()); ++i) {
        const auto& f = leitura_.funcionarios[visiveis_[i]];
        linha(DGFuncionarios, i,
              {f.cnpj, f.categoria, f.pis, f.nome, f.nascimento, f.nacionalidade, f.anoChegada, f.instrucao, f.cpf, f.ctps,
               f.serie, f.admissao, f.salario, f.tipoSalario, f.cbo, f.vinculo, f.codigoDesligamento, f.dataDesligamento,
               f.cor, f.deficiente, f.alvara, f.sexo, f.sindicalizado});
    }
}

void TfImportaRais::excluiEmpresa() {
    const int atual = DGEmpresas->currentRow();
    if (atual < 0) return;
    leitura_.excluiEmpresa(atual);
    mostraEmpresas();
}

void TfImportaRais::excluiFuncionario() {
    const int atual = DGFuncionarios->currentRow();
    if (atual < 0 || atual >= static_cast<int>(visiveis_.size())) return;
    leitura_.excluiFuncionario(visiveis_[atual]);
    mostraFuncionarios();
}

void TfImportaRais::BtnImportarClick() {
    const int inicio = std::max(DGEmpresas->currentRow(), 0);
    BtnImportar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    rais::ImportaRais(sessao.banco(), leitura_, inicio,
                      [this](int feito, int total, const QString&) {
                          Progresso->setRange(0, std::max(total, 1));
                          Progresso->setValue(feito);
                          QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                      });
    QApplication::restoreOverrideCursor();
    Progresso->setValue(0);
    BtnImportar->setEnabled(true);
}

}  // namespace zorv

#include "frm_funcionario_detalhes.h"

#include "cad_funcionario.h"
#include "editor_data.h"
#include "mensagens.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zorv {

namespace {

QLineEdit* data(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    PreparaCaixaData(e);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    e->setMaximumWidth(e->minimumWidth() + 10);
    return e;
}

QLineEdit* numero(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(70);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

QPushButton* botao(QWidget* pai, const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void preenche(QTableWidget* g, int linhas, const std::function<QStringList(int)>& textos, int atual) {
    g->setRowCount(linhas);
    for (int i = 0; i < linhas; ++i) {
        const QStringList t = textos(i);
        for (int c = 0; c < t.size(); ++c) g->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    g->resizeColumnsToContents();
    if (atual >= 0 && atual < linhas) g->selectRow(atual);
}

QString dataDaLinha(const ControladorRegistro& c, int linha, const char* campo) {
    const QDate d = c.valorNaLinha(linha, QString::fromLatin1(campo)).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoDaLinha(const ControladorRegistro& c, int linha, const char* campo) {
    const QVariant v = c.valorNaLinha(linha, QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString().trimmed();
}

int intDaLinha(const ControladorRegistro& c, int linha, const char* campo) {
    const QVariant v = c.valorNaLinha(linha, QString::fromLatin1(campo));
    return v.isNull() || !v.isValid() ? -1 : v.toInt();
}

QGridLayout* gradeDe(QWidget* p) { return static_cast<QGridLayout*>(p->layout()); }

}  // namespace

AbasFuncionario::AbasFuncionario(CadFuncionario& cadastro, const QList<QWidget*>& paginas, QObject* pai)
    : QObject(pai), cad_(cadastro), d_(cadastro.detalhes()) {
    montaDependentes(paginas.value(0));
    montaFoto(paginas.value(1));
    montaFerias(paginas.value(2));
    montaMateriais(paginas.value(3));
    montaVale(paginas.value(4));
    montaBotoes(paginas.value(5));
    for (ControladorRegistro* c : {&d_.dependentes, &d_.ferias, &d_.gozo, &d_.material, &d_.vale})
        connect(c, &ControladorRegistro::registroMudou, this, [this] { Atualiza(); });
}

// ---- Tab 4: dependants -------------------------------------------------------

void AbasFuncionario::montaDependentes(QWidget* p) {
    auto* g = gradeDe(p);
    auto* caixa = new QGroupBox(QStringLiteral("Dependente"), p);
    auto* l = new QGridLayout(caixa);
    edtNomeDep = new QLineEdit(caixa);
    edtNomeDep->setObjectName(QStringLiteral("edtNomeDep"));
    edtNascDep = data(caixa, "edtNascDep");
    edtCpfDep = new QLineEdit(caixa);
    edtCpfDep->setObjectName(QStringLiteral("edtCpfDep"));
    edtCpfDep->setMaxLength(18);
    edtCpfDep->setMaximumWidth(150);
    cbSexoDep = combo(caixa, "cbSexoDep", itens_funcionario::Sexo());
    cbParentDep = combo(caixa, "cbParentDep", itens_funcionario::Parentesco());
    cbParentDep->setMinimumContentsLength(30);
    cbParentDep->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCondDep = combo(caixa, "cbCondDep", itens_funcionario::Condicao());
    cbFamiliaDep = combo(caixa, "cbFamiliaDep", itens_funcionario::SimNao());
    cbRendaDep = combo(caixa, "cbRendaDep", itens_funcionario::SimNao());
    cbPensaoDep = combo(caixa, "cbPensaoDep", itens_funcionario::SimNao());
    const std::pair<const char*, QWidget*> campos[] = {
        {"Nome", edtNomeDep},       {"Data Nasc.", edtNascDep},     {"Sexo", cbSexoDep},
        {"Parentesco", cbParentDep}, {"Condição", cbCondDep},       {"Sal.Família", cbFamiliaDep},
        {"Imp.Renda", cbRendaDep},  {"Cpf", edtCpfDep},             {"Pensão alim.", cbPensaoDep}};
    int i = 0;
    for (const auto& [rotulo, w] : campos) {
        const int linha = i < 2 ? 0 : i < 5 ? 1 : 2;
        const int coluna = i < 2 ? i : i < 5 ? i - 2 : i - 5;
        auto* r = new QLabel(QString::fromUtf8(rotulo), caixa);
        r->setBuddy(w);
        l->addWidget(r, linha * 2, coluna);
        l->addWidget(w, linha * 2 + 1, coluna);
        ++i;
    }
    l->setColumnStretch(0, 1);
    BtnGravaDep = botao(caixa, QStringLiteral("Gravar"), "BtnGravaDep");
    BtnExcluiDep = botao(caixa, QStringLiteral("Excluir"), "BtnExcluiDep");
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnGravaDep);
    b->addWidget(BtnExcluiDep);
    l->addLayout(b, 6, 0, 1, 4);
    g->addWidget(caixa, 1, 0, 1, 2);
    JvDBGrid_Depen = grade(p, "JvDBGrid_Depen",
                           {QStringLiteral("Nº"), QStringLiteral("Nome"), QStringLiteral("Sexo"), QStringLiteral("Nascimento"),
                            QStringLiteral("Parentesco"), QStringLiteral("Condição"), QStringLiteral("Sal.Família"),
                            QStringLiteral("Imp.Renda"), QStringLiteral("Cpf"), QStringLiteral("Pensão alim.")});
    g->addWidget(JvDBGrid_Depen, 2, 0, 1, 2);

    connect(BtnGravaDep, &QPushButton::clicked, this, [this] {
        editorParaDependente();
        const bool ok = d_.GravaDependente();
        if (ok) dependenteParaEditor();
        edtNomeDep->setFocus(Qt::OtherFocusReason);
    });
    connect(BtnExcluiDep, &QPushButton::clicked, this, [this] { d_.ExcluiDependente(); });
    connect(JvDBGrid_Depen, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        d_.CarregaDependente(linha);
        dependenteParaEditor();
    });
}

void AbasFuncionario::editorParaDependente() {
    auto& e = d_.dep;
    e.nome = edtNomeDep->text();
    e.nascimento = edtNascDep->text();
    e.cpf = edtCpfDep->text();
    e.sexo = cbSexoDep->currentIndex();
    e.parentesco = cbParentDep->currentIndex();
    e.condicao = cbCondDep->currentIndex();
    e.familia = cbFamiliaDep->currentIndex();
    e.renda = cbRendaDep->currentIndex();
    e.pensao = cbPensaoDep->currentIndex();
}

void AbasFuncionario::dependenteParaEditor() {
    const auto& e = d_.dep;
    edtNomeDep->setText(e.nome);
    edtNascDep->setText(e.nascimento);
    edtCpfDep->setText(e.cpf);
    cbSexoDep->setCurrentIndex(e.sexo);
    cbParentDep->setCurrentIndex(e.parentesco);
    cbCondDep->setCurrentIndex(e.condicao);
    cbFamiliaDep->setCurrentIndex(e.familia);
    cbRendaDep->setCurrentIndex(e.renda);
    cbPensaoDep->setCurrentIndex(e.pensao);
}

void AbasFuncionario::gridDependentes() {
    using namespace itens_funcionario;
    const ControladorRegistro& c = d_.dependentes;
    preenche(JvDBGrid_Depen, c.aberto() ? c.quantidade() : 0, [&](int i) {
        return QStringList{textoDaLinha(c, i, "FDPNUM"),
                           textoDaLinha(c, i, "FDPNOM"),
                           TextoSexo(textoDaLinha(c, i, "FDPSEX")),
                           dataDaLinha(c, i, "FDPNCT"),
                           TextoParentesco(intDaLinha(c, i, "FDPPAR")),
                           TextoCondicao(intDaLinha(c, i, "FDPCON")),
                           TextoSimNao(intDaLinha(c, i, "FDPINS")),
                           TextoSimNao(intDaLinha(c, i, "FDPIRF")),
                           textoDaLinha(c, i, "FDPCPF"),
                           TextoSimNao(intDaLinha(c, i, "FDPPENSAO"))};
    }, c.linhaAtual());
}

// ---- Tab 5: photo and history ---------------------------------------------------

void AbasFuncionario::montaFoto(QWidget* p) {
    auto* g = gradeDe(p);
    auto* caixa = new QGroupBox(QStringLiteral("Proporção 3 x 4"), p);
    auto* l = new QVBoxLayout(caixa);
    // The 3 x 4 frame stays; the picture inside shows only when there is one.
    auto* moldura = new QFrame(caixa);
    moldura->setFixedSize(152, 202);
    moldura->setFrameShape(QFrame::Box);
    imgFoto = new QLabel(moldura);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(1, 1, 150, 200);
    imgFoto->setAlignment(Qt::AlignCenter);
    l->addWidget(moldura, 0, Qt::AlignHCenter);
    BtBuscar = botao(caixa, QStringLiteral("Buscar foto"), "BtBuscar");
    BtnSalvarFoto = botao(caixa, QStringLiteral("Salvar foto"), "BtnSalvarFoto");
    BtnExcluirFoto = botao(caixa, QStringLiteral("Excluir foto"), "BtnExcluirFoto");
    for (QPushButton* b : {BtBuscar, BtnSalvarFoto, BtnExcluirFoto}) l->addWidget(b);
    l->addStretch();
    g->addWidget(caixa, 1, 0, 2, 1, Qt::AlignTop);
    auto* hist = new QGroupBox(QStringLiteral("Histórico funcional"), p);
    auto* lh = new QVBoxLayout(hist);
    memHistorico = new QPlainTextEdit(hist);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    lh->addWidget(memHistorico);
    BtHist = botao(hist, QStringLiteral("Salvar histórico"), "BtHist");
    lh->addWidget(BtHist, 0, Qt::AlignRight);
    g->addWidget(hist, 1, 1, 2, 1);

    connect(BtBuscar, &QPushButton::clicked, this, [this, p] {
        const QString arquivo = QFileDialog::getOpenFileName(p, QStringLiteral("Buscar foto"), QString(),
                                                             QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
        if (arquivo.isEmpty()) return;
        QImage img(arquivo);
        if (img.isNull()) {
            MostraAtencao(QStringLiteral("Não foi possível ler a imagem escolhida."));
            return;
        }
        QBuffer buffer(&fotoNova_);
        fotoNova_.clear();
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG");
        imgFoto->setPixmap(QPixmap::fromImage(img).scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        BtnSalvarFoto->setEnabled(true);
        BtnExcluirFoto->setEnabled(false);
    });
    connect(BtnSalvarFoto, &QPushButton::clicked, this, [this] {
        if (d_.SalvaFoto(fotoNova_)) mostraFoto();
    });
    connect(BtnExcluirFoto, &QPushButton::clicked, this, [this] {
        if (d_.ExcluiFoto()) mostraFoto();
    });
    connect(BtHist, &QPushButton::clicked, this, [this] {
        if (d_.SalvaHistorico(memHistorico->toPlainText())) mostraFoto();
    });
    connect(memHistorico, &QPlainTextEdit::textChanged, this, [this] { BtHist->setEnabled(true); });
}

void AbasFuncionario::mostraFoto() {
    const auto f = d_.CarregaFoto();
    fotoNova_.clear();
    QImage img;
    if (!f.foto.isEmpty()) img.loadFromData(f.foto);
    imgFoto->setVisible(!img.isNull());
    if (!img.isNull())
        imgFoto->setPixmap(QPixmap::fromImage(img).scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgFoto->clear();
    const QSignalBlocker bloqueio(memHistorico);
    memHistorico->setPlainText(f.historico);
    BtnSalvarFoto->setEnabled(false);
    BtHist->setEnabled(false);
    BtnExcluirFoto->setEnabled(f.existe && !f.foto.isEmpty());
}

// ---- Tab 6: acquisition periods and enjoyment ------------------------------------

void AbasFuncionario::montaFerias(QWidget* p) {
    auto* g = gradeDe(p);
    auto* per = new QGroupBox(QStringLiteral("Período aquisitivo"), p);
    auto* lp = new QGridLayout(per);
    edtInicioPer = data(per, "edtInicioPer");
    cbSituacao = combo(per, "cbSituacao", itens_funcionario::Situacao());
    lp->addWidget(new QLabel(QStringLiteral("Início"), per), 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Situação"), per), 0, 1);
    lp->addWidget(edtInicioPer, 1, 0);
    lp->addWidget(cbSituacao, 1, 1);
    BtGravaPer = botao(per, QStringLiteral("Gravar"), "BitBtn4");
    BtExcluiPer = botao(per, QStringLiteral("Excluir"), "TBtExcluirItem");
    lp->addWidget(BtGravaPer, 1, 2);
    lp->addWidget(BtExcluiPer, 1, 3);
    JvDBGrid_Ferias = grade(per, "JvDBGrid_Ferias", {QStringLiteral("Início per. aquisitivo"), QStringLiteral("Situação")});
    lp->addWidget(JvDBGrid_Ferias, 2, 0, 1, 4);
    lp->setColumnStretch(1, 1);
    g->addWidget(per, 1, 0, 2, 1);

    auto* gz = new QGroupBox(QStringLiteral("Gozo"), p);
    auto* lg = new QGridLayout(gz);
    edtInicioGozo = data(gz, "edtInicioGozo");
    edtTerminoGozo = data(gz, "edtTerminoGozo");
    edtAbono = numero(gz, "edtAbono");
    edtDias = numero(gz, "edtDias");
    cbAdDecimo = combo(gz, "cbAdDecimo", itens_funcionario::SimNao());
    cbTipoFerias = combo(gz, "cbTipoFerias", itens_funcionario::TipoFerias());
    const std::pair<const char*, QWidget*> campos[] = {{"Início", edtInicioGozo},   {"Término", edtTerminoGozo},
                                                       {"Abono", edtAbono},         {"Dias", edtDias},
                                                       {"Adiant. 13º", cbAdDecimo}, {"Tipo", cbTipoFerias}};
    int c = 0;
    for (const auto& [rotulo, w] : campos) {
        lg->addWidget(new QLabel(QString::fromUtf8(rotulo), gz), 0, c);
        lg->addWidget(w, 1, c++);
    }
    BtGravaGozo = botao(gz, QStringLiteral("Gravar"), "BitBtn5");
    BtExcluiGozo = botao(gz, QStringLiteral("Excluir"), "BitBtn1");
    lg->addWidget(BtGravaGozo, 1, c++);
    lg->addWidget(BtExcluiGozo, 1, c++);
    JvDBGrid_Gozo = grade(gz, "JvDBGrid_Gozo",
                          {QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Abono"), QStringLiteral("Dias"),
                           QStringLiteral("Adiant. 13º"), QStringLiteral("Tipo"), QStringLiteral("Pagamento"),
                           QStringLiteral("Faltas"), QStringLiteral("Dias quitados")});
    lg->addWidget(JvDBGrid_Gozo, 2, 0, 1, c);
    g->addWidget(gz, 1, 1, 2, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 3);

    connect(BtGravaPer, &QPushButton::clicked, this, [this] {
        d_.per.inicio = edtInicioPer->text();
        d_.per.situacao = cbSituacao->currentIndex();
        if (d_.GravaPeriodo()) {
            edtInicioPer->clear();
            cbSituacao->setCurrentIndex(-1);
        }
    });
    connect(BtExcluiPer, &QPushButton::clicked, this, [this] { d_.ExcluiPeriodo(); });
    connect(JvDBGrid_Ferias, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        d_.CarregaPeriodo(linha);
        edtInicioPer->setText(d_.per.inicio);
        cbSituacao->setCurrentIndex(d_.per.situacao);
    });
    connect(JvDBGrid_Ferias, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha < 0 || linha == d_.ferias.linhaAtual()) return;
        d_.SelecionaPeriodo(linha);
        edtInicioPer->clear();
        cbSituacao->setCurrentIndex(-1);
    });
    connect(BtGravaGozo, &QPushButton::clicked, this, [this] {
        editorParaGozo();
        d_.GravaGozo();
        gozoParaEditor();
    });
    connect(BtExcluiGozo, &QPushButton::clicked, this, [this] { d_.ExcluiGozo(); });
    connect(JvDBGrid_Gozo, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        d_.CarregaGozo(linha);
        gozoParaEditor();
    });
}

void AbasFuncionario::editorParaGozo() {
    auto& e = d_.gz;
    e.inicio = edtInicioGozo->text();
    e.termino = edtTerminoGozo->text();
    e.abono = edtAbono->text();
    e.dias = edtDias->text();
    e.adDecimo = cbAdDecimo->currentIndex();
    e.tipo = cbTipoFerias->currentIndex();
}

void AbasFuncionario::gozoParaEditor() {
    const auto& e = d_.gz;
    edtInicioGozo->setText(e.inicio);
    edtTerminoGozo->setText(e.termino);
    edtAbono->setText(e.abono);
    edtDias->setText(e.dias);
    cbAdDecimo->setCurrentIndex(e.adDecimo);
    cbTipoFerias->setCurrentIndex(e.tipo);
}

void AbasFuncionario::gridFerias() {
    const ControladorRegistro& c = d_.ferias;
    const QSignalBlocker bloqueio(JvDBGrid_Ferias);
    preenche(JvDBGrid_Ferias, c.aberto() ? c.quantidade() : 0, [&](int i) {
        return QStringList{dataDaLinha(c, i, "INICIO_PER_AQUIS"),
                           itens_funcionario::TextoSituacao(intDaLinha(c, i, "SITUACAO"))};
    }, c.linhaAtual());
}

void AbasFuncionario::gridGozo() {
    using namespace itens_funcionario;
    const ControladorRegistro& c = d_.gozo;
    preenche(JvDBGrid_Gozo, c.aberto() ? c.quantidade() : 0, [&](int i) {
        return QStringList{dataDaLinha(c, i, "INICIO_GOZO"),  dataDaLinha(c, i, "TERMINO_GOZO"),
                           textoDaLinha(c, i, "ABONO"),       textoDaLinha(c, i, "DIAS"),
                           TextoAdDecimo(intDaLinha(c, i, "AD_DECIMO")),
                           TextoTipoFerias(textoDaLinha(c, i, "TIPO_FERIAS")),
                           dataDaLinha(c, i, "DTPAGTO"),      textoDaLinha(c, i, "FALTAS"),
                           textoDaLinha(c, i, "DIAS_QUITADO")};
    }, c.linhaAtual());
}

// ---- Tab 7: materials ---------------------------------------------------------------

void AbasFuncionario::montaMateriais(QWidget* p) {
    auto* g = gradeDe(p);
    auto* caixa = new QGroupBox(QStringLiteral("Material entregue"), p);
    auto* l = new QGridLayout(caixa);
    cbMaterial = combo(caixa, "cbMaterial", {});
    cbMaterial->setMinimumContentsLength(30);
    edtQtdMat = numero(caixa, "edtQtdMat");
    edtEntrega = data(caixa, "edtEntrega");
    edtDevolucao = data(caixa, "edtDevolucao");
    const std::pair<const char*, QWidget*> campos[] = {
        {"Material", cbMaterial}, {"Quantidade", edtQtdMat}, {"Entrega", edtEntrega}, {"Devolução", edtDevolucao}};
    int c = 0;
    for (const auto& [rotulo, w] : campos) {
        l->addWidget(new QLabel(QString::fromUtf8(rotulo), caixa), 0, c);
        l->addWidget(w, 1, c++);
    }
    BtGravarMat = botao(caixa, QStringLiteral("Gravar"), "BtGravarMat");
    BtExcluiMat = botao(caixa, QStringLiteral("Excluir"), "BitBtn8");
    bitMaterial = botao(caixa, QStringLiteral("&Material"), "bitMaterial");
    l->addWidget(BtGravarMat, 1, c++);
    l->addWidget(BtExcluiMat, 1, c++);
    l->addWidget(bitMaterial, 1, c++);
    l->setColumnStretch(c, 1);
    g->addWidget(caixa, 1, 0, 1, 2);
    JvDBGrid_Material = grade(p, "JvDBGrid_Material",
                              {QStringLiteral("Material"), QStringLiteral("Quantidade"), QStringLiteral("Entrega"),
                               QStringLiteral("Devolução")});
    g->addWidget(JvDBGrid_Material, 2, 0, 1, 2);

    connect(BtGravarMat, &QPushButton::clicked, this, [this] {
        editorParaMaterial();
        if (d_.GravaMaterial()) materialParaEditor();
    });
    connect(BtExcluiMat, &QPushButton::clicked, this, [this] { d_.ExcluiMaterial(); });
    connect(JvDBGrid_Material, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        d_.CarregaMaterial(linha);
        materialParaEditor();
    });
    connect(bitMaterial, &QPushButton::clicked, this, [this] {
        cad_.AbreTela(QStringLiteral("TFrmCadMateriais"), ParametrosTela{});
        d_.AbreMateriais();
        listas();
        gridMateriais();
    });
}

void AbasFuncionario::editorParaMaterial() {
    auto& e = d_.mat;
    e.material = cbMaterial->currentIndex() >= 0 ? cbMaterial->currentData().toInt() : 0;
    e.quantidade = edtQtdMat->text();
    e.entrega = edtEntrega->text();
    e.devolucao = edtDevolucao->text();
}

void AbasFuncionario::materialParaEditor() {
    const auto& e = d_.mat;
    cbMaterial->setCurrentIndex(cbMaterial->findData(e.material));
    edtQtdMat->setText(e.quantidade);
    edtEntrega->setText(e.entrega);
    edtDevolucao->setText(e.devolucao);
}

void AbasFuncionario::gridMateriais() {
    const ControladorRegistro& c = d_.material;
    preenche(JvDBGrid_Material, c.aberto() ? c.quantidade() : 0, [&](int i) {
        return QStringList{d_.NomeMaterial(intDaLinha(c, i, "MATCOD")), textoDaLinha(c, i, "QTD"),
                           dataDaLinha(c, i, "DATA"), dataDaLinha(c, i, "DATA_DEVOLUCAO")};
    }, c.linhaAtual());
}

// ---- Tab 8: transport lines -------------------------------------------------------------

void AbasFuncionario::montaVale(QWidget* p) {
    auto* g = gradeDe(p);
    auto* caixa = new QGroupBox(QStringLiteral("Linha"), p);
    auto* l = new QGridLayout(caixa);
    cbLinha = combo(caixa, "cbLinha", {});
    cbLinha->setMinimumContentsLength(30);
    edtQtdVT = numero(caixa, "edtQtdVT");
    l->addWidget(new QLabel(QStringLiteral("Linha"), caixa), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Qtde.Diária"), caixa), 0, 1);
    l->addWidget(cbLinha, 1, 0);
    l->addWidget(edtQtdVT, 1, 1);
    BtGravaVT = botao(caixa, QStringLiteral("Gravar"), "BitBtn7");
    BtExcluiVT = botao(caixa, QStringLiteral("Excluir"), "BitBtn6");
    l->addWidget(BtGravaVT, 1, 2);
    l->addWidget(BtExcluiVT, 1, 3);
    btn_emptransp = botao(caixa, QStringLiteral("Empresas de transporte"), "btn_emptransp");
    btn_lancamentovt = botao(caixa, QStringLiteral("Lançamento de vale transporte"), "btn_lancamentovt");
    l->addWidget(btn_emptransp, 1, 4);
    l->addWidget(btn_lancamentovt, 1, 5);
    l->setColumnStretch(6, 1);
    g->addWidget(caixa, 1, 0, 1, 2);
    JvDBGrid_VT = grade(p, "JvDBGrid_VT", {QStringLiteral("Linha"), QStringLiteral("Qtde.Diária")});
    g->addWidget(JvDBGrid_VT, 2, 0, 1, 2);

    connect(BtGravaVT, &QPushButton::clicked, this, [this] {
        editorParaVale();
        if (d_.GravaLinha()) valeParaEditor();
    });
    connect(BtExcluiVT, &QPushButton::clicked, this, [this] { d_.ExcluiLinha(); });
    connect(JvDBGrid_VT, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        d_.CarregaLinha(linha);
        valeParaEditor();
    });
    connect(btn_emptransp, &QPushButton::clicked, this, [this] {
        cad_.AbreTela(QStringLiteral("TFrmCadTransporte"), ParametrosTela{});
        d_.AbreLinhas();
        listas();
        gridVale();
    });
    connect(btn_lancamentovt, &QPushButton::clicked, this,
            [this] { d_.AbreTelaFuncionario(QStringLiteral("TFrmControleValeTransp")); });
}

void AbasFuncionario::editorParaVale() {
    d_.vt.linha = cbLinha->currentIndex() >= 0 ? cbLinha->currentData().toInt() : 0;
    d_.vt.quantidade = edtQtdVT->text();
}

void AbasFuncionario::valeParaEditor() {
    cbLinha->setCurrentIndex(cbLinha->findData(d_.vt.linha));
    edtQtdVT->setText(d_.vt.quantidade);
}

void AbasFuncionario::gridVale() {
    const ControladorRegistro& c = d_.vale;
    preenche(JvDBGrid_VT, c.aberto() ? c.quantidade() : 0, [&](int i) {
        return QStringList{d_.NomeLinha(intDaLinha(c, i, "ID_EMPRESA_TRANSPORTE")), textoDaLinha(c, i, "QUANTIDADE")};
    }, c.linhaAtual());
}

// ---- Tab 9: buttons ------------------------------------------------------------------------

void AbasFuncionario::montaBotoes(QWidget* p) {
    auto* g = gradeDe(p);
    auto* l = new QHBoxLayout;
    btn_mediaferias = botao(p, QStringLiteral("Médias"), "btn_mediaferias");
    btn_rescisao = botao(p, QStringLiteral("Desligamento (sem cálculo)"), "btn_rescisao");
    BtnCat = botao(p, QStringLiteral("CAT"), "BtnCat");
    for (QPushButton* b : {btn_mediaferias, btn_rescisao, BtnCat}) {
        b->setMinimumWidth(140);
        l->addWidget(b);
    }
    l->addStretch();
    g->addLayout(l, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    connect(btn_mediaferias, &QPushButton::clicked, this,
            [this] { d_.AbreTelaFuncionario(QStringLiteral("TFrmMedias")); });
    connect(btn_rescisao, &QPushButton::clicked, this, [this] { d_.AbreTelaFuncionario(QStringLiteral("TFrmCadRescisao")); });
    connect(BtnCat, &QPushButton::clicked, this, [this] { d_.AbreTelaFuncionario(QStringLiteral("TFrmCadCat")); });
}

// ---- Refresh -------------------------------------------------------------------------------

void AbasFuncionario::listas() {
    const int material = cbMaterial->currentIndex() >= 0 ? cbMaterial->currentData().toInt() : 0;
    cbMaterial->clear();
    for (const ItemConsulta& i : d_.materiais) cbMaterial->addItem(i.texto, i.codigo);
    cbMaterial->setCurrentIndex(cbMaterial->findData(material));
    const int linha = cbLinha->currentIndex() >= 0 ? cbLinha->currentData().toInt() : 0;
    cbLinha->clear();
    for (const ItemConsulta& i : d_.linhas) cbLinha->addItem(i.texto, i.codigo);
    cbLinha->setCurrentIndex(cbLinha->findData(linha));
}

void AbasFuncionario::Atualiza() {
    gridDependentes();
    gridFerias();
    gridGozo();
    gridMateriais();
    gridVale();
}

void AbasFuncionario::EntraPagina(int indice) {
    switch (indice) {
    case 0:
        d_.EntraDependentes();
        if (cad_.dados()->editando()) edtNomeDep->setFocus(Qt::OtherFocusReason);
        break;
    case 1: mostraFoto(); break;
    case 2:
        if (cad_.dados()->editando()) edtInicioPer->setFocus(Qt::OtherFocusReason);
        d_.EntraFerias();
        break;
    case 3:
        if (d_.materiais.empty()) d_.AbreMateriais();
        listas();
        break;
    case 4:
        if (d_.linhas.empty()) d_.AbreLinhas();
        listas();
        break;
    default: break;
    }
    Atualiza();
}

}  // namespace zorv

#include "frm_medias.h"
#include "registro_telas.h"

#include "ligacao_campos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zorv {

namespace {

const QStringList kTitulos = {QStringLiteral("Movimento"), QStringLiteral("Valor"), QStringLiteral("Horas")};

QString numero(const QVariant& v) {
    const std::optional<Moeda> m = Moeda::deTexto(v.toString().toStdString(), 4);
    return QString::fromStdString(m.value_or(Moeda{}).arredondado(2, Arredondamento::MeioAcima).textoBr(2));
}

QStandardItem* celula(const QString& texto, bool direita, const QVariant& chave) {
    auto* item = new QStandardItem(texto);
    item->setEditable(false);
    item->setData(chave, Qt::UserRole);
    if (direita) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TFrmMedias::TFrmMedias(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtRelatorios->setVisible(false);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmMedias::mostraMes);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmMedias::mostraMes);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmMedias::atualizaListas);
}

void TFrmMedias::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    edtMovimento = new QLineEdit(tab1);
    edtMovimento->setObjectName(QStringLiteral("edtMovimento"));
    edtMovimento->setInputMask(QStringLiteral("99/9999;_"));
    edtMovimento->setMaximumWidth(edtMovimento->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    f->insertRow(0, QStringLiteral("Movimento"), edtMovimento);
    connect(edtMovimento, &QLineEdit::textEdited, this, [this](const QString& t) { regras.mesDigitado = t; });

    auto* listas = new QHBoxLayout;
    for (auto [titulo, grade, modelo] :
         {std::tuple{QStringLiteral("Férias"), &dbgFerias, &ferias_}, {QStringLiteral("13º salário"), &dbgDecimo, &decimo_}}) {
        auto* grupo = new QGroupBox(titulo, tab1);
        auto* v = new QVBoxLayout(grupo);
        *grade = new QTableView(grupo);
        *modelo = new QStandardItemModel(0, kTitulos.size(), *grade);
        (*modelo)->setHorizontalHeaderLabels(kTitulos);
        (*grade)->setModel(*modelo);
        (*grade)->setSelectionBehavior(QAbstractItemView::SelectRows);
        (*grade)->setEditTriggers(QAbstractItemView::NoEditTriggers);
        (*grade)->verticalHeader()->setVisible(false);
        (*grade)->verticalHeader()->setDefaultSectionSize((*grade)->fontMetrics().height() + 8);
        (*grade)->horizontalHeader()->setStretchLastSection(true);
        QTableView* g = *grade;
        connect(g, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { EditaDaLista(i.data(Qt::UserRole)); });
        v->addWidget(g);
        listas->addWidget(grupo);
    }
    dbgFerias->setObjectName(QStringLiteral("dbgFerias"));
    dbgDecimo->setObjectName(QStringLiteral("dbgDecimo"));
    f->addRow(listas);
}

void TFrmMedias::atualizaListas() {
    if (!ferias_) return;
    for (QStandardItemModel* m : {ferias_, decimo_}) m->removeRows(0, m->rowCount());
    if (!cdsDados->aberto()) return;
    // newest month first, also after a row was changed
    std::vector<int> ordem;
    for (int l = 0; l < cdsDados->quantidade(); ++l) ordem.push_back(l);
    std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
        return cdsDados->valorNaLinha(a, QStringLiteral("DT_MOVIMENTO")).toDate() >
               cdsDados->valorNaLinha(b, QStringLiteral("DT_MOVIMENTO")).toDate();
    });
    for (int l : ordem) {
        const QVariant chave = cdsDados->valorNaLinha(l, QStringLiteral("ID_FUNCIONARIOS_MEDIA"));
        if (chave.isNull()) continue;
        QStandardItemModel* m =
            cdsDados->valorNaLinha(l, QStringLiteral("TIPO_MOVIMENTO")).toString().trimmed() == QLatin1String("D") ? decimo_
                                                                                                                   : ferias_;
        m->appendRow({celula(CadMedias::TextoMes(cdsDados->valorNaLinha(l, QStringLiteral("DT_MOVIMENTO")).toDate()), false,
                             chave),
                      celula(numero(cdsDados->valorNaLinha(l, QStringLiteral("VALOR"))), true, chave),
                      celula(numero(cdsDados->valorNaLinha(l, QStringLiteral("HORAS"))), true, chave)});
    }
    for (QTableView* g : {dbgFerias, dbgDecimo}) g->resizeColumnsToContents();
}

void TFrmMedias::EditaDaLista(const QVariant& chave) {
    if (!chave.isValid() || cdsDados->editando()) return;
    if (!cdsDados->Localiza({{QStringLiteral("ID_FUNCIONARIOS_MEDIA"), chave}})) return;
    TFrmCadastro::BtEditarClick();
}

void TFrmMedias::FormShow() {
    regras.pIdFuncionario = idFuncionario;
    cdsDados->DefineParametro(QStringLiteral("pIdFuncionario"), idFuncionario);
    TFrmCadastro::FormShow();
    regras.LeNome();
    setWindowTitle(regras.Titulo());
    atualizaListas();
}

void TFrmMedias::BtIncluirClick() {
    if (!regras.Incluir()) return;
    edtMovimento->clear();
}

void TFrmMedias::BtGravarClick() {
    if (!DsDados->GravaEditores()) return;
    regras.mesDigitado = edtMovimento->text();
    regras.Gravar();
}

void TFrmMedias::BtLocalizarClick() {
    TFrmCadastro::BtLocalizarClick();
    idFuncionario = regras.pIdFuncionario;
    setWindowTitle(regras.Titulo());
    atualizaListas();
}

void TFrmMedias::mostraMes() {
    if (!edtMovimento || cdsDados->estado() == EstadoRegistro::Inserindo) return;
    const QString mes = CadMedias::TextoMes(cdsDados->valor(QStringLiteral("DT_MOVIMENTO")).toDate());
    edtMovimento->setText(mes);
    regras.mesDigitado = mes;
}

void TFrmMedias::Recebe(const ContextoTela& c) {
    idFuncionario = c.p.codigo;
}

}  // namespace zorv

#include "frm_cad_departamento.h"

#include "banco.h"
#include "contexto.h"
#include "db_check_doc_edit.h"
#include "frm_pesq_padrao.h"
#include "registro_telas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

// Puts `segundo` (with its caption) on the row of `primeiro`, so that the
// panel fits the screen's height.
void MesmaLinha(QFormLayout* f, QWidget* primeiro, QWidget* segundo, const QString& rotulo) {
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(segundo, &linha, &papel);
    if (linha < 0) return;
    const QFormLayout::TakeRowResult r = f->takeRow(linha);
    // Deleted at once: left for the event loop it would stay on the page,
    // out of the form, while the modal screen is up.
    if (r.labelItem) delete r.labelItem->widget();
    delete r.labelItem;
    delete r.fieldItem;
    auto* juntos = new QWidget(primeiro->parentWidget());
    auto* h = new QHBoxLayout(juntos);
    h->setContentsMargins(0, 0, 0, 0);
    f->replaceWidget(primeiro, juntos);
    h->addWidget(primeiro);
    h->addSpacing(12);
    h->addWidget(new QLabel(rotulo, juntos));
    h->addWidget(segundo);
    h->addStretch(1);
}

}  // namespace

TFrmCadDepartamento::TFrmCadDepartamento(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    regras.textoLotacao = [this] { return FrmPesqLotacao->edtPesquisa->text(); };
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadDepartamento::mostraRegistro);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("DEPPRI") || c == QLatin1String("DEPTIP")) mostraPainel();
        else if (c == QLatin1String("COD_CNAE")) mostraCnae();
    });
}

void TFrmCadDepartamento::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* dados = static_cast<QFormLayout*>(tab1->layout());

    FrmPesqLotacao = pesquisa(QStringLiteral("ID_LOTACAO_TRIBUTARIA"));
    FrmPesqLotacao->setObjectName(QStringLiteral("FrmPesqLotacao"));
    connect(FrmPesqLotacao, &TFrmPesqPadrao::abreCadastro, this, &TFrmCadDepartamento::abreLotacao);

    // The complementary page becomes a panel of the first page.
    QWidget* complementares = pagina(1);
    pagDados->removeTab(pagDados->indexOf(complementares));
    gbComplementares = new QGroupBox(QStringLiteral("Dados complementares"), tab1);
    gbComplementares->setObjectName(QStringLiteral("gbComplementares"));
    auto* l = new QVBoxLayout(gbComplementares);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(complementares);
    complementares->setVisible(true);  // the page control had hidden it
    dados->addRow(gbComplementares);

    auto* f = static_cast<QFormLayout*>(complementares->layout());
    edMatricula = qobject_cast<TDBCheckDocEdit*>(editor(QStringLiteral("DEPMAT")));

    cbCnae = new QComboBox(complementares);
    cbCnae->setObjectName(QStringLiteral("cbCnae"));
    cbCnae->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCnae->setMinimumContentsLength(32);
    {
        QWidget* codigo = editor(QStringLiteral("COD_CNAE"));
        auto* juntos = new QWidget(complementares);
        auto* h = new QHBoxLayout(juntos);
        h->setContentsMargins(0, 0, 0, 0);
        f->replaceWidget(codigo, juntos);
        h->addWidget(codigo);
        h->addWidget(cbCnae, 1);
    }
    MesmaLinha(f, editor(QStringLiteral("DEPEST")), editor(QStringLiteral("DEPCEP")), QStringLiteral("CEP"));
    MesmaLinha(f, editor(QStringLiteral("PERC_RAT")), editor(QStringLiteral("PERC_FAP")), QStringLiteral("% FAP"));
    connect(cbCnae, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || (!cdsDados->editando() && !cdsDados->Edita())) return;
        cdsDados->DefineValor(QStringLiteral("COD_CNAE"), cbCnae->itemData(i));
    });
    resize(660, 690);
}

void TFrmCadDepartamento::FormShow() {
    cbCnae->clear();
    try {
        QSqlQuery q = executar(cdsDados->conexao(),
                               QStringLiteral("select CN3COD2, CN3NOME from CODIGO_ATIVIDADE order by CN3NOME"));
        while (q.next()) cbCnae->addItem(q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
    } catch (const ErroBanco&) {
        // The activity list is a help for typing the code; the screen works
        // without it.
    }
    cdsDados->DefineParametro(QStringLiteral("id_departamentos"), pCodigo);
    TFrmCadastro::FormShow();
    mostraRegistro();
}

void TFrmCadDepartamento::mostraRegistro() {
    mostraPainel();
    mostraCnae();
}

void TFrmCadDepartamento::mostraPainel() {
    const bool tem = cdsDados->temRegistro();
    gbComplementares->setVisible(tem && CadDepartamento::TemDadosComplementares(cdsDados->valor(QStringLiteral("DEPPRI"))));
    const int tipo = tem ? cdsDados->valor(QStringLiteral("DEPTIP")).toInt() : 0;
    if (QWidget* w = editor(QStringLiteral("INDICATIVO_PAT"))) w->setEnabled(tipo == 2);
}

void TFrmCadDepartamento::mostraCnae() {
    const QString codigo = cdsDados->temRegistro() ? cdsDados->valor(QStringLiteral("COD_CNAE")).toString().trimmed()
                                                   : QString();
    cbCnae->setCurrentIndex(codigo.isEmpty() ? -1 : cbCnae->findData(codigo));
}

void TFrmCadDepartamento::abreLotacao() {
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    bool numero = false;
    const int lotacao = FrmPesqLotacao->edtPesquisa->text().trimmed().toInt(&numero);
    p.codigo = numero && lotacao > 0 ? lotacao : -1;
    sessao.abre(QStringLiteral("TFrmCadLotacoesTrib"), p, this);
    if (p.codigo > 0) FrmPesqLotacao->pBuscaDados(QString::number(p.codigo), QStringLiteral("I"));
}

void TFrmCadDepartamento::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv

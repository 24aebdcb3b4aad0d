#include "frm_cad_funcoes.h"
#include "registro_telas.h"

#include "frm_consulta_cbo.h"
#include "revenda.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace zorv {

TFrmCadFuncoes::TFrmCadFuncoes(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    consultaCbo = [this] {
        TFrmConsultaCbo dlg(this);
        dlg.pConexao = cdsDados->conexao();
        return dlg.Executar() ? dlg.pcbocod : QString();
    };
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] {
        mostraCbo();
        mostraPublico();
    });
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this] { mostraCbo(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("CARCBO")) mostraCbo();
        else if (c == QLatin1String("PUBLICO")) mostraPublico();
    });
}

void TFrmCadFuncoes::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    edCbo = qobject_cast<QLineEdit*>(editor(QStringLiteral("CARCBO")));
    edCbo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edCbo));
    edCbo->installEventFilter(this);

    auto* linha = new QWidget(tab1);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    f->replaceWidget(edCbo, linha);
    h->addWidget(edCbo);
    btCbo = new QToolButton(linha);
    btCbo->setObjectName(QStringLiteral("btCbo"));
    btCbo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btCbo->setToolTip(QStringLiteral("F3 - Pesquisa CBO"));
    btCbo->setFocusPolicy(Qt::NoFocus);
    h->addWidget(btCbo);
    lblCboNome = new QLabel(linha);
    lblCboNome->setObjectName(QStringLiteral("lblCboNome"));
    lblCboNome->setMinimumWidth(320);
    lblCboNome->setWordWrap(true);
    h->addWidget(lblCboNome, 1);
    connect(btCbo, &QToolButton::clicked, this, &TFrmCadFuncoes::btCboClick);

    btSiteCbo = new QPushButton(QStringLiteral("Site CBO"), tab1);
    btSiteCbo->setObjectName(QStringLiteral("btSiteCbo"));
    btSiteCbo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btSiteCbo->setToolTip(QStringLiteral("Pesquisa de ocupações no site do CBO"));
    f->addRow(QString(), btSiteCbo);
    connect(btSiteCbo, &QPushButton::clicked, this, &TFrmCadFuncoes::btSiteCboClick);
    resize(640, 380);
}

void TFrmCadFuncoes::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("pEmp"), pEmpresa);
    cdsDados->DefineParametro(QStringLiteral("CARCOD"), pCodigo);
    TFrmCadastro::FormShow();
    mostraCbo();
    mostraPublico();
}

bool TFrmCadFuncoes::eventFilter(QObject* o, QEvent* e) {
    if (o == edCbo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        btCboClick();
        return true;
    }
    return TFrmCadastro::eventFilter(o, e);
}

void TFrmCadFuncoes::btCboClick() {
    if (!cdsDados->editando()) return;
    const QString codigo = consultaCbo ? consultaCbo() : QString();
    if (codigo.isEmpty()) return;
    cdsDados->DefineValor(QStringLiteral("CARCBO"), codigo);
    edCbo->setFocus();
}

void TFrmCadFuncoes::btSiteCboClick() {
    if (abreEndereco) abreEndereco(QUrl(RevendaAtual().enderecos.cbo));
}

void TFrmCadFuncoes::mostraCbo() {
    // The name is the one read with the record while browsing, and looked
    // up as the code changes while editing.
    QString nome;
    if (cdsDados->temRegistro()) {
        if (cdsDados->editando()) {
            try {
                nome = CadFuncoes::NomeCbo(cdsDados->conexao(), cdsDados->valor(QStringLiteral("CARCBO")).toString());
            } catch (const std::exception&) {
                nome.clear();
            }
        } else {
            nome = cdsDados->valor(QStringLiteral("CBONOM")).toString().trimmed();
        }
    }
    lblCboNome->setText(nome);
    btCbo->setEnabled(cdsDados->editando());
}

void TFrmCadFuncoes::mostraPublico() {
    const bool publico = cdsDados->temRegistro() && cdsDados->valor(QStringLiteral("PUBLICO")).toInt() == 1;
    pagDados->setTabVisible(pagDados->indexOf(pagina(1)), publico);
}

void TFrmCadFuncoes::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv

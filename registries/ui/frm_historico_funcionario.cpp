#include "frm_historico_funcionario.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "frm_pesq_padrao.h"
#include "modelo_registros.h"
#include "registro_telas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmHistoricoFuncionario::TFrmHistoricoFuncionario(TipoHistorico tipo, QWidget* pai)
    : TFrmCadastro(pai), regras(tipo, cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(false);
    BtRelatorios->setVisible(false);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmHistoricoFuncionario::mostraValor);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this](EstadoRegistro e) {
        // A new row starts with an empty look-up.
        if (e == EstadoRegistro::Inserindo && FrmPesq) FrmPesq->pLimpaCampo();
        mostraValor();
    });
    connect(cdsDados, &ControladorRegistro::focoNoCampo, this, &TFrmHistoricoFuncionario::focaCampo);
    if (FrmPesq) regras.codigoEscolhido = [this] { return FrmPesq->vpCodPrincipal(); };
}

void TFrmHistoricoFuncionario::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = static_cast<QFormLayout*>(tab1->layout());

    lblAviso = new QLabel(regras.Aviso(), tab1);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    f->insertRow(0, lblAviso);

    switch (regras.tipo()) {
    case TipoHistorico::Salario: break;
    case TipoHistorico::Funcao:
    case TipoHistorico::Departamento: {
        FrmPesq = new TFrmPesqPadrao(tab1);
        FrmPesq->setObjectName(regras.tipo() == TipoHistorico::Funcao ? QStringLiteral("FrmPesqFuncao")
                                                                      : QStringLiteral("FrmPesqDepartamento"));
        FrmPesq->lbl_Titulo->setVisible(false);
        FrmPesq->setMinimumWidth(420);
        f->addRow(regras.tipo() == TipoHistorico::Funcao ? QStringLiteral("Função/nome") : QStringLiteral("Departamento"),
                  FrmPesq);
        connect(FrmPesq, &TFrmPesqPadrao::escolheu, this, &TFrmHistoricoFuncionario::escolheu);
        connect(FrmPesq, &TFrmPesqPadrao::abreCadastro, this, &TFrmHistoricoFuncionario::abreCadastro);
        // Entering the look-up in a saved row puts it into edit.
        connect(FrmPesq->edtPesquisa, &QLineEdit::textEdited, this, [this] {
            if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
        });
        break;
    }
    case TipoHistorico::HorarioGrade: {
        auto* linha = new QWidget(tab1);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        cbGrade = new QComboBox(linha);
        cbGrade->setObjectName(QStringLiteral("cbGrade"));
        cbGrade->setMinimumContentsLength(36);
        cbGrade->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        btnCadGrade = new QToolButton(linha);
        btnCadGrade->setObjectName(QStringLiteral("btnCadGrade"));
        btnCadGrade->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
        btnCadGrade->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
        btnCadGrade->setFocusPolicy(Qt::NoFocus);
        h->addWidget(cbGrade);
        h->addWidget(btnCadGrade);
        h->addStretch(1);
        f->addRow(QStringLiteral("Grade de horário"), linha);
        Liga(cbGrade, QStringLiteral("ID_HORARIO_GRADE"));
        connect(btnCadGrade, &QToolButton::clicked, this, &TFrmHistoricoFuncionario::abreCadastro);
        break;
    }
    }

    // The list: the rows, newest first; a double click shows the first tab.
    auto* modelo = new ModeloRegistros(cdsDados, this);
    switch (regras.tipo()) {
    case TipoHistorico::Salario:
        modelo->DefineColunas({QStringLiteral("DATA"), QStringLiteral("SALARIO"), QStringLiteral("MOTIVO_ALT")});
        break;
    // The function and the department by name: their keys are the
    // system's own numbers, nothing the clerk knows them by.
    case TipoHistorico::Funcao:
        modelo->DefineColunas({QStringLiteral("DATA"), QStringLiteral("CARNOM"), QStringLiteral("CARCBO")});
        break;
    case TipoHistorico::Departamento:
        modelo->DefineColunas({QStringLiteral("DATA"), QStringLiteral("DEPNOM")});
        break;
    case TipoHistorico::HorarioGrade:
        modelo->DefineColunas({QStringLiteral("DATA"), QStringLiteral("HORARIO")});
        break;
    }
    dbgLista = MontaLista(1, modelo);
}

void TFrmHistoricoFuncionario::FormShow() {
    regras.pIdFuncionario = pIdFuncionario;
    regras.pEmpresa = pEmpresa;
    regras.pIncluindo = pIncluindo;
    regras.pAdmissao = pAdmissao;
    regras.pMesAtivo = pAno > 0 && pMes >= 1 && pMes <= 12 ? QDate(pAno, pMes, 1) : QDate();
    regras.DefineFuncionario();
    if (FrmPesq) {
        FrmPesq->logica.Reinicia(cdsDados->conexao());
        FrmPesq->pInicia(regras.tipo() == TipoHistorico::Funcao ? TipoPesquisa::ttCargo : TipoPesquisa::ttDepartamento);
    }
    carregaGrades();
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    regras.AposAbrir();
    mostraValor();
}

void TFrmHistoricoFuncionario::BtGravarClick() {
    regras.CopiaEscolhido();
    TFrmCadastro::BtGravarClick();
}

void TFrmHistoricoFuncionario::carregaGrades() {
    if (!cbGrade) return;
    cbGrade->clear();
    try {
        for (const auto& [id, texto] : regras.Grades()) cbGrade->addItem(texto, id);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    if (cdsDados->temRegistro()) {
        const QVariant v = cdsDados->valor(QStringLiteral("ID_HORARIO_GRADE"));
        cbGrade->setCurrentIndex(v.isNull() ? -1 : cbGrade->findData(v.toInt()));
    } else {
        cbGrade->setCurrentIndex(-1);
    }
}

void TFrmHistoricoFuncionario::mostraValor() {
    if (dbgLista) {
        auto* m = static_cast<ModeloRegistros*>(dbgLista->model());
        const int l = m->linhaAtual();
        if (l >= 0) dbgLista->selectRow(l);
        dbgLista->resizeColumnsToContents();
    }
    if (!FrmPesq) return;
    if (!cdsDados->temRegistro() || cdsDados->indiceCampo(regras.campoValor()) < 0) {
        FrmPesq->pLimpaCampo();
        return;
    }
    // While the row is edited the frame holds the clerk's choice.
    if (cdsDados->editando()) return;
    const QVariant v = cdsDados->valor(regras.campoValor());
    if (v.isNull() || v.toInt() <= 0) FrmPesq->pLimpaCampo();
    else FrmPesq->pBuscaDados(QString::number(v.toInt()), QStringLiteral("I"));
}

void TFrmHistoricoFuncionario::escolheu() {
    if (!cdsDados->temRegistro()) return;
    // The look-up reports again when its box loses the focus (to Gravar, or
    // after the save): the row's own value puts nothing back into edit.
    const int codigo = FrmPesq->vpCodPrincipal();
    if (codigo <= 0 || cdsDados->valor(regras.campoValor()).toInt() == codigo) return;
    if (!cdsDados->editando() && !cdsDados->Edita()) return;
    cdsDados->DefineValor(regras.campoValor(), codigo);
}

void TFrmHistoricoFuncionario::abreCadastro() {
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = regras.empresa();
    QString tela;
    int atual = -1;
    switch (regras.tipo()) {
    case TipoHistorico::Salario: return;
    case TipoHistorico::Funcao:
        tela = QStringLiteral("TFrmCadFuncoes");
        atual = FrmPesq->vpCodPrincipal();
        break;
    case TipoHistorico::Departamento:
        tela = QStringLiteral("TFrmCadDepartamento");
        atual = FrmPesq->vpCodPrincipal();
        break;
    case TipoHistorico::HorarioGrade:
        tela = QStringLiteral("TFrmCadHorarioGrade");
        atual = cbGrade->currentIndex() >= 0 ? cbGrade->currentData().toInt() : -1;
        break;
    }
    p.codigo = atual > 0 ? atual : -1;
    sessao.abre(tela, p, this);
    if (cbGrade) {
        // The grades may have changed; the row keeps its choice.
        const QVariant escolhida = cbGrade->currentData();
        carregaGrades();
        if (cdsDados->editando() && escolhida.isValid()) cbGrade->setCurrentIndex(cbGrade->findData(escolhida));
    } else if (FrmPesq->vpCodPrincipal() > 0) {
        FrmPesq->pBuscaDados(QString::number(FrmPesq->vpCodPrincipal()), QStringLiteral("I"));
    }
}

void TFrmHistoricoFuncionario::focaCampo(const QString& campo) {
    if (campo != regras.campoValor()) return;
    pagDados->setCurrentIndex(0);
    if (FrmPesq) FrmPesq->edtPesquisa->setFocus(Qt::OtherFocusReason);
    else if (cbGrade) cbGrade->setFocus(Qt::OtherFocusReason);
}

void TFrmHistoricoFuncionario::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && cbGrade && cbGrade->hasFocus()) {
        abreCadastro();
        return;
    }
    TFrmCadastro::keyPressEvent(e);
}

void TFrmHistoricoFuncionario::Recebe(const ContextoTela& c) {
    pIdFuncionario = c.p.codigo;
    pIncluindo = c.extras.value(QStringLiteral("pIncluindo"), false).toBool();
    pAdmissao = c.extras.value(QStringLiteral("pAdmissao")).toDate();
}

}  // namespace zorv

#include "frm_cadastro.h"

#include "campo_valor.h"
#include "db_check_doc_edit.h"
#include "editor_data.h"
#include "formato_exibicao.h"
#include "frm_cadaux.h"
#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "modelo_registros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadastro::TFrmCadastro(QWidget* pai) : TDBFmSql(pai) {
    connect(BtLocalizar, &QToolButton::clicked, this, &TFrmCadastro::BtLocalizarClick);
}

void TFrmCadastro::Monta(RegrasCadastro& regras) {
    regras_ = &regras;
    const DeclaracaoTela& d = regras.declaracao();
    setObjectName(d.classe.mid(1));  // "FrmCadMateriais"
    setWindowTitle(d.titulo);
    regras.Configura();
    MontaPaginas();
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadastro::mostraOpcoes);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, &TFrmCadastro::mostraOpcoes);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] { ajustaDocumentos(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) { ajustaDocumentos(c); });
    connect(cdsDados, &ControladorRegistro::focoNoCampo, this, [this](const QString& c) {
        // The field's tab comes to front first: a hidden editor takes no focus.
        if (auto* p = pesquisa(c)) {
            MostraEditor(p);
            p->edtPesquisa->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* w = editor(c)) {
            MostraEditor(w);
            w->setFocus(Qt::OtherFocusReason);
            // the refused text selected: what the clerk types replaces it
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        }
    });
    if (!pesquisas_.isEmpty()) {
        connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadastro::mostraPesquisas);
        // A new record starts with nothing chosen.
        connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this](EstadoRegistro e) {
            if (e != EstadoRegistro::Inserindo) return;
            for (const auto& [c, p] : std::as_const(pesquisas_)) p->pLimpaCampo();
        });
    }
    if (d.tamanho.isValid()) resize(d.tamanho);
    mostraOpcoes();
    ajustaDocumentos();
}

QTableView* TFrmCadastro::MontaLista(int indice, ModeloRegistros* modelo) {
    QWidget* lista = pagina(indice);
    delete lista->layout();
    auto* v = new QVBoxLayout(lista);
    auto* grade = new QTableView(lista);
    grade->setObjectName(QStringLiteral("dbgLista"));
    modelo->setParent(grade);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    grade->horizontalHeader()->setStretchLastSection(true);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& ix) {
        if (ix.isValid() && !cdsDados->editando()) cdsDados->IrPara(ix.row());
    });
    connect(grade, &QTableView::doubleClicked, this, [this] {
        if (pagDados->isTabEnabled(0)) pagDados->setCurrentIndex(0);
    });
    v->addWidget(grade);
    lista_ = grade;
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadastro::MostraAtualNaLista);
    return grade;
}

void TFrmCadastro::MostraAtualNaLista() {
    if (!lista_) return;
    const int l = static_cast<ModeloRegistros*>(lista_->model())->linhaAtual();
    if (l >= 0) lista_->selectRow(l);
    lista_->resizeColumnsToContents();
}

void TFrmCadastro::MontaPaginas() {
    const DeclaracaoTela& d = regras_->declaracao();
    QList<QFormLayout*> formularios;
    for (int i = 0; i < d.paginas.size(); ++i) {
        QWidget* p = i == 0 ? tab1 : new QWidget;
        p->setObjectName(QStringLiteral("tab%1").arg(i + 1));
        if (i > 0) pagDados->addTab(p, d.paginas[i]);
        else pagDados->setTabText(0, d.paginas[0]);
        auto* f = new QFormLayout(p);
        f->setLabelAlignment(Qt::AlignRight);
        f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        paginas_ << p;
        formularios << f;
    }
    for (const CampoTela& c : d.campos) {
        const int i = c.pagina >= 0 && c.pagina < paginas_.size() ? c.pagina : 0;
        CriaEditor(c, paginas_[i], formularios[i]);
    }
    for (int k = 0; k < int(d.detalhes.size()); ++k) {
        if (!d.detalhes[std::size_t(k)].grade) continue;
        const int p = d.detalhes[std::size_t(k)].pagina;
        const int i = p >= 0 && p < paginas_.size() ? p : 0;
        CriaGrade(k, paginas_[i], formularios[i]);
    }
}

TFrm_cadaux* TFrmCadastro::CriaGrade(int i, QWidget* pagina, QFormLayout* formulario) {
    ControladorRegistro* dados = regras_ ? regras_->detalhe(i) : nullptr;
    if (!dados) return nullptr;
    QStringList colunas;
    for (const CampoTela& c : regras_->declaracao().detalhes[std::size_t(i)].campos) colunas << c.coluna.toUpper();
    auto* g = new TFrm_cadaux(pagina);
    g->DefineDados(dados, colunas);
    formulario->addRow(g);
    grades_[i] = g;
    return g;
}

TFrmPesqPadrao* TFrmCadastro::criaPesquisa(const CampoTela& c, QWidget* pagina, QFormLayout* formulario) {
    auto* p = new TFrmPesqPadrao(pagina);
    p->setObjectName(QStringLiteral("ed") + c.coluna.toUpper());
    p->lbl_Titulo->setVisible(false);
    p->telaCadastro = c.pesquisa.telaCadastro;
    formulario->addRow(c.rotulo, p);
    const QString coluna = c.coluna.toUpper();
    const bool zero = c.pesquisa.zeroSemEscolha;
    const bool igualNaoEdita = c.pesquisa.igualNaoEdita;
    // A choice goes into the record, putting a saved one into edit.
    connect(p, &TFrmPesqPadrao::escolheu, this, [this, p, coluna, zero, igualNaoEdita] {
        if (!cdsDados->temRegistro()) return;
        const int chave = p->vpCodPrincipal();
        if (igualNaoEdita && cdsDados->indiceCampo(coluna) >= 0 &&
            qMax(cdsDados->valor(coluna).toInt(), 0) == qMax(chave, 0))
            return;
        if (!cdsDados->editando() && !cdsDados->Edita()) return;
        cdsDados->DefineValor(coluna, chave > 0 ? QVariant(chave) : zero ? QVariant(0) : QVariant());
    });
    connect(p->edtPesquisa, &QLineEdit::textEdited, this, [this] {
        if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
    });
    editores_[coluna] = p;
    pesquisas_ << qMakePair(&c, p);
    return p;
}

void TFrmCadastro::mostraPesquisas() {
    const bool registro = cdsDados->temRegistro() && cdsDados->estado() != EstadoRegistro::Inserindo;
    for (const auto& [c, p] : std::as_const(pesquisas_)) {
        const QString v = registro && cdsDados->indiceCampo(c->coluna) >= 0
                              ? cdsDados->valor(c->coluna).toString().trimmed()
                              : QString();
        if (v.isEmpty() || v == QLatin1String("0")) p->pLimpaCampo();
        else p->pBuscaDados(v, c->pesquisa.colunaChave);
    }
}

void TFrmCadastro::FormShow() {
    for (const auto& [c, p] : std::as_const(pesquisas_)) {
        p->logica.Reinicia(cdsDados->conexao());
        p->pInicia(c->pesquisa.tipo);
    }
    TDBFmSql::FormShow();
    if (!pesquisas_.isEmpty()) mostraPesquisas();
}

QWidget* TFrmCadastro::CriaEditor(const CampoTela& c, QWidget* pagina, QFormLayout* formulario) {
    const QFontMetrics fm(pnlDados->font());
    const auto larguraPara = [&](int caracteres) { return fm.horizontalAdvance(QLatin1Char('0')) * caracteres + 16; };
    QWidget* w = nullptr;
    switch (c.editor) {
    case EditorCampo::Texto:
    case EditorCampo::Inteiro:
    case EditorCampo::Decimal:
    case EditorCampo::Data: {
        auto* e = new QLineEdit(pagina);
        int caracteres = c.largura > 0 ? c.largura : 20;
        // No length limit on the box: a longer text (a paste) is not cut
        // without a word, the save refuses it naming the field's limit.
        if (c.editor == EditorCampo::Inteiro || c.editor == EditorCampo::Decimal) SelecionaAoEntrar(e);
        if (c.editor == EditorCampo::Inteiro) {
            e->setAlignment(Qt::AlignRight);
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?[0-9]{0,%1}").arg(c.largura > 0 ? c.largura : 9)), e));
        } else if (c.editor == EditorCampo::Decimal) {
            // No validator: one that drops what does not fit turned a date
            // typed here into an amount. The typed text is read whole when
            // it is written, and refused naming the field.
            e->setAlignment(Qt::AlignRight);
            e->setMaxLength(25);
        } else if (c.editor == EditorCampo::Data) {
            caracteres = 11;
            PreparaCaixaData(e);
        }
        e->setFixedWidth(larguraPara(qMin(caracteres, 50)));
        w = e;
        break;
    }
    case EditorCampo::Lista: {
        auto* cb = new QComboBox(pagina);
        for (const OpcaoCampo& o : c.opcoes) cb->addItem(o.texto, o.codigo);
        cb->setCurrentIndex(-1);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w = cb;
        break;
    }
    case EditorCampo::Opcoes: {
        auto* g = new QGroupBox(c.rotulo, pagina);
        auto* l = new QVBoxLayout(g);
        auto* grupo = new QButtonGroup(g);
        grupo->setExclusive(true);
        for (const OpcaoCampo& o : c.opcoes) {
            auto* r = new QRadioButton(o.texto, g);
            r->setProperty("codigo", o.codigo);
            grupo->addButton(r);
            l->addWidget(r);
        }
        grupos_[c.coluna.toUpper()] = grupo;
        const QString coluna = c.coluna.toUpper();
        connect(grupo, &QButtonGroup::buttonToggled, this, [this, coluna](QAbstractButton* b, bool marcado) {
            if (!marcado || mostrandoOpcoes_) return;
            // Choosing an option in a saved record puts it into edit, as
            // typing does.
            if (!cdsDados->editando() && !cdsDados->Edita()) {
                mostraOpcoes();
                return;
            }
            cdsDados->DefineValor(coluna, b->property("codigo"));
        });
        formulario->addRow(g);
        editores_[coluna] = g;
        return g;
    }
    case EditorCampo::Marca: {
        auto* cb = new QCheckBox(c.rotulo, pagina);
        formulario->addRow(QString(), cb);
        editores_[c.coluna.toUpper()] = cb;
        Liga(cb, c.coluna.toUpper());
        return cb;
    }
    case EditorCampo::Documento: {
        auto* e = new TDBCheckDocEdit(pagina);
        e->SetOptions(c.documento.opcoes);
        e->SetMode(c.documento.modo);
        e->setFixedWidth(larguraPara(20));
        if (!c.documento.colunaTipo.isEmpty()) documentos_ << &c;
        w = e;
        break;
    }
    case EditorCampo::Pesquisa: return criaPesquisa(c, pagina, formulario);
    case EditorCampo::Memo: {
        auto* m = new QPlainTextEdit(pagina);
        m->setFixedHeight(fm.lineSpacing() * 4 + 10);
        w = m;
        break;
    }
    }
    w->setObjectName(QStringLiteral("ed") + c.coluna.toUpper());
    formulario->addRow(c.rotulo, w);
    editores_[c.coluna.toUpper()] = w;
    Liga(w, c.coluna.toUpper());
    return w;
}

void TFrmCadastro::mostraOpcoes() {
    mostrandoOpcoes_ = true;
    for (auto it = grupos_.begin(); it != grupos_.end(); ++it) {
        QButtonGroup* g = it.value();
        const bool tem = cdsDados->temRegistro() && cdsDados->indiceCampo(it.key()) >= 0;
        const QString valor = tem ? cdsDados->valor(it.key()).toString().trimmed() : QString();
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(tem && b->property("codigo").toString() == valor);
        g->setExclusive(true);
    }
    mostrandoOpcoes_ = false;
}

void TFrmCadastro::ajustaDocumentos(const QString& mudou) {
    for (const CampoTela* c : std::as_const(documentos_)) {
        if (!mudou.isEmpty() && mudou.compare(c->documento.colunaTipo, Qt::CaseInsensitive) != 0) continue;
        auto* e = qobject_cast<TCustomCheckDocEdit*>(editor(c->coluna));
        if (!e) continue;
        const QVariant tipo = cdsDados->temRegistro() && cdsDados->indiceCampo(c->documento.colunaTipo) >= 0
                                  ? cdsDados->valor(c->documento.colunaTipo)
                                  : QVariant();
        const TCheckDocMode modo = c->documento.modoDoTipo(tipo);
        if (modo == e->Mode()) continue;
        // The new mask shows the record's number again, or takes the digits
        // typed so far.
        const bool modificado = e->isModified();
        const QString digitos = DocumentoLimpo(e->text());
        e->SetMode(modo);
        if (modificado) e->setText(digitos);
        else if (cdsDados->temRegistro() && cdsDados->indiceCampo(c->coluna) >= 0)
            e->setText(DocumentoLimpo(cdsDados->texto(c->coluna)));
        else e->clear();
        e->setCursorPosition(0);
        e->setModified(modificado);
    }
}

QWidget* TFrmCadastro::editor(const QString& coluna) const { return editores_.value(coluna.toUpper()); }

TFrmPesqPadrao* TFrmCadastro::pesquisa(const QString& coluna) const {
    for (const auto& [c, p] : pesquisas_)
        if (c->coluna.compare(coluna, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
}

TFrm_cadaux* TFrmCadastro::gradeDetalhe(int i) const { return grades_.value(i); }

QWidget* TFrmCadastro::pagina(int i) const { return i >= 0 && i < paginas_.size() ? paginas_[i] : nullptr; }

QRadioButton* TFrmCadastro::opcao(const QString& coluna, const QString& codigo) const {
    QButtonGroup* g = grupos_.value(coluna.toUpper());
    if (!g) return nullptr;
    for (QAbstractButton* b : g->buttons())
        if (b->property("codigo").toString() == codigo) return static_cast<QRadioButton*>(b);
    return nullptr;
}

void TFrmCadastro::BtLocalizarClick() {
    if (!regras_ || regras_->declaracao().busca.vazia()) return;
    const BuscaTela& b = regras_->declaracao().busca;
    TFrmLocalizar dlg(this);
    if (b.largura > 0) dlg.resize(b.largura, dlg.height());
    dlg.vConexao = cdsDados->conexao();
    dlg.vInstrucaoSQL = b.sql;
    dlg.logica.vValores = regras_->ValoresBusca();
    dlg.vTitulos = b.titulos;
    dlg.vALinhamento = b.alinhamentos;
    dlg.vCampo = b.campo;
    QVariant resultado;
    dlg.Executar(resultado);
    regras_->AplicaLocalizar(resultado);
}

}  // namespace zorv

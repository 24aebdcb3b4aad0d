#include "frm_cad_plano_contas.h"

#include "banco.h"
#include "frm_localizar.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "registro_telas.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

struct ColunaLista {
    const char* campo;
    const char* titulo;
    TipoColunaLista tipo;
};
const ColunaLista kColunas[] = {
    {"COD_COMPLETO", "Completo", TipoColunaLista::Texto},
    {"COD_REDUZIDO", "Reduzido", TipoColunaLista::Inteiro},
    {"NOME", "Nome", TipoColunaLista::Texto},
    {"NATUREZA", "Natureza", TipoColunaLista::Inteiro},
    {"CONTA_REFERENCIAL", "Conta referencial", TipoColunaLista::Texto},
};

}  // namespace

// ---- Accounts ---------------------------------------------------------------------

TFrmCadPlanoContas::TFrmCadPlanoContas(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadPlanoContas::mostraReferencial);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("CONTA_REFERENCIAL"), Qt::CaseInsensitive) == 0) mostraReferencial();
    });
    // Editing shows the data page; going back to the list cancels an edit.
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this] {
        if (cdsDados->editando()) pagDados->setCurrentIndex(0);
    });
    connect(pagDados, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            if (cdsDados->editando()) cdsDados->CancelaEdicao();
            MostraLista();
        }
    });
}

void TFrmCadPlanoContas::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = qobject_cast<QFormLayout*>(pagina(0)->layout());
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("COD_COMPLETO")))) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
        e->installEventFilter(this);
    }
    for (const char* c : {"COD_REDUZIDO", "NOME"})
        if (QWidget* e = editor(QLatin1String(c))) e->installEventFilter(this);
    btnReferencial = new QToolButton(pagina(0));
    btnReferencial->setText(QStringLiteral("..."));
    btnReferencial->setToolTip(QStringLiteral("F3 - Pesquisa conta referencial"));
    lblReferencial = new QLabel(pagina(0));
    lblReferencial->setWordWrap(true);
    // The button beside the referential account's edit, its name and nature
    // below.
    if (QWidget* ref = editor(QStringLiteral("CONTA_REFERENCIAL"))) {
        auto* linha = new QWidget(pagina(0));
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        const int r = [&] {
            int linhaForm = -1;
            QFormLayout::ItemRole papel;
            f->getWidgetPosition(ref, &linhaForm, &papel);
            return linhaForm;
        }();
        const QFormLayout::TakeRowResult antiga = f->takeRow(r);
        if (antiga.labelItem) {
            delete antiga.labelItem->widget();
            delete antiga.labelItem;
        }
        delete antiga.fieldItem;
        h->addWidget(ref);
        h->addWidget(btnReferencial);
        h->addStretch(1);
        f->insertRow(r, QStringLiteral("Conta referencial"), linha);
        f->insertRow(r + 1, QString(), lblReferencial);
    }
    connect(btnReferencial, &QToolButton::clicked, this, &TFrmCadPlanoContas::escolheReferencial);
    if (QWidget* e = editor(QStringLiteral("CONTA_REFERENCIAL"))) e->installEventFilter(this);

    auto* lista = pagina(1);
    delete lista->layout();
    auto* v = new QVBoxLayout(lista);
    auto* busca = new QHBoxLayout;
    lblBusca = new QLabel(lista);
    edtBusca = new QLineEdit(lista);
    btnTiraFiltro = new QPushButton(QStringLiteral("Tirar Filtro"), lista);
    busca->addWidget(lblBusca);
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnTiraFiltro);
    v->addLayout(busca);
    dbgLista = new QTableWidget(0, int(std::size(kColunas)), lista);
    QStringList titulos;
    for (const ColunaLista& c : kColunas) titulos << QString::fromUtf8(c.titulo);
    dbgLista->setHorizontalHeaderLabels(titulos);
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgLista->verticalHeader()->setVisible(false);
    dbgLista->horizontalHeader()->setStretchLastSection(true);
    dbgLista->installEventFilter(this);
    v->addWidget(dbgLista, 1);
    connect(dbgLista->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCadPlanoContas::OrdenaPor);
    connect(edtBusca, &QLineEdit::textEdited, this, &TFrmCadPlanoContas::MostraLista);
    connect(btnTiraFiltro, &QPushButton::clicked, this, [this] {
        edtBusca->clear();
        MostraLista();
    });
    connect(dbgLista, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        const QTableWidgetItem* it = dbgLista->item(r, 0);
        if (!it) return;
        cdsDados->Localiza({{QStringLiteral("ID_CO_PLANO_CONTAS"), it->data(Qt::UserRole)}});
        pagDados->setCurrentIndex(0);
    });
    OrdenaPor(0);
}

void TFrmCadPlanoContas::FormShow() {
    regras.pEmpresa = pEmpresa;
    regras.pid_Cta_Empresa = pid_Cta_Empresa;
    if (!regras.Prepara()) {
        QTimer::singleShot(0, this, &TFrmCadPlanoContas::BtSairClick);
        return;
    }
    cdsDados->DefineParametro(QStringLiteral("in_plano"), regras.pid_Cta_Empresa);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("COD_COMPLETO"))))
        e->setPlaceholderText(regras.mascara);
    setWindowTitle(QStringLiteral("Plano de contas - contas - ") + regras.vNomeGrupoPlano);
    TFrmCadastro::FormShow();
    pagDados->setCurrentIndex(1);
    MostraLista();
}

void TFrmCadPlanoContas::BtIncluirClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
}

void TFrmCadPlanoContas::BtEditarClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtEditarClick();
}

void TFrmCadPlanoContas::OrdenaPor(int coluna) {
    if (coluna < 0 || coluna >= int(std::size(kColunas))) return;
    ascendente_ = coluna == colunaBusca_ ? !ascendente_ : true;
    if (!dbgLista->property("ordenada").toBool()) ascendente_ = true;
    dbgLista->setProperty("ordenada", true);
    colunaBusca_ = coluna;
    lblBusca->setText(QStringLiteral(" Ordenação e busca por ") + QString::fromUtf8(kColunas[coluna].titulo) +
                      QLatin1Char(' '));
    dbgLista->horizontalHeader()->setSortIndicatorShown(true);
    dbgLista->horizontalHeader()->setSortIndicator(coluna, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    edtBusca->clear();
    MostraLista();
}

void TFrmCadPlanoContas::MostraLista() {
    if (!dbgLista || !cdsDados->aberto()) return;
    const ColunaLista& c = kColunas[colunaBusca_];
    const FiltroLista filtro =
        FiltroDaLista(QString::fromLatin1(c.campo), c.tipo, edtBusca->text(), ascendente_);
    QString sql = QStringLiteral("select ID_CO_PLANO_CONTAS, COD_COMPLETO, COD_REDUZIDO, NOME, NATUREZA, CONTA_REFERENCIAL "
                                 "from CO_PLANO_CONTAS where ID_PLANO_CTA = ?");
    QVariantList valores{regras.pid_Cta_Empresa};
    if (!filtro.condicao.isEmpty()) {
        sql += QStringLiteral(" and ") + filtro.condicao;
        valores << filtro.valor;
    }
    sql += QStringLiteral(" order by ") + QString::fromLatin1(c.campo) + (ascendente_ ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    dbgLista->setRowCount(0);
    try {
        QSqlQuery q = executar(cdsDados->conexao(), sql, valores);
        int r = 0;
        while (q.next()) {
            dbgLista->insertRow(r);
            for (int k = 0; k < int(std::size(kColunas)); ++k) {
                auto* it = new QTableWidgetItem(q.value(k + 1).toString().trimmed());
                if (k == 0) it->setData(Qt::UserRole, q.value(0));
                dbgLista->setItem(r, k, it);
            }
            ++r;
        }
    } catch (const ErroBanco&) {
        // A filter the database refuses is ignored.
    }
    dbgLista->resizeColumnsToContents();
    if (dbgLista->rowCount() > 0) dbgLista->setCurrentCell(0, colunaBusca_);
}

bool TFrmCadPlanoContas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && cdsDados->editando()) {
        if (o == editor(QStringLiteral("COD_REDUZIDO"))) {
            DsDados->GravaEditores();
            const QString completo = regras.VerificaCompleto();
            if (!completo.isEmpty()) {
                MostraAtencao(completo);
                cdsDados->PedeFoco(QStringLiteral("COD_COMPLETO"));
            } else if (cdsDados->estado() == EstadoRegistro::Inserindo &&
                       cdsDados->valor(QStringLiteral("COD_REDUZIDO")).isNull()) {
                const int p = regras.PropostaReduzido(cdsDados->valor(QStringLiteral("COD_COMPLETO")).toString());
                if (p > 0) cdsDados->DefineValor(QStringLiteral("COD_REDUZIDO"), p);
            }
        } else if (o == editor(QStringLiteral("NOME"))) {
            DsDados->GravaEditores();
            const QString reduzido = regras.VerificaReduzido();
            if (!reduzido.isEmpty()) {
                MostraAtencao(reduzido);
                cdsDados->PedeFoco(QStringLiteral("COD_REDUZIDO"));
            }
        }
    }
    if (e->type() == QEvent::FocusOut && o == editor(QStringLiteral("COD_COMPLETO")) && cdsDados->editando()) {
        DsDados->GravaEditores();
        const QString atual = cdsDados->valor(QStringLiteral("COD_COMPLETO")).toString();
        const QString normal = regras.NormalizaCodigo(atual);
        if (!atual.isEmpty() && normal != atual) cdsDados->DefineValor(QStringLiteral("COD_COMPLETO"), normal);
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == editor(QStringLiteral("CONTA_REFERENCIAL")) && k->key() == Qt::Key_F3) {
            escolheReferencial();
            return true;
        }
        // A letter or digit typed in the list starts a search with it.
        if (o == dbgLista && !k->text().isEmpty() && k->text().at(0).isLetterOrNumber()) {
            edtBusca->setFocus();
            edtBusca->setText(k->text());
            MostraLista();
            return true;
        }
    }
    return TFrmCadastro::eventFilter(o, e);
}

void TFrmCadPlanoContas::escolheReferencial() {
    if (!cdsDados->editando()) return;
    TFrmLocalizar dlg(this);
    dlg.vConexao = cdsDados->conexao();
    dlg.vInstrucaoSQL = QStringLiteral("select codigo, codigo, nome, natureza_desc, tipo from co_plano_contas_ref");
    dlg.vTitulos = {QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                    QStringLiteral("Natureza"), QStringLiteral("Tipo")};
    dlg.vCampo = QStringLiteral("nome");
    QVariant resultado;
    dlg.Executar(resultado);
    if (resultado.isValid() && !resultado.isNull() && resultado.toString() != QLatin1String("-1"))
        cdsDados->DefineValor(QStringLiteral("CONTA_REFERENCIAL"), resultado.toString());
}

void TFrmCadPlanoContas::mostraReferencial() {
    if (!lblReferencial) return;
    QString texto;
    const QString codigo = (cdsDados->temRegistro() || cdsDados->editando())
                               ? cdsDados->valor(QStringLiteral("CONTA_REFERENCIAL")).toString().trimmed()
                               : QString();
    if (!codigo.isEmpty()) {
        try {
            QSqlQuery q = executar(cdsDados->conexao(),
                                   QStringLiteral("select NOME, NATUREZA_DESC from CO_PLANO_CONTAS_REF where CODIGO = ?"),
                                   {codigo});
            if (q.next()) texto = q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
        } catch (const ErroBanco&) {
        }
    }
    lblReferencial->setText(texto);
    lblReferencial->setVisible(!texto.isEmpty());
}

// ---- Charts -------------------------------------------------------------------------

TFrmCadGrupoPlanoContas::TFrmCadGrupoPlanoContas(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(true);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadGrupoPlanoContas::mostraCodigo);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this] {
        btnContas->setEnabled(!cdsDados->editando());
        mostraCodigo();
    });
}

void TFrmCadGrupoPlanoContas::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = qobject_cast<QFormLayout*>(pagina(0)->layout());
    lblCodigo = new QLabel(pagina(0));
    f->insertRow(0, QStringLiteral("Código"), lblCodigo);
    if (auto* m = qobject_cast<QLineEdit*>(editor(QStringLiteral("MASCARA")))) {
        // Only "9" and dots; no leading or doubled dot.
        connect(m, &QLineEdit::textEdited, this, [m](const QString& t) {
            const QString limpa = CadGrupoPlanoContas::LimpaMascara(t, false);
            if (limpa != t) {
                m->setText(limpa);
                m->setCursorPosition(int(limpa.size()));
            }
        });
    }
    auto* botoes = new QWidget(pagina(0));
    auto* h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    btnCopiar = new QPushButton(QStringLiteral("Copiar plano"), botoes);
    btnContas = new QPushButton(QStringLiteral("Contas"), botoes);
    h->addWidget(btnCopiar);
    h->addWidget(btnContas);
    h->addStretch(1);
    f->addRow(QString(), botoes);
    connect(btnCopiar, &QPushButton::clicked, this, &TFrmCadGrupoPlanoContas::btnCopiarClick);
    connect(btnContas, &QPushButton::clicked, this, &TFrmCadGrupoPlanoContas::btnContasClick);
}

void TFrmCadGrupoPlanoContas::FormShow() {
    regras.pEmpresa = pEmpresa;
    TFrmCadastro::FormShow();
    regras.AbreDaEmpresa();
    mostraCodigo();
}

void TFrmCadGrupoPlanoContas::BtIncluirClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
    mostraCodigo();
}

void TFrmCadGrupoPlanoContas::BtExcluirClick() { regras.ExcluiPlano(); }

void TFrmCadGrupoPlanoContas::mostraCodigo() {
    if (!lblCodigo) return;
    if (cdsDados->estado() == EstadoRegistro::Inserindo)
        lblCodigo->setText(QString::number(regras.ProximoCodigoMostrado()));
    else
        lblCodigo->setText(cdsDados->temRegistro() ? cdsDados->valor(QStringLiteral("ID_PLANO_CTA")).toString() : QString());
}

void TFrmCadGrupoPlanoContas::btnCopiarClick() {
    QDialog painel(this);
    painel.setWindowTitle(QStringLiteral("Copiar plano"));
    auto* v = new QVBoxLayout(&painel);
    auto* origem = new QComboBox(&painel);
    for (const auto& [id, nome] : regras.OutrosPlanos()) origem->addItem(nome, id);
    origem->setCurrentIndex(-1);
    v->addWidget(new QLabel(QStringLiteral("Plano a ser copiado"), &painel));
    v->addWidget(origem);
    v->addWidget(new QLabel(QStringLiteral("O plano de destino será o atualmente selecionado."), &painel));
    auto* h = new QHBoxLayout;
    auto* copiar = new QPushButton(QStringLiteral("Copiar"), &painel);
    auto* sair = new QPushButton(QStringLiteral("Sair"), &painel);
    h->addStretch(1);
    h->addWidget(copiar);
    h->addWidget(sair);
    v->addLayout(h);
    connect(sair, &QPushButton::clicked, &painel, &QDialog::reject);
    connect(copiar, &QPushButton::clicked, &painel, [&] {
        const int id = origem->currentIndex() < 0 ? 0 : origem->currentData().toInt();
        if (id <= 0) {
            MostraAviso(QStringLiteral("Selecione o plano a ser copiado."));
            return;
        }
        if (!cdsDados->temRegistro()) {
            MostraAviso(QStringLiteral("Selecione o plano de destino (botão localizar)."));
            return;
        }
        regras.CopiaPlano(id);
        painel.accept();
    });
    painel.exec();
}

void TFrmCadGrupoPlanoContas::btnContasClick() {
    if (sessao.empresa <= 0 || !cdsDados->temRegistro()) return;
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = sessao.empresa;
    sessao.abre(QStringLiteral("TFrmCadPlanoContas"), p, this,
                {{QStringLiteral("pid_Cta_Empresa"), cdsDados->valor(QStringLiteral("ID_PLANO_CTA")).toInt()}});
}

void TFrmCadPlanoContas::Recebe(const ContextoTela& c) {
    pid_Cta_Empresa = c.extras.value(QStringLiteral("pid_Cta_Empresa"), -1).toInt();
}

}  // namespace zorv

#include "aba_rescisao.h"

#include "controle_calculo.h"
#include "controle_rescisao.h"
#include "formato_exibicao.h"
#include "frm_localizar.h"
#include "mensagens.h"
#include "revenda.h"

#include <functional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

namespace zorv {

namespace {

template <class W>
W* filho(QWidget* raiz, const char* nome) {
    return raiz ? raiz->findChild<W*>(QString::fromLatin1(nome)) : nullptr;
}

QDate data(QWidget* raiz, const char* nome) {
    auto* e = filho<QLineEdit>(raiz, nome);
    return e ? QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

// A field's text, written only when it changes (the cursor of the field
// being typed in stays where it is).
void poeTexto(QLineEdit* e, const QString& texto) {
    if (e && e->text() != texto) e->setText(texto);
}

void poeData(QWidget* raiz, const char* nome, const QDate& d) {
    auto* e = filho<QLineEdit>(raiz, nome);
    // the input mask shows an empty date as "  /  /    "
    if (e && QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")) != d)
        e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The amount typed in the field; `invalido` tells a text that is not one
// (the amount then stays as it was).
void leValor(QWidget* raiz, const char* nome, Moeda& valor, bool& invalido) {
    auto* e = filho<QLineEdit>(raiz, nome);
    if (!e) return;
    const auto m = rescisao::ValorDoCampo(e->text());
    invalido = !m;
    if (m) valor = *m;
}

// An amount as the other amounts of the screen show it ("10.000,00"); a
// field whose text already reads that amount stays as typed.
void poeValor(QWidget* raiz, const char* nome, Moeda m) {
    auto* e = filho<QLineEdit>(raiz, nome);
    if (!e) return;
    const Moeda valor = m.arredondado(2, Arredondamento::MeioAcima);
    if (e->hasFocus() && rescisao::ValorDoCampo(e->text()) == valor) return;
    poeTexto(e, FormataExibicao(valor, QStringLiteral("#,0.00")));
}

// F3 in the reason box opens the search.
class TeclaF3 : public QObject {
public:
    TeclaF3(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            acao_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};

// How the focus left a field: by Tab or Enter (the clerk goes on to the
// next field) or otherwise (a click, Shift+Tab, another window).
class ComoSaiu : public QObject {
public:
    explicit ComoSaiu(QObject* pai) : QObject(pai) {}
    bool seguiu() const { return seguiu_; }
    // Run whenever the clerk leaves the field (also when its text did not
    // change, which sends no editingFinished), before the next field is
    // entered.
    std::function<void()> aoSair;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) seguiu_ = false;
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            seguiu_ = motivo == Qt::TabFocusReason;
            if (aoSair && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) aoSair();
        }
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            seguiu_ = k == Qt::Key_Return || k == Qt::Key_Enter;
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool seguiu_ = false;
};

// Enter in a date or day field goes on to the next field as Tab does, so
// the fields fill the same whichever key the clerk uses.
class EnterComoTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(o, e);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(o, &tab);
        return true;
    }
};

}  // namespace

void MostraCamposRescisao(QWidget* raiz, const ControleRescisao& r) {
    const CamposRescisao& c = r.campos;
    if (auto* m = filho<QComboBox>(raiz, "JvCBMotivo")) {
        QSignalBlocker b(m);
        m->clear();
        for (const auto& [codigo, descricao] : r.motivos) m->addItem(rescisao::TextoMotivo(codigo, descricao), codigo);
        m->setCurrentIndex(m->findData(c.motivo));
    }
    if (auto* t = filho<QComboBox>(raiz, "jvCBTipoAviso")) {
        QSignalBlocker b(t);
        t->setCurrentIndex(int(c.tipoAviso));
    }
    poeData(raiz, "jvDTAviso", c.aviso);
    poeData(raiz, "jvDTAfasta", c.afastamento);
    poeData(raiz, "jvDTProjecao", c.projecao);
    poeData(raiz, "jvDTPagto", c.pagamento);
    for (auto [nome, dias] : {std::pair{"jvDiasAvisoTrab", c.diasTrabalhados}, {"jvDiasAvisoInden", c.diasIndenizados}})
        if (auto* s = filho<QSpinBox>(raiz, nome)) {
            QSignalBlocker b(s);
            s->setValue(dias);
            s->setEnabled(c.avisoHabilitado);
        }
    if (auto* e = filho<QLineEdit>(raiz, "jvDTAviso")) e->setEnabled(c.avisoHabilitado);
    if (!c.saldoFgtsInvalido) poeValor(raiz, "jvVlrFgts", c.saldoFgts);
    for (auto [nome, marcado] : {std::pair{"chk_artigo479", c.artigo479}, {"chk_artigo481", c.artigo481}})
        if (auto* b = filho<QCheckBox>(raiz, nome)) {
            QSignalBlocker bloqueio(b);
            b->setChecked(marcado);
        }
    if (auto* m = filho<QPlainTextEdit>(raiz, "memInforma")) m->setPlainText(c.informativo.join(QLatin1Char('\n')));
}

void LeCamposRescisao(QWidget* raiz, CamposRescisao& c) {
    if (auto* m = filho<QComboBox>(raiz, "JvCBMotivo")) c.motivo = m->currentIndex() >= 0 ? m->currentData().toInt() : 0;
    if (auto* t = filho<QComboBox>(raiz, "jvCBTipoAviso")) c.tipoAviso = TipoAviso(qMax(0, t->currentIndex()));
    c.aviso = data(raiz, "jvDTAviso");
    c.afastamento = data(raiz, "jvDTAfasta");
    c.projecao = data(raiz, "jvDTProjecao");
    c.pagamento = data(raiz, "jvDTPagto");
    if (auto* s = filho<QSpinBox>(raiz, "jvDiasAvisoTrab")) c.diasTrabalhados = s->value();
    if (auto* s = filho<QSpinBox>(raiz, "jvDiasAvisoInden")) c.diasIndenizados = s->value();
    leValor(raiz, "jvVlrFgts", c.saldoFgts, c.saldoFgtsInvalido);
    leValor(raiz, "EdtPensaoFgts", c.pensaoFgts, c.pensaoFgtsInvalida);
    if (auto* b = filho<QCheckBox>(raiz, "chk_artigo479")) c.artigo479 = b->isChecked();
    if (auto* b = filho<QCheckBox>(raiz, "chk_artigo481")) c.artigo481 = b->isChecked();
    if (auto* b = filho<QCheckBox>(raiz, "pagarartigonono")) c.pagarArtigoNono = b->isChecked();
    if (auto* b = filho<QCheckBox>(raiz, "chk_complementar")) c.complementar = b->isChecked();
    if (auto* b = filho<QRadioButton>(raiz, "rdo_resc_oficial")) c.formularioOficial = b->isChecked();
    if (auto* s = filho<QSpinBox>(raiz, "ViasT")) c.viasTermo = s->value();
    if (auto* s = filho<QSpinBox>(raiz, "ViasA")) c.viasAnexo = s->value();
    if (auto* b = filho<QCheckBox>(raiz, "chb_apempregador")) c.anexoHomologacao = b->isChecked();
}

void FocaCampoRescisao(QWidget* raiz, const ControleRescisao& r) {
    if (r.campoFoco.isEmpty() || !raiz) return;
    if (auto* w = raiz->findChild<QWidget*>(r.campoFoco)) w->setFocus();
}

void LigaAbaRescisao(QWidget* aba, ControleCalculo& c) {
    ControleRescisao& r = c.rescisaoAba;
    // The note of the extra notice days waits until the focus change that
    // raised it has ended: a box opened while the focus leaves one field for
    // another would take that move (the departure or the payment date the
    // clerk clicked would never be entered, and its proposal never made).
    r.informa = [aba](const QString& texto) {
        QTimer::singleShot(0, aba, [texto] { MostraInformacao(texto); });
    };
    // Every helper reads the fields, runs its rule and shows the result;
    // the focus moves only when this rule asks it (a request left by an
    // earlier one would pull the focus back to its field).
    auto ajusta = [aba, &r](auto regra) {
        return [aba, &r, regra] {
            LeCamposRescisao(aba, r.campos);
            r.campoFoco.clear();
            regra(r);
            MostraCamposRescisao(aba, r);
            FocaCampoRescisao(aba, r);
        };
    };
    auto* motivo = filho<QComboBox>(aba, "JvCBMotivo");
    QObject::connect(motivo, &QComboBox::activated, aba, ajusta([motivo](ControleRescisao& r) {
                         r.EscolheMotivo(motivo->currentData().toInt());
                     }));
    auto localiza = [aba, &r, &c] {
        TFrmLocalizar dlg(aba);
        dlg.vConexao = c.dm.db();
        dlg.vInstrucaoSQL = r.SqlLocalizarMotivo();
        dlg.vTitulos = {QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("Descrição")};
        dlg.vCampo = QStringLiteral("DESCRICAO");
        QVariant resultado;
        dlg.Executar(resultado);
        // The clerk goes on by keyboard from the reason (the search may
        // have been opened by Alt+L from the employee list): on to the
        // notice type once one was chosen, else back to the reason.
        auto* motivoBox = filho<QComboBox>(aba, "JvCBMotivo");
        if (!resultado.isValid() || resultado.isNull()) {
            if (motivoBox) motivoBox->setFocus(Qt::OtherFocusReason);
            return;
        }
        LeCamposRescisao(aba, r.campos);
        r.EscolheMotivo(resultado.toInt());
        MostraCamposRescisao(aba, r);
        if (auto* tipo = filho<QComboBox>(aba, "jvCBTipoAviso")) tipo->setFocus(Qt::OtherFocusReason);
    };
    motivo->installEventFilter(new TeclaF3(motivo, localiza));
    if (auto* b = filho<QPushButton>(aba, "btnLocalizarMotivo")) QObject::connect(b, &QPushButton::clicked, aba, localiza);
    auto* tipo = filho<QComboBox>(aba, "jvCBTipoAviso");
    QObject::connect(tipo, &QComboBox::activated, aba,
                     ajusta([tipo](ControleRescisao& r) { r.MudaTipoAviso(TipoAviso(tipo->currentIndex())); }));
    // Leaving the notice date by Tab or Enter goes on to the departure; a
    // click elsewhere keeps the focus where the clerk put it.
    auto* aviso = filho<QLineEdit>(aba, "jvDTAviso");
    auto* saida = new ComoSaiu(aviso);
    aviso->installEventFilter(saida);
    // Leaving it any way fills an empty departure and what follows from it
    // before the next field is entered; the focus moves only by
    // editingFinished below.
    saida->aoSair = [aba, &r] {
        LeCamposRescisao(aba, r.campos);
        r.SaiAviso();
        r.campoFoco.clear();
        MostraCamposRescisao(aba, r);
    };
    QObject::connect(aviso, &QLineEdit::editingFinished, aba, [aba, &r, saida] {
        LeCamposRescisao(aba, r.campos);
        r.campoFoco.clear();
        r.SaiAviso();
        if (!saida->seguiu()) r.campoFoco.clear();
        MostraCamposRescisao(aba, r);
        FocaCampoRescisao(aba, r);
    });
    QObject::connect(filho<QSpinBox>(aba, "jvDiasAvisoTrab"), &QSpinBox::editingFinished, aba,
                     ajusta([](ControleRescisao& r) { r.SaiDiasTrabalhados(); }));
    QObject::connect(filho<QLineEdit>(aba, "jvDTAfasta"), &QLineEdit::editingFinished, aba,
                     ajusta([](ControleRescisao& r) { r.SaiAfastamento(); }));
    QObject::connect(filho<QSpinBox>(aba, "jvDiasAvisoInden"), &QSpinBox::editingFinished, aba,
                     ajusta([](ControleRescisao& r) { r.SaiDiasIndenizados(); }));
    // Entering a date field: the departure takes the notice date, the
    // projection the departure, the payment its proposal. The focus is
    // never moved from here: every move would enter a field again. The
    // window getting the focus back (after a message box, from another
    // program) enters nothing: a date the clerk typed stays.
    class Entrada : public QObject {
    public:
        Entrada(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) {
                const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
                if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) acao_();
            }
            return QObject::eventFilter(o, e);
        }

    private:
        std::function<void()> acao_;
    };
    struct CampoDeEntrada {
        const char* nome;
        void (ControleRescisao::*regra)();
    };
    const CampoDeEntrada entradas[] = {{"jvDTAfasta", &ControleRescisao::EntraAfastamento},
                                       {"jvDTProjecao", &ControleRescisao::EntraProjecao},
                                       {"jvDTPagto", &ControleRescisao::EntraPagamento}};
    for (const CampoDeEntrada& c : entradas) {
        auto* e = filho<QLineEdit>(aba, c.nome);
        e->installEventFilter(new Entrada(e, [aba, &r, c] {
            LeCamposRescisao(aba, r.campos);
            (r.*c.regra)();
            MostraCamposRescisao(aba, r);
        }));
    }
    auto* enter = new EnterComoTab(aba);
    for (const char* nome : {"jvDTAviso", "jvDiasAvisoTrab", "jvDTAfasta", "jvDiasAvisoInden", "jvDTProjecao", "jvDTPagto"})
        if (auto* w = filho<QWidget>(aba, nome)) w->installEventFilter(enter);
    QObject::connect(filho<QCheckBox>(aba, "chk_artigo479"), &QCheckBox::toggled, aba,
                     [aba, &r](bool m) {
                         LeCamposRescisao(aba, r.campos);
                         r.MarcaArtigo479(m);
                         MostraCamposRescisao(aba, r);
                     });
    QObject::connect(filho<QCheckBox>(aba, "chk_artigo481"), &QCheckBox::toggled, aba,
                     [aba, &r](bool m) {
                         LeCamposRescisao(aba, r.campos);
                         r.MarcaArtigo481(m);
                         MostraCamposRescisao(aba, r);
                     });
    // The alimony percentage is a rate: refused at the field above 100.
    if (auto* pensao = filho<QLineEdit>(aba, "EdtPensaoFgts"))
        QObject::connect(pensao, &QLineEdit::editingFinished, aba, [pensao] {
            const QString recusa = rescisao::PensaoFgtsRecusada(pensao->text());
            if (recusa.isEmpty()) return;
            MostraAtencao(recusa);
            pensao->setFocus(Qt::OtherFocusReason);
            pensao->selectAll();
        });
    if (auto* b = filho<QPushButton>(aba, "btnSiteSeguro"))
        QObject::connect(b, &QPushButton::clicked, aba,
                         [] { QDesktopServices::openUrl(QUrl(RevendaAtual().enderecos.seguroDesemprego)); });
    if (auto* b = filho<QPushButton>(aba, "btnValidadorSeguro"))
        QObject::connect(b, &QPushButton::clicked, aba,
                         [] { QDesktopServices::openUrl(QUrl(RevendaAtual().enderecos.validadorSeguroDesemprego)); });
}

}  // namespace zorv

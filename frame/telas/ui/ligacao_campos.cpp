#include "ligacao_campos.h"

#include "controlador_registro.h"
#include "db_check_doc_edit.h"
#include "editor_data.h"
#include "frm_pesq_padrao.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace zorv {

QColor CorDeTextoRGB(const QString& rgb) {
    bool ok = false;
    const uint v = rgb.toUInt(&ok, 16);
    if (!ok || rgb.size() != 6) return QColor(Qt::white);
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

QColor CorFoco() { return CorDeTextoRGB(QStringLiteral("FFFF99")); }

namespace {

bool editorComCor(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

void pinta(QWidget* w, const QColor& cor) {
    if (!w || !editorComCor(w)) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

class FiltroFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) EntraFoco(qobject_cast<QWidget*>(o));
        else if (e->type() == QEvent::FocusOut) SaiFoco(qobject_cast<QWidget*>(o));
        return false;
    }
};

FiltroFoco* filtroFoco() {
    static FiltroFoco* f = new FiltroFoco;
    return f;
}

class FiltroVagaMascara : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* caixa = qobject_cast<QLineEdit*>(o);
            if (caixa && !caixa->inputMask().isEmpty() && !caixa->hasSelectedText() && !caixa->isReadOnly()) {
                const int vaga = PrimeiraVagaDaMascara(caixa);
                if (caixa->cursorPosition() > vaga) caixa->setCursorPosition(vaga);
            }
        }
        return false;
    }
};

}  // namespace

int PrimeiraVagaDaMascara(const QLineEdit* caixa) {
    if (!caixa) return 0;
    const QString mascara = caixa->inputMask();
    if (mascara.isEmpty()) return 0;
    const int fim = int(mascara.indexOf(QLatin1Char(';')));
    const QString m = fim < 0 ? mascara : mascara.left(fim);
    const QChar branco = fim >= 0 && fim + 1 < mascara.size() ? mascara.at(mascara.size() - 1) : QLatin1Char(' ');
    const QString mostrado = caixa->displayText();
    // Walks the mask: each position is a literal (escaped or not a mask
    // character) or a place for a character; case marks take none.
    static const QString lugares = QStringLiteral("AaNnXx90Dd#HhBb");
    int pos = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!') || c == QLatin1Char('[') ||
            c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;  // the escaped literal
            ++pos;
            continue;
        }
        if (lugares.contains(c) && (pos >= mostrado.size() || mostrado.at(pos) == branco)) return pos;
        ++pos;
    }
    return int(mostrado.size());
}

void DigitaNaPrimeiraVaga(QLineEdit* caixa) {
    if (!caixa || caixa->property("zorvPrimeiraVaga").toBool()) return;
    caixa->setProperty("zorvPrimeiraVaga", true);
    static FiltroVagaMascara* filtro = new FiltroVagaMascara;
    caixa->installEventFilter(filtro);
}

void EntraFoco(QWidget* editor) { pinta(editor, CorFoco()); }
void SaiFoco(QWidget* editor) { pinta(editor, QColor(Qt::white)); }

void InstalaCoresFoco(QWidget* editor) {
    if (!editor || !editorComCor(editor)) return;
    editor->installEventFilter(filtroFoco());
    SaiFoco(editor);
}

LigacaoCampos::LigacaoCampos(ControladorRegistro* dados, QObject* pai) : QObject(pai), dados_(dados) {
    connect(dados_, &ControladorRegistro::registroMudou, this, &LigacaoCampos::AtualizaEditores);
    connect(dados_, &ControladorRegistro::valorMudou, this, [this](const QString& campo) {
        for (Ligacao& l : ligacoes_)
            if (l.campo.compare(campo, Qt::CaseInsensitive) == 0) mostra(l);
    });
    connect(dados_, &ControladorRegistro::focoNoCampo, this, [this](const QString& campo) {
        if (QWidget* w = editor(campo)) {
            MostraEditor(w);
            w->setFocus(Qt::OtherFocusReason);
            // the refused text selected: what the clerk types replaces it
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        }
    });
}

void LigacaoCampos::adiciona(QWidget* editor, const QString& campo) {
    ligacoes_ << Ligacao{editor, campo.toUpper(), false};
    if (qobject_cast<TCustomCheckDocEdit*>(editor)) editor->setProperty("zorvLigado", true);
    // A text the field refuses is told by this binding alone.
    if (auto* caixa = qobject_cast<QLineEdit*>(editor)) {
        caixa->setProperty("zorvRecusaNaLigacao", true);
        DigitaNaPrimeiraVaga(caixa);
    }
    InstalaCoresFoco(editor);
    mostra(ligacoes_.last());
}

void LigacaoCampos::Liga(QLineEdit* editor, const QString& campo) {
    adiciona(editor, campo);
    connect(editor, &QLineEdit::textEdited, this, [this, editor] { editou(editor); });
    connect(editor, &QLineEdit::editingFinished, this, [this, editor] {
        if (Ligacao* l = ligacaoDe(editor); l && l->alterado && dados_->editando()) grava(*l);
    });
}

void LigacaoCampos::Liga(QComboBox* editor, const QString& campo) {
    adiciona(editor, campo);
    connect(editor, qOverload<int>(&QComboBox::activated), this, [this, editor] {
        editou(editor);
        if (Ligacao* l = ligacaoDe(editor); l && dados_->editando()) grava(*l);
    });
}

void LigacaoCampos::Liga(QCheckBox* editor, const QString& campo) {
    adiciona(editor, campo);
    connect(editor, &QCheckBox::clicked, this, [this, editor] {
        editou(editor);
        if (Ligacao* l = ligacaoDe(editor); l && dados_->editando()) grava(*l);
    });
}

void LigacaoCampos::Liga(QPlainTextEdit* editor, const QString& campo) {
    adiciona(editor, campo);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] {
        if (!mostrando_) editou(editor);
    });
}

void LigacaoCampos::Liga(QWidget* editor, const QString& campo) {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) Liga(e, campo);
    else if (auto* c = qobject_cast<QComboBox*>(editor)) Liga(c, campo);
    else if (auto* b = qobject_cast<QCheckBox*>(editor)) Liga(b, campo);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(editor)) Liga(m, campo);
}

QWidget* LigacaoCampos::editor(const QString& campo) const {
    for (const Ligacao& l : ligacoes_)
        if (l.campo.compare(campo, Qt::CaseInsensitive) == 0) return l.editor;
    return nullptr;
}

LigacaoCampos::Ligacao* LigacaoCampos::ligacaoDe(QWidget* editor) {
    for (Ligacao& l : ligacoes_)
        if (l.editor == editor) return &l;
    return nullptr;
}

void LigacaoCampos::mostra(Ligacao& l) {
    if (!l.editor || dados_->indiceCampo(l.campo) < 0) {
        if (l.editor) {
            mostrando_ = true;
            if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) e->clear();
            mostrando_ = false;
        }
        return;
    }
    mostrando_ = true;
    const QVariant v = dados_->valor(l.campo);
    if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) {
        e->setText(dados_->texto(l.campo));
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(l.editor.data())) {
        int i = v.isValid() && !v.isNull() ? c->findData(v) : -1;
        if (i < 0 && v.isValid() && !v.isNull()) i = c->findText(v.toString());
        c->setCurrentIndex(i);
    } else if (auto* b = qobject_cast<QCheckBox*>(l.editor.data())) {
        b->setChecked(v.isValid() && !v.isNull() && v.toLongLong() != 0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(l.editor.data())) {
        m->setPlainText(dados_->texto(l.campo));
    }
    l.alterado = false;
    mostrando_ = false;
}

void LigacaoCampos::editou(QWidget* editor) {
    Ligacao* l = ligacaoDe(editor);
    if (!l) return;
    if (recusado_ == editor) recusado_ = nullptr;  // mended: checked again
    if (!dados_->editando()) {
        // Typing in a browsed record puts it into edit; without a record
        // the editor returns to what the record holds.
        if (!dados_->Edita()) {
            mostra(*l);
            return;
        }
    }
    l->alterado = true;
}

QString LigacaoCampos::TextoRecusado(const QString& campo, const QString& texto) const {
    if (dados_->indiceCampo(campo) < 0) return QStringLiteral("Valor inválido: ") + texto;
    const CampoRegistro& c = dados_->campo(campo);
    const QString rotulo = c.rotulo.isEmpty() ? c.nome : c.rotulo;
    switch (c.tipo) {
    case TipoCampo::Data: {
        // Eight digits are a whole date: one that does not exist is said so.
        QString digitos = texto;
        digitos.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
        if (digitos.size() == 8 && std::all_of(digitos.begin(), digitos.end(), [](QChar ch) { return ch.isDigit(); }))
            return TextoDataInexistente(rotulo, digitos.left(2) + QLatin1Char('/') + digitos.mid(2, 2) +
                                                    QLatin1Char('/') + digitos.mid(4));
        return TextoDataInvalida(rotulo);
    }
    case TipoCampo::DataHora:
        return QStringLiteral("Data inválida em \"%1\": informe a data no formato dd/mm/aaaa.").arg(rotulo);
    case TipoCampo::Decimal: return TextoValorInvalido(rotulo);
    case TipoCampo::Inteiro: return QStringLiteral("Número inválido em \"%1\": informe só algarismos.").arg(rotulo);
    case TipoCampo::Hora: return QStringLiteral("Hora inválida em \"%1\": informe a hora no formato hh:mm.").arg(rotulo);
    default: return QStringLiteral("Valor inválido em \"%1\": %2").arg(rotulo, texto);
    }
}

void MostraEditor(QWidget* editor) {
    // Each tab page up the parents is brought to front.
    for (QWidget* w = editor; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                const int i = abas->indexOf(w);
                if (i >= 0 && abas->currentIndex() != i) abas->setCurrentIndex(i);
            }
        }
    }
}

bool LigacaoCampos::grava(Ligacao& l) {
    // While a refusal is shown (its box takes the focus) and in the same
    // turn of events (other handlers of the same exit), the refused editor
    // is not checked again: one box per fault.
    if (avisando_) return false;
    if (l.editor && l.editor == recusado_) return false;
    if (!l.editor || !dados_->editando() || dados_->indiceCampo(l.campo) < 0) return true;
    QVariant valor;
    QString texto;
    bool porTexto = true;
    if (auto* d = qobject_cast<TCustomCheckDocEdit*>(l.editor.data())) {
        QString salvar;
        avisando_ = true;
        const bool passa = d->ConfereValor(&salvar);
        avisando_ = false;
        if (!passa) {
            recusou(l.editor);
            return false;
        }
        texto = salvar;
    } else if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) {
        texto = e->text();
        // A masked box left blank shows only its separators.
        if (!e->inputMask().isEmpty() && std::none_of(texto.begin(), texto.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
            texto.clear();
    } else if (auto* c = qobject_cast<QComboBox*>(l.editor.data())) {
        porTexto = false;
        valor = c->currentIndex() < 0 ? QVariant()
                                      : (c->currentData().isValid() ? c->currentData() : QVariant(c->currentText()));
    } else if (auto* b = qobject_cast<QCheckBox*>(l.editor.data())) {
        porTexto = false;
        valor = b->isChecked() ? 1 : 0;
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(l.editor.data())) {
        texto = m->toPlainText();
    }
    bool ok = true;
    try {
        if (porTexto) ok = dados_->DefineTexto(l.campo, texto);
        else dados_->DefineValor(l.campo, valor);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        // One box, naming the field and what it takes; the focus stays on
        // the editor (its tab brought to front), so the same box does not
        // come back later from elsewhere.
        avisando_ = true;
        recusou(l.editor);
        // A date that does not exist, refused as it was typed: that box was
        // the one (the next exit with the same text tells it again).
        bool jaDito = false;
        if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) {
            const QVariant dito = e->property("zorvDataJaRecusada");
            jaDito = dito.isValid() && dito.toString() == e->text();
            e->setProperty("zorvDataJaRecusada", QVariant());
        }
        if (!jaDito) MostraAtencao(TextoRecusado(l.campo, texto));
        avisando_ = false;
        return false;
    }
    l.alterado = false;
    mostra(l);
    return true;
}

void LigacaoCampos::recusou(QWidget* editor) {
    MostraEditor(editor);
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
    recusado_ = editor;
    QTimer::singleShot(0, this, [this] { recusado_ = nullptr; });
}

bool LigacaoCampos::GravaEditores() {
    if (!dados_->editando()) return true;
    // A look-up of the screen whose typed text found nothing is no blank;
    // refused once in a turn of events (the focus going back to it ends
    // the edit it left, whose handlers come here again).
    if (avisando_ || pesquisaRecusada_) return false;
    avisando_ = true;
    const bool escolhas = ConfereEscolhasPesquisas(qobject_cast<QWidget*>(parent()));
    avisando_ = false;
    if (!escolhas) {
        pesquisaRecusada_ = true;
        QTimer::singleShot(0, this, [this] { pesquisaRecusada_ = false; });
        return false;
    }
    for (Ligacao& l : ligacoes_)
        if (l.alterado && !grava(l)) return false;
    // Editors of document numbers are checked even when untouched.
    for (Ligacao& l : ligacoes_)
        if (!l.alterado && qobject_cast<TCustomCheckDocEdit*>(l.editor.data()) && !grava(l)) return false;
    return true;
}

void LigacaoCampos::AtualizaEditores() {
    for (Ligacao& l : ligacoes_) mostra(l);
}

}  // namespace zorv

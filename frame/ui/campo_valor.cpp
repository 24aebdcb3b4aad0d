#include "campo_valor.h"

#include "formato_exibicao.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace zorv {

bool LeValorDoCampo(QLineEdit* e, const QString& campo, Moeda& valor, int casas) {
    const auto v = ValorDigitado(e->text(), casas);
    if (!v) {
        MostraAviso(TextoValorInvalido(campo));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        return false;
    }
    valor = *v;
    return true;
}

namespace {

// Selects the box's text when the clerk enters it. After the click that
// gave the focus has placed the cursor (the press comes right after the
// focus), so the selection is what stays.
class FiltroSelecaoEntrada : public QObject {
public:
    explicit FiltroSelecaoEntrada(QWidget* e) : QObject(e), campo_(e) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == campo_ && e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                r == Qt::ShortcutFocusReason) {
                QPointer<QWidget> campo(campo_);
                QTimer::singleShot(0, campo_, [campo] {
                    if (campo && campo->hasFocus()) QMetaObject::invokeMethod(campo, "selectAll");
                });
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* campo_;
};

}  // namespace

void SelecionaAoEntrar(QWidget* e) {
    if (e) e->installEventFilter(new FiltroSelecaoEntrada(e));
}

QString TextoDoValor(Moeda valor, int casas) {
    const int c = casas < 0 || casas > Moeda::kCasas ? 2 : casas;
    return QString::fromStdString(valor.arredondado(c, Arredondamento::MeioAcima).textoBr(c));
}

void PreparaCampoValor(QLineEdit* e, int casas) {
    if (!e) return;
    const int c = casas < 0 || casas > Moeda::kCasas ? 2 : casas;
    e->setAlignment(Qt::AlignRight);
    // Up to nine whole digits, plain or in dotted groups of three.
    const QString decimais = c > 0 ? QStringLiteral("(,\\d{0,%1})?").arg(c) : QString();
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(\\d{0,9}|\\d{1,3}(\\.\\d{3}){1,2}\\.?)") + decimais + QLatin1Char('$')), e));
    SelecionaAoEntrar(e);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, c] {
        if (const auto v = ValorDigitado(e->text(), c); v && !e->text().trimmed().isEmpty()) {
            const QString t = TextoDoValor(*v, c);
            if (t != e->text()) e->setText(t);
        }
    });
}

}  // namespace zorv

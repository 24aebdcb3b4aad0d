#include "largura_titulo.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace zorv {

namespace {

// The window icon, the minimize, maximize and close buttons and the margins
// around the title's text, as the common window managers draw them.
constexpr int kMolduraTitulo = 120;

class FiltroLarguraTitulo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)) AjustaLarguraAoTitulo(*w);
        }
        return false;
    }
};

}  // namespace

int LarguraTitulo(const QString& titulo, const QFont& fonte) {
    QString completo = titulo;
    const QString nome = QGuiApplication::applicationDisplayName();
    // Qt adds the display name only when it was set (the program's file
    // name stands for it otherwise, and is not written).
    if (!nome.isEmpty() && nome != QCoreApplication::applicationName() && !titulo.endsWith(nome)) {
        if (!completo.isEmpty()) completo += QStringLiteral(" \u2014 ");
        completo += nome;
    }
    QFont negrito = fonte;
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(completo) + kMolduraTitulo;
}

void AlargaMensagemAoTitulo(QMessageBox& caixa) {
    auto* grade = qobject_cast<QGridLayout*>(caixa.layout());
    if (!grade || caixa.windowTitle().isEmpty()) return;
    int largura = LarguraTitulo(caixa.windowTitle(), QApplication::font());
    const QScreen* tela = caixa.screen() ? caixa.screen() : QGuiApplication::primaryScreen();
    if (tela) largura = std::min(largura, tela->availableGeometry().width());
    // The layout's margins are inside the window: the spacer needs less.
    const QMargins m = grade->contentsMargins();
    grade->addItem(new QSpacerItem(std::max(0, largura - m.left() - m.right()), 0, QSizePolicy::Minimum,
                                   QSizePolicy::Fixed),
                   grade->rowCount(), 0, 1, grade->columnCount());
}

void AjustaLarguraAoTitulo(QWidget& janela) {
    if (qobject_cast<QMessageBox*>(&janela) || janela.windowTitle().isEmpty() ||
        janela.windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    int largura = LarguraTitulo(janela.windowTitle(), QApplication::font());
    if (const QScreen* tela = janela.screen()) largura = std::min(largura, tela->availableGeometry().width());
    if (janela.width() >= largura) return;
    janela.setMinimumWidth(std::max(janela.minimumWidth(), largura));
    janela.resize(largura, janela.height());
}

void InstalaLarguraTitulos() {
    // One filter for each application object (a test may make another).
    static QPointer<FiltroLarguraTitulo> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroLarguraTitulo(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace zorv

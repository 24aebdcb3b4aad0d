#include "mensageiro_qt.h"

#include "largura_titulo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

namespace {
QMessageBox::Icon icone(IconeMensagem i) {
    switch (i) {
    case IconeMensagem::Informacao: return QMessageBox::Information;
    case IconeMensagem::Atencao: return QMessageBox::Warning;
    case IconeMensagem::Erro: return QMessageBox::Critical;
    case IconeMensagem::Pergunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Neither Esc nor the window's close takes it away before its wait ends.
class CaixaAguarde : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

int mostra(QMessageBox& box) {
    AlargaMensagemAoTitulo(box);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}
}  // namespace

void MensageiroQt::mensagem(IconeMensagem i, const QString& titulo, const QString& texto) {
    QMessageBox box(icone(i), titulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    mostra(box);
}

bool MensageiroQt::pergunta(const QString& titulo, const QString& texto, bool padraoSim) {
    // A question titled "Atenção" (deleting a record, for one) warns.
    return pergunta(titulo == QStringLiteral("Atenção") ? IconeMensagem::Atencao : IconeMensagem::Pergunta, titulo,
                    texto, padraoSim);
}

bool MensageiroQt::pergunta(IconeMensagem i, const QString& titulo, const QString& texto, bool padraoSim) {
    QMessageBox box(icone(i), titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(padraoSim ? sim : nao);
    box.setEscapeButton(nao);
    mostra(box);
    return box.clickedButton() == sim;
}

QString MensageiroQt::escolha(IconeMensagem i, const QString& titulo, const QString& instrucao, const QString& texto,
                             const QStringList& botoes, const QString& padrao) {
    QMessageBox box(icone(i), titulo, instrucao.isEmpty() ? texto : instrucao, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (!instrucao.isEmpty()) box.setInformativeText(texto);
    QPushButton* escape = nullptr;
    QList<QPushButton*> criados;
    for (const QString& b : botoes) {
        QPushButton* p = box.addButton(b, QMessageBox::ActionRole);
        criados << p;
        if (b == padrao) {
            box.setDefaultButton(p);
            escape = p;
        }
    }
    if (escape) box.setEscapeButton(escape);
    mostra(box);
    // By the button, not its text: a style may add accelerators to captions.
    const qsizetype n = criados.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return n >= 0 ? botoes.at(n) : padrao;
}

bool MensageiroQt::aguarde(const QString& texto, const std::function<bool()>& espera) {
    // No buttons and no close: it goes away when the wait ends.
    CaixaAguarde caixa(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    caixa.setObjectName(QStringLiteral("caixaAguarde"));
    caixa.setWindowTitle(QStringLiteral("Aviso"));
    caixa.setWindowModality(Qt::ApplicationModal);
    auto* v = new QVBoxLayout(&caixa);
    v->setContentsMargins(24, 18, 24, 18);
    v->addWidget(new QLabel(texto, &caixa));
    caixa.setMinimumWidth(220);
    caixa.show();
    caixa.raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool r = espera();
    caixa.hide();
    return r;
}

}  // namespace zorv

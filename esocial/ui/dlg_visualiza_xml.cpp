#include "dlg_visualiza_xml.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

TDlgVisualizaXml::TDlgVisualizaXml(const QString& texto, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("DlgVisualizaXml"));
    setWindowTitle(QStringLiteral("Visualiza xml"));
    resize(600, 600);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    memXml = new QPlainTextEdit(this);
    memXml->setReadOnly(true);
    memXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    memXml->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memXml->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memXml->setPlainText(texto);
    raiz->addWidget(memXml, 1);

    auto* barra = new QWidget(this);
    barra->setFixedHeight(25);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(2, 0, 2, 0);
    lb->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), barra);
    btnFechar->setFixedHeight(23);
    lb->addWidget(btnFechar);
    raiz->addWidget(barra);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

std::function<void(TDlgVisualizaXml&)>& ExibicaoVisualizaXml() {
    static std::function<void(TDlgVisualizaXml&)> exibe = [](TDlgVisualizaXml& d) { d.exec(); };
    return exibe;
}

bool MostraXmlEvento(QSqlDatabase db, int idRetorno, esocial::TipoXmlEvento tipo, QWidget* pai) {
    std::optional<QString> xml;
    try {
        xml = esocial::CarregaXmlEvento(db, idRetorno, tipo);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    } catch (const esocial::ErroArquivoXml& e) {
        MostraErro(QString::fromStdString(e.what()));
        return false;
    }
    if (!xml) return false;
    TDlgVisualizaXml dlg(*xml, pai);
    ExibicaoVisualizaXml()(dlg);
    return true;
}

}  // namespace zorv

// "Visualiza xml": the read-only window of the eSocial manager that shows an
// event's XML (sent, answer to the send or return), indented.
#pragma once

#include "visualizador_xml.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zorv {

class TDlgVisualizaXml : public QDialog {
public:
    explicit TDlgVisualizaXml(const QString& texto, QWidget* pai = nullptr);

    QPlainTextEdit* memXml = nullptr;
    QPushButton* btnFechar = nullptr;  // "Fechar"
};

// Shows the XML of that kind of the event row `idRetorno` of
// FO_ES_RET_LOTE_RETORNO (see CarregaXmlEvento) in a modal TDlgVisualizaXml.
// Returns true when it was shown; false, showing nothing, when the row holds
// no such XML; a database error or a saved file that cannot be read shows
// in an "Erro" box and returns false.
bool MostraXmlEvento(QSqlDatabase db, int idRetorno, esocial::TipoXmlEvento tipo, QWidget* pai = nullptr);

// How MostraXmlEvento shows the window (exec by default); tests replace it
// to read the window without a modal loop.
std::function<void(TDlgVisualizaXml&)>& ExibicaoVisualizaXml();

}  // namespace zorv

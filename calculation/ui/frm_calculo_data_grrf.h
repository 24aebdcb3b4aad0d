// The GRRF's collection-date dialog of the termination tab: "Confirma a
// data de recolhimento do GRRF", the date proposed by the caller.
#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QDateEdit;

namespace zorv {

class TFrmCalculo_DataGrrf : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalculo_DataGrrf(QWidget* pai = nullptr);

    QDateEdit* jvDTFgts = nullptr;
    // True once "C&onfirmar" closed the dialog.
    bool vResult = false;

    // Opens the dialog with `proposta`; the date confirmed, nothing when the
    // clerk leaves with "&Sair" or closes it.
    static std::optional<QDate> Pergunta(QWidget* pai, const QDate& proposta);
};

}  // namespace zorv

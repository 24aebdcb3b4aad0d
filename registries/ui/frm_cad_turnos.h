// TFrmCadTurnos: "Cadastro de turnos", a legacy shift with its standard
// times and four times per weekday and holiday, each made "hh:mm" when its
// editor is left. Opened by the schedule-grade registry's "Cadastro de
// turnos"; the caller sets pCon and pCodigo, calls Executar and frees it.
#pragma once

#include "cad_turnos.h"
#include "frm_cadastro.h"

#include <QMap>

class QLineEdit;

namespace zorv {

struct ContextoTela;

class TFrmCadTurnos : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadTurnos(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pCodigo = -1;
    CadTurnos regras;

    // The 36 time editors by column.
    QMap<QString, QLineEdit*> horarios;

public slots:
    void FormShow() override;

protected:
    void MontaPaginas() override;

private:
    void saiDoHorario(const QString& coluna);
};

}  // namespace zorv

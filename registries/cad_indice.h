// The monthly indices registry ("Índices mensais"): one FO_INDICES row per
// year and month with the minimum wage, the FGTS percentage and the working
// and rest days of hourly workers. This class sets a record controller up
// for it and holds its rules; TFrmCadIndice (ui/frm_cad_indice.h) is the
// screen.
#pragma once

#include "controlador_registro.h"

#include <QStringList>
#include <QVariant>

namespace zorv {

class CadIndice {
public:
    explicit CadIndice(ControladorRegistro* dados);

    // The working month the screen opens on.
    int pAno = 0;
    int pMes = 0;

    // Statement, fields, formats and handlers of the record controller.
    void Configura();
    // Opens (or reopens) the controller on a year and month.
    bool AbreMes(int ano, int mes);

    // A new record: the working month and zero indices.
    void NovoRegistro();
    // Before every post: the working days from the rest days, the year and
    // month required, no second row of the same month.
    bool AntesDeGravar();

    // The search dialog's settings.
    static QString SqlLocalizar();
    static QStringList TitulosLocalizar();
    static QString CampoLocalizar() { return QStringLiteral("indice desc"); }
    static constexpr int kLarguraLocalizar = 610;
    // The search dialog's result (year and month joined as text, "20181",
    // "201810"): reopens on that month. False for -1 or a short text.
    bool AplicaLocalizar(const QVariant& resultado);

private:
    ControladorRegistro* dados_;
};

}  // namespace zorv

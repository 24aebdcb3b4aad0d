// The older shift table ("Cadastro de turnos", FO_TURNOS): fixed "hh:mm"
// texts per weekday that the hours bank and the transport voucher still
// read. TFrmCadTurnos (ui/frm_cad_turnos.h) is the screen; it has no action
// of its own and opens from the schedule-grade registry ("Cadastro de
// turnos").
#pragma once

#include "regras_registro.h"

#include <optional>

namespace zorv {

const DeclaracaoTela& DeclaracaoTurnos();

class CadTurnos : public RegrasRegistro {
public:
    explicit CadTurnos(ControladorRegistro* dados);

    int pCodigo = -1;
    void Configura() override;
    // TURGER from the standard times, before every post.
    bool AntesDeGravar() override;

    // The standard times and, per day, entry, break out, break return and
    // exit: 4 + 32 columns, in screen order.
    static QStringList ColunasHorario();

    // A typed time made "hh:mm": the hour padded with "0" on the left, the
    // minutes with "0" on the right ("8:5" is "08:50"); a text of one
    // character or none is kept as typed. Nothing when the result is no
    // time of day.
    static std::optional<QString> NormalizaHora(const QString& texto);
    // Leaving a time editor: the normalised text written to the column, or
    // "Não é uma hora válida!" and false (the editor keeps the focus).
    bool SaiDoHorario(const QString& coluna, const QString& texto);
    // "08:00 - 12:00 - 13:00 - 17:00".
    static QString Resumo(const QString& entrada, const QString& saidaIntervalo, const QString& retorno,
                          const QString& saida);

    static inline const QString kHoraInvalida = QStringLiteral("Não é uma hora válida!");
};

}  // namespace zorv

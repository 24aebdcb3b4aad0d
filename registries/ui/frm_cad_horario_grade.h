// TFrmCadHorarioGrade: "Turno de Horários", a company's weekly grade with
// its day rows, added on the panel "  Jornadas diárias": the whole week on
// the first inclusion, one day afterwards. "&Horário" opens the schedules,
// "Cadastro de &turnos" the legacy shifts (on the one the grade was
// converted from, when it has one).
// The caller sets pCon, pEmpresa and pCodigo, calls Executar and frees it.
#pragma once

#include "cad_horario.h"
#include "frm_cadastro.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace zorv {

struct ContextoTela;

class TFrmCadHorarioGrade : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadHorarioGrade(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pEmpresa = -1;
    int pCodigo = -1;
    CadHorarioGrade regras;

    QGroupBox* grpDias = nullptr;
    QTableWidget* dbgDias = nullptr;
    QPushButton* btnIncluirDia = nullptr;
    QPushButton* btnHorario = nullptr;
    QPushButton* btnTurnos = nullptr;
    // The panel "  Jornadas diárias".
    QFrame* pnlJornada = nullptr;
    QWidget* pnlSemana = nullptr;
    QList<QCheckBox*> cbDias;  // Segunda-Feira .. Domingo
    QWidget* pnlDia = nullptr;
    QComboBox* cbDia = nullptr;
    QComboBox* cbHorario = nullptr;
    QPushButton* btnGravarJornada = nullptr;
    QPushButton* btnSairJornada = nullptr;

public slots:
    void FormShow() override;
    void AbrePainel(bool novo);
    void GravarJornadaClick();
    void SairJornadaClick();
    void ExcluirDiaClick();
    void BtHorarioClick();
    void BtTurnosClick();

protected:
    void MontaPaginas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraDias();
    void carregaHorarios();
    void fechaPainel();
    bool novo_ = false;
};

}  // namespace zorv

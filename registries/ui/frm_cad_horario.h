// TFrmCadHorario: "Horários", one work schedule of the company with its
// night window and, in the group "Intervalos", its breaks edited on a
// small panel. The duration is computed by the rules (cad_horario.h). The
// caller sets pCon, pEmpresa and pCodigo, calls Executar and frees it.
#pragma once

#include "cad_horario.h"
#include "frm_cadastro.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zorv {

class LigacaoCampos;
class ModeloRegistros;

class TFrmCadHorario : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadHorario(QWidget* pai = nullptr);

    int pEmpresa = -1;
    int pCodigo = -1;
    CadHorario regras;

    QCheckBox* cbFlexivel = nullptr;
    QGroupBox* grpNoturno = nullptr;
    QGroupBox* grpIntervalos = nullptr;
    QTableView* dbgIntervalos = nullptr;
    QPushButton* btnIncluirIntervalo = nullptr;
    // The break panel.
    QFrame* pnlIntervalo = nullptr;
    QComboBox* cbTipoIntervalo = nullptr;
    QLineEdit* edDuracaoIntervalo = nullptr;
    QLineEdit* edInicioIntervalo = nullptr;
    QLineEdit* edTerminoIntervalo = nullptr;
    QPushButton* btnGravarIntervalo = nullptr;
    QPushButton* btnSairIntervalo = nullptr;

public slots:
    void FormShow() override;
    void AbrePainelIntervalo(bool novo);
    void GravarIntervaloClick();
    void SairIntervaloClick();
    void ExcluirIntervaloClick();

protected:
    void MontaPaginas() override;

private:
    void fechaPainel();
    void mostraFlexivel();
    LigacaoCampos* ligIntervalo_ = nullptr;
    ModeloRegistros* modelo_ = nullptr;
};

}  // namespace zorv

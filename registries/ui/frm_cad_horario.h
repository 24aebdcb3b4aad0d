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

struct ContextoTela;

class LigacaoCampos;
class ModeloRegistros;

// The time editors of the schedule and shift screens: "hh:mm" typed with
// digits and a colon. Leaving the editor (or Enter) completes what was typed
// ("8:5" reads "08:50": the hour padded on the left, the minutes on the
// right) and refuses what is no time of day with "Não é uma hora válida!",
// the focus kept in the editor. A free editor (the legacy shifts' texts)
// also takes a single character as typed; an empty editor is always taken.
class EditorHora : public QObject {
    Q_OBJECT
public:
    // Makes `editor` a time editor (its width, its validator, its hint).
    static EditorHora* Instala(QLineEdit* editor, bool livre = false);
    // The time editor installed on `editor` (nullptr when none).
    static EditorHora* De(QLineEdit* editor);

    // Completes the text; false, with the message, when it is no time.
    bool Confere();
    // Confere on every enabled time editor under `raiz` (before a save);
    // the first refused keeps the focus.
    static bool ConfereTodos(QWidget* raiz);
    // Whether a text is taken as it stands.
    bool aceita(const QString& texto) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    EditorHora(QLineEdit* editor, bool livre);
    QLineEdit* editor_;
    bool livre_;
};

class TFrmCadHorario : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadHorario(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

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
    void BtGravarClick() override;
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

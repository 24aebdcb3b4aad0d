// TFrmRelFichaFinan ("Ficha financeira e líquidos"): the window over
// RelFichaFinan. The shared pick list on the left; the model, the range of
// months, the orientation, the rubric filter and the department grouping on
// the right. The window's placement is kept per user and company.
#pragma once

#include "sessao.h"

#include "rel_ficha_finan.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorv {

class PainelFuncionarios;
class TFrmRelFolha;

class TFrmRelFichaFinan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelFichaFinan(TFrmRelFolha& host, QWidget* pai = nullptr);
    ~TFrmRelFichaFinan() override;

    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    // The loading of FormShow, without the modal loop (tests, captures).
    bool Prepara();

    RelFichaFinan& logica() { return logica_; }

    PainelFuncionarios* lista = nullptr;
    QButtonGroup* rgModelo = nullptr;
    QButtonGroup* rgOrientacao = nullptr;
    QWidget* pnlPeriodo = nullptr;
    QLineEdit* edtInicio = nullptr;
    QLineEdit* edtFim = nullptr;
    QCheckBox* chkFiltrarEvento = nullptr;
    QLineEdit* edtEvento = nullptr;
    QCheckBox* chkDepartamento = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnSair = nullptr;

    // "&Relatório" (the button's click).
    void Relatorio();

protected:
    void done(int r) override;

private:
    void atualizaVisiveis();
    void lePosicao();
    void gravaPosicao();

    TFrmRelFolha& host_;
    RelFichaFinan logica_;
};

}  // namespace zorv

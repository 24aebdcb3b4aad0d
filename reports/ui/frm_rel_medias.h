// TFrmRelMediasSalariais ("Relatório Médias Salariais"): the window over
// RelMediasSalariais. The shared pick list on the left; the range of
// months, the orientation and the kind of average on the right.
#pragma once

#include "sessao.h"

#include "rel_medias.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace zorv {

class TFrmRelFolha;
class PainelFuncionarios;

class TFrmRelMediasSalariais : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelMediasSalariais(TFrmRelFolha& host, QWidget* pai = nullptr);
    ~TFrmRelMediasSalariais() override;

    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    // The loading of FormShow, without the modal loop (tests, captures).
    bool Prepara();

    RelMediasSalariais& logica() { return logica_; }

    PainelFuncionarios* lista = nullptr;
    QLineEdit *edtInicio = nullptr, *edtFim = nullptr;
    QButtonGroup *rgOrientacao = nullptr, *rgTipo = nullptr;
    QPushButton *btnRelatorio = nullptr, *btnSair = nullptr;

    // "&Relatório" (the button's click).
    void Relatorio();

protected:
    void done(int r) override;

private:
    void transfereEscolhas();

    TFrmRelFolha& host_;
    RelMediasSalariais logica_;
};

}  // namespace zorv

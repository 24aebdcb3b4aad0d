// TFrmCadFuncoes: "Cadastro de funções", a company's functions with their
// CBO (typed, or chosen in the CBO look-up with F3 or its button while
// editing; the occupation's name shown beside it), the public-position page
// shown for a public position, and "Site CBO", which opens the public CBO
// search page in the user's browser. The caller sets pCon, pEmpresa and
// pCodigo (-1 for none), calls Executar and frees it.
#pragma once

#include "cad_funcoes.h"
#include "frm_cadastro.h"

#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zorv {

struct ContextoTela;

class TFrmCadFuncoes : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadFuncoes(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pEmpresa = -1;
    int pCodigo = -1;

    CadFuncoes regras;

    QLineEdit* edCbo = nullptr;
    QToolButton* btCbo = nullptr;  // the CBO look-up (F3)
    QLabel* lblCboNome = nullptr;
    QPushButton* btSiteCbo = nullptr;

    // How an address is opened (the desktop's browser); tests replace it.
    std::function<void(const QUrl&)> abreEndereco;
    // The CBO look-up: the chosen code, empty when cancelled; tests replace
    // it.
    std::function<QString()> consultaCbo;

public slots:
    void FormShow() override;
    void btCboClick();
    void btSiteCboClick();

protected:
    void MontaPaginas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraCbo();
    void mostraPublico();
};

}  // namespace zorv

// TFrmFuncionariosMedia ("Lançamento de Médias Anuais"): the typed averages
// of one employee. "Dados" (usable only while a row is included or changed)
// takes the value, hours, kind, month (mm/yyyy), absences and last value;
// "Lista" shows the typed rows above the months the system calculated
// itself for the working month, the 13th's rows on a light grey
// background. "Localizar" picks another employee of the company. The caller
// sets pCon and pIdFuncionario, calls Executar and frees it.
#pragma once

#include "frm_cadastro.h"
#include "medias.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zorv {

struct ContextoTela;

class TFrmFuncionariosMedia : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmFuncionariosMedia(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pIdFuncionario = -1;

    CadFuncionariosMedia regras;
    QLineEdit* edtMesAno = nullptr;
    QTableView* dbgLista = nullptr;
    QTableView* dbgCalculadas = nullptr;

    // The calculated months again (after the employee changed).
    void AtualizaCalculadas();

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;
    void BtGravarClick() override;
    void BtLocalizarClick() override;

protected:
    void MontaPaginas() override;

private:
    void habilitaPagina();
    void mostraMes();
    QStandardItemModel* calculadas_ = nullptr;
};

}  // namespace zorv

// TFrmMedias ("Médias"): the typed averages of one employee, newest month
// first: the month (mm/yyyy), value, hours and kind of the current row
// above two read-only lists, "Férias" and "13º salário"; a double click on
// a list row changes that row. "Localizar" picks another employee of the
// company. The caller sets pCon and idFuncionario, calls Executar and
// frees it.
#pragma once

#include "frm_cadastro.h"
#include "medias.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zorv {

struct ContextoTela;

class TFrmMedias : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmMedias(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int idFuncionario = -1;

    CadMedias regras;
    QLineEdit* edtMovimento = nullptr;
    QTableView* dbgFerias = nullptr;
    QTableView* dbgDecimo = nullptr;

    // Changes the row shown in a list line (its key), as a double click does.
    void EditaDaLista(const QVariant& chave);

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtGravarClick() override;
    void BtLocalizarClick() override;

protected:
    void MontaPaginas() override;

private:
    void atualizaListas();
    void mostraMes();
    QStandardItemModel* ferias_ = nullptr;
    QStandardItemModel* decimo_ = nullptr;
};

}  // namespace zorv

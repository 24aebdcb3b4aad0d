// TFrmCadRescisao: "Rescisão Manual", the departures of one employee
// recorded without calculation ("Rescisão" and "Lista"); the first page is
// usable only while a row is included or changed. The caller sets pCon and
// pIdFuncionario, calls Executar and frees it.
#pragma once

#include "cad_rescisao.h"
#include "frm_cadastro.h"

#include <QMap>

class QComboBox;
class QTableView;

namespace zorv {

struct ContextoTela;

class TFrmCadRescisao : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadRescisao(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pIdFuncionario = -1;

    CadRescisao regras;
    QComboBox* cbMotivo = nullptr;  // "Motivo do desligamento"
    QTableView* dbgLista = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;
    void BtEditarClick() override;

protected:
    void MontaPaginas() override;

private:
    void habilitaPagina();
    void mostraMotivo();
    QMap<int, QString> descricoes_;  // every reason's description, for the list
};

}  // namespace zorv

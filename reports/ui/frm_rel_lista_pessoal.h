// The left side of the report screens that print for the employees ticked
// (pay slips, financial record, admission and dismissal documents, averages,
// contribution salaries, voucher receipts, transport vouchers): the search
// box "Pesquisa funcionário", the shared pick list with its tick column and
// the "Selecionar todos" / "Desmarcar todos" button.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace zorv {

class TFrmRelFolha;

class PainelFuncionarios : public QWidget {
    Q_OBJECT
public:
    PainelFuncionarios(TFrmRelFolha& host, QWidget* pai = nullptr);

    QLineEdit* edtPesquisa = nullptr;
    QTableView* grid = nullptr;
    QPushButton* btnSelecao = nullptr;

    // The row the grid shows as current (-1 when none).
    int posicao() const;
    void posiciona(int linha);
    // The list was loaded again with every employee ticked: the button
    // offers to clear them.
    void todosMarcados();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFrmRelFolha& host_;
    bool todos_ = true;
};

}  // namespace zorv

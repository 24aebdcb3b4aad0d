// TFrmMovFaltas: "Movimento de faltas", the thin form over MovFaltas. The
// caller sets sessao (connection and working month) and calls Executar.
#pragma once

#include "mov_faltas.h"
#include "sessao.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zorv {

class TFrmPesqPadrao;

class TFrmMovFaltas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovFaltas(QWidget* pai = nullptr);
    ~TFrmMovFaltas() override;

    Sessao sessao;

    // Builds the logic, limits the day box to the month and opens its rows.
    void Prepara();
    int Executar();

    std::unique_ptr<MovFaltas> regras;

    QTabWidget* pagFaltas = nullptr;
    QWidget* tabLancamentos = nullptr;
    QWidget* tabRelatorio = nullptr;
    TFrmPesqPadrao* FrmPesqFuncionario = nullptr;
    QLineEdit* edtDia = nullptr;  // the day of the month, as typed
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QPushButton* btnTirarFiltro = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnFechar = nullptr;
    QTableWidget* grdFaltas = nullptr;
    QDateEdit* edtDataIni = nullptr;
    QDateEdit* edtDataFim = nullptr;

public slots:
    void btnIncluirClick();
    void btnExcluirClick();
    void btnFiltrarClick();
    void btnTirarFiltroClick();
    void btnRelatorioClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraLinhas();
};

}  // namespace zorv

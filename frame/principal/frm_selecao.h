// The working-context selectors: company, month (with the month turn) and
// the per-user establishment multi-selector.
#pragma once

#include "selecao.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;

namespace zorv {

class TFrmSelEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelEmpresa(const QString& conexao, QWidget* parent = nullptr,
                            const QString& colunaAtividade = kAtivaFolha);

    int vIdUltimaEmpresa = -1;  // in: the company current before
    int vAuxEmp = -1;           // out: the company chosen

    // Modal show; returns vAuxEmp.
    int Executar();
    // The company returned, with its own name and code.
    const EmpresaSel& Resultado() const { return resultado_; }
    SelecaoEmpresa& logica() { return logica_; }

    QLineEdit* EdProcura = nullptr;
    QLabel* LbBusca = nullptr;
    QLabel* LbEmpresas = nullptr;
    QTableWidget* DBGridSel = nullptr;
    QPushButton* BtSeleciona = nullptr;
    QPushButton* BtCancela = nullptr;
    QPushButton* BtInativas = nullptr;
    QStatusBar* StatusBar = nullptr;

    void Seleciona();
    void Cancela();
    void AlternaInativas();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { Cancela(); }

private:
    void carrega(bool ativas);
    void preenche();
    bool moveTecla(int tecla);
    void cliqueTitulo(int coluna);

    SelecaoEmpresa logica_;
    EmpresaSel resultado_;
    int colunaBusca_ = 1;
    int tagInativas_ = 1;
};

class TFrmSelMesAno : public QDialog {
    Q_OBJECT
public:
    // `idFilial`: the current establishment; the month turn goes over every
    // establishment of its company.
    TFrmSelMesAno(const QString& conexao, int idFilial, QWidget* parent = nullptr);

    // The working month before the dialog: the turn covers every month
    // after it up to the one chosen.
    int pMes = 1;
    int pAno = 2000;

    // Modal show; the first day of the month shown when it closes.
    QDate Executar();
    // "Seleciona": the month turn (ViradaMesEmpresa), then close (an error is
    // shown and the dialog stays open).
    void Seleciona();

    QSpinBox* EdtMes = nullptr;
    QSpinBox* EdtAno = nullptr;
    QPushButton* BtSeleciona = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ajusta();
    QString conexao_;
    int idFilial_;
    bool ajustando_ = false;
};

class TFrmSelFilial : public QDialog {
    Q_OBJECT
public:
    TFrmSelFilial(const QString& conexao, int idUsuario, QWidget* parent = nullptr,
                  const QString& aplicacao = QStringLiteral("FOL"));

    // Number of establishments selected; -1 on entry asks for a silent load.
    int vQtdRegSel = 0;

    // With vQtdRegSel -1 only loads and returns the stored count; otherwise
    // shows the dialog and returns vQtdRegSel.
    int Executar();
    SelecaoFiliais& logica() { return logica_; }

    QLineEdit* EdProcura = nullptr;
    QTableWidget* DBGridSel = nullptr;
    QPushButton* BtSeleciona = nullptr;
    QPushButton* BtCancela = nullptr;
    QPushButton* btnSelecionar = nullptr;

    // Stores the marks (one transaction) and closes; on an error shows it
    // and stays open with the marks as they were.
    void Seleciona();
    void AlternaTodos();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void preenche(int linhaAtual);
    void atualizaBotao();
    bool moveTecla(int tecla);

    SelecaoFiliais logica_;
    int idUsuario_;
    int colunaBusca_ = 3;
};

}  // namespace zorv

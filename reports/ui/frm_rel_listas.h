// The windows of the pick-list runs: TFrmRelEvolucaoSal ("Evolução
// salarial"), the pick list and "&Relatório" only, and TFrmRelFolhaPonto
// ("Folha de ponto e etiqueta para cartão ponto"), with "Opção desejada"
// and the days of the time sheet; its placement is kept per user and
// company.
#pragma once

#include "sessao.h"

#include "rel_listas.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace zorv {

class TFrmRelFolha;
class TRelatorios;

class TFrmRelEvolucaoSal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelEvolucaoSal(TFrmRelFolha& host, QWidget* pai = nullptr);

    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    bool Prepara();
    RelEvolucaoSal& logica() { return logica_; }

    QTableView* gridFuncionarios = nullptr;
    QPushButton* btnRelatorio = nullptr;

protected:
    void done(int r) override;

private:
    TFrmRelFolha& host_;
    RelEvolucaoSal logica_;
};

class TFrmRelFolhaPonto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelFolhaPonto(TFrmRelFolha& host, QWidget* pai = nullptr);

    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    bool Prepara();
    RelFolhaPonto& logica() { return logica_; }

    QTableView* gridFuncionarios = nullptr;
    QButtonGroup* rgOpcao = nullptr;
    QWidget* pnlPeriodo = nullptr;
    QDateEdit* edtInicio = nullptr;
    QDateEdit* edtFim = nullptr;
    QPushButton* btnRelatorio = nullptr;

    void Relatorio();

protected:
    void done(int r) override;

private:
    TFrmRelFolha& host_;
    RelFolhaPonto logica_;
};

// "Quadro de horário": the board's date and the observations.
class TFrmRelQuadroHorario : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelQuadroHorario(TRelatorios& host, QWidget* pai = nullptr);

    int pEmpresa = -1, pAno = 0, pMes = 0;
    // The date set to today, then the modal show.
    int Executar();
    RelQuadroHorario& logica() { return logica_; }

    QDateEdit* EdData = nullptr;
    QPlainTextEdit* memoObs = nullptr;
    QPushButton* btnRelatorio = nullptr;

    void Relatorio();

private:
    RelQuadroHorario logica_;
};

// "Aniversariantes": birthdays or admission anniversaries of a month.
class TFrmRelAniversariantes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelAniversariantes(TRelatorios& host, QWidget* pai = nullptr);

    int pEmpresa = -1, pAno = 0, pMes = 0;
    int Executar();
    void Prepara();
    RelAniversariantes& logica() { return logica_; }

    QButtonGroup* rgAniversario = nullptr;
    QDateEdit* edtMovimento = nullptr;
    QPushButton* btnRelatorio = nullptr;

    void Relatorio();

private:
    RelAniversariantes logica_;
};

}  // namespace zorv

// The windows over the employee document runs of reports/rel_documentos_
// pessoais.h: TFrmRelSalarioContrib, TFrmRelReciboVale and TFrmRelVT. Each
// has the shared pick list with its search box on the left and the choices
// on the right.
#pragma once

#include "sessao.h"

#include "rel_documentos_pessoais.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zorv {

class TFrmRelFolha;
class PainelFuncionarios;

// The frame the three share: list, column of choices, "&Relatório"/"&Sair".
class TFrmRelDocumentoPessoal : public QDialog {
    Q_OBJECT
public:
    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    // The loading of FormShow, without the modal loop (tests, captures).
    virtual bool Prepara() = 0;
    // "&Relatório" (the button's click).
    virtual void Relatorio() = 0;

    PainelFuncionarios* lista = nullptr;
    QPushButton *btnRelatorio = nullptr, *btnSair = nullptr;

protected:
    TFrmRelDocumentoPessoal(TFrmRelFolha& host, const QString& nome, const QString& titulo, QWidget* pai);
    void done(int r) override;
    // The subclass's run (its member, built after this frame).
    virtual RelDocumentoPessoal& logicaBase() = 0;
    // Runs the report keeping the list's position.
    void executaMantendoPosicao(const std::function<void()>& relatorio);
    // The column of choices the subclasses fill, above the buttons.
    QVBoxLayout* opcoes_ = nullptr;
    TFrmRelFolha& host_;
};

// "Relatórios salários contribuição AAS e PPP".
class TFrmRelSalarioContrib : public TFrmRelDocumentoPessoal {
    Q_OBJECT
public:
    explicit TFrmRelSalarioContrib(TFrmRelFolha& host, QWidget* pai = nullptr);
    bool Prepara() override;
    void Relatorio() override;
    RelSalarioContrib& logica() { return logica_; }

    QButtonGroup* rgImprimir = nullptr;
    QGroupBox* gPeriodo = nullptr;
    QDateEdit *edtInicio = nullptr, *edtFim = nullptr;

private:
    void atualiza();
    RelDocumentoPessoal& logicaBase() override { return logica_; }
    RelSalarioContrib logica_;
};

// "Recibos de vale refeição e cesta básica".
class TFrmRelReciboVale : public TFrmRelDocumentoPessoal {
    Q_OBJECT
public:
    explicit TFrmRelReciboVale(TFrmRelFolha& host, QWidget* pai = nullptr);
    bool Prepara() override;
    void Relatorio() override;
    RelReciboVale& logica() { return logica_; }

    QButtonGroup *rgRecibo = nullptr, *rgMes = nullptr;
    QDateEdit* edtData = nullptr;
    QLineEdit *edtValorRefeicoes = nullptr, *edtValorCesta = nullptr;

private:
    RelDocumentoPessoal& logicaBase() override { return logica_; }
    RelReciboVale logica_;
};

// "Relatórios de Vale Transporte".
class TFrmRelVT : public TFrmRelDocumentoPessoal {
    Q_OBJECT
public:
    explicit TFrmRelVT(TFrmRelFolha& host, QWidget* pai = nullptr);
    bool Prepara() override;
    void Relatorio() override;
    RelVT& logica() { return logica_; }

    QButtonGroup *rgDocumento = nullptr, *rgMes = nullptr;
    QGroupBox* gMes = nullptr;
    QLabel* lblData = nullptr;
    QDateEdit* edtData = nullptr;

private:
    void atualiza();
    RelDocumentoPessoal& logicaBase() override { return logica_; }
    RelVT logica_;
};

}  // namespace zorv

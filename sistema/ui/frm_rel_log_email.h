// TFrmRelLogEmail ("Log de E-mail"): the period, establishment and user of
// the report of the e-mails sent (RelLogEmail, log_email.h), of the
// session's company. The caller sets the session, idSistema and the report
// host, runs Executar and frees the screen.
#pragma once

#include "log_email.h"
#include "sessao.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QSpinBox;

namespace zorv {

struct ContextoTela;
class TDmConexaoSql;

class TFrmRelLogEmail : public QDialog {
    Q_OBJECT
public:
    TFrmRelLogEmail(TRelatorios& host, TDmConexaoSql& dm, QWidget* pai = nullptr);
    // The call's application ("idSistema"; the payroll's when absent).
    void Recebe(const ContextoTela& c);

    Sessao sessao;
    // The application that opens the log (the log lists every one).
    int idSistema = 0;
    RelLogEmail logica;

    // Fills the lists (the first entries chosen) for the session's company,
    // sets both dates to today and shows the screen modally.
    int Executar();
    // Everything Executar does before showing the screen.
    void Prepara();

    QComboBox* cbFilial;
    QComboBox* cbUsuario;
    QDateEdit* edInicio;
    QDateEdit* edFim;
    QSpinBox* edNrFolha;
    QPushButton* btRelatorio;
    QPushButton* btSair;

public slots:
    void edInicioExit();
    void btRelatorioClick();

private:
    TRelatorios& host_;
    TDmConexaoSql& dm_;
};

}  // namespace zorv

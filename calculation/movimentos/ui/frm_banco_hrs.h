// TFrmBancoHrs: "Apontamentos/Banco de Horas.", the thin form over
// BancoHoras: the employee list with its card numbers, and the tabs of the
// typed days, the month from the shift and the time-clock import. The
// caller sets sessao, pCon, pEmpresa, pAno, pMes (and dm, for the window
// placement kept per user and company) and calls Executar. The list and the
// time clock's layout start on the session's establishment and follow the
// one chosen in the establishment box.
#pragma once

#include "banco_horas.h"
#include "servicos.h"
#include "sessao.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zorv {

class ExecucaoThread;
class SeletorEstabelecimento;
class TDmConexaoSql;

class TFrmBancoHrs : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBancoHrs(QWidget* pai = nullptr);
    ~TFrmBancoHrs() override;

    // The session the screen works on: its connection, company,
    // establishment and month.
    Sessao sessao;
    TDmConexaoSql* dm = nullptr;

    void Prepara();
    int Executar();

    std::unique_ptr<BancoHoras> regras;

    SeletorEstabelecimento* seletor = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableWidget* grdFuncionarios = nullptr;
    QTabWidget* pagBanco = nullptr;
    // Ajuste de apontamentos
    QSpinBox *edtDiaIni = nullptr, *edtMes = nullptr, *edtAno = nullptr;
    QLabel* lblTurno = nullptr;
    QComboBox* cbEspecie = nullptr;
    std::array<QSpinBox*, 6> edtDias{};
    std::array<QLineEdit*, 6> edtHoras{};
    QPushButton* btnGravarDia = nullptr;
    QTableWidget* grdDias = nullptr;
    // Turno do mês
    QSpinBox *edtMesTurno = nullptr, *edtAnoTurno = nullptr;
    QRadioButton *rbSelecionado = nullptr, *rbTodos = nullptr;
    QPushButton* btnLancarTurno = nullptr;
    // Importação de arquivo
    QLineEdit* edtArquivo = nullptr;
    QPushButton* btnAbreArquivo = nullptr;
    std::array<QSpinBox*, 12> edtPosicoes{};  // Cartão I/F, Dia, Mês, Ano, Hora, Minuto
    QSpinBox *edtToleraEnt = nullptr, *edtToleraAtr = nullptr, *edtDiaInicio = nullptr, *edtQtdeMeses = nullptr,
             *edtProventoFer = nullptr;
    QCheckBox *ckAcumularDsr = nullptr, *ckAcumularFer = nullptr;
    QDateEdit *edtInicio = nullptr, *edtFim = nullptr;
    QCheckBox *ckSubstituir = nullptr, *ckAdicionar = nullptr;
    QPushButton *btnImportar = nullptr, *btnApagar = nullptr, *btnCartao = nullptr, *btnConferencia = nullptr,
                *btnGravarConfig = nullptr, *btnCancelar = nullptr;
    QProgressBar* pbImportacao = nullptr;
    QLabel* lblProgresso = nullptr;
    QPushButton* btnFechar = nullptr;

public slots:
    void btnGravarDiaClick();
    void btnLancarTurnoClick();
    void btnImportarClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The chosen establishment's employees and time-clock layout (a
    // pending change of the layout shown is saved first).
    void abreEstabelecimento();
    void mostraFuncionarios();
    void funcionarioMudou();
    void periodoMudou();
    void mostraDias();
    void carregaDia(int dia);
    void mostraConfig();
    void leConfig();
    void gravaConfigPendente();
    QString secaoIni() const;
    bool configEditada_ = false;
    bool carregando_ = false;
    std::unique_ptr<ExecucaoThread> thread_;
};

}  // namespace zorv

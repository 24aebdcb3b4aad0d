// "Contabilização": a thin Qt view over Contabilizacao, on the session's
// company and establishment. The month, the year and the department switch
// are kept per user when the screen is given the program's data module
// (`pDm`).
#pragma once

#include "contabilizacao.h"
#include "sessao.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zorv {

class TDmConexaoSql;

class TFrmGeraContabilidade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGeraContabilidade(QWidget* pai = nullptr);
    ~TFrmGeraContabilidade() override;

    Sessao sessao;
    TDmConexaoSql* pDm = nullptr;
    QString pPasta;  // where the text file goes (empty: the payroll's files folder)
    int Executar();
    // Opens the screen's data (called when shown).
    void FormShow();

    QComboBox* CBMes = nullptr;
    QSpinBox* SEAno = nullptr;
    QLineEdit* EdtDia = nullptr;
    QButtonGroup* rgpFolha = nullptr;   // 0 "Mensal", 1 "13º salário"
    QCheckBox* ChbSeparaDep = nullptr;
    QButtonGroup* RgTipoTxt = nullptr;  // 0 "Tamanho fixo", 1 "Separador"
    QPushButton *BtnGerar = nullptr, *BtnTransferir = nullptr, *BtnArquivo = nullptr;
    QTableWidget* DBGrid = nullptr;

    Contabilizacao* logica() { return logica_.get(); }
    void gerarClick();
    void transferirClick();
    void arquivoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    int mes() const;
    FolhaContabil folha() const;
    void mudouMes();
    void mostraGrade();
    QString secao() const;
    std::unique_ptr<Contabilizacao> logica_;
    bool iniciado_ = false;
};

}  // namespace zorv

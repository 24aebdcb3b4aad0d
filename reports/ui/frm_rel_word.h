// "Relatório personalizado": the filter dialog TFrmFiltroRelPer ("Selecione
// o funcionário"), which picks the employee and the reference date, and the
// merge screen TFrmRelWord, which lists the fields ("Campos disponíveis")
// and fills a chosen document with them. Their help button opens the help
// page about the merge (ENDERECOS/AJUDA_RELATORIOS of "Config.ini").
#pragma once

#include "rel_word.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zorv {

class TFrmRelWord : public QDialog {
    Q_OBJECT
public:
    TFrmRelWord(QSqlDatabase db, QWidget* pai = nullptr);

    int pEmpresa = -1;
    int pFuncionario = 0;
    QDateTime pData;

    // Builds the row and fills the grid (FormShow).
    bool Prepara();
    int Executar();
    // "Selecionar e gerar" with the file already chosen.
    void Gera(const QString& arquivo);

    RelWord& logica() { return logica_; }

    QTableWidget* gridCampos = nullptr;
    QLabel* lblResultado = nullptr;
    QPushButton* btnGerar = nullptr;

    // Replaces the file dialog (tests, captures): the chosen file or empty.
    static inline std::function<QString(QWidget*)> GanchoArquivo;

protected:
    bool event(QEvent* e) override;

private:
    RelWord logica_;
};

class TFrmFiltroRelPer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFiltroRelPer(QWidget* pai = nullptr);

    QSqlDatabase pConexao;
    int pEmpresa = -1;
    int pFilial = -1;

    int Executar();
    FiltroRelPer& logica() { return logica_; }

    QLabel* lblNome = nullptr;
    QDateEdit* edtData = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* btnRelatorio = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    FiltroRelPer logica_;
};

// Opens the help page of the merge (the help button of both windows).
void AbreAjudaRelatorioPersonalizado();

}  // namespace zorv

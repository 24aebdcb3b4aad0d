// "Importa RAIS": reads a RAIS file into two grids (companies and the
// workers of the selected one), lets the clerk drop rows with the pop-up
// menus and imports what is left. A thin view over LeituraRais and
// ImportaRais.
#pragma once

#include "rais_importacao.h"
#include "sessao.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zorv {

class TfImportaRais : public QDialog {
    Q_OBJECT
public:
    explicit TfImportaRais(QWidget* pai = nullptr);

    Sessao sessao;
    int Executar() { return exec(); }

    QLineEdit* ArqRais = nullptr;
    QToolButton* BtnArquivo = nullptr;
    QPushButton* BtnImportar = nullptr;
    QTableWidget* DGEmpresas = nullptr;
    QTableWidget* DGFuncionarios = nullptr;
    QProgressBar* Progresso = nullptr;

    rais::LeituraRais& leitura() { return leitura_; }
    // Reads the file into the grids (the file dialog's end).
    void LeArquivoRais(const QString& caminho);
    void excluiEmpresa();      // "Excluir empresa da importação"
    void excluiFuncionario();  // "Excluir funcionário da importação"
    void BtnImportarClick();

private:
    void mostraEmpresas();
    void mostraFuncionarios();
    rais::LeituraRais leitura_;
    std::vector<int> visiveis_;  // indices of the workers shown
};

}  // namespace zorv

// TFrmQualificacao: "Qualificação cadastral", the thin form over
// QualificacaoCadastral. Left, the establishments of the companies active
// in the payroll ("Empresa") with the company search; right, the chosen
// establishment's employees not qualified yet with the four result items;
// below, " Histórico do retorno " of the current employee and "Arquivo
// gerado". The caller sets pConexao, pFilial (-1: the first) and
// pMovimento (the working month's first day) and calls Executar.
#pragma once

#include "qualificacao_cadastral.h"
#include "sessao.h"

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QUrl;
class QWidget;

namespace zorv {

class TFrmQualificacao : public QDialog {
public:
    explicit TFrmQualificacao(QWidget* pai = nullptr);
    ~TFrmQualificacao() override;

    // The session it opens on: the company and employee registries open
    // through it.
    Sessao sessao;
    QSqlDatabase pConexao;
    int pFilial = -1;
    QDate pMovimento;

    // Builds the logic, lists the establishments and goes to pFilial with
    // its employees (what Executar does before showing).
    void Prepara();
    int Executar();

    std::unique_ptr<QualificacaoCadastral> regras;

    QLineEdit* edtPesquisa = nullptr;  // "PESQUISA EMPRESA"
    QTableWidget* grdEmpresas = nullptr;
    QTableWidget* grdFuncionarios = nullptr;
    QGroupBox* gbHistorico = nullptr;  // " Histórico do retorno "
    QPlainTextEdit* memHistorico = nullptr;
    QWidget* pnlArquivo = nullptr;
    QLineEdit* edtArquivo = nullptr;  // "Arquivo gerado"
    QPushButton* btnAbrirArquivo = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnSite = nullptr;
    QPushButton* btnAjuda = nullptr;
    QPushButton* btnFechar = nullptr;

    // The open dialog of "Importar retorno" (empty when cancelled), the
    // browser and the file's own program, and the clipboard; tests replace
    // them.
    std::function<QString()> escolheArquivo;
    std::function<void(const QUrl&)> abreEndereco;
    std::function<void(const QString&)> copiaTexto;

    void GerarArquivoClick();
    void ImportarRetornoClick();
    void FiltrarClick();
    void AbrirArquivoClick();
    void RelatorioClick();
    void SiteClick();
    void AjudaClick();
    // The double clicks: the company registry of the establishment's
    // company; the employee registry of the employee.
    void EmpresaDuploClique(int linha);
    void FuncionarioDuploClique(int linha);
    void PesquisaEmpresa(const QString& texto);

    // The employee at the grid's row (-1 when none).
    int FuncionarioDaLinha(int linha) const;

private:
    void mostraEmpresas();
    void vaiParaEstabelecimento(int indice);
    void mostraFuncionarios(int funcionarioAtual = -1);
    void mostraHistorico();
    bool carregando_ = false;
};

}  // namespace zorv

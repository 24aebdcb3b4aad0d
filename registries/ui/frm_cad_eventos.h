// TFrmCadEventos: "Cadastro de eventos", a company's rubrics or the model
// ("Cadastro de eventos - Modelo"), laid out from its declaration
// (cad_eventos.h) with the look-ups of the eSocial nature and of the chart
// of accounts, the base flags of earnings and deductions and the two
// include buttons. The caller gives the table, the company and the code.
#pragma once

#include "cad_eventos.h"
#include "frm_cadastro.h"

#include <QUrl>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zorv {

class TFrmPesqPadrao;

class TFrmCadEventos : public TFrmCadastro {
    Q_OBJECT
public:
    TFrmCadEventos(const QString& pTable, int pEmpresa, int pProcod, QWidget* pai = nullptr);

    CadEventos regras;

    QToolButton* BtIncluirProvento = nullptr;
    QToolButton* BtIncluirDesconto = nullptr;
    QLabel* lblModelo = nullptr;
    QGroupBox* grpBases = nullptr;
    QLabel* lblVerbaAd = nullptr;
    TFrmPesqPadrao* FrmPesqNatureza = nullptr;
    TFrmPesqPadrao* FrmPesqDebito = nullptr;
    TFrmPesqPadrao* FrmPesqCredito = nullptr;
    QWidget* PnContas = nullptr;

    // The look-up steps: "Inicia", "Busca", "Limpa", "Salva".
    void Pesquisas(const QString& passo);
    // The look-up's choice into its column of the record (the eSocial
    // nature; with a chart of accounts the debit and credit accounts), in
    // edit only when it changes the column.
    void GravaEscolha(TFrmPesqPadrao* p);
    // Opens the help page (the browser; replaced by the tests).
    std::function<void(const QUrl&)> abreEndereco;

public slots:
    void BtIncluirProventoClick();
    void BtIncluirDescontoClick();
    void BtGravarClick() override;
    void BtCancelarClick() override;
    void BtExcluirClick() override;
    void BtLocalizarClick() override;
    void FormShow() override;
    void AtualizaTipo();
    void AtualizaVerbaAd();

protected:
    void MontaPaginas() override;
    QString colunaDaPesquisa(const TFrmPesqPadrao* p) const;
    bool event(QEvent* e) override;
};

}  // namespace zorv

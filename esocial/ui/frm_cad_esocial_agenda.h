// TFrmCadeSocialAgenda: "Agendamento de eventos", the thin form over
// AgendaPrazos. Page "Lançamentos": the grid "Evento", "Prazo", "Descrição"
// and, while a row is edited, the panel " Informações " below it (the grid
// 330 pixels high while browsing, 230 while editing). The editing buttons
// act only with the day's service code in the hidden entry of the button
// bar, which a click on the bar shows and hides. The caller sets dm (the
// data module whose connection the screen works on) and segredo, calls
// Executar and frees it.
#pragma once

#include "agenda_prazos.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace zorv {

class TDmConexaoSql;

class TFrmCadeSocialAgenda : public QDialog {
public:
    static constexpr int kAlturaGradeNavegando = 330;
    static constexpr int kAlturaGradeEditando = 230;

    explicit TFrmCadeSocialAgenda(QWidget* pai = nullptr);
    ~TFrmCadeSocialAgenda() override;

    TDmConexaoSql* dm = nullptr;
    // The access-code secret (SegredoCodigoServico).
    QByteArray segredo;

    // Builds the logic and reads the table (what Executar does before
    // showing); false when it could not.
    bool Prepara();
    int Executar();

    std::unique_ptr<AgendaPrazos> regras;

    QTabWidget* pgcPrincipal = nullptr;
    QTableWidget* grdPrazos = nullptr;
    QGroupBox* pnlInformacoes = nullptr;  // " Informações "
    QLineEdit* edtEventosCod = nullptr;   // "Evento"
    QLineEdit* edtEventosDes = nullptr;   // "Descrição eventos"
    QLineEdit* edtPrazoQtde = nullptr;    // "Prazo"
    QLineEdit* edtPrazoDes = nullptr;     // "Descrição"
    QWidget* pnlBotoes = nullptr;
    QLineEdit* edtCodigo = nullptr;       // the hidden service-code entry
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    // A click on the button bar shows or hides the code entry.
    void AlternaCodigo();

    // Esc: cancels the row being edited; closes the window only while
    // browsing.
    void reject() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void CarregaGrade(int linhaAtual);
    void AjustaModo();
    void MostraEdicao();
    // The code typed; an empty one shows the field and puts the focus there.
    QString Codigo();
};

}  // namespace zorv

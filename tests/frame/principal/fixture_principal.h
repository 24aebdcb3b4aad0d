// Shared fixture of the main-window tests: a widgets application, a copy of
// the template with the data module connected to it, recorded messages, and
// helpers that answer modal windows the way a user would.
#pragma once

#include "controle_usuarios.h"
#include "dm_conexao_sql.h"
#include "frm_principal.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

#include "teste_widgets.h"

namespace zorv::teste {

// A QApplication (offscreen unless a platform is set).

// Answers the modal windows that open while `acao` runs: each time one is
// active, `responde` gets it (true when it handled it). Returns how many
// were answered.
int ComModais(const std::function<void()>& acao, const std::function<bool(QWidget*)>& responde);

// Types into the named line edit of a window and clicks the named button.
void Preenche(QWidget* janela, const QString& edit, const QString& texto);
void Clica(QWidget* janela, const QString& botao);

class PrincipalTeste : public BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample company's id, code and name.
    int idExemplo() const { return idExemplo_; }

    GravadorDeMensagens msgs_;
    std::unique_ptr<TDmConexaoSql> dm_;
    QString ini_;
    QString pastaPrograma_;

private:
    int idExemplo_ = 0;
};

// The main window on the fixture's database, with the scheduler of an
// engine not installed (its passes never come), the browser replaced by a
// list and the dialogs answerable.
class JanelaTeste : public PrincipalTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the user when missing (password "senha", no forced change).
    int usuario(const QString& login, const std::function<void(UsuarioUC&)>& ajusta = {});
    // Logs in through the window with the company dialog answering
    // `empresa` (the sample's by default; -2: keep the one before).
    void entra(const QString& login, int empresa = 0);

    std::unique_ptr<TFrmPrincipal> janela;
    std::unique_ptr<TControleUsuarios> uc;
    QList<QUrl> enderecos;
    QList<int> empresasOferecidas;  // what the company dialog received
};

}  // namespace zorv::teste

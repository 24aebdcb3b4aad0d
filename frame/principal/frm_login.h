// The login window, the password change and the users-and-profiles screen.
#pragma once

#include "controle_usuarios.h"
#include "login.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace zorv {

class TFrmLogin : public QDialog {
    Q_OBJECT
public:
    enum Resultado { Cancelado = 0, Entrou = 1, Esgotado = 2 };

    explicit TFrmLogin(TControleUsuarios& controle, QWidget* parent = nullptr);
    // Modal show; one of Resultado.
    int executar();
    const UsuarioUC& usuario() const { return logica_.usuario(); }
    const TLogin& logica() const { return logica_; }

    QLabel* ImgTopo = nullptr;
    QLineEdit* EditUsuario = nullptr;
    QLineEdit* EditSenha = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancela = nullptr;
    QPushButton* BtEsqueci = nullptr;  // "Esqueci a senha"

private:
    void entrar();
    void esqueciSenha();
    TControleUsuarios& controle_;
    TLogin logica_;
};

// "Esqueci a senha": the user asks for a one-time code by e-mail, then types
// it with the new password.
class TFrmEsqueciSenha : public QDialog {
    Q_OBJECT
public:
    TFrmEsqueciSenha(TControleUsuarios& controle, const QString& login, QWidget* parent = nullptr);
    TEmailLogin& logica() { return logica_; }

    QLabel* LblInstrucao = nullptr;
    QLineEdit* EditUsuario = nullptr;
    QPushButton* BtEnviaCodigo = nullptr;
    QLineEdit* EditCodigo = nullptr;
    QLineEdit* EditNova = nullptr;
    QLineEdit* EditConfirma = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancela = nullptr;

    // The two buttons' work, with their messages; true when done.
    bool EnviaCodigo();
    bool Confirma();

private:
    TEmailLogin logica_;
};

// New password (and, unless forced, the current one). `confirma` receives
// current, new and confirmation and returns true when the change is done;
// it shows its own messages.
class TFrmTrocaSenha : public QDialog {
    Q_OBJECT
public:
    using Confirmacao = std::function<bool(const QString& atual, const QString& nova, const QString& confirmacao)>;
    TFrmTrocaSenha(bool pedeAtual, Confirmacao confirma, QWidget* parent = nullptr);

    QLineEdit* EditAtual = nullptr;  // null when not asked
    QLineEdit* EditNova = nullptr;
    QLineEdit* EditConfirma = nullptr;
    QLabel* LblRegra = nullptr;  // what a new password must have
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancela = nullptr;
    // Set by the confirmation when what it refused is the current password:
    // that one is typed again and the new ones kept; any other refusal
    // clears both new fields and puts the focus on the first.
    bool atualRecusada = false;

private:
    Confirmacao confirma_;
};

// The logged user's own password change (act_userpasswordchange).
bool AlteraSenhaUsuario(TControleUsuarios& controle, int idUsuario, QWidget* parent);

// Users and profiles, with a right per action (act_user).
class TFrmUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUsuarios(TControleUsuarios& controle, QWidget* parent = nullptr);
    void executar();

    QListWidget* LstUsuarios = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtLogin = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QComboBox* CbPerfil = nullptr;
    QCheckBox* ChkPrivilegiado = nullptr;
    QCheckBox* ChkInativo = nullptr;
    QCheckBox* ChkExpira = nullptr;
    QSpinBox* SpnDias = nullptr;
    QTreeWidget* ArvDireitos = nullptr;
    QPushButton* BtNovoUsuario = nullptr;
    QPushButton* BtNovoPerfil = nullptr;
    QPushButton* BtGravar = nullptr;
    QPushButton* BtExcluir = nullptr;
    QPushButton* BtSenha = nullptr;
    QPushButton* BtFechar = nullptr;

    // The rights ticked in the tree.
    QSet<QString> DireitosMarcados() const;
    void MarcaDireitos(const QSet<QString>& acoes);

    // Asked for a new user's first password and for a reset (tests replace it).
    std::function<QString(const QString& titulo)> pedeSenha;

private:
    void recarrega(int idSelecionado);
    void mostra(int linha);
    void novo(bool perfil);
    void grava();
    void exclui();
    void redefineSenha();
    UsuarioUC doFormulario() const;

    TControleUsuarios& controle_;
    QList<UsuarioUC> usuarios_;
    UsuarioUC atual_;
};

}  // namespace zorv

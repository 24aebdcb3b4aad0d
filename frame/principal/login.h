// The login's rules, apart from its window: at most five attempts, the
// messages of each refusal, and the password change that an expired or
// forced password requires before the user gets in.
#pragma once

#include "controle_usuarios.h"
#include "email_login.h"

#include <QString>

namespace zorv {

class TLogin {
public:
    static constexpr int kMaxTentativas = 5;

    enum class Passo {
        Entrou,       // usuario() is logged in (no session opened yet)
        TrocarSenha,  // right password, but it must be changed first
        Recusado,     // try again
        Esgotado,     // the fifth failure: the program ends
    };

    explicit TLogin(TControleUsuarios& controle) : controle_(controle), email_(controle) {}

    // Checks one attempt and shows its message ("Usuário ou Senha inválidos!",
    // "Atenção, seu login esta inativo", "Atenção, sua senha expirou, favor
    // troca-la", ...); the fifth failure shows the closing message.
    Passo Tenta(const QString& login, const QString& senha);
    // After TrocarSenha: sets the new password, tells the user by e-mail
    // and lets him in (Entrou), or shows why not and stays (TrocarSenha).
    Passo TrocaSenha(const QString& nova, const QString& confirmacao);

    int tentativas() const { return tentativas_; }
    const UsuarioUC& usuario() const { return usuario_; }
    // The login's e-mails (the notice of the changed password, "Esqueci a senha").
    TEmailLogin& email() { return email_; }

    // "5 Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado."
    static QString TextoEsgotado(int tentativas);
    // The notice of the initial login.
    static QString TextoLoginInicial();
    // Why a new password is refused, empty when it is accepted.
    static QString ValidaNovaSenha(const QString& atual, const QString& nova, const QString& confirmacao);

private:
    Passo falha(const QString& mensagem);

    TControleUsuarios& controle_;
    TEmailLogin email_;
    int tentativas_ = 0;
    UsuarioUC usuario_;
    QString senhaInformada_;
};

}  // namespace zorv

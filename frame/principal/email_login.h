// The login's e-mails: the notices of a new user, of a password reset by the
// administrator (the change is forced at the next login) and of a changed
// password, and the one-time code of "Esqueci a senha".
//
// Passwords are kept only as salted hashes, so no mail ever carries one:
// the notices tell what happened, and "Esqueci a senha" sends a random code
// that is valid for kValidadeCodigoMinutos minutes, once, and with which the
// user sets a new password. The code is kept hashed as well, one per user
// (a new request replaces the last one), in SI_CODIGOS_SENHA:
//   CODIGO      the code's hash (senha.h)
//   VALIDADE    the moment it stops being accepted
//   USADO_EM    when it was used (null: never)
//   TENTATIVAS  wrong codes typed for it; at kTentativasCodigo it is dead
//   ENVIOS      codes sent on DIA_ENVIOS (at most kCodigosPorDia)
//   DIA_ENVIOS  the day of the last code
//
// The mails go out through the program's e-mail accounts (SI_CONTAS_EMAIL,
// one per login user): the acting user's own account when it has a server
// and an address, else a configured account of a privileged user, else any
// configured account. The SMTP client lives with the reports, above this
// library: the program installs it with InstalaEnvioEmailLogin (servicos.h).
#pragma once

#include "controle_usuarios.h"
#include "servicos.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace zorv {

enum class AvisoLogin { NovoUsuario, TrocaForcada, SenhaAlterada };

struct ResultadoAviso {
    enum Situacao { Enviado, SemEmail, Falhou };
    Situacao situacao = Falhou;
    QString motivo;  // why it failed
};

class TEmailLogin {
public:
    static constexpr int kValidadeCodigoMinutos = 15;
    static constexpr int kTentativasCodigo = 5;
    static constexpr int kDigitosCodigo = 6;
    // A new code for the same user only after this many seconds (the
    // mailbox is not flooded from the login window), and at most this many
    // codes a day.
    static constexpr int kIntervaloCodigoSegundos = 60;
    static constexpr int kCodigosPorDia = 5;

    explicit TEmailLogin(TControleUsuarios& controle);

    // The sender (the installed one unless replaced).
    EnvioEmailLogin envia;

    // The account of the login's mails, preferring `idPreferido`'s own;
    // throws ErroUsuarios when no account is configured.
    ContaEnvioEmail ContaDeEnvio(int idPreferido);

    // Tells the user `idUsuario` by e-mail, through `idRemetente`'s account
    // when it has one. A user without e-mail gives SemEmail; a missing
    // account or a failed send gives Falhou with the reason.
    ResultadoAviso Avisa(AvisoLogin aviso, int idUsuario, int idRemetente);
    // Avisa and, when it failed, the warning that says so.
    void AvisaMostrando(AvisoLogin aviso, int idUsuario, int idRemetente);

    // "Esqueci a senha", first step: a new code to the e-mail of `login`.
    // An unknown or inactive login, one without e-mail, one that got a code
    // less than a minute ago or kCodigosPorDia codes today ends as a sent
    // code does (MensagemCodigoEnviado), with nothing sent, after the same
    // work and in no less than tempoMinimoCodigo: neither the answer nor its
    // time tells which logins exist. The mail itself goes afterwards, from
    // a thread of its own, so that no mail server's delay shows in the
    // answer; a send that failed is logged there and its code undone.
    // Throws ErroUsuarios for an empty login, no configured account or no
    // sender (the same for every login).
    void EnviaCodigo(const QString& login);
    // The least time EnviaCodigo takes.
    std::chrono::milliseconds tempoMinimoCodigo{1500};
    // Waits up to `limiteMs` for the codes still being sent; false when
    // some had not ended by then.
    static bool ConcluiEnviosCodigo(int limiteMs);
    // Second step: with a valid code, the new password is set (the code is
    // spent) and the user is told by e-mail. Throws ErroUsuarios when the
    // code is wrong (also for an unknown or inactive login or one without a
    // code), expired or used, or the new password is refused; returns the
    // notice's result.
    ResultadoAviso RedefineComCodigo(const QString& login, const QString& codigo, const QString& nova,
                                     const QString& confirmacao);

    // The subject and the text of a notice to `u` (`perfil`: the name of
    // his profile), sent at `quando`.
    static QString Assunto(AvisoLogin aviso);
    static QString TextoAviso(AvisoLogin aviso, const UsuarioUC& u, const QString& perfil, const QDateTime& quando);
    static QString TextoCodigo(const UsuarioUC& u, const QString& codigo);

    // The warning of a notice that failed: the event itself has happened,
    // only its notice did not go.
    static QString TextoFalhaAviso(AvisoLogin aviso, const ResultadoAviso& r);
    static QString MensagemSemConta();
    static QString MensagemSemEmail();
    static QString MensagemCodigoEnviado();

private:
    // A code on its way, with what undoing it takes.
    struct CodigoEmEnvio {
        EnvioEmailLogin envia;
        ContaEnvioEmail conta;
        MensagemLogin mensagem;
        QString conexao;  // cloned on the send's thread
        int idUsuario = 0;
        QString login;
        QString hash;
        int enviosAntes = 0;
        QDateTime momento;
    };
    static void enviaAoFundo(CodigoEmEnvio e);
    UsuarioUC usuarioDoLogin(const QString& login);
    void envia_(const ContaEnvioEmail& conta, const MensagemLogin& m);
    QString nomeRemetente() const;

    TControleUsuarios& controle_;
};

}  // namespace zorv

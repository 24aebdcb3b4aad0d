// Login, users, profiles and rights of the program, on the login tables of
// the payroll database:
//   UCTABUSERS        users (UCTYPEREC 'U') and profiles ('P')
//   UCTABRIGHTS       one row per user or profile and action it may run
//                     (UCMODULE = the application id, UCCOMPNAME = action)
//   UCTABUSERSLOGGED  one row per open session
//   UCLOG             one line per login and per logoff
//
// Column use:
//   UCPASSWORD     PBKDF2-HMAC-SHA256 with salt and iterations (senha.h)
//   UCPASSEXPIRED  "TROCAR": the password must be changed at the next login;
//                  otherwise the day it was set, "yyyy-MM-dd"
//   UCUSEREXPIRED  1: the password expires UCUSERDAYSSUN days after that day
//   UCPRIVILEGED   1: every right
//   UCPROFILE      the profile whose rights the user also has (0: none)
//   UCINATIVE      1: the login is refused
// CHAR columns come back blank-padded and are trimmed here.
//
// Every change runs in one transaction on the given connection. Throws
// ErroBanco on database failures and ErroUsuarios for refused operations.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <stdexcept>

namespace zorv {

class ErroUsuarios : public std::runtime_error {
public:
    explicit ErroUsuarios(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The initial login created when no user exists.
inline const QString kLoginInicial = QStringLiteral("zorv");
inline const QString kSenhaInicial = QStringLiteral("zq");
inline const QString kMarcaTrocaSenha = QStringLiteral("TROCAR");

// What a password a person types in the password dialogs must have: at
// least this many characters, with letters and digits (the first login's
// kSenhaInicial is changed at its first access).
inline constexpr int kTamanhoMinimoSenha = 8;
// The rule as the password dialogs tell it.
inline const QString kTextoRegraSenha =
    QStringLiteral("A senha deve ter pelo menos 8 caracteres, com letras e números.");
// Empty when `senha` follows the rule, else what is missing.
QString ConfereRegraSenha(const QString& senha);

struct UsuarioUC {
    int id = 0;
    QString nome;
    QString login;
    QString email;
    bool privilegiado = false;
    bool perfil = false;  // a profile, not a user
    int idPerfil = 0;     // the user's profile (0: none)
    bool inativo = false;
    bool senhaExpira = false;
    int diasSenha = 0;
    bool trocaSenha = false;  // must change the password at the next login
    QDate senhaDefinida;      // the day the password was set
};

enum class ResultadoLogin { Ok, Invalido, Inativo, SenhaExpirada, TrocaObrigatoria };

class TControleUsuarios {
public:
    // `conexao`: Qt connection name; `aplicacao`: the application id of the
    // logged-users rows, the log and the rights.
    explicit TControleUsuarios(QString conexao, QString aplicacao, QString maquina = NomeMaquina());

    static QString NomeMaquina();
    const QString& aplicacao() const { return aplicacao_; }
    const QString& conexao() const { return conexao_; }
    const QString& maquina() const { return maquina_; }

    // For tests: today and now.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // Iterations for passwords set from now on.
    int iteracoes;

    // ---- Login ------------------------------------------------------------
    // True when the users table holds no user (profiles do not count).
    bool SemUsuarios();
    // The initial login "zorv" / "zq", privileged, with a forced change of
    // password; returns its id.
    int CriaLoginInicial();
    struct Autenticacao {
        ResultadoLogin resultado = ResultadoLogin::Invalido;
        UsuarioUC usuario;  // filled for every result but Invalido
    };
    // Checks login (without regard to case) and password; the order of the
    // checks: password, inactive, forced change, expiry.
    Autenticacao Autentica(const QString& login, const QString& senha);

    // Opens the session of a user: this machine's earlier rows of the same
    // user and application (left by a crash) are deleted, one row is added
    // and one log line written.
    void AbreSessao(const UsuarioUC& usuario);
    // Deletes the session's row and writes the log line; nothing when no
    // session is open.
    void FechaSessao();
    bool SessaoAberta() const { return !idLogon_.isEmpty(); }
    const QString& idLogon() const { return idLogon_; }
    int usuarioSessao() const { return usuarioSessao_; }

    // ---- Passwords --------------------------------------------------------
    bool ConfereSenhaUsuario(int idUsuario, const QString& senha);
    // Sets a new password, dated today; clears the forced change.
    // `mesmaTransacao`, when given, runs first inside the same transaction
    // (and a throw from it leaves the password as it was).
    void AlteraSenha(int idUsuario, const QString& novaSenha, const std::function<void()>& mesmaTransacao = {});
    // An administrator's reset: the user must change it at the next login.
    void RedefineSenha(int idUsuario, const QString& novaSenha);

    // ---- Users and profiles ----------------------------------------------
    QList<UsuarioUC> Usuarios();  // users and profiles, profiles first, by name
    UsuarioUC Usuario(int id);    // id 0 when absent
    // The user (never a profile) of a login, without regard to case; id 0
    // when absent.
    UsuarioUC UsuarioDoLogin(const QString& login);
    // Inserts a user or profile (a user with `senha`, to be changed at the
    // first login) and returns its id. Refuses a blank name, a user without
    // login or password, a repeated login.
    int Inclui(const UsuarioUC& usuario, const QString& senha = QString());
    // Name, login, e-mail, profile, flags and expiry; never the password.
    void Altera(const UsuarioUC& usuario);
    // "Impossível excluir usuários logados!" for a user with a session; a
    // deleted profile leaves its users without profile.
    void Exclui(int id);
    // True when the user has a session of any application.
    bool Logado(int id);

    // ---- Rights -----------------------------------------------------------
    // The actions stored for a user or profile (its own rows only).
    QSet<QString> DireitosProprios(int id);
    // Replaces them in one transaction.
    void GravaDireitos(int id, const QSet<QString>& acoes);
    // What the user may run: everything (`todas`) when it or its profile is
    // privileged, else its own and its profile's rights.
    QSet<QString> DireitosEfetivos(int idUsuario, const QSet<QString>& todas);

private:
    QSqlDatabase db() const;
    void registraLog(int idUsuario, const QString& mensagem);
    QString carimbo() const;
    static UsuarioUC leUsuario(const class QSqlQuery& q);
    void confereDados(const UsuarioUC& u, int idIgnorado);

    QString conexao_;
    QString aplicacao_;
    QString maquina_;
    QString idLogon_;
    int usuarioSessao_ = 0;
};

}  // namespace zorv

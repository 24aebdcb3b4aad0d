#include "controle_usuarios.h"

#include "banco.h"
#include "rotinas.h"
#include "senha.h"

#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

namespace zorv {

namespace {
const QString kColunas = QStringLiteral(
    "UCIDUSER, UCUSERNAME, UCLOGIN, UCEMAIL, UCPRIVILEGED, UCTYPEREC, UCPROFILE, UCINATIVE, "
    "UCUSEREXPIRED, UCUSERDAYSSUN, UCPASSEXPIRED, UCPASSWORD");

QString marcaSenha(bool trocar, const QDate& hoje) {
    return trocar ? kMarcaTrocaSenha : hoje.toString(QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

TControleUsuarios::TControleUsuarios(QString conexao, QString aplicacao, QString maquina)
    : iteracoes(kIteracoesSenha), conexao_(std::move(conexao)), aplicacao_(std::move(aplicacao)), maquina_(std::move(maquina)) {}

QString TControleUsuarios::NomeMaquina() {
    const QString n = QSysInfo::machineHostName();
    return (n.isEmpty() ? QStringLiteral("localhost") : n).left(50);
}

QSqlDatabase TControleUsuarios::db() const { return QSqlDatabase::database(conexao_, false); }

QString TControleUsuarios::carimbo() const { return agora().toString(QStringLiteral("yyyyMMddHHmmss")); }

UsuarioUC TControleUsuarios::leUsuario(const QSqlQuery& q) {
    UsuarioUC u;
    u.id = q.value(0).toInt();
    u.nome = q.value(1).toString().trimmed();
    u.login = q.value(2).toString().trimmed();
    u.email = q.value(3).toString().trimmed();
    u.privilegiado = q.value(4).toInt() == 1;
    u.perfil = q.value(5).toString().trimmed().toUpper() == QStringLiteral("P");
    u.idPerfil = q.value(6).toInt();
    u.inativo = q.value(7).toInt() == 1;
    u.senhaExpira = q.value(8).toInt() == 1;
    u.diasSenha = q.value(9).toInt();
    const QString marca = q.value(10).toString().trimmed();
    u.trocaSenha = marca.compare(kMarcaTrocaSenha, Qt::CaseInsensitive) == 0;
    u.senhaDefinida = QDate::fromString(marca, QStringLiteral("yyyy-MM-dd"));
    return u;
}

QString ConfereRegraSenha(const QString& senha) {
    bool letra = false, digito = false;
    for (const QChar c : senha) {
        letra = letra || c.isLetter();
        digito = digito || c.isDigit();
    }
    if (senha.size() >= kTamanhoMinimoSenha && letra && digito) return {};
    return QStringLiteral("Senha fraca. ") + kTextoRegraSenha;
}

// ---- Login ------------------------------------------------------------------

bool TControleUsuarios::SemUsuarios() {
    QSqlQuery q = executar(db(), QStringLiteral("select count(*) from UCTABUSERS where coalesce(trim(UCTYPEREC), 'U') <> 'P'"));
    return q.next() && q.value(0).toInt() == 0;
}

int TControleUsuarios::CriaLoginInicial() {
    UsuarioUC u;
    u.nome = kLoginInicial;
    u.login = kLoginInicial;
    u.privilegiado = true;
    return Inclui(u, kSenhaInicial);
}

TControleUsuarios::Autenticacao TControleUsuarios::Autentica(const QString& login, const QString& senha) {
    Autenticacao r;
    const QString l = login.trimmed();
    if (l.isEmpty()) return r;
    QSqlQuery q = executar(db(),
                           QStringLiteral("select ") + kColunas +
                               QStringLiteral(" from UCTABUSERS where upper(trim(UCLOGIN)) = upper(?) "
                                              "and coalesce(trim(UCTYPEREC), 'U') <> 'P' order by UCIDUSER"),
                           {l});
    // Logins are unique by construction; with rows from elsewhere the first
    // whose password matches wins.
    while (q.next()) {
        if (!ConfereSenha(senha, q.value(11).toString())) continue;
        r.usuario = leUsuario(q);
        if (r.usuario.inativo) r.resultado = ResultadoLogin::Inativo;
        else if (r.usuario.trocaSenha) r.resultado = ResultadoLogin::TrocaObrigatoria;
        else if (r.usuario.senhaExpira && r.usuario.diasSenha > 0 &&
                 (!r.usuario.senhaDefinida.isValid() ||
                  r.usuario.senhaDefinida.addDays(r.usuario.diasSenha) <= agora().date()))
            r.resultado = ResultadoLogin::SenhaExpirada;
        else r.resultado = ResultadoLogin::Ok;
        return r;
    }
    return r;
}

void TControleUsuarios::registraLog(int idUsuario, const QString& mensagem) {
    executar(db(), QStringLiteral("insert into UCLOG (APPLICATIONID, IDUSER, MSG, DATA, NIVEL) values (?, ?, ?, ?, ?)"),
             {aplicacao_, idUsuario, mensagem, carimbo(), 0});
}

void TControleUsuarios::AbreSessao(const UsuarioUC& usuario) {
    if (SessaoAberta()) FechaSessao();
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    emTransacao(db(), [&] {
        executar(db(),
                 QStringLiteral("delete from UCTABUSERSLOGGED where UCIDUSER = ? and UCAPPLICATIONID = ? "
                                "and UCMACHINENAME = ?"),
                 {usuario.id, aplicacao_, maquina_});
        executar(db(),
                 QStringLiteral("insert into UCTABUSERSLOGGED (UCIDLOGON, UCIDUSER, UCAPPLICATIONID, UCMACHINENAME, UCDATA) "
                                "values (?, ?, ?, ?, ?)"),
                 {id, usuario.id, aplicacao_, maquina_, carimbo()});
        registraLog(usuario.id, QStringLiteral("Entrada no sistema: %1 em %2").arg(usuario.login, maquina_));
    });
    idLogon_ = id;
    usuarioSessao_ = usuario.id;
}

void TControleUsuarios::FechaSessao() {
    if (!SessaoAberta()) return;
    const QString id = idLogon_;
    const int usuario = usuarioSessao_;
    idLogon_.clear();
    usuarioSessao_ = 0;
    emTransacao(db(), [&] {
        executar(db(), QStringLiteral("delete from UCTABUSERSLOGGED where UCIDLOGON = ?"), {id});
        registraLog(usuario, QStringLiteral("Saída do sistema em %1").arg(maquina_));
    });
}

// ---- Passwords --------------------------------------------------------------

bool TControleUsuarios::ConfereSenhaUsuario(int idUsuario, const QString& senha) {
    QSqlQuery q = executar(db(), QStringLiteral("select UCPASSWORD from UCTABUSERS where UCIDUSER = ?"), {idUsuario});
    return q.next() && ConfereSenha(senha, q.value(0).toString());
}

void TControleUsuarios::AlteraSenha(int idUsuario, const QString& novaSenha, const std::function<void()>& mesmaTransacao) {
    if (novaSenha.isEmpty()) throw ErroUsuarios(QStringLiteral("Informe a nova senha."));
    const QString hash = GeraHashSenha(novaSenha, iteracoes);
    emTransacao(db(), [&] {
        if (mesmaTransacao) mesmaTransacao();
        executar(db(), QStringLiteral("update UCTABUSERS set UCPASSWORD = ?, UCPASSEXPIRED = ? where UCIDUSER = ?"),
                 {hash, marcaSenha(false, agora().date()), idUsuario});
    });
}

void TControleUsuarios::RedefineSenha(int idUsuario, const QString& novaSenha) {
    if (novaSenha.isEmpty()) throw ErroUsuarios(QStringLiteral("Informe a nova senha."));
    const QString hash = GeraHashSenha(novaSenha, iteracoes);
    emTransacao(db(), [&] {
        executar(db(), QStringLiteral("update UCTABUSERS set UCPASSWORD = ?, UCPASSEXPIRED = ? where UCIDUSER = ?"),
                 {hash, kMarcaTrocaSenha, idUsuario});
    });
}

// ---- Users and profiles -----------------------------------------------------

QList<UsuarioUC> TControleUsuarios::Usuarios() {
    QSqlQuery q = executar(db(), QStringLiteral("select ") + kColunas +
                                     QStringLiteral(" from UCTABUSERS order by case when trim(UCTYPEREC) = 'P' then 0 "
                                                    "else 1 end, upper(UCUSERNAME), UCIDUSER"));
    QList<UsuarioUC> r;
    while (q.next()) r.append(leUsuario(q));
    return r;
}

UsuarioUC TControleUsuarios::Usuario(int id) {
    QSqlQuery q = executar(db(), QStringLiteral("select ") + kColunas + QStringLiteral(" from UCTABUSERS where UCIDUSER = ?"),
                           {id});
    return q.next() ? leUsuario(q) : UsuarioUC{};
}

UsuarioUC TControleUsuarios::UsuarioDoLogin(const QString& login) {
    const QString l = login.trimmed();
    if (l.isEmpty()) return {};
    QSqlQuery q = executar(db(),
                           QStringLiteral("select ") + kColunas +
                               QStringLiteral(" from UCTABUSERS where upper(trim(UCLOGIN)) = upper(?) "
                                              "and coalesce(trim(UCTYPEREC), 'U') <> 'P' order by UCIDUSER"),
                           {l});
    return q.next() ? leUsuario(q) : UsuarioUC{};
}

void TControleUsuarios::confereDados(const UsuarioUC& u, int idIgnorado) {
    if (u.nome.trimmed().isEmpty()) throw ErroUsuarios(QStringLiteral("Informe o nome."));
    if (u.nome.trimmed().size() > 30 || u.login.trimmed().size() > 30)
        throw ErroUsuarios(QStringLiteral("Nome e login têm no máximo 30 caracteres."));
    if (u.email.trimmed().size() > 150) throw ErroUsuarios(QStringLiteral("O e-mail tem no máximo 150 caracteres."));
    // The password codes go to this address: a whole one or none.
    if (!u.email.trimmed().isEmpty() && !EnderecoEmailValido(u.email))
        throw ErroUsuarios(TextoEmailInvalido(QStringLiteral("E-mail"), u.email));
    if (u.perfil) return;
    if (u.login.trimmed().isEmpty()) throw ErroUsuarios(QStringLiteral("Informe o login."));
    QSqlQuery q = executar(db(),
                           QStringLiteral("select count(*) from UCTABUSERS where upper(trim(UCLOGIN)) = upper(?) "
                                          "and UCIDUSER <> ? and coalesce(trim(UCTYPEREC), 'U') <> 'P'"),
                           {u.login.trimmed(), idIgnorado});
    if (q.next() && q.value(0).toInt() > 0)
        throw ErroUsuarios(QStringLiteral("Já existe um usuário com o login \"%1\".").arg(u.login.trimmed()));
}

int TControleUsuarios::Inclui(const UsuarioUC& u, const QString& senha) {
    confereDados(u, 0);
    if (!u.perfil && senha.isEmpty()) throw ErroUsuarios(QStringLiteral("Informe a senha."));
    const QString hash = u.perfil ? QString() : GeraHashSenha(senha, iteracoes);
    int id = 0;
    emTransacao(db(), [&] {
        QSqlQuery q = executar(db(), QStringLiteral("select coalesce(max(UCIDUSER), 0) + 1 from UCTABUSERS"));
        id = q.next() ? q.value(0).toInt() : 1;
        executar(db(),
                 QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPASSWORD, UCPASSEXPIRED, "
                                "UCUSEREXPIRED, UCUSERDAYSSUN, UCEMAIL, UCPRIVILEGED, UCTYPEREC, UCPROFILE, UCKEY, UCINATIVE) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, ?)"),
                 {id, u.nome.trimmed(), u.perfil ? QVariant() : QVariant(u.login.trimmed()), hash.isEmpty() ? QVariant() : hash,
                  u.perfil ? QVariant() : QVariant(kMarcaTrocaSenha), u.senhaExpira ? 1 : 0, u.diasSenha,
                  u.email.trimmed(), u.privilegiado ? 1 : 0, u.perfil ? QStringLiteral("P") : QStringLiteral("U"),
                  u.perfil ? 0 : u.idPerfil, u.inativo ? 1 : 0});
    });
    return id;
}

void TControleUsuarios::Altera(const UsuarioUC& u) {
    confereDados(u, u.id);
    emTransacao(db(), [&] {
        executar(db(),
                 QStringLiteral("update UCTABUSERS set UCUSERNAME = ?, UCLOGIN = ?, UCEMAIL = ?, UCPRIVILEGED = ?, "
                                "UCPROFILE = ?, UCINATIVE = ?, UCUSEREXPIRED = ?, UCUSERDAYSSUN = ? where UCIDUSER = ?"),
                 {u.nome.trimmed(), u.perfil ? QVariant() : QVariant(u.login.trimmed()), u.email.trimmed(),
                  u.privilegiado ? 1 : 0, u.perfil ? 0 : u.idPerfil, u.inativo ? 1 : 0, u.senhaExpira ? 1 : 0, u.diasSenha,
                  u.id});
    });
}

bool TControleUsuarios::Logado(int id) {
    QSqlQuery q = executar(db(), QStringLiteral("select count(*) from UCTABUSERSLOGGED where UCIDUSER = ?"), {id});
    return q.next() && q.value(0).toInt() > 0;
}

void TControleUsuarios::Exclui(int id) {
    if (Logado(id)) throw ErroUsuarios(QStringLiteral("Impossível excluir usuários logados!"));
    emTransacao(db(), [&] {
        executar(db(), QStringLiteral("delete from UCTABRIGHTS where UCIDUSER = ?"), {id});
        executar(db(), QStringLiteral("update UCTABUSERS set UCPROFILE = 0 where UCPROFILE = ?"), {id});
        executar(db(), QStringLiteral("delete from UCTABUSERS where UCIDUSER = ?"), {id});
    });
}

// ---- Rights -----------------------------------------------------------------

QSet<QString> TControleUsuarios::DireitosProprios(int id) {
    QSqlQuery q = executar(db(), QStringLiteral("select UCCOMPNAME from UCTABRIGHTS where UCIDUSER = ? and UCMODULE = ?"),
                           {id, aplicacao_});
    QSet<QString> r;
    while (q.next()) r.insert(q.value(0).toString().trimmed());
    return r;
}

void TControleUsuarios::GravaDireitos(int id, const QSet<QString>& acoes) {
    QStringList ordenadas(acoes.begin(), acoes.end());
    ordenadas.sort();
    emTransacao(db(), [&] {
        executar(db(), QStringLiteral("delete from UCTABRIGHTS where UCIDUSER = ? and UCMODULE = ?"), {id, aplicacao_});
        for (const QString& a : ordenadas)
            executar(db(), QStringLiteral("insert into UCTABRIGHTS (UCIDUSER, UCMODULE, UCCOMPNAME) values (?, ?, ?)"),
                     {id, aplicacao_, a});
    });
}

QSet<QString> TControleUsuarios::DireitosEfetivos(int idUsuario, const QSet<QString>& todas) {
    const UsuarioUC u = Usuario(idUsuario);
    if (u.id == 0) return {};
    if (u.privilegiado) return todas;
    QSet<QString> r = DireitosProprios(idUsuario);
    if (u.idPerfil > 0 && u.idPerfil != u.id) {
        const UsuarioUC p = Usuario(u.idPerfil);
        if (p.id != 0 && p.privilegiado) return todas;
        if (p.id != 0) r.unite(DireitosProprios(p.id));
    }
    return r.intersect(todas);
}

}  // namespace zorv

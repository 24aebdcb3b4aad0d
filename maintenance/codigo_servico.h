// The day's access code of the support functions (the SQL console and the
// reserved editing of the eSocial screens): eight digits of an HMAC-SHA256
// of the date as "yyyyMMdd" under a deployment secret, so that nobody can
// work the code out from the program alone. The secret lies in "Config.ini"
// beside the program, section SUPORTE, key CHAVE_CODIGO; support staff who
// hold it get the day's code from scripts/codigo_suporte.sh.
//
// Without a secret there is no code: the functions return an empty text and
// CodigoServicoValido accepts nothing.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace zorv {

inline const QString kSecaoSuporte = QStringLiteral("SUPORTE");
inline const QString kChaveCodigoSuporte = QStringLiteral("CHAVE_CODIGO");

// The secret of "Config.ini" in `pasta` (with a trailing separator); empty
// when the file, the section or the key is missing.
QByteArray SegredoCodigoServico(const QString& pasta);

// Eight digits for the date under the secret; empty for an empty secret or
// an invalid date.
QString CodigoServicoDiario(const QDate& data, const QByteArray& segredo);
// The code of `data` under the secret beside the program.
QString CodigoServicoDiario(const QDate& data = QDate::currentDate());

// True when `digitado` is today's code (never for an empty code).
bool CodigoServicoValido(const QString& digitado, const QByteArray& segredo, const QDate& data = QDate::currentDate());

// Wrong codes typed on a day, counted in the database (SI_PARAMETROS, one row
// a day, the day being the server's) so that every desktop and every
// restart sees the same count, whatever date a desktop shows. After
// kLimiteTentativasCodigo wrong codes the functions behind the code stay
// locked until the next day. This keeps out the casual user guessing codes,
// not one who can read the secret in Config.ini.
inline constexpr int kLimiteTentativasCodigo = 5;
inline const QString kMensagemCodigoBloqueado = QStringLiteral(
    "O código de acesso está bloqueado até amanhã: foram digitados %1 códigos errados hoje.");

// The latest day the check has seen (SI_PARAMETROS, "yyyyMMdd"): the
// embedded engine's date is the desktop's clock, so a clock set back would
// bring an earlier day's code back. While today is before that day every
// code is refused, and said (kMensagemRelogioAtrasado).
inline const QString kParametroUltimoDiaCodigo = QStringLiteral("Codigo_Ultimo_Dia");
inline const QString kMensagemRelogioAtrasado = QStringLiteral(
    "A data de hoje (%1) é anterior a %2, último dia em que o código de acesso foi conferido: a data do computador "
    "foi atrasada. Nenhum código de acesso é aceito enquanto a data não for corrigida.");

// The SI_PARAMETROS row of a day's wrong codes.
inline const QString kPrefixoTentativasCodigo = QStringLiteral("Tentativas_");
QString ChaveTentativasCodigo(const QDate& dia);

class TentativasCodigoServico {
public:
    explicit TentativasCodigoServico(QSqlDatabase db) : db_(std::move(db)) {}
    // Wrong codes typed on `dia` (by default the server's today). Throws ErroBanco.
    int Erradas(const QDate& dia = {}) const;
    bool Bloqueado(const QDate& dia = {}) const { return Erradas(dia) >= kLimiteTentativasCodigo; }
    // Checks `digitado` as the code of the server's today: false, without
    // looking at the code, while that day is locked; a wrong code counts one
    // more on it (committed at once). The desktop's own date plays no part:
    // one set back to an earlier day does not bring that day's code back.
    // The try is counted first, read and written by one statement, and a
    // right code gives it back: tries from several desktops at once never
    // read the same count. Throws ErroBanco.
    bool Confere(const QString& digitado, const QByteArray& segredo);
    // Confere for the screens that take the code: a locked day says
    // kMensagemCodigoBloqueado ("Atenção"), a database failure its "Erro";
    // both give false. The SQL console, the eSocial manager and the
    // deadline screen count on this one counter.
    bool ConfereComAviso(const QString& digitado, const QByteArray& segredo);
    // The last Confere refused the code because today is before the latest
    // day seen (that day, else invalid).
    QDate diaVistoRecusado() const { return diaVistoRecusado_; }
    // kMensagemRelogioAtrasado for that refusal.
    QString TextoRelogioAtrasado() const;

    // Today as the database's engine gives it (tests fake the clock here).
    std::function<QDate(QSqlDatabase)> hoje;

private:
    QDate hojeDoBanco() const;

    QSqlDatabase db_;
    QDate diaVistoRecusado_, hojeRecusado_;
};

}  // namespace zorv

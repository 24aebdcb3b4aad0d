#include "codigo_servico.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QSqlQuery>

namespace zorv {

QByteArray SegredoCodigoServico(const QString& pasta) {
    ArquivoIni ini;
    if (!ini.carregar(pasta + QStringLiteral("Config.ini"))) return {};
    return ini.valor(kSecaoSuporte, kChaveCodigoSuporte).toUtf8();
}

QString CodigoServicoDiario(const QDate& data, const QByteArray& segredo) {
    if (segredo.isEmpty() || !data.isValid()) return {};
    const QByteArray texto = data.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), segredo.constData(), int(segredo.size()),
              reinterpret_cast<const unsigned char*>(texto.constData()), size_t(texto.size()), h, &n) ||
        n < 32)
        return {};
    // Dynamic truncation: four bytes from the offset the last nibble gives,
    // without the sign bit, reduced to eight digits.
    const int o = h[n - 1] & 0x0f;
    const quint32 v = (quint32(h[o] & 0x7f) << 24) | (quint32(h[o + 1]) << 16) | (quint32(h[o + 2]) << 8) | quint32(h[o + 3]);
    return QStringLiteral("%1").arg(v % 100000000u, 8, 10, QLatin1Char('0'));
}

QString CodigoServicoDiario(const QDate& data) { return CodigoServicoDiario(data, SegredoCodigoServico(PastaPrograma())); }

bool CodigoServicoValido(const QString& digitado, const QByteArray& segredo, const QDate& data) {
    const QString codigo = CodigoServicoDiario(data, segredo);
    return !codigo.isEmpty() && digitado.trimmed() == codigo;
}

// Each day's wrong codes are a row of their own, "Tentativas_yyyyMMdd" with
// the count, dated by the server: a desktop whose date was moved neither
// starts a new day nor opens a locked one.
QString ChaveTentativasCodigo(const QDate& dia) {
    return kPrefixoTentativasCodigo + dia.toString(QStringLiteral("yyyyMMdd"));
}

namespace {

QDate dataDoServidor(QSqlDatabase db) {
    QSqlQuery q = executar(db, QStringLiteral("select current_date from RDB$DATABASE"));
    if (!q.next()) throw ErroBanco(QStringLiteral("O servidor não informou a data."));
    return q.value(0).toDate();
}

}  // namespace

QDate TentativasCodigoServico::hojeDoBanco() const { return hoje ? hoje(db_) : dataDoServidor(db_); }

int TentativasCodigoServico::Erradas(const QDate& dia) const {
    const QString chave = ChaveTentativasCodigo(dia.isValid() ? dia : hojeDoBanco());
    QSqlQuery q = executar(db_, QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ?"), {chave});
    return q.next() ? q.value(0).toString().trimmed().toInt() : 0;
}

namespace {

// Runs one step of the count in a transaction of its own; a step that met
// another desktop's change of the same row (it waits for that one to end,
// then the engine refuses it) or its insert of the row runs again.
template <class F>
auto passoContagem(QSqlDatabase db, F&& passo) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            decltype(passo()) r{};
            emTransacao(db, [&] { r = passo(); });
            return r;
        } catch (const ErroBanco& e) {
            const TipoErroBanco tipo = ClassificaErroBanco(e.sqlcode(), e.mensagem());
            if (tentativa >= 50 || (tipo != TipoErroBanco::Conflito && tipo != TipoErroBanco::Duplicado)) throw;
        }
    }
}

// One more try on the day's row `chave`, read and written by one
// statement: two desktops never count from the same number. False,
// counting nothing, when the day has its kLimiteTentativasCodigo already.
bool reservaTentativa(QSqlDatabase db, const QString& chave) {
    return passoContagem(db, [&] {
        QSqlQuery q = executar(db,
                               QStringLiteral("update SI_PARAMETROS set VALOR = cast(VALOR as integer) + 1 "
                                              "where PARAMETRO = ? and cast(VALOR as integer) < ? returning VALOR"),
                               {chave, kLimiteTentativasCodigo});
        if (q.next() && !q.value(0).isNull()) return true;
        q.finish();
        // No row changed: the day is locked, or it has no row yet.
        QSqlQuery existe = executar(db, QStringLiteral("select 1 from SI_PARAMETROS where PARAMETRO = ?"), {chave});
        if (existe.next()) return false;
        existe.finish();
        executar(db, QStringLiteral("insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, '1')"), {chave});
        return true;
    });
}

// The latest day seen, brought to `hoje` when that is later; returns the
// day seen before. Both read and written in one transaction.
QDate registraDiaVisto(QSqlDatabase db, const QDate& hoje) {
    return passoContagem(db, [&] {
        QSqlQuery q = executar(db, QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ? with lock"),
                               {kParametroUltimoDiaCodigo});
        const bool temLinha = q.next();
        const QDate visto =
            temLinha ? QDate::fromString(q.value(0).toString().trimmed(), QStringLiteral("yyyyMMdd")) : QDate();
        q.finish();
        if (!visto.isValid() || hoje > visto)
            executar(db,
                     QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) matching "
                                    "(PARAMETRO)"),
                     {kParametroUltimoDiaCodigo, hoje.toString(QStringLiteral("yyyyMMdd"))});
        return visto;
    });
}

// Gives back a try a right code took.
void devolveTentativa(QSqlDatabase db, const QString& chave) {
    passoContagem(db, [&] {
        executar(db,
                 QStringLiteral("update SI_PARAMETROS set VALOR = cast(VALOR as integer) - 1 "
                                "where PARAMETRO = ? and cast(VALOR as integer) > 0"),
                 {chave});
        return true;
    });
}

}  // namespace

bool TentativasCodigoServico::Confere(const QString& digitado, const QByteArray& segredo) {
    // Nothing typed is no try.
    if (digitado.trimmed().isEmpty()) return false;
    // The try is counted before the code is looked at, so that tries made
    // at once from several desktops (or by a program) are each counted.
    // The code is the server's day's, the day the tries are counted on.
    diaVistoRecusado_ = QDate();
    const QDate hoje = hojeDoBanco();
    // A clock set back brings no earlier day's code back.
    if (const QDate visto = registraDiaVisto(db_, hoje); visto.isValid() && hoje < visto) {
        diaVistoRecusado_ = visto;
        hojeRecusado_ = hoje;
        return false;
    }
    const QString chave = ChaveTentativasCodigo(hoje);
    if (!reservaTentativa(db_, chave)) return false;
    if (!CodigoServicoValido(digitado, segredo, hoje)) return false;
    devolveTentativa(db_, chave);
    return true;
}

QString TentativasCodigoServico::TextoRelogioAtrasado() const {
    return kMensagemRelogioAtrasado.arg(hojeRecusado_.toString(QStringLiteral("dd/MM/yyyy")),
                                        diaVistoRecusado_.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TentativasCodigoServico::ConfereComAviso(const QString& digitado, const QByteArray& segredo) {
    try {
        if (Confere(digitado, segredo)) return true;
        if (diaVistoRecusado_.isValid()) {
            MostraAtencao(TextoRelogioAtrasado());
            return false;
        }
        if (Bloqueado()) MostraAtencao(kMensagemCodigoBloqueado.arg(kLimiteTentativasCodigo));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    return false;
}

}  // namespace zorv

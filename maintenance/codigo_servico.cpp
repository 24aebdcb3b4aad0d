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

namespace {
const QString kParametroTentativas = QStringLiteral("Tentativas_Codigo");
}

// The row holds "yyyyMMdd;n": the day and its wrong codes. Another day's
// row counts as none.
int TentativasCodigoServico::Erradas(const QDate& data) const {
    QSqlQuery q = executar(db_, QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ?"), {kParametroTentativas});
    if (!q.next()) return 0;
    const QStringList partes = q.value(0).toString().split(QLatin1Char(';'));
    if (partes.size() != 2 || partes[0] != data.toString(QStringLiteral("yyyyMMdd"))) return 0;
    return partes[1].toInt();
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

// One more try on the day, read and written by one statement: two desktops
// never count from the same number. False, counting nothing, when the day
// has its kLimiteTentativasCodigo already.
bool reservaTentativa(QSqlDatabase db, const QDate& data) {
    const QString dia = data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';');
    return passoContagem(db, [&] {
        QSqlQuery q = executar(
            db,
            QStringLiteral("update SI_PARAMETROS set VALOR = case when VALOR starting with cast(? as varchar(20)) "
                           "then substring(VALOR from 1 for 9) || (cast(substring(VALOR from 10) as integer) + 1) "
                           "else cast(? as varchar(20)) end "
                           "where PARAMETRO = ? and (case when VALOR starting with cast(? as varchar(20)) "
                           "then cast(substring(VALOR from 10) as integer) else 0 end) < ? "
                           "returning VALOR"),
            {dia, dia + QLatin1Char('1'), kParametroTentativas, dia, kLimiteTentativasCodigo});
        if (q.next() && !q.value(0).isNull()) return true;
        q.finish();
        // No row changed: the day is locked, or there is no row yet.
        QSqlQuery existe =
            executar(db, QStringLiteral("select 1 from SI_PARAMETROS where PARAMETRO = ?"), {kParametroTentativas});
        if (existe.next()) return false;
        existe.finish();
        executar(db, QStringLiteral("insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?)"),
                 {kParametroTentativas, dia + QLatin1Char('1')});
        return true;
    });
}

// Gives back a try a right code took.
void devolveTentativa(QSqlDatabase db, const QDate& data) {
    const QString dia = data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';');
    passoContagem(db, [&] {
        executar(db,
                 QStringLiteral("update SI_PARAMETROS set VALOR = substring(VALOR from 1 for 9) || "
                                "(cast(substring(VALOR from 10) as integer) - 1) "
                                "where PARAMETRO = ? and (case when VALOR starting with cast(? as varchar(20)) "
                                "then cast(substring(VALOR from 10) as integer) else 0 end) > 0"),
                 {kParametroTentativas, dia});
        return true;
    });
}

}  // namespace

bool TentativasCodigoServico::Confere(const QString& digitado, const QByteArray& segredo, const QDate& data) {
    // Nothing typed is no try.
    if (digitado.trimmed().isEmpty()) return false;
    // The try is counted before the code is looked at, so that tries made
    // at once from several desktops (or by a program) are each counted.
    if (!reservaTentativa(db_, data)) return false;
    if (!CodigoServicoValido(digitado, segredo, data)) return false;
    devolveTentativa(db_, data);
    return true;
}

bool TentativasCodigoServico::ConfereComAviso(const QString& digitado, const QByteArray& segredo, const QDate& data) {
    try {
        if (Confere(digitado, segredo, data)) return true;
        if (Bloqueado(data)) MostraAtencao(kMensagemCodigoBloqueado.arg(kLimiteTentativasCodigo));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    return false;
}

}  // namespace zorv

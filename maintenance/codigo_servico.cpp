#include "codigo_servico.h"

#include "arquivo_ini.h"
#include "banco.h"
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

bool TentativasCodigoServico::Confere(const QString& digitado, const QByteArray& segredo, const QDate& data) {
    const int erradas = Erradas(data);
    if (erradas >= kLimiteTentativasCodigo) return false;
    if (CodigoServicoValido(digitado, segredo, data)) return true;
    executar(db_,
             QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) matching (PARAMETRO)"),
             {kParametroTentativas, data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';') + QString::number(erradas + 1)});
    return false;
}

}  // namespace zorv

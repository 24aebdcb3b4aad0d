#include "codigo_servico.h"

#include "arquivo_ini.h"
#include "rotinas.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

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

}  // namespace zorv

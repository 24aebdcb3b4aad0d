#include "regras_codigo_evento.h"

namespace zorv {

VerificacaoCodigo RegrasCodigoEvento::Verifica(const QString& tipo, int codigo) {
    using R = VerificacaoCodigo::Resultado;
    const QString t = tipo.trimmed().toUpper();
    if ((t == QLatin1String("C") || t == QLatin1String("IC")) && codigo > 499) return {R::Recusado, kProvento};
    if ((t == QLatin1String("D") || t == QLatin1String("ID")) && (codigo < 500 || codigo > 902))
        return {R::Aviso, kDesconto};
    const bool base = t == QLatin1String("B");
    if (base || t == QLatin1String("TC") || t == QLatin1String("TD") || t == QLatin1String("T")) {
        if (codigo <= 899) return {R::Recusado, kBase};
        if (base && codigo >= 903 && codigo <= 905) return {R::Recusado, kTotalizador};
    }
    return {};
}

int RegrasCodigoEvento::Proposta(bool provento, const QSet<int>& existentes) {
    const int piso = provento ? 200 : 700;
    const int teto = provento ? 499 : 900;
    int maior = 0;
    for (int c : existentes)
        if (c > piso && c < piso + 100 && c > maior) maior = c;
    const int proposta = maior > 0 ? maior + 1 : piso + 1;
    for (int c = proposta; c <= teto; ++c)
        if (!existentes.contains(c)) return c;
    return proposta;
}

}  // namespace zorv

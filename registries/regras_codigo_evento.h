// The code ranges of the rubrics, which the calculation procedures, the
// reports and the files rely on, and the code proposed for a new earning or
// deduction. Pure: the caller reads the codes the table already holds.
//
//   earnings "C", "IC"           1 to 499 (1-200 fixed, 201-499 free)
//   deductions "D", "ID"         500 to 902 (outside: a notice only)
//   bases and totals "B", "TC", "TD", "T"   900 up; 903-905 are totals
//   informative "I"              any code
#pragma once

#include <QSet>
#include <QString>

namespace zorv {

struct VerificacaoCodigo {
    enum class Resultado { Aceito, Aviso, Recusado };
    Resultado resultado = Resultado::Aceito;
    QString mensagem;  // empty when accepted
};

class RegrasCodigoEvento {
public:
    // The range check of a type and code (not the duplicate check).
    static VerificacaoCodigo Verifica(const QString& tipo, int codigo);

    // The code of a new earning (provento) or deduction: the highest code
    // strictly between 200 and 300 (700 and 800) plus one, 201 (701) when
    // there is none; when that one is taken, the next free code up to 499
    // (900); when none is free, the first proposal.
    static int Proposta(bool provento, const QSet<int>& existentes);

    static inline const QString kDuplicado = QStringLiteral("Código do evento já existente!");
    static inline const QString kProvento = QStringLiteral(
        "Para tipo de evento \"PROVENTO\" o código do evento:\r\nDe 1 a 200 é fixo, usado para cálculos internos;\r\n"
        "De 201 a 499 são para uso livre do usuário.");
    static inline const QString kDesconto = QStringLiteral(
        "Para tipo de evento \"DESCONTO\" o código do evento:\r\nDe 501 a 700 é fixo, usado para cálculos internos;\r\n"
        "De 701 a 900 são para uso livre do usuário.");
    static inline const QString kBase = QStringLiteral(
        "Para tipo de evento \"BASE\" o código do evento:\r\nAbaixo de 900 não é permitido.\r\n"
        "Acima de 900 é fixo, usado para cálculos internos.");
    static inline const QString kTotalizador = QStringLiteral(
        "Para os eventos com código \"903, 904 e 905\":\r\nTipo de evento tem que ser \"TOTALIZADOR\", é fixo usado "
        "para cálculos interno.");
};

}  // namespace zorv

#include "regras_calculo.h"

#include "formato_exibicao.h"
#include "rotinas.h"

#include <QStringList>

#include <algorithm>

namespace zorv::calculo {

QDate DataBloqueio() { return QDate(1999, 1, 1); }

bool MesBloqueado(const QDate& movimento) { return !movimento.isValid() || DataBloqueio() > movimento; }

QString TextoCalculoBloqueado() {
    return QStringLiteral("Cálculo bloqueado!\r\nPara mês inferior à ") + DataBloqueio().addMonths(1).toString(QStringLiteral("MM/yyyy")) +
           QStringLiteral(".");
}

std::optional<QDate> DataPagamentoPorDia(int movimento, int dia, int ano, int mes) {
    if (dia == 0) return std::nullopt;
    if (dia < 0) dia = 1;
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid()) return std::nullopt;
    if (movimento == kMovMensal && dia <= 14) {
        const QDate seguinte = primeiro.addMonths(1);
        return QDate(seguinte.year(), seguinte.month(), std::min(dia, seguinte.daysInMonth()));
    }
    return QDate(ano, mes, std::min(dia, primeiro.daysInMonth()));
}

bool DataInformada(const QDate& data) { return data.isValid() && data > QDate(1900, 1, 1); }

QString SufixoCondicao(int condicao) {
    // The employee lists give 101, 108 and 109 for active, terminating and
    // terminated, and the leave's reason (2 to 7) while a leave is in force.
    switch (condicao) {
    case 1:
    case kCondAtivo: return QStringLiteral(" - (ATIVO)");
    case 2: return QStringLiteral(" - (C/DIREITOS INTEGRAIS)");
    case 3: return QStringLiteral(" - (P/ACIDENTE DE TRABALHO)");
    case 4: return QStringLiteral(" - (SERVIÇO MILITAR)");
    case 5: return QStringLiteral(" - (AUXILIO MATERNIDADE)");
    case 6: return QStringLiteral(" - (AUXILIO DOENÇA)");
    case 7: return QStringLiteral(" - (SEM DIREITOS)");
    case 8:
    case kCondEmDesligamento: return QStringLiteral(" - (EM DESLIGAMENTO (RESCISÃO))");
    case 9:
    case kCondDesligado: return QStringLiteral(" - (DESLIGADO)");
    case 10: return QStringLiteral(" - (TRANSFERIDO)");
    case 11: return QStringLiteral(" - (FÉRIAS)");
    default: return {};
    }
}

QString DescricaoFuncionario(const QString& matricula, const QString& nome, int condicao) {
    const QString m = matricula.trimmed();
    return (m.isEmpty() ? QString() : QStringLiteral("Matrícula ") + m + QStringLiteral(" - ")) + nome +
           SufixoCondicao(condicao);
}

std::optional<Moeda> HorasDecimais(const QString& texto) {
    const QString t = texto.trimmed();
    const int p = t.indexOf(QLatin1Char(':'));
    if (p < 0) return ValorDigitado(t, 4);
    bool okH = true, okM = true;
    const QString h = t.left(p).trimmed();
    const QString m = t.mid(p + 1, 2).trimmed();
    const int horas = h.isEmpty() ? 0 : h.toInt(&okH);
    const int minutos = m.isEmpty() ? 0 : m.toInt(&okM);
    if (!okH || !okM || minutos < 0) return std::nullopt;
    return Moeda::deInteiro(horas) + Moeda::deInteiro(minutos).dividido(Moeda::deInteiro(60), Arredondamento::MeioAcima);
}

Moeda HorasMinutosParaDecimal(Moeda horasMinutos) {
    const Moeda inteiras = Moeda::deInteiro(horasMinutos.bruto() / Moeda::kUnidade);
    const Moeda fracao = horasMinutos - inteiras;
    return inteiras + (fracao * 100).dividido(Moeda::deInteiro(60), Arredondamento::MeioAcima);
}

int MesesEntre(const QDate& inicio, const QDate& fim) {
    return (fim.year() - inicio.year()) * 12 + (fim.month() - inicio.month());
}

QString DescricaoMovimento(int movimento) {
    switch (movimento) {
    case kMovMensal: return QStringLiteral("Mensal");
    case kMovAdiantamento: return QStringLiteral("Adiantamento");
    case kMovFerias: return QStringLiteral("Férias");
    case kMovDecimo1: return QStringLiteral("1ª Décimo");
    case kMovDecimo2: return QStringLiteral("2ª Décimo");
    default: return {};
    }
}

QString FormataValor(Moeda m) {
    return QString::fromStdString(m.arredondado(2, Arredondamento::MeioAcima).textoBr(2));
}

QString FormataReferencia(Moeda m) {
    return QString::fromStdString(m.arredondado(2, Arredondamento::MeioAcima).texto(2)).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString HistoricoBrasileiro(const QString& historico) {
    QString r = historico;
    // Only a point between two digits is a decimal point, unless the amount
    // is already written the Brazilian way (1.400,00: thousands with a point,
    // then three digits and a point or comma).
    const auto milhar = [&r](qsizetype i) {
        if (i + 4 >= r.size()) return false;
        for (qsizetype k = i + 1; k <= i + 3; ++k)
            if (!r[k].isDigit()) return false;
        return r[i + 4] == QLatin1Char(',') || (r[i + 4] == QLatin1Char('.') && i + 5 < r.size() && r[i + 5].isDigit());
    };
    for (qsizetype i = 1; i + 1 < r.size(); ++i)
        if (r[i] == QLatin1Char('.') && r[i - 1].isDigit() && r[i + 1].isDigit() && !milhar(i)) r[i] = QLatin1Char(',');
    return r;
}

}  // namespace zorv::calculo

namespace zorv::calculo {
QDate AvancaDataIRRF(const QDate& campo, int pMes, const QDate& movimento) {
    // the same month of another year is not the working month: a date kept
    // from December of one year moves on in December of the next
    if (!campo.isValid() || (campo.year() == movimento.year() && campo.month() == pMes)) return campo;
    const QDate mesmoDia(movimento.year(), movimento.month(), campo.day());
    if (!mesmoDia.isValid()) return campo;
    return mesmoDia.addMonths(1);
}
}  // namespace zorv::calculo

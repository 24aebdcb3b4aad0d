#include "rotinas.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QCoreApplication>

#include <stdexcept>

#ifndef ZORV_VERSAO
#define ZORV_VERSAO "0.0.0"
#endif
#ifndef ZORV_BUILD
#define ZORV_BUILD "0"
#endif

namespace zorv {

QString FormataCampo(const QString& texto, bool alinhaEsquerda, int largura, QChar preenchimento,
                     const QString& sufixo) {
    if (largura < 0) largura = 0;
    // A line break or tab typed into a name stays inside its field as a
    // blank: the field keeps its width and the record its columns.
    const QString cortado = SemCaracteresControle(texto).left(largura);
    const QString enchimento(largura - cortado.size(), preenchimento);
    return (alinhaEsquerda ? cortado + enchimento : enchimento + cortado) + sufixo;
}

QString SoNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString SemAcentos(const QString& texto) {
    static const QHash<QChar, QChar> tabela = [] {
        const QString de = QStringLiteral("ÃãÁáÀàÄäÂâÉéÈèËëÊêÍíÌìÏïÎîÕõÓóÒòÖöÔôÚúÙùÜüÛûÇçÑñºª");
        const QString para = QStringLiteral("AaAaAaAaAaEeEeEeEeIiIiIiIiOoOoOoOoOoUuUuUuUuCcNn..");
        QHash<QChar, QChar> t;
        for (int i = 0; i < de.size(); ++i) t.insert(de[i], para[i]);
        return t;
    }();
    QString r = texto;
    for (QChar& c : r) {
        auto it = tabela.constFind(c);
        if (it != tabela.constEnd()) c = *it;
    }
    return r;
}

QString AcentosMaiusculos(const QString& texto) {
    static const QString minusculas = QStringLiteral("áàãâäéèíìóòöõôúùüçñ");
    static const QString maiusculas = QStringLiteral("ÁÀÃÂÄÉÈÍÌÓÒÖÕÔÚÙÜÇÑ");
    QString r = texto;
    for (QChar& c : r) {
        const int i = minusculas.indexOf(c);
        if (i >= 0) c = maiusculas[i];
    }
    return r;
}

QString SemPontuacao(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (!QStringLiteral("/-.:\\()").contains(c)) r += c;
    return r.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString FormataContaBancaria(const QString& texto) {
    QString r = SemPontuacao(texto).trimmed();
    if (r.isEmpty()) return r;
    return r.insert(r.size() - 1, QLatin1Char('-'));
}

QString SemQuebraLinha(const QString& texto) {
    QString r = texto;
    r.remove(QStringLiteral("\r\n"));
    r.remove(QLatin1Char('\n'));
    r.remove(QLatin1Char('\r'));
    return r;
}

QString SemCaracteresControle(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return r;
}

QString LimpaNomeArquivo(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c != u'/' && c != u'\\' && c != u'"' && c != u'\'') r += c;
    return r;
}

QString TrocaTexto(const QString& texto, const QString& de, const QString& para) {
    if (de.isEmpty()) return texto;
    QString r = texto;
    return r.replace(de, para, Qt::CaseSensitive);
}

QString PrimeirasMaiusculas(const QString& texto) {
    QString r = texto.trimmed().toLower();
    for (int i = 0; i < r.size(); ++i) {
        if ((i == 0 || r[i - 1] == u' ') && r[i] >= u'a' && r[i] <= u'z') r[i] = r[i].toUpper();
    }
    return r;
}

// Each dot-separated group up to the first blank one keeps only its digits,
// left-padded with zeros to the group's own width; the result ends at its
// last digit.
QString FormataCodigoConta(const QString& texto) {
    const QString s = texto + QLatin1Char('.');
    QString r;
    int inicio = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] != u'.') continue;
        const QString parte = s.mid(inicio, i - inicio);
        inicio = i + 1;
        if (parte.trimmed().isEmpty()) break;
        r += SoNumeros(parte).rightJustified(parte.size(), QLatin1Char('0')) + QLatin1Char('.');
    }
    int ultimo = r.size() - 1;
    while (ultimo >= 0 && !r[ultimo].isDigit()) --ultimo;
    return r.left(ultimo + 1);
}

bool UFValida(const QString& uf) {
    static const QStringList ufs = QStringLiteral(
        "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO EX")
                                       .split(QLatin1Char(' '));
    return ufs.contains(uf.toUpper());
}

QVariant SeNulo(const QVariant& valor, const QVariant& alternativa) {
    return valor.isNull() ? alternativa : valor;
}

int RetornaInteiro(int valor) { return valor; }

// ---- Dates --------------------------------------------------------------

QDate PrimeiroDiaMes(int mes, int ano) {
    const QDate d(ano, mes, 1);
    if (mes < 1 || mes > 12 || !d.isValid())
        throw std::invalid_argument("mês inválido: " + std::to_string(mes) + "/" + std::to_string(ano));
    return d;
}

QDate PrimeiroDiaMes(const QDate& data) { return PrimeiroDiaMes(data.month(), data.year()); }

QDate UltimoDiaMes(int mes, int ano) { return PrimeiroDiaMes(mes, ano).addMonths(1).addDays(-1); }

QDate UltimoDiaMes(const QDate& data) { return UltimoDiaMes(data.month(), data.year()); }

QDate DataDigitada(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (t.count(QLatin1Char('/')) == 2) {
        const QStringList p = t.split(QLatin1Char('/'));
        if (p[0].size() != 2 || p[1].size() != 2 || p[2].size() != 4) return {};
        t = p.join(QString());
    }
    if (t.size() != 8) return {};
    for (const QChar c : t)
        if (!c.isDigit()) return {};
    return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

QString TextoValorInvalido(const QString& campo) {
    return QStringLiteral("Valor inválido em \"%1\": informe só o valor, como 1.500,00.").arg(campo);
}

QString TextoAcimaDoLimite(const QString& campo, int limite, int tamanho) {
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres e o texto informado tem %3: "
                          "encurte-o antes de gravar.")
        .arg(campo)
        .arg(limite)
        .arg(tamanho);
}

bool EnderecoEmailValido(const QString& endereco) {
    // The name: letters, digits and the marks an address may carry, no
    // comma, blank or second "@"; dots only between characters. The domain:
    // two or more labels of letters, digits and hyphens, none starting or
    // ending with a hyphen.
    static const QRegularExpression padrao(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return padrao.match(endereco.trimmed()).hasMatch();
}

QString TextoEmailInvalido(const QString& campo, const QString& endereco) {
    return QStringLiteral("O \"%1\" \"%2\" não é um endereço válido: informe-o completo, como dp@empresa.com.br.")
        .arg(campo, endereco.trimmed());
}

QString TextoDataInvalida(const QString& campo) {
    return QStringLiteral("Data inválida em \"%1\": informe a data completa no formato dd/mm/aaaa.").arg(campo);
}

namespace {
const QStringList& nomesMeses() {
    static const QStringList nomes = {
        QStringLiteral("Dezembro"), QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"),
        QStringLiteral("Março"),    QStringLiteral("Abril"),    QStringLiteral("Maio"),
        QStringLiteral("Junho"),    QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"),
        QStringLiteral("Dezembro")};
    return nomes;
}
}  // namespace

QString NomeMes(const QDate& data) { return data.isValid() ? nomesMeses()[data.month()] : QString(); }

QString NomeMes(int mes) { return (mes >= 0 && mes <= 12) ? nomesMeses()[mes] : QString(); }

bool CompetenciaFgtsDigital(int ano, int mes) { return ano > 2024 || (ano == 2024 && mes >= 3); }

Moeda ArredondaMultiplo(Moeda multiplo, Moeda valor) {
    if (multiplo <= Moeda{}) return valor;
    const int64_t v = valor.arredondado(2, Arredondamento::MeioAcima).bruto();
    const int64_t m = multiplo.bruto();
    int64_t q = v / m;
    if (q * m < v) ++q;  // ceiling, also for negative values
    return Moeda::deBruto(q * m);
}

namespace {
// 1 to 999 in words ("CEM", "CENTO E UM", "DUZENTOS E DEZ").
QString centenaPorExtenso(int n) {
    static const char* const centenas[] = {"",          "CENTO",      "DUZENTOS", "TREZENTOS",  "QUATROCENTOS",
                                           "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
    static const char* const dezenas[] = {"",         "",         "VINTE",   "TRINTA",  "QUARENTA",
                                          "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
    static const char* const dez[] = {"DEZ",      "ONZE",      "DOZE",      "TREZE",   "QUATORZE",
                                      "QUINZE",   "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
    static const char* const unidades[] = {"", "UM", "DOIS", "TRÊS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
    if (n == 100) return QStringLiteral("CEM");
    const int c = n / 100, d = n % 100 / 10, u = n % 10;
    QStringList partes;
    if (c > 0) partes << QString::fromUtf8(centenas[c]);
    if (d == 1) {
        partes << QString::fromUtf8(dez[u]);
    } else {
        if (d > 1) partes << QString::fromUtf8(dezenas[d]);
        if (u > 0) partes << QString::fromUtf8(unidades[u]);
    }
    return partes.join(QStringLiteral(" E "));
}
}  // namespace

QString ValorPorExtenso(Moeda valor, bool entreParenteses) {
    int64_t centavosTotal = valor.centavos(Arredondamento::MeioAcima);
    if (centavosTotal < 0) centavosTotal = -centavosTotal;
    const int64_t inteiro = centavosTotal / 100;
    const int centavos = static_cast<int>(centavosTotal % 100);

    // Groups of three digits from the units up; the lowest group that is not
    // zero joins the one above it with " E " when it is below 100 or a whole
    // hundred ("MIL E DUZENTOS"), the others with a blank ("MIL DUZENTOS E
    // TRINTA").
    QString palavras;
    int partes = 0;
    int baixo = 0;
    int64_t resto = inteiro;
    for (int nivel = 0; resto > 0; ++nivel, resto /= 1000) {
        const int grupo = static_cast<int>(resto % 1000);
        if (grupo == 0) continue;
        QString texto;
        if (nivel == 0) texto = centenaPorExtenso(grupo);
        else if (nivel == 1) texto = grupo == 1 ? QStringLiteral("MIL") : centenaPorExtenso(grupo) + QStringLiteral(" MIL");
        else if (nivel == 2) texto = centenaPorExtenso(grupo) + (grupo == 1 ? QStringLiteral(" MILHÃO") : QStringLiteral(" MILHÕES"));
        else if (nivel == 3) texto = centenaPorExtenso(grupo) + (grupo == 1 ? QStringLiteral(" BILHÃO") : QStringLiteral(" BILHÕES"));
        else texto = centenaPorExtenso(grupo) + (grupo == 1 ? QStringLiteral(" TRILHÃO") : QStringLiteral(" TRILHÕES"));
        if (partes == 0) palavras = texto;
        else if (partes == 1 && (baixo < 100 || baixo % 100 == 0)) palavras = texto + QStringLiteral(" E ") + palavras;
        else palavras = texto + QLatin1Char(' ') + palavras;
        if (partes == 0) baixo = grupo;
        ++partes;
    }

    QString r;
    if (inteiro == 1) r = QStringLiteral("UM REAL");
    else if (inteiro > 0 && inteiro % 1000000 == 0) r = palavras + QStringLiteral(" DE REAIS");
    else if (inteiro > 0) r = palavras + QStringLiteral(" REAIS");
    if (centavos > 0) {
        if (!r.isEmpty()) r += QStringLiteral(" E ");
        r += centenaPorExtenso(centavos) + (centavos == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
    }
    if (r.isEmpty()) r = QStringLiteral("ZERO REAIS");
    return entreParenteses ? QLatin1Char('(') + r + QLatin1Char(')') : r;
}

// ---- Folders, files, program -------------------------------------------

QString PastaDocumentos() {
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (p.isEmpty()) p = QDir::homePath();
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

QString PastaArquivosFolha() {
    const QString p = PastaDocumentos() + QStringLiteral("/Arquivos Zorv/Folha");
    QDir().mkpath(p);
    return p;
}

QString PastaProgramasX86() {
    QString p = qEnvironmentVariable("ZORV_PASTA_PROGRAMAS");
    if (p.isEmpty()) p = QStringLiteral("/opt");
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString CaminhoLongo(const QString& caminho) {
    const QFileInfo fi(caminho);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

QString PastaTemporaria() {
    QString p = CaminhoLongo(QDir::tempPath());
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString PastaPrograma() {
    QString p = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString DataHoraArquivo(const QString& arquivo) {
    const QFileInfo fi(arquivo);
    if (!fi.exists()) return QString();
    return fi.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

int TVersaoInfo::numero() const { return SoNumeros(major + minor + release).toInt(); }

TVersaoInfo VersaoExe() {
    const QStringList p = QStringLiteral(ZORV_VERSAO).split(QLatin1Char('.'));
    TVersaoInfo v;
    v.major = p.value(0, QStringLiteral("0"));
    v.minor = p.value(1, QStringLiteral("0"));
    v.release = p.value(2, QStringLiteral("0"));
    v.build = p.size() > 3 ? p[3] : QStringLiteral(ZORV_BUILD);
    return v;
}

bool GravaEmulacaoNavegador(int, const QString&) { return false; }

bool TemParametro(const QStringList& argumentos, const QString& chave) {
    return argumentos.contains(chave, Qt::CaseSensitive);
}

}  // namespace zorv

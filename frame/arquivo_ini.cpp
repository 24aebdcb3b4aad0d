#include "arquivo_ini.h"

#include "texto_ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace zorv {

namespace {
bool cabecalho(const QString& t, QString* nome) {
    const QString s = t.trimmed();
    if (!s.startsWith(QLatin1Char('['))) return false;
    const int f = s.indexOf(QLatin1Char(']'));
    if (f < 0) return false;
    if (nome) *nome = s.mid(1, f - 1).trimmed();
    return true;
}
bool comentario(const QString& t) {
    const QString s = t.trimmed();
    return s.startsWith(QLatin1Char(';')) || s.startsWith(QLatin1Char('#'));
}
// The key of a key=value line, or a null text for other lines.
QString chaveDe(const QString& t) {
    if (comentario(t) || cabecalho(t, nullptr)) return QString();
    const int i = t.indexOf(QLatin1Char('='));
    if (i < 0) return QString();
    return t.left(i).trimmed();
}
}  // namespace

void ArquivoIni::deTexto(const QByteArray& conteudo) {
    linhas_.clear();
    QByteArray c = conteudo;
    bom_.clear();
    if (c.startsWith("\xEF\xBB\xBF")) {
        bom_ = c.left(3);
        c = c.mid(3);
    }
    {
        QStringDecoder d(QStringDecoder::Utf8);
        const QString decodificado = d.decode(c);
        (void)decodificado;
        utf8_ = !d.hasError();
    }
    int i = 0;
    while (i < c.size()) {
        int j = i;
        while (j < c.size() && c[j] != '\n' && c[j] != '\r') ++j;
        Linha l;
        l.bruto = c.mid(i, j - i);
        if (j < c.size()) {
            if (c[j] == '\r' && j + 1 < c.size() && c[j + 1] == '\n') l.fim = "\r\n";
            else l.fim = QByteArray(1, c[j]);
        }
        linhas_.append(l);
        i = j + l.fim.size();
    }
}

bool ArquivoIni::carregar(const QString& caminho, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("Não foi possível ler \"%1\": %2").arg(caminho, f.errorString());
        linhas_.clear();
        return false;
    }
    deTexto(f.readAll());
    return true;
}

QByteArray ArquivoIni::texto() const {
    QByteArray r = bom_;
    for (const Linha& l : linhas_) r += l.bruto + l.fim;
    return r;
}

bool ArquivoIni::gravar(const QString& caminho, QString* erro, QFileDevice::Permissions permissoes) const {
    QSaveFile f(caminho);
    const QByteArray t = texto();
    if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size() || !f.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar \"%1\": %2").arg(caminho, f.errorString());
        return false;
    }
    if (!QFile::setPermissions(caminho, permissoes)) {
        if (erro) *erro = QStringLiteral("Não foi possível proteger \"%1\".").arg(caminho);
        return false;
    }
    return true;
}

QString ArquivoIni::decodifica(const QByteArray& b) const {
    return utf8_ ? QString::fromUtf8(b) : DeWin1252(b);
}

QByteArray ArquivoIni::codifica(const QString& s) const { return utf8_ ? s.toUtf8() : ParaWin1252(s); }

QByteArray ArquivoIni::fimPadrao() const {
    for (const Linha& l : linhas_)
        if (!l.fim.isEmpty()) return l.fim;
    return "\n";
}

QPair<int, int> ArquivoIni::faixaSecao(const QString& secao) const {
    int inicio = -1;
    for (int i = 0; i < linhas_.size(); ++i) {
        QString nome;
        if (!cabecalho(decodifica(linhas_[i].bruto), &nome)) continue;
        if (inicio >= 0) return {inicio, i};
        if (nome.compare(secao, Qt::CaseInsensitive) == 0) inicio = i + 1;
    }
    return {inicio, int(linhas_.size())};
}

bool ArquivoIni::temSecao(const QString& secao) const { return faixaSecao(secao).first >= 0; }

QStringList ArquivoIni::linhasSecao(const QString& secao) const {
    QStringList r;
    const auto [a, b] = faixaSecao(secao);
    for (int i = a; a >= 0 && i < b; ++i) {
        const QString t = decodifica(linhas_[i].bruto);
        if (!chaveDe(t).isNull()) r << t.trimmed();
    }
    return r;
}

QString ArquivoIni::valor(const QString& secao, const QString& chave, const QString& padrao) const {
    for (const QString& l : linhasSecao(secao)) {
        const int i = l.indexOf(QLatin1Char('='));
        if (l.left(i).trimmed().compare(chave, Qt::CaseInsensitive) == 0) return l.mid(i + 1).trimmed();
    }
    return padrao;
}

int ArquivoIni::substituiLinhas(const QString& secao, const std::function<bool(const QString&)>& escolhe,
                                const QString& novaLinha) {
    int n = 0;
    const auto [a, b] = faixaSecao(secao);
    for (int i = a; a >= 0 && i < b; ++i) {
        const QString chave = chaveDe(decodifica(linhas_[i].bruto));
        if (chave.isNull() || !escolhe(chave)) continue;
        linhas_[i].bruto = codifica(novaLinha);
        ++n;
    }
    return n;
}

void ArquivoIni::acrescentaLinha(const QString& secao, const QString& novaLinha) {
    const QByteArray fim = fimPadrao();
    auto [a, b] = faixaSecao(secao);
    if (a < 0) {
        if (!linhas_.isEmpty() && linhas_.last().fim.isEmpty()) linhas_.last().fim = fim;
        linhas_.append({codifica(QLatin1Char('[') + secao + QLatin1Char(']')), fim});
        linhas_.append({codifica(novaLinha), fim});
        return;
    }
    // After the section's last non-blank line, so blank separators stay
    // in front of the next section.
    int pos = b;
    while (pos > a && decodifica(linhas_[pos - 1].bruto).trimmed().isEmpty()) --pos;
    if (pos > 0 && linhas_[pos - 1].fim.isEmpty()) linhas_[pos - 1].fim = fim;
    linhas_.insert(pos, {codifica(novaLinha), fim});
}

void ArquivoIni::defineValor(const QString& secao, const QString& chave, const QString& valor) {
    const QString linha = chave + QLatin1Char('=') + valor;
    if (substituiLinhas(secao, [&](const QString& k) { return k.compare(chave, Qt::CaseInsensitive) == 0; },
                        linha) == 0)
        acrescentaLinha(secao, linha);
}

}  // namespace zorv

#include "texto_ansi.h"

#include "rotinas.h"

namespace zorv {

namespace {
// Code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] != 0 && kFaixa80[i] == c) return 0x80 + i;
    return -1;
}

// Walks the text by code point (a surrogate pair is one character).
template <class F>
void porCaractere(const QString& texto, F&& f) {
    for (int i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        }
        f(c);
    }
}
}  // namespace

bool CabeEmWin1252(char32_t c) { return byteDe(c) >= 0; }

QString TextoWin1252(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    porCaractere(texto, [&](char32_t c) { r += byteDe(c) >= 0 ? QChar(char16_t(c)) : QChar(u'?'); });
    return r;
}

QByteArray ParaWin1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    porCaractere(texto, [&](char32_t c) {
        const int b = byteDe(c);
        r += char(b >= 0 ? b : '?');
    });
    return r;
}

QString DeWin1252(const QByteArray& bytes) {
    QString r;
    r.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kFaixa80[b - 0x80] != 0) r += QChar(kFaixa80[b - 0x80]);
        else r += QChar(char16_t(b));
    }
    return r;
}

QString FormataCampoAnsi(const QString& texto, bool alinhaEsquerda, int largura, QChar preenchimento,
                         const QString& sufixo) {
    return FormataCampo(TextoWin1252(texto), alinhaEsquerda, largura, preenchimento, sufixo);
}

EscritorAnsi::EscritorAnsi() = default;
EscritorAnsi::~EscritorAnsi() { cancelar(); }

bool EscritorAnsi::abrir(const QString& caminho) {
    cancelar();
    erro_.clear();
    linhas_ = 0;
    arquivo_ = std::make_unique<QSaveFile>(caminho);
    if (!arquivo_->open(QIODevice::WriteOnly)) {
        erro_ = arquivo_->errorString();
        arquivo_.reset();
        return false;
    }
    return true;
}

void EscritorAnsi::texto(const QString& t) {
    if (!arquivo_) return;
    const QByteArray b = ParaWin1252(t);
    if (arquivo_->write(b) != b.size() && erro_.isEmpty()) erro_ = arquivo_->errorString();
}

void EscritorAnsi::linha(const QString& t) {
    // A control character left in the line becomes a blank: removing it
    // would shift every later column of a fixed-width record.
    texto(SemCaracteresControle(t) + QStringLiteral("\r\n"));
    ++linhas_;
}

bool EscritorAnsi::concluir() {
    if (!arquivo_) {
        if (erro_.isEmpty()) erro_ = QStringLiteral("Arquivo não aberto.");
        return false;
    }
    if (!erro_.isEmpty()) {
        cancelar();
        return false;
    }
    // The bytes still buffered are written here: a disk that refuses them
    // must not let commit rename a truncated file over the previous one.
    if (!arquivo_->flush()) {
        erro_ = arquivo_->errorString();
        cancelar();
        return false;
    }
    const bool ok = arquivo_->commit();
    if (!ok) erro_ = arquivo_->errorString();
    arquivo_.reset();
    return ok;
}

void EscritorAnsi::cancelar() {
    if (arquivo_) arquivo_->cancelWriting();
    arquivo_.reset();
}

}  // namespace zorv

#include "leitor_dbf.h"

#include "texto_ansi.h"

#include <QFile>

namespace zorv::plenvik {

namespace {

const char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

const char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

QString pelaTabela(const QByteArray& bytes, const char16_t* tabela) {
    QString r;
    r.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        r.append(b < 0x80 ? QChar(b) : QChar(tabela[b - 0x80]));
    }
    return r;
}

unsigned lePalavra(const QByteArray& d, int pos, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[pos + i]);
    return v;
}

QByteArray semBrancosADireita(QByteArray b) {
    int n = b.size();
    while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\0')) --n;
    b.truncate(n);
    return b;
}

}  // namespace

QString DeCp850(const QByteArray& bytes) { return pelaTabela(bytes, kCp850); }
QString DeCp437(const QByteArray& bytes) { return pelaTabela(bytes, kCp437); }

QString DecodificaDbf(const QByteArray& bytes, unsigned char idioma) {
    switch (idioma) {
    case 0x01:
        return DeCp437(bytes);
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return DeWin1252(bytes);
    default:
        return DeCp850(bytes);
    }
}

bool TabelaDbf::abrir(const QString& arquivo, QString* erro) {
    campos_.clear();
    registros_.clear();
    incompleto_ = false;
    auto falha = [erro](const QString& t) {
        if (erro) *erro = t;
        return false;
    };
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return falha(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
    const QString invalido = QStringLiteral("O arquivo %1 não é uma tabela dBase.").arg(arquivo);
    // The fixed part of the header first, then the field descriptors: the
    // records are read one at a time, never the whole file at once.
    QByteArray d = f.read(32);
    if (d.size() < 32) return falha(invalido);
    const unsigned char versao = static_cast<unsigned char>(d[0]);
    if ((versao & 0x07) != 0x03 && (versao & 0x07) != 0x04 && versao != 0x30 && versao != 0x31) return falha(invalido);
    const unsigned total = lePalavra(d, 4, 4);
    const int cabecalho = int(lePalavra(d, 8, 2));
    const int tamanhoRegistro = int(lePalavra(d, 10, 2));
    idioma_ = static_cast<unsigned char>(d[29]);
    if (cabecalho < 33 || tamanhoRegistro < 1) return falha(invalido);
    d += f.read(cabecalho - 32);
    if (d.size() < cabecalho) return falha(invalido);

    // Field descriptors: 32 bytes each from offset 32 up to the 0x0D mark.
    int soma = 1;
    for (int pos = 32; pos + 32 <= cabecalho && d[pos] != '\r'; pos += 32) {
        CampoDbf c;
        QByteArray nome = d.mid(pos, 11);
        const int zero = nome.indexOf('\0');
        if (zero >= 0) nome.truncate(zero);
        c.nome = QString::fromLatin1(nome).trimmed();
        c.tipo = d[pos + 11];
        c.tamanho = static_cast<unsigned char>(d[pos + 16]);
        c.decimais = static_cast<unsigned char>(d[pos + 17]);
        soma += c.tamanho;
        campos_.push_back(c);
    }
    if (campos_.empty() || soma > tamanhoRegistro) {
        campos_.clear();
        return falha(invalido);
    }

    // Every record the header counts must be there: a file cut short is
    // refused with the counts, instead of adjusting from a part of it.
    unsigned lidos = 0;
    for (; lidos < total; ++lidos) {
        const QByteArray registro = f.read(tamanhoRegistro);
        if (registro.size() < tamanhoRegistro || registro[0] == '\x1A') break;
        if (registro[0] == '*') continue;
        QStringList valores;
        qsizetype pos = 1;
        for (const CampoDbf& c : campos_) {
            QByteArray bruto = semBrancosADireita(registro.mid(pos, c.tamanho));
            pos += c.tamanho;
            if (c.tipo == 'C')
                valores << DecodificaDbf(bruto, idioma_);
            else
                valores << QString::fromLatin1(bruto).trimmed();
        }
        registros_.push_back(valores);
    }
    if (lidos < total) {
        registros_.clear();
        incompleto_ = true;
        return falha(QStringLiteral("O arquivo %1 está incompleto: o cabeçalho indica %2 registros, mas só %3 "
                                    "estão no arquivo. Copie o arquivo de novo da instalação antiga.")
                         .arg(arquivo)
                         .arg(total)
                         .arg(lidos));
    }
    return true;
}

int TabelaDbf::indice(const QString& nome) const {
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

}  // namespace zorv::plenvik

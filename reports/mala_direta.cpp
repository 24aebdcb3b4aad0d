/*
 * Fills the #name placeholders of a .docx or .odt document with field values and saves the result
 * as another file. MesclaDocumento opens the document as a zip; mesclaParte parses each part that
 * can hold text and passes its paragraphs to mesclaParagrafo, which joins the text pieces, asks
 * LocalizaMarcadores where the placeholders are and writes the values back into the pieces. Only
 * after the last part is read is the source copied to the destination and the changed parts
 * replaced in that copy. Failures to read or write are thrown as ErroMalaDireta.
 */
#include "mala_direta.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace zorv::rel {

namespace {

// Elements are matched by namespace URI, since the prefix (w:, text:) is free to differ between
// documents.
const char* kNsWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* kNsOdfTexto = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

enum class Formato { Docx, Odt };

bool ehElemento(const xmlNode* n, const char* ns, const char* nome) {
    return n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
           xmlStrEqual(n->name, BAD_CAST nome);
}

bool ehParagrafo(const xmlNode* n, Formato f) {
    if (f == Formato::Docx) return ehElemento(n, kNsWord, "p");
    // OpenDocument keeps headings in an element of their own; in Word a heading is a paragraph
    // with a style.
    return ehElemento(n, kNsOdfTexto, "p") || ehElemento(n, kNsOdfTexto, "h");
}

// The text nodes of a paragraph in document order, without those of the
// paragraphs nested in it (text boxes, notes), which are merged on their own.
// In a .docx only the text of w:t counts (not deleted text, field codes...).
void textosDoParagrafo(xmlNode* n, Formato f, bool dentroDeT, std::vector<xmlNode*>& saida) {
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE) {
            if (f == Formato::Odt || dentroDeT) saida.push_back(c);
        } else if (c->type == XML_ELEMENT_NODE) {
            if (ehParagrafo(c, f)) continue;
            textosDoParagrafo(c, f, f == Formato::Docx && ehElemento(c, kNsWord, "t"), saida);
        }
    }
}

// Takes a node with its following siblings and goes on into the paragraphs it finds, so a text box
// inside a paragraph gets its own entry after the outer one. The list is complete before any text
// changes.
void paragrafos(xmlNode* n, Formato f, std::vector<xmlNode*>& saida) {
    for (xmlNode* c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (ehParagrafo(c, f)) saida.push_back(c);
        paragrafos(c->children, f, saida);
    }
}

QString textoDe(const xmlNode* t) { return t->content ? QString::fromUtf8(reinterpret_cast<const char*>(t->content)) : QString(); }

// Replaces the placeholders of one paragraph; the number replaced.
int mesclaParagrafo(xmlNode* p, Formato f, const std::vector<CampoMala>& campos) {
    std::vector<xmlNode*> nos;
    textosDoParagrafo(p, f, false, nos);
    if (nos.empty()) return 0;
    std::vector<QString> textos;
    std::vector<int> inicios;
    QString todo;
    for (xmlNode* n : nos) {
        // Offset of this node's text in the joined text. The search needs the joined text because
        // a placeholder may be split over several runs.
        inicios.push_back(todo.size());
        textos.push_back(textoDe(n));
        todo += textos.back();
    }
    const std::vector<Marcador> marcas = LocalizaMarcadores(todo, campos);
    if (marcas.empty()) return 0;
    std::vector<bool> mudou(nos.size(), false);
    // From the last to the first, so that the offsets of the earlier ones
    // still hold: the value goes where the placeholder starts, and the rest
    // of the placeholder is taken out of the runs it spread over.
    for (auto it = marcas.rbegin(); it != marcas.rend(); ++it) {
        const int fim = it->inicio + it->tamanho;
        for (size_t i = 0; i < nos.size(); ++i) {
            // The length is the current one: a node already cut for a later placeholder still
            // holds everything before it, which is all an earlier one needs.
            const int ini = inicios[i], tam = textos[i].size();
            if (ini + tam <= it->inicio || ini >= fim) continue;
            // With nodes "Sr. #NO" and "ME, ok" and the field NOME, the placeholder covers 4 to 9.
            // The first node (0 to 7) is cut from 4 to 7 and gets the value; the second (7 to 13)
            // loses its first 2 characters and keeps ", ok".
            const int de = std::max(it->inicio, ini) - ini;
            const int ate = std::min(fim, ini + tam) - ini;
            const QString valor = ini <= it->inicio ? campos[static_cast<size_t>(it->campo)].valor : QString();
            textos[i] = textos[i].left(de) + valor + textos[i].mid(ate);
            mudou[i] = true;
        }
    }
    for (size_t i = 0; i < nos.size(); ++i) {
        if (!mudou[i]) continue;
        const QByteArray u = textos[i].toUtf8();
        // On a text node the string is taken literally and escaped on saving, so a value may hold
        // an ampersand or angle brackets. The value takes the look of the run where the # stood.
        xmlNodeSetContent(nos[i], BAD_CAST u.constData());
        // Word drops the blanks at the ends of a w:t without this mark.
        if (f == Formato::Docx && nos[i]->parent) {
            xmlNsPtr xml = xmlSearchNsByHref(nos[i]->doc, nos[i]->parent, XML_XML_NAMESPACE);
            if (xml) xmlSetNsProp(nos[i]->parent, xml, BAD_CAST "space", BAD_CAST "preserve");
        }
    }
    return static_cast<int>(marcas.size());
}

struct DocXml {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// One XML part merged; empty when nothing changed.
QByteArray mesclaParte(const QByteArray& xml, Formato f, const std::vector<CampoMala>& campos, int& total,
                       const QString& nomeParte) {
    // The options forbid network access while parsing and lift the parser's built-in size limits,
    // which a long document could reach.
    std::unique_ptr<xmlDoc, DocXml> doc(
        xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_HUGE));
    if (!doc) throw ErroMalaDireta(QStringLiteral("O documento está danificado: não foi possível ler %1.").arg(nomeParte));
    std::vector<xmlNode*> ps;
    paragrafos(xmlDocGetRootElement(doc.get()), f, ps);
    int n = 0;
    for (xmlNode* p : ps) n += mesclaParagrafo(p, f, campos);
    if (n == 0) return {};
    total += n;
    xmlChar* saida = nullptr;
    int tam = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &tam, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(saida), tam);
    xmlFree(saida);
    return r;
}

bool parteDeTexto(const QString& nome, Formato f) {
    // In an .odt, styles.xml holds the page headers and footers.
    if (f == Formato::Odt) return nome == QLatin1String("content.xml") || nome == QLatin1String("styles.xml");
    // The single slash leaves out subfolders such as word/_rels/.
    if (!nome.startsWith(QLatin1String("word/")) || !nome.endsWith(QLatin1String(".xml")) || nome.count('/') != 1) return false;
    const QString base = nome.mid(5);
    return base == QLatin1String("document.xml") || base.startsWith(QLatin1String("header")) ||
           base.startsWith(QLatin1String("footer")) || base == QLatin1String("footnotes.xml") ||
           base == QLatin1String("endnotes.xml");
}

struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        // Used for the archive that is only read, so there is nothing to save; it also runs when
        // an exception leaves the block.
        if (z) zip_discard(z);
    }
};

}  // namespace

// Tries the field names right after each #, case included; no closing mark is needed. With fields
// NOME and NOMEMAE, "#NOMEMAE" takes the second. The results come in ascending order and never
// overlap, which mesclaParagrafo relies on to replace from the end.
std::vector<Marcador> LocalizaMarcadores(const QString& texto, const std::vector<CampoMala>& campos) {
    // The longest names first: the first that matches is the longest.
    std::vector<int> ordem(campos.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
    // Stable, so among fields of the same name the first one wins.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return campos[static_cast<size_t>(a)].nome.size() > campos[static_cast<size_t>(b)].nome.size();
    });
    std::vector<Marcador> r;
    for (int i = texto.indexOf(QLatin1Char('#')); i >= 0;) {
        int achado = -1;
        for (int k : ordem) {
            const QString& nome = campos[static_cast<size_t>(k)].nome;
            // An empty name would match after every #.
            if (!nome.isEmpty() && QStringView(texto).mid(i + 1).startsWith(nome)) {
                achado = k;
                break;
            }
        }
        if (achado < 0) {
            i = texto.indexOf(QLatin1Char('#'), i + 1);
            continue;
        }
        const int tam = 1 + static_cast<int>(campos[static_cast<size_t>(achado)].nome.size());
        r.push_back({i, tam, achado});
        i = texto.indexOf(QLatin1Char('#'), i + tam);
    }
    return r;
}

bool FormatoSuportado(const QString& arquivo) {
    const QString s = QFileInfo(arquivo).suffix().toLower();
    return s == QLatin1String("docx") || s == QLatin1String("odt");
}

// The copy goes in the same folder: carta.docx with the company "Casa A/B" gives "carta Casa
// AB.docx". A slash left in would turn part of the name into a folder.
QString NomeCopia(const QString& arquivo, const QString& nomeEmpresa) {
    const QFileInfo fi(arquivo);
    QString empresa = nomeEmpresa;
    empresa.remove(QLatin1Char('/'));
    empresa.remove(QLatin1Char('\\'));
    QString nome = fi.completeBaseName() + QLatin1Char(' ') + empresa.trimmed();
    if (!fi.suffix().isEmpty()) nome += QLatin1Char('.') + fi.suffix();
    return QDir(fi.absolutePath()).filePath(nome);
}

int MesclaDocumento(const QString& origem, const QString& destino, const std::vector<CampoMala>& campos) {
    if (!FormatoSuportado(origem))
        throw ErroMalaDireta(QStringLiteral("Formato de documento não suportado: %1").arg(QFileInfo(origem).fileName()));
    const Formato f = QFileInfo(origem).suffix().compare(QLatin1String("odt"), Qt::CaseInsensitive) == 0 ? Formato::Odt
                                                                                                        : Formato::Docx;
    // Read and merge everything first: nothing is written for a file that
    // cannot be read.
    std::vector<std::pair<zip_uint64_t, QByteArray>> mudadas;
    int total = 0;
    {
        int erro = 0;
        Zip zl;
        zl.z = zip_open(QFile::encodeName(origem).constData(), ZIP_RDONLY, &erro);
        if (!zl.z)
            throw ErroMalaDireta(QStringLiteral("Não foi possível abrir o documento %1: não é um arquivo .%2 válido.")
                                     .arg(QFileInfo(origem).fileName(), QFileInfo(origem).suffix().toLower()));
        const zip_int64_t n = zip_get_num_entries(zl.z, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* nome = zip_get_name(zl.z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (!nome || !parteDeTexto(QString::fromUtf8(nome), f)) continue;
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(zl.z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
                throw ErroMalaDireta(QStringLiteral("O documento está danificado: não foi possível ler %1.").arg(nome));
            QByteArray dados(static_cast<qsizetype>(st.size), Qt::Uninitialized);
            zip_file_t* arq = zip_fopen_index(zl.z, static_cast<zip_uint64_t>(i), 0);
            const zip_int64_t lidos = arq ? zip_fread(arq, dados.data(), st.size) : -1;
            if (arq) zip_fclose(arq);
            // A part that did not open (-1) and one read short both end here.
            if (lidos != static_cast<zip_int64_t>(st.size))
                throw ErroMalaDireta(QStringLiteral("O documento está danificado: não foi possível ler %1.").arg(nome));
            QByteArray nova = mesclaParte(dados, f, campos, total, QString::fromUtf8(nome));
            // The index is kept to find the part again: the copy is made byte for byte, so its
            // entries have the same positions.
            if (!nova.isEmpty()) mudadas.emplace_back(static_cast<zip_uint64_t>(i), std::move(nova));
        }
    }

    // QFile::copy never overwrites, so an old destination must go first.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw ErroMalaDireta(QStringLiteral("Não foi possível substituir %1: o arquivo está em uso?").arg(destino));
    if (!QFile::copy(origem, destino))
        throw ErroMalaDireta(QStringLiteral("Não foi possível gravar %1.").arg(destino));
    if (mudadas.empty()) return 0;

    // Always throws, after removing the unfinished copy, so the code after a call is not reached.
    auto falha = [&](const QString& m) {
        QFile::remove(destino);
        throw ErroMalaDireta(m);
    };
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(destino).constData(), 0, &erro);
    if (!z) falha(QStringLiteral("Não foi possível gravar %1.").arg(destino));
    for (auto& [indice, dados] : mudadas) {
        // The final 0 leaves the buffer with the caller: libzip reads it at zip_close, so mudadas
        // must live until then.
        zip_source_t* src = zip_source_buffer(z, dados.constData(), static_cast<zip_uint64_t>(dados.size()), 0);
        if (!src || zip_file_replace(z, indice, src, 0) != 0) {
            // The archive owns the source only once the replacement succeeds.
            if (src) zip_source_free(src);
            zip_discard(z);
            falha(QStringLiteral("Não foi possível gravar %1.").arg(destino));
        }
    }
    if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so it has to be discarded.
        zip_discard(z);
        falha(QStringLiteral("Não foi possível gravar %1.").arg(destino));
    }
    return total;
}

}  // namespace zorv::rel

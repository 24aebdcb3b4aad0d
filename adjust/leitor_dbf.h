// A dBase III/IV table reader, enough for the DOS payroll's rubric file: the
// header, the field descriptors and the records, in file order. Records
// flagged deleted are skipped; character fields lose their trailing blanks,
// numeric ones their padding on both sides. Text is decoded from the code
// page that the header's language-driver byte names: 0x01 CP437, 0x02 CP850,
// 0x03/0x57/0x58/0x59 Windows-1252; a file without one (0x00, as the DOS
// program wrote them) or with any other is read as CP850, the code page of
// Brazilian DOS machines. Qt has no DOS code pages without ICU, so the two
// tables live in the reader.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zorv::plenvik {

struct CampoDbf {
    QString nome;
    char tipo = 'C';
    int tamanho = 0;
    int decimais = 0;
};

// Bytes 0x80-0xFF through the code page; bytes below 0x80 are ASCII.
QString DeCp850(const QByteArray& bytes);
QString DeCp437(const QByteArray& bytes);
// The text decoded as the language-driver byte says.
QString DecodificaDbf(const QByteArray& bytes, unsigned char idioma);

class TabelaDbf {
public:
    // Reads the file record by record. False with a Portuguese reason in
    // `erro` when it is not a dBase table, cannot be read, or holds fewer
    // records than its header counts (then `incompleto()`).
    bool abrir(const QString& arquivo, QString* erro = nullptr);
    bool incompleto() const { return incompleto_; }

    const std::vector<CampoDbf>& campos() const { return campos_; }
    // Field index by name, without regard to case; -1 when absent.
    int indice(const QString& nome) const;
    // The live records, each with one text per field.
    const std::vector<QStringList>& registros() const { return registros_; }
    unsigned char idioma() const { return idioma_; }

private:
    std::vector<CampoDbf> campos_;
    std::vector<QStringList> registros_;
    unsigned char idioma_ = 0;
    bool incompleto_ = false;
};

}  // namespace zorv::plenvik

// The kit every fixed-width statutory and bank file is built with (SEFIP,
// CAGED, RAIS, DIRF, CNAB 240, GRRF...). Read this before writing a new file.
//
// 1. A record layout is data: an ordered table of fields, each with its
//    first position (1-based), its width, what it holds and how it is
//    filled. Three kinds of field:
//      Fixo(ini, larg, "10")      a literal written as it stands (its length
//                                 must equal the width);
//      Brancos(ini, larg) / Zeros(ini, larg)  filler;
//      Campo(ini, larg, "NOME", Alinha::Esquerda, ' ')  a value, looked up
//                                 by name in ValoresRegistro, cut to the
//                                 width and padded with the fill character
//                                 (after the text when left-aligned, before
//                                 it when right-aligned). A value never set
//                                 is empty, hence all fill.
//    Transcribe the table of the layout's manual one line per field, with
//    the positions as printed: the coverage check then proves the transcription.
//
// 2. VerificaCobertura: every layout covers positions 1 to N exactly once,
//    fields in ascending order, no gap, no overlap, and its fixed texts have
//    the width they claim. Register every new layout in CatalogoLayouts()
//    (layouts_arquivos.cpp): one test walks the whole catalogue.
//
// 3. MontaRegistro is the one field builder: every field goes through
//    FormataCampoAnsi (a character Windows-1252 lacks becomes "?" before the
//    field is cut, so a width in characters is a width in bytes). Setting a
//    value whose name the layout does not have is a programming error and
//    throws std::logic_error, as does a record whose length is not N.
//
// 4. Value helpers: amounts go from Moeda to whole cents (TextoValor: never
//    through a double or the desktop's decimal separator), dates to ddmmyyyy
//    (TextoData), names to upper case without accents (TextoNome), documents
//    and phones to their digits (TextoDigitos), and the usual
//    street + number + complement (TextoEndereco).
//
// 5. Files are written with EscritorAnsi (texto_ansi.h): Windows-1252, CR LF
//    after each line, the file appearing only on `concluir`; a run that
//    fails or is cancelled calls `cancelar`, so an older file of the same
//    name stays as it was. Output folder: PastaArquivosFolha(). A record
//    builder that fails stops the run (ErroRegistro names the record type);
//    no writer of the kit leaves a partial file.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <stdexcept>
#include <vector>

namespace zorv {

enum class Alinha { Esquerda, Direita };

struct CampoLayout {
    enum class Tipo { Fixo, Valor };
    int inicio = 0;   // first position, 1-based
    int largura = 0;
    Tipo tipo = Tipo::Fixo;
    QString texto;    // Fixo: the literal; Valor: the value's name
    Alinha alinha = Alinha::Esquerda;
    QChar preenche = QLatin1Char(' ');

    int fim() const { return inicio + largura - 1; }
};

CampoLayout Fixo(int inicio, int largura, const QString& texto);
CampoLayout Brancos(int inicio, int largura);
CampoLayout Zeros(int inicio, int largura);
CampoLayout Campo(int inicio, int largura, const QString& nome, Alinha alinha, QChar preenche);

struct LayoutRegistro {
    QString arquivo;      // "SEFIP", "CAGED", ...
    QString tipo;         // the record type as the file names it ("00", "30", "A"...)
    int comprimento = 0;  // N: the record covers 1..N
    std::vector<CampoLayout> campos;

    bool temCampo(const QString& nome) const;
};

// A record type's layout of a file (arquivo "SEFIP", tipo "30", ...).
LayoutRegistro NovoLayout(const QString& arquivo, const QString& tipo, int comprimento, std::vector<CampoLayout> campos);

// The short names the writers' layout tables are written with.
namespace tabela_layout {
inline const QChar B = QLatin1Char(' ');
inline const QChar Z = QLatin1Char('0');
constexpr Alinha E = Alinha::Esquerda;
constexpr Alinha D = Alinha::Direita;
}  // namespace tabela_layout

// Empty when the layout covers 1..N exactly once; otherwise what is wrong,
// naming the position.
QString VerificaCobertura(const LayoutRegistro& layout);

// Every layout the kit holds (all files), for the coverage test.
std::vector<const LayoutRegistro*> CatalogoLayouts();

// The values of one record, by field name.
class ValoresRegistro {
public:
    ValoresRegistro& define(const QString& nome, const QString& texto);
    QString valor(const QString& nome) const { return valores_.value(nome); }
    const QHash<QString, QString>& todos() const { return valores_; }

private:
    QHash<QString, QString> valores_;
};

// The record's line (without line end).
QString MontaRegistro(const LayoutRegistro& layout, const ValoresRegistro& valores);

// A record builder's failure: the type of the record and the reason.
class ErroRegistro : public std::runtime_error {
public:
    ErroRegistro(const QString& tipo, const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), tipo_(tipo), mensagem_(mensagem) {}
    const QString& tipo() const { return tipo_; }
    const QString& mensagem() const { return mensagem_; }

private:
    QString tipo_;
    QString mensagem_;
};

// ---- Value helpers -------------------------------------------------------

// Whole cents without sign or separators: 1234.50 -> "123450", 0.5 -> "50".
QString TextoValor(Moeda valor);
// "ddmmyyyy"; empty for an invalid date.
QString TextoData(const QDate& data);
// Upper case, accents removed, trimmed.
QString TextoNome(const QString& texto);
// Digits only.
QString TextoDigitos(const QString& texto);
// Street, then " " + number when there is one, then " " + complement when
// there is one; accents removed, upper case, trimmed.
QString TextoEndereco(const QString& rua, const QString& numero, const QString& complemento);

}  // namespace zorv

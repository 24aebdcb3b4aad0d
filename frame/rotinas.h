// Plain routines shared by the whole program: the fixed-width field of the
// statutory and bank files, text cleaners, month helpers, folders and the
// program's version. None of them touches the database or a global.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace zorv {

// ---- Text ---------------------------------------------------------------

// Fixed-width field: the text cut to `largura` characters, padded with
// `preenchimento` (after the text when `alinhaEsquerda`, before it
// otherwise), then `sufixo`. Files written in Windows-1252 build their
// fields with FormataCampoAnsi (texto_ansi.h), which makes the text
// encodable before it is cut.
QString FormataCampo(const QString& texto, bool alinhaEsquerda, int largura, QChar preenchimento,
                     const QString& sufixo = QString());

QString SoNumeros(const QString& texto);
QString SemAcentos(const QString& texto);
QString AcentosMaiusculos(const QString& texto);
// Drops / - . : \ ( ) and folds each pair of blanks into one (one pass).
QString SemPontuacao(const QString& texto);
// A bank account as typed ("0012345", "001.234-5") -> "001234-5": the
// punctuation dropped, then "-" before the check digit. Empty stays empty.
QString FormataContaBancaria(const QString& texto);
QString SemQuebraLinha(const QString& texto);
// Each control character (NUL, TAB, CR, LF, ...) replaced by a blank, so
// that the text keeps its length.
QString SemCaracteresControle(const QString& texto);
// Drops slashes, backslashes, quotation marks and apostrophes.
QString LimpaNomeArquivo(const QString& texto);
// Every occurrence of `de` replaced by `para` (case-sensitive).
QString TrocaTexto(const QString& texto, const QString& de, const QString& para);
// "JOÃO DA SILVA" -> "João Da Silva".
QString PrimeirasMaiusculas(const QString& texto);
// "1.1.  1.01" style masked account code -> "1.1.01.01"; see the .cpp.
QString FormataCodigoConta(const QString& texto);
// One of the 27 federation units or "EX" (any case).
bool UFValida(const QString& uf);
QVariant SeNulo(const QVariant& valor, const QVariant& alternativa);
int RetornaInteiro(int valor);

// ---- Dates --------------------------------------------------------------

// Throw std::invalid_argument for a month outside 1..12.
QDate PrimeiroDiaMes(int mes, int ano);
QDate PrimeiroDiaMes(const QDate& data);
QDate UltimoDiaMes(int mes, int ano);
QDate UltimoDiaMes(const QDate& data);
// A date typed as "dd/mm/aaaa" (the slashes may be left out, blanks of a
// mask are ignored), taken whole: an incomplete or impossible date gives an
// invalid QDate, never one completed from another day.
QDate DataDigitada(const QString& texto);
// The box of a typed date that is refused, naming its field.
QString TextoDataInvalida(const QString& campo);

// ---- Typed amounts ------------------------------------------------------

// A typed amount is read by ValorDigitado (formato_exibicao.h).
// The box of a typed amount that is refused, naming its field.
QString TextoValorInvalido(const QString& campo);

// The box of a typed text longer than its field takes.
QString TextoAcimaDoLimite(const QString& campo, int limite, int tamanho);

// ---- Typed e-mail addresses --------------------------------------------
// An address with a name, "@" and a dotted domain of letters, digits and
// hyphens whose labels neither start nor end with a hyphen
// ("dp@exemplo.com.br"); no blank, comma or second "@"; leading and trailing
// blanks ignored. The one check of every e-mail the system keeps.
bool EnderecoEmailValido(const QString& endereco);
// The box of a typed address that is refused, naming its field.
QString TextoEmailInvalido(const QString& campo, const QString& endereco);
// "Janeiro".."Dezembro"; by number, 0 is "Dezembro" (the month before
// January) and anything outside 0..12 gives an empty text.
QString NomeMes(const QDate& data);
QString NomeMes(int mes);

// Whether a competence (month 13: the year's 13th salary) is of the FGTS
// Digital, from 03/2024 on: the FGTS goes through it and the social-security
// contributions through the DCTFWeb, and a SEFIP file or a GPS of that
// competence replaces neither.
bool CompetenciaFgtsDigital(int ano, int mes);

// An amount in Brazilian Portuguese words, upper-cased, with "REAL"/"REAIS"
// and "CENTAVO"/"CENTAVOS", taken to whole cents: 2300.00 ->
// "DOIS MIL E TREZENTOS REAIS", 1000000.00 -> "UM MILHÃO DE REAIS". Zero is
// "ZERO REAIS"; a negative amount is written as its absolute value. With
// `entreParenteses` the text is put in parentheses, as the receipts print it.
QString ValorPorExtenso(Moeda valor, bool entreParenteses = true);

// Rounds `valor` (taken to whole cents first) up to the next multiple of
// `multiplo`; a multiple of zero or less leaves the value unchanged.
Moeda ArredondaMultiplo(Moeda multiplo, Moeda valor);

// ---- Folders, files, program -------------------------------------------

// The user's Documents folder (XDG), without a trailing separator.
QString PastaDocumentos();
// Output folder of the statutory, bank and eSocial files:
// PastaDocumentos() + "/Arquivos Zorv/Folha", created when missing.
QString PastaArquivosFolha();
// Folder where outside programs (the government validators) are installed,
// with a trailing separator: ZORV_PASTA_PROGRAMAS when set, else "/opt/".
QString PastaProgramasX86();
// The temporary folder in canonical form, with a trailing separator.
QString PastaTemporaria();
// Canonical form of a path (links resolved); the absolute path when it does
// not exist.
QString CaminhoLongo(const QString& caminho);
// The folder of the running program, with a trailing separator.
QString PastaPrograma();
// Modification time of a file as "dd/MM/yyyy HH:mm:ss", empty when missing.
QString DataHoraArquivo(const QString& arquivo);

struct TVersaoInfo {
    QString major, minor, release, build;
    // "7.2.0"
    QString versao() const { return major + '.' + minor + '.' + release; }
    // The version's digits read as one number: 720.
    int numero() const;
};
// The program's version as set by the build.
TVersaoInfo VersaoExe();

// Browser-emulation value of the Windows registry; there is no registry
// here, so nothing is written and the result is false.
bool GravaEmulacaoNavegador(int tipo, const QString& arquivo = QString());

// True when one of the arguments equals `chave` exactly ("/config", "/at").
bool TemParametro(const QStringList& argumentos, const QString& chave);

}  // namespace zorv

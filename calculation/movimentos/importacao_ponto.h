// The time-clock import: the clock's text file (Windows-1252) is read and
// checked whole, its lines grouped by card number; then, for each listed
// employee, his punches of the period are stored through FO_INSERIR_BP_IMP
// (which drops a second touch within a minute) and the days of his sheet
// that hold his punches of the file are rebuilt by FO_INSERE_HORARIO; the
// other days of his sheet stay as they are.
//
// A line that cannot be read (too short for the layout, a control or NUL
// character as in a UTF-16 file, an impossible date or time, or a last line
// without its line end, as in a file cut short) is skipped and counted.
// With "substituir" a file with skipped lines, or with no punch of a listed
// employee in the period, is refused before anything is deleted.
//
// "Substituir" replaces only the days the file covers (the days of the
// period on which it holds some listed employee's punch): on those days
// every listed employee with a card loses his stored punches and his normal
// days of the sheet (an absence, a rest day or a leave typed by the clerk
// stays) before the file's punches are stored. Days the file does not reach
// are kept whole.
//
// Positions are 1-based characters of a line, as the establishment's
// FO_CONFIG_RELOGIO_PONTO row gives them, each field from its start to its
// final position inclusive (the card too: card 1-6 is six characters); the
// time is two characters at HORA_I and two at MINUTO_I. Layouts stored when
// the card's final position was exclusive are converted once by
// ConverteLeiautesAntigos.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <vector>

namespace zorv {

struct LeiauteRelogio {
    int codigoI = 0, codigoF = 0;
    int diaI = 0, diaF = 0;
    int mesI = 0, mesF = 0;
    int anoI = 0, anoF = 0;
    int horaI = 0, horaF = 0;
    int minutoI = 0, minutoF = 0;

    // Characters of the card as compared.
    int larguraCartao() const { return codigoF - codigoI + 1; }
    // The shortest line that holds every field.
    int comprimentoMinimo() const;
};

struct Batida {
    QDate data;
    QTime hora;
};

// A fault of the file (an impossible date or time).
class ErroArquivoPonto : public std::runtime_error {
public:
    explicit ErroArquivoPonto(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// The import was cancelled: the caller's transaction is rolled back.
class ImportacaoCancelada : public std::runtime_error {
public:
    ImportacaoCancelada() : std::runtime_error("cancelada") {}
};

class ArquivoPonto {
public:
    // The file's bytes split into lines (CR LF or LF), each decoded from
    // Windows-1252, checked and filed under its card; a line that cannot be
    // read is skipped. Blank lines are not counted.
    ArquivoPonto(const QByteArray& conteudo, const LeiauteRelogio& leiaute);

    // The lines of a card (already padded to the compared width), empty
    // when it has none.
    const std::vector<QString>& LinhasDo(const QString& cartao) const;
    int linhas() const { return linhas_; }
    int ignoradas() const { return ignoradas_; }
    // The number (1-based, in the file) of the first skipped line; 0 when
    // none was skipped.
    int primeiraIgnorada() const { return primeiraIgnorada_; }
    // The last line had no line end: the file was probably cut short.
    bool ultimaCortada() const { return ultimaCortada_; }

    // The card number of the registry padded with "0" on the left to the
    // compared width.
    static QString CartaoComparado(const QString& funcrt, const LeiauteRelogio& leiaute);

    // The punches of some lines. A year of 0 is the working year; a year
    // that is not written with four digits gets 2000 added. Throws
    // ErroArquivoPonto on an impossible date or time.
    static std::vector<Batida> Batidas(const std::vector<QString>& linhas, const LeiauteRelogio& leiaute,
                                       int anoTrabalho);

private:
    QHash<QString, std::vector<QString>> porCartao_;
    int linhas_ = 0;
    int ignoradas_ = 0;
    int primeiraIgnorada_ = 0;
    bool ultimaCortada_ = false;
};

struct FuncionarioPonto {
    int id = 0;
    QString nome;
    QString cartao;  // FUNCRT
};

struct ResultadoImportacao {
    int funcionarios = 0;  // employees with punches in the period (those replaced)
    int batidas = 0;       // punches of the period sent to the database
    int ignoradas = 0;     // lines of the file skipped
    int primeiraIgnorada = 0;
    int dias = 0;          // days of the period the file covers
    QDate primeiroDia, ultimoDia;
};

// The file checked against the listed employees and the period, before
// anything is written: each employee's punches of the period and the days
// the file covers.
struct PlanoPonto {
    std::vector<std::vector<Batida>> doPeriodo;  // per listed employee
    std::vector<QDate> dias;                      // covered days, ascending
    // Listed employees with a card and no punch of the period in the file.
    int semBatida = 0;
    int batidas = 0;
};

// Checks the file whole: throws ErroArquivoPonto with no punch of a listed
// employee in the period, or with `substituir` and skipped lines.
PlanoPonto PlanejaImportacao(const ArquivoPonto& arquivo, const LeiauteRelogio& leiaute,
                             const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio, const QDate& fim,
                             int anoTrabalho, bool substituir);

// The closing line of "Substituir": how many employees and days were
// replaced, and that the rest was kept (`semBatida` listed employees the
// file leaves out).
QString TextoSubstituicao(const ResultadoImportacao& r, int semBatida);

// Called for each employee whose sheet the import changed, with the first
// and last day it changed (in the caller's transaction).
using PosFuncionarioPonto = std::function<void(int funcionario, const QDate& primeiro, const QDate& ultimo)>;

// The clerk's text for a file with skipped lines: how many of how many,
// the first one, and what to check.
QString TextoLinhasIgnoradas(const ArquivoPonto& arquivo);

// What the import reports: employees done of the total, punches so far.
using ProgressoPonto = std::function<void(int feitos, int total, int batidas)>;

// Stores the punches of a plan and rebuilds the days of the sheets they
// fall on, on `db` inside the caller's transaction; with `substituir` the
// covered days of each employee with a punch in the file are emptied first
// (see above), and the employees it leaves out keep theirs. Throws ErroBanco or
// ImportacaoCancelada (checked between two employees).
ResultadoImportacao ImportaBatidas(QSqlDatabase db, const PlanoPonto& plano,
                                   const std::vector<FuncionarioPonto>& funcionarios, bool substituir,
                                   const ProgressoPonto& progresso = {}, const std::atomic<bool>* cancelar = nullptr,
                                   const PosFuncionarioPonto& posFuncionario = {});

// PlanejaImportacao, then ImportaBatidas, without a question.
ResultadoImportacao ImportaBatidas(QSqlDatabase db, const ArquivoPonto& arquivo, const LeiauteRelogio& leiaute,
                                   const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio,
                                   const QDate& fim, int anoTrabalho, bool substituir,
                                   const ProgressoPonto& progresso = {}, const std::atomic<bool>* cancelar = nullptr,
                                   const PosFuncionarioPonto& posFuncionario = {});

// The SI_PARAMETROS key that marks the stored layouts as read with an
// inclusive card position (new databases carry it).
inline const QString kParametroLeiautePonto = QStringLiteral("Leiaute_Ponto_Incl");

// Once per database: the layouts stored with the card's final position
// exclusive get it one lower, so they keep reading the same characters;
// the mark is written in the same transaction. True when it converted.
bool ConverteLeiautesAntigos(QSqlDatabase db);

// Deletes the employees' punches and sheets of the period (inside the
// caller's transaction).
void ApagaBatidas(QSqlDatabase db, const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio,
                  const QDate& fim);

}  // namespace zorv

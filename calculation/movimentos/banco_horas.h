// The time sheet and hours bank ("Apontamentos/Banco de Horas."): each
// employee's days with up to three entry/exit pairs and their dates, typed
// one by one, filled for a month from the employee's shift, or imported
// from the time clock's file with the establishment's layout; and the time
// card of the listed employees.
#pragma once

#include "importacao_ponto.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class BancoHoras {
public:
    // FO_CONFIG_RELOGIO_PONTO of the establishment.
    struct Config {
        int id = 0;
        QString arquivo;
        LeiauteRelogio leiaute;
        int toleraEnt = 0, toleraAtr = 0, diaInicio = 0, qtdeMeses = 0;
        bool acumularDsr = false, acumularFer = false;
        int proventoFer = 0;
        QDate dataInicial, dataFinal;
    };
    // One day of the sheet as the grid shows it.
    struct Dia {
        QDate data;
        int especie = 0;  // BHOESP
        std::array<QDate, 6> datas;
        std::array<QString, 6> horas;  // "hh:mm" or empty: ent1, sai1, ent2, sai2, ent3, sai3
        QString verba;
        QString situacao;  // BHOSIT
        // (exit 1 - entry 1) + (exit 2 - entry 2) + (exit 3 - entry 3), each
        // with its date, as "hh:mm:ss".
        QString total() const;
    };
    // What the typing boxes hold: the kind, six day numbers and six times.
    struct Digitacao {
        int especie = 0;
        std::array<int, 6> dias{};
        std::array<QString, 6> horas;
    };
    enum class Importacao { Nenhuma, Substituir, Adicionar };
    // The employee's working week: four times (entry, lunch, return, exit)
    // per weekday, Monday first, and the default times of the sheet.
    struct Jornada {
        bool existe = false;
        std::array<std::array<QString, 4>, 7> dias;
        std::array<QString, 4> padrao;
    };
    // The overtime rubric when the establishment names none ("Evento 1" of
    // its hours bank): the model rubric "HORAS EXTRAS 50%".
    static constexpr int kRubricaHorasExtras = 50;

    BancoHoras(QSqlDatabase db, int filial, int ano, int mes);

    // The listed employees (categories 101 and 105, with their card numbers).
    std::vector<FuncionarioPonto> funcionarios;
    void DefineFuncionarios(std::vector<FuncionarioPonto> lista) { funcionarios = std::move(lista); }

    // The establishment's time-clock row, created (with the working month
    // as the import period) when missing.
    Config config;
    void AbreConfig();
    void GravaConfig();

    // ---- typing the days -------------------------------------------------
    // The period: from the initial day to that month's last day. False,
    // after "Valor informado inválido.", on an impossible date.
    bool DefinePeriodo(int dia, int mes, int ano);
    QDate inicio() const { return inicio_; }
    QDate fim() const { return fim_; }
    // The employee whose days are shown; his admission and shift are read.
    void DefineFuncionario(int id);
    int funcionario() const { return funcionario_; }
    // The shift's default times (entry, lunch, return, exit); empty
    // without a shift.
    std::array<QString, 4> horarioPadrao() const { return padrao_; }
    // The employee's days of the period. A day of the absence register
    // ("Faltas") is an absence ("Falta injustificada") here too: over a
    // normal day of the sheet, or as a day of its own when the sheet has
    // none.
    std::vector<Dia> Dias() const;

    // A day number typed: his row of that date, or the shift's times of its
    // weekday with every day box on that day. Nothing for an impossible day.
    std::optional<Digitacao> CarregaDia(int dia) const;
    // Leaving a day box: false, after "Não é um dia válido!", when the
    // period has no such day.
    bool ConfereDia(int dia) const;
    // A time box: "hh:mm" with two digits each; nothing, after "Não é uma
    // hora válida!", for an impossible time. Empty stays empty.
    static std::optional<QString> NormalizaHora(const QString& texto);
    // "Gravar [F4]": the day's row of (employee, entry date), saved at once.
    bool GravaDia(const Digitacao& d);
    // Asks "Excluir o lançamento" and deletes the day.
    bool ExcluiDia(const QDate& data);

    // ---- the month from the shift -----------------------------------------
    // Replaces the month's days of the given employee (or of every listed
    // one) with the shift's times, after "Todas as datas lançadas serão
    // substituidas! Prosseguir?"; a day of the absence register is written
    // as an absence without times. One transaction.
    bool LancaTurno(int mes, int ano, bool todos);

    // ---- the payroll ----------------------------------------------------------
    // The overtime of the employee's month that holds `dia` (per normal day,
    // the time worked beyond that weekday's schedule) goes to the payroll:
    // the days with overtime carry the overtime rubric and are marked
    // processed, and the monthly entry of that rubric for the month holds
    // the hours. Called by GravaDia and LancaTurno; runs in the caller's
    // transaction.
    void LevaParaFolha(int funcionario, const QDate& dia) { LevaParaFolha(db_, filial_, funcionario, dia); }
    // The same on a given attachment (the import's worker has its own).
    static void LevaParaFolha(QSqlDatabase db, int filial, int funcionario, const QDate& dia);
    int rubricaHorasExtras() const { return RubricaHorasExtras(db_, filial_); }
    static int RubricaHorasExtras(QSqlDatabase db, int filial);

    // ---- the time clock -----------------------------------------------------
    // The import of the configured file for every listed employee over the
    // configured period; on `thread` (its own attachment, progress and
    // cancel) when given, else on this connection. One transaction. With
    // "Substituir", when listed employees have no punch in the file, asks
    // first (default "Não"). Each imported day goes to the payroll as a day
    // saved by hand does (LevaParaFolha for each month it touches).
    bool Importa(Importacao opcao, ExecucaoThread* thread = nullptr);
    ResultadoImportacao ultimaImportacao() const { return ultima_; }
    // "Apagar todas as batidas do período". One transaction.
    bool ApagaPeriodo();
    // "Cartão Ponto": the time card of every listed employee over the
    // import period, in one preview.
    bool CartaoPonto(TRelatorios& host) const;

    static const QStringList& Especies();
    static QString DiaDaSemana(const QDate& d);  // "Dom" ... "Sab"
    static inline const QString kModeloCartao = QStringLiteral("fo_folha_ponto_batidas.fr3");

private:
    std::optional<QDate> dataDoDia(int dia) const;
    QDate escalarData(int id) const;
    // The shift's four times of a weekday (Qt's 1 Monday .. 7 Sunday).
    std::array<QString, 4> horarioDoDia(int funcionario, int diaSemana, bool* temTurno = nullptr) const;
    void lancaTurnoDe(int funcionario, const QDate& inicio, const QDate& fim);

    QSqlDatabase db_;
    int filial_, ano_, mes_;
    QDate inicio_, fim_;
    int funcionario_ = -1;
    QDate admissao_;
    std::array<QString, 4> padrao_;
    ResultadoImportacao ultima_;
};

}  // namespace zorv

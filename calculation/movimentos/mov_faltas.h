// The absence register ("Movimento de faltas"): one row per employee and day
// of the working month, which the monthly payroll turns into the absence
// and lost-rest deductions. Each addition and deletion is saved at once.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class TRelatorios;

class MovFaltas {
public:
    struct Linha {
        int id = 0;
        int idFuncionario = 0;
        QDate data;
        QString nome;  // id + " - " + name
    };

    MovFaltas(QSqlDatabase db, int ano, int mes);

    QDate primeiroDia() const { return primeiro_; }
    QDate ultimoDia() const { return ultimo_; }
    int diasNoMes() const { return primeiro_.daysInMonth(); }

    // The month's rows (only the filtered employee's while filtered).
    void Abre();
    const std::vector<Linha>& Linhas() const { return linhas_; }

    // Adds the employee's day of the month (saved at once); false, after a
    // message, when the employee or the day is not valid, the day is
    // already there, or the database refused it.
    // A day on which the employee's schedule grade has no work asks first
    // (default No).
    bool Inclui(int funcionario, int dia);
    // "segunda-feira" .. "domingo".
    static QString DiaDaSemana(const QDate& data);
    // Asks "Confirma a exclusão deste registro?" and deletes the row.
    bool Exclui(int linha);

    // Only the employee's rows; -1 shows every row again.
    void Filtra(int funcionario);
    int filtro() const { return filtro_; }

    // "fo_faltas.fr3" for the period; `pFuncionario` is the filtered
    // employee, -1 when the list is not filtered.
    bool Imprime(TRelatorios& host, const QDate& inicio, const QDate& fim, const QString& estabelecimento) const;

    static inline const QString kModelo = QStringLiteral("fo_faltas.fr3");

private:
    QSqlDatabase db_;
    QDate primeiro_, ultimo_;
    int filtro_ = -1;
    std::vector<Linha> linhas_;
};

}  // namespace zorv

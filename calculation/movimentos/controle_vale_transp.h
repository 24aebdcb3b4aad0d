// The transport vouchers of the month ("Lançamento de vale transporte"):
// per employee who receives them and per line, the vouchers per day and per
// month and their cost, kept in FO_VT_CALCULADO with LANCAMENTO 1 so that
// the monthly payroll deducts them instead of the cost from the shift.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class ControleValeTransp {
public:
    struct LinhaTransporte {
        int codigo = 0;
        QString texto;  // line - route (R$ fare)
        Moeda tarifa;
    };
    struct Funcionario {
        int id = 0;
        QString nome;
        QString condicao;
        bool selecionado = false;
    };
    struct Lancamento {
        int id = 0;
        int idLinha = 0;
        QString linha;
        int porDia = 0;
        int porMes = 0;
        Moeda valor;
    };

    ControleValeTransp(QSqlDatabase db, int filial, QDate movimento);

    // The lines and the establishment's active employees with vouchers,
    // all selected.
    void Abre();
    const std::vector<LinhaTransporte>& Linhas() const { return linhas_; }
    const std::vector<Funcionario>& Funcionarios() const { return funcionarios_; }
    // The row of the employee, -1 when he is not listed.
    int PosicaoDe(int idFuncionario) const;

    // The employee's rows of the month.
    std::vector<Lancamento> LancamentosDe(int idFuncionario) const;

    // Saves one line of the employee for the month: updates his row of
    // that line when there is one, else adds it. The cost is the vouchers
    // of the month times the fare. False, after a message, when the line
    // or a quantity is missing or the database refused it.
    bool Grava(int idFuncionario, int idLinha, int porDia, int porMes);
    // Asks "Deseja excluir esta linha?" and deletes the row.
    bool Exclui(int idLancamento);
    // For every selected employee, each of his standing lines with the
    // days of the month; nothing when `dias` is not above 0. One
    // transaction: an error keeps every row as it was.
    bool Lanca(int dias);

    void Alterna(int linha);
    void SelecionaTodos(bool sel);
    int Localiza(const QString& texto) const;

    // "ATIVO" ... "FÉRIAS" of a condition code (1..11, or 101..111 as the
    // active-employee list gives them), empty otherwise.
    static QString TextoCondicao(int condicao);

private:
    const LinhaTransporte* linha(int codigo) const;
    void gravaLinha(int idFuncionario, const LinhaTransporte& l, int porDia, int porMes);

    QSqlDatabase db_;
    int filial_;
    QDate movimento_;
    std::vector<LinhaTransporte> linhas_;
    std::vector<Funcionario> funcionarios_;
};

}  // namespace zorv

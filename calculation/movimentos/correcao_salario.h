// The collective salary correction ("Correção de salários"): the working
// establishment's active employees of the month, filtered by department,
// function and pay kind, each with the salary in force; a raise by
// percentage and/or amount with rounding up to a multiple; and the new
// salaries written into the salary history at the month's first day, all
// of them in one transaction.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

namespace zorv {

class TRelatorios;

class CorrecaoSalario {
public:
    enum class Classificacao { Horista, Mensalista, Ambos };

    struct Linha {
        int idFuncionario = 0;
        QString nome;
        Moeda salario;     // in force in the month
        bool selecionado = false;
        Moeda calculado;   // the new salary (0 until calculated)
    };
    // A choice of the filter boxes: (text, id); the first is "(Todos)" with id -1.
    using Opcoes = std::vector<std::pair<QString, int>>;

    CorrecaoSalario(QSqlDatabase db, int empresa, int filial, int ano, int mes);

    QDate primeiroDia() const { return primeiroDia_; }

    // The company's departments and functions, each list headed by "(Todos)".
    Opcoes Departamentos() const;
    Opcoes Funcoes() const;

    // Builds the list; -1 in a filter means every one. Leaves every row
    // unselected.
    void Filtra(int departamento = -1, int funcao = -1, Classificacao c = Classificacao::Ambos);
    const std::vector<Linha>& Linhas() const { return linhas_; }

    void Alterna(int linha);
    void SelecionaTodos(bool sel);
    // The first row whose name starts with `texto` (case ignored), -1 when none.
    int Localiza(const QString& texto) const;

    // New salary of every selected employee from his salary in force.
    void Calcula(Moeda percentual, Moeda valor, Moeda arredondamento);
    // The raise of one salary (to whole cents, then up to the multiple).
    static Moeda NovoSalario(Moeda salario, Moeda percentual, Moeda valor, Moeda arredondamento);

    // Asks "Gravar Alterações?" and writes, in one transaction, the rows
    // whose new value is set and differs from the salary in force. True
    // when written; an error leaves every salary as it was.
    bool Grava(const QString& motivo);

    // Prints the changed rows with "fo_correcao_salario.fr3".
    bool Imprime(TRelatorios& host) const;

    static inline const QString kModelo = QStringLiteral("fo_correcao_salario.fr3");

private:
    QSqlDatabase db_;
    int empresa_, filial_, ano_, mes_;
    QDate primeiroDia_;
    std::vector<Linha> linhas_;
};

}  // namespace zorv

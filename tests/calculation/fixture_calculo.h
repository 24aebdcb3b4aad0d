// Fixture of the calculation tests: on each test's private copy of the
// template, a company of its own with the model rubrics (copied by
// FO_SP_COPIA_EVENTOS), one establishment, a department, a 220-hour
// function, a union, and tax tables and indices in force from January 2024:
//   INSS 1412.00 / 7.5 %, 2666.68 / 9 %, 4000.03 / 12 %, 7786.02 / 14 %;
//   IRRF 2259.20 / 0 / 0, 2826.65 / 7.5 / 169.44, 3751.05 / 15 / 381.44,
//        4664.68 / 22.5 / 662.77, above / 27.5 / 896.00; 189.59 per dependant;
//   family allowance 62.04 per child up to 1819.26;
//   indices: FGTS 8 %, fine 40 %, minimum wage 1412.00; March 2024 with 26
//   working days and 5 rest days, April 2024 with 26 and 4;
//   the establishment: FPAS 20 %, work accident (RAT) 2 %, third parties
//   5.8 %.
// Amounts go to the database as text and come back through lerMoeda, so no
// binary floating point touches them.
#pragma once

#include "teste_base.h"

#include "moeda.h"
#include "registro_telas.h"
#include "sessao.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zorv::teste {

// A money literal of the tests: M("123.456").
Moeda M(const char* texto);

// Placeholder of an exact amount bound as text (pair it with texto()).
inline constexpr const char* kNum = "CAST(CAST(? AS VARCHAR(32)) AS NUMERIC(18,4))";
QVariant texto(Moeda m);

struct Linha {
    Moeda valor;
    Moeda referencia;
};

class FixtureCalculo : public BancoTeste {
protected:
    void SetUp() override;

    struct Admissao {
        QString nome = QStringLiteral("FUNCIONARIO TESTE");
        QDate admissao = QDate(2020, 1, 2);
        Moeda salario = Moeda::deInteiro(3000);
        QString categoria = QStringLiteral("101");
        QString pagamento = QStringLiteral("1");  // "1" monthly paid
        int filial = 0;                            // 0: the fixture's establishment
    };
    // Admits an employee with salary, function and department rows from the
    // admission date; returns the id.
    int admite(const Admissao& a);
    int admite() { return admite(Admissao{}); }

    // Writes an amount through FO_SP_GRAVA_EVENTOS.
    void grava(int movimento, int funcionario, int codigo, int ano, int mes, Moeda referencia, Moeda valor,
               Moeda dia = {}, Moeda hora = {}, int origem = 0, const QString& historico = {}, int lancamento = 0);
    // The calculated row of a rubric, if any.
    std::optional<Linha> linha(int movimento, int funcionario, int codigo, int ano, int mes);
    // Its value, 0 when there is no row.
    Moeda valor(int movimento, int funcionario, int codigo, int ano, int mes);

    struct Lancamento {
        int codigo = 0;
        int ano = 2024;
        int mes = 3;
        int movimento = 1;
        Moeda quantidade{}, referencia{}, valor{}, percentual{};
        bool repetir = false;
        QDate digmes{};
        int diginc = 0;
    };
    void lanca(int funcionario, const Lancamento& l);

    // Changes one column of the company's rubric.
    void alteraRubrica(int codigo, const QString& coluna, const QVariant& valor);

    // Runs the monthly payroll (or the fortnightly advance) of the employees
    // for a month as the calculation screen does: a batch of their own, the
    // procedure and the batch's removal in one transaction (all rolled back
    // when the procedure fails). The payment date defaults to the month's
    // last day.
    void calculaMensal(const std::vector<int>& funcionarios, int ano, int mes, QDate pagamento = {});
    void calculaAdiantamento(const std::vector<int>& funcionarios, int ano, int mes, QDate pagamento = {},
                             bool maternidade = false);
    // A dependant (kinship 1 spouse, 3 child) born on the date.
    void dependente(int funcionario, int parentesco, QDate nascimento);
    // A leave of the leave registry (reason 2 full rights ... 6 sickness);
    // no return date: still open.
    void afastamento(int funcionario, QDate inicio, QDate retorno, int motivo);
    // Changes one column of the employee.
    void alteraFuncionario(int funcionario, const QString& coluna, const QVariant& valor);

    // The working context on the fixture's company and establishment, user
    // 1, in a month.
    Sessao sessaoDoMes(int ano, int mes) const {
        Sessao s;
        s.conexao = nomeConexao();
        s.idUsuario = 1;
        s.empresa = empresa;
        s.filial = filial;
        s.movimento = QDate(ano, mes, 1);
        return s;
    }
    // Hands a screen that context as the screen registry does.
    template <class Tela>
    void entrega(Tela& t, int ano, int mes) const {
        ContextoTela c;
        c.sessao = sessaoDoMes(ano, mes);
        EntregaContexto(t, c);
    }

    int empresa = 901;
    int filial = 901;
    int departamento = 0;
    int funcao = 0;
    int sindicato = 0;
};

}  // namespace zorv::teste

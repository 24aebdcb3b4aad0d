// Moving employees with their payroll history to another establishment of
// the same or of another company (TFrmTransferirFuncFilial, a support
// tool). The whole selection moves in one transaction: the employee, dated
// by the transfer date (FUNDDT), his calculated rows (pointed to the target
// company's rubric with the same code when the company changes) and his
// entries' company. Registration number, histories, vacations, leaves and
// terminations keep their values.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

struct EstabelecimentoTransferencia {
    int filial = 0;
    int empresa = 0;
    QString descricao;  // name padded with dots, company code, inscription
    QString nome;       // the establishment's name
    int codigoEmpresa = 0;
};

struct FuncionarioTransferencia {
    int id = 0;
    QString nome;
    bool selecionado = false;
    QString matricula;  // FUNMAT, the number the clerk knows the employee by
};

class TransfereFuncionarios {
public:
    explicit TransfereFuncionarios(QSqlDatabase db);

    // The establishments of companies active for the payroll ("De:" and
    // "Para:"), by name.
    std::vector<EstabelecimentoTransferencia> estabelecimentos;
    void AbreEstabelecimentos();
    // The item of an establishment (-1 when not offered).
    int IndiceFilial(int filial) const;

    int de = -1, para = -1;  // chosen items, -1 for none
    // A new "De:": its employees, none selected.
    void EscolheDe(int indice);
    void EscolhePara(int indice) { para = indice; }

    std::vector<FuncionarioTransferencia> funcionarios;
    // "Desmarca todos" while all were last selected, else "Seleciona todos".
    QString TextoSelecionar() const;
    void AlternaTodos();
    void Alterna(int linha);
    int selecionados() const;
    // The first employee whose name starts with `texto`, ignoring case (-1).
    int Localiza(const QString& texto) const;

    // After each employee moved: false cancels (nothing is moved).
    std::function<bool(int feito, int total)> progresso;
    // The transfer date (invalid when not given or not a date).
    QDate data;

    // The checks, the question and the transfer, which ends saying how many
    // moved and where; the list is reloaded after it, none selected. False
    // when nothing was moved.
    bool Transferir();

private:
    void carregaFuncionarios();
    void transfere(const std::vector<int>& ids, const EstabelecimentoTransferencia& origem,
                   const EstabelecimentoTransferencia& destino);

    QSqlDatabase db_;
    bool todos_ = false;
};

}  // namespace zorv

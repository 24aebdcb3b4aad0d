// The pending items of the payroll ("Pendências da folha"): the employees
// whose experience contract ends ahead and, for the session's
// establishment, the vacation periods already overdue. The list lives in memory only;
// every "Verificar" appends to it. TFrmPendencias (ui/) is the screen.
#pragma once

#include "sessao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class Pendencias {
public:
    struct Linha {
        QString estabelecimento;  // ESTABELECIMENTO
        QString funcionario;      // FUNCIONARIO
        QString departamento;     // DEPARTAMENTO
        QString funcao;           // FUNCAO
        QString aviso;            // AVISO (not shown)
        QString mensagem;         // MENSAGEM
    };

    // On the session's connection and establishment.
    explicit Pendencias(const Sessao& sessao = {});

    // Appends the pending items at the reference date (rows already listed
    // stay); false after a message when the database failed.
    bool Verificar(const QDate& referencia);
    const std::vector<Linha>& linhas() const { return linhas_; }

    // The end of the experience period running at `referencia`: the first
    // period's (admission + first − 1) up to it, then the last one's
    // (admission + first + second − 1); invalid when the last has ended or
    // there are no periods.
    static QDate FimExperiencia(const QDate& admissao, int dias1, int dias2, const QDate& referencia);

private:
    QSqlDatabase conexao() const;
    void experiencias(const QDate& referencia);
    void ferias(const QDate& referencia);
    Sessao sessao_;
    std::vector<Linha> linhas_;
};

}  // namespace zorv

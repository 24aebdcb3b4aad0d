// Functions (job positions, FO_FUNCOES) of a company with their CBO
// occupation code, the CBO table itself (CODIGO_CBO) and the CBO look-up.
// TFrmCadFuncoes, TFrmCadCbo and TFrmConsultaCbo (ui/) are the screens.
#pragma once

#include "regras_registro.h"

#include <QSqlDatabase>

namespace zorv {

const DeclaracaoTela& DeclaracaoFuncoes();
const DeclaracaoTela& DeclaracaoCbo();

class CadFuncoes : public RegrasRegistro {
public:
    explicit CadFuncoes(ControladorRegistro* dados);

    int pEmpresa = -1;

    // Opens the statement on no function of pEmpresa.
    bool Abre() override;
    // A new function belongs to pEmpresa and is no public position.
    void NovoRegistro() override;
    // The CBO must exist in CODIGO_CBO (an empty one is valid).
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;

    // CHECA_CBO_VALIDO over a code.
    static bool CboValido(QSqlDatabase db, const QString& cbo);
    // The occupation's name; empty for an unknown or empty code.
    static QString NomeCbo(QSqlDatabase db, const QString& cbo);
};

class CadCbo : public RegrasRegistro {
public:
    explicit CadCbo(ControladorRegistro* dados);

    void Configura() override;
    // A code another row already holds: "Código CBO já existente" and the
    // change is dropped.
    bool AntesDeGravar() override;

private:
    QVariant chaveEditada_;  // the code of the row being edited
};

// The CBO look-up ("Consulta CBO"): the caller's statement, filtered by
// the typed text in the occupation's name and ordered by a column, both
// ways.
class ConsultaCbo {
public:
    explicit ConsultaCbo(QSqlDatabase db = QSqlDatabase());

    // The caller's statement (psql); a final "order by" is replaced by the
    // chosen ordering.
    QString psql = QStringLiteral("select CBOCOD, CBONOM from CODIGO_CBO order by CBONOM");

    struct Linha {
        QString codigo;
        QString nome;
    };

    // Runs the statement with the filter and the ordering; false after an
    // "Erro" message.
    bool Abre();
    // The search box's text: the rows whose name contains it (upper-cased).
    bool Filtra(const QString& texto);
    // A click on a column's title: ascending, a second click descending.
    bool OrdenaPor(int coluna);
    int colunaOrdem() const { return coluna_; }
    bool descendente() const { return descendente_; }
    // The index name the ordering stands for ("CBONOM", "CBONOM_INV").
    QString indice() const;

    const std::vector<Linha>& linhas() const { return linhas_; }
    QStringList colunas() const { return colunas_; }
    // The statement as run (with "?" for the filter).
    QString instrucao() const;

    // Arrow and page keys: the current row moved by `passo`, kept in range.
    int atual = -1;
    void Move(int passo);
    // Enter or a double click: the current row's code (empty when none).
    QString pcbocod;
    bool Escolhe();

private:
    QSqlDatabase db_;
    QString filtro_;
    int coluna_ = -1;  // -1: the statement's own order
    bool descendente_ = false;
    std::vector<Linha> linhas_;
    QStringList colunas_;
};

}  // namespace zorv

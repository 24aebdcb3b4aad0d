// The import proper: model rubrics, then each QX establishment as a company
// with its lotation, accountant, responsible person, rubric copy and branch,
// each establishment in one transaction of the payroll database.
//
// Failure convention: the step that fails puts the failure's message into
// the error text and appends its own text to the progress caption; every
// step around it appends its text too (so the caption shows the chain from
// the inner step outward) and the run stops with FalhaImportacao, which is
// reported by nothing else.
#pragma once

#include "auxiliares.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <stdexcept>

namespace zorv::mudalor {

// The silent stop of a run whose failure is already in the caption.
class FalhaImportacao : public std::runtime_error {
public:
    FalhaImportacao() : std::runtime_error("importação interrompida") {}
};

struct AvisosImportacao {
    // The progress caption (lblPgr) changed.
    std::function<void(const QString&)> rotulo;
    // A text for the error memo (MmoErr): a failure's message, or an
    // establishment left out.
    std::function<void(const QString&)> erro;
    // Establishments done so far of the total.
    std::function<void(int feitos, int total)> progresso;
    // Asked between establishments; true stops the run there.
    std::function<bool()> cancelado;
};

class ImportacaoQx {
public:
    ImportacaoQx(QSqlDatabase origem, QSqlDatabase destino, AvisosImportacao avisos = {});
    virtual ~ImportacaoQx() = default;

    // Model rubrics, then every establishment. Returns false when the user
    // cancelled; throws FalhaImportacao after a failure.
    bool executar();

    const QString& rotulo() const { return rotulo_; }
    int empresasImportadas() const { return importadas_; }

protected:
    // Places of the employee import within an establishment's transaction,
    // and of the steps after the last establishment.
    virtual void importarFuncionarios(const QSqlRecord& estab, int idEmpresa, int idFilial) {}
    virtual void importarPosEmpresas() {}
    // After an establishment's transaction committed, and after it rolled
    // back (confirmado false).
    virtual void estabelecimentoEncerrado(bool confirmado) {}

    void defineRotulo(const QString& texto);
    void acrescentaRotulo(const QString& texto);
    void registraErro(const QString& texto);
    // Runs a step under its failure text (see above).
    void passo(const QString& textoFalha, const std::function<void()>& trabalho);

    QSqlDatabase origem_;
    QSqlDatabase destino_;
    GravadorLinhas gravador_;

private:
    void importarRubricasModelo();
    void importarEstabelecimento(const QSqlRecord& estab, int numero, int total);
    int importarEmpresa(const QSqlRecord& estab, int numero, int total);
    void importarLotacao(const QSqlRecord& estab, int idEmpresa);
    int importarContabilista(const QSqlRecord& estab);
    int importarResponsavel(const QSqlRecord& estab, int idEmpresa);
    void copiarEventosModelo(int idEmpresa);
    int importarFilial(const QSqlRecord& estab, int idEmpresa);

    AvisosImportacao avisos_;
    QString rotulo_;
    bool erroRegistrado_ = false;
    int importadas_ = 0;
};

}  // namespace zorv::mudalor

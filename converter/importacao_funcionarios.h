// The whole QX import: the company level of ImportacaoQx plus, inside each
// establishment's transaction, its workers with their union, histories,
// movements and schedules; after the last establishment the banks, the
// agencies (and each imported employee's agency), the service takers and
// the employees' schedule history.
#pragma once

#include "importacao_qx.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zorv::mudalor {

// A QX time text ("HHMM", "HH:MM", "800"; "2400" and empty are midnight) as
// minutes of the day; nothing when it does not read as a time.
std::optional<int> MinutosDoHorario(const QString& texto);
// Minutes from entry to exit (across midnight when the exit is earlier)
// less the interval.
int DuracaoDoHorario(int entrada, int saida, int intervalo);

class ImportacaoCompleta : public ImportacaoQx {
public:
    using ImportacaoQx::ImportacaoQx;

protected:
    void importarFuncionarios(const QSqlRecord& estab, int idEmpresa, int idFilial) override;
    void importarPosEmpresas() override;
    void estabelecimentoEncerrado(bool confirmado) override;

private:
    // The worker being imported and the employee row written for him.
    struct Funcionario {
        QSqlRecord fonte;
        qint64 idTrab = 0;    // the worker's id
        qint64 idFunc = 0;    // the contract id
        QString nome;
        int id = 0;           // ID_FUNCIONARIO
        int idEmpresa = 0;
        int idFilial = 0;
    };

    void importarFuncionario(const QSqlRecord& estab, const QSqlRecord& w, int idEmpresa, int idFilial);
    int importarSindicato(qint64 idTrab);
    void importarSalario(const Funcionario& f);
    void importarDepartamentos(const Funcionario& f);
    void importarFuncoes(const Funcionario& f);
    void importarDependentes(const Funcionario& f);
    void importarHorarios(const Funcionario& f, const QString& nomeEstab);
    void importarAfastamentos(const Funcionario& f);
    void importarDesligamento(const Funcionario& f);
    void importarFerias(const Funcionario& f);
    void importarMovimento(const Funcionario& f);

    void importarBancos();
    void importarAgencias();
    void atualizarAgenciasFuncionarios();
    void importarTomadores();
    void vincularHorarios();

    // A statement shared by the cache that keeps it prepared and the caller
    // still reading its rows (a cleared cache leaves the caller's alive).
    using Comando = std::shared_ptr<QSqlQuery>;
    // Statements on the payroll database prepared once per transaction.
    const Comando& preparada(const QString& sql);
    Comando executarDestino(const QString& sql, const QVariantList& valores);
    void inserir(const QString& tabela, const Colunas& colunas);
    const QSet<QString>& obrigatorias(const QString& tabela);
    Comando consultarOrigem(const QString& sql, const QVariantList& valores);
    // A cross-reference row to fill once the establishment is committed.
    void intermediaria(const QString& tabelaDestino, const QString& campoDestino, const QString& tabelaOrigem,
                       const QVariant& valorOrigem, const QVariant& valorDestino);
    // The payroll municipality and the QX name and state of a QX municipality.
    struct Municipio {
        int codigo = 0;
        QString nome, uf;
    };
    Municipio municipio(const QVariant& idQx);

    QHash<QString, Comando> preparadas_;
    QHash<QString, QSet<QString>> obrigatorias_;
    QHash<QString, Comando> preparadasOrigem_;
    bool leituraAberta_ = false;
    // Run-wide pairs (memTable): QX union id to SINCOD, QX job id to CARCOD.
    QHash<qint64, int> sindicatos_;
    QHash<qint64, int> funcoes_;
    // (company << 32 | rubric code) to ID_FO_EVENTOS, 0 when the company lacks it.
    QHash<qint64, int> rubricas_;
    // Cross-references of the establishment in progress.
    struct Intermediaria {
        QString tabelaDestino, campoDestino, tabelaOrigem;
        QVariant valorOrigem, valorDestino;
    };
    std::vector<Intermediaria> intermediarias_;
    int ultimaEmpresa_ = 0;
};

}  // namespace zorv::mudalor

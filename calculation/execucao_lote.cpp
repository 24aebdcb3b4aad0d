#include "execucao_lote.h"

#include "erros_banco.h"
#include "estatisticas_indices.h"
#include "lote_calculo.h"

namespace zorv {

ExecucaoLote::ExecucaoLote(const QString& conexao, QObject* pai)
    : QObject(pai), conexao_(conexao), execucao_(conexao, QStringLiteral("lote")) {
    connect(&execucao_, &ExecucaoThread::progresso, this, &ExecucaoLote::progresso);
}

ExecucaoLote::~ExecucaoLote() = default;

void ExecucaoLote::cancela() { execucao_.cancela(); }

ResultadoLote ExecucaoLote::executa(const PedidoLote& pedido) {
    ResultadoLote resultado;
    QSqlError erro;
    const bool abriu = execucao_.executa(
        [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
            resultado = ExecutaLote(db, pedido, relata, cancelar);
        },
        &erro);
    if (!abriu) {
        resultado.situacao = ResultadoLote::Situacao::Erro;
        resultado.erroBanco = erro.text();
        resultado.erro = TextoErroBanco(ErroBanco(resultado.erroBanco, sqlcodeDe(erro)));
    }
    // A payroll of a company changes the calculation's tables wholesale.
    if (resultado.ok() && resultado.calculados > 0) RecalculaEstatisticasEmSegundoPlano(conexao_);
    return resultado;
}

}  // namespace zorv

#include "relatorio_retorno.h"

#include "mensagens.h"
#include "relatorios.h"

namespace zorv {

bool PreparaRelatorioRetornoESocial(TRelatorios* host, int empresa, bool todos, const QDate& hoje) {
    if (!host || !host->AbreRelatorio(kRelatorioRetornoESocial)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    host->Variavel(QStringLiteral("NrFolhaInicial"), 1);
    host->Variavel(QStringLiteral("Titulo1"), QStringLiteral("Relatório e-Social - Retorno"));
    host->Variavel(QStringLiteral("id_empresa"), empresa);
    host->Variavel(QStringLiteral("id_filial"), -1);
    host->Variavel(QStringLiteral("status"), todos ? QStringLiteral("1") : QStringLiteral("0"));
    host->Variavel(QStringLiteral("dtInicial"), hoje.addDays(-3650));
    host->Variavel(QStringLiteral("dtFinal"), hoje.addDays(365));
    return true;
}

void ImprimeRelatorioRetornoESocial(int empresa, bool todos) {
    // The preview shows a failure in an "Erro" box.
    if (PreparaRelatorioRetornoESocial(FrmRelFolha, empresa, todos)) FrmRelFolha->ShowReport();
}

}  // namespace zorv

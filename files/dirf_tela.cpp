#include "dirf_tela.h"

#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

namespace zorv {

TelaDirf::TelaDirf(QSqlDatabase db, const QDate& movimento, int filial_) : filial(filial_), db_(db) {
    const int ano = (movimento.isValid() ? movimento : QDate::currentDate()).year();
    opcoes.anoReferencia = QString::number(ano);
    opcoes.anoCalendario = QString::number(ano - 1);
}

void TelaDirf::inicia() {
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("DIRF"));
    responsavel = 0;
}

void TelaDirf::recarregaResponsaveis() {
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("DIRF"));
    for (const auto& p : responsaveis)
        if (p.id == responsavel) return;
    responsavel = 0;
}

QString TelaDirf::caminho() const {
    return (pasta.isEmpty() ? PastaArquivosFolha() : pasta) + QLatin1Char('/') + dirf::NomeArquivo(opcoes.anoReferencia);
}

QString TelaDirf::gera(TRelatorios* host, const Executor& executor) {
    if (responsavel <= 0) {
        MostraAviso(QStringLiteral("Selecione o responsável pelo arquivo"));
        return {};
    }
    if (dirf::AnoSemDirf(opcoes.calendario()) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("DIRF"), dirf::TextoAvisoDirfExtinta(opcoes.calendario()), false))
        return {};
    dirf::Pedido pedido;
    pedido.opcoes = opcoes;
    pedido.responsavel = responsavel;
    pedido.filial = filial;
    pedido.caminho = caminho();
    ultimoResultado = executor ? executor(pedido) : dirf::GeraArquivo(db_, pedido);
    const QString texto = dirf::MostraResultado(ultimoResultado);
    if (host && ultimoResultado.situacao == dirf::Resultado::Situacao::Gerado && !ultimoResultado.informes.empty())
        ImprimeInformes(*host, ultimoResultado.informes);
    return texto;
}

bool TelaDirf::ImprimeInformes(TRelatorios& host, const std::vector<dirf::Informe>& informes) {
    ExecucaoMultipla execucao(host);
    for (const dirf::Informe& inf : informes) {
        const bool seguiu = execucao.Documento(kModeloInforme, [&](TRelatorios& r) {
            for (auto it = inf.variaveis.cbegin(); it != inf.variaveis.cend(); ++it) r.Variavel(it.key(), it.value());
        });
        if (!seguiu) return false;
    }
    const bool algum = !execucao.Prepare();
    execucao.Finaliza();
    return algum;
}

}  // namespace zorv

#include "rais_tela.h"

#include "mensagens.h"
#include "rotinas.h"

namespace zorv {

TelaRais::TelaRais(QSqlDatabase db, const QDate& movimento) : db_(db) {
    opcoes.anoBase = rais::AnoBase(movimento.isValid() ? movimento : QDate::currentDate());
    opcoes.dataGeracao = QDate::currentDate();
    opcoes.dataRetificacao = QDate::currentDate();
    opcoes.dataEncerramento = QDate::currentDate();
}

void TelaRais::inicia(int idEmpresa) {
    grade.carrega(db_);
    grade.inicia(idEmpresa);
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("RAIS"));
    responsavel = 0;
}

void TelaRais::recarregaResponsaveis() {
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("RAIS"));
    for (const auto& p : responsaveis)
        if (p.id == responsavel) return;
    responsavel = 0;
}

QString TelaRais::titulo() const { return QStringLiteral("RAIS ano base ") + QString::number(opcoes.anoBase); }

QString TelaRais::caminho() const {
    return (pasta.isEmpty() ? PastaArquivosFolha() : pasta) + QLatin1Char('/') + rais::NomeArquivo(opcoes.anoBase);
}

QString TelaRais::gera(const Executor& executor) {
    if (responsavel <= 0) {
        MostraAviso(QStringLiteral("Selecione o responsável pelo arquivo"));
        return {};
    }
    rais::Pedido pedido;
    pedido.opcoes = opcoes;
    pedido.responsavel = responsavel;
    pedido.caminho = caminho();
    for (const LinhaEstabelecimento& l : grade.linhas())
        if (l.sel) pedido.filiais.push_back(l.idFilial);
    ultimoResultado = executor ? executor(pedido) : rais::GeraArquivo(db_, pedido);
    return rais::MostraResultado(ultimoResultado, pedido.caminho);
}

}  // namespace zorv

#include "rais_tela.h"

#include "erros_banco.h"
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
    // A file without workers is a negative declaration: one that is not
    // chosen as such is written only when the clerk confirms it.
    if (!opcoes.negativa) {
        try {
            if (!rais::TemTrabalhadores(db_, pedido.filiais, opcoes.anoBase)) {
                const QString ano = QString::number(opcoes.anoBase);
                if (!Confirma(QStringLiteral("Nenhum trabalhador com vínculo em ") + ano +
                                  QStringLiteral(" nos estabelecimentos marcados: o arquivo sairá sem trabalhadores.\r\n"
                                                 "Se houve empregados em ") +
                                  ano +
                                  QStringLiteral(", confira o cadastro dos funcionários e os cálculos do ano; se não "
                                                 "houve, escolha \"Sem funcionários (NEGATIVA)\".\r\n"
                                                 "Gerar o arquivo sem trabalhadores assim mesmo?"),
                              false)) {
                    ultimoResultado = {};
                    ultimoResultado.situacao = rais::Resultado::Situacao::Cancelado;
                    return {};
                }
            }
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
            ultimoResultado = {};
            return {};
        }
    }
    ultimoResultado = executor ? executor(pedido) : rais::GeraArquivo(db_, pedido);
    return rais::MostraResultado(ultimoResultado);
}

}  // namespace zorv

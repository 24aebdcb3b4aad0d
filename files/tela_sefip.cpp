#include "tela_sefip.h"

#include "banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

TelaSefip::TelaSefip(QSqlDatabase db, int ano, int mes) : db_(db) {
    opcoes.ano = ano;
    opcoes.mes = mes;
    opcoes.dataFgts = QDate::currentDate();
    opcoes.dataGps = QDate::currentDate();
}

void TelaSefip::inicia(int idEmpresa) {
    grade.carrega(db_);
    grade.inicia(idEmpresa);
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("SEFIP"));
    responsavel = responsaveis.empty() ? 0 : responsaveis.front().id;
}

void TelaSefip::recarregaResponsaveis() {
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("SEFIP"));
    for (const auto& p : responsaveis)
        if (p.id == responsavel) return;
    responsavel = responsaveis.empty() ? 0 : responsaveis.front().id;
}

QString TelaSefip::pAnoMes() const {
    return QStringLiteral("%1%2").arg(opcoes.ano, 4, 10, QLatin1Char('0')).arg(opcoes.mes, 2, 10, QLatin1Char('0'));
}

QString TelaSefip::TextoAvisoFgtsDigital() const {
    return QStringLiteral("Desde a competência 03/2024 o FGTS é declarado e recolhido pelo FGTS Digital, e as "
                          "contribuições previdenciárias são declaradas na DCTFWeb a partir do eSocial. O arquivo "
                          "SEFIP da competência %1/%2 não substitui essas declarações.\r\nGerar o arquivo mesmo assim?")
        .arg(opcoes.mes, 2, 10, QLatin1Char('0'))
        .arg(opcoes.ano);
}

QString TelaSefip::caminho() const {
    return (pasta.isEmpty() ? PastaArquivosFolha() : pasta) + QLatin1Char('/') + kNomeArquivo;
}

QString TelaSefip::gera(const Executor& executor) {
    if (responsavel <= 0) {
        MostraAtencao(QStringLiteral("Selecione o responsável pelo arquivo"));
        return {};
    }
    if (CompetenciaFgtsDigital(opcoes.ano, opcoes.mes) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("SEFIP"), TextoAvisoFgtsDigital(), false))
        return {};
    sefip::Pedido pedido;
    pedido.opcoes = opcoes;
    pedido.responsavel = responsavel;
    pedido.caminho = caminho();
    for (const LinhaEstabelecimento& l : grade.marcadasPorInscricao()) {
        sefip::Pedido::Filial f;
        f.id = l.idFilial;
        if (alteraEndereco) {
            QSqlQuery q = executar(db_, QStringLiteral("select NOME_FILIAL from FILIAIS where ID_FILIAL = ?"), {l.idFilial});
            const QString nome = q.next() ? q.value(0).toString() : l.nome;
            f.enderecoAlterado = Confirma(QStringLiteral("Houve alteração de endereço na empresa:\r\n") + nome + QStringLiteral("?"));
        }
        pedido.filiais.push_back(f);
    }
    ultimoResultado = executor ? executor(pedido) : sefip::GeraArquivo(db_, pedido);
    return sefip::MostraResultado(ultimoResultado);
}

}  // namespace zorv

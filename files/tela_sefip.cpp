#include "tela_sefip.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "responsaveis_arquivos.h"
#include "rotinas.h"

#include <QSqlQuery>

#include <algorithm>

namespace zorv {

TelaSefip::TelaSefip(QSqlDatabase db, int ano, int mes) : db_(db) {
    opcoes.ano = ano;
    opcoes.mes = mes;
    opcoes.dataFgts = QDate::currentDate();
    opcoes.dataGps = QDate::currentDate();
}

void TelaSefip::inicia(int idEmpresa) {
    empresa_ = idEmpresa;
    grade.carrega(db_);
    grade.inicia(idEmpresa);
    carregaResponsaveis();
    responsavel = responsaveis.empty() ? 0 : responsaveis.front().chave();
}

void TelaSefip::carregaResponsaveis() {
    responsaveis = CarregaResponsaveis(db_, QStringLiteral("SEFIP"));
    for (PessoaResponsavel& p : CarregaPessoasDaEmpresa(db_, empresa_, QStringLiteral("SEFIP")))
        responsaveis.push_back(std::move(p));
}

void TelaSefip::recarregaResponsaveis() {
    carregaResponsaveis();
    for (const auto& p : responsaveis)
        if (p.chave() == responsavel) return;
    responsavel = responsaveis.empty() ? 0 : responsaveis.front().chave();
}

int TelaSefip::responsavelComPapel() {
    const auto p = std::find_if(responsaveis.begin(), responsaveis.end(),
                                [this](const PessoaResponsavel& r) { return r.chave() == responsavel; });
    if (p == responsaveis.end()) return std::max(responsavel, 0);
    if (p->comPapel) return p->id;
    int id = p->id;
    emTransacao(db_, [&] {
        if (id > 0) DaPapelAoResponsavelDeArquivos(db_, id, QStringLiteral("SEFIP"));
        else id = ResponsavelDeArquivosDoSocio(db_, p->socio, QStringLiteral("SEFIP"));
    });
    responsavel = id;
    recarregaResponsaveis();
    return id;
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
    const auto semResponsavel = [] {
        MostraAtencao(QStringLiteral("Selecione o responsável pelo arquivo"));
        return QString();
    };
    if (responsavel == 0) return semResponsavel();
    if (CompetenciaFgtsDigital(opcoes.ano, opcoes.mes) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("SEFIP"), TextoAvisoFgtsDigital(), false))
        return {};
    sefip::Pedido pedido;
    pedido.opcoes = opcoes;
    try {
        pedido.responsavel = responsavelComPapel();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return {};
    }
    if (pedido.responsavel <= 0) return semResponsavel();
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

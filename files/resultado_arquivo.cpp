#include "resultado_arquivo.h"

#include "mensagens.h"

namespace zorv {

QString MostraResultadoArquivo(const ResultadoArquivo& r, const MensagensArquivo& m) {
    using Situacao = ResultadoArquivo::Situacao;
    if (r.responsavelIncompleto && r.situacao != Situacao::Cancelado && !m.validador.isEmpty())
        MostraAtencao(QStringLiteral("O cadastro do responsável pelo arquivo não está preenchido. O %1 irá acusar erro de "
                                     "validação.")
                          .arg(m.validador));
    switch (r.situacao) {
    case Situacao::Gerado: {
        const QString texto = QStringLiteral("Arquivo gerado em ") + r.caminho;
        if (!m.modulo.isEmpty()) {
            Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"),
                     QStringLiteral("Valide o arquivo gerado: \r\n") + r.caminho + QStringLiteral("\r\nPelo módulo ") +
                         m.modulo + QStringLiteral(".\r\nConfira os dados após a importação."));
        } else if (!m.conferencia.isEmpty()) {
            MostraAviso(texto);
            MostraAviso(m.conferencia);
        } else {
            MostraInformacao(texto);
        }
        return texto;
    }
    case Situacao::SemMovimento:
        MostraAviso(m.semMovimento);
        return {};
    case Situacao::SemSelecao:
        MostraAtencao(QStringLiteral("Arquivo não foi gerado ou empresa não selecionada!!!"));
        return {};
    case Situacao::SemContador:
        MostraAtencao(QStringLiteral("O arquivo do CAGED não foi gerado: falta o contador responsável.\r\n"
                                     "Cadastre o contador (nome e CPF) em Menu Cadastro -> Contabilistas e escolha-o em "
                                     "\"Contador responsável\"."));
        return {};
    case Situacao::Erro:
        if (!r.tipoRegistro.isEmpty())
            MostraErro(QStringLiteral("Erro ao gerar registro Tipo ") + r.tipoRegistro + QStringLiteral("\r") + r.mensagem);
        else if (m.falhaPorExtenso)
            MostraErro(r.mensagem);
        else
            MostraAtencao(QStringLiteral("Não foi possível gravar o arquivo.\r") + r.mensagem);
        return QStringLiteral("Arquivo não gerado.");
    case Situacao::Cancelado:
        return QStringLiteral("Geração cancelada; nenhum arquivo foi gravado.");
    }
    return {};
}

}  // namespace zorv

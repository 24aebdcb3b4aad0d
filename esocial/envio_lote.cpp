#include "envio_lote.h"

#include "erro_schema.h"

#include "banco.h"
#include "consultas_preparadas.h"
#include "classe_lote.h"
#include "configuracao_envio.h"
#include "esocial_comp.h"
#include "excecoes.h"

#include <QSqlQuery>

#include <algorithm>
#include <exception>
#include <vector>

namespace zorv::esocial {

namespace {

const QString kEtapa = QStringLiteral("envio");

// eSocial event identifiers have 36 characters.
constexpr size_t kTamanhoIdEvento = 36;

QString Texto(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The sequence an event's row was recorded with: the generator's, or the
// last five digits of its identifier when it has none.
int SequenciaDoEvento(const TeSocialEvento& e) {
    if (e.Sequencial > 0) return e.Sequencial;
    const QString id = Texto(e.Id);
    bool ok = false;
    const int n = (id.size() > 4 ? id.right(5) : id).toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QString TextoFalhaEnvio(int tentativas, const QDateTime& quando, const QString& motivo) {
    QString m = motivo.trimmed();
    if (!m.isEmpty() && !m.endsWith(QLatin1Char('.'))) m += QLatin1Char('.');
    return (kPrefixoFalhaEnvio + QStringLiteral("%1 %2 sem resposta do eSocial, a última em %3. %4 O evento será "
                                                 "enviado de novo na próxima passagem.")
                                      .arg(tentativas)
                                      .arg(tentativas == 1 ? QStringLiteral("tentativa") : QStringLiteral("tentativas"),
                                           quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")), m))
        .left(500);
}

QString TextoFalhaConsulta(const QDateTime& quando, const QString& motivo) {
    QString m = motivo.trimmed();
    if (!m.isEmpty() && !m.endsWith(QLatin1Char('.'))) m += QLatin1Char('.');
    return (kPrefixoFalhaConsulta + QStringLiteral("sem resposta do eSocial em %1. %2 O retorno será consultado de "
                                                    "novo na próxima passagem.")
                                        .arg(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")), m))
        .left(500);
}

int TentativasDaFalha(const QString& descricao) {
    if (!descricao.startsWith(kPrefixoFalhaEnvio)) return 0;
    const QString resto = descricao.mid(kPrefixoFalhaEnvio.size());
    const qsizetype espaco = resto.indexOf(QLatin1Char(' '));
    bool ok = false;
    const int n = resto.left(espaco).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString TextoDoResumo(const QStringList& linhas) {
    QString t;
    for (const QString& l : linhas) t += l + QStringLiteral("\r\n");
    return t;
}

QString LoteSoComOEvento(const QString& lote, const QString& idEvento) {
    const QString abre = QStringLiteral("<evento Id=\"") + idEvento.trimmed() + QStringLiteral("\">");
    static const QString kAbreEventos = QStringLiteral("<eventos>");
    static const QString kFechaEvento = QStringLiteral("</evento>");
    static const QString kFechaEventos = QStringLiteral("</eventos>");
    const qsizetype cabeca = lote.indexOf(kAbreEventos);
    const qsizetype inicio = idEvento.trimmed().isEmpty() ? -1 : lote.indexOf(abre, cabeca);
    const qsizetype fim = inicio < 0 ? -1 : lote.indexOf(kFechaEvento, inicio);
    const qsizetype pe = lote.lastIndexOf(kFechaEventos);
    if (cabeca < 0 || inicio < 0 || fim < 0 || pe < fim) return lote;
    return lote.left(cabeca + kAbreEventos.size()) + lote.mid(inicio, fim + kFechaEvento.size() - inicio) +
           lote.mid(pe);
}

QString TextoErroEvento(const EeSocialEventoException& erro) {
    if (erro.XMLAssinado.empty()) return Texto(erro.what());
    std::string comentario = erro.ErroValidacaoCompleto.empty() ? std::string(erro.what()) : erro.ErroValidacaoCompleto;
    for (size_t p = comentario.find("--"); p != std::string::npos; p = comentario.find("--", p + 2))
        comentario.replace(p, 2, "- -");
    return Texto(erro.XMLAssinado + "\r\n" + "<!--" + comentario + "-->");
}

EnvioLoteESocial::EnvioLoteESocial(QSqlDatabase db, TeSocialComp& componente, int empresa, int lote,
                                   EsperaPassagem espera, const std::atomic_bool& parar)
    : db_(db), comp_(componente), empresa_(empresa), lote_(lote), espera_(std::move(espera)), parar_(parar) {
    if (!espera_) espera_ = EsperaInterrompivel;
}

void EnvioLoteESocial::log(const QString& mensagem) const {
    LogESocial(empresa_, kEtapa, QStringLiteral("lote %1: %2").arg(lote_).arg(mensagem));
}

void EnvioLoteESocial::pRegistrarXml(const std::string& xml, TeSocialEventos tipo) {
    if (tipo == TeSocialEventos::eseEnvioLote) {
        mmoEnvio_ = Texto(xml);
        lotePostado_ = true;
    } else if (tipo == TeSocialEventos::eseRetornoLote) {
        mmoRetorno_ = Texto(xml);
    }
}

void EnvioLoteESocial::pAntesDeAssinar(std::string&, std::string_view, std::string_view idAssinatura,
                                       std::string_view, std::string_view, std::string_view) {
    mmoEnvio_ = QString::fromUtf8(idAssinatura.data(), static_cast<qsizetype>(idAssinatura.size()));
}

bool EnvioLoteESocial::pEnviarLote(int grupo, int sequencia) {
    mmoEnvio_.clear();
    mmoRetorno_.clear();
    mmoProtocolo_.clear();
    postadas_.clear();
    idsPostados_.clear();
    maiorSequencia_ = 0;
    lotePostado_ = false;
    houveErro_ = false;

    TClassLote lote(db_);
    comp_.OnTransmissaoEventos = [this](const std::string& xml, TeSocialEventos tipo) { pRegistrarXml(xml, tipo); };
    comp_.setOnAntesDeAssinar([this](std::string& xml, std::string_view elemento, std::string_view id,
                                     std::string_view ns, std::string_view no, std::string_view info) {
        pAntesDeAssinar(xml, elemento, id, ns, no, info);
    });
    // Always, also when an error passes on: the hooks point into this object
    // and the events never outlive their send.
    struct Limpeza {
        TeSocialComp& comp;
        ~Limpeza() {
            comp.OnTransmissaoEventos = nullptr;
            comp.setOnAntesDeAssinar(nullptr);
            comp.Eventos().Clear();
        }
    } limpeza{comp_};
    try {
        envia(lote, grupo, sequencia);
    } catch (const ErroBanco&) {
        // The bookkeeping itself failed: nothing is marked, the caller leaves
        // the company to the next pass.
        throw;
    } catch (const std::exception& e) {
        falhaDoLote(lote, Texto(e.what()));
    }
    return !houveErro_;
}

EnvioLoteESocial::LinhaEvento EnvioLoteESocial::linhaDoEvento(const TeSocialEvento& evento) {
    const int sequencia = SequenciaDoEvento(evento);
    if (sequencia <= 0) return {};
    ConsultaPreparada q = executarPreparada(db_,
                           QStringLiteral("select first 1 id_fo_es_ret_lote_retorno, id_evento from fo_es_ret_lote_retorno "
                                          " where id_fo_es_ret_lote = ? and sequencia = ? and status = 'EN' "
                                          " order by id_fo_es_ret_lote_retorno"),
                           {lote_, sequencia});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString().trimmed()};
}

QString EnvioLoteESocial::MensagemDaRecusa(int linha, const QString& mensagem) {
    QString classe, tabela;
    int idCampo = 0;
    try {
        ConsultaPreparada q = executarPreparada(
            db_,
            QStringLiteral("select classe, tabela, id_campo from fo_es_ret_lote_retorno "
                           "where id_fo_es_ret_lote_retorno = ?"),
            {linha});
        if (q.next()) {
            classe = q.value(0).toString().trimmed();
            tabela = q.value(1).toString().trimmed();
            idCampo = q.value(2).toInt();
        }
    } catch (const ErroBanco&) {
        // The message still says what was refused and why.
    }
    return MensagemErroSchema(db_, classe, tabela, idCampo, mensagem);
}

void EnvioLoteESocial::falhaDoEvento(TClassLote& lote, const TeSocialEvento& evento, int linha,
                                     const QString& xmlEnvio, const QString& mensagem) {
    houveErro_ = true;
    log(QStringLiteral("evento %1 recusado antes do envio: %2")
            .arg(evento.Id.empty() ? QStringLiteral("sem identificador") : Texto(evento.Id), mensagem));
    if (linha <= 0) return;
    if (!evento.Id.empty()) {
        DadosRetorno d;
        d.evento = Texto(evento.Id);
        lote.pAlterarRE(linha, d);
    }
    lote.pSalvarXmlRE(lote_, xmlEnvio, kPrefixoErroEnvio + mensagem, {}, QStringLiteral("ER"), {linha});
}

void EnvioLoteESocial::assinaEventos(TClassLote& lote) {
    TEventos& eventos = comp_.Eventos();
    eventos.TipoEmpregador = comp_.Configuracoes().Geral().TipoEmpregador;
    // Each event on its own: one that fails leaves the batch, the others go.
    std::vector<const TeSocialEvento*> recusados;
    eventos.ParaCadaEvento([&](TTipoEvento, TeSocialEvento& e) {
        LinhaEvento linha = linhaDoEvento(e);
        // A row sent before keeps its identifier: the government answers a
        // known identifier with its first result and never registers the
        // event twice, also when the answer to the earlier post was lost.
        if (e.Id.size() != kTamanhoIdEvento && linha.idEvento.size() == kTamanhoIdEvento)
            e.Id = linha.idEvento.toStdString();
        auto recusa = [&](const QString& xml, const QString& mensagem) {
            if (linha.id <= 0) linha = linhaDoEvento(e);
            falhaDoEvento(lote, e, linha.id, xml, mensagem);
            recusados.push_back(&e);
        };
        try {
            if (!e.GerarXML()) return recusa({}, QStringLiteral("O evento não gerou XML."));
        } catch (const EeSocialEventoException& erro) {
            // The clerk reads the refusal in Portuguese; the validator's own
            // text goes to the log and stays in the saved XML.
            if (linha.id <= 0) linha = linhaDoEvento(e);
            log(QStringLiteral("validação do evento %1: %2").arg(Texto(e.Id), Texto(erro.what())));
            // The validator's full text names the element, also when the
            // configuration keeps it out of the exception's own text.
            return recusa(TextoErroEvento(erro),
                          MensagemDaRecusa(linha.id, Texto(erro.ErroValidacaoCompleto.empty()
                                                               ? std::string(erro.what())
                                                               : erro.ErroValidacaoCompleto)));
        } catch (const std::exception& erro) {
            return recusa({}, Texto(erro.what()));
        }
        maiorSequencia_ = std::max(maiorSequencia_, SequenciaDoEvento(e));
        if (linha.id <= 0) linha = linhaDoEvento(e);
        if (linha.id <= 0) return;
        if (linha.idEvento != Texto(e.Id)) {
            DadosRetorno d;
            d.evento = Texto(e.Id);
            lote.pAlterarRE(linha.id, d);
        }
        postadas_ << linha.id;
        idsPostados_.insert(linha.id, Texto(e.Id));
    });
    for (const TeSocialEvento* e : recusados) eventos.Remover(*e);
}

void EnvioLoteESocial::envia(TClassLote& lote, int grupo, int sequencia) {
    // The identifiers of the signed events are written in one transaction,
    // committed before the post (as is the answer after it).
    emTransacao(db_, [&] {
        ConsultasPreparadas preparadas(db_);
        assinaEventos(lote);
    });
    if (comp_.Eventos().Count() == 0) return;
    if (comp_.Configuracoes().Geral().Salvar) comp_.Eventos().SaveToFiles();

    for (int tentativa = 1;; ++tentativa) {
        mmoEnvio_.clear();
        mmoRetorno_.clear();
        lotePostado_ = false;
        QString falha;
        try {
            comp_.Enviar(grupo);
            if (comp_.WebServices().EnvioLote.RetEnvioLote().Status.cdResposta > 0) break;
            falha = QStringLiteral("resposta sem código de retorno");
        } catch (const EDFeTransporteException& e) {
            falha = Texto(e.what());
        }
        log(QStringLiteral("tentativa %1 de %2 sem resposta: %3").arg(tentativa).arg(kTentativasEnvio).arg(falha));
        if (tentativa >= kTentativasEnvio) {
            log(QStringLiteral("nenhuma resposta foi gravada; o lote fica para a próxima passagem"));
            registraFalhaEnvio(tentativa, falha);
            return;
        }
        if (!espera_(kPausaAposFalhaMs, parar_)) {
            LogESocialInfo(empresa_, kEtapa,
                           QStringLiteral("lote %1: parada pedida; o lote fica para a próxima passagem").arg(lote_));
            registraFalhaEnvio(tentativa, falha);
            return;
        }
    }
    emTransacao(db_, [&] {
        ConsultasPreparadas preparadas(db_);
        guardaResposta(lote, sequencia > 0 ? sequencia : maiorSequencia_);
    });
    // Spaces the calls to the web service.
    espera_(kPausaEntreLotesMs, parar_);
}

void EnvioLoteESocial::guardaResposta(TClassLote& lote, int sequencia) {
    TRetEnvioLote& ret = comp_.WebServices().EnvioLote.RetEnvioLote();
    const int codigo = ret.Status.cdResposta;
    if (!mmoEnvio_.trimmed().isEmpty())
        for (int linha : std::as_const(postadas_)) lote.pSalvarXmlRE(lote_, loteDaLinha(linha), {}, {}, {}, {linha});
    mmoProtocolo_ << QStringLiteral("Código Retorno: %1").arg(codigo)
                  << QStringLiteral("Mensagem: ") + Texto(ret.Status.descResposta);

    DadosLote dados;
    dados.codResposta = codigo;
    dados.descResposta = Texto(ret.Status.descResposta);
    dados.protocoloEnvio = Texto(ret.DadosRecLote.Protocolo);
    dados.sequencia = sequencia;
    if (!lote.pAlterarLote(lote_, dados)) log(QStringLiteral("não foi possível gravar o retorno no lote"));

    if (codigo == 201 || codigo == 202) {
        // Received: the rows stay EN and the query pass takes them up; a
        // failure of an earlier send is over.
        lote.pSalvarXmlRE(lote_, {}, TextoDoResumo(mmoProtocolo_) + mmoRetorno_, {}, {}, postadas_);
        apagaFalhaEnvio();
        return;
    }

    log(QStringLiteral("lote recusado com o código %1: %2").arg(codigo).arg(dados.descResposta));
    if (codigo == 401) {
        houveErro_ = true;
        lote.pSalvarXmlRE(lote_, {}, TextoDoResumo(mmoProtocolo_), {}, QStringLiteral("ER"), postadas_);
    } else {
        lote.pSalvarXmlRE(lote_, {}, mmoRetorno_ + QStringLiteral("\r\n") + TextoDoResumo(mmoProtocolo_), {}, {},
                          postadas_);
    }
    int n = 0;
    for (const TOcorrenciasCollectionItem& o : ret.Status.Ocorrencias) {
        mmoProtocolo_ << QStringLiteral("Ocorrencias") << QStringLiteral(" Ocorrencia %1").arg(n++)
                      << QStringLiteral("   Código:%1").arg(o.Codigo)
                      << QStringLiteral("   Descrição: ") + Texto(o.Descricao)
                      << QStringLiteral("   Tipo: %1").arg(o.Tipo)
                      << QStringLiteral("   Localização:") + Texto(o.Localizacao);
    }
    if (n == 0) return;
    // The summary only grows: storing it once, complete, leaves what storing
    // it after every occurrence would.
    const QString resumo = TextoDoResumo(mmoProtocolo_);
    const qsizetype sinal = resumo.indexOf(kSinalFalha);
    if (sinal >= 0) {
        houveErro_ = true;
        lote.pSalvarXmlRE(lote_, resumo.left(sinal), resumo.mid(sinal), {}, QStringLiteral("ER"), postadas_);
    } else {
        lote.pSalvarXmlRE(lote_, {}, mmoRetorno_ + QStringLiteral("\r\n") + resumo, {}, {}, postadas_);
    }
}

void EnvioLoteESocial::registraFalhaEnvio(int tentativas, const QString& motivo) {
    if (postadas_.isEmpty()) return;
    try {
        QString marcadores;
        QVariantList ids;
        for (int id : std::as_const(postadas_)) {
            marcadores += marcadores.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            ids << id;
        }
        // The tries of earlier passes count too.
        int antes = 0;
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select DESCRICAO from FO_ES_RET_LOTE_RETORNO "
                                              "where ID_FO_ES_RET_LOTE_RETORNO in (") +
                                   marcadores + QLatin1Char(')'),
                               ids);
        while (q.next()) antes = std::max(antes, TentativasDaFalha(q.value(0).toString()));
        QVariantList valores{TextoFalhaEnvio(antes + tentativas, QDateTime::currentDateTime(), motivo)};
        valores << ids;
        executarPreparada(db_,
                 QStringLiteral("update FO_ES_RET_LOTE_RETORNO set DESCRICAO = ? where STATUS = 'EN' "
                                "and ID_FO_ES_RET_LOTE_RETORNO in (") +
                     marcadores + QLatin1Char(')'),
                 valores);
    } catch (const ErroBanco& e) {
        log(QStringLiteral("não foi possível registrar a falha do envio: ") + e.mensagem());
    }
}

void EnvioLoteESocial::apagaFalhaEnvio() {
    if (postadas_.isEmpty()) return;
    try {
        QString marcadores;
        QVariantList valores{kPrefixoFalhaEnvio};
        for (int id : std::as_const(postadas_)) {
            marcadores += marcadores.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            valores << id;
        }
        executarPreparada(db_,
                 QStringLiteral("update FO_ES_RET_LOTE_RETORNO set DESCRICAO = null where DESCRICAO starting with ? "
                                "and ID_FO_ES_RET_LOTE_RETORNO in (") +
                     marcadores + QLatin1Char(')'),
                 valores);
    } catch (const ErroBanco& e) {
        log(QStringLiteral("não foi possível apagar a falha do envio anterior: ") + e.mensagem());
    }
}

QString EnvioLoteESocial::loteDaLinha(int linha) const {
    return LoteSoComOEvento(mmoEnvio_, idsPostados_.value(linha));
}

void EnvioLoteESocial::falhaDoLote(TClassLote& lote, const QString& mensagem) {
    houveErro_ = true;
    log(QStringLiteral("erro no envio: ") + mensagem);
    // What failed: the row's part of the batch when it was built, then the
    // message.
    const bool comLote = lotePostado_ && !mmoEnvio_.trimmed().isEmpty();
    emTransacao(db_, [&] {
        ConsultasPreparadas preparadas(db_);
        for (int linha : std::as_const(postadas_)) {
            const QString texto = comLote ? loteDaLinha(linha) + QStringLiteral("\r\n") + mensagem : mensagem;
            const qsizetype sinal = texto.indexOf(kSinalFalha);
            if (sinal >= 0) {
                lote.pSalvarXmlRE(lote_, texto.left(sinal), kPrefixoErroEnvio + texto.mid(sinal), {},
                                  QStringLiteral("ER"), {linha});
            } else {
                lote.pSalvarXmlRE(lote_, texto, kPrefixoErroEnvio + mensagem, {}, QStringLiteral("ER"), {linha});
            }
        }
    });
    mmoEnvio_.clear();
}

}  // namespace zorv::esocial

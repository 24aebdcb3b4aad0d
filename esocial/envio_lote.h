// The send of one batch of the send pass: the events the stages collected in
// the pass's component and recorded as EN rows of one batch are signed and
// validated one by one, posted together, and what happened is stored on the
// batch and on the rows posted.
//
// - An event whose row already holds an identifier (a row posted before
//   whose answer never came) is signed with that identifier again.
// - An event that fails to build, sign or validate leaves the collection;
//   only its row becomes ER (XML_ENVIO the signed text with the validator's
//   report in a comment, XML_ENVIO_RETORNO "401 - Erro ao enviar" and the
//   message) and the rest of the batch goes.
// - A post that brought no usable answer (no connection, TLS, time-out, HTTP
//   status, SOAP fault, no result, an answer that cannot be read) is tried
//   again, at most four times, 20,000 ms apart, always with the same bytes
//   and identifiers, so the government registers an event once even when an
//   answer was lost. After the last failure nothing is stored: the rows stay
//   EN without a protocol and are sent again by a later pass.
// - A fault of the batch itself (signing, schema, an expired certificate)
//   turns every posted row ER.
// - Every store on the batch's rows touches only the rows posted in this
//   send; a scheduled row of the same batch keeps what it has.
// - XML_ENVIO of a posted row is the batch as posted with that row's event
//   alone inside: the envelope, the employer and the transmitter as sent and
//   the event's bytes, so each row shows what went for it (and the batch is
//   not copied whole into every row).
#pragma once

#include "contexto_passagem.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string>
#include <string_view>

namespace zorv::esocial {

class TClassLote;
class TeSocialEvento;
class EeSocialEventoException;
enum class TeSocialEventos;

inline constexpr int kTentativasEnvio = 4;
// A failure report inside a text: what stands before it is what was sent.
inline const QString kSinalFalha = QStringLiteral("<!--Falha ");

// A send that got no usable answer after all its tries leaves, on the rows
// it posted (still EN, without a protocol), in DESCRICAO (the manager's
// "Retorno" box and message line) the tries made so far, over every pass,
// the moment of the last and the reason:
// "Falha no envio: 8 tentativas sem resposta do eSocial, a última em
// 14/12/2026 03:30. <reason> O evento será enviado de novo na próxima
// passagem."
inline const QString kPrefixoFalhaEnvio = QStringLiteral("Falha no envio: ");
QString TextoFalhaEnvio(int tentativas, const QDateTime& quando, const QString& motivo);
// The tries a DESCRICAO of a failed send counts; 0 for any other text.
int TentativasDaFalha(const QString& descricao);

// A query of a received batch that got no answer (a timeout, no
// connection) leaves on its rows still waiting (EN) in DESCRICAO:
// "Falha na consulta: sem resposta do eSocial em 14/12/2026 03:30. <reason>
// O retorno será consultado de novo na próxima passagem."; the next answer
// clears it.
inline const QString kPrefixoFalhaConsulta = QStringLiteral("Falha na consulta: ");
QString TextoFalhaConsulta(const QDateTime& quando, const QString& motivo);

// A summary as stored: every line followed by CR LF.
QString TextoDoResumo(const QStringList& linhas);

// The batch text `lote` with only the event `idEvento` among its events; the
// whole batch when that event is not found in it.
QString LoteSoComOEvento(const QString& lote, const QString& idEvento);

// The report the component writes beside a refused event ("_error.xml"):
// the signed text, CR LF and the validator's full text in a comment ("--"
// written "- -"). Only the message when nothing was signed.
QString TextoErroEvento(const EeSocialEventoException& erro);

class EnvioLoteESocial {
public:
    // `lote` is the batch whose EN rows the collected events were recorded
    // in; `espera` and `parar` are the pass's.
    EnvioLoteESocial(QSqlDatabase db, TeSocialComp& componente, int empresa, int lote, EsperaPassagem espera,
                     const std::atomic_bool& parar);

    // Signs, posts and stores the collected events of `grupo` (1 initial and
    // table events, 2 non-periodic events). `sequencia` is stored as the
    // batch's SEQUENCIA (0: the highest sequence of the events posted).
    // False when an event or the batch ended in an error (their rows are ER).
    // A failure of the bookkeeping itself (ErroBanco) marks nothing and
    // passes on. The component's events are cleared in every case.
    bool pEnviarLote(int grupo, int sequencia = 0);

    // The component's transmission hook: the batch posted and the answer.
    void pRegistrarXml(const std::string& xml, TeSocialEventos tipo);
    // The component's before-signing hook: keeps the signature id and
    // changes nothing, so the component signs as usual.
    void pAntesDeAssinar(std::string& xml, std::string_view elemento, std::string_view idAssinatura,
                         std::string_view namespaces, std::string_view noAssinatura, std::string_view elementoInfo);

    // The rows posted in the last send, and its summary.
    const QList<int>& linhasPostadas() const { return postadas_; }
    const QStringList& resumo() const { return mmoProtocolo_; }

private:
    // An event's EN row in the batch, found by its sequence.
    struct LinhaEvento {
        int id = 0;
        QString idEvento;
    };
    void envia(TClassLote& lote, int grupo, int sequencia);
    void assinaEventos(TClassLote& lote);
    LinhaEvento linhaDoEvento(const TeSocialEvento& evento);
    // The clerk's text of a schema refusal of the event on row `linha`.
    QString MensagemDaRecusa(int linha, const QString& mensagem);
    void falhaDoEvento(TClassLote& lote, const TeSocialEvento& evento, int linha, const QString& xmlEnvio,
                       const QString& mensagem);
    void guardaResposta(TClassLote& lote, int sequencia);
    void falhaDoLote(TClassLote& lote, const QString& mensagem);
    // What a posted row keeps of the batch (see above).
    QString loteDaLinha(int linha) const;
    // The rows posted keep the failure of the last try and the count of all.
    void registraFalhaEnvio(int tentativas, const QString& motivo);
    // A post answered at last: the failure text of earlier tries goes.
    void apagaFalhaEnvio();
    void log(const QString& mensagem) const;

    QSqlDatabase db_;
    TeSocialComp& comp_;
    int empresa_;
    int lote_;
    EsperaPassagem espera_;
    const std::atomic_bool& parar_;

    QString mmoEnvio_;     // the batch posted, or while signing the last signature id
    QString mmoRetorno_;   // the answer
    QStringList mmoProtocolo_;
    QList<int> postadas_;
    QHash<int, QString> idsPostados_;  // row -> the identifier it was signed with
    int maiorSequencia_ = 0;
    bool lotePostado_ = false;  // the batch text was built for a post
    bool houveErro_ = false;
};

}  // namespace zorv::esocial

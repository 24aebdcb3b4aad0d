/*
 * Sends one message over SMTP with libcurl and turns curl's result codes into sentences for the
 * user. EnviaEmail checks the account, the recipients and the attachment files first, then fills a
 * Curl holder with the recipient list, the headers and the MIME parts, and runs the transfer in
 * one blocking call. The helpers ahead of it build header values in their final form. A failed
 * check or a failed transfer reaches the caller as ErroEmail, and the holder's destructor frees
 * the curl objects on that path as well.
 */
#include "email_relatorio.h"

#include "log_folha.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zorv::rel {

QStringList SeparaEnderecos(const QString& lista) {
    QStringList r;
    QSet<QString> vistos;
    QString t = lista;
    t.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString& parte : t.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString e = parte.trimmed();
        // The lower-case form is only the key for spotting repeats; the first spelling is the one
        // kept, in its original order. "Ana; rui, ANA" gives Ana and rui.
        if (e.isEmpty() || vistos.contains(e.toLower())) continue;
        vistos.insert(e.toLower());
        r << e;
    }
    return r;
}

namespace {

// RFC 2047 encoded word when the text is not plain ASCII.
QByteArray cabecalhoCodificado(const QString& s) {
    // Control characters count as non-ASCII here, so a line break inside a subject or name is
    // carried in base64 and cannot end the header line early. "Olá" becomes =?UTF-8?B?T2zDoQ==?=.
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80 || c.unicode() < 0x20) ascii = false;
    if (ascii) return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

QByteArray enderecoComNome(const QString& nome, const QString& endereco) {
    if (nome.trimmed().isEmpty()) return "<" + endereco.toUtf8() + ">";
    QString n = nome;
    // Quotes are dropped from the name because it may be wrapped in quotes below, and an inner one
    // would close the string too soon.
    n.remove(QLatin1Char('"'));
    QByteArray c = cabecalhoCodificado(n);
    // An encoded word is not recognised inside a quoted string, so only a name left as plain text
    // gets the quotes.
    if (!c.startsWith("=?")) c = '"' + c + '"';
    return c + " <" + endereco.toUtf8() + ">";
}

QByteArray dataRfc2822(const QDateTime& agora) {
    // The C locale keeps day and month names in English, as mail headers require, whatever
    // language the program runs in. The sign is written apart from the absolute value: an offset
    // of -210 minutes gives "-", "03" and "30", so -0330.
    const QDateTime local = agora.toLocalTime();
    const int desvio = local.offsetFromUtc() / 60;
    const QString s = QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
                      QStringLiteral("%1%2%3")
                          .arg(desvio < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                          .arg(std::abs(desvio) / 60, 2, 10, QLatin1Char('0'))
                          .arg(std::abs(desvio) % 60, 2, 10, QLatin1Char('0'));
    return s.toLatin1();
}

QByteArray tipoMime(const QString& arquivo) {
    // The type comes from the extension alone, ignoring case; the file is not opened. An unknown
    // or absent extension falls back to plain binary data.
    const QString e = QFileInfo(arquivo).suffix().toLower();
    if (e == QLatin1String("pdf")) return "application/pdf";
    if (e == QLatin1String("xlsx")) return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (e == QLatin1String("csv")) return "text/csv";
    if (e == QLatin1String("rtf")) return "application/rtf";
    if (e == QLatin1String("txt")) return "text/plain";
    return "application/octet-stream";
}

// Owns the curl objects of one send, so that an exception at any point after its creation still
// frees them. It must not be copied, since both copies would free the same pointers.
struct Curl {
    CURL* c = curl_easy_init();
    curl_slist* destinatarios = nullptr;
    curl_slist* cabecalhos = nullptr;
    curl_mime* mime = nullptr;
    ~Curl() {
        if (mime) curl_mime_free(mime);
        curl_slist_free_all(destinatarios);
        curl_slist_free_all(cabecalhos);
        if (c) curl_easy_cleanup(c);
    }
};

}  // namespace

QString MotivoFalhaEmail(int codigo, bool comLogin) {
    switch (static_cast<CURLcode>(codigo)) {
    // With a login the session demands TLS, so this code means the transfer stopped before the
    // credentials were sent; the longer sentence tells the user that and what to change.
    case CURLE_USE_SSL_FAILED:
        return comLogin ? QStringLiteral("O servidor de e-mail não ofereceu conexão segura (STARTTLS). O e-mail não foi "
                                         "enviado para não expor o usuário e a senha na rede; use um servidor com "
                                         "conexão segura ou a porta 465.")
                        : QStringLiteral("O servidor de e-mail recusou a conexão segura (STARTTLS).");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O servidor de e-mail não foi encontrado; verifique o nome do servidor SMTP.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor de e-mail; verifique o servidor, a porta e a rede.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("O servidor de e-mail não respondeu no tempo limite.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor de e-mail recusou o usuário ou a senha.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Não foi possível estabelecer a conexão segura com o servidor de e-mail.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("O certificado do servidor de e-mail não é válido para este endereço.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("A conexão com o servidor de e-mail foi interrompida.");
    // The data curl reads locally during a send comes from the attachment files, hence this
    // wording.
    case CURLE_READ_ERROR:
        return QStringLiteral("Não foi possível ler um dos anexos.");
    default:
        return QStringLiteral("O servidor de e-mail recusou a mensagem ou a comunicação falhou (código %1).").arg(codigo);
    }
}

void EnviaEmail(const ContaEmail& conta, const MensagemEmail& m) {
    // The global setup has to precede the first easy handle, and call_once keeps two threads that
    // send at the same time from both running it.
    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (conta.servidor.trimmed().isEmpty()) throw ErroEmail(QStringLiteral("Servidor de e-mail (SMTP) não informado."));
    if (conta.remetente.trimmed().isEmpty()) throw ErroEmail(QStringLiteral("Endereço do remetente não informado."));
    // Joining and splitting again handles an entry that itself holds several addresses, and
    // removes repeats across entries, not just within one.
    const QStringList para = SeparaEnderecos(m.destinatarios.join(QLatin1Char(';')));
    if (para.isEmpty()) throw ErroEmail(QStringLiteral("Nenhum destinatário informado."));
    for (const Anexo& a : m.anexos)
        if (!QFileInfo::exists(a.arquivo)) throw ErroEmail(QStringLiteral("Anexo não encontrado: %1").arg(a.arquivo));

    Curl k;
    if (!k.c) throw ErroEmail(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    // A port of zero or less means 25. Port 465 selects smtps, where TLS starts with the
    // connection; on other ports the session starts plain and may be upgraded.
    const int porta = conta.porta > 0 ? conta.porta : 25;
    const QByteArray url = (porta == 465 ? QByteArray("smtps://") : QByteArray("smtp://")) + conta.servidor.trimmed().toUtf8() +
                           ':' + QByteArray::number(porta);
    const QByteArray de = '<' + conta.remetente.trimmed().toUtf8() + '>';
    const QByteArray usuario = conta.login.toUtf8(), senha = conta.senha.toUtf8();
    // Starts empty so that, after a failure, the first character tells whether curl wrote a
    // detailed text.
    char erro[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(k.c, CURLOPT_URL, url.constData());
    // A login and password never go over an unencrypted connection: with
    // them, TLS is required (STARTTLS, or implicit on 465); without them,
    // STARTTLS is used when offered.
    curl_easy_setopt(k.c, CURLOPT_USE_SSL,
                     static_cast<long>(conta.login.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!conta.login.isEmpty()) {
        curl_easy_setopt(k.c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(k.c, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(k.c, CURLOPT_MAIL_FROM, de.constData());
    // curl_slist_append copies the string, so the temporary may go, but the handle keeps only the
    // pointer to the list. The list therefore stays in k until the transfer is over.
    for (const QString& p : para) k.destinatarios = curl_slist_append(k.destinatarios, ('<' + p.toUtf8() + '>').constData());
    curl_easy_setopt(k.c, CURLOPT_MAIL_RCPT, k.destinatarios);

    QList<QByteArray> enderecos;
    for (const QString& p : para) enderecos << p.toUtf8();
    // Domain for the Message-ID: what follows the first @ of the sender, or localhost when there
    // is none. The UUID makes the identifier different for each send.
    const QByteArray dominio = conta.remetente.section(QLatin1Char('@'), 1).toUtf8();
    const QList<QByteArray> cabecalhos{
        "Date: " + dataRfc2822(QDateTime::currentDateTime()),
        "From: " + enderecoComNome(conta.nomeRemetente, conta.remetente.trimmed()),
        "To: " + enderecos.join(", "),
        "Subject: " + cabecalhoCodificado(m.assunto),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
            (dominio.isEmpty() ? QByteArray("localhost") : dominio) + '>',
    };
    for (const QByteArray& c : cabecalhos) k.cabecalhos = curl_slist_append(k.cabecalhos, c.constData());
    if (m.confirmacaoLeitura)
        k.cabecalhos = curl_slist_append(k.cabecalhos, ("Disposition-Notification-To: " + de).constData());
    curl_easy_setopt(k.c, CURLOPT_HTTPHEADER, k.cabecalhos);

    k.mime = curl_mime_init(k.c);
    curl_mimepart* texto = curl_mime_addpart(k.mime);
    QString corpo = m.texto;
    // CRLF is first reduced to LF and then every LF is expanded, so mixed input ends up uniform.
    // Expanding directly would turn an existing CRLF into CR CR LF.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray corpoUtf8 = corpo.toUtf8();
    curl_mime_data(texto, corpoUtf8.constData(), static_cast<size_t>(corpoUtf8.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    curl_mime_encoder(texto, "quoted-printable");
    for (const Anexo& a : m.anexos) {
        curl_mimepart* p = curl_mime_addpart(k.mime);
        const QByteArray caminho = a.arquivo.toUtf8();
        const QByteArray nome = (a.nome.isEmpty() ? QFileInfo(a.arquivo).fileName() : a.nome).toUtf8();
        // Only the path is recorded here; curl reads the file while sending, so it must stay in
        // place until curl_easy_perform returns. This call also sets the visible name from the
        // path, which is why curl_mime_filename has to come after it.
        curl_mime_filedata(p, caminho.constData());
        curl_mime_filename(p, nome.constData());
        curl_mime_type(p, tipoMime(a.arquivo).constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(k.c, CURLOPT_MIMEPOST, k.mime);
    // This limit covers the whole transfer, attachments included, so large files on a slow link
    // need a larger tempoLimite. The same value also bounds the connection phase.
    curl_easy_setopt(k.c, CURLOPT_TIMEOUT, static_cast<long>(conta.tempoLimite));
    curl_easy_setopt(k.c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(conta.tempoLimite));
    // Keeps curl from using signals for its timeouts, which would be unsuitable in a program with
    // several threads.
    curl_easy_setopt(k.c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(k.c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode r = curl_easy_perform(k.c);
    if (r != CURLE_OK) {
        // The clerk reads the reason; curl's own text goes to the log.
        qCWarning(lcFolha).noquote() << "SMTP" << QString::fromUtf8(url) << int(r)
                                     << QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(r)).trimmed();
        throw ErroEmail(QStringLiteral("Erro ao enviar o e-mail: %1").arg(MotivoFalhaEmail(r, !conta.login.isEmpty())));
    }
}

}  // namespace zorv::rel

#include "transferencia_ftp.h"

#include "log_folha.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace zorv {

namespace {

CURL* handle(void* p) { return static_cast<CURL*>(p); }

// The reason of a failed transfer in words; the server's own reply when it
// refused the command.
QString motivo(CURLcode c, const QString& respostaServidor, const QString& arquivo) {
    switch (c) {
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_LOGIN_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_USE_REST:
        if (!respostaServidor.isEmpty()) return respostaServidor;
        if (c == CURLE_LOGIN_DENIED) return QStringLiteral("O servidor recusou o usuário ou a senha.");
        return QStringLiteral("O servidor recusou o arquivo.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O endereço do servidor não foi encontrado.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("O servidor não aceitou a conexão.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("O servidor não respondeu a tempo.");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("A transferência foi interrompida antes do fim.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("A transferência foi cancelada.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("A conexão com o servidor caiu durante a transferência.");
    default:
        if (!respostaServidor.isEmpty()) return respostaServidor;
        return QStringLiteral("Falha na transferência (código %1).").arg(static_cast<int>(c));
    }
}

// The replies of a size query are not wanted anywhere.
size_t descarta(char*, size_t tamanho, size_t n, void*) { return tamanho * n; }

size_t gravaArquivo(char* dados, size_t tamanho, size_t n, void* arquivo) {
    auto* f = static_cast<QSaveFile*>(arquivo);
    const qint64 total = static_cast<qint64>(tamanho * n);
    return f->write(dados, total) == total ? tamanho * n : 0;
}

}  // namespace

struct GanchosCurl {
    static int progresso(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* t = static_cast<TransferenciaFtp*>(p);
        if (t->transferindo_) {
            if (!t->iniciou_ && (dltotal > 0 || dlnow > 0)) {
                t->iniciou_ = true;
                if (t->eventos.inicio) t->eventos.inicio(dltotal);
            }
            if (t->iniciou_ && dlnow != t->ultimo_) {
                t->ultimo_ = dlnow;
                if (t->eventos.progresso) t->eventos.progresso(dlnow);
            }
        }
        // The window's events: a press of the button may ask to stop.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        return t->abortar_ ? 1 : 0;
    }

    // Keeps the server's last refusal (a reply of code 4xx or 5xx).
    static int depura(CURL*, curl_infotype tipo, char* dados, size_t n, void* p) {
        if (tipo != CURLINFO_HEADER_IN) return 0;
        auto* t = static_cast<TransferenciaFtp*>(p);
        const QString linha = QString::fromUtf8(dados, static_cast<qsizetype>(n)).trimmed();
        if (linha.size() >= 3 && (linha[0] == QLatin1Char('4') || linha[0] == QLatin1Char('5')) && linha[1].isDigit() &&
            linha[2].isDigit())
            t->respostaErro_ = linha;
        return 0;
    }
};

TransferenciaFtp::TransferenciaFtp() {
    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TransferenciaFtp::~TransferenciaFtp() { fechaConexao(); }

void TransferenciaFtp::DefineConta(const QString& host, const QString& usuario, const QString& senha) {
    host_ = host.trimmed();
    // A setting written as an address ("ftp://name/") names the same host.
    if (host_.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) host_ = host_.mid(6);
    while (host_.endsWith(QLatin1Char('/'))) host_.chop(1);
    usuario_ = usuario;
    senha_ = senha;
}

void TransferenciaFtp::status(const QString& texto) {
    if (eventos.status) eventos.status(texto);
}

QString TransferenciaFtp::url(const QString& caminho) const {
    // The path goes as it is (".." included) and relative to the login
    // folder; each part is escaped.
    QStringList partes;
    for (const QString& p : caminho.split(QLatin1Char('/'))) partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
    return QStringLiteral("ftp://") + host_ + QLatin1Char('/') + partes.join(QLatin1Char('/'));
}

QString TransferenciaFtp::caminhoArquivo(const QString& arquivo) const {
    QString p = pasta_;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p + arquivo;
}

bool TransferenciaFtp::executa(const QString& caminho, Modo modo, void* saida, const QString& arquivo) {
    if (!curl_) curl_ = curl_easy_init();
    if (!curl_) {
        erro_ = QStringLiteral("Não foi possível iniciar a transferência.");
        return false;
    }
    CURL* c = handle(curl_);
    // The connection of the handle survives the reset.
    curl_easy_reset(c);
    const QByteArray u = url(caminho).toUtf8();
    const QByteArray usuario = usuario_.toUtf8(), senha = senha_.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(tempoLimiteConexaoSeg));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &GanchosCurl::progresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &GanchosCurl::depura);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    if (modo == Modo::Download) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &gravaArquivo);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, saida);
    } else {
        // The size query's "headers" reach the body callback too.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &descarta);
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &descarta);
    respostaErro_.clear();
    executando_ = true;
    const CURLcode r = curl_easy_perform(c);
    executando_ = false;
    // Stopped by Aborta, or by Desconecta while it ran: the user's wish wins
    // even over a command that ended meanwhile.
    const bool parado = (abortar_ && r == CURLE_ABORTED_BY_CALLBACK) || desconectarAoFim_;
    abortar_ = false;
    bool ok = r == CURLE_OK && !parado;
    if (ok && modo == Modo::Tamanho) {
        curl_off_t t = -1;
        curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t);
        *static_cast<qint64*>(saida) = t;
    }
    if (parado) {
        cancelado_ = true;
        erro_ = motivo(CURLE_ABORTED_BY_CALLBACK, QString(), arquivo);
    } else if (!ok) {
        erro_ = motivo(r, respostaErro_, arquivo);
        qCWarning(lcFolha).noquote() << "FTP" << caminho << ":" << curl_easy_strerror(r) << respostaErro_;
    }
    if (desconectarAoFim_) {
        // Asked while the command ran: closed now that it has returned.
        desconectarAoFim_ = false;
        fechaConexao();
        status(QStringLiteral("Desconectado."));
    }
    return ok;
}

bool TransferenciaFtp::Conecta() {
    erro_.clear();
    if (conectado_) return true;
    if (host_.isEmpty()) {
        erro_ = QStringLiteral("O servidor de atualização não está configurado.");
        return false;
    }
    desconectarAoFim_ = cancelado_ = false;
    pasta_.clear();
    status(QStringLiteral("Conectando a %1...").arg(host_));
    if (!executa(QString(), Modo::Login, nullptr, QString())) {
        fechaConexao();
        status(QStringLiteral("Sem conexão."));
        return false;
    }
    conectado_ = true;
    status(QStringLiteral("Conectado a %1.").arg(host_));
    return true;
}

void TransferenciaFtp::fechaConexao() {
    // Cleaning the handle up sends QUIT on its open connection.
    if (curl_) curl_easy_cleanup(handle(curl_));
    curl_ = nullptr;
    conectado_ = false;
}

void TransferenciaFtp::Desconecta() {
    if (executando_) {
        abortar_ = true;
        desconectarAoFim_ = true;
        return;
    }
    const bool estava = conectado_;
    fechaConexao();
    if (estava) status(QStringLiteral("Desconectado."));
}

void TransferenciaFtp::Aborta() {
    if (executando_) abortar_ = true;
}

bool TransferenciaFtp::MudaPasta(const QString& pasta) {
    erro_.clear();
    if (!conectado_) {
        erro_ = QStringLiteral("Sem conexão com o servidor.");
        return false;
    }
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    if (!executa(p, Modo::Pasta, nullptr, pasta)) return false;
    pasta_ = pasta;
    return true;
}

qint64 TransferenciaFtp::Tamanho(const QString& arquivo) {
    erro_.clear();
    if (!conectado_) {
        erro_ = QStringLiteral("Sem conexão com o servidor.");
        return -1;
    }
    qint64 t = -1;
    if (!executa(caminhoArquivo(arquivo), Modo::Tamanho, &t, arquivo)) return -1;
    return t;
}

bool TransferenciaFtp::Baixa(const QString& arquivo, const QString& destino) {
    erro_.clear();
    if (!conectado_) {
        erro_ = QStringLiteral("Sem conexão com o servidor.");
        return false;
    }
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) {
        erro_ = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, f.errorString());
        return false;
    }
    transferindo_ = true;
    iniciou_ = false;
    ultimo_ = -1;
    status(QStringLiteral("Baixando %1...").arg(arquivo));
    bool ok = executa(caminhoArquivo(arquivo), Modo::Download, &f, destino);
    transferindo_ = false;
    if (eventos.fim) eventos.fim();
    if (ok && !f.commit()) {
        erro_ = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, f.errorString());
        ok = false;
    }
    if (!ok) f.cancelWriting();
    if (conectado_)
        status(ok ? QStringLiteral("%1 recebido.").arg(arquivo) : QStringLiteral("Falha ao receber %1.").arg(arquivo));
    return ok;
}

// ---- Progress ---------------------------------------------------------------

QString TextoTempoRestante(qint64 maximo, qint64 bytes, double velocidadeKBs) {
    if (velocidadeKBs <= 0) return QString();
    const double resto = static_cast<double>(std::max<qint64>(0, maximo - bytes)) / 1024.0 / velocidadeKBs;
    const qint64 s = static_cast<qint64>(std::trunc(resto));
    return QStringLiteral("Tempo restante: ") + QString::asprintf("%2d:%2d:%2d", static_cast<int>(s / 3600),
                                                                  static_cast<int>(s % 3600 / 60), static_cast<int>(s % 60));
}

QString TextoVelocidade(double velocidadeKBs) {
    // The Brazilian decimal comma.
    return QString::number(velocidadeKBs, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" KB/s");
}

void ProgressoTransferencia::Inicio(qint64 anunciado) {
    relogio_.start();
    maximo_ = anunciado > 0 ? anunciado : bytesATransferir;
    posicao_ = 0;
    velocidade_ = 0;
    if (barra) barra(maximo_, 0);
}

void ProgressoTransferencia::Progresso(qint64 bytes) {
    Progresso(bytes, relogio_.isValid() ? relogio_.elapsed() : 0);
}

void ProgressoTransferencia::Progresso(qint64 bytes, qint64 decorridoMs) {
    if (decorridoMs > 0) velocidade_ = static_cast<double>(bytes) / 1024.0 / (static_cast<double>(decorridoMs) / 1000.0);
    posicao_ = bytes;
    if (bytes > maximo_) maximo_ = bytes;
    if (painel) {
        painel(0, TextoTempoRestante(maximo_, bytes, velocidade_));
        painel(1, TextoVelocidade(velocidade_));
    }
    if (barra) barra(maximo_, bytes);
}

void ProgressoTransferencia::Fim() {
    if (painel) {
        painel(0, QString());
        painel(1, QString());
    }
    bytesATransferir = 0;
    posicao_ = 0;
    velocidade_ = 0;
    relogio_.invalidate();
    if (barra) barra(maximo_, 0);
}

void ProgressoTransferencia::Liga(TransferenciaFtp& ftp) {
    ftp.eventos.inicio = [this](qint64 a) { Inicio(a); };
    ftp.eventos.progresso = [this](qint64 b) { Progresso(b); };
    ftp.eventos.fim = [this] { Fim(); };
}

}  // namespace zorv

#include "servico_cep_web.h"

#include "log_folha.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zorv {

namespace {

size_t recebe(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
    return tamanho * n;
}

EnderecoCep leEndereco(const QJsonObject& o) {
    EnderecoCep e;
    e.logradouro = o.value(QStringLiteral("logradouro")).toString();
    e.complemento = o.value(QStringLiteral("complemento")).toString();
    e.bairro = o.value(QStringLiteral("bairro")).toString();
    e.municipio = o.value(QStringLiteral("localidade")).toString();
    e.uf = o.value(QStringLiteral("uf")).toString();
    e.cep = o.value(QStringLiteral("cep")).toString().remove(QLatin1Char('-'));
    return e;
}

bool ehErro(const QJsonObject& o) {
    const QJsonValue v = o.value(QStringLiteral("erro"));
    return v.toBool() || v.toString() == QStringLiteral("true");
}

}  // namespace

ServicoCepWeb::ServicoCepWeb(QString endereco, int segundos)
    : endereco_(std::move(endereco)), segundos_(segundos) {}

std::vector<EnderecoCep> ServicoCepWeb::LeResposta(const QByteArray& json) {
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw ErroServicoCep(QStringLiteral("Resposta inválida do serviço de CEP."));
    std::vector<EnderecoCep> r;
    if (d.isArray()) {
        for (const QJsonValue& v : d.array())
            if (v.isObject() && !ehErro(v.toObject())) r.push_back(leEndereco(v.toObject()));
    } else if (d.isObject()) {
        if (!ehErro(d.object())) r.push_back(leEndereco(d.object()));
    } else {
        throw ErroServicoCep(QStringLiteral("Resposta inválida do serviço de CEP."));
    }
    return r;
}

namespace {

// The reason of a failed transfer in words the clerk reads (libcurl's own
// text goes to the log).
QString MotivoFalha(CURLcode r) {
    QString motivo;
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        motivo = QStringLiteral("o endereço do serviço não foi encontrado; verifique a conexão com a internet");
        break;
    case CURLE_COULDNT_CONNECT:
        motivo = QStringLiteral("o serviço não aceitou a conexão; verifique a conexão com a internet");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        motivo = QStringLiteral("o serviço não respondeu a tempo; tente novamente");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        motivo = QStringLiteral("a conexão segura com o serviço falhou");
        break;
    default:
        motivo = QStringLiteral("falha de comunicação com o serviço");
        break;
    }
    return motivo + QLatin1Char('.');
}

}  // namespace

std::vector<EnderecoCep> ServicoCepWeb::Busca(const QString& cep) {
    if (cep.size() != 8) return {};
    if (endereco_.isEmpty()) throw ErroServicoCep(QStringLiteral("Endereço do serviço de CEP não configurado."));
    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) throw ErroServicoCep(QStringLiteral("Não foi possível iniciar a consulta de CEP."));
    const QByteArray url = (endereco_.contains(QStringLiteral("%1")) ? endereco_.arg(cep) : endereco_ + cep).toUtf8();
    QByteArray resposta;
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(segundos_));
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &recebe);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &resposta);
    const CURLcode r = curl_easy_perform(c.get());
    if (r != CURLE_OK) {
        qCWarning(lcFolha).noquote() << "Serviço de CEP" << QString::fromUtf8(url) << ":" << curl_easy_strerror(r);
        throw ErroServicoCep(MotivoFalha(r));
    }
    long status = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status == 400 || status == 404) return {};
    if (status != 200) throw ErroServicoCep(QStringLiteral("O serviço de CEP respondeu %1.").arg(status));
    return LeResposta(resposta);
}

}  // namespace zorv

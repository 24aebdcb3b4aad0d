#include "dm_mysql.h"

#include "log_folha.h"

#include <mysql.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zorv {

namespace {

// The value of one bound parameter, kept alive while the statement runs.
struct ValorLigado {
    QByteArray texto;
    long long inteiro = 0;
    double real = 0;
    unsigned long tamanho = 0;
    char nulo = 0;
};

void ligaParametro(MYSQL_BIND& b, ValorLigado& v, const QVariant& valor) {
    std::memset(&b, 0, sizeof b);
    if (valor.isNull()) {
        v.nulo = 1;
        b.buffer_type = MYSQL_TYPE_NULL;
        b.is_null = reinterpret_cast<decltype(b.is_null)>(&v.nulo);
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
        v.inteiro = valor.toLongLong();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &v.inteiro;
        return;
    case QMetaType::Double:
        v.real = valor.toDouble();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &v.real;
        return;
    default:
        v.texto = valor.toString().toUtf8();
        v.tamanho = static_cast<unsigned long>(v.texto.size());
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = v.texto.data();
        b.buffer_length = v.tamanho;
        b.length = &v.tamanho;
        return;
    }
}

struct FechaStmt {
    void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};

}  // namespace

TdmMySql::TdmMySql(ParametrosMySql p) : parametros_(std::move(p)) {}

TdmMySql::~TdmMySql() { Desconecta(); }

bool TdmMySql::Conecta() {
    Desconecta();
    erro_.clear();
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        erro_ = QStringLiteral("sem memória para a conexão");
        qCWarning(lcFolha).noquote() << "Servidor de versões:" << erro_;
        return false;
    }
    const unsigned int limite = static_cast<unsigned int>(std::max(1, parametros_.tempoLimiteSeg));
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &limite);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &limite);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &limite);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!parametros_.arquivoCA.isEmpty()) {
        // The password and the scripts (run as SYSDBA) travel on this
        // connection: no plain fallback, no certificate of anyone else.
        const QByteArray ca = QFile::encodeName(parametros_.arquivoCA);
        const my_bool sim = 1;
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &sim);
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
    }

    QString host = parametros_.host.trimmed();
    unsigned int porta = 0;
    const int doisPontos = host.lastIndexOf(QLatin1Char(':'));
    if (doisPontos > 0) {
        bool ok = false;
        const uint p = host.mid(doisPontos + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536) {
            porta = p;
            host.truncate(doisPontos);
        }
    }
    const QByteArray h = host.toUtf8(), u = parametros_.usuario.toUtf8(), s = parametros_.senha.toUtf8(),
                     b = parametros_.base.toUtf8();
    if (!mysql_real_connect(m, h.constData(), u.constData(), s.constData(), b.isEmpty() ? nullptr : b.constData(),
                            porta, nullptr, 0)) {
        erro_ = QString::fromUtf8(mysql_error(m));
        qCWarning(lcFolha).noquote() << "Servidor de versões: sem conexão com" << parametros_.host << "-" << erro_;
        mysql_close(m);
        return false;
    }
    con_ = m;
    return true;
}

QString TdmMySql::cifraTls() const {
    const char* c = con_ ? mysql_get_ssl_cipher(con_) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

void TdmMySql::Desconecta() {
    fecha();
    if (con_) {
        mysql_close(con_);
        con_ = nullptr;
    }
}

void TdmMySql::fecha() {
    aberto_ = false;
    linhas_.clear();
}

QString TdmMySql::campo(int i) const {
    if (linhas_.empty() || i < 0 || i >= static_cast<int>(linhas_.front().size())) return {};
    return linhas_.front()[i].value_or(QString());
}

QString TdmMySql::xMySqlAuxiliar(const QString& comando, const QVariantList& valores, bool retornaCampo) {
    fecha();
    if (comando == QLatin1String("CLOSE")) return {};
    const bool abre = comando.contains(QLatin1String("SELECT"));
    if (!executa(comando, valores, abre)) {
        fecha();
        return {};
    }
    return abre && retornaCampo ? campo(0) : QString();
}

bool TdmMySql::executa(const QString& comando, const QVariantList& valores, bool abre) {
    auto falha = [&](const QString& texto) {
        qCWarning(lcFolha).noquote() << "Servidor de versões:" << texto << "-" << comando.left(200);
        return false;
    };
    if (!con_) return falha(QStringLiteral("sem conexão"));
    std::unique_ptr<MYSQL_STMT, FechaStmt> st(mysql_stmt_init(con_));
    if (!st) return falha(QString::fromUtf8(mysql_error(con_)));
    const QByteArray sql = comando.toUtf8();
    if (mysql_stmt_prepare(st.get(), sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
    const unsigned long esperados = mysql_stmt_param_count(st.get());
    if (esperados != static_cast<unsigned long>(valores.size()))
        return falha(QStringLiteral("%1 valores para %2 parâmetros").arg(valores.size()).arg(esperados));
    std::vector<ValorLigado> guardados(valores.size());
    std::vector<MYSQL_BIND> ligacoes(valores.size());
    for (int i = 0; i < valores.size(); ++i) ligaParametro(ligacoes[i], guardados[i], valores[i]);
    if (!ligacoes.empty() && mysql_stmt_bind_param(st.get(), ligacoes.data()))
        return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
    if (mysql_stmt_execute(st.get()) != 0) return falha(QString::fromUtf8(mysql_stmt_error(st.get())));

    const unsigned int colunas = mysql_stmt_field_count(st.get());
    if (!abre || colunas == 0) {
        // A command run as a statement: whatever rows it gave are dropped.
        if (colunas > 0) mysql_stmt_store_result(st.get());
        return true;
    }
    if (mysql_stmt_store_result(st.get()) != 0) return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
    // Every column fetched as text: a first pass gives the lengths, then each
    // column is read whole.
    std::vector<MYSQL_BIND> res(colunas);
    std::vector<unsigned long> tamanhos(colunas);
    std::vector<char> nulos(colunas);
    for (unsigned int c = 0; c < colunas; ++c) {
        std::memset(&res[c], 0, sizeof(MYSQL_BIND));
        res[c].buffer_type = MYSQL_TYPE_STRING;
        res[c].length = &tamanhos[c];
        res[c].is_null = reinterpret_cast<decltype(res[c].is_null)>(&nulos[c]);
    }
    if (mysql_stmt_bind_result(st.get(), res.data())) return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
    for (;;) {
        const int r = mysql_stmt_fetch(st.get());
        if (r == MYSQL_NO_DATA) break;
        if (r == 1) return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
        Linha linha(colunas);
        for (unsigned int c = 0; c < colunas; ++c) {
            if (nulos[c]) continue;
            QByteArray valor(static_cast<qsizetype>(tamanhos[c]), '\0');
            if (tamanhos[c] > 0) {
                MYSQL_BIND b;
                std::memset(&b, 0, sizeof b);
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = valor.data();
                b.buffer_length = tamanhos[c];
                if (mysql_stmt_fetch_column(st.get(), &b, c, 0) != 0)
                    return falha(QString::fromUtf8(mysql_stmt_error(st.get())));
            }
            linha[c] = QString::fromUtf8(valor);
        }
        linhas_.push_back(std::move(linha));
    }
    aberto_ = true;
    return true;
}

}  // namespace zorv

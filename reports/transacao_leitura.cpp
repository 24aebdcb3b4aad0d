#include "transacao_leitura.h"
#include "executor_script.h"

#include "banco.h"
#include "formatos.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <cstring>
#include <memory>
#include <vector>

namespace zorv {

namespace {

constexpr short kCharsetUtf8 = 4;
constexpr short kCharsetOctets = 1;

QString textoStatus(const ISC_STATUS* status) { return QString::fromStdString(TextoStatusFirebird(status, " - ")); }

struct LiberaSqlda {
    void operator()(XSQLDA* d) const { std::free(d); }
};
using Sqlda = std::unique_ptr<XSQLDA, LiberaSqlda>;

Sqlda novoSqlda(short n) {
    const short m = n > 0 ? n : 1;
    Sqlda d(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(m))));
    d->version = SQLDA_VERSION1;
    d->sqln = m;
    return d;
}

// The exact text of a scaled integer ("-12.30" for -1230 at scale -2).
QString textoEscalado(qlonglong valor, short escala) {
    const bool negativo = valor < 0;
    QString digitos = QString::number(negativo ? -static_cast<qulonglong>(valor) : static_cast<qulonglong>(valor));
    const int casas = -escala;
    if (casas > 0) {
        if (digitos.size() <= casas) digitos = QString(casas - digitos.size() + 1, QLatin1Char('0')) + digitos;
        digitos.insert(digitos.size() - casas, QLatin1Char('.'));
    } else if (casas < 0) {
        digitos += QString(-casas, QLatin1Char('0'));
    }
    return negativo ? QLatin1Char('-') + digitos : digitos;
}

QMetaType tipoDe(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QMetaType(QMetaType::QString);
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType(v.sqlscale < 0 ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(v.sqlscale < 0 ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType(QMetaType::Double);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType();
    }
}

QTime horaDe(ISC_TIME t) {
    tm h{};
    isc_decode_sql_time(&t, &h);
    return QTime(h.tm_hour, h.tm_min, h.tm_sec, static_cast<int>((t % 10000) / 10));
}

ISC_TIME horaIsc(const QTime& t) {
    return static_cast<ISC_TIME>(((t.hour() * 60 + t.minute()) * 60 + t.second()) * 10000 + t.msec() * 10);
}

ISC_DATE dataIsc(const QDate& d) {
    tm t{};
    t.tm_year = d.year() - 1900;
    t.tm_mon = d.month() - 1;
    t.tm_mday = d.day();
    ISC_DATE r = 0;
    isc_encode_sql_date(&t, &r);
    return r;
}

QDate dataDe(ISC_DATE d) {
    tm t{};
    isc_decode_sql_date(&d, &t);
    return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

// A statement of the client library in a transaction it does not own.
class ResultadoIsc : public QSqlResult {
public:
    ResultadoIsc(const QSqlDriver* driver, isc_db_handle banco, isc_tr_handle transacao)
        : QSqlResult(driver), banco_(banco), transacao_(transacao) {}
    ~ResultadoIsc() override { libera(); }

    QVariant handle() const override { return stmt_ ? QVariant::fromValue(stmt_) : QVariant(); }

protected:
    bool reset(const QString& sql) override { return prepare(sql) && exec(); }

    bool prepare(const QString& sql) override {
        libera();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        setQuery(sql);
        ISC_STATUS_ARRAY st{};
        if (isc_dsql_allocate_statement(st, &banco_, &stmt_)) return falha(st, QSqlError::StatementError);
        saida_ = novoSqlda(1);
        const QByteArray texto = sql.toUtf8();
        if (isc_dsql_prepare(st, &transacao_, &stmt_, 0, texto.constData(), SQL_DIALECT_V6, saida_.get()))
            return falha(st, QSqlError::StatementError);
        if (saida_->sqld > saida_->sqln) {
            saida_ = novoSqlda(saida_->sqld);
            if (isc_dsql_describe(st, &stmt_, SQL_DIALECT_V6, saida_.get())) return falha(st, QSqlError::StatementError);
        }
        entrada_ = novoSqlda(1);
        if (isc_dsql_describe_bind(st, &stmt_, SQL_DIALECT_V6, entrada_.get())) return falha(st, QSqlError::StatementError);
        if (entrada_->sqld > entrada_->sqln) {
            entrada_ = novoSqlda(entrada_->sqld);
            if (isc_dsql_describe_bind(st, &stmt_, SQL_DIALECT_V6, entrada_.get()))
                return falha(st, QSqlError::StatementError);
        }
        tipo_ = tipoComando();
        // The output buffers, as the engine described them.
        buffers_.assign(static_cast<size_t>(saida_->sqld), {});
        nulos_.assign(static_cast<size_t>(saida_->sqld), 0);
        registro_ = QSqlRecord();
        for (short i = 0; i < saida_->sqld; ++i) {
            XSQLVAR& v = saida_->sqlvar[i];
            const int tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
            buffers_[static_cast<size_t>(i)] = QByteArray(std::max(tamanho, 1) + 8, '\0');
            v.sqldata = buffers_[static_cast<size_t>(i)].data();
            v.sqltype = static_cast<short>(v.sqltype | 1);
            v.sqlind = &nulos_[static_cast<size_t>(i)];
            QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length), tipoDe(v));
            f.setSqlType(v.sqltype & ~1);
            f.setLength(v.sqllen);
            f.setPrecision(std::abs(v.sqlscale));
            registro_.append(f);
        }
        return true;
    }

    bool exec() override {
        if (!stmt_) return false;
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        fechaCursor();
        linha_.clear();
        pendente_ = false;
        std::vector<QByteArray> dados;
        std::vector<short> nulos(static_cast<size_t>(entrada_->sqld), 0);
        const QList<QVariant> valores = boundValues();
        dados.reserve(static_cast<size_t>(entrada_->sqld));
        for (short i = 0; i < entrada_->sqld; ++i)
            vincula(entrada_->sqlvar[i], i < valores.size() ? valores[i] : QVariant(), dados,
                    nulos[static_cast<size_t>(i)]);
        ISC_STATUS_ARRAY st{};
        XSQLDA* entrada = entrada_->sqld > 0 ? entrada_.get() : nullptr;
        if (tipo_ == isc_info_sql_stmt_select) {
            if (isc_dsql_execute(st, &transacao_, &stmt_, SQL_DIALECT_V6, entrada)) return falha(st, QSqlError::StatementError);
            cursorAberto_ = true;
        } else {
            // An executed procedure hands its one row (if it has outputs) at once.
            XSQLDA* saida = saida_->sqld > 0 ? saida_.get() : nullptr;
            if (isc_dsql_execute2(st, &transacao_, &stmt_, SQL_DIALECT_V6, entrada, saida))
                return falha(st, QSqlError::StatementError);
            if (saida) {
                if (!leLinha()) return false;
                pendente_ = true;
            }
        }
        setSelect(saida_->sqld > 0);
        setActive(true);
        return true;
    }

    bool fetch(int i) override {
        if (!isActive() || !isSelect() || i != at() + 1) return false;
        if (cursorAberto_) {
            ISC_STATUS_ARRAY st{};
            const ISC_STATUS r = isc_dsql_fetch(st, &stmt_, SQL_DIALECT_V6, saida_.get());
            if (r == 100) {
                fechaCursor();
                return false;
            }
            if (r) {
                fechaCursor();
                return falha(st, QSqlError::StatementError);
            }
            if (!leLinha()) return false;
        } else if (pendente_) {
            pendente_ = false;
        } else {
            return false;
        }
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetch(0); }
    bool fetchLast() override { return false; }
    QVariant data(int i) override { return i >= 0 && i < linha_.size() ? linha_[i] : QVariant(); }
    bool isNull(int i) override { return data(i).isNull(); }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return isActive() ? registro_ : QSqlRecord(); }

private:
    bool falha(const ISC_STATUS* st, QSqlError::ErrorType tipo) {
        const QString texto = textoStatus(st);
        setLastError(QSqlError(QString(), texto, tipo, QString::number(isc_sqlcode(st))));
        return false;
    }

    int tipoComando() {
        ISC_STATUS_ARRAY st{};
        char pedido[] = {isc_info_sql_stmt_type};
        char resposta[16] = {};
        if (isc_dsql_sql_info(st, &stmt_, sizeof pedido, pedido, sizeof resposta, resposta) ||
            resposta[0] != isc_info_sql_stmt_type)
            return 0;
        const short n = static_cast<short>(isc_vax_integer(resposta + 1, 2));
        return static_cast<int>(isc_vax_integer(resposta + 3, n));
    }

    // Sets a parameter to the value's own type; the engine converts it to
    // the parameter's.
    static void vincula(XSQLVAR& v, const QVariant& valor, std::vector<QByteArray>& dados, short& nulo) {
        v.sqlind = &nulo;
        v.sqlscale = 0;
        QByteArray b;
        const auto texto = [&](const QByteArray& t, short charset) {
            v.sqltype = SQL_VARYING + 1;
            v.sqlsubtype = charset;
            b.resize(t.size() + 2);
            const auto n = static_cast<unsigned short>(t.size());
            std::memcpy(b.data(), &n, 2);
            std::memcpy(b.data() + 2, t.constData(), static_cast<size_t>(t.size()));
            v.sqllen = static_cast<short>(t.size());
        };
        const auto bruto = [&](short tipo, const void* p, size_t n) {
            v.sqltype = static_cast<short>(tipo + 1);
            b = QByteArray(static_cast<const char*>(p), static_cast<qsizetype>(n));
            v.sqllen = static_cast<short>(n);
        };
        if (!valor.isValid() || valor.isNull()) {
            nulo = -1;
            bruto(SQL_LONG, "\0\0\0\0", 4);
        } else if (rel::ehDecimal(valor)) {
            const rel::Decimal d = rel::decimalDe(valor);
            texto(QByteArray::fromStdString(d.valor.texto(d.casas)), kCharsetUtf8);
        } else {
            switch (valor.typeId()) {
            case QMetaType::Bool:
                if ((v.sqltype & ~1) == SQL_BOOLEAN) {
                    const char c = valor.toBool() ? 1 : 0;
                    bruto(SQL_BOOLEAN, &c, 1);
                } else {
                    const ISC_INT64 n = valor.toBool() ? 1 : 0;
                    bruto(SQL_INT64, &n, sizeof n);
                }
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort: {
                const ISC_INT64 n = valor.toLongLong();
                bruto(SQL_INT64, &n, sizeof n);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                const double d = valor.toDouble();
                bruto(SQL_DOUBLE, &d, sizeof d);
                break;
            }
            case QMetaType::QDate: {
                const ISC_DATE d = dataIsc(valor.toDate());
                bruto(SQL_TYPE_DATE, &d, sizeof d);
                break;
            }
            case QMetaType::QTime: {
                const ISC_TIME t = horaIsc(valor.toTime());
                bruto(SQL_TYPE_TIME, &t, sizeof t);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = valor.toDateTime();
                const ISC_TIMESTAMP ts{dataIsc(dt.date()), horaIsc(dt.time())};
                bruto(SQL_TIMESTAMP, &ts, sizeof ts);
                break;
            }
            case QMetaType::QByteArray:
                texto(valor.toByteArray(), kCharsetOctets);
                break;
            default:
                texto(valor.toString().toUtf8(), kCharsetUtf8);
                break;
            }
        }
        dados.push_back(b);
        v.sqldata = dados.back().data();
    }

    // The current row of the output buffers as values.
    bool leLinha() {
        linha_.clear();
        for (short i = 0; i < saida_->sqld; ++i) {
            const XSQLVAR& v = saida_->sqlvar[i];
            if (*v.sqlind < 0) {
                linha_ << QVariant(tipoDe(v));
                continue;
            }
            const char* p = v.sqldata;
            QVariant r;
            switch (v.sqltype & ~1) {
            case SQL_TEXT:
                r = QString::fromUtf8(p, v.sqllen);
                break;
            case SQL_VARYING: {
                unsigned short n = 0;
                std::memcpy(&n, p, 2);
                r = QString::fromUtf8(p + 2, n);
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                qlonglong n = 0;
                if ((v.sqltype & ~1) == SQL_SHORT) {
                    short s = 0;
                    std::memcpy(&s, p, sizeof s);
                    n = s;
                } else if ((v.sqltype & ~1) == SQL_LONG) {
                    ISC_LONG l = 0;
                    std::memcpy(&l, p, sizeof l);
                    n = l;
                } else {
                    ISC_INT64 l = 0;
                    std::memcpy(&l, p, sizeof l);
                    n = l;
                }
                if (v.sqlscale < 0) r = textoEscalado(n, v.sqlscale);
                else if ((v.sqltype & ~1) == SQL_INT64) r = n;
                else r = static_cast<int>(n);
                break;
            }
            case SQL_FLOAT: {
                float f = 0;
                std::memcpy(&f, p, sizeof f);
                r = static_cast<double>(f);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double d = 0;
                std::memcpy(&d, p, sizeof d);
                r = d;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE d = 0;
                std::memcpy(&d, p, sizeof d);
                r = dataDe(d);
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME t = 0;
                std::memcpy(&t, p, sizeof t);
                r = horaDe(t);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts{};
                std::memcpy(&ts, p, sizeof ts);
                r = QDateTime(dataDe(ts.timestamp_date), horaDe(ts.timestamp_time));
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id{};
                std::memcpy(&id, p, sizeof id);
                QByteArray conteudo;
                if (!leBlob(id, conteudo)) return false;
                r = conteudo;
                break;
            }
            case SQL_BOOLEAN:
                r = *p != 0;
                break;
            default:
                break;
            }
            linha_ << r;
        }
        return true;
    }

    bool leBlob(ISC_QUAD id, QByteArray& conteudo) {
        ISC_STATUS_ARRAY st{};
        isc_blob_handle blob = 0;
        if (isc_open_blob2(st, &banco_, &transacao_, &blob, &id, 0, nullptr)) return falha(st, QSqlError::StatementError);
        char pedaco[32768];
        for (;;) {
            unsigned short lidos = 0;
            const ISC_STATUS r = isc_get_segment(st, &blob, &lidos, sizeof pedaco, pedaco);
            if (r && r != isc_segment) break;
            conteudo.append(pedaco, lidos);
        }
        const bool fim = st[1] == isc_segstr_eof || st[1] == 0;
        ISC_STATUS_ARRAY st2{};
        isc_close_blob(st2, &blob);
        return fim ? true : falha(st, QSqlError::StatementError);
    }

    void fechaCursor() {
        if (!cursorAberto_) return;
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &stmt_, DSQL_close);
        cursorAberto_ = false;
    }

    void libera() {
        fechaCursor();
        if (stmt_) {
            ISC_STATUS_ARRAY st{};
            isc_dsql_free_statement(st, &stmt_, DSQL_drop);
            stmt_ = 0;
        }
    }

    isc_db_handle banco_;
    isc_tr_handle transacao_;
    isc_stmt_handle stmt_ = 0;
    Sqlda saida_, entrada_;
    int tipo_ = 0;
    bool cursorAberto_ = false;
    bool pendente_ = false;  // an executed procedure's row not yet read
    std::vector<QByteArray> buffers_;
    std::vector<short> nulos_;
    QSqlRecord registro_;
    QVariantList linha_;
};

}  // namespace

TransacaoSomenteLeitura::TransacaoSomenteLeitura(QSqlDatabase db) : db_(std::move(db)) {
    const QVariant h = db_.isOpen() && db_.driver() ? db_.driver()->handle() : QVariant();
    if (!h.isValid() || db_.driverName() != QLatin1String("QIBASE"))
        throw ErroBanco(QStringLiteral("Conexão sem acesso ao banco de dados para o relatório."));
    banco_ = *static_cast<const isc_db_handle*>(h.constData());
    ISC_STATUS_ARRAY st{};
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_nowait};
    if (isc_start_transaction(st, &transacao_, 1, &banco_, static_cast<unsigned short>(sizeof tpb), tpb))
        throw ErroBanco(textoStatus(st), static_cast<int>(isc_sqlcode(st)));
}

TransacaoSomenteLeitura::~TransacaoSomenteLeitura() {
    if (!transacao_) return;
    ISC_STATUS_ARRAY st{};
    isc_rollback_transaction(st, &transacao_);
}

QSqlQuery TransacaoSomenteLeitura::consulta() const {
    QSqlQuery q(new ResultadoIsc(db_.driver(), banco_, transacao_));
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

}  // namespace zorv

#include "banco.h"

#include "consultas_preparadas.h"
#include "sinais_encerramento.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>

namespace zorv {

QSqlDatabase abrirBanco(const QString& banco, const QString& nomeConexao, const QString& usuario,
                        const QString& senha) {
    QSqlDatabase db = QSqlDatabase::contains(nomeConexao) ? QSqlDatabase::database(nomeConexao, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    if (!db.isValid()) throw ErroBanco(QStringLiteral("Driver QIBASE não disponível."));
    if (db.isOpen()) db.close();
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    const bool aberto = db.open();
    // The engine's first attachment installs its own signal handlers.
    ReinstalaTratadorDeSinais();
    if (!aberto) throw ErroBanco(db.lastError().text(), sqlcodeDe(db.lastError()));
    return db;
}

void fecharBanco(const QString& nomeConexao) {
    if (!QSqlDatabase::contains(nomeConexao)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}

std::optional<Moeda> lerMoeda(const QSqlQuery& q, int coluna) {
    const QVariant v = q.value(coluna);
    if (v.isNull()) return std::nullopt;
    // The column's scale matters only for a double far from zero. Text (a
    // query of high precision) and integers carry their own places; a double
    // under 10^10 is within a millionth of the value it stands for, so four
    // places give back exactly a NUMERIC of any scale up to four (a larger
    // scale was always cut to four), and a DOUBLE PRECISION column keeps its
    // places. Above that the scale comes from the columns of the result,
    // which the QIBASE driver describes with a catalogue query of its own
    // for every scaled column each time it is asked: asked once a value, it
    // cost a reading of the catalogue per amount read.
    const bool dupla = v.typeId() == QMetaType::Double;
    int casas = Moeda::kCasas;
    if (dupla && !(std::fabs(v.toDouble()) < 1e10)) {
        const QSqlField f = q.record().field(coluna);
        casas = f.precision();
        if (casas < 0 || casas > Moeda::kCasas || (casas == 0 && f.metaType().id() == QMetaType::Double)) casas = Moeda::kCasas;
    }
    QString texto;
    if (dupla) texto = QString::number(v.toDouble(), 'g', 17);
    else texto = v.toString();
    auto m = Moeda::deTexto(texto.toStdString(), casas, Arredondamento::MeioAcima);
    if (!m) throw ErroBanco(QStringLiteral("Valor numérico inválido: ") + texto);
    return m;
}

std::optional<Moeda> lerMoeda(const QSqlQuery& q, const QString& coluna) {
    const int i = q.record().indexOf(coluna);
    if (i < 0) throw ErroBanco(QStringLiteral("Coluna inexistente: ") + coluna);
    return lerMoeda(q, i);
}

Moeda lerMoedaOuZero(const QSqlQuery& q, const QString& coluna) {
    return lerMoeda(q, coluna).value_or(Moeda{});
}

QVariant valorParametro(Moeda m, int casas) {
    return QString::fromStdString(m.arredondado(casas, Arredondamento::MeioAcima).texto(casas));
}

int sqlcodeDe(const QSqlError& e) {
    bool ok = false;
    int c = e.nativeErrorCode().toInt(&ok);
    return ok ? c : 0;
}

bool proximaLinha(QSqlQuery& q) {
    if (q.next()) return true;
    const QSqlError e = q.lastError();
    if (e.isValid()) throw ErroBanco(e.databaseText().isEmpty() ? e.text() : e.databaseText(), sqlcodeDe(e));
    return false;
}

namespace {
void vincula(QSqlQuery& q, const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
}
void vincula(QSqlQuery& q, const QVariantMap& valores) {
    for (auto it = valores.begin(); it != valores.end(); ++it) q.bindValue(QLatin1Char(':') + it.key(), it.value());
}
// A statement refused before it reached the engine (no attachment of that
// name, or a closed one) comes back with no word of the engine (the
// driver's own, or none at all): the failure says which it was.
ErroBanco erroDePreparo(const QSqlDatabase& db, const QSqlError& e) {
    if (!db.isValid()) return ErroBanco(QStringLiteral("Não há conexão aberta com o banco de dados."));
    if (!db.isOpen()) {
        const QString motivo = db.lastError().text().trimmed();
        return ErroBanco(QStringLiteral("A conexão com o banco de dados está fechada.") +
                         (motivo.isEmpty() ? QString() : QLatin1Char(' ') + motivo));
    }
    if (!e.text().trimmed().isEmpty()) return ErroBanco(e.text(), sqlcodeDe(e));
    return ErroBanco(QStringLiteral("O banco de dados recusou o comando sem dizer o motivo."));
}

template <class V>
QSqlQuery executaCom(QSqlDatabase db, const QString& sql, const V& valores) {
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) throw erroDePreparo(db, q.lastError());
    vincula(q, valores);
    if (!q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
    return q;
}
}  // namespace

QSqlQuery executar(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    return executaCom(db, sql, valores);
}
QSqlQuery executar(QSqlDatabase db, const QString& sql, const QVariantMap& valores) {
    return executaCom(db, sql, valores);
}

namespace {
// The depth of the transactions emTransacao opened, by connection, on this
// thread (a connection is used by one thread only).
thread_local QHash<QString, int> tNiveisTransacao;
}  // namespace

void emTransacao(QSqlDatabase db, const std::function<void()>& trabalho) {
    const QString nome = db.connectionName();
    const int nivel = tNiveisTransacao.value(nome);
    if (nivel > 0) {
        const QString ponto = QStringLiteral("ZORV_PONTO_%1").arg(nivel);
        executarPreparada(db, QStringLiteral("SAVEPOINT ") + ponto);
        tNiveisTransacao[nome] = nivel + 1;
        try {
            trabalho();
        } catch (...) {
            tNiveisTransacao[nome] = nivel;
            try {
                executarPreparada(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
            } catch (const ErroBanco&) {
                // The outer call's rollback undoes it all.
            }
            throw;
        }
        tNiveisTransacao[nome] = nivel;
        executarPreparada(db, QStringLiteral("RELEASE SAVEPOINT ") + ponto + QStringLiteral(" ONLY"));
        return;
    }
    if (!db.transaction()) throw ErroBanco(db.lastError().text(), sqlcodeDe(db.lastError()));
    tNiveisTransacao[nome] = 1;
    try {
        trabalho();
    } catch (...) {
        tNiveisTransacao.remove(nome);
        db.rollback();
        throw;
    }
    tNiveisTransacao.remove(nome);
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        throw ErroBanco(e.text(), sqlcodeDe(e));
    }
}

bool identificadorValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return nome.size() <= 63 && re.match(nome).hasMatch();
}

int GeraCodigo(QSqlDatabase db, const QString& gerador) {
    if (!identificadorValido(gerador)) throw ErroBanco(QStringLiteral("Nome de gerador inválido: ") + gerador);
    ConsultaPreparada q =
        executarPreparada(db, QStringLiteral("select gen_id(") + gerador + QStringLiteral(", 1) from rdb$database"));
    if (!q.next()) throw ErroBanco(QStringLiteral("O gerador %1 não devolveu valor.").arg(gerador));
    return q.value(0).toInt();
}

}  // namespace zorv

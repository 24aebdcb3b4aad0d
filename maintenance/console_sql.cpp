#include "console_sql.h"

#include "banco.h"
#include "codigo_servico.h"
#include "mensagens.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zorv {

TConsoleSql::TConsoleSql(QSqlDatabase db, QByteArray segredo) : db_(std::move(db)), segredo_(std::move(segredo)) {}

QStringList TConsoleSql::Tabelas() const { return db_.tables(QSql::Tables); }

QStringList TConsoleSql::Campos(const QString& tabela) const {
    QStringList r;
    try {
        QSqlQuery q = executar(db_,
                               QStringLiteral("select rdb$field_name from RDB$RELATION_FIELDS "
                                              "where rdb$relation_name = ? order by rdb$field_name"),
                               {tabela});
        while (q.next()) r << q.value(0).toString().trimmed();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    return r;
}

QString TConsoleSql::ComTabela(const QString& memo, const QString& tabela) {
    QString m = memo;
    if (m.contains(QStringLiteral("FROM"))) m.clear();
    if (m.isEmpty()) return QStringLiteral("SELECT * FROM ") + tabela;
    return m + QStringLiteral(" FROM ") + tabela;
}

QString TConsoleSql::ComCampo(const QString& memo, const QString& campo) {
    if (memo.isEmpty()) return QStringLiteral("SELECT ") + campo;
    return memo + QStringLiteral(", ") + campo;
}

bool TConsoleSql::Permitido(const QString& comando) {
    for (const char* p : {"DROP", "CREATE", "SEQUENCE", "GENERATOR", "PROCEDURE", "DOMAIN", "DELETE"})
        if (comando.contains(QLatin1String(p))) return false;
    const QString primeira = PrimeiraPalavra(comando);
    return primeira == QStringLiteral("SELECT") || primeira == QStringLiteral("UPDATE") ||
           primeira == QStringLiteral("INSERT");
}

QString TConsoleSql::PrimeiraPalavra(const QString& comando) {
    const QString t = comando.trimmed();
    int n = 0;
    while (n < t.size() && (t[n].isLetter() || t[n] == QLatin1Char('_'))) ++n;
    return t.left(n).toUpper();
}

void TConsoleSql::FechaResultado() { resultado_.clear(); }

TConsoleSql::Resultado TConsoleSql::Executa(const QString& memo, const QString& codigo) {
    try {
        TentativasCodigoServico tentativas(db_);
        if (!tentativas.Confere(codigo, segredo_)) {
            if (tentativas.diaVistoRecusado().isValid()) {
                MostraAtencao(tentativas.TextoRelogioAtrasado());
                return Resultado::Bloqueado;
            }
            if (tentativas.Bloqueado()) {
                MostraAtencao(kMensagemCodigoBloqueado.arg(kLimiteTentativasCodigo));
                return Resultado::Bloqueado;
            }
            return Resultado::CodigoInvalido;
        }
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return Resultado::Erro;
    }
    FechaResultado();
    // The statement runs as typed (values keep their case); the keyword
    // checks look at an upper-cased copy.
    const QString comando = memo;
    if (!Permitido(comando.toUpper())) {
        MostraAtencao(QStringLiteral("Comando não permitido"));
        return Resultado::Recusado;
    }
    historico_ << comando;
    if (PrimeiraPalavra(comando) == QStringLiteral("SELECT")) {
        QSqlQuery q(db_);
        if (!q.prepare(comando) || !q.exec()) {
            MostraErro(q.lastError().text().trimmed());
            return Resultado::Erro;
        }
        resultado_.setQuery(std::move(q));
        return Resultado::Consulta;
    }
    try {
        executar(db_, comando);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return Resultado::Erro;
    }
    MostraAviso(QStringLiteral("Executado"));
    return Resultado::Executado;
}

}  // namespace zorv

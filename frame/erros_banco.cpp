#include "erros_banco.h"

#include "log_folha.h"
#include "mensagens.h"

#include <QRegularExpression>

namespace zorv {

namespace {

bool contem(const QString& texto, std::initializer_list<const char*> trechos) {
    for (const char* t : trechos)
        if (texto.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return false;
}

bool textoDeEstouro(const QString& t) {
    return contem(t, {"numeric value is out of range", "arithmetic exception, numeric overflow, or string truncation",
                      "numeric overflow", "integer overflow", "string right truncation", "divide by zero"});
}
bool textoDeConflito(const QString& t) {
    return contem(t, {"deadlock", "update conflicts with concurrent update", "lock conflict", "lock time-out",
                      "concurrent transaction"});
}
bool textoDeConexao(const QString& t) {
    return contem(t, {"connection lost", "error writing data to the connection", "error reading data from the connection",
                      "connection shutdown", "network error", "connection reset"});
}

// "exception 12 - DATA_BLOQUEADA - the text - At procedure 'X' line: 5, col: 3"
const QRegularExpression& reExcecao() {
    static const QRegularExpression re(QStringLiteral("exception\\s+\\d+\\s+-\\s+\\S+\\s+-\\s+(.*?)(\\s+-\\s+At (procedure|trigger|block)\\b.*)?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

QString comPonto(QString s) {
    s = s.trimmed();
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('.')) && !s.endsWith(QLatin1Char('!')) && !s.endsWith(QLatin1Char('?')))
        s += QLatin1Char('.');
    return s;
}

}  // namespace

QString TextoDoMotor(const QString& texto) {
    // QSqlError::text() ends with the driver's own words.
    static const QRegularExpression re(
        QStringLiteral("\\s*(Unable to (execute|prepare|commit|rollback|open|create|fetch)[^\\n]*|Could not (start|prepare|fetch|get|allocate|describe)[^\\n]*)$"));
    QString t = texto;
    t.remove(re);
    return t.trimmed();
}

TipoErroBanco ClassificaErroBanco(int sqlcode, const QString& texto) {
    if (sqlcode == -836 || (sqlcode == 0 && reExcecao().match(TextoDoMotor(texto)).hasMatch() &&
                            texto.startsWith(QLatin1String("exception"), Qt::CaseInsensitive)))
        return TipoErroBanco::Excecao;
    if (sqlcode == -802 || textoDeEstouro(texto)) return TipoErroBanco::Estouro;
    if (sqlcode == -913 || textoDeConflito(texto)) return TipoErroBanco::Conflito;
    if (sqlcode == -803 || contem(texto, {"violation of PRIMARY or UNIQUE KEY constraint"})) return TipoErroBanco::Duplicado;
    if (sqlcode == -530 || contem(texto, {"violation of FOREIGN KEY constraint"})) return TipoErroBanco::Referencia;
    if (textoDeConexao(texto)) return TipoErroBanco::ConexaoPerdida;
    return sqlcode == 0 ? TipoErroBanco::Proprio : TipoErroBanco::Desconhecido;
}

QString TextoErroBanco(int sqlcode, const QString& texto) {
    switch (ClassificaErroBanco(sqlcode, texto)) {
    case TipoErroBanco::Proprio:
        return texto;
    case TipoErroBanco::Estouro:
        if (contem(texto, {"string right truncation"}))
            return QStringLiteral("Um texto é maior do que o campo onde seria gravado; confira os dados informados.");
        if (contem(texto, {"divide by zero"}))
            return QStringLiteral("Um cálculo resultou em divisão por zero; confira os valores e tabelas informados.");
        return QStringLiteral("Um valor calculado ou informado passou do limite que o sistema aceita; confira os valores informados.");
    case TipoErroBanco::Conflito:
        return QStringLiteral("Outro usuário está alterando os mesmos dados neste momento; aguarde e tente de novo.");
    case TipoErroBanco::Duplicado:
        return QStringLiteral("Já existe um registro com estes dados; a gravação não foi feita.");
    case TipoErroBanco::Referencia:
        return QStringLiteral("O registro está ligado a outros cadastros; a operação não foi feita.");
    case TipoErroBanco::ConexaoPerdida:
        return QStringLiteral("A conexão com o banco de dados foi perdida; feche o sistema e entre novamente.");
    case TipoErroBanco::Excecao: {
        const auto m = reExcecao().match(TextoDoMotor(texto));
        const QString proprio = m.hasMatch() ? m.captured(1).trimmed() : QString();
        if (!proprio.isEmpty()) return comPonto(proprio);
        return QStringLiteral("Erro inesperado no banco de dados: ") + TextoDoMotor(texto);
    }
    case TipoErroBanco::Desconhecido:
        break;
    }
    return QStringLiteral("Erro inesperado no banco de dados: ") + TextoDoMotor(texto);
}

QString TextoErroBanco(const ErroBanco& e) {
    if (ClassificaErroBanco(e.sqlcode(), e.mensagem()) != TipoErroBanco::Proprio)
        qCWarning(lcFolha).noquote() << QStringLiteral("Erro do banco de dados (SQLCODE %1): %2").arg(e.sqlcode()).arg(e.mensagem());
    return TextoErroBanco(e.sqlcode(), e.mensagem());
}

void MostraErroBanco(const ErroBanco& e) { MostraErro(TextoErroBanco(e)); }

}  // namespace zorv

#include "objetos_banco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace zorv {

namespace {

QString semComentariosIniciais(QString s) {
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QLatin1String("--"))) {
            const qsizetype fim = s.indexOf(QLatin1Char('\n'));
            s = fim < 0 ? QString() : s.mid(fim + 1);
        } else if (s.startsWith(QLatin1String("/*"))) {
            const qsizetype fim = s.indexOf(QLatin1String("*/"));
            s = fim < 0 ? QString() : s.mid(fim + 2);
        } else {
            return s;
        }
    }
}

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler " + caminho.toStdString() + ".");
    return QString::fromUtf8(f.readAll());
}

// The paths come from the program's own manifest; anything but a plain
// relative path is refused rather than quoted.
QString literalArquivo(const QString& arquivo) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_./-]{0,199}$"));
    if (!valido.match(arquivo).hasMatch() || arquivo.contains(QLatin1String("..")))
        throw std::runtime_error("Arquivo de objeto inválido: " + arquivo.toStdString());
    return QLatin1Char('\'') + arquivo + QLatin1Char('\'');
}

QString registro(const ObjetoBanco& o) {
    return QStringLiteral("UPDATE OR INSERT INTO SI_OBJETOS_BANCO (ARQUIVO, RESUMO) VALUES (%1, '%2') "
                          "MATCHING (ARQUIVO);\n")
        .arg(literalArquivo(o.arquivo), o.resumo);
}

}  // namespace

QString NomeDoObjeto(const QString& texto) {
    const std::vector<ComandoScript> comandos = dividirScript(texto.toStdString());
    if (comandos.size() != 1) return {};
    static const QRegularExpression criacao(
        QStringLiteral("^CREATE\\s+OR\\s+ALTER\\s+(PROCEDURE|TRIGGER|FUNCTION)\\s+([A-Za-z][A-Za-z0-9_$]*)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m =
        criacao.match(semComentariosIniciais(QString::fromStdString(comandos.front().texto)));
    return m.hasMatch() ? m.captured(2).toUpper() : QString();
}

std::vector<ObjetoBanco> ObjetosDoManifesto(const QString& pasta) {
    std::vector<ObjetoBanco> r;
    const QStringList linhas = leArquivo(pasta + QStringLiteral("/manifest.txt")).split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        linha = linha.section(QLatin1Char('#'), 0, 0).remove(QStringLiteral("[exemplo]")).trimmed();
        // Schema and seeds are the numbered scripts' business.
        if (linha.isEmpty() || linha.startsWith(QLatin1String("schema/")) || linha.startsWith(QLatin1String("seed/")))
            continue;
        ObjetoBanco o;
        o.arquivo = linha;
        o.texto = leArquivo(pasta + QLatin1Char('/') + linha);
        o.nome = NomeDoObjeto(o.texto);
        if (o.nome.isEmpty()) continue;
        o.resumo = QString::fromLatin1(QCryptographicHash::hash(o.texto.toUtf8(), QCryptographicHash::Sha256).toHex());
        r.push_back(std::move(o));
    }
    return r;
}

int UltimoScript(const QString& pasta) {
    int maior = 0;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        bool ok = false;
        const int n = nome.chopped(4).toInt(&ok);
        if (ok) maior = std::max(maior, n);
    }
    return maior;
}

QMap<QString, QString> ResumosGravados(QSqlDatabase db) {
    QMap<QString, QString> r;
    QSqlQuery existe(db);
    if (!existe.exec(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'SI_OBJETOS_BANCO'")))
        throw std::runtime_error(existe.lastError().text().toStdString());
    if (!existe.next()) return r;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select trim(ARQUIVO), RESUMO from SI_OBJETOS_BANCO")))
        throw std::runtime_error(q.lastError().text().toStdString());
    while (q.next()) r.insert(q.value(0).toString(), q.value(1).toString().trimmed());
    return r;
}

std::vector<ObjetoBanco> ObjetosAlterados(const std::vector<ObjetoBanco>& objetos,
                                          const QMap<QString, QString>& gravados) {
    // An object may have more than one file (a declaration before the
    // procedures it calls and that call it, then its body): when one
    // changes, all of them run again in order, so that the last text stands.
    QSet<QString> nomes;
    for (const ObjetoBanco& o : objetos)
        if (gravados.value(o.arquivo) != o.resumo) nomes.insert(o.nome);
    std::vector<ObjetoBanco> r;
    for (const ObjetoBanco& o : objetos)
        if (nomes.contains(o.nome)) r.push_back(o);
    return r;
}

void GaranteTabelaObjetos(const ParametrosBanco& p) {
    ExecutorScript e(p);
    e.executarTexto("SET TERM ^ ;\n"
                    "EXECUTE BLOCK AS BEGIN\n"
                    "  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SI_OBJETOS_BANCO')) THEN\n"
                    "    EXECUTE STATEMENT 'CREATE TABLE SI_OBJETOS_BANCO (ARQUIVO VARCHAR(200) NOT NULL PRIMARY KEY, "
                    "RESUMO CHAR(64) NOT NULL)';\n"
                    "END^\n"
                    "SET TERM ; ^\n",
                    "SI_OBJETOS_BANCO");
}

void RegistraObjetos(const ParametrosBanco& p, const std::vector<ObjetoBanco>& objetos) {
    GaranteTabelaObjetos(p);
    QString sql;
    for (const ObjetoBanco& o : objetos) sql += registro(o);
    ExecutorScript e(p);
    e.umaTransacao(true);
    e.executarTexto(sql.toStdString(), "SI_OBJETOS_BANCO");
    e.commit();
}

void AplicaObjetos(const ParametrosBanco& p, const std::vector<ObjetoBanco>& objetos, const QString& sqlFinal,
                   const std::function<void(size_t)>& aoAplicar) {
    GaranteTabelaObjetos(p);
    ExecutorScript e(p);
    e.umaTransacao(true);
    size_t aplicados = 0;
    for (const ObjetoBanco& o : objetos) {
        e.executarTexto(o.texto.toStdString(), o.arquivo.toStdString());
        e.executarTexto(registro(o).toStdString(), o.arquivo.toStdString());
        if (aoAplicar) aoAplicar(++aplicados);
    }
    if (!sqlFinal.isEmpty()) e.executarTexto(sqlFinal.toStdString(), "atualização");
    e.commit();
}

}  // namespace zorv

#include "servidor_mariadb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <mysql.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace zorv::teste {

namespace {

QString programa(const QString& nome) {
    const QString p = QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return p.isEmpty() ? QStandardPaths::findExecutable(nome) : p;
}

bool roda(const QString& programa, const QStringList& args, const QString& pasta) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A CA and the server's certificate for 127.0.0.1 signed by it, and a
// second CA that signed nothing; false when openssl is missing.
bool geraCertificados(const QString& pasta) {
    const QString openssl = programa(QStringLiteral("openssl"));
    if (openssl.isEmpty()) return false;
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    auto ca = [&](const QString& nome) {
        return roda(openssl,
                    QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                        QStringList{QStringLiteral("-keyout"), nome + QStringLiteral(".key"), QStringLiteral("-out"),
                                    nome + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=") + nome},
                    pasta);
    };
    QFile ext(pasta + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    return ca(QStringLiteral("ca")) && ca(QStringLiteral("outra_ca")) &&
           roda(openssl,
                QStringList{QStringLiteral("req")} + ec +
                    QStringList{QStringLiteral("-keyout"), QStringLiteral("servidor.key"), QStringLiteral("-out"),
                                QStringLiteral("servidor.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                pasta) &&
           roda(openssl,
                {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("servidor.csr"),
                 QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("servidor.pem"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("ext.cnf")},
                pasta);
}

}  // namespace

ServidorMariaDb::ServidorMariaDb() = default;

ServidorMariaDb::~ServidorMariaDb() { parar(); }

bool ServidorMariaDb::instalado() {
    return !programa(QStringLiteral("mariadbd")).isEmpty() && !programa(QStringLiteral("mariadb-install-db")).isEmpty();
}

QString ServidorMariaDb::motivoAusente() {
    return QStringLiteral("sem o servidor MariaDB (pacote mariadb-server; scripts/install-deps.sh o instala)");
}

bool ServidorMariaDb::iniciar() {
    if (!raiz_.isValid()) {
        erro_ = QStringLiteral("sem pasta temporária");
        return false;
    }
    const QString dados = raiz_.path() + QStringLiteral("/dados");
    QDir().mkpath(dados);
    const bool root = ::geteuid() == 0;
    // A temporary folder of its own: servers of test programs running side
    // by side would otherwise collide on their temporary tables.
    const QString temporaria = raiz_.path() + QStringLiteral("/tmp");
    QDir().mkpath(temporaria);
    QStringList base{QStringLiteral("--no-defaults")};
    if (root) base << QStringLiteral("--user=root");
    base << QStringLiteral("--tmpdir=") + temporaria;

    QProcess inst;
    inst.setProcessChannelMode(QProcess::MergedChannels);
    QStringList instalacao = base;
    instalacao << QStringLiteral("--datadir=") + dados << QStringLiteral("--auth-root-authentication-method=normal")
               << QStringLiteral("--skip-test-db") << QStringLiteral("--skip-name-resolve");
    inst.start(programa(QStringLiteral("mariadb-install-db")), instalacao);
    if (!inst.waitForFinished(120000) || inst.exitCode() != 0) {
        erro_ = QStringLiteral("mariadb-install-db falhou: ") + QString::fromLocal8Bit(inst.readAll());
        return false;
    }

    const QString socket = raiz_.path() + QStringLiteral("/mysql.sock");
    // TLS offered (not required) with a certificate of the test's own CA.
    const QString certificados = raiz_.path() + QStringLiteral("/tls");
    QDir().mkpath(certificados);
    if (geraCertificados(certificados)) {
        arquivoCA_ = certificados + QStringLiteral("/ca.pem");
        arquivoOutraCA_ = certificados + QStringLiteral("/outra_ca.pem");
    }
    // The port is free when picked but another program may take it before
    // the server binds it; the server is ready only when a statement through
    // its socket runs. A failed start is tried once more on another port.
    const auto tentativa = [&](QString& relato) {
        porta_ = portaLivre();
        QFile::remove(socket);
        QFile::remove(raiz_.path() + QStringLiteral("/erro.log"));
        QStringList opcoes = base;
        opcoes << QStringLiteral("--datadir=") + dados << QStringLiteral("--port=%1").arg(porta_)
               << QStringLiteral("--bind-address=127.0.0.1") << QStringLiteral("--socket=") + socket
               << QStringLiteral("--pid-file=") + raiz_.path() + QStringLiteral("/mysql.pid")
               << QStringLiteral("--log-error=") + raiz_.path() + QStringLiteral("/erro.log")
               << QStringLiteral("--skip-name-resolve") << QStringLiteral("--skip-log-bin")
               << QStringLiteral("--innodb-buffer-pool-size=16M") << QStringLiteral("--open-files-limit=1024")
               << QStringLiteral("--character-set-server=utf8mb4");
        if (!arquivoCA_.isEmpty())
            opcoes << QStringLiteral("--ssl-ca=") + arquivoCA_
                   << QStringLiteral("--ssl-cert=") + certificados + QStringLiteral("/servidor.pem")
                   << QStringLiteral("--ssl-key=") + certificados + QStringLiteral("/servidor.key");
        ProcessoServidor::Opcoes processo;
        // The server ends with the test program, however that ends; asked to
        // stop, it is given time to shut down cleanly.
        processo.sinalAoFimDoPai = SIGTERM;
        processo.esperaAoPararMs = 30000;
        QString semResposta;
        const auto responde = [&] {
            if (!QFileInfo::exists(socket)) return false;
            const bool ok = executa(QStringLiteral("SELECT 1"));
            semResposta = ok ? QString() : erro_;
            return ok;
        };
        if (processo_.iniciar(programa(QStringLiteral("mariadbd")), opcoes, processo) &&
            processo_.aguardaPorta(porta_, 60000, responde) == ProcessoServidor::Espera::Ouvindo)
            return true;
        parar();
        QFile log(raiz_.path() + QStringLiteral("/erro.log"));
        log.open(QIODevice::ReadOnly);
        relato = QStringLiteral("o servidor MariaDB não subiu na porta %1").arg(porta_) +
                 (semResposta.isEmpty() ? QString() : QStringLiteral(" (") + semResposta + QLatin1Char(')')) +
                 QStringLiteral(": ") + QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    };
    if (!iniciaComRepeticao(QStringLiteral("servidor MariaDB"), tentativa, erro_)) return false;
    const QString esquema =
        QStringLiteral("CREATE DATABASE versoes CHARACTER SET utf8mb4;"
                       "CREATE USER 'atualiza'@'127.0.0.1' IDENTIFIED BY '%1';"
                       "GRANT SELECT ON versoes.* TO 'atualiza'@'127.0.0.1';"
                       "CREATE TABLE versoes.si_versoes_exe (id_versoes_exe INT NOT NULL PRIMARY KEY, "
                       "id_sistema INT NOT NULL, versao_exe VARCHAR(20), id_si_script INT, versao_lib CHAR(1), "
                       "script_lib CHAR(1));"
                       "CREATE TABLE versoes.si_scripts (versao INT NOT NULL, script LONGTEXT, assinatura VARCHAR(100))")
            .arg(senha());
    for (const QString& s : esquema.split(QLatin1Char(';')))
        if (!executa(s)) return false;
    return true;
}

void ServidorMariaDb::parar() { processo_.parar(); }

bool ServidorMariaDb::executa(const QString& sql, const QVariantList& valores) {
    MYSQL* m = mysql_init(nullptr);
    const QByteArray sock = QFile::encodeName(raiz_.path() + QStringLiteral("/mysql.sock"));
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A server that accepts and then says nothing fails the statement in
    // time instead of holding the test.
    const unsigned int limite = 20;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &limite);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &limite);
    if (!mysql_real_connect(m, "localhost", "root", "", nullptr, 0, sock.constData(), 0)) {
        erro_ = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        return false;
    }
    bool ok = true;
    MYSQL_STMT* st = mysql_stmt_init(m);
    const QByteArray texto = sql.toUtf8();
    std::vector<QByteArray> guardados;
    guardados.reserve(valores.size());
    std::vector<unsigned long> tamanhos(valores.size());
    std::vector<MYSQL_BIND> b(valores.size());
    std::vector<char> nulos(valores.size());
    if (mysql_stmt_prepare(st, texto.constData(), texto.size()) != 0) ok = false;
    for (int i = 0; ok && i < valores.size(); ++i) {
        std::memset(&b[i], 0, sizeof(MYSQL_BIND));
        guardados.push_back(valores[i].toString().toUtf8());
        tamanhos[i] = guardados.back().size();
        nulos[i] = valores[i].isNull();
        b[i].buffer_type = MYSQL_TYPE_STRING;
        b[i].buffer = const_cast<char*>(guardados.back().constData());
        b[i].buffer_length = tamanhos[i];
        b[i].length = &tamanhos[i];
        b[i].is_null = reinterpret_cast<decltype(b[i].is_null)>(&nulos[i]);
    }
    if (ok && !b.empty() && mysql_stmt_bind_param(st, b.data())) ok = false;
    if (ok && mysql_stmt_execute(st) != 0) ok = false;
    if (!ok) erro_ = QString::fromUtf8(mysql_stmt_error(st)) + QStringLiteral(" - ") + sql;
    mysql_stmt_close(st);
    mysql_close(m);
    return ok;
}

bool ServidorMariaDb::limpa() {
    return executa(QStringLiteral("DELETE FROM versoes.si_versoes_exe")) &&
           executa(QStringLiteral("DELETE FROM versoes.si_scripts"));
}

}  // namespace zorv::teste

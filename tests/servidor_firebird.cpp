#include "servidor_firebird.h"

#include "teste_base.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <ibase.h>

#include <string>

namespace zorv::teste {

namespace {

// The server program as Debian installs it, or as the upstream tarball does.
QString programa() {
    for (const char* c : {"/usr/sbin/firebird", "/opt/firebird/bin/firebird"})
        if (QFileInfo(QString::fromLatin1(c)).isExecutable()) return QString::fromLatin1(c);
    return {};
}

// The installation's own root: messages, character sets, plugins.
QString raizInstalada() {
    QStringList candidatos;
    for (const QString& d : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidatos << QStringLiteral("/usr/lib/%1/firebird/3.0").arg(d);
    candidatos << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c + QStringLiteral("/firebird.msg"))) return c;
    return {};
}

QString isql() {
    for (const char* nome : {"isql-fb", "isql"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty()) return p;
    }
    const QString opt = QStringLiteral("/opt/firebird/bin/isql");
    return QFileInfo(opt).isExecutable() ? opt : QString();
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravarArquivo(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

// firebird.conf of the private root. Without it the engine falls back on
// the installation's security database, so it is written before any tool
// runs under this root.
bool gravarConfiguracao(const QString& raiz, int porta) {
    QByteArray conf = "RemoteBindAddress = 127.0.0.1\nServerMode = Super\nSecurityDatabase = " +
                      QFile::encodeName(raiz + QStringLiteral("/security3.fdb")) + '\n';
    if (porta > 0) conf += "RemoteServicePort = " + QByteArray::number(porta) + '\n';
    return gravarArquivo(raiz + QStringLiteral("/firebird.conf"), conf);
}

// Everything run under the private root: its configuration, its lock
// folder, its messages; no inherited login.
QProcessEnvironment ambiente(const QString& raiz) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("FIREBIRD"), raiz);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/trava"));
    env.insert(QStringLiteral("FIREBIRD_MSG"), raiz);
    return env;
}

// A real request on the server's port: the services manager attached as
// SYSDBA and asked for the server's version. Empty when it answered.
QString servicoResponde(int porta, const QString& senha) {
    std::string spb;
    spb.push_back(char(isc_spb_version));
    spb.push_back(char(isc_spb_current_version));
    auto poe = [&spb](char item, const QByteArray& s) {
        spb.push_back(item);
        spb.push_back(char(s.size()));
        spb.append(s.constData(), size_t(s.size()));
    };
    poe(char(isc_spb_user_name), QByteArrayLiteral("SYSDBA"));
    poe(char(isc_spb_password), senha.toUtf8());
    // Another program answering on the port (the pick reserves nothing)
    // must fail the probe in seconds, not after the engine's three minutes.
    const char limite[] = {5, 0, 0, 0};  // seconds, little-endian
    poe(char(isc_spb_connect_timeout), QByteArray(limite, sizeof limite));
    const std::string servico = "127.0.0.1/" + std::to_string(porta) + ":service_mgr";
    ISC_STATUS_ARRAY st{};
    isc_svc_handle svc = 0;
    auto falha = [&st]() {
        char texto[512];
        const ISC_STATUS* p = st;
        QString r;
        while (fb_interpret(texto, sizeof texto, &p) > 0) r += QString::fromLocal8Bit(texto) + QLatin1Char(' ');
        return r.trimmed().isEmpty() ? QStringLiteral("o serviço não respondeu") : r.trimmed();
    };
    if (isc_service_attach(st, 0, servico.c_str(), &svc, static_cast<unsigned short>(spb.size()), spb.data()))
        return falha();
    char itens[] = {char(isc_info_svc_server_version)};
    char resposta[256];
    QString r;
    if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta, resposta))
        r = falha();
    else if (static_cast<unsigned char>(resposta[0]) != isc_info_svc_server_version)
        r = QStringLiteral("resposta inesperada do serviço");
    ISC_STATUS_ARRAY s2{};
    isc_service_detach(s2, &svc);
    return r;
}

}  // namespace

ServidorFirebird::ServidorFirebird(const QString& senhaSysdba) : senha_(senhaSysdba) {}

ServidorFirebird::~ServidorFirebird() { parar(); }

bool ServidorFirebird::instalado() { return !programa().isEmpty(); }

QString ServidorFirebird::motivoAusente() {
    return QStringLiteral("sem o programa do servidor Firebird (pacote firebird3.0-server; scripts/install-deps.sh o "
                          "instala)");
}

QString ServidorFirebird::endereco(const QString& caminhoBanco) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(porta_).arg(caminhoBanco);
}

bool ServidorFirebird::prepararRaiz() {
    const QString instalada = raizInstalada();
    const QString cliente = isql();
    if (instalada.isEmpty() || cliente.isEmpty()) {
        erro_ = QStringLiteral("instalação do Firebird incompleta (firebird.msg ou isql não encontrados)");
        return false;
    }
    const QString raiz = raiz_.path();
    // Messages, character sets and plugins come from the installation; the
    // configuration files and the security database are this server's own.
    for (const QFileInfo& fi : QDir(instalada).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (fi.fileName().endsWith(QLatin1String(".conf")) || fi.fileName().endsWith(QLatin1String(".fdb"))) continue;
        QFile::link(fi.absoluteFilePath(), raiz + QLatin1Char('/') + fi.fileName());
    }
    const QByteArray plugins = lerArquivo(instalada + QStringLiteral("/plugins.conf"));
    const QString seguranca = raiz + QStringLiteral("/security3.fdb");
    if (!gravarConfiguracao(raiz, 0) || !gravarArquivo(raiz + QStringLiteral("/plugins.conf"), plugins) ||
        !gravarArquivo(raiz + QStringLiteral("/databases.conf"),
                       "security.db = " + QFile::encodeName(seguranca) + '\n') ||
        !QDir(raiz).mkpath(QStringLiteral("trava"))) {
        erro_ = QStringLiteral("não foi possível preparar a pasta do servidor");
        return false;
    }

    const QProcessEnvironment env = ambiente(raiz);
    // The embedded engine of isql, under this root, works on the private
    // security database.
    auto roda = [&](const QStringList& args, const QByteArray& entrada) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(cliente, args);
        if (!p.waitForStarted(10000)) return QStringLiteral("isql não iniciou");
        p.write(entrada);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished(5000);
            return QStringLiteral("isql não terminou");
        }
        const QString saida = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || saida.contains(QLatin1String("failed")))
            return QStringLiteral("isql falhou: ") + saida;
        return QString();
    };

    // The installed security database when this user may read it, else a
    // new one built from the installation's script.
    bool copiado = false;
    for (const QString& c : {QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"),
                             instalada + QStringLiteral("/security3.fdb")}) {
        if (QFileInfo(c).isReadable() && QFile::copy(c, seguranca)) {
            copiado = true;
            break;
        }
    }
    QString falha;
    if (!copiado) {
        QString script;
        for (const QString& c : {QStringLiteral("/usr/share/firebird/3.0/security.sql"),
                                 instalada + QStringLiteral("/misc/upgrade/security/security.sql")})
            if (QFileInfo(c).isReadable()) script = c;
        if (script.isEmpty()) {
            erro_ = QStringLiteral("nenhum banco de segurança do Firebird para copiar");
            return false;
        }
        falha = roda({QStringLiteral("-q")}, "create database '" + QFile::encodeName(seguranca) + "';\n");
        if (falha.isEmpty()) falha = roda({QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), script,
                                           seguranca},
                                          {});
    }
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    // CREATE USER takes no parameters: the password, a constant of the
    // test, goes in as a literal.
    QString literal = senha_;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (falha.isEmpty())
        falha = roda({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
                     "create or alter user SYSDBA password '" + literal.toUtf8() + "' using plugin Srp;\ncommit;\n");
    if (!falha.isEmpty()) {
        erro_ = falha;
        return false;
    }
    return true;
}

bool ServidorFirebird::iniciar() {
    if (ativo()) return true;
    garanteAplicacao();
    erro_.clear();
    if (!instalado()) {
        erro_ = motivoAusente();
        return false;
    }
    if (!raiz_.isValid()) {
        erro_ = QStringLiteral("sem pasta temporária para o servidor");
        return false;
    }
    if (!QFileInfo::exists(raiz_.path() + QStringLiteral("/security3.fdb")) && !prepararRaiz()) return false;
    // The port is free when picked but another program may take it before
    // the server binds it: a failed start is tried once more on another one.
    return iniciaComRepeticao(QStringLiteral("servidor Firebird"),
                              [this](QString& relato) {
                                  const int porta = portaLivre();
                                  const bool ok = porta > 0 && iniciarNaPorta(porta);
                                  relato = erro_;
                                  return ok;
                              },
                              erro_);
}

bool ServidorFirebird::iniciarNaPorta(int porta) {
    const QString raiz = raiz_.path();
    if (!gravarConfiguracao(raiz, porta)) {
        erro_ = QStringLiteral("não foi possível gravar firebird.conf");
        return false;
    }

    ProcessoServidor::Opcoes opcoes;
    opcoes.ambiente = ambiente(raiz).toStringList();
    opcoes.pasta = raiz;
    opcoes.saida = raiz + QStringLiteral("/saida.txt");
    // A stop request is not always heard at once (the server may sleep in
    // its wait for connections for up to a minute): a short grace, then
    // SIGKILL. Its databases are the tests' throw-away copies.
    opcoes.esperaAoPararMs = 1000;
    if (!processo_.iniciar(programa(), {}, opcoes)) {
        erro_ = QStringLiteral("fork falhou");
        return false;
    }
    porta_ = porta;

    QString semResposta;
    const auto responde = [&] {
        semResposta = servicoResponde(porta, senha_);
        return semResposta.isEmpty();
    };
    switch (processo_.aguardaPorta(porta, 15000, responde)) {
    case ProcessoServidor::Espera::Ouvindo:
        return true;
    case ProcessoServidor::Espera::Terminou:
        erro_ = QStringLiteral("o servidor terminou ao iniciar: ") +
                QString::fromLocal8Bit(lerArquivo(raiz + QStringLiteral("/saida.txt")));
        return false;
    case ProcessoServidor::Espera::Esgotada:
        break;
    }
    erro_ = semResposta.isEmpty()
                ? QStringLiteral("o servidor não passou a ouvir na porta %1").arg(porta)
                : QStringLiteral("o servidor ouve na porta %1 mas não atende: %2").arg(porta).arg(semResposta);
    erro_ += QStringLiteral("; saída: ") + QString::fromLocal8Bit(lerArquivo(raiz + QStringLiteral("/saida.txt")).right(2000));
    parar();
    return false;
}

void ServidorFirebird::parar() { processo_.parar(); }

}  // namespace zorv::teste

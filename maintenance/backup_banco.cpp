#include "backup_banco.h"

#include "backup_firebird.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "estatisticas_indices.h"
#include "log_folha.h"
#include "mensagens.h"
#include "servicos.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace zorv {

namespace {

void executaAgora(std::function<void()> trabalho, std::function<void()> depois) {
    trabalho();
    depois();
}

std::string local8(const QString& s) { return s.toStdString(); }

// The engine's last line of a complete job. A restore that stops early (a
// truncated file) may end without an error status, so its absence is one.
const QString kFimBackup = QStringLiteral("closing file, committing, and finishing");
const QString kFimRestauracao = QStringLiteral("finishing, closing, and going home");

bool temLinha(const QStringList& linhas, const QString& texto) {
    for (const QString& l : linhas)
        if (l.contains(texto, Qt::CaseInsensitive)) return true;
    return false;
}

// The command as the log shows it: the action and the two files, never the
// user or the password.
QString comando(const QString& acao, const QString& de, const QString& para) {
    return QStringLiteral("Comando: %1 \"%2\" \"%3\"").arg(acao, de, para);
}

// The row that tells the update check (and the status bar) that the
// database has a backup in that file; throws ErroBanco.
void registraBackup(const QSqlDatabase& db, const QString& login, const QString& arquivo) {
    executar(db,
             QStringLiteral("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) "
                            "values (gen_id(GEN_ID_SI_BACKUP, 1), current_date, current_time, ?, ?)"),
             {login, arquivo});
}

// The lock file of a local database's restores.
QString arquivoTrava(const QString& banco) { return ArquivoAoLadoDoBanco(banco, QStringLiteral("_restaurando.trava")); }

}  // namespace

QStringList TraduzLogBackup(const QStringList& linhas) {
    struct Forma {
        const char* ingles;    // a regular expression over the whole line
        const char* portugues; // \1, \2: the captured parts
    };
    static const Forma formas[] = {
        {"readied database (.+) for backup", "Banco \\1 preparado para o backup"},
        {"creating file (.+)", "Criando o arquivo \\1"},
        {"starting transaction", "Iniciando a transação"},
        {"started transaction", "Transação iniciada"},
        {"database (.+) has a page size of (\\d+) bytes\\.?", "O banco \\1 tem páginas de \\2 bytes"},
        {"writing (\\d+) records", "\\1 registros gravados"},
        {"(\\d+) records written", "\\1 registros gravados"},
        {"(\\d+) records restored", "\\1 registros restaurados"},
        {"writing domains", "Gravando os domínios"},
        {"writing domain (.+)", "Gravando o domínio \\1"},
        {"writing shadow files", "Gravando os arquivos de sombra"},
        {"writing tables", "Gravando as tabelas"},
        {"writing table (.+)", "Gravando a tabela \\1"},
        {"writing column (.+)", "Gravando a coluna \\1"},
        {"writing index (.+)", "Gravando o índice \\1"},
        {"writing data for table (.+)", "Gravando os dados da tabela \\1"},
        {"writing functions", "Gravando as funções"},
        {"writing function (.+)", "Gravando a função \\1"},
        {"writing types", "Gravando os tipos"},
        {"writing filters", "Gravando os filtros"},
        {"writing id generators", "Gravando os geradores"},
        {"writing generators", "Gravando os geradores"},
        {"writing generator (.+)", "Gravando o gerador \\1"},
        {"writing stored procedures", "Gravando os procedimentos"},
        {"writing stored procedure (.+)", "Gravando o procedimento \\1"},
        {"writing parameter (.+) for stored procedure", "Gravando o parâmetro \\1 do procedimento"},
        {"writing exceptions", "Gravando as exceções"},
        {"writing exception (.+)", "Gravando a exceção \\1"},
        {"writing [Cc]haracter [Ss]ets", "Gravando os conjuntos de caracteres"},
        {"writing [Cc]ollations", "Gravando as ordenações"},
        {"writing triggers", "Gravando os gatilhos"},
        {"writing trigger (.+)", "Gravando o gatilho \\1"},
        {"writing relation constraints", "Gravando as restrições das tabelas"},
        {"writing referential constraints", "Gravando as chaves estrangeiras"},
        {"writing check constraints", "Gravando as verificações"},
        {"writing constraint (.+)", "Gravando a restrição \\1"},
        {"restoring constraint (.+)", "Restaurando a restrição \\1"},
        {"writing SQL roles", "Gravando os papéis SQL"},
        {"writing SQL role: (.+)", "Gravando o papel SQL \\1"},
        {"writing privilege for user (.+)", "Gravando o privilégio do usuário \\1"},
        {"writing privileges", "Gravando os privilégios"},
        {"writing security classes", "Gravando as classes de segurança"},
        {"writing security class (.+)", "Gravando a classe de segurança \\1"},
        {"writing names mapping", "Gravando os mapeamentos de nomes"},
        {"writing packages", "Gravando os pacotes"},
        {"writing package (.+)", "Gravando o pacote \\1"},
        {"writing view (.+)", "Gravando a visão \\1"},
        {"closing file, committing, and finishing\\.? (\\d+) bytes written",
         "Fechando o arquivo e concluindo: \\1 bytes gravados"},
        {"closing file, committing, and finishing\\.?", "Fechando o arquivo e concluindo"},
        {"opened file (.+)", "Arquivo \\1 aberto"},
        {"transportable backup -- data in XDR format", "Backup transportável (dados no formato XDR)"},
        {"\\s*backup file is compressed", "O arquivo de backup é comprimido"},
        {"backup version is (\\d+)", "Versão do backup: \\1"},
        {"created database (.+), page_size (\\d+) bytes", "Banco \\1 criado, páginas de \\2 bytes"},
        {"restoring domain (.+)", "Restaurando o domínio \\1"},
        {"restoring table (.+)", "Restaurando a tabela \\1"},
        {"restoring column (.+)", "Restaurando a coluna \\1"},
        {"restoring index (.+)", "Restaurando o índice \\1"},
        {"restoring data for table (.+)", "Restaurando os dados da tabela \\1"},
        {"restoring file (.+)", "Restaurando o arquivo \\1"},
        {"restoring stored procedure (.+)", "Restaurando o procedimento \\1"},
        {"restoring parameter (.+) for stored procedure", "Restaurando o parâmetro \\1 do procedimento"},
        {"restoring function (.+)", "Restaurando a função \\1"},
        {"restoring generator (.+) value: (.+)", "Restaurando o gerador \\1, valor \\2"},
        {"restoring generator (.+)", "Restaurando o gerador \\1"},
        {"restoring exception (.+)", "Restaurando a exceção \\1"},
        {"restoring trigger (.+)", "Restaurando o gatilho \\1"},
        {"restoring privilege for user (.+)", "Restaurando o privilégio do usuário \\1"},
        {"restoring security class (.+)", "Restaurando a classe de segurança \\1"},
        {"restoring SQL role: (.+)", "Restaurando o papel SQL \\1"},
        {"restoring view (.+)", "Restaurando a visão \\1"},
        {"restoring package (.+)", "Restaurando o pacote \\1"},
        {"restoring character set (.+)", "Restaurando o conjunto de caracteres \\1"},
        {"restoring collation (.+)", "Restaurando a ordenação \\1"},
        {"restoring names mapping (.+)", "Restaurando o mapeamento de nomes \\1"},
        {"creating indexes for (.+)", "Criando os índices de \\1"},
        {"creating indexes", "Criando os índices"},
        {"activating and creating deferred index (.+)", "Ativando e criando o índice adiado \\1"},
        {"committing metadata", "Confirmando a estrutura"},
        {"committing data for table (.+)", "Confirmando os dados da tabela \\1"},
        {"updating ownership", "Atualizando os proprietários"},
        {"fixing views dbkey length", "Ajustando as visões"},
        {"adjusting views dbkey length", "Ajustando as visões"},
        {"updating ownership of packages, procedures and tables", "Atualizando os proprietários"},
        {"adding missing privileges", "Acrescentando os privilégios que faltam"},
        {"fixing system generators", "Ajustando os geradores do sistema"},
        {"adjusting system generators", "Ajustando os geradores do sistema"},
        {"adjusting the ONLINE and FORCED WRITES flags", "Ajustando as marcas de banco disponível e de gravação imediata"},
        {"setting database to read-write access", "Banco liberado para leitura e gravação"},
        {"finishing, closing, and going home", "Concluindo e fechando"},
        {"(\\d+) bytes written", "\\1 bytes gravados"},
    };
    static const std::vector<std::pair<QRegularExpression, QString>> compiladas = [] {
        std::vector<std::pair<QRegularExpression, QString>> r;
        for (const Forma& f : formas)
            r.emplace_back(QRegularExpression(QStringLiteral("^") + QString::fromUtf8(f.ingles) + QStringLiteral("$")),
                           QString::fromUtf8(f.portugues));
        return r;
    }();
    static const QRegularExpression prefixo(QStringLiteral("^\\s*gbak\\s*:\\s*"));
    QStringList r;
    r.reserve(linhas.size());
    for (const QString& linha : linhas) {
        QString l = linha;
        l.remove(prefixo);
        l = l.trimmed();
        for (const auto& [ingles, portugues] : compiladas) {
            const QRegularExpressionMatch m = ingles.match(l);
            if (!m.hasMatch()) continue;
            QString t = portugues;
            for (int i = m.lastCapturedIndex(); i >= 1; --i)
                t.replace(QStringLiteral("\\") + QString::number(i), m.captured(i));
            l = t.simplified();
            break;
        }
        r << l;
    }
    return r;
}

QString ArquivoAoLadoDoBanco(const QString& banco, const QString& sufixo) {
    QString base = QString::fromStdString(BackupFirebird::caminhoDe(banco.toStdString()));
    const int barra = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    const int ponto = base.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra) base.truncate(ponto);
    return base + sufixo;
}

QString InicioSegurancaRestauracao(const QString& banco) {
    return ArquivoAoLadoDoBanco(banco, QStringLiteral("_antes_da_restauracao_"));
}

QString ArquivoSegurancaRestauracao(const QString& banco, const QDateTime& quando) {
    return InicioSegurancaRestauracao(banco) + quando.toString(QStringLiteral("dd_MM_yyyy-hh_mm_ss")) +
           QStringLiteral(".fbk");
}

QString ArquivoRestaurando(const QString& banco) {
    return ArquivoAoLadoDoBanco(banco, QStringLiteral("_restaurando.fdb"));
}

int RemoveSegurancasParciais(const QString& banco) {
    if (!BackupFirebird::local(banco.toStdString())) return 0;
    const QFileInfo base(InicioSegurancaRestauracao(banco));
    int n = 0;
    const QDir pasta = base.dir();
    for (const QString& nome :
         pasta.entryList({base.fileName() + QStringLiteral("*.fbk") + kSufixoParcial}, QDir::Files | QDir::Hidden)) {
        if (QFile::remove(pasta.filePath(nome))) {
            qCInfo(lcFolha).noquote() << "Cópia de segurança incompleta removida:" << pasta.filePath(nome);
            ++n;
        }
    }
    return n;
}

TravaRestauracao::TravaRestauracao(const QString& banco) {
    if (!BackupFirebird::local(banco.toStdString())) return;
    const QByteArray caminho = QFile::encodeName(arquivoTrava(banco));
    fd_ = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TravaRestauracao::~TravaRestauracao() {
    // The file stays: removing it would let two programs each lock a file
    // of that name.
    if (fd_ >= 0) ::close(fd_);
}

bool RestauracaoEmAndamento(const QString& banco) {
    if (!BackupFirebird::local(banco.toStdString())) return false;
    if (!QFile::exists(arquivoTrava(banco))) return false;
    return !TravaRestauracao(banco).obtida();
}

void GravaNoDisco(const std::string& caminho, bool pasta) {
    const int fd = ::open(caminho.c_str(), (pasta ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("não foi possível abrir " + caminho + ": " + std::strerror(errno));
    const bool ok = ::fsync(fd) == 0;
    const int erro = errno;
    ::close(fd);
    if (!ok) throw std::runtime_error("não foi possível gravar " + caminho + " no disco: " + std::strerror(erro));
}

void TrocaArquivoBanco(const std::string& novo, const std::string& banco) {
    if (std::rename(novo.c_str(), banco.c_str()) != 0) {
        const std::string erro = std::strerror(errno);
        std::remove(novo.c_str());
        throw std::runtime_error("não foi possível pôr " + novo + " no lugar de " + banco + ": " + erro);
    }
    const auto barra = banco.find_last_of('/');
    GravaNoDisco(barra == std::string::npos ? std::string(".") : banco.substr(0, barra + 1), true);
}

QString ArquivoNotaRestauracao(const QString& arquivoConfig) {
    return QFileInfo(arquivoConfig).absoluteDir().filePath(QStringLiteral("restauracao_em_andamento.txt"));
}

void GravaNotaRestauracao(const QString& arquivoConfig, const NotaRestauracao& nota) {
    QSaveFile f(ArquivoNotaRestauracao(arquivoConfig));
    if (f.open(QIODevice::WriteOnly)) {
        f.write((QStringLiteral("banco=") + nota.banco + QStringLiteral("\ncopia=") + nota.copia +
                 QStringLiteral("\ntipo=") + (nota.atualizacao ? QStringLiteral("atualizacao") : QStringLiteral("backup")) +
                 QStringLiteral("\n"))
                    .toUtf8());
        if (f.commit()) return;
    }
    qCWarning(lcFolha).noquote() << "Nota da restauração não gravada:" << f.fileName() << f.errorString();
}

bool LeNotaRestauracao(const QString& arquivoConfig, NotaRestauracao* nota) {
    QFile f(ArquivoNotaRestauracao(arquivoConfig));
    if (!f.open(QIODevice::ReadOnly)) return false;
    NotaRestauracao n;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        const QString chave = linha.left(igual), valor = linha.mid(igual + 1).trimmed();
        if (chave == QStringLiteral("banco")) n.banco = valor;
        else if (chave == QStringLiteral("copia")) n.copia = valor;
        else if (chave == QStringLiteral("tipo")) n.atualizacao = valor == QStringLiteral("atualizacao");
    }
    if (n.banco.isEmpty()) return false;
    if (nota) *nota = n;
    return true;
}

void RemoveNotaRestauracao(const QString& arquivoConfig) { QFile::remove(ArquivoNotaRestauracao(arquivoConfig)); }

void MorteDeTeste(const char* variavel, const QString& ponto) {
    const QByteArray alvo = qgetenv(variavel);
    if (alvo.isEmpty() || alvo != ponto.toLatin1()) return;
    bool ok = false;
    const qint64 pid = qEnvironmentVariable("ZORV_MATA_PID").toLongLong(&ok);
    if (ok && pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
    else ::raise(SIGKILL);
}

int ModoDesligamento(const QSqlDatabase& db) {
    try {
        QSqlQuery q = executar(db, QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE"));
        return q.next() ? q.value(0).toInt() : -1;
    } catch (const ErroBanco&) {
        return -1;
    }
}

QString FaltasBancoFolha(const QSqlDatabase& db) {
    // The tables every release of the payroll database has had.
    static const QStringList kTabelas{QStringLiteral("SI_PARAMETROS"), QStringLiteral("SI_BACKUP"),
                                      QStringLiteral("UCTABUSERS"),    QStringLiteral("EMPRESAS"),
                                      QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FO_EVENTOS")};
    try {
        QStringList faltam = kTabelas;
        QSqlQuery q = executar(db, QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                                  "where rdb$system_flag = 0 and rdb$view_blr is null"));
        while (q.next()) faltam.removeAll(q.value(0).toString().toUpper());
        if (!faltam.isEmpty())
            return (faltam.size() == 1 ? QStringLiteral("falta a tabela ") : QStringLiteral("faltam as tabelas ")) +
                   faltam.join(QStringLiteral(", "));
        QSqlQuery v = executar(db, QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = 'Versao_Banco'"));
        bool numero = false;
        if (!v.next() || v.value(0).toString().trimmed().toInt(&numero) <= 0 || !numero)
            return QStringLiteral("falta a versão do banco (Versao_Banco) em SI_PARAMETROS");
        return {};
    } catch (const ErroBanco& e) {
        return QStringLiteral("o banco não pôde ser lido: ") + e.mensagem();
    }
}

bool ServicoBackupDisponivel(const ParametrosBanco& p) {
    std::string spb;
    spb.push_back(char(isc_spb_version));
    spb.push_back(char(isc_spb_current_version));
    auto poe = [&spb](char item, const std::string& s) {
        spb.push_back(item);
        spb.push_back(char(s.size()));
        spb += s;
    };
    poe(char(isc_spb_user_name), p.usuario);
    poe(char(isc_spb_password), p.senha);
    ISC_STATUS_ARRAY st{};
    isc_svc_handle svc = 0;
    const std::string servico = BackupFirebird::servicoDe(p.banco);
    if (!isc_service_attach(st, 0, servico.c_str(), &svc, static_cast<unsigned short>(spb.size()), spb.data())) {
        ISC_STATUS_ARRAY s2{};
        isc_service_detach(s2, &svc);
        return true;
    }
    // Only "nobody answers" counts; a refused login is the backup's error.
    for (const ISC_STATUS* v = st; v[0] != isc_arg_end && v - st < ISC_STATUS_LENGTH - 1;) {
        const ISC_STATUS tipo = v[0];
        if (tipo == isc_arg_gds) {
            switch (v[1]) {
            case isc_unavailable:
            case isc_network_error:
            case isc_net_connect_err:
            case isc_net_connect_listen_err:
            case isc_net_lookup_err:
            case isc_svcnotdef: return false;
            default: break;
            }
        }
        if (tipo == isc_arg_cstring) v += 3;
        else v += 2;
    }
    return true;
}

TBackupBanco::TBackupBanco(TDmConexaoSql& dm, Executor executor)
    : dm_(dm), executor_(executor ? std::move(executor) : Executor(executaAgora)) {}

QString TBackupBanco::NomePadrao(const QDateTime& quando) {
    return QStringLiteral("Backup_Corvanta_") + quando.toString(QStringLiteral("dd_MM_yyyy-hh_mm")) + QStringLiteral(".fbk");
}

ParametrosBanco TBackupBanco::parametros() const {
    const ParametrosConexao& c = dm_.parametros();
    ParametrosBanco p;
    p.banco = local8(c.banco);
    p.usuario = local8(c.usuario.isEmpty() ? QStringLiteral("SYSDBA") : c.usuario);
    p.senha = local8(c.senha);
    return p;
}

void TBackupBanco::mudou() {
    if (aoMudar) aoMudar();
}

void TBackupBanco::defineStatus(const QString& texto, Cor cor) {
    status_ = texto;
    cor_ = cor;
    mudou();
}

bool TBackupBanco::Prepara() {
    log_.clear();
    cor_ = Cor::Normal;
    mudou();
    if (ServicoBackupDisponivel(parametros())) return true;
    MostraAtencao(textos_backup::kUtilitario);
    return false;
}

// ---- Backup ---------------------------------------------------------------

void TBackupBanco::Backup(const QString& arquivo) {
    if (ocupado_) return;
    ocupado_ = true;
    log_ << QStringLiteral("Destino: ") + arquivo;
    log_ << comando(QStringLiteral("backup"), dm_.parametros().banco, arquivo) << QString();
    defineStatus(textos_backup::kGerando, Cor::Normal);

    // What the worker fills in, read back on this thread.
    struct Resultado {
        QString erro;
        QStringList linhas;
    };
    auto r = std::make_shared<Resultado>();
    const ParametrosBanco p = parametros();
    executor_(
        [r, p, arquivo] {
            try {
                BackupFirebird(p, [r](const std::string& l) { r->linhas << QString::fromStdString(l); })
                    .backup(arquivo.toStdString());
            } catch (const ErroBackup& e) {
                r->erro = QString::fromStdString(e.mensagem());
                if (r->erro.isEmpty()) r->erro = QStringLiteral("erro do serviço de backup");
            } catch (const std::exception& e) {
                r->erro = QString::fromUtf8(e.what());
            }
        },
        [this, r, arquivo] { terminaBackup(arquivo, r->erro, r->linhas); });
}

void TBackupBanco::terminaBackup(const QString& arquivo, const QString& erro, const QStringList& linhas) {
    ocupado_ = false;
    if (gerarLog) log_ << TraduzLogBackup(linhas);
    bool ok = erro.isEmpty();
    for (const QString& l : linhas)
        if (l.toUpper().contains(QStringLiteral("ERROR"))) ok = false;
    if (ok && !temLinha(linhas, kFimBackup)) ok = false;
    // A server writes the file on its own disk: only a local one can be seen.
    if (ok && BackupFirebird::local(dm_.parametros().banco.toStdString())) {
        const QFileInfo fi(arquivo);
        ok = fi.exists() && fi.size() > 0;
    }
    if (!erro.isEmpty()) {
        log_ << erro;
        qCWarning(lcFolha).noquote() << "Backup:" << erro;
    }
    if (ok) {
        try {
            registraBackup(dm_.conexao(), login, arquivo);
        } catch (const ErroBanco& e) {
            // The file is there, but the update check would not see it.
            qCWarning(lcFolha).noquote() << "Registro do backup:" << e.mensagem();
            log_ << e.mensagem();
            ok = false;
        }
    }
    if (ok) {
        defineStatus(textos_backup::kConcluido + arquivo, Cor::Verde);
        if (GanchosDaManutencao().backupEfetuado) GanchosDaManutencao().backupEfetuado();
    } else {
        defineStatus(textos_backup::kNaoGerado, Cor::Vermelho);
    }
}

// ---- Restore --------------------------------------------------------------

namespace {

// ZORV_MATA_RESTAURACAO names where a test's kill falls ("seguranca:N": at
// the safety backup's N-th line; "seguranca_feita"; "novo:N": at the N-th
// line of the restore into the new file; "novo_feito": that file whole on
// disk; "trocado": in the database's place; "servidor:N": at the N-th line
// of a server's restore over the database).
const char* const kVariavelMorte = "ZORV_MATA_RESTAURACAO";

// The engine writes this line once it has made the new database; a restore
// that stopped before it left the old one as it was.
const QString kCriouBanco = QStringLiteral("created database");

// The mode of a local database file, given back after the engine has made
// the file anew with its own.
struct ModoBanco {
    QString caminho;
    QFileDevice::Permissions modo;
    void aplica(const QString& arquivo) const {
        if (!caminho.isEmpty() && QFile::exists(arquivo)) QFile::setPermissions(arquivo, modo);
    }
};

ModoBanco modoDe(const QString& banco) {
    ModoBanco m;
    if (!BackupFirebird::local(banco.toStdString()) || !QFile::exists(banco)) return m;
    m.caminho = banco;
    m.modo = QFile::permissions(banco);
    return m;
}

// The result of a restore job, filled on the worker and read back here.
struct ResultadoRestauracao {
    bool segurancaFeita = false;
    QString erro;
    QStringList linhas;

    // `ponto`: the name of the kill points of its lines ("novo:N").
    void restaura(const ParametrosBanco& p, const QString& arquivo, bool substituir, const QString& ponto = {}) {
        try {
            BackupFirebird(p, [this, ponto](const std::string& l) {
                linhas << QString::fromStdString(l);
                if (!ponto.isEmpty()) MorteDeTeste(kVariavelMorte, ponto + QStringLiteral(":%1").arg(linhas.size()));
            }).restaurar(arquivo.toStdString(), substituir, 0);  // the backup's own page size
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            if (erro.isEmpty()) erro = QStringLiteral("erro do serviço de restauração");
        }
        confere();
    }
    void confere() {
        for (const QString& l : std::as_const(linhas))
            if (erro.isEmpty() && l.toUpper().contains(QStringLiteral("ERROR"))) erro = l;
        if (erro.isEmpty() && !temLinha(linhas, kFimRestauracao))
            erro = QStringLiteral("A restauração terminou antes do fim do arquivo de backup.");
    }
};

}  // namespace

bool TBackupBanco::reabre(QString* erro) {
    try {
        QSqlDatabase db = AbreConexao(dm_.parametros(), dm_.nomeConexao());
        // The database must answer, not only open.
        QSqlQuery q = executar(db, QStringLiteral("select 1 from rdb$database"));
        if (!q.next()) throw ErroBanco(QStringLiteral("o banco restaurado não respondeu"));
        return true;
    } catch (const ErroBanco& e) {
        if (erro) *erro = e.mensagem();
        return false;
    }
}

void TBackupBanco::Restaura(const QString& arquivo) {
    if (ocupado_) return;
    // The statistics' recompute after a payroll is this program's own
    // attachment, not another user's: it ends first.
    ConcluiRecalculoEstatisticas();
    // Nobody else may lose the database under them.
    int conectados = 0;
    try {
        conectados = dm_.xConexoesBanco();
    } catch (const ErroBanco& e) {
        log_ << e.mensagem();
        defineStatus(textos_backup::kErroRestaurar, Cor::Vermelho);
        return;
    }
    if (conectados > 1) {
        defineStatus(textos_backup::kOutrosConectados, Cor::Vermelho);
        MostraAtencao(textos_backup::kOutrosConectados);
        return;
    }
    if (!ParaPassagensESocial(limitePassagensMs)) {
        RetomaPassagensESocial();
        defineStatus(textos_backup::kPassagensAtivas, Cor::Vermelho);
        MostraAtencao(textos_backup::kPassagensAtivas);
        return;
    }

    // One restore of a database at a time on this computer, until the
    // rename.
    auto trava = std::make_shared<TravaRestauracao>(dm_.parametros().banco);
    if (BackupFirebird::local(dm_.parametros().banco.toStdString()) && !trava->obtida()) {
        RetomaPassagensESocial();
        defineStatus(textos_backup::kNaoAlterado, Cor::Vermelho);
        MostraAtencao(textos_backup::kNaoAlterado);
        return;
    }

    ocupado_ = true;
    log_ << QStringLiteral("Backup: ") + arquivo;
    log_ << comando(QStringLiteral("restauração"), arquivo, dm_.parametros().banco) << QString();
    defineStatus(textos_backup::kRestaurando, Cor::Normal);

    if (antesDeFechar) antesDeFechar();
    dm_.xSqlAuxiliar(QStringLiteral("close"));
    dm_.conexao().close();

    const ParametrosBanco p = parametros();
    const QString banco = dm_.parametros().banco;
    const bool local = BackupFirebird::local(banco.toStdString());
    const QString seguranca = ArquivoSegurancaRestauracao(banco, agora());
    const QString novo = local ? ArquivoRestaurando(banco) : QString();
    const QString config = dm_.arquivoConfig();
    const ModoBanco modo = modoDe(banco);
    auto r = std::make_shared<ResultadoRestauracao>();
    executor_(
        [r, p, arquivo, seguranca, novo, modo, local, config] {
            try {
                if (local) {
                    // Under another name until whole: a kill leaves no file
                    // that looks like a copy to count on.
                    const std::string parcial = QFile::encodeName(seguranca + kSufixoParcial).toStdString();
                    int linhas = 0;
                    BackupFirebird(p, [&linhas](const std::string&) {
                        MorteDeTeste(kVariavelMorte, QStringLiteral("seguranca:%1").arg(++linhas));
                    }).backup(parcial);
                    GravaNoDisco(parcial, false);
                    TrocaArquivoBanco(parcial, QFile::encodeName(seguranca).toStdString());
                } else {
                    BackupFirebird(p).backup(seguranca.toStdString());
                }
                r->segurancaFeita = true;
            } catch (const std::exception& e) {
                r->erro = QString::fromUtf8(e.what());
                if (r->erro.isEmpty()) r->erro = QStringLiteral("erro do serviço de backup");
                if (local) QFile::remove(seguranca + kSufixoParcial);
                return;
            }
            MorteDeTeste(kVariavelMorte, QStringLiteral("seguranca_feita"));
            if (!local) {
                GravaNotaRestauracao(config, {QString::fromStdString(p.banco), seguranca, false});
                r->restaura(p, arquivo, true, QStringLiteral("servidor"));
                return;
            }
            // The database stays untouched: the backup becomes a new file.
            const std::string destino = QFile::encodeName(novo).toStdString();
            std::remove(destino.c_str());
            ParametrosBanco pn = p;
            pn.banco = destino;
            r->restaura(pn, arquivo, false, QStringLiteral("novo"));
            modo.aplica(novo);
            if (r->erro.isEmpty()) {
                try {
                    GravaNoDisco(destino, false);
                } catch (const std::exception& e) {
                    r->erro = QString::fromUtf8(e.what());
                }
            }
            MorteDeTeste(kVariavelMorte, QStringLiteral("novo_feito"));
        },
        // The lock goes with this step, once the rename is done.
        [this, r, arquivo, seguranca, novo, local, trava] {
            if (gerarLog) log_ << TraduzLogBackup(r->linhas);
            if (local) terminaRestauracaoLocal(arquivo, seguranca, novo, r->segurancaFeita, r->erro);
            else terminaRestauracaoServidor(arquivo, seguranca, r->segurancaFeita, r->erro, temLinha(r->linhas, kCriouBanco));
        });
}

void TBackupBanco::terminaRestauracaoLocal(const QString& arquivo, const QString& seguranca, const QString& novo,
                                           bool segurancaFeita, QString erro) {
    QString aviso;
    if (erro.isEmpty()) {
        // Read through a connection of its own, closed before the rename.
        ParametrosConexao c = dm_.parametros();
        c.banco = novo;
        const QString nome = dm_.nomeConexao() + QStringLiteral("_restaurando");
        try {
            QSqlDatabase db = AbreConexao(c, nome);
            const QString faltas = FaltasBancoFolha(db);
            if (!faltas.isEmpty()) {
                erro = QStringLiteral("O banco restaurado não é o da folha: ") + faltas;
                aviso = textos_backup::kNaoEFolha.arg(arquivo, faltas);
            } else if (ModoDesligamento(db) != 0) {
                erro = QStringLiteral("O banco restaurado não ficou disponível (desligado pelo motor).");
            }
        } catch (const ErroBanco& e) {
            erro = e.mensagem();
        }
        fecharBanco(nome);
    }
    if (!erro.isEmpty()) {
        log_ << erro;
        qCWarning(lcFolha).noquote() << "Restauração:" << erro;
        QFile::remove(novo);
        // The database was never touched.
        falhaRestauracao(seguranca, true, aviso, segurancaFeita);
        return;
    }
    // Nobody may have attached to the database meanwhile: their work would
    // go on in the file the rename sets aside.
    QString erroAbrir;
    int outros = 0;
    if (reabre(&erroAbrir)) {
        try {
            outros = dm_.xConexoesBanco() - 1;
        } catch (const ErroBanco& e) {
            erroAbrir = e.mensagem();
        }
    }
    if (!erroAbrir.isEmpty() || outros > 0) {
        if (!erroAbrir.isEmpty()) log_ << erroAbrir;
        QFile::remove(novo);
        naoAlterado(seguranca);
        return;
    }
    dm_.xSqlAuxiliar(QStringLiteral("close"));
    dm_.conexao().close();
    try {
        TrocaArquivoBanco(QFile::encodeName(novo).toStdString(), QFile::encodeName(dm_.parametros().banco).toStdString());
    } catch (const std::exception& e) {
        log_ << QString::fromUtf8(e.what());
        qCWarning(lcFolha).noquote() << "Restauração:" << QString::fromUtf8(e.what());
        falhaRestauracao(seguranca, true, QString());
        return;
    }
    MorteDeTeste(kVariavelMorte, QStringLiteral("trocado"));
    QString erroReabrir;
    if (!reabre(&erroReabrir)) {
        // The restored database is in place and read whole a moment ago.
        log_ << erroReabrir;
        qCWarning(lcFolha).noquote() << "Restauração: reabertura:" << erroReabrir;
    }
    restaurado(arquivo, seguranca);
}

void TBackupBanco::restaurado(const QString& arquivo, const QString& seguranca) {
    ocupado_ = false;
    // The database now holds exactly what the chosen file holds: that file
    // is its backup, and the main window's status bar says so (the file's
    // own row was written after it was made, so the file lacks it).
    try {
        registraBackup(dm_.conexao(), login, arquivo);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Registro do backup restaurado:" << e.mensagem();
    }
    log_ << QStringLiteral("Cópia de segurança do banco anterior: ") + seguranca;
    if (aposReabrir) aposReabrir();
    defineStatus(textos_backup::kRestaurado, Cor::Normal);
    MostraAtencao(textos_backup::kRestaurado);
    if (GanchosDaManutencao().encerraPrograma) GanchosDaManutencao().encerraPrograma(0);
}

void TBackupBanco::terminaRestauracaoServidor(const QString& arquivo, const QString& seguranca, bool segurancaFeita,
                                              QString erro, bool criouBanco) {
    const QString config = dm_.arquivoConfig();
    QString aviso;
    if (erro.isEmpty() && reabre(&erro)) {
        const QString faltas = FaltasBancoFolha(dm_.conexao());
        if (faltas.isEmpty()) {
            RemoveNotaRestauracao(config);
            restaurado(arquivo, seguranca);
            return;
        }
        erro = QStringLiteral("O banco restaurado não é o da folha: ") + faltas;
        aviso = textos_backup::kNaoEFolha.arg(arquivo, faltas);
    }
    log_ << erro;
    qCWarning(lcFolha).noquote() << "Restauração:" << erro;
    if (!segurancaFeita) {
        // Nothing was touched: the database is the old one.
        falhaRestauracao(seguranca, true, QString(), false);
        return;
    }
    if (aviso.isEmpty() && !criouBanco) {
        // The engine stopped before it made the new database (someone
        // attached meanwhile, a file that is no backup): the old one is
        // still there, whole.
        QString erroAbrir;
        if (reabre(&erroAbrir) && FaltasBancoFolha(dm_.conexao()).isEmpty()) {
            RemoveNotaRestauracao(config);
            naoAlterado(seguranca);
            return;
        }
        if (!erroAbrir.isEmpty()) log_ << erroAbrir;
    }
    dm_.conexao().close();
    const ParametrosBanco p = parametros();
    auto recuperado = std::make_shared<bool>(false);
    executor_(
        [p, seguranca, recuperado] {
            try {
                BackupFirebird(p).restaurar(seguranca.toStdString(), true, 0);
                *recuperado = true;
            } catch (const std::exception& e) {
                qCWarning(lcFolha).noquote() << "Recuperação do banco:" << QString::fromUtf8(e.what());
            }
        },
        [this, seguranca, recuperado, aviso, config] {
            falhaRestauracao(seguranca, *recuperado, aviso);
            // Whole again: the start has nothing to redo.
            if (*recuperado && dm_.conexao().isOpen()) RemoveNotaRestauracao(config);
        });
}

void TBackupBanco::naoAlterado(const QString& seguranca) {
    ocupado_ = false;
    if (BackupFirebird::local(dm_.parametros().banco.toStdString())) QFile::remove(seguranca);
    if (aposReabrir) aposReabrir();
    RetomaPassagensESocial();
    defineStatus(textos_backup::kNaoAlterado, Cor::Vermelho);
    MostraAtencao(textos_backup::kNaoAlterado);
}

void TBackupBanco::falhaRestauracao(const QString& seguranca, bool recuperado, const QString& aviso,
                                    bool segurancaFeita) {
    ocupado_ = false;
    QString erro;
    const bool aberto = reabre(&erro);
    if (!aberto) log_ << erro;
    if (recuperado && aberto) {
        if (BackupFirebird::local(dm_.parametros().banco.toStdString())) QFile::remove(seguranca);
    }
    if (aposReabrir && aberto) aposReabrir();
    RetomaPassagensESocial();
    defineStatus(textos_backup::kErroRestaurar, Cor::Vermelho);
    // A copy is named only when it was made.
    if (!recuperado || !aberto)
        MostraErro(segurancaFeita ? textos_backup::kSemRecuperacao.arg(seguranca) : textos_backup::kNaoReaberto);
    else if (!aviso.isEmpty()) MostraAtencao(aviso);
    else if (BackupFirebird::local(dm_.parametros().banco.toStdString())) MostraAtencao(textos_backup::kNaoAlterado);
}

// ---- Restore into a new file ---------------------------------------------

void TBackupBanco::RestauraEmNovoArquivo(const QString& arquivo, const QString& destino) {
    if (ocupado_) return;
    const QString banco = dm_.parametros().banco;
    const bool local = BackupFirebird::local(banco.toStdString());
    const QString atual = QString::fromStdString(BackupFirebird::caminhoDe(banco.toStdString()));
    const bool emUso = local ? QFileInfo(destino) == QFileInfo(atual) : destino == atual;
    if (emUso || (local && QFileInfo::exists(destino))) {
        const QString texto = (emUso ? textos_backup::kNovoEmUso : textos_backup::kNovoExiste).arg(destino);
        defineStatus(texto, Cor::Vermelho);
        MostraAtencao(texto);
        return;
    }

    ocupado_ = true;
    log_ << QStringLiteral("Backup: ") + arquivo;
    log_ << comando(QStringLiteral("restauração"), arquivo, destino) << QString();
    defineStatus(textos_backup::kRestaurando, Cor::Normal);

    // The new file on the working database's server, with its mode.
    ParametrosBanco p = parametros();
    p.banco = (banco.left(banco.size() - atual.size()) + destino).toStdString();
    const ModoBanco modo = modoDe(banco);
    auto r = std::make_shared<ResultadoRestauracao>();
    executor_(
        [r, p, arquivo, destino, modo] {
            r->restaura(p, arquivo, false);
            modo.aplica(destino);
        },
        [this, r, p, arquivo, destino, local] {
            if (gerarLog) log_ << TraduzLogBackup(r->linhas);
            QString erro = r->erro;
            QString aviso;
            if (erro.isEmpty()) {
                // Read through a connection of its own, closed at once.
                ParametrosConexao c = dm_.parametros();
                c.banco = QString::fromStdString(p.banco);
                const QString nome = dm_.nomeConexao() + QStringLiteral("_restaurado");
                QString faltas;
                try {
                    faltas = FaltasBancoFolha(AbreConexao(c, nome));
                } catch (const ErroBanco& e) {
                    erro = e.mensagem();
                }
                fecharBanco(nome);
                if (erro.isEmpty() && !faltas.isEmpty()) {
                    erro = QStringLiteral("O banco restaurado não é o da folha: ") + faltas;
                    aviso = textos_backup::kNovoNaoEFolha.arg(arquivo, faltas);
                }
            }
            ocupado_ = false;
            if (erro.isEmpty()) {
                const QString texto = textos_backup::kRestauradoNovo.arg(destino);
                defineStatus(texto, Cor::Verde);
                MostraInformacao(texto);
                return;
            }
            log_ << erro;
            qCWarning(lcFolha).noquote() << "Restauração em novo arquivo:" << erro;
            // The file did not exist before: whatever the engine left goes.
            if (local) QFile::remove(destino);
            defineStatus(textos_backup::kErroRestaurarNovo, Cor::Vermelho);
            MostraAtencao(aviso.isEmpty() ? textos_backup::kErroRestaurarNovo : aviso);
        });
}

}  // namespace zorv

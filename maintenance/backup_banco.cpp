#include "backup_banco.h"

#include "backup_firebird.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "log_folha.h"
#include "mensagens.h"
#include "servicos.h"

#include <ibase.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <memory>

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

}  // namespace

QString ArquivoSegurancaRestauracao(const QString& banco) {
    const QString caminho = QString::fromStdString(BackupFirebird::caminhoDe(banco.toStdString()));
    QString base = caminho;
    const int barra = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    const int ponto = base.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra) base.truncate(ponto);
    return base + QStringLiteral("_antes_da_restauracao.fbk");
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
    if (gerarLog) log_ << linhas;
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
            executar(dm_.conexao(),
                     QStringLiteral("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) "
                                    "values (gen_id(GEN_ID_SI_BACKUP, 1), current_date, current_time, ?, ?)"),
                     {login, arquivo});
        } catch (const ErroBanco& e) {
            // The file is there, but the update check would not see it.
            qCWarning(lcFolha).noquote() << "Registro do backup:" << e.mensagem();
            log_ << e.mensagem();
            ok = false;
        }
    }
    if (ok) defineStatus(textos_backup::kConcluido + arquivo, Cor::Verde);
    else defineStatus(textos_backup::kNaoGerado, Cor::Vermelho);
}

// ---- Restore --------------------------------------------------------------

bool TBackupBanco::reabre(QString* erro) {
    try {
        QSqlDatabase db = AbreConexao(dm_.parametros(), dm_.nomeConexao());
        // The restored database must answer, not only open.
        QSqlQuery q = executar(db, QStringLiteral("select count(*) from SI_BACKUP"));
        if (!q.next()) throw ErroBanco(QStringLiteral("o banco restaurado não respondeu"));
        return true;
    } catch (const ErroBanco& e) {
        if (erro) *erro = e.mensagem();
        return false;
    }
}

void TBackupBanco::Restaura(const QString& arquivo) {
    if (ocupado_) return;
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
    GanchosManutencao& g = GanchosDaManutencao();
    if (g.paraPassagens && !g.paraPassagens(limitePassagensMs)) {
        if (g.retomaPassagens) g.retomaPassagens();
        defineStatus(textos_backup::kPassagensAtivas, Cor::Vermelho);
        MostraAtencao(textos_backup::kPassagensAtivas);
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
    const QString seguranca = ArquivoSegurancaRestauracao(dm_.parametros().banco);
    struct Resultado {
        bool segurancaFeita = false;
        QString erro;
        QStringList linhas;
    };
    auto r = std::make_shared<Resultado>();
    executor_(
        [r, p, arquivo, seguranca] {
            auto registra = [r](const std::string& l) { r->linhas << QString::fromStdString(l); };
            try {
                BackupFirebird(p).backup(seguranca.toStdString());
                r->segurancaFeita = true;
                // The backup's own page size.
                BackupFirebird(p, registra).restaurar(arquivo.toStdString(), true, 0);
            } catch (const std::exception& e) {
                r->erro = QString::fromUtf8(e.what());
                if (r->erro.isEmpty()) r->erro = QStringLiteral("erro do serviço de restauração");
            }
            for (const QString& l : std::as_const(r->linhas))
                if (r->erro.isEmpty() && l.toUpper().contains(QStringLiteral("ERROR"))) r->erro = l;
            if (r->erro.isEmpty() && !temLinha(r->linhas, kFimRestauracao))
                r->erro = QStringLiteral("A restauração terminou antes do fim do arquivo de backup.");
        },
        [this, r, seguranca] {
            if (gerarLog) log_ << r->linhas;
            QString erro = r->erro;
            if (erro.isEmpty() && reabre(&erro)) {
                ocupado_ = false;
                if (BackupFirebird::local(dm_.parametros().banco.toStdString())) QFile::remove(seguranca);
                if (aposReabrir) aposReabrir();
                defineStatus(textos_backup::kRestaurado, Cor::Normal);
                MostraAtencao(textos_backup::kRestaurado);
                if (GanchosDaManutencao().encerraPrograma) GanchosDaManutencao().encerraPrograma(0);
                return;
            }
            log_ << erro;
            qCWarning(lcFolha).noquote() << "Restauração:" << erro;
            if (!r->segurancaFeita) {
                // Nothing was touched: the database is the old one.
                falhaRestauracao(seguranca, true);
                return;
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
                [this, seguranca, recuperado] { falhaRestauracao(seguranca, *recuperado); });
        });
}

void TBackupBanco::falhaRestauracao(const QString& seguranca, bool recuperado) {
    ocupado_ = false;
    QString erro;
    const bool aberto = reabre(&erro);
    if (!aberto) log_ << erro;
    if (recuperado && aberto) {
        if (BackupFirebird::local(dm_.parametros().banco.toStdString())) QFile::remove(seguranca);
    }
    if (aposReabrir && aberto) aposReabrir();
    if (GanchosDaManutencao().retomaPassagens) GanchosDaManutencao().retomaPassagens();
    defineStatus(textos_backup::kErroRestaurar, Cor::Vermelho);
    if (!recuperado || !aberto) MostraErro(textos_backup::kSemRecuperacao.arg(seguranca));
}

}  // namespace zorv

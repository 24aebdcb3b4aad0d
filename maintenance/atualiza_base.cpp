#include "atualiza_base.h"

#include "assinatura.h"

#include "backup_banco.h"
#include "backup_firebird.h"
#include "banco.h"
#include "config_conexao.h"
#include "dm_conexao_sql.h"
#include "dm_mysql.h"
#include "erros_banco.h"
#include "estatisticas_indices.h"
#include "executor_script.h"
#include "atualizacao.h"
#include "log_folha.h"
#include "mensagens.h"
#include "motivo_conexao.h"
#include "servicos.h"


#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace zorv {

namespace t = textos_atualiza_base;

QString TrocaCriacaoProcedimento(const QString& script) {
    return QString(script).replace(QStringLiteral("CREATE PROCEDURE"), QStringLiteral("CREATE OR ALTER PROCEDURE"),
                                   Qt::CaseSensitive);
}

QString ConfereSequenciaScripts(const QList<int>& versoes, int versaoBanco, int versaoServidor) {
    for (int v = versaoBanco + 1; v <= versaoServidor; ++v) {
        const qsizetype n = versoes.count(v);
        if (n == 0) return textos_atualiza_base::kFaltaScript.arg(v);
        if (n > 1) return textos_atualiza_base::kScriptRepetido.arg(v);
    }
    return {};
}


bool AssinaturaScriptValida(int versao, const QString& script, const QString& assinaturaBase64,
                            const QByteArray& chavePublica) {
    const auto assinatura =
        QByteArray::fromBase64Encoding(assinaturaBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!assinatura || assinatura.decoded.isEmpty() || chavePublica.isEmpty()) return false;
    // The same check as the downloads', over the version and the text: a
    // signed script cannot be replayed under another version number.
    return VerificaAssinatura(QByteArray::number(versao) + '\n' + script.toUtf8(), *assinatura, chavePublica.toBase64());
}

QString ArquivoSegurancaAtualizacao(const QString& banco) {
    return ArquivoAoLadoDoBanco(banco, QStringLiteral("_antes_da_atualizacao.fbk"));
}

QString ArquivoRestauracaoAtualizacao(const QString& banco) { return ArquivoRestaurando(banco); }

void AtualizadorBase::log(const QString& s) {
    if (aoLog) aoLog(s);
}

void AtualizadorBase::status(const QString& s, Situacao c) {
    if (aoStatus) aoStatus(s, c);
}

bool AtualizadorBase::recusa(const QString& motivo) {
    qCWarning(lcFolha).noquote() << "Atualização do banco:" << motivo;
    log(motivo);
    status(t::kErroScript + motivo, Situacao::Erro);
    return false;
}

namespace {

// Tests kill the program where a power cut could: with
// ZORV_MATA_ATUALIZACAO naming a point ("122": right after script 122 and
// its version row; "objetos": halfway through the objects' transaction;
// "restauracao:N": at the N-th line the engine writes while the copy comes
// back; "restaurada": the copy restored whole beside the database, not yet
// in its place; "trocada": in its place, the copy not yet removed) the
// process ends there by SIGKILL (or ZORV_MATA_PID's, a test's server).
void morteDeTeste(const QString& ponto) { MorteDeTeste("ZORV_MATA_ATUALIZACAO", ponto); }

ParametrosBanco parametrosServico(const TDmConexaoSql& dm) {
    const ParametrosConexao& pc = dm.parametros();
    ParametrosBanco pb;
    pb.banco = pc.banco.toStdString();
    pb.usuario = (pc.usuario.isEmpty() ? QStringLiteral("SYSDBA") : pc.usuario).toStdString();
    pb.senha = pc.senha.toStdString();
    pb.charset = "UTF8";
    return pb;
}

}  // namespace

void DevolveCopiaAtualizacao(const ParametrosBanco& p, const QString& copia, const QString& arquivoConfig) {
    if (!BackupFirebird::local(p.banco)) {
        // Over the database itself: until it ends whole, the start reads
        // from the note where the database comes back from.
        if (!arquivoConfig.isEmpty()) GravaNotaRestauracao(arquivoConfig, {QString::fromStdString(p.banco), copia, true});
        int linhas = 0;
        BackupFirebird(p, [&linhas](const std::string&) {
            morteDeTeste(QStringLiteral("restauracao:%1").arg(++linhas));
        }).restaurar(copia.toStdString(), true, 0);  // the copy's own page size
        if (!arquivoConfig.isEmpty()) RemoveNotaRestauracao(arquivoConfig);
        return;
    }
    const std::string banco = p.banco;
    // One restore of this database at a time on this computer.
    const TravaRestauracao trava(QString::fromStdString(banco));
    if (!trava.obtida())
        throw std::runtime_error("a restauração do banco " + banco + " já está em andamento neste computador");
    const std::string novo = QFile::encodeName(ArquivoRestauracaoAtualizacao(QString::fromStdString(banco))).toStdString();
    // What a cut restore left of this file is of no use.
    std::remove(novo.c_str());
    ParametrosBanco pn = p;
    pn.banco = novo;
    int linhas = 0;
    try {
        BackupFirebird(pn, [&linhas](const std::string&) {
            morteDeTeste(QStringLiteral("restauracao:%1").arg(++linhas));
        }).restaurar(copia.toStdString(), false, 0);
        // The database's own mode (it holds every personal and pay record).
        struct stat st {};
        if (::stat(banco.c_str(), &st) == 0) ::chmod(novo.c_str(), st.st_mode & 07777);
        GravaNoDisco(novo, false);
    } catch (...) {
        std::remove(novo.c_str());
        throw;
    }
    morteDeTeste(QStringLiteral("restaurada"));
    TrocaArquivoBanco(novo, banco);
    morteDeTeste(QStringLiteral("trocada"));
    QFile::remove(copia);
}

namespace {

// What the start reads of the database before the program attaches.
struct LeituraInicio {
    bool ignorar = false;  // not ours to judge (in use, no permission...): the data module says why
    bool ausente = false;  // no such file
    QString naoAbre;       // the engine's reason, when it did not open
    QString faltas;        // FaltasBancoFolha
    int desligado = 0;     // MON$SHUTDOWN_MODE
    QDateTime criado;      // MON$CREATION_DATE

    bool inteiro() const { return naoAbre.isEmpty() && faltas.isEmpty() && desligado == 0; }
    // In words, for the log and the clerk.
    QString defeito() const {
        if (!naoAbre.isEmpty()) return QStringLiteral("não abre: ") + naoAbre.left(200);
        if (!faltas.isEmpty()) return faltas;
        return desligado != 0 ? QStringLiteral("desligado pelo motor") : QString();
    }
};

LeituraInicio leBancoNoInicio(const ParametrosConexao& pc) {
    LeituraInicio r;
    const QString nome = QStringLiteral("zorv_confere_banco_inicio");
    try {
        QSqlDatabase db = AbreConexao(pc, nome);
        {
            // Every statement ends before the detach, or the attachment stays.
            QSqlQuery q = executar(db, QStringLiteral("select MON$CREATION_DATE, MON$SHUTDOWN_MODE from MON$DATABASE"));
            if (q.next()) {
                r.criado = q.value(0).toDateTime();
                r.desligado = q.value(1).toInt();
            }
        }
        r.faltas = FaltasBancoFolha(db);
        db.close();
    } catch (const ErroBanco& e) {
        switch (MotivoDaFalha(pc.banco, e.mensagem())) {
        case MotivoConexao::EmUso:
        case MotivoConexao::SemPermissao:
        case MotivoConexao::EPasta:
        case MotivoConexao::UsuarioSenha:
        case MotivoConexao::ServidorInacessivel:
        case MotivoConexao::SemBancoNaConfiguracao:
            r.ignorar = true;
            break;
        case MotivoConexao::ArquivoAusente:
            r.ausente = true;
            r.naoAbre = e.mensagem();
            break;
        default:
            r.naoAbre = e.mensagem();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return r;
}

// The newest safety backup of the backup screen beside a local database
// (empty when there is none).
QString segurancaMaisNova(const QString& banco) {
    const QFileInfo base(InicioSegurancaRestauracao(banco));
    const QFileInfoList l = base.dir().entryInfoList({base.fileName() + QStringLiteral("*.fbk")}, QDir::Files,
                                                     QDir::Time);
    return l.isEmpty() ? QString() : l.first().absoluteFilePath();
}

}  // namespace

Retomada RetomaDevolucaoInterrompida(const ParametrosConexao& pc, const QString& arquivoConfig) {
    if (pc.banco.isEmpty()) return Retomada::Nenhuma;
    const bool local = BackupFirebird::local(pc.banco.toStdString());
    // An engine that does not answer: the data module says so, at once.
    if (!MotorLocalResponde(pc)) return Retomada::Nenhuma;
    // Another program of this computer restores it now: nothing of it is
    // touched, and nothing opens on it.
    if (RestauracaoEmAndamento(pc.banco)) {
        qCWarning(lcFolha).noquote() << "Início com a restauração do banco em andamento:" << pc.banco;
        MostraErro(t::kRestauracaoEmAndamento);
        return Retomada::Incompleto;
    }
    if (local) RemoveSegurancasParciais(pc.banco);
    const QString copia = ArquivoSegurancaAtualizacao(pc.banco);
    const QString novo = ArquivoRestauracaoAtualizacao(pc.banco);
    NotaRestauracao nota;
    const bool temNota =
        !arquivoConfig.isEmpty() && LeNotaRestauracao(arquivoConfig, &nota) &&
        BackupFirebird::caminhoDe(nota.banco.toStdString()) == BackupFirebird::caminhoDe(pc.banco.toStdString());

    const LeituraInicio l = leBancoNoInicio(pc);
    if (l.ignorar) return Retomada::Nenhuma;

    // The copy to restore again: the update's beside a local database when
    // this database was made by a restore of it (created after it), or the
    // one a server's restore noted.
    QString devolver;
    if (!l.inteiro()) {
        if (local && QFile::exists(copia) &&
            (!l.naoAbre.isEmpty() || !l.criado.isValid() || l.criado.addSecs(2) >= QFileInfo(copia).lastModified()))
            devolver = copia;
        else if (temNota && nota.atualizacao)
            devolver = nota.copia;
    }
    if (!devolver.isEmpty()) {
        qCWarning(lcFolha).noquote() << "Banco de dados cortado por uma restauração interrompida (" << l.defeito()
                                     << "); devolvendo a cópia" << devolver;
        ParametrosBanco pb;
        pb.banco = pc.banco.toStdString();
        pb.usuario = (pc.usuario.isEmpty() ? QStringLiteral("SYSDBA") : pc.usuario).toStdString();
        pb.senha = pc.senha.toStdString();
        try {
            DevolveCopiaAtualizacao(pb, devolver, arquivoConfig);
        } catch (const std::exception& e) {
            qCWarning(lcFolha).noquote() << "Devolução da cópia da atualização:" << QString::fromUtf8(e.what());
            MostraErro(t::kDevolucaoNaoRetomada.arg(devolver));
            return Retomada::Falhou;
        }
        MostraAviso(t::kDevolucaoRetomada.arg(devolver));
        return Retomada::Devolvida;
    }
    // No file at all: the data module says so.
    if (l.ausente) return Retomada::Nenhuma;
    if (!l.inteiro()) {
        // Never opened as it is: the clerk would work on a cut database, or
        // on an empty one as on a new installation.
        QString onde;
        if (temNota && !nota.copia.isEmpty()) onde = t::kCopiaEm.arg(nota.copia);
        else if (local && QFile::exists(copia)) onde = t::kCopiaEm.arg(copia);
        else if (!local) onde = t::kCopiaNaPasta.arg(QFileInfo(InicioSegurancaRestauracao(pc.banco)).fileName());
        else if (const QString seguranca = segurancaMaisNova(pc.banco); !seguranca.isEmpty())
            onde = t::kCopiaEm.arg(seguranca);
        const QString caminho = QString::fromStdString(BackupFirebird::caminhoDe(pc.banco.toStdString()));
        qCWarning(lcFolha).noquote() << "Banco de dados não aberto:" << caminho << l.defeito();
        MostraErro((l.naoAbre.isEmpty() && l.faltas.isEmpty() ? t::kBancoDesligado.arg(caminho)
                                                               : t::kBancoIncompleto.arg(caminho, l.defeito())) +
                   onde + t::kNaoUseOSistema);
        return Retomada::Incompleto;
    }
    if (temNota) RemoveNotaRestauracao(arquivoConfig);
    if (local) QFile::remove(novo);
    return Retomada::Nenhuma;
}

bool AtualizadorBase::Executar(int versaoBanco, int versaoServidor) {
    status(QString(), Situacao::Normal);
    if (!mysql_.Conecta()) {
        status(t::kErroInternet, Situacao::Erro);
        return false;
    }
    struct Desliga {
        TdmMySql& m;
        ~Desliga() { m.Desconecta(); }
    } desliga{mysql_};

    status(t::kGerando, Situacao::Normal);
    if (aoProgresso) aoProgresso();
    mysql_.xMySqlAuxiliar(QStringLiteral("SELECT script, versao, assinatura FROM si_scripts WHERE versao between ? "
                                         "and ? ORDER BY versao"),
                          {versaoBanco + 1, versaoServidor});
    const bool lidos = mysql_.aberto();
    std::vector<Script> scripts;
    QList<int> versoes;
    for (const TdmMySql::Linha& l : mysql_.linhas()) {
        auto coluna = [&l](size_t i) { return i < l.size() ? l[i].value_or(QString()) : QString(); };
        scripts.push_back({coluna(1).toInt(), coluna(0), coluna(2)});
        versoes << scripts.back().versao;
    }
    mysql_.xMySqlAuxiliar(QStringLiteral("CLOSE"));
    mysql_.Desconecta();

    // Everything is checked before anything is touched.
    if (versaoServidor > versaoBanco) {
        if (!lidos) return recusa(t::kLeituraScripts);
        if (const QString m = ConfereSequenciaScripts(versoes, versaoBanco, versaoServidor); !m.isEmpty())
            return recusa(m);
        if (chavePublica.isEmpty()) return recusa(t::kSemChavePublica);
        for (const Script& s : scripts)
            if (!AssinaturaScriptValida(s.versao, s.texto, s.assinatura, chavePublica))
                return recusa(t::kAssinaturaInvalida.arg(s.versao));
    }
    if (scripts.empty()) {
        log(t::kFinalizado);
        status(t::kFinalizado, Situacao::Sucesso);
        return true;
    }

    // The eSocial passes keep attachments of their own: none may run while
    // the schema changes, nor hold the database when the copy comes back.
    if (!ParaPassagensESocial(limitePassagensMs)) {
        RetomaPassagensESocial();
        return recusa(t::kPassagensAtivas);
    }
    struct Retoma {
        ~Retoma() { RetomaPassagensESocial(); }
    } retoma;
    // Nor the statistics' recompute of a payroll: its attachment would keep
    // the copy from coming back.
    ConcluiRecalculoEstatisticas();

    const QString copia = ArquivoSegurancaAtualizacao(dm_.parametros().banco);
    status(t::kCopiando, Situacao::Normal);
    log(QStringLiteral("Cópia de segurança: ") + copia);
    if (aoProgresso) aoProgresso();
    try {
        BackupFirebird(parametrosServico(dm_)).backup(copia.toStdString());
        // From here until the objects are in, the run is not over: a start
        // that finds this row finishes it or brings the copy back.
        executar(dm_.conexao(),
                 QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) matching "
                                "(PARAMETRO)"),
                 {kParametroPendente, QString::number(versaoServidor)});
    } catch (const ErroBanco& e) {
        log(e.mensagem());
        return recusa(t::kErroCopia);
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()));
        return recusa(t::kErroCopia);
    }
    status(t::kGerando, Situacao::Normal);
    return rodaScripts(scripts, versaoServidor, copia) == Fim::Ok;
}

int AtualizadorBase::versaoAtual() {
    return LeParametro(dm_, QStringLiteral("Versao_Banco")).trimmed().toInt();
}

void AtualizadorBase::concluiObjetos(int versao) {
    const QString fim = QStringLiteral("DELETE FROM SI_PARAMETROS WHERE PARAMETRO = '%1';\n").arg(kParametroPendente);
    std::vector<ObjetoBanco> objetos;
    // Objects written for another schema version would not fit its tables
    // (or would take a newer database back).
    if (versao == UltimoScript(pastaScripts))
        objetos = ObjetosAlterados(ObjetosDoManifesto(pastaObjetos), ResumosGravados(dm_.conexao()));
    if (!objetos.empty()) log(t::kAtualizandoObjetos.arg(objetos.size()));
    if (aoProgresso) aoProgresso();
    AplicaObjetos(parametrosServico(dm_), objetos, fim, [n = objetos.size()](size_t aplicados) {
        if (aplicados == (n + 1) / 2) morteDeTeste(QStringLiteral("objetos"));
    });
}

AtualizadorBase::Fim AtualizadorBase::rodaScripts(const std::vector<Script>& scripts, int versaoServidor,
                                                  const QString& copia) {
    const bool copiaLocal = BackupFirebird::local(dm_.parametros().banco.toStdString());
    QString erro;
    for (const Script& s : scripts) {
        log(QStringLiteral("Executando script ->  ") + QString::number(s.versao) + QStringLiteral(" de ") +
            QString::number(versaoServidor));
        log(t::kAguarde);
        if (aoProgresso) aoProgresso();
        bool ok = executaScript(TrocaCriacaoProcedimento(s.texto));
        if (ok) {
            try {
                executar(dm_.conexao(), QStringLiteral("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'Versao_Banco'"),
                         {QString::number(s.versao)});
            } catch (const ErroBanco& e) {
                log(e.mensagem());
                ok = false;
            }
        }
        if (!ok) {
            erro = QStringLiteral("Erro de atualização banco de dados versão ") + QString::number(s.versao);
            break;
        }
        morteDeTeste(QString::number(s.versao));
        if (aoScriptRodado) aoScriptRodado(s.versao);
    }
    if (erro.isEmpty()) {
        try {
            concluiObjetos(versaoAtual());
        } catch (const ErroScript& e) {
            log(QString::fromStdString(e.arquivo()) + QStringLiteral(": ") +
                TextoErroBanco(e.sqlcode(), QString::fromStdString(e.mensagem())));
            erro = QStringLiteral("Erro de atualização dos procedimentos do banco de dados");
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()));
            erro = QStringLiteral("Erro de atualização dos procedimentos do banco de dados");
        }
    }
    if (erro.isEmpty()) {
        // The scripts may have filled tables and built indexes: the engine
        // plans with statistics of the data as it now is. A failure here
        // leaves the update done; the next payroll run recomputes them.
        try {
            RecalculaEstatisticasIndices(dm_.conexao());
        } catch (const ErroBanco& e) {
            log(e.mensagem());
        }
        // Today's backup stays; this copy served only this run.
        if (copiaLocal) QFile::remove(copia);
        log(t::kFinalizado);
        status(t::kFinalizado, Situacao::Sucesso);
        return Fim::Ok;
    }
    qCWarning(lcFolha).noquote() << erro;
    status(t::kRestaurando, Situacao::Normal);
    if (aoProgresso) aoProgresso();
    if (restaura(copia)) {
        log(t::kBancoComoAntes);
        status(t::kErroScript + erro + QStringLiteral("\r") + t::kBancoComoAntes, Situacao::Erro);
        return Fim::Desfeito;
    }
    status(t::kErroScript + erro, Situacao::Erro);
    MostraErro(t::kSemRecuperacao.arg(copia));
    return Fim::SemRecuperacao;
}

AtualizadorBase::Pendencia AtualizadorBase::ConcluiPendente() {
    const QString marca = LeParametro(dm_, kParametroPendente).trimmed();
    if (marca.isEmpty()) {
        // No run pending: a copy left beside the database (the run was cut
        // after its end was committed) served its run and holds every
        // personal and pay record. Only the database's one user removes it.
        const QString copia = ArquivoSegurancaAtualizacao(dm_.parametros().banco);
        if (BackupFirebird::local(dm_.parametros().banco.toStdString()) && QFile::exists(copia)) {
            int conectados = 2;
            try {
                conectados = dm_.xConexoesBanco();
            } catch (const ErroBanco& e) {
                log(e.mensagem());
            }
            if (conectados <= 1 && QFile::remove(copia))
                qCInfo(lcFolha).noquote() << "Cópia de segurança de uma atualização já concluída removida:" << copia;
        }
        return Pendencia::Nenhuma;
    }
    bool numero = false;
    const int alvo = marca.toInt(&numero);
    // Not a version: AtualizaObjetos says so, and nothing is run or undone.
    if (!numero || alvo <= 0) return Pendencia::Nenhuma;
    // The row is there from the copy until the objects are in: a run that
    // still goes on at another computer shows it too. Only the database's
    // one user finishes it (its copy comes back only over no attachment).
    int conectados = 1;
    try {
        conectados = dm_.xConexoesBanco();
    } catch (const ErroBanco& e) {
        log(e.mensagem());
    }
    if (conectados > 1) {
        qCWarning(lcFolha).noquote() << "Atualização do banco para a versão" << alvo << "pendente;" << conectados
                                     << "conexões ao banco";
        MostraErro(t::kPendenteComOutros.arg(alvo));
        return Pendencia::EmUso;
    }
    qCWarning(lcFolha).noquote() << "Atualização do banco para a versão" << alvo << "não terminou; concluindo.";
    MostraAviso(t::kPendente.arg(alvo));
    const QString copia = ArquivoSegurancaAtualizacao(dm_.parametros().banco);
    // Each script can run again: the one that was cut runs whole.
    std::vector<Script> scripts;
    for (int v = versaoAtual() + 1; v <= alvo; ++v) {
        QFile f(pastaScripts + QStringLiteral("/%1.sql").arg(v));
        if (!f.open(QIODevice::ReadOnly)) {
            log(t::kSemScriptDoPrograma.arg(v));
            qCWarning(lcFolha).noquote() << t::kSemScriptDoPrograma.arg(v);
            scripts.clear();
            if (!restaura(copia)) {
                MostraErro(t::kSemRecuperacao.arg(copia));
                return Pendencia::SemRecuperacao;
            }
            MostraAviso(t::kPendenteDesfeita.arg(alvo));
            return Pendencia::Desfeita;
        }
        scripts.push_back({v, QString::fromUtf8(f.readAll()), {}});
    }
    if (!ParaPassagensESocial(limitePassagensMs)) {
        RetomaPassagensESocial();
        MostraErro(t::kPassagensAtivas);
        return Pendencia::SemRecuperacao;
    }
    struct Retoma {
        ~Retoma() { RetomaPassagensESocial(); }
    } retoma;
    switch (rodaScripts(scripts, alvo, copia)) {
    case Fim::Ok:
        MostraAviso(t::kPendenteConcluida.arg(alvo));
        return Pendencia::Concluida;
    case Fim::Desfeito:
        MostraAviso(t::kPendenteDesfeita.arg(alvo));
        return Pendencia::Desfeita;
    case Fim::SemRecuperacao:
        break;
    }
    return Pendencia::SemRecuperacao;
}

bool AtualizadorBase::AtualizaObjetos() {
    try {
        if (const QString marca = LeParametro(dm_, kParametroPendente).trimmed(); !marca.isEmpty()) {
            bool numero = false;
            // A run pending is finished (or undone) before this; a row that
            // names no version would keep every later update away silently.
            if (marca.toInt(&numero) <= 0 || !numero) {
                qCWarning(lcFolha).noquote() << "Atualização do banco: Atualizacao_Pendente ilegível:" << marca.left(60);
                MostraErro(t::kPendenteIlegivel.arg(marca.left(60)));
            }
            return false;
        }
        if (versaoAtual() != UltimoScript(pastaScripts)) return true;
        const std::vector<ObjetoBanco> objetos =
            ObjetosAlterados(ObjetosDoManifesto(pastaObjetos), ResumosGravados(dm_.conexao()));
        if (objetos.empty()) return true;
        qCInfo(lcFolha).noquote() << t::kAtualizandoObjetos.arg(objetos.size());
        AplicaObjetos(parametrosServico(dm_), objetos);
        return true;
    } catch (const ErroScript& e) {
        qCWarning(lcFolha).noquote() << "Procedimentos do banco:" << QString::fromStdString(e.arquivo())
                                     << QString::fromStdString(e.mensagem());
    } catch (const std::exception& e) {
        qCWarning(lcFolha).noquote() << "Procedimentos do banco:" << QString::fromUtf8(e.what());
    }
    // The calculation would run the older procedures without a word.
    MostraAviso(t::kObjetosNaoAtualizados);
    return false;
}

bool AtualizadorBase::restaura(const QString& copia) {
    dm_.xSqlAuxiliar(QStringLiteral("close"));
    dm_.conexao().close();
    bool ok = false;
    try {
        DevolveCopiaAtualizacao(parametrosServico(dm_), copia, dm_.arquivoConfig());
        ok = true;
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()));
        qCWarning(lcFolha).noquote() << "Atualização do banco: restauração da cópia:" << QString::fromUtf8(e.what());
    }
    try {
        AbreConexao(dm_.parametros(), dm_.nomeConexao());
    } catch (const ErroBanco& e) {
        log(e.mensagem());
        qCWarning(lcFolha).noquote() << "Atualização do banco: reabertura:" << e.mensagem();
        ok = false;
    }
    return ok;
}

bool AtualizadorBase::executaScript(const QString& script) {
    if (script.trimmed().isEmpty()) {
        // Nothing to run: it counts as run, so that the database does not
        // stay on this number for ever.
        log(t::kEmBranco);
        return true;
    }
    const std::string texto = script.toStdString();
    const ParametrosBanco pb = parametrosServico(dm_);
    try {
        ExecutorScript executor(pb);
        executor.executarTexto(texto, "script");
        executor.commit();
        return true;
    } catch (const ErroScript& e) {
        QString comando;
        if (e.linha() > 0) {
            for (const ComandoScript& c : dividirScript(texto))
                if (c.linha == e.linha()) {
                    comando = QString::fromStdString(c.texto);
                    break;
                }
        }
        log(QString());
        log(t::kComando);
        log(comando);
        log(QString());
        log(t::kAviso);
        log(TextoErroBanco(e.sqlcode(), QString::fromStdString(e.mensagem())));
        log(QString());
        return false;
    } catch (const std::exception& e) {
        log(QString::fromStdString(e.what()));
        return false;
    }
}

}  // namespace zorv

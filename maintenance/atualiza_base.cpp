#include "atualiza_base.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "dm_mysql.h"
#include "erros_banco.h"
#include "executor_script.h"
#include "log_folha.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace zorv {

namespace t = textos_atualiza_base;

QString TrocaCriacaoProcedimento(const QString& script) {
    return QString(script).replace(QStringLiteral("CREATE PROCEDURE"), QStringLiteral("CREATE OR ALTER PROCEDURE"),
                                   Qt::CaseSensitive);
}

void AtualizadorBase::log(const QString& s) {
    if (aoLog) aoLog(s);
}

void AtualizadorBase::status(const QString& s, Situacao c) {
    if (aoStatus) aoStatus(s, c);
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
    mysql_.xMySqlAuxiliar(QStringLiteral("SELECT script, versao FROM si_scripts WHERE versao between ? and ? "
                                         "ORDER BY versao"),
                          {versaoBanco + 1, versaoServidor});
    struct Script {
        int versao;
        QString texto;
    };
    std::vector<Script> scripts;
    for (const TdmMySql::Linha& l : mysql_.linhas())
        scripts.push_back({l.size() > 1 ? l[1].value_or(QString()).toInt() : 0, l.empty() ? QString() : l[0].value_or(QString())});
    mysql_.xMySqlAuxiliar(QStringLiteral("CLOSE"));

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
            const QString erro = QStringLiteral("Erro de atualização banco de dados versão ") + QString::number(s.versao);
            qCWarning(lcFolha).noquote() << erro;
            status(t::kErroScript + erro, Situacao::Erro);
            return false;
        }
    }
    log(t::kFinalizado);
    status(t::kFinalizado, Situacao::Sucesso);
    return true;
}

bool AtualizadorBase::executaScript(const QString& script) {
    if (script.trimmed().isEmpty()) {
        // Nothing to run: it counts as run, so that the database does not
        // stay on this number for ever.
        log(t::kEmBranco);
        return true;
    }
    const std::string texto = script.toStdString();
    const ParametrosConexao& pc = dm_.parametros();
    ParametrosBanco pb;
    pb.banco = pc.banco.toStdString();
    pb.usuario = pc.usuario.toStdString();
    pb.senha = pc.senha.toStdString();
    pb.charset = "UTF8";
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

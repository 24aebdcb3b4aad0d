#include "classe_lote.h"

#include "banco.h"
#include "consultas_preparadas.h"
#include "dm_conexao_sql.h"
#include "sql_registro.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace zorv::esocial {

namespace {

bool temTexto(const QString& s) { return !s.trimmed().isEmpty(); }

// The moment a return row is written, by the server's clock.
const Expressao kRetornoAgora{QStringLiteral("DH_RETORNO"), QStringLiteral("current_timestamp")};

// Event rows whose accepted result consumes only their field-linked changes.
bool ehS220x(const QString& classe) {
    const QString c = classe.trimmed().toUpper();
    return c == QStringLiteral("S2205") || c == QStringLiteral("S2206");
}

}  // namespace

QDate DataDaMudancaContrato(QSqlDatabase db, qint64 idLog) {
    if (idLog <= 0) return {};
    ConsultaPreparada q = executarPreparada(db,
                           QStringLiteral("select first 1 t.table_name, k.key_value from log_es_tables t "
                                          "join log_es_keys k on k.log_tables_id = t.id where t.id = ?"),
                           {idLog});
    if (!q.next()) return {};
    const QString tabela = q.value(0).toString().trimmed().toUpper();
    bool ok = false;
    const int chave = q.value(1).toString().trimmed().toInt(&ok);
    if (!ok) return {};
    for (const HistoricoContrato& h : kHistoricosContrato) {
        if (tabela != QLatin1String(h.tabela)) continue;
        ConsultaPreparada d = executarPreparada(db,
                               QStringLiteral("select data from %1 where %2 = ?")
                                   .arg(QLatin1String(h.tabela), QLatin1String(h.chave)),
                               {chave});
        return d.next() ? d.value(0).toDate() : QDate();
    }
    return {};
}

Relogio relogioDoSistema() {
    return [] { return QDate::currentDate(); };
}

TClassLote::TClassLote(QSqlDatabase db, Relogio hoje) : db_(db), hoje_(std::move(hoje)) {}

qint64 TClassLote::limiteLog() {
    ConsultaPreparada q = executarPreparada(db_, QStringLiteral("select first 1 id from log_es_tables order by id desc"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

int TClassLote::pInserirLote(int empresa, int filial) {
    try {
        const int id = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD"));
        if (id <= 0) return -1;
        executarPreparada(db_,
                 QStringLiteral("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, dh_recepcao) "
                                "values (?, ?, ?, current_timestamp)"),
                 {id, empresa, filial});
        return id;
    } catch (...) {
        return -1;
    }
}

bool TClassLote::pAlterarLote(int lote, const DadosLote& d) {
    if (lote <= 0) return true;
    try {
        QStringList colunas;
        QVariantList valores;
        if (d.codResposta > 0) {
            colunas << QStringLiteral("COD_RESPOSTA");
            valores << d.codResposta;
        }
        if (temTexto(d.descResposta)) {
            colunas << QStringLiteral("DESC_RESPOSTA");
            valores << d.descResposta.left(100);
        }
        if (temTexto(d.protocoloEnvio)) {
            colunas << QStringLiteral("PROTOCOLO_ENVIO");
            valores << d.protocoloEnvio.trimmed();
        }
        if (d.sequencia > 0) {
            colunas << QStringLiteral("SEQUENCIA");
            valores << d.sequencia;
        }
        valores << lote;
        executarPreparada(db_,
                 SqlAtualizacaoOnde(QStringLiteral("FO_ES_RET_LOTE"), colunas, QStringLiteral("id_fo_es_ret_lote = ?"),
                                    {{QStringLiteral("DH_RECEPCAO"), QStringLiteral("current_timestamp")}}),
                 valores);
        return true;
    } catch (...) {
        return false;
    }
}

int TClassLote::pInserirRE(int lote, int idLog, const QString& classe, const DadosRetorno& d) {
    try {
        const int id = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_CAD_DET"));
        if (id <= 0) return -1;
        const qint64 limite = d.idLogLimite ? *d.idLogLimite : limiteLog();
        const QDate agenda = d.agendaDt.isValid() ? d.agendaDt : hoje_();
        executarPreparada(db_,
                 QStringLiteral(
                     "insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, id_evento, "
                     "tabela, campo, id_campo, id_item, status, codigo, descricao, cod_ocorrencia, desc_ocorrencia, "
                     "sequencia, classe, id_log, dh_recepcao, agenda_dt, agenda_tp, id_log_limite) "
                     "values (:id, :lote, :evento, :tabela, :campo, :idcampo, :item, :status, :codigo, :descricao, "
                     ":codocor, :descocor, :sequencia, :classe, :idlog, current_timestamp, :agenda, :agendatp, "
                     ":limite)"),
                 QVariantMap{{QStringLiteral("id"), id},
                             {QStringLiteral("lote"), lote},
                             {QStringLiteral("evento"), d.evento},
                             {QStringLiteral("tabela"), d.tabela},
                             {QStringLiteral("campo"), d.campo},
                             {QStringLiteral("idcampo"), d.idCampo},
                             {QStringLiteral("item"), d.idItem},
                             {QStringLiteral("status"), d.status},
                             {QStringLiteral("codigo"), d.codigo},
                             {QStringLiteral("descricao"), d.descricao.left(500)},
                             {QStringLiteral("codocor"), d.codOcorrencia},
                             {QStringLiteral("descocor"), d.descOcorrencia.left(500)},
                             {QStringLiteral("sequencia"), d.sequencia},
                             {QStringLiteral("classe"), classe},
                             {QStringLiteral("idlog"), idLog},
                             {QStringLiteral("agenda"), agenda},
                             {QStringLiteral("agendatp"), d.agendaTp},
                             {QStringLiteral("limite"), limite}});
        return id;
    } catch (...) {
        return -1;
    }
}

int TClassLote::pAlterarRE(int idRetorno, const DadosRetorno& d) {
    if (idRetorno <= 0) return idRetorno;
    try {
        emTransacao(db_, [&] {
            QStringList colunas;
            QVariantList valores;
            auto texto = [&](const char* coluna, const QString& valor, int largura) {
                if (!temTexto(valor)) return;
                colunas << QString::fromLatin1(coluna);
                valores << valor.trimmed().left(largura);
            };
            texto("ID_EVENTO", d.evento, 36);
            texto("STATUS", d.status, 2);
            texto("DESCRICAO", d.descricao, 500);
            texto("DESC_OCORRENCIA", d.descOcorrencia, 500);
            texto("RECIBO", d.recibo, 30);
            if (d.codigo > 0) {
                colunas << QStringLiteral("CODIGO");
                valores << d.codigo;
            }
            if (d.codOcorrencia > 0) {
                colunas << QStringLiteral("COD_OCORRENCIA");
                valores << d.codOcorrencia;
            }
            // A row sent again carries the changes that exist now.
            std::optional<qint64> limite = d.idLogLimite;
            if (!limite && d.status.trimmed().toUpper() == QStringLiteral("EN")) limite = limiteLog();
            if (limite) {
                colunas << QStringLiteral("ID_LOG_LIMITE");
                valores << *limite;
            }
            valores << idRetorno;
            executarPreparada(db_,
                     SqlAtualizacaoOnde(QStringLiteral("FO_ES_RET_LOTE_RETORNO"), colunas,
                                        QStringLiteral("id_fo_es_ret_lote_retorno = ?"), {kRetornoAgora}),
                     valores);
            consumir(idRetorno);
        });
        return idRetorno;
    } catch (...) {
        return 0;
    }
}

int TClassLote::pSalvarXmlRE(int id, const QString& xmlEnvio, const QString& xmlEnvioRetorno,
                             const QString& xmlRetorno, const QString& status, const QList<int>& linhasPostadas) {
    if (id <= 0) return id;
    try {
        QStringList colunas;
        QVariantList valores;
        auto blob = [&](const char* coluna, const QString& valor) {
            if (!temTexto(valor)) return;
            colunas << QString::fromLatin1(coluna);
            valores << valor.toUtf8();
        };
        blob("XML_ENVIO", xmlEnvio);
        blob("XML_ENVIO_RETORNO", xmlEnvioRetorno);
        if (temTexto(status)) {
            colunas << QStringLiteral("STATUS");
            valores << status.trimmed().left(2);
        }
        blob("XML_RETORNO", xmlRetorno);
        QString onde;
        if (temTexto(xmlRetorno)) {
            onde = QStringLiteral("id_fo_es_ret_lote_retorno = ?");
            valores << id;
        } else {
            // Only the rows posted in that send; a row that merely shares the
            // batch keeps what it has.
            if (linhasPostadas.isEmpty()) return id;
            valores << id;
            for (int linha : linhasPostadas) valores << linha;
            onde = QStringLiteral("id_fo_es_ret_lote = ? and id_fo_es_ret_lote_retorno in (") +
                   Marcadores(linhasPostadas.size()) + QStringLiteral(")");
        }
        executarPreparada(db_, SqlAtualizacaoOnde(QStringLiteral("FO_ES_RET_LOTE_RETORNO"), colunas, onde, {kRetornoAgora}),
                 valores);
        return id;
    } catch (...) {
        return 0;
    }
}

int TClassLote::pPesquisaRE(const QString& protocolo, const QString& idEvento) {
    try {
        const QString parte = idEvento.size() > 4 ? idEvento.right(5) : idEvento;
        bool ok = false;
        int sequencia = parte.trimmed().toInt(&ok);
        if (!ok) sequencia = 0;
        const QString prot = temTexto(protocolo) ? protocolo.trimmed() : QStringLiteral("000");
        ConsultaPreparada lote = executarPreparada(
            db_, QStringLiteral("select first 1 id_fo_es_ret_lote from fo_es_ret_lote where protocolo_envio = ?"),
            {prot});
        if (!lote.next()) return 0;
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select first 1 id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno "
                                              " where id_fo_es_ret_lote = ? and sequencia = ? "
                                              " order by id_fo_es_ret_lote_retorno"),
                               {lote.value(0).toInt(), sequencia});
        return q.next() ? q.value(0).toInt() : 0;
    } catch (...) {
        return 0;
    }
}

void TClassLote::pSalvaStatusTabelaLog(int idRetorno) {
    try {
        emTransacao(db_, [&] { consumir(idRetorno); });
    } catch (...) {
    }
}

void TClassLote::pSalvaTabelaLogS220x(const QString& classe, int idRetorno, int funcionario) {
    try {
        emTransacao(db_, [&] {
            ConsultaPreparada q = executarPreparada(
                db_,
                QStringLiteral("select id_log_limite from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?"),
                {idRetorno});
            std::optional<qint64> limite;
            if (q.next() && !q.value(0).isNull()) limite = q.value(0).toLongLong();
            consumirS220x(classe, idRetorno, funcionario, limite);
        });
    } catch (...) {
    }
}

void TClassLote::consumir(int idRetorno) {
    if (idRetorno <= 0) return;
    ConsultaPreparada q = executarPreparada(db_,
                           QStringLiteral("select tabela, id_campo, status, classe, id_log_limite "
                                          "  from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?"),
                           {idRetorno});
    if (!q.next()) return;
    const QString tabela = q.value(0).toString().trimmed().toUpper();
    const int idCampo = q.value(1).toInt();
    const QString status = q.value(2).toString().trimmed().toUpper();
    const QString classe = q.value(3).toString();
    std::optional<qint64> limite;
    if (!q.value(4).isNull()) limite = q.value(4).toLongLong();
    if (status != QStringLiteral("OK") || idCampo <= 0) return;
    // S-2205 and S-2206 carry only their field-linked changes, so that one
    // never swallows a change the other must carry.
    if (ehS220x(classe))
        consumirS220x(classe, idRetorno, idCampo, limite);
    else
        consumirChave(tabela, idCampo, idRetorno, limite);
}

void TClassLote::consumirChave(const QString& tabela, int chave, int idRetorno, std::optional<qint64> limite) {
    if (chave <= 0) return;
    QString sql = QStringLiteral(
        "select t.id from log_es_keys k "
        "  join log_es_tables t on t.id = k.log_tables_id "
        " where k.key_value = ? and t.table_name = ? and (t.status is null or t.status = 0)");
    QVariantList valores{QString::number(chave), tabela};
    if (limite) {
        sql += QStringLiteral(" and t.id <= ?");
        valores << *limite;
    }
    ConsultaPreparada q = executarPreparada(db_, sql, valores);
    QList<qint64> ids;
    while (q.next()) ids << q.value(0).toLongLong();
    for (qint64 id : ids)
        executarPreparada(db_, QStringLiteral("update log_es_tables set status = ? where id = ?"), {idRetorno, id});
}

void TClassLote::consumirS220x(const QString& classe, int idRetorno, int funcionario,
                               std::optional<qint64> limite) {
    QString registro = classe;
    registro.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    QString sql = QStringLiteral(
        "select distinct t.id from log_es_keys k "
        "  join log_es_tables t on t.id = k.log_tables_id "
        " where k.key_value = ? and t.table_name = 'FO_FUNCIONARIOS' "
        "   and (t.status is null or t.status = 0)"
        "   and exists (select 1 from log_es_fields f "
        "                 join log_es_campos c on c.campo = f.field_name "
        "                 join log_es_registros r on r.id_log_es_campos = c.id_log_es_campos "
        "                where f.log_tables_id = t.id and r.registro = ?)");
    QVariantList valores{QString::number(funcionario), registro};
    if (limite) {
        sql += QStringLiteral(" and t.id <= ?");
        valores << *limite;
    }
    sql += QStringLiteral(" order by t.id");
    ConsultaPreparada q = executarPreparada(db_, sql, valores);
    QList<qint64> ids;
    while (q.next()) ids << q.value(0).toLongLong();
    for (qint64 id : ids)
        executarPreparada(db_, QStringLiteral("update log_es_tables set status = ? where id = ?"), {idRetorno, id});

    auto primeiro = [&](const QString& consulta, const QVariantList& v) {
        ConsultaPreparada p = executarPreparada(db_, consulta, v);
        return p.next() ? p.value(0).toInt() : 0;
    };
    if (registro == QStringLiteral("2205")) {
        const int dep = primeiro(
            QStringLiteral("select first 1 id_funcionario from fo_funcionarios_dep where id_funcionario = ?"),
            {funcionario});
        if (dep > 0) consumirChave(QStringLiteral("FO_FUNCIONARIOS_DEP"), funcionario, idRetorno, limite);
    } else if (registro == QStringLiteral("2206")) {
        // The event sent the contract in force on its change date: the day
        // the history change it carried takes effect, else the day it was
        // recorded (never after today). Only the rows in force that day are
        // consumed; a change dated later stays pending until its own day.
        QDate dia = hoje_();
        ConsultaPreparada r = executarPreparada(db_,
                               QStringLiteral("select id_log, cast(dh_recepcao as date) from fo_es_ret_lote_retorno "
                                              "where id_fo_es_ret_lote_retorno = ?"),
                               {idRetorno});
        if (r.next()) {
            const QDate mudanca = DataDaMudancaContrato(db_, r.value(0).toLongLong());
            const QDate gravado = r.value(1).toDate();
            if (mudanca.isValid()) dia = mudanca;
            else if (gravado.isValid() && gravado < dia) dia = gravado;
        }
        for (const HistoricoContrato& h : kHistoricosContrato) {
            const int linha = primeiro(QStringLiteral("select first 1 %1 from %2 where id_funcionario = ? and "
                                                      "data <= ? order by data desc")
                                           .arg(QLatin1String(h.chave), QLatin1String(h.tabela)),
                                       {funcionario, dia});
            consumirChave(QString::fromLatin1(h.tabela), linha, idRetorno, limite);
        }
    }
}

QDate TClassLote::pDataAgenda(const QString& classe, const QDate& dia, const QDate& limite) {
    QDate d = dia;
    try {
        ConsultaPreparada q = executarPreparada(
            db_, QStringLiteral("select first 1 prazo_qtde from fo_es_tabela_prazo where eventos_cod = ?"), {classe});
        if (q.next()) {
            const int prazo = q.value(0).isNull() ? 0 : q.value(0).toInt();
            d = d.addDays(prazo);
        } else if (classe != QStringLiteral("S1000") && classe != QStringLiteral("S1005")) {
            d = d.addDays(1);
        }
        // A clerk's days (or an older table) never carry the event past the
        // law's last day.
        if (limite.isValid() && d > limite) d = limite;
        // Back over weekends and holidays, in three rounds.
        for (int volta = 0; volta < 3; ++volta) {
            if (d.dayOfWeek() == 7)
                d = d.addDays(-2);
            else if (d.dayOfWeek() == 6)
                d = d.addDays(-1);
            if (ehFeriado(db_, d)) d = d.addDays(-1);
        }
    } catch (...) {
        return d;
    }
    const QDate hoje = hoje_();
    return hoje > d ? hoje : d;
}

}  // namespace zorv::esocial

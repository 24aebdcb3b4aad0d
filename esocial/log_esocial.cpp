#include "log_esocial.h"

#include "banco.h"
#include "consultas_preparadas.h"

#include <QSqlQuery>

namespace zorv::esocial {

qint64 pLogPendente(QSqlDatabase db, int chave, const QString& tabela, const QString& tabela2) {
    try {
        const QString segunda = tabela2.trimmed().isEmpty() ? tabela : tabela2;
        ConsultaPreparada q = executarPreparada(db,
                               QStringLiteral("select first 1 t.id from log_es_keys k "
                                              "  join log_es_tables t on t.id = k.log_tables_id "
                                              " where k.key_value = ? and t.table_name in (?, ?) "
                                              "   and (t.status is null or t.status = 0) "
                                              "   and exists (select 1 from log_es_fields f where f.log_tables_id = t.id) "
                                              " order by t.id desc"),
                               {QString::number(chave), tabela, segunda});
        return q.next() ? q.value(0).toLongLong() : -1;
    } catch (...) {
        return -1;
    }
}

QString pTipoLancamento(QSqlDatabase db, int empresa, int chave, qint64 idLog, const QString& classe,
                        const QString& tabela) {
    try {
        ConsultaPreparada q = executarPreparada(
            db,
            QStringLiteral("select first 3 r.status, r.id_log from fo_es_ret_lote_retorno r "
                           "  join fo_es_ret_lote l on l.id_fo_es_ret_lote = r.id_fo_es_ret_lote "
                           " where l.id_empresa = ? and r.tabela = ? and r.id_campo = ? "
                           "   and r.status in ('OK', 'EN', 'ER', 'GI', 'GA', 'MI', 'MA') "
                           " order by l.id_fo_es_ret_lote desc, r.id_fo_es_ret_lote_retorno desc"),
            {empresa, tabela, chave});
        int linhas = 0;
        QString statusNovo;
        qint64 logNovo = 0;
        while (q.next()) {
            if (linhas == 0) {
                statusNovo = q.value(0).toString().trimmed().toUpper();
                logNovo = q.value(1).toLongLong();
            }
            ++linhas;
        }
        if (linhas == 0) return QStringLiteral("IN");
        if (logNovo == idLog) return QStringLiteral("OK");
        const bool admissao = classe == QStringLiteral("S2190") || classe == QStringLiteral("S2200");
        if (linhas == 1 || !admissao) return statusNovo == QStringLiteral("OK") ? QStringLiteral("AL") : statusNovo;
        return QStringLiteral("OK");
    } catch (...) {
        return QStringLiteral("ER");
    }
}

qint64 pLogPendenteCampos(QSqlDatabase db, int funcionario, const QString& registro) {
    try {
        ConsultaPreparada q = executarPreparada(
            db,
            QStringLiteral("select first 1 t.id from log_es_keys k "
                           "  join log_es_tables t on t.id = k.log_tables_id "
                           " where k.key_value = ? and t.table_name = 'FO_FUNCIONARIOS' "
                           "   and (t.status is null or t.status = 0) "
                           "   and exists (select 1 from log_es_fields f "
                           "                 join log_es_campos c on c.campo = f.field_name "
                           "                 join log_es_registros r on r.id_log_es_campos = c.id_log_es_campos "
                           "                where f.log_tables_id = t.id and r.registro = ?) "
                           " order by t.id"),
            {QString::number(funcionario), registro});
        return q.next() ? q.value(0).toLongLong() : -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace zorv::esocial

-- Indexes of the change log and of the event rows: the log is never purged
-- and every send pass reads it by table, status and key value.
SET SQL DIALECT 3;

CREATE INDEX LOG_ES_TABLES_IDX1 ON LOG_ES_TABLES (TABLE_NAME, STATUS);
-- The newest header id, read as the limit of what an event carries.
CREATE DESCENDING INDEX LOG_ES_TABLES_IDX2 ON LOG_ES_TABLES (ID);
CREATE INDEX LOG_ES_KEYS_IDX2 ON LOG_ES_KEYS (KEY_VALUE);
CREATE INDEX FO_ES_RET_LOTE_RETORNO_IDX1 ON FO_ES_RET_LOTE_RETORNO (CLASSE, CAMPO, ID_CAMPO);
CREATE INDEX FO_ES_RET_LOTE_RETORNO_IDX2 ON FO_ES_RET_LOTE_RETORNO (TABELA, ID_CAMPO);
-- The manager's event list reads each status apart in id order, newest
-- first for the whole list and oldest first for errors and schedules; a
-- status it does not know is looked for between the known ones, which only
-- an index of the status alone bounds exactly.
CREATE INDEX FO_ES_RET_LOTE_RETORNO_IDX3 ON FO_ES_RET_LOTE_RETORNO (STATUS, ID_FO_ES_RET_LOTE_RETORNO);
CREATE DESCENDING INDEX FO_ES_RET_LOTE_RETORNO_IDX4 ON FO_ES_RET_LOTE_RETORNO (STATUS, ID_FO_ES_RET_LOTE_RETORNO);
CREATE INDEX FO_ES_RET_LOTE_RETORNO_IDX5 ON FO_ES_RET_LOTE_RETORNO (STATUS);
-- The query pass finds a batch by the protocol the government gave it, for
-- every event of every answer.
CREATE INDEX FO_ES_RET_LOTE_IDX1 ON FO_ES_RET_LOTE (PROTOCOLO_ENVIO);

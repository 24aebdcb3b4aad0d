-- The vacation of an employee that touches a period: the latest enjoyment
-- (by start) whose start or end lies between IN_DATAINI and IN_DATAFIM
-- (OUT_TRUE 1 and its dates, else 0 and no dates), and what the vacation
-- movement (5) holds for the month: credit = 962 + 966 (vacation pay of the
-- days in this and the previous month), debit = 963 + 967 (the vacation
-- advance), IRRF = 503; values and references, 0 when absent.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_FERIAS (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DATAINI DATE,
    IN_DATAFIM DATE,
    IN_MES SMALLINT,
    IN_ANO SMALLINT)
RETURNS (
    OUT_TRUE SMALLINT,
    OUT_DTINICIO DATE,
    OUT_DTTERMINO DATE,
    OUT_VLR_CRE MOEDA,
    OUT_VLR_DEB MOEDA,
    OUT_VLR_IR MOEDA,
    OUT_REF_CRE MOEDA,
    OUT_REF_DEB MOEDA,
    OUT_REF_IR MOEDA)
AS
BEGIN
    OUT_TRUE = 0;
    OUT_DTINICIO = NULL;
    OUT_DTTERMINO = NULL;
    SELECT FIRST 1 G.INICIO_GOZO, G.TERMINO_GOZO
      FROM FO_FUNCIONARIOS_FERIAS F
      -- (the employee's periods drive the join, never every enjoyment)
      LEFT JOIN FO_FUNCIONARIOS_FERIAS_GOZO G ON G.ID_FUNC_FERIAS = F.ID_FUNC_FERIAS
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND (G.INICIO_GOZO BETWEEN :IN_DATAINI AND :IN_DATAFIM
         OR G.TERMINO_GOZO BETWEEN :IN_DATAINI AND :IN_DATAFIM)
     ORDER BY G.INICIO_GOZO DESC
      INTO OUT_DTINICIO, OUT_DTTERMINO;
    IF (OUT_DTINICIO IS NOT NULL OR OUT_DTTERMINO IS NOT NULL) THEN
        OUT_TRUE = 1;

    SELECT COALESCE(SUM(IIF(PROCOD IN (962, 966), VALOR, 0)), 0),
           COALESCE(SUM(IIF(PROCOD IN (962, 966), REFERENCIA, 0)), 0),
           COALESCE(SUM(IIF(PROCOD IN (963, 967), VALOR, 0)), 0),
           COALESCE(SUM(IIF(PROCOD IN (963, 967), REFERENCIA, 0)), 0),
           COALESCE(SUM(IIF(PROCOD = 503, VALOR, 0)), 0),
           COALESCE(SUM(IIF(PROCOD = 503, REFERENCIA, 0)), 0)
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
       -- (one walk over the few vacation rows of the month, none for most
       -- employees, whatever the statistics say: the "+ 0" keeps the
       -- engine from looking each code up apart once they are computed)
       AND MOVIMENTO = 5 AND PROCOD + 0 IN (962, 963, 966, 967, 503)
      INTO OUT_VLR_CRE, OUT_REF_CRE, OUT_VLR_DEB, OUT_REF_DEB, OUT_VLR_IR, OUT_REF_IR;
    SUSPEND;
END^

SET TERM ; ^

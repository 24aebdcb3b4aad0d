-- The vacation receipt whose advance an employee's month takes back (513):
-- the receipt of the month, whose vacation movement (5) holds the advance
-- of the days in the month (963), else that of the month before, which left
-- this month the rest (967). OUT_ANO/OUT_MES the receipt's month (null when
-- the month takes back no advance), OUT_DIAS_INICIO and OUT_DIAS_FIM the
-- advance's days in that month and in the next, OUT_DOBRA 1 when the
-- receipt pays a doubling (its movement holds 75): the 75 and 76 of the
-- month's rows (movement 1) are then the receipt's, carried into the month
-- (FO_SP_CALCULO_MENSAL_FERIAS), not a doubling a termination pays.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RECIBO_FERIAS_MES (
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT)
RETURNS (
    OUT_ANO SMALLINT,
    OUT_MES SMALLINT,
    OUT_DIAS_INICIO MOEDA,
    OUT_DIAS_FIM MOEDA,
    OUT_DOBRA SMALLINT)
AS
DECLARE VARIABLE V963 INTEGER;
DECLARE VARIABLE V967 INTEGER;
BEGIN
    OUT_ANO = NULL;
    OUT_MES = NULL;
    OUT_DIAS_INICIO = 0;
    OUT_DIAS_FIM = 0;
    OUT_DOBRA = 0;
    SELECT COUNT(IIF(PROCOD = 963, 1, NULL)), COUNT(IIF(PROCOD = 967, 1, NULL))
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 5
       AND PROCOD IN (963, 967)
      INTO V963, V967;
    IF (V963 > 0) THEN
    BEGIN
        OUT_ANO = IN_ANO;
        OUT_MES = IN_MES;
    END
    ELSE IF (V967 > 0) THEN
    BEGIN
        OUT_ANO = IIF(IN_MES = 1, IN_ANO - 1, IN_ANO);
        OUT_MES = IIF(IN_MES = 1, 12, IN_MES - 1);
    END
    ELSE
    BEGIN
        SUSPEND;
        EXIT;
    END
    SELECT COALESCE(SUM(IIF(PROCOD = 963, REFERENCIA, 0)), 0), COUNT(IIF(PROCOD = 75, 1, NULL))
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :OUT_ANO AND MES = :OUT_MES AND MOVIMENTO = 5
       AND PROCOD IN (963, 75)
      INTO OUT_DIAS_INICIO, OUT_DOBRA;
    OUT_DOBRA = IIF(OUT_DOBRA > 0, 1, 0);
    SELECT COALESCE(SUM(REFERENCIA), 0) FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = 5 AND PROCOD = 967
       AND ANO = IIF(:OUT_MES = 12, :OUT_ANO + 1, :OUT_ANO) AND MES = IIF(:OUT_MES = 12, 1, :OUT_MES + 1)
      INTO OUT_DIAS_FIM;
    SUSPEND;
END^

SET TERM ; ^

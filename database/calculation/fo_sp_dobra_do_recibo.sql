-- Whether the doubled vacation (75, its third 76) of an employee's month's
-- rows (movement 1) is the vacation receipt's, carried into the month
-- (FO_SP_CALCULO_MENSAL_FERIAS): the vacation movement (5) holds 75 in the
-- month, or in the month before for a vacation whose advance this month
-- takes back the rest of (967). OUT_RECIBO 1 then; 0 when the month's 75 is
-- the termination's own, the doubling of an overdue period it pays.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_DOBRA_DO_RECIBO (
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT)
RETURNS (
    OUT_RECIBO SMALLINT)
AS
DECLARE VARIABLE VANO_ANT SMALLINT;
DECLARE VARIABLE VMES_ANT SMALLINT;
BEGIN
    OUT_RECIBO = 0;
    VANO_ANT = IIF(IN_MES = 1, IN_ANO - 1, IN_ANO);
    VMES_ANT = IIF(IN_MES = 1, 12, IN_MES - 1);
    IF (EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
                  AND MOVIMENTO = 5 AND PROCOD = 75)
        OR (EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                    WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
                      AND MOVIMENTO = 5 AND PROCOD = 967)
            AND EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                        WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO_ANT AND MES = :VMES_ANT
                          AND MOVIMENTO = 5 AND PROCOD = 75))) THEN
        OUT_RECIBO = 1;
    SUSPEND;
END^

SET TERM ; ^

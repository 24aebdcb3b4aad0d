-- Undoes a calculation of one employee: deletes his rows of the movement
-- (2 advance, 5 vacation, 131 and 132 the 13th-salary instalments) in the
-- month, except the vacation days carried over from the previous month (966,
-- 967); undoing the advance also deletes the month's monthly payroll
-- (movement 1), which was calculated on it; and every undo deletes the
-- movement's rows of the following month, which were calculated on this
-- one; with the movement-1 rows go the acquisition periods a termination
-- kept for its form (FO_RESC_FERIAS_PERIODOS). Months before January 1999
-- are locked.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_DESCALCULAR (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT)
AS
DECLARE VARIABLE VANO_SEG SMALLINT;
DECLARE VARIABLE VMES_SEG SMALLINT;
BEGIN
    -- the period lock: nothing before January 1999
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VMES_SEG = IIF(IN_MES = 12, 1, IN_MES + 1);
    VANO_SEG = IIF(IN_MES = 12, IN_ANO + 1, IN_ANO);

    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
       AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD NOT IN (966, 967);
    IF (IN_MOVIMENTO = 2) THEN
        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = 1 AND PROCOD NOT IN (966, 967);
    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO_SEG AND MES = :VMES_SEG
       AND MOVIMENTO = :IN_MOVIMENTO;
    -- a termination's acquisition periods go with the movement-1 rows
    IF (IN_MOVIMENTO IN (1, 2)) THEN
        DELETE FROM FO_RESC_FERIAS_PERIODOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES;
    IF (IN_MOVIMENTO = 1) THEN
        DELETE FROM FO_RESC_FERIAS_PERIODOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO_SEG AND MES = :VMES_SEG;
END^

SET TERM ; ^

-- The CAGED movement type of a termination reason (FO_MOTIVOS_DESLIGAMENTO):
-- the one table the file and its report share; a reason not listed gives
-- two blanks.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CAGED_MOTIVO (
    IN_MOTIVO INTEGER)
RETURNS (
    OUT_TIPO CHAR(2))
AS
BEGIN
    OUT_TIPO = CASE COALESCE(IN_MOTIVO, 0)
        WHEN 1 THEN '32'
        WHEN 2 THEN '31'
        WHEN 3 THEN '45'
        WHEN 4 THEN '45'
        WHEN 5 THEN '45'
        WHEN 6 THEN '45'
        WHEN 7 THEN '40'
        WHEN 9 THEN '60'
        WHEN 10 THEN '60'
        WHEN 11 THEN '80'
        WHEN 12 THEN '40'
        WHEN 13 THEN '40'
        WHEN 14 THEN '31'
        WHEN 15 THEN '31'
        WHEN 16 THEN '45'
        WHEN 17 THEN '50'
        WHEN 99 THEN '31'
        ELSE '  '
    END;
    SUSPEND;
END^

SET TERM ; ^

-- The kind of an open vacation period by its twelfths, as the vacation-due
-- list prints it: "AFASTAMENTO" when a leave cancels the vacation, else
-- "PROPORCIONAL" below 12, "VENCIDA" from 12 ("VENCIDA - ATENÇÃO" at 22 and
-- 23), "VENCIDA - DOBRO" from 24 and "VENCIDA + 3 ANOS" from 48.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_TIPO_VENCIMENTO_FERIAS (
    IN_AVOS INTEGER,
    IN_DESCONTA SMALLINT)
RETURNS (
    OUT_TIPO VARCHAR(30))
AS
BEGIN
    IF (COALESCE(IN_DESCONTA, 0) = 1) THEN
        OUT_TIPO = 'AFASTAMENTO';
    ELSE IF (COALESCE(IN_AVOS, 0) < 12) THEN
        OUT_TIPO = 'PROPORCIONAL';
    ELSE IF (IN_AVOS < 22) THEN
        OUT_TIPO = 'VENCIDA';
    ELSE IF (IN_AVOS < 24) THEN
        OUT_TIPO = 'VENCIDA - ATENÇÃO';
    ELSE IF (IN_AVOS < 48) THEN
        OUT_TIPO = 'VENCIDA - DOBRO';
    ELSE
        OUT_TIPO = 'VENCIDA + 3 ANOS';
    SUSPEND;
END^

SET TERM ; ^

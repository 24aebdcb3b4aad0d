-- The clerk's entry of one rubric for an employee, movement and month (the
-- first one when there are several), as an amount and a reference:
--   a value: that amount, reference -100 (the writer then takes 100 % and
--     shows 100);
--   else a quantity of days: quantity x day value;
--   else a reference in hours: reference x hour value;
--   else only a percentage: a full month (30 day values for the monthly
--     paid, whose day is a thirtieth of the month; days of the month x day
--     value for the others), reference = the percentage.
-- For rubric 7 a quantity or reference gives no amount. OUT_TRUE is 1 when
-- there is an entry. A programmed entry (REPETIR_MESES 1) is recorded in the
-- month it was typed and counts only through the plain copies that
-- FO_SP_GRAVA_EVENTOS_FIXO makes for the months it covers.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_EVENTOS_LANCADOS (
    IN_MOVIMENTO SMALLINT,
    IN_CODEVENTO INTEGER,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
RETURNS (
    OUT_TRUE SMALLINT,
    OUT_SALARIO MOEDA_CALC,
    OUT_HORAMES MOEDA_CALC)
AS
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VQTD MOEDA;
DECLARE VARIABLE VREF MOEDA;
DECLARE VARIABLE VVAL MOEDA;
DECLARE VARIABLE VPCT MOEDA;
DECLARE VARIABLE VDIAS SMALLINT;
BEGIN
    OUT_TRUE = 0;
    OUT_SALARIO = 0;
    OUT_HORAMES = 0;

    SELECT FIRST 1 ID_EVENTOS_LANCADOS, COALESCE(DIGQTD, 0), COALESCE(DIGREF, 0), COALESCE(DIGVAL, 0), COALESCE(DIGPCT, 0)
      FROM FO_EVENTOS_LANCADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND MOVIMENTO = :IN_MOVIMENTO
       AND ANO = :IN_ANO
       AND MES = :IN_MES
       AND PROCOD = :IN_CODEVENTO
       AND COALESCE(REPETIR_MESES, 0) = 0
     ORDER BY ID_EVENTOS_LANCADOS
      INTO VID, VQTD, VREF, VVAL, VPCT;
    IF (VID IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    IF (VVAL <> 0) THEN
    BEGIN
        OUT_SALARIO = VVAL;
        OUT_HORAMES = -100;
    END
    ELSE IF (VQTD <> 0) THEN
    BEGIN
        OUT_HORAMES = VQTD;
        OUT_SALARIO = IIF(IN_CODEVENTO = 7, 0, VQTD * COALESCE(IN_DIA, 0));
    END
    ELSE IF (VREF <> 0) THEN
    BEGIN
        OUT_HORAMES = VREF;
        OUT_SALARIO = IIF(IN_CODEVENTO = 7, 0, VREF * COALESCE(IN_HORA, 0));
    END
    ELSE IF (VPCT > 0) THEN
    BEGIN
        VDIAS = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE))));
        IF (EXISTS(SELECT 1 FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND FUNPAG = '1')) THEN
            VDIAS = 30;
        OUT_SALARIO = VDIAS * COALESCE(IN_DIA, 0);
        OUT_HORAMES = VPCT;
    END
    OUT_TRUE = 1;
    OUT_SALARIO = COALESCE(OUT_SALARIO, 0);
    OUT_HORAMES = COALESCE(OUT_HORAMES, 0);
    SUSPEND;
END^

SET TERM ; ^

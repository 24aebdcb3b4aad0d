-- One calculated rubric of an employee: reference, value and history of the
-- newest row (by DATA) of that movement and rubric dated on the first day of
-- the month; with month 0, of any month of the year, the history then
-- naming its month: "Movimento 3/2024 (history)". Always one row; 0 and 0
-- when none.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RETORNO_EVENTOS (
    IN_MOVIMENTO SMALLINT,
    IN_CODEVENTO INTEGER,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT)
RETURNS (
    OUT_REFER MOEDA,
    OUT_VALOR MOEDA,
    OUT_HISTORICO VARCHAR(500))
AS
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VDATA DATE;
BEGIN
    OUT_REFER = 0;
    OUT_VALOR = 0;
    OUT_HISTORICO = NULL;
    IF (COALESCE(IN_MES, 0) = 0) THEN
    BEGIN
        VINICIO = CAST(IN_ANO || '-1-1' AS DATE);
        VFIM = CAST(IN_ANO || '-12-31' AS DATE);
    END
    ELSE
    BEGIN
        VINICIO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
        VFIM = VINICIO;
    END

    SELECT FIRST 1 COALESCE(REFERENCIA, 0), COALESCE(VALOR, 0), HISTORICO, DATA
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND MOVIMENTO = :IN_MOVIMENTO
       AND PROCOD = :IN_CODEVENTO
       AND DATA BETWEEN :VINICIO AND :VFIM
     ORDER BY DATA DESC, ID_EVENTOS_CALCULADOS DESC
      INTO OUT_REFER, OUT_VALOR, OUT_HISTORICO, VDATA;

    IF (COALESCE(IN_MES, 0) = 0 AND VDATA IS NOT NULL) THEN
        OUT_HISTORICO = LEFT('Movimento ' || EXTRACT(MONTH FROM VDATA) || '/' || EXTRACT(YEAR FROM VDATA) ||
                             ' (' || COALESCE(OUT_HISTORICO, '') || ')', 500);
    SUSPEND;
END^

SET TERM ; ^

-- The financial record of one employee: every calculated rubric of each
-- month from the start month to the end date, by code, as "ccc - name";
-- the vacation movement (5) is left out, because the monthly payroll
-- already carries its amounts. IN_PROCOD other than 0 keeps that rubric
-- only. A month without any row still gives one row (the last rubric text
-- given so far, that month, value and reference 0), so that every month of
-- the range has its column.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_REL_FICHA_FINANCEIRA (
    IN_MOV_INICIAL DATE,
    IN_MOV_FINAL DATE,
    ID_FUNCIONARIO INTEGER,
    IN_PROCOD INTEGER)
RETURNS (
    OUT_EVENTO VARCHAR(50),
    OUT_MOVIMENTO DATE,
    OUT_VALOR NUMERIC(15,2),
    OUT_REFERENCIA NUMERIC(15,2))
AS
DECLARE VARIABLE VMES DATE;
DECLARE VARIABLE VACHOU SMALLINT;
BEGIN
    OUT_EVENTO = '';
    VMES = DATEADD(1 - EXTRACT(DAY FROM IN_MOV_INICIAL) DAY TO IN_MOV_INICIAL);
    WHILE (VMES <= IN_MOV_FINAL) DO
    BEGIN
        VACHOU = 0;
        FOR SELECT LPAD(EC.PROCOD, 3, '0') || ' - ' || COALESCE(E.PRONOM, ''), EC.DATA, EC.VALOR, EC.REFERENCIA
              FROM FO_EVENTOS_CALCULADOS EC
              JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
             WHERE EC.ID_FUNCIONARIO = :ID_FUNCIONARIO
               AND EC.DATA = :VMES
               AND EC.MOVIMENTO <> 5
               AND (:IN_PROCOD = 0 OR EC.PROCOD = :IN_PROCOD)
             ORDER BY EC.PROCOD, EC.MOVIMENTO
              INTO OUT_EVENTO, OUT_MOVIMENTO, OUT_VALOR, OUT_REFERENCIA
        DO
        BEGIN
            VACHOU = 1;
            SUSPEND;
        END
        IF (VACHOU = 0) THEN
        BEGIN
            OUT_MOVIMENTO = VMES;
            OUT_VALOR = 0;
            OUT_REFERENCIA = 0;
            SUSPEND;
        END
        VMES = DATEADD(1 MONTH TO VMES);
    END
END^

SET TERM ; ^

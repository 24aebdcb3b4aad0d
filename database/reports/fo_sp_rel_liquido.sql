-- The net-pay list of a run: for each employee of the batch (by name) the
-- sums of the earnings (903), deductions (904) and net (905) dated on the
-- given first day, whatever their movement (a monthly payroll and an
-- advance of the same month add up); an employee whose net sum is not above
-- zero is left out. OUT_DEPARTAMENTO is kept for the template's layout and
-- not filled.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_LIQUIDO (
    IN_ID_FO_CALCULAR INTEGER,
    IN_MOVIMENTO DATE)
RETURNS (
    OUT_FUNCIONARIO VARCHAR(80),
    OUT_DEPARTAMENTO VARCHAR(80),
    OUT_PROVENTOS NUMERIC(15,2),
    OUT_DESCONTOS NUMERIC(15,2),
    OUT_LIQUIDO NUMERIC(15,2))
AS
DECLARE VARIABLE VID INTEGER;
BEGIN
    FOR SELECT F.ID_FUNCIONARIO, F.FUNNOM
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
         WHERE C.ID_FO_CALCULAR = :IN_ID_FO_CALCULAR
         ORDER BY F.FUNNOM, F.ID_FUNCIONARIO
          INTO VID, OUT_FUNCIONARIO
    DO
    BEGIN
        SELECT COALESCE(SUM(IIF(PROCOD = 903, VALOR, 0)), 0),
               COALESCE(SUM(IIF(PROCOD = 904, VALOR, 0)), 0),
               COALESCE(SUM(IIF(PROCOD = 905, VALOR, 0)), 0)
          FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID
           AND DATA = :IN_MOVIMENTO
           AND PROCOD IN (903, 904, 905)
          INTO OUT_PROVENTOS, OUT_DESCONTOS, OUT_LIQUIDO;
        IF (OUT_LIQUIDO > 0) THEN SUSPEND;
    END
END^

SET TERM ; ^

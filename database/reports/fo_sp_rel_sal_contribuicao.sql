-- The contribution salaries of one employee, one row per month from the
-- month of IN_MOV_INICIAL while its first day is not after IN_MOV_FINAL:
-- the month, the contribution salary (rubric 923) and the INSS withheld
-- (rubric 501) of the calculated rows of that month outside movement 5
-- (null when none), and the first day of the following month, when the
-- contribution is paid.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_SAL_CONTRIBUICAO (
    IN_ID_FUNCIONARIO INTEGER,
    IN_MOV_INICIAL DATE,
    IN_MOV_FINAL DATE)
RETURNS (
    OUT_MOVIMENTO DATE,
    OUT_CONTRIBUICAO NUMERIC(15,2),
    OUT_RECOLHIMENTO NUMERIC(15,2),
    OUT_DT_RECOLHIMENTO DATE)
AS
BEGIN
    IF (IN_MOV_INICIAL IS NULL OR IN_MOV_FINAL IS NULL) THEN
        EXIT;
    OUT_MOVIMENTO = DATEADD(1 - EXTRACT(DAY FROM IN_MOV_INICIAL) DAY TO IN_MOV_INICIAL);
    WHILE (OUT_MOVIMENTO <= IN_MOV_FINAL) DO
    BEGIN
        OUT_CONTRIBUICAO = (SELECT SUM(VALOR) FROM FO_EVENTOS_CALCULADOS
                             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND DATA = :OUT_MOVIMENTO
                               AND MOVIMENTO <> 5 AND PROCOD = 923);
        OUT_RECOLHIMENTO = (SELECT SUM(VALOR) FROM FO_EVENTOS_CALCULADOS
                             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND DATA = :OUT_MOVIMENTO
                               AND MOVIMENTO <> 5 AND PROCOD = 501);
        OUT_DT_RECOLHIMENTO = DATEADD(1 MONTH TO OUT_MOVIMENTO);
        SUSPEND;
        OUT_MOVIMENTO = DATEADD(1 MONTH TO OUT_MOVIMENTO);
    END
END^

SET TERM ; ^

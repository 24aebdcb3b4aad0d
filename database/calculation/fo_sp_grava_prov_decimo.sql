-- 13th-salary provision of an employee's month (rubric 950): the salary and
-- the average of variable earnings, plus the FGTS and the employer's INSS on
-- them; one twelfth of the cost.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_PROV_DECIMO (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_SALARIO MOEDA)
AS
BEGIN
    EXECUTE PROCEDURE FO_SP_GRAVA_PROVISAO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_SALARIO,
        950, 1, '');
END^

SET TERM ; ^

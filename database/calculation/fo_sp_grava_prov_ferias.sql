-- Vacation provision of an employee's month (rubric 949): the salary and the
-- average of variable earnings, each with the vacation third (a third more),
-- plus the FGTS and the employer's INSS on them; one twelfth of the cost.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_PROV_FERIAS (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_SALARIO MOEDA)
AS
BEGIN
    EXECUTE PROCEDURE FO_SP_GRAVA_PROVISAO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_SALARIO,
        949, 1.33333, ' + 1/3');
END^

SET TERM ; ^

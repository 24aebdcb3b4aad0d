-- The clerk's entry of a rubric for an employee in a movement and month, as
-- every calculation reads it (FO_SP_EVENTOS_LANCADOS): O_TEM 1 when there is
-- one, its amount and its reference, zeros otherwise. IN_DIA and IN_HORA are
-- the day and hour values a quantity or a reference in hours is priced at
-- (0 when only the flag is wanted). IN_TEM 0 tells the employee has no entry
-- at all in that movement and month: nothing is looked up.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_LANCADO (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_CODEVENTO INTEGER,
    IN_DIA MOEDA_CALC = 0,
    IN_HORA MOEDA_CALC = 0,
    IN_TEM SMALLINT = 1)
RETURNS (
    O_TEM SMALLINT,
    O_VALOR MOEDA_CALC,
    O_REF MOEDA_CALC)
AS
BEGIN
    O_TEM = 0;
    O_VALOR = 0;
    O_REF = 0;
    IF (IN_TEM = 1) THEN
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(:IN_MOVIMENTO, :IN_CODEVENTO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA)
          INTO O_TEM, O_VALOR, O_REF;
    O_TEM = COALESCE(O_TEM, 0);
    O_VALOR = COALESCE(O_VALOR, 0);
    O_REF = COALESCE(O_REF, 0);
    SUSPEND;
END^

SET TERM ; ^

-- The employer's INSS rate (in percent) on an employee's pay, the one rate
-- the vacation and 13th-salary provisions and their reports charge: the
-- establishment's FPAS rate, its work-accident rate (RAT) adjusted by its
-- accident prevention factor (FAP, a multiplier: RAT x FAP; an empty or zero
-- FAP leaves RAT as it is), the third parties' rate and the employee's own
-- additional accident rate (FUNSAT). IN_ID_FUNCIONARIO null gives the
-- establishment's rate alone.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_TAXA_PATRONAL (
    IN_ID_FILIAL INTEGER,
    IN_ID_FUNCIONARIO INTEGER)
RETURNS (
    OUT_TAXA NUMERIC(15,4))
AS
DECLARE VARIABLE VADICIONAL MOEDA;
BEGIN
    OUT_TAXA = 0;
    SELECT COALESCE(PERC_FPAS, 0)
         + COALESCE(PERC_ACIDENTE_TRABALHO, 0) * IIF(COALESCE(PERC_FAP, 0) > 0, PERC_FAP, 1)
         + COALESCE(PERC_TERCEIROS, 0)
      FROM FILIAIS WHERE ID_FILIAL = :IN_ID_FILIAL
      INTO OUT_TAXA;
    OUT_TAXA = COALESCE(OUT_TAXA, 0);
    VADICIONAL = 0;
    IF (IN_ID_FUNCIONARIO IS NOT NULL) THEN
        SELECT COALESCE(FUNSAT, 0) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VADICIONAL;
    OUT_TAXA = OUT_TAXA + COALESCE(VADICIONAL, 0);
    SUSPEND;
END^

SET TERM ; ^

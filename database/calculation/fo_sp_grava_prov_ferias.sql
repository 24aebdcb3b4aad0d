-- Vacation provision of an employee's month (rubric 949): the salary and the
-- average of variable earnings, each with the vacation third (x 1.33333),
-- plus the FGTS (8 %) and the employer's INSS on them (the establishment's
-- FPAS, work-accident, third-party and FAP rates plus the employee's own
-- rate). Rubric 949 carries 1 %: the amount handed to the writer is the
-- cost x 100 / 12, so that the row holds one twelfth of it; reference
-- 100 / 12. Nothing when the month has no salary value.
--
-- The average of variable earnings (FO_SP_MEDIA) is not in this database
-- yet and counts as 0; it joins the base and the history here when it is.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_PROV_FERIAS (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_SALARIO MOEDA)
AS
DECLARE VARIABLE VMEDIA NUMERIC(18,6);
DECLARE VARIABLE VBASE NUMERIC(18,6);
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VFGTS NUMERIC(18,6);
DECLARE VARIABLE VINSS NUMERIC(18,6);
DECLARE VARIABLE VCUSTO NUMERIC(18,6);
DECLARE VARIABLE VHIST VARCHAR(100);
BEGIN
    IF (COALESCE(IN_SALARIO, 0) <= 0) THEN
        EXIT;

    SELECT COALESCE(L.PERC_FPAS, 0) + COALESCE(L.PERC_ACIDENTE_TRABALHO, 0) + COALESCE(L.PERC_TERCEIROS, 0)
         + COALESCE(L.PERC_FAP, 0) + COALESCE(F.FUNSAT, 0)
      FROM FO_FUNCIONARIOS F
      LEFT JOIN FILIAIS L ON L.ID_FILIAL = F.ID_FILIAL
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VTAXA;
    VTAXA = COALESCE(VTAXA, 0);

    VMEDIA = 0;
    VBASE = IN_SALARIO * 1.33333;
    VHIST = 'Salario + 1/3: ' || CAST(VBASE AS NUMERIC(15,2));
    IF (VMEDIA > 0) THEN
    BEGIN
        VMEDIA = VMEDIA * 1.33333;
        VHIST = VHIST || ' | Média + 1/3: ' || CAST(VMEDIA AS NUMERIC(15,2));
        VBASE = VBASE + VMEDIA;
    END

    VFGTS = VBASE * 0.08;
    VINSS = VBASE * VTAXA / 100;
    VCUSTO = VBASE + VFGTS + VINSS;
    VHIST = VHIST || ' | INSS(' || VTAXA || '%): ' || CAST(VINSS AS NUMERIC(15,2))
                  || ' | FGTS(8%): ' || CAST(VFGTS AS NUMERIC(15,2));

    IF (VCUSTO > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 949, :IN_MES, :IN_ANO,
            CAST(100 AS NUMERIC(18,4)) / 12, :VCUSTO * 100 / 12, 0, 0, 0, :VHIST, 0);
END^

SET TERM ; ^

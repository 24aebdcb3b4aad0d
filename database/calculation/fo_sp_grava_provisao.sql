-- A provision of an employee's month, shared by the vacation (949) and the
-- 13th-salary (950) provisions: the salary and the average of variable
-- earnings, each times IN_FATOR (1.33333 the vacation third, or 1), plus
-- the FGTS (8 %) and the employer's INSS on them (FO_SP_TAXA_PATRONAL: the
-- establishment's FPAS, work-accident rate times the FAP and third-party
-- rates plus the employee's own rate, as the provision reports charge).
-- The rubric carries 1 %: the amount handed to the writer is the cost x 100
-- / 12, so that the row holds one twelfth of it; reference 100 / 12. Nothing
-- when the month has no salary value. IN_ROTULO follows "Salario" and
-- "Média" in the history. The vacation third is added as a third of the
-- amount, not as 0.33333 of it, so that 3000.00 gives 4000.00.
--
-- The average of variable earnings comes from FO_SP_MEDIA at an hour value
-- of salary / 220: for the vacation (949) purpose 27 of kind "F" with the
-- month's first day as base and final date; for the 13th (950) purpose 41
-- of kind "D" from 1 January to the month's first day.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_PROVISAO (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_SALARIO MOEDA,
    IN_CODIGO INTEGER,
    IN_FATOR NUMERIC(15,5),
    IN_ROTULO VARCHAR(10))
AS
DECLARE VARIABLE VMEDIA NUMERIC(18,6);
DECLARE VARIABLE VBASE NUMERIC(18,6);
DECLARE VARIABLE VTAXA NUMERIC(15,4);
DECLARE VARIABLE VFGTS NUMERIC(18,6);
DECLARE VARIABLE VINSS NUMERIC(18,6);
DECLARE VARIABLE VCUSTO NUMERIC(18,6);
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VFILIAL INTEGER;
BEGIN
    IF (COALESCE(IN_SALARIO, 0) <= 0) THEN
        EXIT;

    SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VFILIAL;
    SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(:VFILIAL, :IN_ID_FUNCIONARIO) INTO VTAXA;
    VTAXA = COALESCE(VTAXA, 0);

    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VMEDIA = 0;
    IF (IN_CODIGO = 949) THEN
        SELECT OUT_MED FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 27, :VPRIMEIRO, :VPRIMEIRO,
                                        CAST(:IN_SALARIO AS NUMERIC(18,4)) / 220, 'F')
          INTO VMEDIA;
    ELSE IF (IN_CODIGO = 950) THEN
        SELECT OUT_MED FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 41, CAST(:IN_ANO || '-1-1' AS DATE), :VPRIMEIRO,
                                        CAST(:IN_SALARIO AS NUMERIC(18,4)) / 220, 'D')
          INTO VMEDIA;
    VMEDIA = COALESCE(VMEDIA, 0);
    VBASE = IIF(IN_FATOR = 1.33333, IN_SALARIO + CAST(IN_SALARIO AS NUMERIC(18,6)) / 3, IN_SALARIO * IN_FATOR);
    VHIST = 'Salario' || IN_ROTULO || ': ' || CAST(VBASE AS NUMERIC(15,2));
    IF (VMEDIA > 0) THEN
    BEGIN
        VMEDIA = IIF(IN_FATOR = 1.33333, VMEDIA + VMEDIA / 3, VMEDIA * IN_FATOR);
        VHIST = VHIST || ' | Média' || IN_ROTULO || ': ' || CAST(VMEDIA AS NUMERIC(15,2));
        VBASE = VBASE + VMEDIA;
    END

    VFGTS = VBASE * 0.08;
    VINSS = VBASE * VTAXA / 100;
    VCUSTO = VBASE + VFGTS + VINSS;
    VHIST = VHIST || ' | INSS(' || CAST(VTAXA AS NUMERIC(15,2)) || '%): ' || CAST(VINSS AS NUMERIC(15,2))
                  || ' | FGTS(8%): ' || CAST(VFGTS AS NUMERIC(15,2));

    IF (VCUSTO > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_CODIGO, :IN_MES, :IN_ANO,
            CAST(100 AS NUMERIC(18,4)) / 12, :VCUSTO * 100 / 12, 0, 0, 0, :VHIST, 0);
END^

SET TERM ; ^

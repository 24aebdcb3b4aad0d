-- Months of the calendar year of IN_DTCALCULO, up to its month, lost to
-- leaves for the 13th salary: a month with fewer than 15 days left after
-- the leave days is lost, once.
--
-- Leaves counted (the leave registry's reasons): 3 work accident, 6
-- sickness, 4 military service, 7 without rights; an open leave runs to 31
-- December. An accident or sickness leave that starts more than 60 days
-- after the previous leave's return (or that is the first one) counts from
-- its start + 15 days, the company's days; any other from its start. The
-- return date is a working day: a leave ends the day before it.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_MESES_AFAST_13 (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DTCALCULO DATE)
RETURNS (
    OUT_MESES_AFASTADO SMALLINT)
AS
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VULT_MES SMALLINT;
DECLARE VARIABLE VINICIO_ANO DATE;
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VFIM_ANO DATE;
DECLARE VARIABLE VCONT VARCHAR(48);
DECLARE VARIABLE VINI DATE;
DECLARE VARIABLE VRET DATE;
DECLARE VARIABLE VMOT SMALLINT;
DECLARE VARIABLE VRET_ANTERIOR DATE;
DECLARE VARIABLE VDE DATE;
DECLARE VARIABLE VATE DATE;
DECLARE VARIABLE VM SMALLINT;
DECLARE VARIABLE VM_INI DATE;
DECLARE VARIABLE VM_FIM DATE;
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VC INTEGER;
BEGIN
    OUT_MESES_AFASTADO = 0;
    IF (IN_DTCALCULO IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    VANO = EXTRACT(YEAR FROM IN_DTCALCULO);
    VULT_MES = EXTRACT(MONTH FROM IN_DTCALCULO);
    VINICIO_ANO = CAST(VANO || '-1-1' AS DATE);
    VFIM = DATEADD(-1 DAY TO DATEADD(VULT_MES MONTH TO VINICIO_ANO));
    VFIM_ANO = CAST(VANO || '-12-31' AS DATE);

    -- the day counters, four digits a month: each month starts at its days
    VCONT = '';
    VM = 1;
    WHILE (VM <= 12) DO
    BEGIN
        VM_INI = DATEADD(VM - 1 MONTH TO VINICIO_ANO);
        VCONT = VCONT || LPAD(EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO VM_INI))), 4, '0');
        VM = VM + 1;
    END

    VRET_ANTERIOR = NULL;
    FOR SELECT AFAINI, AFAFIM, AFAMOT
          FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND AFAMOT IN (3, 6, 4, 7)
           AND AFAINI <= :VFIM
         ORDER BY AFAINI
          INTO VINI, VRET, VMOT
    DO
    BEGIN
        VDE = VINI;
        IF (VMOT IN (3, 6) AND (VRET_ANTERIOR IS NULL OR VINI - VRET_ANTERIOR > 60)) THEN
            VDE = DATEADD(15 DAY TO VINI);
        VRET_ANTERIOR = COALESCE(VRET, VFIM_ANO);
        VDE = MAXVALUE(VDE, VINICIO_ANO);
        VATE = MINVALUE(COALESCE(VRET - 1, VFIM_ANO), VFIM);
        IF (VDE <= VATE) THEN
        BEGIN
            VM = EXTRACT(MONTH FROM VDE);
            WHILE (VM <= EXTRACT(MONTH FROM VATE)) DO
            BEGIN
                VM_INI = DATEADD(VM - 1 MONTH TO VINICIO_ANO);
                VM_FIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VM_INI));
                VDIAS = MINVALUE(VATE, VM_FIM) - MAXVALUE(VDE, VM_INI) + 1;
                VC = CAST(SUBSTRING(VCONT FROM (VM - 1) * 4 + 1 FOR 4) AS INTEGER);
                IF (VC < 1000) THEN
                    VCONT = OVERLAY(VCONT PLACING LPAD(MAXVALUE(VC - VDIAS, 0), 4, '0') FROM (VM - 1) * 4 + 1 FOR 4);
                VM = VM + 1;
            END
        END
        -- the months this leave left with fewer than 15 days are lost, once
        VM = 1;
        WHILE (VM <= VULT_MES) DO
        BEGIN
            VC = CAST(SUBSTRING(VCONT FROM (VM - 1) * 4 + 1 FOR 4) AS INTEGER);
            IF (VC < 15) THEN
            BEGIN
                OUT_MESES_AFASTADO = OUT_MESES_AFASTADO + 1;
                VCONT = OVERLAY(VCONT PLACING '1000' FROM (VM - 1) * 4 + 1 FOR 4);
            END
            VM = VM + 1;
        END
    END
    SUSPEND;
END^

SET TERM ; ^

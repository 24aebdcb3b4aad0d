-- Completes every calculated row: the month's first day, the department in
-- force at it (0 when none), the payment date of the withheld taxes (the
-- following month when not set), the rubric's average kinds and, for a
-- rubric averaged in hours, the amount in hours at the employee's hour
-- value of the month.
--
-- The monthly calculation and the 13th's instalments look the department
-- up once per employee and leave it in the transaction's context
-- FO_CALC_DEPARTAMENTO as "employee;year;month;department"; a row of that
-- employee and month takes it from there, any other row looks it up itself.
SET TERM ^ ;

CREATE OR ALTER TRIGGER FO_EVENTOS_CALCULADOS_GRAVA FOR FO_EVENTOS_CALCULADOS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
DECLARE VARIABLE VDEPARTAMENTO INTEGER;
DECLARE VARIABLE VDECIMO CHAR(1);
DECLARE VARIABLE VFERIAS CHAR(1);
DECLARE VARIABLE VDIAS SMALLINT;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE VHORA MOEDA_CALC;
DECLARE VARIABLE VCHAVE VARCHAR(40);
DECLARE VARIABLE VGUARDADO VARCHAR(255);
BEGIN
    -- An update that keeps the row's employee, month, rubric, establishment
    -- and company (the calculation's writes of an amount) keeps what was
    -- derived from them; any other insert or update derives it anew.
    IF (UPDATING AND OLD.DATA IS NOT NULL
        AND NEW.ID_FUNCIONARIO = OLD.ID_FUNCIONARIO AND NEW.ANO = OLD.ANO AND NEW.MES = OLD.MES
        AND NEW.ID_FO_EVENTOS = OLD.ID_FO_EVENTOS AND NEW.ID_FILIAL = OLD.ID_FILIAL
        AND NEW.ID_EMPRESA = OLD.ID_EMPRESA) THEN
    BEGIN
        NEW.DATA = OLD.DATA;
        NEW.DEPARTAMENTO = OLD.DEPARTAMENTO;
        NEW.MEDIADECIMO = OLD.MEDIADECIMO;
        NEW.MEDIAFERIAS = OLD.MEDIAFERIAS;
    END
    ELSE
    BEGIN
        -- the month's first day, counted in months rather than read from
        -- text (a month or year out of range still fails as a date)
        IF (NEW.MES BETWEEN 1 AND 12 AND NEW.ANO BETWEEN 1 AND 9999) THEN
            NEW.DATA = DATEADD((NEW.ANO - 2000) * 12 + NEW.MES - 1 MONTH TO DATE '2000-01-01');
        ELSE
            NEW.DATA = CAST(NEW.ANO || '-' || NEW.MES || '-1' AS DATE);

        VDEPARTAMENTO = NULL;
        VCHAVE = NEW.ID_FUNCIONARIO || ';' || NEW.ANO || ';' || NEW.MES || ';';
        VGUARDADO = RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO');
        IF (VGUARDADO STARTING WITH VCHAVE) THEN
            VDEPARTAMENTO = CAST(SUBSTRING(VGUARDADO FROM CHAR_LENGTH(VCHAVE) + 1) AS INTEGER);
        ELSE
            SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(NEW.ID_FUNCIONARIO, NEW.DATA) INTO VDEPARTAMENTO;
        NEW.DEPARTAMENTO = COALESCE(VDEPARTAMENTO, 0);

        SELECT PRODEC, PROFER FROM FO_EVENTOS WHERE ID_FO_EVENTOS = NEW.ID_FO_EVENTOS INTO VDECIMO, VFERIAS;
        NEW.MEDIADECIMO = COALESCE(VDECIMO, 'N');
        NEW.MEDIAFERIAS = COALESCE(VFERIAS, 'N');
    END

    IF (NEW.DATA_PAGTO IS NULL AND NEW.PROCOD IN (502, 503, 521, 522, 523)) THEN
        NEW.DATA_PAGTO = DATEADD(1 MONTH TO NEW.DATA);

    IF (NEW.MEDIADECIMO = 'H' OR NEW.MEDIAFERIAS = 'H') THEN
    BEGIN
        VDIAS = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO NEW.DATA)));
        VSALARIO = 0;
        VHORA = NULL;
        SELECT OUT_SALARIO FROM FO_SALARIO(NEW.ANO, NEW.MES, NEW.ID_FUNCIONARIO) INTO VSALARIO;
        SELECT OUT_POR_HORA FROM FO_QUANTO_GANHA(:VDIAS, NEW.ANO, NEW.MES, NEW.ID_FUNCIONARIO, :VSALARIO) INTO VHORA;
        IF (VHORA > 0) THEN
            NEW.VALORHRS = NEW.VALOR / VHORA;
        ELSE
            NEW.VALORHRS = 0;
    END
END^

SET TERM ; ^

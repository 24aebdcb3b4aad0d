-- Leave days of an employee in a period (normally a month: IN_DTINI its
-- first day, IN_DTFIM and IN_DTCALCULO its last day), by kind of leave. The
-- kinds are the leave registry's reasons (AFAMOT): 2 full rights, 3 work
-- accident, 4 military service, 5 maternity, 6 sickness, 7 without rights;
-- other reasons are not counted.
--
-- Only IN_TIPO 'D' counts days; with any other type (or none) nothing is
-- counted and every result keeps its starting value (OUT_GERASFA 1, the rest
-- 0).
--
-- Per leave that touches the period (newest start first; a return date more
-- than 120 months after IN_DTINI counts as that date), months compared by
-- year and month:
--   open leave started by IN_DTCALCULO: from its start to IN_DTCALCULO;
--   return in IN_DTCALCULO's month: from its start, or the month's first
--     day when it started earlier, to the day before the return (the return
--     date is a working day);
--   return after IN_DTCALCULO: start to the month's last day when it started
--     in that month, else its length from start to return (more than the
--     month: the callers cap it).
-- OUT_DIA_ANTERIOR adds the days of those leaves before IN_DTINI. An
-- accident or sickness leave longer than the month, one whose company days
-- (start + 15) ended in an earlier month while it is still open, or 183
-- days or more of accident or of sickness set OUT_AFASTADO.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RETORNO_AFASTAMENTO (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DTINI DATE,
    IN_DTFIM DATE,
    IN_DTCALCULO DATE,
    IN_TIPO CHAR(1) = NULL)
RETURNS (
    COD_02 SMALLINT,
    COD_03 SMALLINT,
    COD_04 SMALLINT,
    COD_05 SMALLINT,
    COD_06 SMALLINT,
    COD_07 SMALLINT,
    DIA_02 INTEGER,
    DIA_03 INTEGER,
    DIA_04 INTEGER,
    DIA_05 INTEGER,
    DIA_06 INTEGER,
    DIA_07 INTEGER,
    OUT_DIA INTEGER,
    OUT_DIA_ANTERIOR INTEGER,
    OUT_GERASFA SMALLINT,
    OUT_AFASTADO SMALLINT)
AS
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VRETORNO DATE;
DECLARE VARIABLE VMOTIVO SMALLINT;
DECLARE VARIABLE VLIMITE DATE;
DECLARE VARIABLE VMES_FIM DATE;
DECLARE VARIABLE VCALC_INI DATE;
DECLARE VARIABLE VCALC_FIM DATE;
DECLARE VARIABLE VMES_CALC INTEGER;
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VANTES INTEGER;
DECLARE VARIABLE VTOTAL_ACIDENTE INTEGER;
DECLARE VARIABLE VTOTAL_DOENCA INTEGER;
BEGIN
    COD_02 = 0; COD_03 = 0; COD_04 = 0; COD_05 = 0; COD_06 = 0; COD_07 = 0;
    DIA_02 = 0; DIA_03 = 0; DIA_04 = 0; DIA_05 = 0; DIA_06 = 0; DIA_07 = 0;
    OUT_DIA = 0;
    OUT_DIA_ANTERIOR = 0;
    OUT_GERASFA = 1;
    OUT_AFASTADO = 0;
    IF (COALESCE(IN_TIPO, '') <> 'D' OR IN_DTINI IS NULL OR IN_DTFIM IS NULL OR IN_DTCALCULO IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    VLIMITE = DATEADD(120 MONTH TO IN_DTINI);
    VMES_FIM = DATEADD(1 - EXTRACT(DAY FROM IN_DTFIM) DAY TO IN_DTFIM);
    VCALC_INI = DATEADD(1 - EXTRACT(DAY FROM IN_DTCALCULO) DAY TO IN_DTCALCULO);
    VCALC_FIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VCALC_INI));
    VMES_CALC = EXTRACT(YEAR FROM IN_DTCALCULO) * 12 + EXTRACT(MONTH FROM IN_DTCALCULO);
    VTOTAL_ACIDENTE = 0;
    VTOTAL_DOENCA = 0;

    FOR SELECT AFAINI, AFAFIM, AFAMOT
          FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND AFAMOT IN (2, 3, 4, 5, 6, 7)
           AND ((AFAINI BETWEEN :IN_DTINI AND :IN_DTFIM)
             OR (AFAFIM BETWEEN :IN_DTINI AND :IN_DTFIM)
             OR (AFAINI < :IN_DTINI AND AFAFIM > :IN_DTFIM)
             OR (AFAFIM IS NULL AND AFAINI <= :VMES_FIM))
         ORDER BY AFAINI DESC
          INTO VINICIO, VRETORNO, VMOTIVO
    DO
    BEGIN
        IF (VRETORNO > VLIMITE) THEN
            VRETORNO = VLIMITE;

        VDIAS = 0;
        IF (VRETORNO IS NULL) THEN
        BEGIN
            IF (VINICIO <= IN_DTCALCULO) THEN
                VDIAS = IN_DTCALCULO - VINICIO + 1;
            IF (VMOTIVO IN (3, 6)) THEN
            BEGIN
                IF (EXTRACT(YEAR FROM DATEADD(15 DAY TO VINICIO)) * 12
                    + EXTRACT(MONTH FROM DATEADD(15 DAY TO VINICIO)) < VMES_CALC) THEN
                    OUT_AFASTADO = 1;
            END
        END
        ELSE IF (EXTRACT(YEAR FROM VRETORNO) * 12 + EXTRACT(MONTH FROM VRETORNO) = VMES_CALC) THEN
        BEGIN
            IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) = VMES_CALC) THEN
                VDIAS = VRETORNO - VINICIO;
            ELSE
                VDIAS = VRETORNO - VCALC_INI;
        END
        ELSE IF (VRETORNO > IN_DTCALCULO) THEN
        BEGIN
            IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) = VMES_CALC) THEN
                VDIAS = VCALC_FIM - VINICIO + 1;
            ELSE
                VDIAS = VRETORNO - VINICIO;
        END

        VANTES = IIF(VINICIO < IN_DTINI, IN_DTINI - VINICIO, 0);

        IF (VMOTIVO IN (3, 6)) THEN
        BEGIN
            IF (VDIAS > EXTRACT(DAY FROM VCALC_FIM)) THEN
                OUT_AFASTADO = 1;
            IF (VMOTIVO = 3) THEN
                VTOTAL_ACIDENTE = VTOTAL_ACIDENTE + VDIAS;
            ELSE
                VTOTAL_DOENCA = VTOTAL_DOENCA + VDIAS;
            IF (VTOTAL_ACIDENTE >= 183 OR VTOTAL_DOENCA >= 183) THEN
                OUT_AFASTADO = 1;
        END

        IF (VDIAS > 0) THEN
        BEGIN
            IF (VMOTIVO = 2) THEN BEGIN COD_02 = 1; DIA_02 = DIA_02 + VDIAS; END
            ELSE IF (VMOTIVO = 3) THEN BEGIN COD_03 = 1; DIA_03 = DIA_03 + VDIAS; END
            ELSE IF (VMOTIVO = 4) THEN BEGIN COD_04 = 1; DIA_04 = DIA_04 + VDIAS; END
            ELSE IF (VMOTIVO = 5) THEN BEGIN COD_05 = 1; DIA_05 = DIA_05 + VDIAS; END
            ELSE IF (VMOTIVO = 6) THEN BEGIN COD_06 = 1; DIA_06 = DIA_06 + VDIAS; END
            ELSE BEGIN COD_07 = 1; DIA_07 = DIA_07 + VDIAS; END
            OUT_DIA = OUT_DIA + VDIAS;
            OUT_DIA_ANTERIOR = OUT_DIA_ANTERIOR + MAXVALUE(VANTES, 0);
        END
    END
    SUSPEND;
END^

SET TERM ; ^

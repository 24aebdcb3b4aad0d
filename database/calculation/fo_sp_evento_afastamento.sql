-- Leave days of an employee in a month (IN_ULTIMODIA days, IN_PMES the
-- month's pay) and, with IN_GRAVAR 1, the rubrics that pay them:
--   work accident (reason 3): company days 14, social-security days 94;
--   sickness (6): company days 16, social-security days 95;
--   full rights (2) 21, military service (4) 92, without rights (7) 93,
--   maternity (5) 6 (not for directors, categories 721 and 722).
-- The company pays the first 15 days of an accident or sickness leave (none
-- for directors), less the days before the month of the leaves of that same
-- kind: an accident leave never shortens the company's days of a sickness
-- leave, nor the other way round, and a kind without leave days in the
-- month writes nothing. The days of
-- the other kinds are capped at the month's days. OUT_DIAS is the sum of
-- the kinds' days (the monthly payroll caps it and takes it off the wage).
-- An amount is the month's pay x days / days of the month; for the monthly
-- paid a day is a thirtieth of the month's pay (at most 30 of them).
--
-- The monthly paid count a month as 30 days: the leave that reaches the
-- month's last day (of an employee admitted by its first day and not
-- dismissed before its last) takes the month's days beyond the calendar
-- (February's 29th and 30th) or gives up the 31st, so that the days worked
-- before it are counted by the calendar and a leave over the whole month is
-- 30 days. In an accident or sickness leave that difference falls on the
-- social-security days when the leave has any in the month, else on the
-- company's (which only ever lose the 31st: the company pays its 15
-- calendar days, the rest is social security's). OUT_DIAS is then in
-- thirtieths.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_EVENTO_AFASTAMENTO (
    IN_ID_FUNC INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_ULTIMODIA SMALLINT,
    IN_PMES MOEDA_CALC,
    IN_MOVIM SMALLINT,
    IN_GRAVAR SMALLINT = 1)
RETURNS (
    OUT_DIAS INTEGER)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VCATEGORIA VARCHAR(3);
DECLARE VARIABLE VEMPRESA_DIAS INTEGER;
DECLARE VARIABLE VMES INTEGER;
DECLARE VARIABLE VPAGA MOEDA_CALC;
DECLARE VARIABLE VDIA_PAGO MOEDA_CALC;
DECLARE VARIABLE VANTERIOR INTEGER;
DECLARE VARIABLE VANT_ACIDENTE INTEGER;
DECLARE VARIABLE VANT_DOENCA INTEGER;
DECLARE VARIABLE VD02 INTEGER;
DECLARE VARIABLE VD03 INTEGER;
DECLARE VARIABLE VD04 INTEGER;
DECLARE VARIABLE VD05 INTEGER;
DECLARE VARIABLE VD06 INTEGER;
DECLARE VARIABLE VD07 INTEGER;
DECLARE VARIABLE VTIPO SMALLINT;
DECLARE VARIABLE VD INTEGER;
DECLARE VARIABLE VR INTEGER;
DECLARE VARIABLE VS INTEGER;
DECLARE VARIABLE VGRAVA_VALORES SMALLINT;
DECLARE VARIABLE VCOD_EMPRESA INTEGER;
DECLARE VARIABLE VCOD_INSS INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
DECLARE VARIABLE VS_PAGO INTEGER;
DECLARE VARIABLE VADMISSAO DATE;
DECLARE VARIABLE VDEMISSAO DATE;
DECLARE VARIABLE VMOTIVO_FIM SMALLINT;
DECLARE VARIABLE VAJUSTE INTEGER;
BEGIN
    OUT_DIAS = 0;
    VGRAVA_VALORES = IIF(COALESCE(IN_GRAVAR, 0) = 1, 1, 0);
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VMES = COALESCE(NULLIF(IN_ULTIMODIA, 0), EXTRACT(DAY FROM VULTIMO));
    VPAGA = COALESCE(IN_PMES, 0);
    SELECT TRIM(FUNCAT), IIF(FUNPAG = '1', 30, :VMES), FUNADM, FUNDEM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNC
      INTO VCATEGORIA, VDIVISOR, VADMISSAO, VDEMISSAO;
    VDIVISOR = COALESCE(VDIVISOR, VMES);
    -- the kind of the leave that reaches the month's last day (counted as
    -- FO_SP_RETORNO_AFASTAMENTO counts it: a leave ends the day before its
    -- return, which is a working day) and the days it gains or loses there
    VMOTIVO_FIM = NULL;
    VAJUSTE = 0;
    IF (VDIVISOR = 30 AND VMES <> 30 AND VADMISSAO <= VPRIMEIRO
        AND (VDEMISSAO IS NULL OR VDEMISSAO >= VULTIMO)) THEN
    BEGIN
        SELECT FIRST 1 AFAMOT FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNC AND AFAMOT IN (2, 3, 4, 5, 6, 7)
           AND AFAINI <= :VULTIMO
           AND (AFAFIM IS NULL OR AFAFIM > :VULTIMO)
         ORDER BY AFAINI DESC
          INTO VMOTIVO_FIM;
        IF (VMOTIVO_FIM IS NOT NULL) THEN
            VAJUSTE = 30 - VMES;
    END
    VDIA_PAGO = CAST(VPAGA AS NUMERIC(18,8)) / VDIVISOR;
    VEMPRESA_DIAS = IIF(VCATEGORIA IN ('721', '722'), 0, 15);

    SELECT DIA_02, DIA_03, DIA_04, DIA_05, DIA_06, DIA_07
      FROM FO_SP_RETORNO_AFASTAMENTO(:IN_ID_FUNC, :VPRIMEIRO, :VULTIMO, :VULTIMO, 'D')
      INTO VD02, VD03, VD04, VD05, VD06, VD07;
    -- the days before the month, per kind, of the leaves of that kind that
    -- still have days in the month
    VANT_ACIDENTE = 0;
    VANT_DOENCA = 0;
    IF (COALESCE(VD03, 0) > 0 OR COALESCE(VD06, 0) > 0) THEN
        SELECT COALESCE(SUM(IIF(AFAMOT = 3, :VPRIMEIRO - AFAINI, 0)), 0),
               COALESCE(SUM(IIF(AFAMOT = 6, :VPRIMEIRO - AFAINI, 0)), 0)
          FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNC AND AFAMOT IN (3, 6)
           AND AFAINI < :VPRIMEIRO AND (AFAFIM IS NULL OR AFAFIM > :VPRIMEIRO)
          INTO VANT_ACIDENTE, VANT_DOENCA;

    -- work accident (3), then sickness (6)
    VTIPO = 3;
    WHILE (VTIPO IS NOT NULL) DO
    BEGIN
        VD = COALESCE(IIF(VTIPO = 3, VD03, VD06), 0);
        VANTERIOR = IIF(VTIPO = 3, VANT_ACIDENTE, VANT_DOENCA);
        VR = 0;
        VS = 0;
        IF (VD <= 0) THEN
            VANTERIOR = 0;
        IF (VD > 0 AND VANTERIOR > 0 AND VANTERIOR < VEMPRESA_DIAS) THEN
            VR = VEMPRESA_DIAS - VANTERIOR;
        IF (VD > VEMPRESA_DIAS AND VD <= VMES) THEN
        BEGIN
            IF (VANTERIOR > VD) THEN
            BEGIN
                VR = 0;
                VS = VD;
            END
            ELSE IF (VR = 0) THEN
            BEGIN
                IF (VANTERIOR = 0) THEN
                BEGIN
                    VR = VEMPRESA_DIAS;
                    VS = VD - VEMPRESA_DIAS;
                END
                ELSE
                    VS = VD;
            END
            ELSE
                VS = VD - VR;
            IF (VS < 0) THEN
            BEGIN
                VS = 0;
                VR = 0;
                VD = VD - VANTERIOR;
            END
            ELSE
                VD = VD - VEMPRESA_DIAS;
        END
        ELSE
        BEGIN
            IF (VANTERIOR = 0 AND VD > 0) THEN
            BEGIN
                IF (VD > VMES) THEN
                BEGIN
                    VR = 0;
                    VS = VMES;
                END
                ELSE
                    VR = VD;
            END
            IF (VANTERIOR > 0 AND VD > 0) THEN
                VS = IIF(VD > VMES, VMES - VR, VD - VR);
        END

        -- a leave begun before the month and ended early in it never gives
        -- the company more days than the leave has in the month
        IF (VD > 0 AND VS < 0) THEN
        BEGIN
            VR = MAXVALUE(0, VR + VS);
            VS = 0;
        END
        -- the month's days beyond the calendar, or its 31st, for the leave
        -- that reaches the month's last day
        IF (VD > 0 AND VAJUSTE <> 0 AND VMOTIVO_FIM = VTIPO) THEN
        BEGIN
            IF (VAJUSTE > 0) THEN
                VS = MINVALUE(VS + VAJUSTE, 30 - VR);
            ELSE IF (VS > 0) THEN
                VS = MAXVALUE(0, VS + VAJUSTE);
            ELSE
                VR = MAXVALUE(0, VR + VAJUSTE);
        END
        IF (VD > 0) THEN
            VD = VR + VS;

        IF (VGRAVA_VALORES = 1 AND VD > 0) THEN
        BEGIN
            VCOD_EMPRESA = IIF(VTIPO = 3, 14, 16);
            VCOD_INSS = IIF(VTIPO = 3, 94, 95);
            IF (VR > 0 AND VPAGA * VR / VMES > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, :VCOD_EMPRESA, :IN_MES, :IN_ANO,
                    :VR, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VR, :VDIVISOR) / :VDIVISOR, :VDIA_PAGO, 0, 0, '', 0);
            -- (a monthly pay's month is 30 days: the company's and social
            -- security's days together at most 30)
            VS_PAGO = IIF(VDIVISOR = 30 AND VMES <> 30, MINVALUE(VS, MAXVALUE(0, 30 - VR)), VS);
            IF (VS_PAGO > 0 AND VPAGA * VS_PAGO / VMES > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, :VCOD_INSS, :IN_MES, :IN_ANO,
                    :VS_PAGO, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VS_PAGO, :VDIVISOR) / :VDIVISOR, :VDIA_PAGO,
                    0, 0, '', 0);
        END

        IF (VTIPO = 3) THEN
        BEGIN
            VD03 = VD;
            VTIPO = 6;
        END
        ELSE
        BEGIN
            VD06 = VD;
            VTIPO = NULL;
        END
    END

    -- full rights, military service, without rights and maternity: capped at
    -- the month, and the leave that reaches its last day in thirtieths
    VD02 = MINVALUE(VD02, VMES);
    VD04 = MINVALUE(VD04, VMES);
    VD07 = MINVALUE(VD07, VMES);
    VD05 = MINVALUE(VD05, VMES);
    IF (VAJUSTE <> 0) THEN
    BEGIN
        IF (VMOTIVO_FIM = 2 AND VD02 > 0) THEN VD02 = MAXVALUE(0, VD02 + VAJUSTE);
        IF (VMOTIVO_FIM = 4 AND VD04 > 0) THEN VD04 = MAXVALUE(0, VD04 + VAJUSTE);
        IF (VMOTIVO_FIM = 7 AND VD07 > 0) THEN VD07 = MAXVALUE(0, VD07 + VAJUSTE);
        IF (VMOTIVO_FIM = 5 AND VD05 > 0) THEN VD05 = MAXVALUE(0, VD05 + VAJUSTE);
    END
    IF (VGRAVA_VALORES = 1) THEN
    BEGIN
        IF (VD02 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 21, :IN_MES, :IN_ANO,
                :VD02, IIF(:VD02 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD02, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD04 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 92, :IN_MES, :IN_ANO,
                :VD04, IIF(:VD04 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD04, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD07 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 93, :IN_MES, :IN_ANO,
                :VD07, IIF(:VD07 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD07, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD05 > 0 AND VCATEGORIA NOT IN ('721', '722')) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 6, :IN_MES, :IN_ANO,
                :VD05, IIF(:VD05 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD05, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
    END

    OUT_DIAS = COALESCE(VD02, 0) + COALESCE(VD03, 0) + COALESCE(VD04, 0)
             + COALESCE(VD05, 0) + COALESCE(VD06, 0) + COALESCE(VD07, 0);
    SUSPEND;
END^

SET TERM ; ^

-- The monthly payroll (movement 1) of the employees of a selection batch for
-- one month. Called by the calculation screen (IN_CALC_RECISAO 0, the
-- payment date, the month's last day as IN_DT_AVISO) and by the termination
-- procedure for the month of a termination (IN_CALC_RECISAO 1, the
-- termination date as IN_DT_CALCULO and IN_DT_AFASTA, the notice date as
-- IN_DT_AVISO). IN_DT_AVISO empty is taken as IN_DT_CALCULO.
--
-- Every employee of the batch admitted by the month's end and not
-- terminated before or within the month (condition below 108) is
-- calculated in ascending id; his movement-1 rows of the month are replaced.
-- The stages run in a fixed order, since later stages read the rows (bases,
-- totals, the wage) that earlier ones wrote; every amount goes through the
-- event writer, and the clerk's entry of a rubric always takes the place of
-- its automatic amount.
--
-- Entries: the plain entries of the month; a programmed entry counts
-- through the copies FO_SP_GRAVA_EVENTOS_FIXO makes for the months it
-- covers, never in the month it was typed. Absences: the entry 512 counts
-- in days when typed as a quantity and in hours when typed as a reference.
-- Monthly pay: a day is a thirtieth of the month's pay in any month; the
-- days worked are counted by the calendar, at most 30, and a month worked
-- whole is 30 days, so a whole month (February as any other) pays the
-- salary; a month split by a vacation or a leave pays the days outside it
-- as 30 less their days in the month. The hourly paid keep the calendar.
-- Directors, self-employed and cooperative members pay a flat 11 % INSS,
-- capped at 11 % of the ceiling salary. The transport voucher deducts its
-- cost, at most 6 % of its base, and nothing when it costs nothing.
--
-- Months before January 1999 are locked (DATA_BLOQUEADA). Nothing is
-- caught here: any failure ends the run with the database's
-- error, and the caller rolls back the whole batch.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_MENSAL (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_DT_CALCULO DATE,
    IN_CALC_RECISAO SMALLINT,
    IN_FO_CALCULAR INTEGER,
    IN_DT_AVISO DATE,
    IN_DT_AFASTA DATE)
AS
    -- Working days (Monday to Saturday) and Sundays between two dates, a
    -- holiday counting as a Sunday; none when the span is empty.
    DECLARE PROCEDURE DIAS_UTEIS (IN_INI DATE, IN_FIM DATE)
    RETURNS (O_UTEIS INTEGER, O_DOMINGOS INTEGER)
    AS
    BEGIN
        O_UTEIS = 0;
        O_DOMINGOS = 0;
        IF (IN_INI <= IN_FIM) THEN
            SELECT OUT_SEGUNDA + OUT_TERCA + OUT_QUARTA + OUT_QUINTA + OUT_SEXTA + OUT_SABADO, OUT_DOMINGO
              FROM FU_DIA_SEMANA_NO_MES(:IN_INI, :IN_FIM)
              INTO O_UTEIS, O_DOMINGOS;
        SUSPEND;
    END

    -- An amount as the clerk reads it: thousands with a dot, cents after a
    -- comma (1.400,00).
    DECLARE FUNCTION REAIS (IN_V NUMERIC(18,2))
    RETURNS VARCHAR(30)
    AS
    DECLARE VARIABLE VINTEIRO VARCHAR(20);
    DECLARE VARIABLE VMILHARES VARCHAR(30);
    DECLARE VARIABLE VCENTAVOS BIGINT;
    BEGIN
        VINTEIRO = CAST(TRUNC(ABS(IN_V)) AS BIGINT);
        VCENTAVOS = CAST(ABS(IN_V) * 100 AS BIGINT) - CAST(TRUNC(ABS(IN_V)) AS BIGINT) * 100;
        VMILHARES = '';
        WHILE (CHAR_LENGTH(VINTEIRO) > 3) DO
        BEGIN
            VMILHARES = '.' || RIGHT(VINTEIRO, 3) || VMILHARES;
            VINTEIRO = LEFT(VINTEIRO, CHAR_LENGTH(VINTEIRO) - 3);
        END
        VMILHARES = VINTEIRO || VMILHARES || ',' || LPAD(VCENTAVOS, 2, '0');
        IF (IN_V < 0) THEN
            VMILHARES = '-' || VMILHARES;
        RETURN VMILHARES;
    END

-- the run
DECLARE VARIABLE VRESCISAO SMALLINT;
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VMES_ANT SMALLINT;
DECLARE VARIABLE VANO_ANT SMALLINT;
DECLARE VARIABLE VAVISO DATE;
DECLARE VARIABLE VDED_DEP MOEDA;
DECLARE VARIABLE VIND_SAL MOEDA;
DECLARE VARIABLE VIND_HMT MOEDA;
DECLARE VARIABLE VUTEIS_MES INTEGER;
DECLARE VARIABLE VDOMINGOS_MES INTEGER;
DECLARE VARIABLE VUTEIS_APOS INTEGER;
DECLARE VARIABLE VDOMINGOS_APOS INTEGER;
DECLARE VARIABLE VAUX_INT INTEGER;
-- the employee
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VFUNMOB CHAR(1);
DECLARE VARIABLE VFUNPIN MOEDA;
DECLARE VARIABLE VFUNVAT SMALLINT;
DECLARE VARIABLE VFUNALM SMALLINT;
DECLARE VARIABLE VFUNCEB SMALLINT;
DECLARE VARIABLE VFUNCAM SMALLINT;
DECLARE VARIABLE VFUNPER MOEDA;
DECLARE VARIABLE VFUNANU SMALLINT;
DECLARE VARIABLE VFUNBIE SMALLINT;
DECLARE VARIABLE VFUNQUI SMALLINT;
DECLARE VARIABLE VFUNNOT SMALLINT;
DECLARE VARIABLE VFUNPEN MOEDA;
DECLARE VARIABLE VFUNPRO SMALLINT;
DECLARE VARIABLE VFUNCSI SMALLINT;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
DECLARE VARIABLE VFUNHAT SMALLINT;
DECLARE VARIABLE VARRED_MENSAL MOEDA;
DECLARE VARIABLE VARRED_HORA MOEDA;
DECLARE VARIABLE VPERC_ALMOCO MOEDA;
DECLARE VARIABLE VPERC_CESTA MOEDA;
DECLARE VARIABLE VPERC_CAFE MOEDA;
DECLARE VARIABLE VSINCFD MOEDA;
DECLARE VARIABLE VSINVCC MOEDA;
DECLARE VARIABLE VSINSMC MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VDEP_SAF INTEGER;
DECLARE VARIABLE VDEP_IRF INTEGER;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE P_HOR_MES MOEDA_CALC;
DECLARE VARIABLE P_HOR_DIA MOEDA_CALC;
DECLARE VARIABLE VADM_NO_MES SMALLINT;
DECLARE VARIABLE VUTEIS INTEGER;
DECLARE VARIABLE VDOMINGOS INTEGER;
DECLARE VARIABLE VTEM_LANC SMALLINT;
DECLARE VARIABLE VFALTAS SMALLINT;
DECLARE VARIABLE VSEMANAS SMALLINT;
DECLARE VARIABLE VFALTA_QTD MOEDA;
DECLARE VARIABLE VFALTA_REF MOEDA;
DECLARE VARIABLE VFALTA_VAL MOEDA;
DECLARE VARIABLE VFALTA_DIAS MOEDA_CALC;
DECLARE VARIABLE VFALTA_HORAS MOEDA_CALC;
DECLARE VARIABLE VRUBRICA INTEGER;
DECLARE VARIABLE VDIAS MOEDA_CALC;
DECLARE VARIABLE VDIAS_CAL INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VINI_DIA SMALLINT;
DECLARE VARIABLE VFIM_DIA SMALLINT;
DECLARE VARIABLE VFERIAS SMALLINT;
DECLARE VARIABLE VFER_REF MOEDA_CALC;
DECLARE VARIABLE VFER_VALOR MOEDA_CALC;
DECLARE VARIABLE VAFASTADO INTEGER;
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VDEPARTAMENTO INTEGER;
-- an entry and the rows read back
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VBASE_REF MOEDA;
DECLARE VARIABLE VCHEIO MOEDA_CALC;
DECLARE VARIABLE VMESES INTEGER;
DECLARE VARIABLE VPERC MOEDA;
DECLARE VARIABLE VCUSTO MOEDA;
DECLARE VARIABLE VLIMITE MOEDA_CALC;
DECLARE VARIABLE VINSS_VALOR MOEDA_CALC;
DECLARE VARIABLE VINSS_TAXA MOEDA;
DECLARE VARIABLE VIR_VALOR MOEDA_CALC;
BEGIN
    VRESCISAO = IIF(COALESCE(IN_CALC_RECISAO, 0) = 1, 1, 0);
    -- the period lock: nothing before January 1999
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);
    VMES_ANT = IIF(IN_MES = 1, 12, IN_MES - 1);
    VANO_ANT = IIF(IN_MES = 1, IN_ANO - 1, IN_ANO);
    VAVISO = COALESCE(IN_DT_AVISO, IN_DT_CALCULO, VULTIMO);

    -- deduction per IRRF dependant of the table in force
    VDED_DEP = 0;
    SELECT FIRST 1 COALESCE(DEDUCAO_DEP, 0) FROM IRRF_MES
     WHERE ANO * 100 + MES <= :IN_ANO * 100 + :IN_MES
     ORDER BY ANO DESC, MES DESC
      INTO VDED_DEP;
    -- the month's indices: minimum wage and working days (counted when the
    -- month has no row of its own)
    VIND_SAL = NULL;
    VIND_HMT = NULL;
    SELECT INDSAL, INDHMT FROM FO_INDICES WHERE ANOMOV = :IN_ANO AND MESMOV = :IN_MES INTO VIND_SAL, VIND_HMT;
    IF (VIND_SAL IS NULL) THEN
        SELECT FIRST 1 INDSAL FROM FO_INDICES
         WHERE ANOMOV * 100 + MESMOV <= :IN_ANO * 100 + :IN_MES
         ORDER BY ANOMOV DESC, MESMOV DESC
          INTO VIND_SAL;
    VIND_SAL = COALESCE(VIND_SAL, 0);
    SELECT O_UTEIS, O_DOMINGOS FROM DIAS_UTEIS(:VPRIMEIRO, :VULTIMO) INTO VUTEIS_MES, VDOMINGOS_MES;
    IF (VIND_HMT IS NULL) THEN
        VIND_HMT = VUTEIS_MES;
    -- a termination run: working days and Sundays after the termination
    VUTEIS_APOS = 0;
    VDOMINGOS_APOS = 0;
    IF (VRESCISAO = 1 AND IN_DT_AFASTA IS NOT NULL) THEN
        SELECT O_UTEIS, O_DOMINGOS
          FROM DIAS_UTEIS(DATEADD(1 DAY TO :IN_DT_AFASTA),
                          DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM :IN_DT_AFASTA) DAY TO :IN_DT_AFASTA))))
          INTO VUTEIS_APOS, VDOMINGOS_APOS;

    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS', NULL);

    -- The batch drives the walk, read in its key order (the employee's id):
    -- the "+ 0" keeps the small company table from leading the join, which
    -- would walk every employee of the company on each call, and the plan
    -- keeps it so before any recompute of the statistics (the template's
    -- few employees make a whole-table walk look cheap).
    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, F.ID_FILIAL, TRIM(F.FUNCAT), F.FUNADM, F.FUNPAG, F.FUNMOB,
               COALESCE(F.FUNPIN, 0), F.FUNVAT, F.FUNALM, F.FUNCEB, F.FUNCAM, COALESCE(F.FUNPER, 0), F.FUNANU, F.FUNBIE, F.FUNQUI,
               F.FUNNOT, COALESCE(F.FUNPEN, 0), F.FUNPRO, F.FUNCSI, F.P_ALIM_TIPO, F.FUNHAT,
               COALESCE(E.ARRED_MENSALISTA, 0), COALESCE(E.ARRED_HORISTA, 0),
               COALESCE(E.PERC_ALMOCO, 0), COALESCE(E.PERC_CESTA_BASICA, 0), COALESCE(E.PERC_CAFE_MANHA, 0),
               COALESCE(S.SINCFD, 0), COALESCE(S.SINVCC, 0), COALESCE(S.SINSMC, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
          LEFT JOIN FO_SINDICATOS S ON S.SINCOD = F.FUNSIN
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
         PLAN JOIN (JOIN (C ORDER PK_FO_CALCULAR, F INDEX (PK_FO_FUNCIONARIOS), E INDEX (PK_EMPRESAS)),
                    S INDEX (PK_FO_SINDICATOS))
         ORDER BY C.ID_FO_CALCULAR, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VFILIAL, VCAT, VADM, VFUNPAG, VFUNMOB, VFUNPIN,
               VFUNVAT, VFUNALM, VFUNCEB, VFUNCAM, VFUNPER, VFUNANU, VFUNBIE, VFUNQUI,
               VFUNNOT, VFUNPEN, VFUNPRO, VFUNCSI, VALIM_TIPO, VFUNHAT,
               VARRED_MENSAL, VARRED_HORA, VPERC_ALMOCO, VPERC_CESTA, VPERC_CAFE,
               VSINCFD, VSINVCC, VSINSMC
    DO
    BEGIN
        -- 1. condition at the month's first day: not yet admitted (0) or
        --    terminated (108, 109) is left untouched
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :VID) INTO VCOND;
        IF (VCOND IS NULL OR VCOND = 0 OR VCOND >= 108) THEN
            CONTINUE;

        -- the department in force at the month's first day, looked up once
        -- for all his rows (the row trigger of FO_EVENTOS_CALCULADOS reads it)
        VDEPARTAMENTO = NULL;
        SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(:VID, :VPRIMEIRO) INTO VDEPARTAMENTO;
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO',
            VID || ';' || IN_ANO || ';' || IN_MES || ';' || COALESCE(VDEPARTAMENTO, 0));

        -- 2. the month's rows of movement 1 are replaced
        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1;
        -- the net pay (905) is written once, before the first stage that reads it
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 1);

        -- 3. repeating entries
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(1, :VID, :IN_MES, :IN_ANO);

        -- 4. dependants at the month's last day
        VDEP_SAF = 0;
        VDEP_IRF = 0;
        SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:VID, :VULTIMO) INTO VDEP_SAF, VDEP_IRF;
        VDEP_SAF = COALESCE(VDEP_SAF, 0);
        VDEP_IRF = COALESCE(VDEP_IRF, 0);

        -- 5. pay values of the month; working days and Sundays from the
        --    admission when admitted within the month
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, :IN_MES, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL; P_HOR_MES = NULL; P_HOR_DIA = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA, OUT_HORAS_MES, OUT_HORAS_DIA
          FROM FO_QUANTO_GANHA(:VDIAS_MES, :IN_ANO, :IN_MES, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR, P_HOR_MES, P_HOR_DIA;
        -- a day of monthly pay is a thirtieth of the month
        VDIVISOR = IIF(VFUNPAG = '1', 30, VDIAS_MES);
        VDIAS_CAL = NULL;
        VADM_NO_MES = IIF(VADM BETWEEN VPRIMEIRO AND VULTIMO, 1, 0);
        IF (VADM_NO_MES = 1) THEN
            SELECT O_UTEIS, O_DOMINGOS FROM DIAS_UTEIS(:VADM, :VULTIMO) INTO VUTEIS, VDOMINGOS;
        ELSE
        BEGIN
            VUTEIS = VUTEIS_MES;
            VDOMINGOS = VDOMINGOS_MES;
        END

        -- 4 (cont.). number of IRRF dependants
        IF (VDEP_IRF > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 937, :IN_MES, :IN_ANO, 0, :VDEP_IRF, :P_DIA, :P_HOR, 0,
                '', 0, :VEMPRESA, :VFILIAL);

        -- 6. salary of the month and the bases of overtime and night premium
        IF (P_MES > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 938, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR, 0, '',
                0, :VEMPRESA, :VFILIAL);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 960, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR,
                938, 'Salario Hora', 0, :VEMPRESA, :VFILIAL);
            IF (VFUNNOT > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 958, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR,
                    938, 'Salario Hora', 0, :VEMPRESA, :VFILIAL);
        END

        -- 7. insalubrity base: minimum wage, union minimum or the salary
        IF (VFUNPIN > 0) THEN
        BEGIN
            VBASE = CASE VFUNMOB WHEN 'M' THEN VIND_SAL WHEN 'P' THEN VSINSMC WHEN 'B' THEN P_MES ELSE 0 END;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 965, :IN_MES, :IN_ANO, 100, :VBASE, :P_DIA, :P_HOR,
                    0, 'Tipo Base ' || :VFUNMOB, 0, :VEMPRESA, :VFILIAL);
        END

        -- 8. the absence register replaces the entries 512 and 538
        VFALTAS = 0;
        VSEMANAS = 0;
        IF (EXISTS(SELECT 1 FROM FO_MOVIMENTO_FALTAS
                    WHERE ID_FUNCIONARIO = :VID
                      AND DATA BETWEEN DATEADD(-7 DAY TO :VPRIMEIRO) AND :VULTIMO)) THEN
            SELECT OUT_FALTA, OUT_DSR FROM FO_SP_EVENTOS_FALTAS_DSR(:VID, :VPRIMEIRO, :VULTIMO) INTO VFALTAS, VSEMANAS;
        IF (VFALTAS > 0 OR VSEMANAS > 0) THEN
        BEGIN
            DELETE FROM FO_EVENTOS_LANCADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1
               AND PROCOD IN (512, 538) AND COALESCE(REPETIR_MESES, 0) = 0;
            IF (VFALTAS > 0) THEN
                INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                    DIGMES, DIGINC, DIGREF, DIGQTD, DIGPCT, DIGVAL, ID_EMPRESA, REPETIR_MESES)
                VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :VID, 512, :IN_ANO, :IN_MES, 1,
                    :VPRIMEIRO, 0, 0, :VFALTAS, 0, 0, :VEMPRESA, 0);
            IF (VSEMANAS > 0) THEN
                INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                    DIGMES, DIGINC, DIGREF, DIGQTD, DIGPCT, DIGVAL, ID_EMPRESA, REPETIR_MESES)
                VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :VID, 538, :IN_ANO, :IN_MES, 1,
                    :VPRIMEIRO, 0, 0, :VSEMANAS, 0, 0, :VEMPRESA, 0);
        END

        VTEM_LANC = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 1 AND COALESCE(REPETIR_MESES, 0) = 0), 1, 0);

        -- bases the clean-up (37) removes are not written at all: 928 and
        -- 929 outside a termination; 961 without family-allowance
        -- dependants, unless an entry could bring them (936 typed)
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS',
            IIF(VRESCISAO = 0,
                VID || ';1;' || IN_ANO || ';' || IN_MES || '|928|929|' || IIF(VDEP_SAF = 0 AND VTEM_LANC = 0, '961|', ''),
                NULL));

        -- 9. the other entries, in the rubrics' order
        IF (VTEM_LANC = 1) THEN
            FOR SELECT L.PROCOD
                  FROM FO_EVENTOS_LANCADOS L
                  JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
                 WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 1
                   AND COALESCE(L.REPETIR_MESES, 0) = 0
                   AND L.PROCOD NOT BETWEEN 50 AND 60 AND L.PROCOD <> 510
                 ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
                  INTO VCOD
            DO
            BEGIN
                IF (NOT EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 1 AND PROCOD = :VCOD AND LANCAMENTO <> 0)) THEN
                BEGIN
                    SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1)
                      INTO VL, VLV, VLR;
                    IF (VLV = 0 AND VLR <> 0) THEN
                        VLV = P_MES * VLR / P_HOR_MES;
                    IF (VLV <> 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                            :P_DIA, :P_HOR, 0, '', 1, :VEMPRESA, :VFILIAL);
                END
            END

        -- 10. absences of the month: days when typed as a quantity, hours
        --     when typed as a reference
        VFALTA_DIAS = 0;
        VFALTA_HORAS = 0;
        IF (VTEM_LANC = 1) THEN
        BEGIN
            VFALTA_QTD = NULL;
            SELECT FIRST 1 COALESCE(DIGQTD, 0), COALESCE(DIGREF, 0), COALESCE(DIGVAL, 0)
              FROM FO_EVENTOS_LANCADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 512
               AND COALESCE(REPETIR_MESES, 0) = 0
             ORDER BY ID_EVENTOS_LANCADOS
              INTO VFALTA_QTD, VFALTA_REF, VFALTA_VAL;
            IF (VFALTA_QTD IS NOT NULL AND VFALTA_VAL = 0) THEN
            BEGIN
                IF (VFALTA_QTD <> 0) THEN
                BEGIN
                    VFALTA_DIAS = VFALTA_QTD;
                    VFALTA_HORAS = VFALTA_QTD * 8;
                END
                ELSE IF (VFALTA_REF <> 0) THEN
                BEGIN
                    VFALTA_HORAS = VFALTA_REF;
                    IF (P_HOR_MES > 0) THEN
                        VFALTA_DIAS = CAST(VFALTA_REF AS NUMERIC(18,4)) * VDIVISOR / P_HOR_MES;
                END
            END
        END

        -- 11. the wage rubric by category
        VRUBRICA = CASE VCAT WHEN '721' THEN 49 WHEN '722' THEN 66 WHEN '701' THEN 62 WHEN '738' THEN 62
                             WHEN '711' THEN 64 WHEN '731' THEN 63 WHEN '734' THEN 65 WHEN '901' THEN 90
                             ELSE IIF(VFUNPAG = '1', 1, 2) END;

        -- 12. the wage: the clerk's entry, else the days worked
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VRUBRICA, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            VVALOR = VLV;
            VREF = VLR;
            VDIAS = 0;
        END
        ELSE IF (VADM_NO_MES = 0) THEN
        BEGIN
            IF (VRUBRICA <> 2) THEN
            BEGIN
                VDIAS_CAL = EXTRACT(DAY FROM VAVISO);
                VDIAS = VDIAS_CAL;
                IF (VFUNPAG = '1') THEN
                    VDIAS = IIF(VDIAS_CAL >= VDIAS_MES, 30, MINVALUE(VDIAS_CAL, 30));
                VVALOR = P_MES * VDIAS / VDIVISOR;
            END
            ELSE
            BEGIN
                IF (VFUNPRO = 1) THEN
                    VDIAS = IIF(P_DIA <> 0, CAST(P_MES AS NUMERIC(18,4)) / P_DIA, 0);
                ELSE
                    VDIAS = VIND_HMT;
                IF (VRESCISAO = 1) THEN
                BEGIN
                    SELECT O_UTEIS FROM DIAS_UTEIS(DATEADD(1 DAY TO :VAVISO),
                        DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM :VAVISO) DAY TO :VAVISO))))
                      INTO VAUX_INT;
                    VDIAS = VDIAS - VAUX_INT;
                END
                VVALOR = IIF(VFUNPRO = 1, P_MES, VDIAS * P_HOR_DIA * P_HOR);
            END
            VREF = VDIAS;
        END
        ELSE
        BEGIN
            VINI_DIA = EXTRACT(DAY FROM VADM);
            IF (VRESCISAO = 1) THEN
            BEGIN
                VFIM_DIA = EXTRACT(DAY FROM VAVISO);
                IF (VFIM_DIA >= VDIAS_MES) THEN
                    VFIM_DIA = VDIAS_MES;
                VDIAS = VFIM_DIA - VINI_DIA + 1;
            END
            ELSE IF (VRUBRICA <> 2) THEN
            BEGIN
                VFIM_DIA = VDIAS_MES;
                VDIAS = VDIAS_MES - VINI_DIA + 1;
            END
            ELSE
                VDIAS = VUTEIS;
            VDIAS_CAL = VDIAS;
            IF (VFUNPAG = '1' AND VRUBRICA <> 2) THEN
                VDIAS = IIF(VINI_DIA = 1 AND VFIM_DIA = VDIAS_MES, 30, MINVALUE(VDIAS_CAL, 30));
            VVALOR = P_MES * VDIAS / VDIVISOR;
            VREF = VDIAS;
        END

        -- 13. vacation days within the month
        SELECT OUT_REFER, OUT_VALOR, OUT_FERIAS
          FROM FO_SP_CALCULO_MENSAL_FERIAS(:VID, IIF(:VFUNPAG SIMILAR TO '[0-9]', CAST(:VFUNPAG AS INTEGER), 0), :VADM,
               :VPRIMEIRO, IIF(:VRESCISAO = 1, :IN_DT_CALCULO, :VULTIMO), :VRUBRICA, :VDIAS, :VSALARIO, :VREF, :VVALOR)
          INTO VFER_REF, VFER_VALOR, VFERIAS;
        VFERIAS = COALESCE(VFERIAS, 0);
        IF (VFER_REF >= 0) THEN
        BEGIN
            VREF = VFER_REF;
            VDIAS = VFER_REF;
            VVALOR = VFER_VALOR;
        END

        -- 14. leaves: their rubrics, and their days off the wage
        IF (VCOND <> 101) THEN
        BEGIN
            VAFASTADO = 0;
            SELECT OUT_DIAS FROM FO_SP_EVENTO_AFASTAMENTO(:VID, :IN_MES, :IN_ANO, :VDIAS_MES, :P_MES, 1, 1)
              INTO VAFASTADO;
            IF (VAFASTADO > 0) THEN
            BEGIN
                -- the monthly paid: the month's thirtieths less the leave's
                -- days (the company's leave rubrics pay those at a
                -- thirtieth each), none when the leave takes every day; in a
                -- month employed whole the leave's days are thirtieths
                -- already (a leave to the month's end takes 30 less the
                -- calendar days worked before it)
                IF (VFUNPAG = '1' AND VRUBRICA <> 2 AND VDIAS_CAL IS NOT NULL AND VADM_NO_MES = 0
                    AND VDIAS_CAL >= VDIAS_MES) THEN
                    VDIAS = MAXVALUE(0, VDIAS - MINVALUE(VAFASTADO, 30));
                ELSE IF (VFUNPAG = '1' AND VRUBRICA <> 2 AND VDIAS_CAL IS NOT NULL) THEN
                    VDIAS = IIF(VAFASTADO >= VDIAS_CAL, 0, MAXVALUE(0, VDIAS - MINVALUE(VAFASTADO, VDIAS_MES)));
                ELSE
                    VDIAS = VDIAS - MINVALUE(VAFASTADO, VDIAS_MES);
                VVALOR = P_MES * VDIAS / VDIVISOR;
                VREF = VDIAS;
            END
        END

        -- 15. the wage is written
        IF (VRESCISAO = 1 AND EXTRACT(YEAR FROM VAVISO) * 12 + EXTRACT(MONTH FROM VAVISO) <> IN_ANO * 12 + IN_MES) THEN
            VVALOR = 0;
        IF (VVALOR > 0) THEN
        BEGIN
            VHIST = '';
            IF (VRUBRICA = 2 AND P_HOR <> 0) THEN
                VREF = VVALOR / P_HOR;
            -- the union's minimum in place of a lower registered salary
            -- says so in the wage's history
            IF (VFUNPAG = '1' AND VCAT IN ('101', '104', '105', '901') AND VSINSMC > VSALARIO
                AND P_MES = VSINSMC) THEN
                VHIST = 'Piso da categoria: ' || REAIS(VSINSMC) || ' (salário cadastrado ' || REAIS(VSALARIO) || ')';
            IF (VFUNPRO = 1) THEN
                VHIST = '+ (Horas semanais: ' || SUBSTRING(CAST(CAST(P_HOR_MES / 4.5 AS NUMERIC(15,4)) AS VARCHAR(20)) FROM 1 FOR 8)
                     || ' * 4,5)';
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VRUBRICA, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                :P_DIA, :P_HOR, 0, :VHIST, :VL, :VEMPRESA, :VFILIAL);
        END

        -- 16. number of family-allowance dependants
        IF (VDEP_SAF > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 936, :IN_MES, :IN_ANO, 0, :VDEP_SAF, :P_DIA, :P_HOR, 0,
                '', 0, :VEMPRESA, :VFILIAL);

        -- 17. insalubrity on the days of the month worked
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 7, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF ((VL = 0 OR VLV = 0) AND VFUNPIN > 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 965
              INTO VBASE;
            VCHEIO = VBASE * VFUNPIN / 100;
            IF (VL = 1) THEN
                VDIAS = VLR;
            ELSE IF (VFALTA_DIAS > 0) THEN
                VDIAS = VDIVISOR - VFALTA_DIAS;
            ELSE IF (VFUNPAG = '1') THEN
                BEGIN
                    VDIAS = 0;
                    SELECT REFERENCIA FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 1
                      INTO VDIAS;
                END
            ELSE
            BEGIN
                -- the hourly wage's reference is in hours: back to days
                VDIAS = 0;
                SELECT REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 2
                  INTO VDIAS;
                VDIAS = IIF(P_HOR_DIA > 0, CAST(VDIAS AS NUMERIC(18,4)) / P_HOR_DIA, 0);
            END
            VVALOR = VCHEIO * VDIAS / VDIVISOR;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 7, :IN_MES, :IN_ANO, :VDIAS, :VVALOR,
                    :P_DIA, :P_HOR, 965, '', :VL, :VEMPRESA, :VFILIAL);
        END

        -- 18. union contribution: a day's pay in March, or in the month after
        --     an admission later in the year
        IF (VFUNCSI = 1) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 507, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VBASE = 0; VBASE_REF = 0;
                SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 7
                  INTO VBASE, VBASE_REF;
                VCHEIO = IIF(VBASE_REF <> 0, CAST(VBASE AS NUMERIC(18,4)) / VBASE_REF * VDIVISOR, 0);
                VHIST = '';
                IF (VCHEIO > 0) THEN
                    VHIST = '+[7] (Valor: ' || CAST(VCHEIO AS NUMERIC(15,2)) || ') + ';
                VVALOR = 0;
                IF (IN_MES = 3) THEN
                    VVALOR = P_MES + VCHEIO;
                ELSE IF (IN_MES > 3 AND EXTRACT(YEAR FROM VADM) = IN_ANO AND EXTRACT(MONTH FROM VADM) = IN_MES - 1) THEN
                    VVALOR = P_MES + VCHEIO;
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 507, :IN_MES, :IN_ANO, 1, :VVALOR / 30,
                        :P_DIA, :P_HOR, 0, :VHIST || '[938] / (30 dias)', 0, :VEMPRESA, :VFILIAL);
            END
        END

        -- 19. paid weekly rest of the hourly paid (not in a vacation month)
        IF (VFUNPAG <> '1' AND VFERIAS = 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 3, :P_DIA, :P_HOR, 1) INTO VL;
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 2
              INTO VBASE;
            IF (VL = 0 AND (VBASE > 0 OR (VRESCISAO = 1 AND VAVISO < IN_DT_AFASTA))) THEN
            BEGIN
                VHIST = '';
                IF (VFUNPRO = 1) THEN
                BEGIN
                    IF (VFUNHAT = 1) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 67, :IN_MES, :IN_ANO, 0, :P_MES,
                            :P_DIA, :P_HOR, 938, '', 0, :VEMPRESA, :VFILIAL);
                    VBASE = 0;
                    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 942
                      INTO VBASE;
                    VVALOR = CAST(VBASE AS NUMERIC(18,4)) / 6;
                    VREF = IIF(P_HOR <> 0, VVALOR / P_HOR, 0);
                    VHIST = '+ 1/6 sobre [942]';
                END
                ELSE
                BEGIN
                    VREF = (VDOMINGOS - IIF(VRESCISAO = 1, VDOMINGOS_APOS, 0)) * P_HOR_DIA;
                    VVALOR = VREF * P_HOR;
                END
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 3, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                        :P_DIA, :P_HOR, 0, :VHIST, 0, :VEMPRESA, :VFILIAL);
            END
        END

        -- 20. the fortnightly advance of the month
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 902, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0; VBASE_REF = 0;
            SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 2 AND PROCOD = 903
              INTO VBASE, VBASE_REF;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 902, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                    :P_DIA, :P_HOR, 903, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 21. hazard premium
        IF (VFUNPER > 0 OR VTEM_LANC = 1) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_PERICULOSIDADE(:VID, :VPRIMEIRO, 1, :P_DIA, :P_HOR);

        -- 22. seniority premiums on the seniority base
        IF (VFUNANU > 0 OR VFUNBIE > 0 OR VFUNQUI > 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 947
              INTO VBASE;
            VMESES = (IN_ANO - EXTRACT(YEAR FROM VADM)) * 12 + (IN_MES - EXTRACT(MONTH FROM VADM));
            VCOD = 42;
            WHILE (VBASE > 0 AND VCOD IS NOT NULL) DO
            BEGIN
                VL = 0;
                IF (VTEM_LANC = 1) THEN
                    SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1) INTO VL;
                IF (VL = 0 AND ((VCOD = 42 AND VFUNANU > 0) OR (VCOD = 17 AND VFUNBIE > 0) OR (VCOD = 61 AND VFUNQUI > 0))) THEN
                BEGIN
                    VPERC = 0;
                    IF (VCOD = 42) THEN
                        SELECT FIRST 1 PERCENTUAL FROM FO_ANUENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    ELSE IF (VCOD = 17) THEN
                        SELECT FIRST 1 PERCENTUAL FROM FO_BIENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    ELSE
                        SELECT FIRST 1 PERCENTUAL FROM FO_QUINQUENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    VPERC = COALESCE(VPERC, 0);
                    IF (VPERC > 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VPERC,
                            :VBASE * :VPERC / 100, :P_DIA, :P_HOR, 947,
                            '(' || :VMESES || ' Meses a ' || CAST(TRUNC(:VPERC) AS INTEGER) || '%)', 0, :VEMPRESA,
                                :VFILIAL);
                END
                VCOD = CASE VCOD WHEN 42 THEN 17 WHEN 17 THEN 61 ELSE NULL END;
            END
        END

        -- 23. night premium
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 60, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            IF (VLV = 0 OR VLR <> -100) THEN
            BEGIN
                VBASE = 0;
                SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 958
                  INTO VBASE;
                VLV = IIF(P_HOR_MES <> 0, CAST(VBASE AS NUMERIC(18,4)) * VLR / P_HOR_MES, 0);
            END
            IF (VLV > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 60, :IN_MES, :IN_ANO, :VLR, :VLV,
                    :P_DIA, :P_HOR, 958, '', 1, :VEMPRESA, :VFILIAL);
        END
        ELSE IF (VFUNNOT > 0) THEN
        BEGIN
            VREF = VDIAS_MES * 8 - VFALTA_HORAS;
            VVALOR = VREF * P_HOR;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 60, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 24. overtime on the overtime base (the rubric's percentage applies in the writer)
        IF (VTEM_LANC = 1) THEN
            FOR SELECT DISTINCT PROCOD FROM FO_EVENTOS_LANCADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1
                   AND PROCOD BETWEEN 50 AND 59 AND COALESCE(REPETIR_MESES, 0) = 0
                 ORDER BY PROCOD
                  INTO VCOD
            DO
            BEGIN
                SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1)
                  INTO VL, VLV, VLR;
                IF (VLV > 0) THEN
                BEGIN
                    IF (VLR > 0) THEN
                    BEGIN
                        VBASE = 0;
                        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 960
                          INTO VBASE;
                        VLV = IIF(P_HOR_MES <> 0, CAST(VBASE AS NUMERIC(18,4)) * VLR / P_HOR_MES, 0);
                    END
                    ELSE
                        VLR = -100;
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 960, '', 1, :VEMPRESA, :VFILIAL);
                END
            END

        -- 25. weekly rest on variable earnings
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 31, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 912
              INTO VBASE;
            VUTEIS = VUTEIS - IIF(VRESCISAO = 1, VUTEIS_APOS, 0);
            VDOMINGOS = VDOMINGOS - IIF(VRESCISAO = 1, VDOMINGOS_APOS, 0);
            IF (VBASE > 0 AND VUTEIS > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 31, :IN_MES, :IN_ANO,
                    :VDOMINGOS + CAST(:VUTEIS AS NUMERIC(9,2)) / 100,
                    CAST(:VBASE AS NUMERIC(18,4)) / :VUTEIS * :VDOMINGOS, :P_DIA, :P_HOR, 912,
                    ' (Dias DSR = ' || :VDOMINGOS || ' e dias úteis = ' || :VUTEIS || ')', 0, :VEMPRESA, :VFILIAL);
        END

        -- 26. confederative contribution
        IF (VCAT IN ('101', '105')) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 517, :P_DIA, :P_HOR, 1) INTO VL;
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 915
              INTO VBASE;
            IF (VL = 0 AND VBASE > 0) THEN
            BEGIN
                VVALOR = IIF(VSINCFD > 0, VBASE * VSINCFD / 100, 0) + IIF(VSINVCC > 0, VSINVCC, 0);
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 517, :IN_MES, :IN_ANO, :VSINCFD, :VVALOR,
                        :P_DIA, :P_HOR, 915, '', 0, :VEMPRESA, :VFILIAL);
            END
        END

        -- 27. alimony on the gross pay
        IF (COALESCE(VALIM_TIPO, '') <> 'L') THEN
        BEGIN
            VL = 0; VLV = 0; VLR = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 510, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
            IF (VL = 1) THEN
            BEGIN
                IF (VLV > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 510, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 0, '', 1, :VEMPRESA, :VFILIAL);
            END
            ELSE IF (VALIM_TIPO = 'B' AND VFUNPEN > 0) THEN
            BEGIN
                VBASE = 0;
                SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 914
                  INTO VBASE;
                IF (VBASE * VFUNPEN / 100 > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 510, :IN_MES, :IN_ANO, :VFUNPEN,
                        :VBASE * :VFUNPEN / 100, :P_DIA, :P_HOR, 914, '', 0, :VEMPRESA, :VFILIAL);
            END
        END

        -- 28. family allowance
        IF (VRESCISAO = 0 AND (VDEP_SAF > 0 OR VTEM_LANC = 1)) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_SAL_FAMILIA(:VID, :VPRIMEIRO, NULL, 1, :P_DIA, :P_HOR, 0);

        -- 29. deduction for IRRF dependants
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 921, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0 AND VDEP_IRF > 0 AND VDEP_IRF * VDED_DEP > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 921, :IN_MES, :IN_ANO, :VDEP_IRF, :VDEP_IRF * :VDED_DEP,
                :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);

        -- 30. the INSS entered by the clerk as an IRRF deduction base
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 922, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0 AND VTEM_LANC = 1) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 501
              INTO VBASE;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 922, :IN_MES, :IN_ANO, 0, :VBASE,
                    :P_DIA, :P_HOR, 501, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 31. transport voucher: its cost, at most the rubric's percentage of
        --     its base; the clerk's rows of the month first
        IF (VFUNVAT = 1) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 520, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VPERC = 0;
                SELECT PROPCT FROM FO_EVENTOS WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = 520 INTO VPERC;
                IF (VPERC > 0) THEN
                BEGIN
                    SELECT COALESCE(SUM(VALOR_TOTAL), 0) FROM FO_VT_CALCULADO
                     WHERE ID_FUNCIONARIO = :VID AND MOVIMENTO = :VPRIMEIRO AND LANCAMENTO = 1
                      INTO VCUSTO;
                    IF (VCUSTO = 0) THEN
                        SELECT COALESCE(OUT_VALOR_VT, 0) FROM FO_SP_CALCULO_VT(:IN_ANO, :IN_MES, :VID) INTO VCUSTO;
                    VBASE = 0;
                    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 946
                      INTO VBASE;
                    VLIMITE = VBASE * VPERC / 100;
                    IF (VCUSTO > 0 AND VLIMITE > 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 520, :IN_MES, :IN_ANO, :VPERC,
                            CAST(MINVALUE(:VCUSTO, :VLIMITE) AS NUMERIC(18,6)) * 100 / :VPERC,
                            :P_DIA, :P_HOR, 946, '', 0, :VEMPRESA, :VFILIAL);
                END
            END
        END

        -- 32. meal, food basket and breakfast at the company's amounts
        IF (VFUNALM = 1 AND VPERC_ALMOCO > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 527, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 527, :IN_MES, :IN_ANO, 0, :VPERC_ALMOCO,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VFUNCEB = 1 AND VPERC_CESTA > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 529, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 529, :IN_MES, :IN_ANO, 0, :VPERC_CESTA,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VFUNCAM = 1 AND VPERC_CAFE > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 530, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 530, :IN_MES, :IN_ANO, 0, :VPERC_CAFE,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 33. INSS on its base
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 501, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, :VID, :IN_MES, :IN_ANO, :VCAT, 909, 923, 501,
                :VRESCISAO, :P_DIA, :P_HOR)
                RETURNING_VALUES :VINSS_VALOR, :VINSS_TAXA;

        -- 34. IRRF, with the alimony on the net pay first when there is one
        --     (in a termination run the termination writes it after the
        --     month's INSS, which is not yet known here)
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 502, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :VID, :IN_MES, :IN_ANO, :VPRIMEIRO, 911, 924, 502, :VDEP_IRF,
            IIF(:VALIM_TIPO = 'L' AND :VFUNPEN > 0 AND :VRESCISAO = 0, :VFUNPEN, 0), :VL, :VLV, :VLR, :IN_DT_CALCULO, 0,
            :P_DIA, :P_HOR)
            RETURNING_VALUES :VIR_VALOR, :VLR;

        -- 35. last month's rounding given back
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 506, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0; VBASE_REF = 0;
            SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :VANO_ANT AND MES = :VMES_ANT AND MOVIMENTO = 1 AND PROCOD = 22
              INTO VBASE, VBASE_REF;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 506, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                    :P_DIA, :P_HOR, 22, '', 0, :VEMPRESA, :VFILIAL);
        END

        IF (VRESCISAO = 0) THEN
        BEGIN
            -- 36. last month's automatic loan repaid; this month's loan or
            --     rounding; the provisions
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 525, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VBASE = 0; VBASE_REF = 0;
                SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :VANO_ANT AND MES = :VMES_ANT AND MOVIMENTO = 1 AND PROCOD = 30
                  INTO VBASE, VBASE_REF;
                IF (VBASE > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 525, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                        :P_DIA, :P_HOR, 30, '', 0, :VEMPRESA, :VFILIAL);
            END
            EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(1, :VID, :IN_MES, :IN_ANO,
                IIF(:VFUNPAG = '1', :VARRED_MENSAL, :VARRED_HORA), :VCOND, :VPRIMEIRO, :P_DIA, :P_HOR);
            EXECUTE PROCEDURE FO_SP_GRAVA_PROV_FERIAS(1, :VID, :IN_MES, :IN_ANO, :P_MES);
            EXECUTE PROCEDURE FO_SP_GRAVA_PROV_DECIMO(1, :VID, :IN_MES, :IN_ANO, :P_MES);

            -- 37. the clean-up of the bases
            EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, :VID, :IN_MES, :IN_ANO, :VFERIAS, 0, :VDEP_SAF, :VCAT);
        END

        -- 38. the net pay's payment date
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(1, :VID, 905, :IN_MES, :IN_ANO, :IN_DT_CALCULO);
    END
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO', NULL);
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS', NULL);
END^

SET TERM ; ^

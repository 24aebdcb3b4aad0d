-- The fortnightly advance (movement 2, rubric 5) of the employees of a
-- selection batch for one month: those who receive it (FUNADT 1), of
-- categories 101, 104 and 105, with an advance percentage (the
-- establishment's when not 0, else the employee's) or a fixed value, and
-- admitted by the month's end and not terminated before or within it.
--
-- The month's rows of movements 1 and 2 of each such employee are deleted
-- first (the monthly payroll has to be calculated again after an advance).
-- The clerk's entries of movement 2 are written; rubric 5 is the entry of 5
-- or, without one, the percentage of the month's pay (or the fixed value)
-- on the days of the month: from the admission when admitted within the
-- month; for an employee active, on leave with full rights or (with
-- IN_SALARIO_MATERNIDADE 1) on maternity leave, the whole month, reduced to
-- the days outside a vacation that touches the month or else to the days
-- outside the month's leaves (a maternity leave counting as days worked
-- when the advance is paid during it). The net pay is rounded (or covered by a loan)
-- with the company's advance rounding unit, and 905 gets the payment date.
-- For the monthly paid a day is a thirtieth of the month's pay and the days
-- are counted by the calendar, at most 30 (a whole month 30; a vacation's
-- month 30 less its days there).
--
-- Months before January 1999 are locked (DATA_BLOQUEADA). Nothing is
-- caught here: any failure ends the run with the database's
-- error, and the caller rolls back the whole batch.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_ADIANTAMENTO (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_FO_CALCULAR INTEGER,
    IN_DT_CALCULO DATE,
    IN_SALARIO_MATERNIDADE SMALLINT = 0)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VPERC MOEDA_CALC;
DECLARE VARIABLE VFIXO MOEDA_CALC;
DECLARE VARIABLE VARRED MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VFERIAS SMALLINT;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VTERMINO DATE;
DECLARE VARIABLE VAFASTADO INTEGER;
DECLARE VARIABLE VMATERNIDADE INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
BEGIN
    -- the period lock: nothing before January 1999
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);

    -- The batch drives the walk: the "+ 0" keep the small establishment
    -- and company tables from leading the join over every employee.
    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, F.FUNADM, F.FUNPAG,
               IIF(COALESCE(L.PERC_AD_QUINZENAL, 0) <> 0, L.PERC_AD_QUINZENAL, COALESCE(F.FUNPAQ, 0)),
               COALESCE(F.FUNVAQ, 0), COALESCE(E.ARRED_ADIANTAMENTO, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN FILIAIS L ON L.ID_FILIAL = F.ID_FILIAL + 0
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
           AND F.FUNADT = 1
           AND TRIM(F.FUNCAT) IN ('101', '104', '105')
         ORDER BY F.ID_EMPRESA, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VADM, VFUNPAG, VPERC, VFIXO, VARRED
    DO
    BEGIN
        IF (VPERC <= 0 AND VFIXO <= 0) THEN
            CONTINUE;
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :VID) INTO VCOND;
        -- not yet admitted or terminated: left untouched
        IF (VCOND IS NULL OR VCOND = 0 OR VCOND >= 108) THEN
            CONTINUE;

        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO IN (1, 2);

        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(2, :VID, :IN_MES, :IN_ANO);
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, :IN_MES, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA
          FROM FO_QUANTO_GANHA(:VDIAS_MES, :IN_ANO, :IN_MES, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR;

        VDIVISOR = IIF(VFUNPAG = '1', 30, VDIAS_MES);

        -- the clerk's entries of the advance
        FOR SELECT L.PROCOD
              FROM FO_EVENTOS_LANCADOS L
              JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
             WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 2
               AND COALESCE(L.REPETIR_MESES, 0) = 0
               AND L.PROCOD NOT IN (5, 510)
             ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
              INTO VCOD
        DO
        BEGIN
            VL = 0;
            SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
              FROM FO_SP_EVENTOS_LANCADOS(2, :VCOD, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
              INTO VL, VLV, VLR;
            IF (VLV > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(2, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                    :P_DIA, :P_HOR, 0, '', 1);
        END

        -- rubric 5
        VL = 0;
        VLV = 0;
        VLR = 0;
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(2, 5, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
          INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            VVALOR = VLV;
            VREF = VLR;
        END
        ELSE
        BEGIN
            VVALOR = 0;
            VFERIAS = 0;
            IF (VADM BETWEEN VPRIMEIRO AND VULTIMO) THEN
            BEGIN
                VDIAS = VULTIMO - VADM + 1;
                IF (VFUNPAG = '1') THEN
                    VDIAS = IIF(VADM = VPRIMEIRO, 30, MINVALUE(VDIAS, 30));
                VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
            END
            ELSE
            BEGIN
                IF (VCOND IN (101, 2) OR (VCOND = 5 AND COALESCE(IN_SALARIO_MATERNIDADE, 0) = 1)) THEN
                    VVALOR = IIF(VPERC > 0, P_MES * VPERC / 100, VFIXO);
                SELECT OUT_TRUE, OUT_DTINICIO, OUT_DTTERMINO
                  FROM FO_SP_FERIAS(:VID, :VPRIMEIRO, :VULTIMO, :IN_MES, :IN_ANO)
                  INTO VFERIAS, VINICIO, VTERMINO;
                IF (VFERIAS = 1) THEN
                BEGIN
                    VDIAS = 0;
                    IF (VINICIO BETWEEN VPRIMEIRO AND VULTIMO) THEN
                        VDIAS = VINICIO - VPRIMEIRO;
                    IF (VTERMINO BETWEEN VPRIMEIRO AND VULTIMO) THEN
                        VDIAS = VDIAS + VDIAS_MES - (VTERMINO - VPRIMEIRO) - 1;
                    ELSE IF (VTERMINO > VULTIMO AND VDIAS_MES - (VTERMINO - VPRIMEIRO) > 0) THEN
                        VDIAS = VDIAS + VDIAS_MES - (VTERMINO - VPRIMEIRO);
                    IF (VFUNPAG = '1') THEN
                        VDIAS = MAXVALUE(0, 30 - (DATEDIFF(DAY FROM MAXVALUE(VINICIO, VPRIMEIRO)
                                                           TO MINVALUE(VTERMINO, VULTIMO)) + 1));
                    VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
                END
            END
            -- the month's leaves (none for a condition of 101); a maternity
            -- leave takes nothing off when the advance is paid during it
            IF (VFERIAS = 0 AND VCOND <> 101) THEN
            BEGIN
                VAFASTADO = 0;
                SELECT OUT_DIAS FROM FO_SP_EVENTO_AFASTAMENTO(:VID, :IN_MES, :IN_ANO, :VDIAS_MES, :P_MES, 2, 0)
                  INTO VAFASTADO;
                IF (VAFASTADO > 0 AND COALESCE(IN_SALARIO_MATERNIDADE, 0) = 1) THEN
                BEGIN
                    SELECT DIA_05 FROM FO_SP_RETORNO_AFASTAMENTO(:VID, :VPRIMEIRO, :VULTIMO, :VULTIMO, 'D')
                      INTO VMATERNIDADE;
                    VMATERNIDADE = MINVALUE(COALESCE(VMATERNIDADE, 0), VDIAS_MES);
                    -- a maternity leave to the month's end counts there in
                    -- thirtieths for the monthly paid, as the leaves' days do
                    IF (VFUNPAG = '1' AND VDIAS_MES <> 30 AND VADM <= VPRIMEIRO AND VMATERNIDADE > 0) THEN
                        IF (5 = (SELECT FIRST 1 AFAMOT FROM FO_FUNCIONARIOS_AFAST
                                  WHERE ID_FUNCIONARIO = :VID AND AFAMOT IN (2, 3, 4, 5, 6, 7)
                                    AND AFAINI <= :VULTIMO
                                    AND (AFAFIM IS NULL OR AFAFIM > :VULTIMO)
                                  ORDER BY AFAINI DESC)) THEN
                            VMATERNIDADE = MAXVALUE(0, VMATERNIDADE + 30 - VDIAS_MES);
                    VAFASTADO = VAFASTADO - VMATERNIDADE;
                END
                IF (VAFASTADO > 0) THEN
                BEGIN
                    -- the monthly paid: 30 less the leave's thirtieths
                    IF (VFUNPAG = '1') THEN
                        VDIAS = 30 - MINVALUE(VAFASTADO, 30);
                    ELSE
                        VDIAS = VDIAS_MES - MINVALUE(VAFASTADO, VDIAS_MES);
                    VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
                END
            END
            VREF = CASE WHEN VFUNPAG = '1' AND P_DIA <> 0 THEN VVALOR / P_DIA
                        WHEN VFUNPAG = '5' AND P_HOR <> 0 THEN VVALOR / P_HOR
                        ELSE 0 END;
        END
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(2, :VID, 5, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                :P_DIA, :P_HOR, 0, '', :VL);

        EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(2, :VID, :IN_MES, :IN_ANO, :VARRED, :VCOND, :VPRIMEIRO, :P_DIA, :P_HOR);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(2, :VID, 905, :IN_MES, :IN_ANO, :IN_DT_CALCULO);
    END
END^

SET TERM ; ^

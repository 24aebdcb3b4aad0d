-- Vacation days within a monthly payroll (movement 1). A vacation is paid in
-- advance in its own movement 5; when its enjoyment starts or ends in the
-- month, the month's wage shrinks to the days worked outside it and the
-- vacation's amounts of the month are carried from movement 5 into
-- movement 1, so that the month's taxes and pay slip see them.
--
-- IN_CODEVENTO is the wage rubric, IN_FRACAO the wage days, IN_HORAMES and
-- IN_VALOR the wage's reference and value so far; IN_DTMESFIM is the month's
-- last day or, in a termination run, the termination date. Returns the
-- wage's reference and value after the vacation (OUT_REFER -1: keep the
-- wage as it is) and OUT_FERIAS 1 when a vacation touches the month. For
-- the monthly paid IN_FRACAO counts thirtieths (30 for a whole month) and
-- the wage keeps IN_FRACAO less the vacation's days of the month.
--
-- Rubrics written (each only when positive, the clerk's entry of the
-- rubric in place of the automatic amount): 3 rest of the hourly paid on the
-- Sundays outside the vacation, 13/40 the vacation bonus, 513 the vacation
-- advance given back and, with a vacation in the month, 9 vacation pay,
-- 10, 75/76 doubled vacation (split between the vacation's months as the
-- advance is), 37 the third, 23 salary difference, 918/503
-- the vacation income tax and 69 paid leave.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_MENSAL_FERIAS (
    IN_FUNCIONARIO INTEGER,
    IN_FUNPAG INTEGER,
    IN_FUNADM DATE,
    IN_DTMESINI DATE,
    IN_DTMESFIM DATE,
    IN_CODEVENTO INTEGER,
    IN_FRACAO INTEGER,
    IN_FUNSAL MOEDA,
    IN_HORAMES MOEDA_CALC,
    IN_VALOR MOEDA_CALC)
RETURNS (
    OUT_REFER MOEDA_CALC,
    OUT_VALOR MOEDA_CALC,
    OUT_FERIAS SMALLINT)
AS
    -- Writes a rubric of movement 1: the clerk's entry when there is one,
    -- else the amount given; nothing when the amount is not positive.
    DECLARE PROCEDURE GRAVA (
        IN_ID INTEGER, IN_COD INTEGER, IN_MES SMALLINT, IN_ANO SMALLINT,
        IN_REF MOEDA_CALC, IN_VAL MOEDA_CALC, IN_DIA MOEDA_CALC, IN_HORA MOEDA_CALC,
        IN_ORIGEM INTEGER, IN_HIST VARCHAR(100))
    AS
    DECLARE VARIABLE VLANC SMALLINT;
    DECLARE VARIABLE VLANC_VAL MOEDA_CALC;
    DECLARE VARIABLE VLANC_REF MOEDA_CALC;
    BEGIN
        VLANC = 0;
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(1, :IN_COD, :IN_ID, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA)
          INTO VLANC, VLANC_VAL, VLANC_REF;
        IF (VLANC = 1) THEN
        BEGIN
            IF (VLANC_VAL > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_MES, :IN_ANO,
                    :VLANC_REF, :VLANC_VAL, :IN_DIA, :IN_HORA, 0, '', 1);
        END
        ELSE IF (IN_VAL > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_MES, :IN_ANO,
                :IN_REF, :IN_VAL, :IN_DIA, :IN_HORA, :IN_ORIGEM, :IN_HIST, 0);
    END

DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VMES_SEG SMALLINT;
DECLARE VARIABLE VANO_SEG SMALLINT;
DECLARE VARIABLE VMES_ANT SMALLINT;
DECLARE VARIABLE VANO_ANT SMALLINT;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VMES_REF INTEGER;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VTERMINO DATE;
DECLARE VARIABLE VVLR_CRE MOEDA;
DECLARE VARIABLE VVLR_DEB MOEDA;
DECLARE VARIABLE VVLR_IR MOEDA;
DECLARE VARIABLE VREF_CRE MOEDA;
DECLARE VARIABLE VREF_DEB MOEDA;
DECLARE VARIABLE VREF_IR MOEDA;
DECLARE VARIABLE VABONO_VAL MOEDA;
DECLARE VARIABLE VABONO_REF MOEDA;
DECLARE VARIABLE VFUNSAL MOEDA_CALC;
DECLARE VARIABLE VHORAS_DIA MOEDA_CALC;
DECLARE VARIABLE VPOR_DIA MOEDA_CALC;
DECLARE VARIABLE VPOR_HORA MOEDA_CALC;
DECLARE VARIABLE VTRABALHADOS INTEGER;
DECLARE VARIABLE VDESCANSO INTEGER;
DECLARE VARIABLE VRESTO INTEGER;
DECLARE VARIABLE VVAL MOEDA_CALC;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VVAL2 MOEDA_CALC;
DECLARE VARIABLE VREF2 MOEDA_CALC;
DECLARE VARIABLE VHIST VARCHAR(500);
DECLARE VARIABLE VSALARIO_MES MOEDA;
DECLARE VARIABLE VSALARIO_ANT MOEDA;
DECLARE VARIABLE VANO_INI SMALLINT;
DECLARE VARIABLE VMES_INI SMALLINT;
DECLARE VARIABLE VREF_INI MOEDA;
DECLARE VARIABLE VREF_FIM MOEDA;
DECLARE VARIABLE VPARTE MOEDA;
BEGIN
    OUT_REFER = -1;
    OUT_VALOR = IN_VALOR;
    OUT_FERIAS = 0;
    VMES = EXTRACT(MONTH FROM IN_DTMESINI);
    VANO = EXTRACT(YEAR FROM IN_DTMESINI);
    VMES_REF = VANO * 12 + VMES;
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO IN_DTMESINI));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);

    SELECT OUT_TRUE, OUT_DTINICIO, OUT_DTTERMINO, OUT_VLR_CRE, OUT_VLR_DEB, OUT_VLR_IR,
           OUT_REF_CRE, OUT_REF_DEB, OUT_REF_IR
      FROM FO_SP_FERIAS(:IN_FUNCIONARIO, :IN_DTMESINI, :IN_DTMESFIM, :VMES, :VANO)
      INTO OUT_FERIAS, VINICIO, VTERMINO, VVLR_CRE, VVLR_DEB, VVLR_IR, VREF_CRE, VREF_DEB, VREF_IR;
    VABONO_VAL = 0;
    VABONO_REF = 0;
    SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
       AND MOVIMENTO = 5 AND PROCOD = 964
      INTO VABONO_VAL, VABONO_REF;
    -- Nothing of a vacation in this month: the wage stays.
    IF (OUT_FERIAS = 0 AND VVLR_DEB = 0 AND VABONO_VAL = 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    SELECT OUT_FUNSAL, OUT_HORAS_DIA, OUT_POR_DIA, OUT_POR_HORA
      FROM FO_QUANTO_GANHA(:VDIAS_MES, :VANO, :VMES, :IN_FUNCIONARIO, :IN_FUNSAL)
      INTO VFUNSAL, VHORAS_DIA, VPOR_DIA, VPOR_HORA;
    VHORAS_DIA = COALESCE(VHORAS_DIA, 0);
    VPOR_DIA = COALESCE(VPOR_DIA, 0);
    VPOR_HORA = COALESCE(VPOR_HORA, 0);

    -- the wage on the days outside the vacation
    VDESCANSO = 0;
    IF (OUT_FERIAS = 1 AND IN_FUNPAG = 1 AND IN_CODEVENTO <> 2) THEN
    BEGIN
        -- monthly pay: IN_FRACAO is the month's days in thirtieths (30 for
        -- a whole month); the days outside the vacation are those less the
        -- vacation's calendar days in the month, each a thirtieth of the
        -- salary, so the wage and the month's vacation pay add up to the
        -- whole month
        VTRABALHADOS = COALESCE(IN_FRACAO, 0)
            - (DATEDIFF(DAY FROM MAXVALUE(VINICIO, IN_DTMESINI) TO MINVALUE(VTERMINO, IN_DTMESFIM)) + 1);
        IF (VTRABALHADOS < 0) THEN
            VTRABALHADOS = 0;
        OUT_REFER = VTRABALHADOS;
        IF (COALESCE(IN_FRACAO, 0) > 0) THEN
            OUT_VALOR = CAST(VFUNSAL AS NUMERIC(18,4)) * VTRABALHADOS / 30;
    END
    ELSE IF (OUT_FERIAS = 1) THEN
    BEGIN
        VTRABALHADOS = 0;
        IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) = VMES_REF) THEN
        BEGIN
            VTRABALHADOS = VINICIO - IN_DTMESINI;
            IF (IN_CODEVENTO = 2) THEN
            BEGIN
                SELECT OUT_DOMINGO FROM FU_DIA_SEMANA_NO_MES(:IN_DTMESINI, DATEADD(-1 DAY TO :VINICIO))
                  INTO VDESCANSO;
                VDESCANSO = COALESCE(VDESCANSO, 0);
                VTRABALHADOS = VTRABALHADOS - VDESCANSO;
            END
        END
        IF (EXTRACT(YEAR FROM VTERMINO) * 12 + EXTRACT(MONTH FROM VTERMINO) = VMES_REF) THEN
        BEGIN
            IF (IN_CODEVENTO = 2) THEN
                SELECT OUT_DOMINGO FROM FU_DIA_SEMANA_NO_MES(:IN_DTMESINI, :VULTIMO) INTO VDESCANSO;
            VTRABALHADOS = VTRABALHADOS + COALESCE(IN_FRACAO, 0) - (VTERMINO - IN_DTMESINI) - 1;
        END
        ELSE IF (EXTRACT(YEAR FROM VTERMINO) * 12 + EXTRACT(MONTH FROM VTERMINO) > VMES_REF) THEN
        BEGIN
            VRESTO = COALESCE(IN_FRACAO, 0) - (VTERMINO - IN_DTMESINI);
            IF (VRESTO > 0) THEN
                VTRABALHADOS = VTRABALHADOS + VRESTO;
        END
        IF (VTRABALHADOS >= 0) THEN
        BEGIN
            OUT_REFER = VTRABALHADOS;
            IF (COALESCE(IN_FRACAO, 0) > 0) THEN
                OUT_VALOR = IIF(IN_CODEVENTO = 2, VTRABALHADOS * VHORAS_DIA * VPOR_HORA, VTRABALHADOS * VPOR_DIA);
        END
    END

    -- rest of the hourly paid
    IF (IN_CODEVENTO = 2 AND VDESCANSO > 0) THEN
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 3, :VMES, :VANO, :VDESCANSO * :VHORAS_DIA,
            :VDESCANSO * :VPOR_DIA, :VPOR_DIA, :VPOR_HORA, 0, '');

    -- vacation bonus (40 carries 33.33 %: a third of the amount)
    IF (VABONO_VAL > 0) THEN
    BEGIN
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 13, :VMES, :VANO, :VABONO_REF, :VABONO_VAL,
            :VPOR_DIA, :VPOR_HORA, 0, '');
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 40, :VMES, :VANO, CAST(:VABONO_REF AS NUMERIC(18,4)) / 3, :VABONO_VAL,
            :VPOR_DIA, :VPOR_HORA, 0, '');
    END

    -- the vacation advance given back
    EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 513, :VMES, :VANO, :VREF_DEB, :VVLR_DEB,
        :VPOR_DIA, :VPOR_HORA, 513, '');

    IF (OUT_FERIAS = 1) THEN
    BEGIN
        -- vacation pay of the month's days
        IF (IN_FUNADM <= IN_DTMESINI) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 9, :VMES, :VANO, :VREF_CRE, :VVLR_CRE,
                :VPOR_DIA, :VPOR_HORA, 0, '');

        VVAL = 0;
        VREF = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 10
          INTO VVAL, VREF;
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 10, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '');

        -- doubled vacation, on the days of the advance: the receipt's
        -- doubling (written in the vacation's first month, whatever its
        -- days) split as the advance is, by the advance's days in each
        -- month (963, 967), the second month the whole less the first, so
        -- that the months together carry all of what the advance (513)
        -- takes back
        VVAL = 0;
        VREF = 0;
        VVAL2 = 0;
        SELECT OUT_ANO, OUT_MES, OUT_DIAS_INICIO, OUT_DIAS_FIM
          FROM FO_SP_RECIBO_FERIAS_MES(:IN_FUNCIONARIO, :VANO, :VMES)
          INTO VANO_INI, VMES_INI, VREF_INI, VREF_FIM;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO_INI AND MES = :VMES_INI
           AND MOVIMENTO = 5 AND PROCOD = 75
          INTO VVAL2;
        IF (VVAL2 > 0) THEN
        BEGIN
            VPARTE = VVAL2;
            IF (VREF_INI + VREF_FIM > 0) THEN
                VPARTE = ROUND(CAST(VVAL2 AS NUMERIC(18,4)) * VREF_INI / (VREF_INI + VREF_FIM), 2);
            IF (VANO_INI * 12 + VMES_INI = VMES_REF) THEN
            BEGIN
                VVAL = VPARTE;
                VREF = VREF_INI;
            END
            ELSE
            BEGIN
                VVAL = VVAL2 - VPARTE;
                VREF = VREF_FIM;
            END
        END
        IF (VVAL > 0) THEN
        BEGIN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 75, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '');
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 76, :VMES, :VANO, CAST(:VREF AS NUMERIC(18,4)) / 3, :VVAL,
                :VPOR_DIA, :VPOR_HORA, 0, '');
        END

        -- the third on the vacation pay (37 carries 33.33 %)
        VVAL = 0;
        VREF = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 1 AND PROCOD = 9
          INTO VVAL, VREF;
        IF (VVAL > 0) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 37, :VMES, :VANO, CAST(:VREF AS NUMERIC(18,4)) / 3, :VVAL,
                :VPOR_DIA, :VPOR_HORA, 9, '');

        -- salary difference of a vacation begun in an earlier month
        IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) < VMES_REF AND VREF > 0) THEN
        BEGIN
            VMES_ANT = IIF(VMES = 1, 12, VMES - 1);
            VANO_ANT = IIF(VMES = 1, VANO - 1, VANO);
            VSALARIO_MES = 0;
            VSALARIO_ANT = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
               AND MOVIMENTO = 1 AND PROCOD = 938
              INTO VSALARIO_MES;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO_ANT AND MES = :VMES_ANT
               AND MOVIMENTO = 1 AND PROCOD = 938
              INTO VSALARIO_ANT;
            IF (NOT (IN_FUNPAG = 5 AND VSALARIO_ANT = VPOR_HORA)
                AND VSALARIO_MES <> VSALARIO_ANT AND VSALARIO_ANT > 0) THEN
                EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 23, :VMES, :VANO, :VREF,
                    CAST(ABS(:VSALARIO_MES - :VSALARIO_ANT) AS NUMERIC(18,4))
                        / IIF(:IN_FUNPAG = 1, 30, EXTRACT(DAY FROM :IN_DTMESFIM)) * :VREF,
                    :VPOR_DIA, :VPOR_HORA, 0, '');
        END

        -- the vacation income tax: its base of the year and the tax of the month
        VVAL = NULL;
        VREF = 0;
        SELECT FIRST 1 VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO
           AND MOVIMENTO = 5 AND PROCOD = 918
         ORDER BY MES DESC
          INTO VVAL, VREF;
        IF (VVAL IS NOT NULL) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_FUNCIONARIO, 918, :VMES, :VANO,
                :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '', 0);
        VVAL = 0;
        VREF = 0;
        VHIST = '';
        SELECT VALOR, REFERENCIA, COALESCE(HISTORICO, '') FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 503
          INTO VVAL, VREF, VHIST;
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 503, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0,
            SUBSTRING(:VHIST FROM 1 FOR 100));

        -- paid leave: this month's days less those of the next month
        VMES_SEG = IIF(VMES = 12, 1, VMES + 1);
        VANO_SEG = IIF(VMES = 12, VANO + 1, VANO);
        VVAL = 0;
        VREF = 0;
        VVAL2 = 0;
        VREF2 = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 69
          INTO VVAL, VREF;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO_SEG AND MES = :VMES_SEG
           AND MOVIMENTO = 5 AND PROCOD = 69
          INTO VVAL2, VREF2;
        VVAL = VVAL - VVAL2;
        VREF = VREF - VREF2;
        IF (VVAL > 0) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 69, :VMES, :VANO, :VREF, :VVAL, 0, 0, 0,
                'Dias de Licença remunerada ' || CAST(TRUNC(:VREF) AS INTEGER));
    END
    SUSPEND;
END^

SET TERM ; ^

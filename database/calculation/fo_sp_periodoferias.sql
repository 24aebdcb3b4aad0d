-- Pay base and days due of an employee's open acquisition periods
-- (SITUACAO below 3 or empty).
--
-- The periods read: those with an enjoyment that starts in IN_MES/IN_ANO or
-- whose end plus the days sold falls in it; every open period when
-- IN_RECISAO is 1. Newest period first.
-- Per period: the days already taken (days plus days sold of its
-- enjoyments); the twelfths T from its start to IN_DTCALCULO, which make it
-- complete (27, T >= 12) or proportional (28); the average of the variable
-- earnings (complete: over the period's year, at most to IN_DTCALCULO;
-- proportional: from its start to IN_DTMEDIA), whose divisor stands for T in
-- the days due; the days due after absences, less the days already taken
-- when they exceed them.
-- A period of the kind asked (IN_EVENTO) answers with its days due and
-- absences; when days are due: total =
-- IN_PMES + average + repeated value; base = total / 30 x days due, or the
-- total in full with IN_RECISAO -1 (the vacation calculation's monthly
-- base); reference = the days due; with 24 to 35 twelfths the doubled
-- vacation adds the total with reference T, with 36 or more twice the total.
-- A proportional period answers at once; among complete ones the oldest
-- sets the answer.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_PERIODOFERIAS (
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_DTCALCULO DATE,
    IN_DTMEDIA DATE,
    IN_PMES MOEDA_CALC,
    IN_PHOR MOEDA_CALC,
    IN_CARGAHRS MOEDA,
    IN_EVENTO SMALLINT,
    IN_TIPO CHAR(1),
    IN_RECISAO SMALLINT = 0)
RETURNS (
    OUT_REFBASE MOEDA_CALC,
    OUT_VLRBASE MOEDA_CALC,
    OUT_VLRTOTAL MOEDA_CALC,
    OUT_DOBROREF MOEDA_CALC,
    OUT_DOBROVLR MOEDA_CALC,
    OUT_FALTAS INTEGER)
AS
    DECLARE VARIABLE VID_FERIAS INTEGER;
    DECLARE VARIABLE VINICIO DATE;
    DECLARE VARIABLE VFIM DATE;
    DECLARE VARIABLE VPRIMEIRO DATE;
    DECLARE VARIABLE VULTIMO DATE;
    DECLARE VARIABLE VTOMADOS INTEGER;
    DECLARE VARIABLE VAVOS MOEDA_CALC;
    DECLARE VARIABLE VT MOEDA_CALC;
    DECLARE VARIABLE VTIPO SMALLINT;
    DECLARE VARIABLE VMEDIA MOEDA_CALC;
    DECLARE VARIABLE VDIV MOEDA_CALC;
    DECLARE VARIABLE VREP MOEDA_CALC;
    DECLARE VARIABLE VDIAS MOEDA_CALC;
    DECLARE VARIABLE VFALTA INTEGER;
    DECLARE VARIABLE VTOTAL MOEDA_CALC;
    DECLARE VARIABLE VACHOU SMALLINT = 0;
BEGIN
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-01' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    OUT_REFBASE = 0;
    OUT_VLRBASE = 0;
    OUT_VLRTOTAL = 0;
    OUT_DOBROREF = 0;
    OUT_DOBROVLR = 0;
    OUT_FALTAS = 0;

    FOR SELECT F.ID_FUNC_FERIAS, F.INICIO_PER_AQUIS
          FROM FO_FUNCIONARIOS_FERIAS F
         WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND COALESCE(F.SITUACAO, 0) < 3
           AND (COALESCE(:IN_RECISAO, 0) = 1
             OR EXISTS(SELECT 1 FROM FO_FUNCIONARIOS_FERIAS_GOZO G
                        WHERE G.ID_FUNC_FERIAS = F.ID_FUNC_FERIAS
                          AND (G.INICIO_GOZO BETWEEN :VPRIMEIRO AND :VULTIMO
                            OR DATEADD(COALESCE(G.ABONO, 0) DAY TO G.TERMINO_GOZO) BETWEEN :VPRIMEIRO AND :VULTIMO)))
         ORDER BY F.INICIO_PER_AQUIS DESC
          INTO VID_FERIAS, VINICIO
    DO
    BEGIN
        SELECT COALESCE(SUM(COALESCE(DIAS, 0) + COALESCE(ABONO, 0)), 0)
          FROM FO_FUNCIONARIOS_FERIAS_GOZO WHERE ID_FUNC_FERIAS = :VID_FERIAS
          INTO VTOMADOS;

        SELECT OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(:VINICIO, :IN_DTCALCULO) INTO VAVOS;
        VAVOS = COALESCE(VAVOS, 0);
        VTIPO = IIF(VAVOS >= 12, 27, 28);

        IF (VTIPO = 27) THEN
        BEGIN
            VFIM = DATEADD(-1 DAY TO DATEADD(1 YEAR TO VINICIO));
            IF (VFIM > IN_DTCALCULO) THEN VFIM = IN_DTCALCULO;
        END
        ELSE
            VFIM = IN_DTMEDIA;
        VMEDIA = 0;
        VDIV = 0;
        VREP = 0;
        SELECT FIRST 1 COALESCE(OUT_MED, 0), COALESCE(OUT_DIV, 0), COALESCE(OUT_REP, 0)
          FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, :VTIPO, :VINICIO, :VFIM, :IN_PHOR, :IN_TIPO)
          INTO VMEDIA, VDIV, VREP;
        -- The averages' divisor stands for the twelfths (a divisor of 0, no
        -- month to divide by, leaves the twelfths as counted).
        VT = IIF(COALESCE(VDIV, 0) > 0, VDIV, VAVOS);

        SELECT OUT_DIASCALC, OUT_FALTA
          FROM FO_SP_DESCONTA_FALTA(:IN_ID_FUNCIONARIO, :VINICIO, :IN_DTCALCULO, :VT, :IN_CARGAHRS, :VTIPO, :IN_PHOR, :IN_TIPO)
          INTO VDIAS, VFALTA;
        VDIAS = COALESCE(VDIAS, 0);
        IF (VDIAS > VTOMADOS) THEN VDIAS = VDIAS - VTOMADOS;

        IF (VTIPO = IN_EVENTO) THEN
        BEGIN
            -- A period of the kind asked answers with its absences even when
            -- they leave no day due (the screen offers to settle it).
            VTOTAL = COALESCE(IN_PMES, 0) + COALESCE(VMEDIA, 0) + COALESCE(VREP, 0);
            OUT_VLRTOTAL = 0;
            OUT_VLRBASE = 0;
            OUT_REFBASE = VDIAS;
            OUT_FALTAS = COALESCE(VFALTA, 0);
            OUT_DOBROREF = 0;
            OUT_DOBROVLR = 0;
            IF (VDIAS > 0) THEN
            BEGIN
                OUT_VLRTOTAL = VTOTAL;
                IF (IN_RECISAO = -1) THEN
                    OUT_VLRBASE = VTOTAL;
                ELSE
                    OUT_VLRBASE = VTOTAL / 30 * VDIAS;
            END
            IF (VDIAS <= 0) THEN
                VAVOS = 0;
            ELSE IF (VAVOS >= 24 AND VAVOS < 36) THEN
            BEGIN
                OUT_DOBROVLR = VTOTAL;
                OUT_DOBROREF = VAVOS;
            END
            ELSE IF (VAVOS >= 36) THEN
            BEGIN
                OUT_DOBROVLR = VTOTAL * 2;
                OUT_DOBROREF = VAVOS;
            END
            VACHOU = 1;
            IF (VTIPO = 28) THEN
            BEGIN
                SUSPEND;
                EXIT;
            END
        END
    END
    IF (VACHOU = 1) THEN SUSPEND;
END^

SET TERM ; ^

-- The calculated monthly figures of an employee's averages, for the
-- averages screen (IN_MES / IN_ANO the working month): per month OUT_PER
-- (its first day), the absence hours (OUT_FAL), the values averaged by value
-- (OUT_VLR), the hours averaged by hours (OUT_HRS) and the repeated values
-- (OUT_REP), for the vacation ("F") and for the 13th ("D").
--
-- Vacation: for each acquisition period, newest first, the months from the
-- period's start to the month before the working month, at most 12. The
-- 13th: the months from January of the working year to the month before the
-- working month, not before the oldest acquisition period (an employee
-- without periods has none). Calculated rows before the 2014 cut-off are
-- never read; a month is listed only when its figures add up above 0.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_MEDIA_MOSTRAR (
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT)
RETURNS (
    OUT_PER DATE,
    OUT_FAL MOEDA_CALC,
    OUT_VLR MOEDA_CALC,
    OUT_HRS MOEDA_CALC,
    OUT_REP MOEDA_CALC,
    OUT_TIP VARCHAR(1))
AS
    DECLARE PROCEDURE FIGURAS (IN_ID INTEGER, IN_PER DATE, IN_TIPO CHAR(1))
    RETURNS (O_FAL MOEDA_CALC, O_VLR MOEDA_CALC, O_HRS MOEDA_CALC, O_REP MOEDA_CALC)
    AS
    BEGIN
        SELECT COALESCE(SUM(IIF(PROCOD = 512 AND IIF(:IN_TIPO = 'D', MEDIADECIMO, MEDIAFERIAS) = 'H',
                                COALESCE(VALORHRS, 0), 0)), 0),
               COALESCE(SUM(IIF(PROCOD <> 512 AND IIF(:IN_TIPO = 'D', MEDIADECIMO, MEDIAFERIAS) = 'V'
                                AND VALOR > 0, VALOR, 0)), 0),
               COALESCE(SUM(IIF(PROCOD <> 512 AND IIF(:IN_TIPO = 'D', MEDIADECIMO, MEDIAFERIAS) = 'H'
                                AND VALORHRS > 0, VALORHRS, 0)), 0),
               COALESCE(SUM(IIF(PROCOD <> 512 AND IIF(:IN_TIPO = 'D', MEDIADECIMO, MEDIAFERIAS) = 'R', VALOR, 0)), 0)
          FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID AND ANO = EXTRACT(YEAR FROM :IN_PER)
           AND MES = EXTRACT(MONTH FROM :IN_PER) AND MOVIMENTO = 1
          INTO O_FAL, O_VLR, O_HRS, O_REP;
        SUSPEND;
    END
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VCORTE DATE;
DECLARE VARIABLE VTRABALHO DATE;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VMAIS_ANTIGO DATE;
DECLARE VARIABLE VMES DATE;
DECLARE VARIABLE VN SMALLINT;
BEGIN
    VADM = NULL;
    SELECT FUNADM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VADM;
    IF (VADM IS NULL) THEN
        EXIT;
    VCORTE = CAST('2014-' || EXTRACT(MONTH FROM VADM) || '-1' AS DATE);
    VTRABALHO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);

    -- the vacation, per acquisition period
    VMAIS_ANTIGO = NULL;
    FOR SELECT INICIO_PER_AQUIS FROM FO_FUNCIONARIOS_FERIAS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
         ORDER BY INICIO_PER_AQUIS DESC
          INTO VINICIO
    DO
    BEGIN
        VMAIS_ANTIGO = VINICIO;
        VMES = DATEADD(1 - EXTRACT(DAY FROM VINICIO) DAY TO VINICIO);
        VN = 0;
        WHILE (VMES < VTRABALHO AND VN < 12) DO
        BEGIN
            IF (VMES >= VCORTE) THEN
            BEGIN
                SELECT O_FAL, O_VLR, O_HRS, O_REP FROM FIGURAS(:IN_ID_FUNCIONARIO, :VMES, 'F')
                  INTO OUT_FAL, OUT_VLR, OUT_HRS, OUT_REP;
                IF (OUT_FAL + OUT_VLR + OUT_HRS + OUT_REP > 0) THEN
                BEGIN
                    OUT_PER = VMES;
                    OUT_TIP = 'F';
                    SUSPEND;
                END
            END
            VMES = DATEADD(1 MONTH TO VMES);
            VN = VN + 1;
        END
    END

    -- the 13th, from January of the working year
    IF (VMAIS_ANTIGO IS NULL) THEN
        EXIT;
    VMAIS_ANTIGO = DATEADD(1 - EXTRACT(DAY FROM VMAIS_ANTIGO) DAY TO VMAIS_ANTIGO);
    VMES = CAST(IN_ANO || '-1-1' AS DATE);
    WHILE (VMES < VTRABALHO) DO
    BEGIN
        IF (VMES >= VCORTE AND VMES >= VMAIS_ANTIGO) THEN
        BEGIN
            SELECT O_FAL, O_VLR, O_HRS, O_REP FROM FIGURAS(:IN_ID_FUNCIONARIO, :VMES, 'D')
              INTO OUT_FAL, OUT_VLR, OUT_HRS, OUT_REP;
            IF (OUT_FAL + OUT_VLR + OUT_HRS + OUT_REP > 0) THEN
            BEGIN
                OUT_PER = VMES;
                OUT_TIP = 'D';
                SUSPEND;
            END
        END
        VMES = DATEADD(1 MONTH TO VMES);
    END
END^

SET TERM ; ^

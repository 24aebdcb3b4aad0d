-- How many days of each weekday lie between two dates, both included. A
-- holiday (FERIADO, day and month as dd/mm) that falls on a weekday counts
-- as a Sunday instead of its own weekday, in the years from its ANO_INICIO
-- on (every year when it has none).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FU_DIA_SEMANA_NO_MES (
    IN_DATA_INICIAL DATE,
    IN_DATA_FINAL   DATE)
RETURNS (
    OUT_DOMINGO INTEGER,
    OUT_SEGUNDA INTEGER,
    OUT_TERCA   INTEGER,
    OUT_QUARTA  INTEGER,
    OUT_QUINTA  INTEGER,
    OUT_SEXTA   INTEGER,
    OUT_SABADO  INTEGER)
AS
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VSEMANA0 SMALLINT;
DECLARE VARIABLE VDIAMES VARCHAR(5);
DECLARE VARIABLE VDIA SMALLINT;
DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VSEMANA SMALLINT;
DECLARE VARIABLE VDESDE SMALLINT;
BEGIN
    OUT_DOMINGO = 0;
    OUT_SEGUNDA = 0;
    OUT_TERCA = 0;
    OUT_QUARTA = 0;
    OUT_QUINTA = 0;
    OUT_SEXTA = 0;
    OUT_SABADO = 0;
    IF (IN_DATA_INICIAL <= IN_DATA_FINAL) THEN
    BEGIN
        -- whole weeks give each weekday once; the days left over are the
        -- weekdays that follow the first day's
        VDIAS = IN_DATA_FINAL - IN_DATA_INICIAL + 1;
        VSEMANA0 = EXTRACT(WEEKDAY FROM IN_DATA_INICIAL);
        OUT_DOMINGO = VDIAS / 7 + IIF(MOD(7 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SEGUNDA = VDIAS / 7 + IIF(MOD(8 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_TERCA = VDIAS / 7 + IIF(MOD(9 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_QUARTA = VDIAS / 7 + IIF(MOD(10 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_QUINTA = VDIAS / 7 + IIF(MOD(11 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SEXTA = VDIAS / 7 + IIF(MOD(12 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SABADO = VDIAS / 7 + IIF(MOD(13 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);

        -- each holiday, in every year of the span, that falls within it on
        -- a weekday moves from that weekday to Sunday (a day and month that
        -- a year lacks, such as 29/02, is no day of that year)
        FOR SELECT DIAMES, ANO_INICIO FROM FERIADO
             WHERE CHAR_LENGTH(TRIM(TRAILING FROM DIAMES)) = 5
               AND DIAMES SIMILAR TO '[0-9]{2}/[0-9]{2}%'
              INTO VDIAMES, VDESDE
        DO
        BEGIN
            VDIA = CAST(SUBSTRING(VDIAMES FROM 1 FOR 2) AS SMALLINT);
            VMES = CAST(SUBSTRING(VDIAMES FROM 4 FOR 2) AS SMALLINT);
            VANO = MAXVALUE(EXTRACT(YEAR FROM IN_DATA_INICIAL), COALESCE(VDESDE, 0));
            WHILE (VMES BETWEEN 1 AND 12 AND VDIA >= 1 AND VANO <= EXTRACT(YEAR FROM IN_DATA_FINAL)) DO
            BEGIN
                VDATA = DATEADD((VANO - 2000) * 12 + VMES - 1 MONTH TO DATE '2000-01-01');
                IF (VDIA <= EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO VDATA)))) THEN
                BEGIN
                    VDATA = VDATA + VDIA - 1;
                    VSEMANA = EXTRACT(WEEKDAY FROM VDATA);
                    IF (VDATA BETWEEN IN_DATA_INICIAL AND IN_DATA_FINAL AND VSEMANA <> 0) THEN
                    BEGIN
                        OUT_DOMINGO = OUT_DOMINGO + 1;
                        IF (VSEMANA = 1) THEN OUT_SEGUNDA = OUT_SEGUNDA - 1;
                        ELSE IF (VSEMANA = 2) THEN OUT_TERCA = OUT_TERCA - 1;
                        ELSE IF (VSEMANA = 3) THEN OUT_QUARTA = OUT_QUARTA - 1;
                        ELSE IF (VSEMANA = 4) THEN OUT_QUINTA = OUT_QUINTA - 1;
                        ELSE IF (VSEMANA = 5) THEN OUT_SEXTA = OUT_SEXTA - 1;
                        ELSE OUT_SABADO = OUT_SABADO - 1;
                    END
                END
                VANO = VANO + 1;
            END
        END
    END
    SUSPEND;
END^

SET TERM ; ^

-- Twelfths earned from a period start S to a date D: whole months from S
-- stepping a month at a time up to the last "monthly anniversary" E of S
-- not after D, plus one when D is 14 days or more after E. E carries S's
-- day number in D's month (the month's last day when the month is
-- shorter). A full year (S 10 March, D 9 March of the next year) gives 12.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_FERIAS_AVOS (
    IN_PERAQUIS DATE,
    IN_DATA DATE)
RETURNS (
    OUT_MAVOS SMALLINT)
AS
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VPASSO INTEGER;
DECLARE VARIABLE VDIA_S SMALLINT;
DECLARE VARIABLE VULTIMO_DIA SMALLINT;
BEGIN
    OUT_MAVOS = 0;
    IF (IN_PERAQUIS IS NULL OR IN_DATA IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    VDIA_S = EXTRACT(DAY FROM IN_PERAQUIS);
    VFIM = IN_DATA;
    IF (EXTRACT(DAY FROM IN_DATA) <> VDIA_S) THEN
    BEGIN
        VULTIMO_DIA = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO
                          DATEADD(1 - EXTRACT(DAY FROM IN_DATA) DAY TO IN_DATA))));
        VFIM = DATEADD(MINVALUE(VDIA_S, VULTIMO_DIA) - EXTRACT(DAY FROM IN_DATA) DAY TO IN_DATA);
    END
    OUT_MAVOS = IIF(EXTRACT(DAY FROM VFIM) = VDIA_S, -1, 0);
    WHILE (VFIM > IN_DATA) DO
        VFIM = DATEADD(-1 MONTH TO VFIM);
    VPASSO = 0;
    WHILE (DATEADD(VPASSO MONTH TO IN_PERAQUIS) <= VFIM) DO
        VPASSO = VPASSO + 1;
    OUT_MAVOS = OUT_MAVOS + VPASSO;
    IF (IN_DATA - VFIM >= 14) THEN
        OUT_MAVOS = OUT_MAVOS + 1;
    SUSPEND;
END^

SET TERM ; ^

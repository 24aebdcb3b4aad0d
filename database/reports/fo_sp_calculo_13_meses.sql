-- Months of 13th salary earned by IN_DATA for an employee admitted on
-- IN_DTADM: counted from 1 January of IN_DATA's year when the admission is
-- at least 14 days before it, else from the admission, one month for each
-- monthly step not after IN_DATA (the start is the first); an admission in
-- IN_DATA's year loses one month when IN_DATA's day is at most 14 days
-- past the admission's day; the months away from work of the year are
-- subtracted. Never below 0.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_13_MESES (
    IN_IDFUN INTEGER,
    IN_DTADM DATE,
    IN_DATA DATE)
RETURNS (
    OUT_MESES SMALLINT)
AS
DECLARE VARIABLE VJANEIRO DATE;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VAFASTADO SMALLINT;
BEGIN
    OUT_MESES = 0;
    IF (IN_DTADM IS NULL OR IN_DATA IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    VJANEIRO = CAST(EXTRACT(YEAR FROM IN_DATA) || '-01-01' AS DATE);
    VINICIO = IIF(IN_DTADM <= DATEADD(-14 DAY TO VJANEIRO), VJANEIRO, IN_DTADM);
    WHILE (DATEADD(OUT_MESES MONTH TO VINICIO) <= IN_DATA) DO
        OUT_MESES = OUT_MESES + 1;
    IF (EXTRACT(YEAR FROM IN_DTADM) = EXTRACT(YEAR FROM IN_DATA)
        AND EXTRACT(DAY FROM IN_DATA) - EXTRACT(DAY FROM IN_DTADM) <= 14) THEN
        OUT_MESES = OUT_MESES - 1;
    SELECT FIRST 1 OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:IN_IDFUN, :IN_DATA) INTO VAFASTADO;
    OUT_MESES = OUT_MESES - COALESCE(VAFASTADO, 0);
    IF (OUT_MESES < 0) THEN
        OUT_MESES = 0;
    SUSPEND;
END^

SET TERM ; ^

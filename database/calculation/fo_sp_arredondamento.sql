-- Rounding of a net pay up to a multiple of a unit, in whole cents: the raise
-- that takes (credit - debit) to the next multiple of the unit. Nothing when
-- the difference is not positive, the unit is zero or the difference is
-- already a multiple.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_ARREDONDAMENTO (
    IN_CREDITO MOEDA,
    IN_DEBITO MOEDA,
    IN_ARRED MOEDA)
RETURNS (
    OUT_VALOR MOEDA)
AS
DECLARE VARIABLE VDIFERENCA BIGINT;
DECLARE VARIABLE VUNIDADE BIGINT;
BEGIN
    OUT_VALOR = 0;
    VDIFERENCA = TRUNC(COALESCE(IN_CREDITO, 0) * 100) - TRUNC(COALESCE(IN_DEBITO, 0) * 100);
    VUNIDADE = ABS(TRUNC(COALESCE(IN_ARRED, 0) * 100));
    IF (VDIFERENCA > 0 AND VUNIDADE <> 0) THEN
        OUT_VALOR = CAST(MOD(VUNIDADE - MOD(VDIFERENCA, VUNIDADE), VUNIDADE) AS NUMERIC(18,2)) / 100;
    SUSPEND;
END^

SET TERM ; ^

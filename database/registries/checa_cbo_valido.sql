-- Whether a function's CBO code may be saved: an empty code is valid (a
-- function need not name its occupation); any other code must exist in
-- CODIGO_CBO. VALIDO is 1 or 0.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CHECA_CBO_VALIDO (
    V_CBO VARCHAR(6))
RETURNS (
    VALIDO SMALLINT)
AS
BEGIN
    VALIDO = 0;
    IF (COALESCE(TRIM(V_CBO), '') = '') THEN
        VALIDO = 1;
    ELSE IF (EXISTS(SELECT 1 FROM CODIGO_CBO WHERE CBOCOD = :V_CBO)) THEN
        VALIDO = 1;
    SUSPEND;
END^

SET TERM ; ^

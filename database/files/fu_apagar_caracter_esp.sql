-- A text for the fixed-width files: without the characters / - , : \ ( ) .
-- and with every run of blanks folded into one. Empty for an empty input.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FU_APAGAR_CARACTER_ESP (
    IN_TEXTO VARCHAR(200))
RETURNS (
    OUT_TEXTO VARCHAR(200))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE C VARCHAR(1);
BEGIN
    OUT_TEXTO = '';
    IF (IN_TEXTO IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    N = CHAR_LENGTH(IN_TEXTO);
    I = 1;
    WHILE (I <= N) DO
    BEGIN
        C = SUBSTRING(IN_TEXTO FROM I FOR 1);
        IF (C NOT IN ('/', '-', ',', ':', '\', '(', ')', '.')) THEN
            OUT_TEXTO = OUT_TEXTO || C;
        I = I + 1;
    END
    WHILE (POSITION('  ' IN OUT_TEXTO) > 0) DO
        OUT_TEXTO = REPLACE(OUT_TEXTO, '  ', ' ');
    SUSPEND;
END^

SET TERM ; ^

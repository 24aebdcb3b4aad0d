-- An account's level is the number of groups of its full code (dots + 1),
-- kept by the database on every insert and change.
SET TERM ^ ;

CREATE OR ALTER TRIGGER CO_PLANO_CONTAS_BIU FOR CO_PLANO_CONTAS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.NIVEL = CHAR_LENGTH(NEW.COD_COMPLETO) - CHAR_LENGTH(REPLACE(NEW.COD_COMPLETO, '.', '')) + 1;
END^

SET TERM ; ^

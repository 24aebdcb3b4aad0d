-- A new login user gets his e-mail account row, named and addressed as the
-- user; a profile row ('P') gets none. Empty texts stand for a missing name
-- or address, since the account requires both.
SET TERM ^ ;

CREATE OR ALTER TRIGGER UCTABUSERS_AI0 FOR UCTABUSERS
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
    IF (NEW.UCTYPEREC = 'U') THEN
        UPDATE OR INSERT INTO SI_CONTAS_EMAIL (ID_USUARIO, FROMNAME, FROMMAIL)
        VALUES (NEW.UCIDUSER, COALESCE(SUBSTRING(NEW.UCUSERNAME FROM 1 FOR 50), ''),
                COALESCE(NEW.UCEMAIL, ''))
        MATCHING (ID_USUARIO);
END^

SET TERM ; ^

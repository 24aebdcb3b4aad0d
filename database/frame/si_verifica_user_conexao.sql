-- Number of logged-user rows of an application and user: 0 means that the
-- user was logged off by another workstation.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SI_VERIFICA_USER_CONEXAO (
    IN_APLICACAO VARCHAR(50),
    IN_IDUSER    INTEGER)
RETURNS (
    OUT_LOGADOS INTEGER)
AS
BEGIN
    SELECT COUNT(*)
      FROM UCTABUSERSLOGGED
     WHERE UCAPPLICATIONID = :IN_APLICACAO
       AND UCIDUSER = :IN_IDUSER
      INTO :OUT_LOGADOS;
    SUSPEND;
END^

SET TERM ; ^

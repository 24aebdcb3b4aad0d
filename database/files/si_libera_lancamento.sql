-- Whether an accounting entry may be written on a date: a locked date of the
-- company and application (SI_BLOQUEIO_LANCAMENTO) on or after the entry's
-- date refuses it with DATA_BLOQUEADA. System 6 is the accounting journal.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SI_LIBERA_LANCAMENTO (
    IN_ID_EMPRESA INTEGER,
    IN_ID_SISTEMA INTEGER,
    IN_DATA DATE)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM SI_BLOQUEIO_LANCAMENTO
                 WHERE ID_EMPRESA = :IN_ID_EMPRESA
                   AND ID_SISTEMA = :IN_ID_SISTEMA
                   AND DATA >= :IN_DATA)) THEN
        EXCEPTION DATA_BLOQUEADA;
END^

SET TERM ; ^

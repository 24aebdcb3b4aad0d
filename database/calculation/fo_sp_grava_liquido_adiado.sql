-- Leaves the net pay (905) of one employee's movement and month for later
-- while a calculation writes his rubrics: every total moved in between
-- would otherwise set 905 anew, and only its last value stays.
--   IN_ADIA = 1: from here on the totals of that movement and month mark
--     905 as due instead of writing it (not when the company's 905 spreads
--     into a base: then every write of it counts). A deferral left open
--     by a call that failed is dropped: its rows were undone with it.
--   IN_ADIA = 0: 905 is written now if a total moved, and the deferral
--     ends. Every stage that reads 905 comes after this.
-- The deferral lives in the transaction's context (FO_LIQUIDO_ADIADO,
-- "employee;movement;year;month", and FO_LIQUIDO_PENDENTE); the totals
-- read it in FO_SP_GRAVA_TOTAL.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_ADIA SMALLINT)
AS
DECLARE VARIABLE VCHAVE VARCHAR(40);
DECLARE VARIABLE VPENDENTE VARCHAR(255);
DECLARE VARIABLE VESPALHA SMALLINT;
BEGIN
    VCHAVE = IN_ID_FUNCIONARIO || ';' || IN_MOVIMENTO || ';' || IN_ANO || ';' || IN_MES;
    IF (IN_ADIA = 1) THEN
    BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_ADIADO', NULL);
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_PENDENTE', NULL);
        VESPALHA = NULL;
        SELECT IIF(COALESCE(E.PROIAP, 0) = 0 AND COALESCE(E.PROIRF, 0) = 0 AND COALESCE(E.PROFGT, 0) = 0
                   AND COALESCE(E.PROVTR, 0) = 0 AND COALESCE(E.PROPER, 0) = 0 AND COALESCE(E.PRODSR, 0) = 0
                   AND COALESCE(E.PROPEN, 0) = 0 AND COALESCE(E.PROCFD, 0) = 0 AND COALESCE(E.PROANU, 0) = 0
                   AND COALESCE(E.PROQUI, 0) = 0 AND COALESCE(E.PROBIE, 0) = 0 AND COALESCE(E.PROSFA, 0) = 0
                   AND COALESCE(E.PROINS, 0) = 0 AND COALESCE(E.PRODSC, 0) = 0 AND COALESCE(E.PROVAD, 0) = 0
                   AND COALESCE(E.PROBHE, 0) = 0 AND COALESCE(E.PROBAN, 0) = 0, 0, 1)
          FROM FO_FUNCIONARIOS F
          JOIN FO_EVENTOS E ON E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD = 905
         WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
          INTO VESPALHA;
        IF (VESPALHA = 0) THEN
            RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_ADIADO', VCHAVE);
    END
    ELSE IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_ADIADO') = VCHAVE) THEN
    BEGIN
        VPENDENTE = RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_PENDENTE');
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_ADIADO', NULL);
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_PENDENTE', NULL);
        IF (VPENDENTE = '1') THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, 0, 0);
    END
END^

SET TERM ; ^

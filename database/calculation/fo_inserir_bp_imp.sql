-- One punch of the time clock for an employee and day, stored unless he
-- already has one that day within a minute of it (HORA - 1 minute to
-- HORA + 1 minute): a clock that records a touch twice keeps the first.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_INSERIR_BP_IMP (
    ID_FUNCIONARIO INTEGER,
    DATA DATE,
    HORA TIME)
AS
BEGIN
    IF (EXISTS(SELECT 1
                 FROM FO_FUNCIONARIOS_BP_IMP B
                WHERE B.ID_FUNCIONARIO = :ID_FUNCIONARIO
                  AND B.DATA = :DATA
                  AND B.HORA BETWEEN DATEADD(-1 MINUTE TO :HORA) AND DATEADD(1 MINUTE TO :HORA))) THEN
        EXIT;
    INSERT INTO FO_FUNCIONARIOS_BP_IMP (ID_FO_FUNCIONARIOS_BP_IMP, ID_FUNCIONARIO, DATA, HORA)
    VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_BP_IMP, 1), :ID_FUNCIONARIO, :DATA, :HORA);
END^

SET TERM ; ^

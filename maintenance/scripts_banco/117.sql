-- Schema script 117: the complete acquisition periods of a termination
-- (FO_RESC_FERIAS_PERIODOS), each period's days, value and doubling as the
-- termination sums them into rubrics 27 and 75, so that the termination
-- form prints every period on its own line of fields 66 and 68. The rows
-- belong to the employee (removed with him). A termination calculated
-- before this script keeps no periods and prints as it did; calculated
-- again, it gets them.
-- It can run again: a database that has the table is left alone.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FO_RESC_FERIAS_PERIODOS')) THEN
    BEGIN
        EXECUTE STATEMENT 'CREATE TABLE FO_RESC_FERIAS_PERIODOS (
    ID_FUNCIONARIO  INTEGER NOT NULL,
    ANO             SMALLINT NOT NULL,
    MES             SMALLINT NOT NULL,
    INICIO          DATE NOT NULL,
    FIM             DATE NOT NULL,
    DIAS            MOEDA_CALC DEFAULT 0 NOT NULL,
    VALOR           MOEDA_CALC DEFAULT 0 NOT NULL,
    DOBRO           MOEDA_CALC DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FO_RESC_FERIAS_PERIODOS PRIMARY KEY (ID_FUNCIONARIO, ANO, MES, INICIO))';
    END
END^

SET TERM ; ^
COMMIT;

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS
                     WHERE RDB$CONSTRAINT_NAME = 'FK_FO_RESC_FERIAS_PERIODOS_1')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_RESC_FERIAS_PERIODOS ADD CONSTRAINT FK_FO_RESC_FERIAS_PERIODOS_1
    FOREIGN KEY (ID_FUNCIONARIO) REFERENCES FO_FUNCIONARIOS (ID_FUNCIONARIO)
    ON UPDATE CASCADE ON DELETE CASCADE';
END^

SET TERM ; ^
COMMIT;

-- Schema script 108: what each termination reason pays, beside the FGTS
-- fines of script 106, as a new database's reasons state it:
-- - AVISO_PERCENTUAL, the share of the indemnified notice the employer
--   pays: half for culpa recíproca (5, TST Súmula 14) and the agreement
--   (33, CLT art. 484-A I a), the whole notice otherwise;
-- - DECIMO_PERCENTUAL and FERIAS_PROPORCIONAIS, the share of the
--   proportional 13th and of the running period's vacation: none for a
--   dismissal for cause (1: Lei 4.090/1962 art. 3, CLT art. 146 sole
--   paragraph, TST Súmula 171), half for culpa recíproca (5), whole
--   otherwise;
-- - FERIAS_VENCIDAS, the complete periods not taken, due for every reason
--   (CLT art. 146);
-- - no indemnified notice for a dismissal for cause (1) nor on the
--   employee's death (10).
-- The columns come with the whole share; the reasons' own shares (and the
-- notice of 1 and 10) are written only while a column still holds the whole
-- share in every row, as it is just added: a value a clerk set afterwards
-- stays hers, and the columns' other values are left as they stand. It can
-- run again.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FO_MOTIVOS_REGRAS' AND TRIM(RDB$FIELD_NAME) = 'AVISO_PERCENTUAL')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_MOTIVOS_REGRAS ADD AVISO_PERCENTUAL NUMERIC(5,2) DEFAULT 100 NOT NULL';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FO_MOTIVOS_REGRAS' AND TRIM(RDB$FIELD_NAME) = 'DECIMO_PERCENTUAL')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_MOTIVOS_REGRAS ADD DECIMO_PERCENTUAL NUMERIC(5,2) DEFAULT 100 NOT NULL';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FO_MOTIVOS_REGRAS' AND TRIM(RDB$FIELD_NAME) = 'FERIAS_VENCIDAS')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_MOTIVOS_REGRAS ADD FERIAS_VENCIDAS SMALLINT DEFAULT 1 NOT NULL';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FO_MOTIVOS_REGRAS' AND TRIM(RDB$FIELD_NAME) = 'FERIAS_PROPORCIONAIS')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_MOTIVOS_REGRAS ADD FERIAS_PROPORCIONAIS NUMERIC(5,2) DEFAULT 100 NOT NULL';
END^

SET TERM ; ^
COMMIT;

SET TERM ^ ;

EXECUTE BLOCK AS
    DECLARE VARIABLE N INTEGER;
BEGIN
    N = 0;
    SELECT COUNT(*) FROM FO_MOTIVOS_REGRAS WHERE AVISO_PERCENTUAL <> 100 INTO N;
    IF (N = 0) THEN
    BEGIN
        UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = 0 WHERE CODIGO IN (1, 10);
        UPDATE FO_MOTIVOS_REGRAS SET AVISO_PERCENTUAL = 50 WHERE CODIGO IN (5, 33);
    END
    N = 0;
    SELECT COUNT(*) FROM FO_MOTIVOS_REGRAS WHERE DECIMO_PERCENTUAL <> 100 INTO N;
    IF (N = 0) THEN
        UPDATE FO_MOTIVOS_REGRAS SET DECIMO_PERCENTUAL = IIF(CODIGO = 1, 0, 50) WHERE CODIGO IN (1, 5);
    N = 0;
    SELECT COUNT(*) FROM FO_MOTIVOS_REGRAS WHERE FERIAS_PROPORCIONAIS <> 100 INTO N;
    IF (N = 0) THEN
        UPDATE FO_MOTIVOS_REGRAS SET FERIAS_PROPORCIONAIS = IIF(CODIGO = 1, 0, 50) WHERE CODIGO IN (1, 5);
END^

SET TERM ; ^
COMMIT;

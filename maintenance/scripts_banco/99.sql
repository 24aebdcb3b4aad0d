-- Schema script 99: the daily limit of "Esqueci a senha" codes counts the
-- codes sent to a login in a day (SI_CODIGOS_SENHA.ENVIOS and DIA_ENVIOS),
-- and the version-server settings are stored in their enciphered form of up
-- to 200 characters (SI_PARAMETROS.VALOR). It can run on a database that
-- already has them: a column is added only when missing, and VALOR is
-- widened only while it is shorter.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' AND TRIM(RDB$FIELD_NAME) = 'ENVIOS')) THEN
        EXECUTE STATEMENT 'ALTER TABLE SI_CODIGOS_SENHA ADD ENVIOS SMALLINT DEFAULT 0 NOT NULL';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' AND TRIM(RDB$FIELD_NAME) = 'DIA_ENVIOS')) THEN
        EXECUTE STATEMENT 'ALTER TABLE SI_CODIGOS_SENHA ADD DIA_ENVIOS DATE';
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF
                  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
                 WHERE RF.RDB$RELATION_NAME = 'SI_PARAMETROS' AND TRIM(RF.RDB$FIELD_NAME) = 'VALOR'
                   AND F.RDB$CHARACTER_LENGTH < 200)) THEN
        EXECUTE STATEMENT 'ALTER TABLE SI_PARAMETROS ALTER COLUMN VALOR TYPE VARCHAR(200)';
END^

SET TERM ; ^
COMMIT;
